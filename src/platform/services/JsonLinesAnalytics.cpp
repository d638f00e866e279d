#include "platform/services/JsonLinesAnalytics.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/core/OwnFile.h"
#include "platform/render/File.h"
#include "platform/services/AnalyticsState.h"

namespace fs = std::filesystem;

namespace {
std::string IsoTime(int64_t unixMs) {
  std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  int millis = static_cast<int>(unixMs % 1000);
  // Before 1970 the remainder is negative, so a second is borrowed: -1 ms becomes second -1 and
  // 999 ms, that is 23:59:59.999.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The seq of one of our lines, or 0.
uint64_t SeqOf(const std::string& line) {
  auto event = nlohmann::json::parse(line, nullptr, false);
  if (!event.is_object()) return 0;
  auto seq = event.find("seq");
  return seq != event.end() && seq->is_number_unsigned() ? seq->get<uint64_t>() : 0;
}

// Reads the open file from its start and calls each(line) for every whole line, its newline
// included. Says how many bytes those lines take and how many the file has: a last line a kill
// cut short is not handed out.
struct LinesRead {
  uint64_t whole = 0, total = 0;
};
template <class Each>
LinesRead ForEachWholeLine(int fd, Each each) {
  LinesRead read;
  std::string text;
  char buffer[1 << 16];
  ssize_t got;
  while ((got = ::pread(fd, buffer, sizeof buffer, off_t(read.total))) > 0) {
    read.total += uint64_t(got);
    text.append(buffer, size_t(got));
    size_t start = 0;
    for (size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1)
      each(text.substr(start, newline + 1 - start));
    read.whole += start;
    text.erase(0, start);
  }
  return read;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string dataDirectory, AnalyticsOptions options)
    : path_((fs::path(dataDirectory) / FILE_NAME).string()),
      options_(std::move(options)),
      state_(std::make_shared<AnalyticsState>(dataDirectory)) {
  writer_ = std::thread([this] { WriterLoop(); });
  if (!options_.fixedAddress.empty()) {
    std::lock_guard lock(deliveryMutex_);
    Delivery().SetAddress(options_.fixedAddress);
  }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  std::lock_guard lock(deliveryMutex_);
  if (delivery_) delivery_->Finish();
}

std::string JsonLinesAnalytics::FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                           int64_t unixMs, const Stamp& stamp) {
  // Ordered, so a line reads event, params, time, and parameters in the order the game gave them.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) params[parameter.name] = parameter.value;
  nlohmann::ordered_json line;
  line["event"] = name;
  line["params"] = std::move(params);
  line["time"] = IsoTime(unixMs);
  line["install"] = stamp.install;
  line["seq"] = stamp.seq;
  line["id"] = stamp.id;
  line["version"] = stamp.version;
  // Bytes that are not UTF-8 become U+FFFD instead of throwing and losing the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  int64_t now = NowMs();
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(Pending{name, parameters, now});
    ++queued_;
  }
  wake_.notify_one();
}

void JsonLinesAnalytics::Flush() {
  std::unique_lock lock(mutex_);
  // Fixed at entry, so events logged by other threads during the wait do not prolong it.
  uint64_t target = queued_;
  if (durable_ >= target) return;
  if (syncWanted_ < target) syncWanted_ = target;
  wake_.notify_one();
  done_.wait(lock, [&] { return durable_ >= target; });
}

AnalyticsDelivery& JsonLinesAnalytics::Delivery() {
  if (!delivery_) {
    delivery_ = std::make_unique<AnalyticsDelivery>([this](uint64_t& generation) { return OpenForReading(generation); },
                                                    state_, options_.delivery, options_.post);
    delivery_->SetConsent(consent_);
  }
  return *delivery_;
}

bool JsonLinesAnalytics::IsDeliveryAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void JsonLinesAnalytics::DeliverTo(const std::string& address) {
  std::lock_guard lock(deliveryMutex_);
  if (!options_.fixedAddress.empty()) return;
  if (!address.empty() && !IsDeliveryAddress(address)) {
    Debug::LogError("Analytics: the endpoint \"" + address + "\" is not http or https; events stay on this machine");
    return;
  }
  if (!address.empty() || delivery_) Delivery().SetAddress(address);
}

void JsonLinesAnalytics::SetConsent(bool granted) {
  std::lock_guard lock(deliveryMutex_);
  consent_ = granted ? DeliveryConsent::GRANTED : DeliveryConsent::DECLINED;
  if (delivery_) delivery_->SetConsent(consent_);
}

int JsonLinesAnalytics::OpenForReading(uint64_t& generation) {
  std::lock_guard lock(fileMutex_);
  generation = generation_;
  return ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

JsonLinesAnalytics::Line JsonLinesAnalytics::Make(const std::string& name,
                                                  const std::vector<AnalyticsParameter>& parameters, int64_t unixMs) {
  Stamp stamp{state_->Install(), nextSeq_++, AnalyticsState::RandomId(), options_.version};
  return Line{stamp.seq, FormatLine(name, parameters, unixMs, stamp) + "\n"};
}

void JsonLinesAnalytics::OpenOutbox() {
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  // Never through a symbolic link, and only a regular file: the file is ours alone.
  std::string why;
  fd_ = OwnFile::Open(path_, O_RDWR | O_APPEND | O_CREAT, why);
  if (fd_ < 0) {
    openFailed_ = true;  // said once; later events are dropped quietly
    Debug::LogError("Analytics: cannot open " + path_ + " (" + why + "); events are not recorded");
    return;
  }
  // Count what is there and find the last number handed out; a line cut short by a kill is cut off.
  // Numbers already delivered count as handed out, even when the file was deleted meanwhile.
  uint64_t lastSeq = std::max(state_->LastSeq(), state_->Delivered());
  LinesRead read = ForEachWholeLine(fd_, [&](const std::string& line) {
    lastSeq = std::max(lastSeq, SeqOf(line));
    ++fileEvents_;
  });
  fileBytes_ = read.whole;
  if (read.whole < read.total && ::ftruncate(fd_, off_t(read.whole)) != 0)
    Debug::LogError("Analytics: cannot cut the unfinished last line of " + path_);
  nextSeq_ = lastSeq + 1;
}

void JsonLinesAnalytics::Append(std::vector<Line> lines) {
  if (fd_ < 0) return;
  if (!unwritten_.empty()) {
    lines.insert(lines.begin(), std::make_move_iterator(unwritten_.begin()), std::make_move_iterator(unwritten_.end()));
    unwritten_.clear();
  }
  if (dropped_ > 0) {
    lines.push_back(Make(DROPPED_EVENT, {{"count", std::to_string(dropped_)}}, NowMs()));
    dropped_ = 0;
  }
  std::string bytes;
  for (const Line& line : lines) bytes += line.text;
  if (fileEvents_ + lines.size() > options_.maxEvents || fileBytes_ + bytes.size() > options_.maxBytes) {
    Compact(std::move(lines));
    return;
  }
  if (!File::WriteAll(fd_, bytes)) {
    // A full disk, say: nothing half-written stays, and the lines wait in memory within the bound.
    int why = errno;
    if (::ftruncate(fd_, off_t(fileBytes_)) != 0) {}
    if (!writeFailed_)
      Debug::LogError("Analytics: cannot write " + path_ + " (" + std::strerror(why) + "); events wait in memory");
    writeFailed_ = true;
    while (lines.size() > options_.maxEvents) {
      lines.erase(lines.begin());
      ++dropped_;
    }
    unwritten_ = std::move(lines);
    return;
  }
  writeFailed_ = false;
  fileEvents_ += lines.size();
  fileBytes_ += bytes.size();
  std::lock_guard lock(deliveryMutex_);
  if (delivery_) delivery_->Notify(lines.size());
}

void JsonLinesAnalytics::Compact(std::vector<Line> incoming) {
  // What is on file, without what was delivered, then what came in.
  const uint64_t delivered = state_->Delivered();
  const uint64_t firstIncoming = incoming.empty() ? ~uint64_t(0) : incoming.front().seq;
  std::vector<Line> kept;
  ForEachWholeLine(fd_, [&](std::string line) {
    uint64_t seq = SeqOf(line);
    if (seq > delivered) kept.push_back(Line{seq, std::move(line)});
  });
  for (Line& line : incoming) kept.push_back(std::move(line));
  // Still too long: the oldest go, down to four fifths of the bound, so this is not done again soon.
  size_t bytes = 0;
  for (const Line& line : kept) bytes += line.text.size();
  size_t first = 0;
  uint64_t dropped = 0, droppedIncoming = 0;
  while (first < kept.size() &&
         (kept.size() - first > options_.maxEvents * 4 / 5 || bytes > options_.maxBytes / 5 * 4)) {
    bytes -= kept[first].text.size();
    if (kept[first].seq > delivered) ++dropped;
    if (kept[first].seq >= firstIncoming) ++droppedIncoming;
    ++first;
  }
  std::string out;
  size_t events = 0;
  for (size_t i = first; i < kept.size(); ++i, ++events) out += kept[i].text;
  if (dropped > 0) {
    out += Make(DROPPED_EVENT, {{"count", std::to_string(dropped)}}, NowMs()).text;
    ++events;
  }
  // The numbers handed out are kept first: a file emptied by the trim must not give them again.
  state_->SetLastSeq(nextSeq_ - 1);
  std::string error;
  {
    std::lock_guard lock(fileMutex_);
    if (!AnalyticsState::ReplaceFile(path_, out, error)) {
      Debug::LogError("Analytics: cannot trim " + path_ + " (" + error + "); new events wait in memory");
      unwritten_.assign(std::make_move_iterator(kept.begin() + long(first)), std::make_move_iterator(kept.end()));
      // Those still on file come again from the file; only what came in waits in memory.
      std::erase_if(unwritten_, [&](const Line& line) { return line.seq < firstIncoming; });
      dropped_ += droppedIncoming;  // the file itself is as it was
      return;
    }
    ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    ++generation_;
  }
  if (fd_ < 0) {
    Debug::LogError("Analytics: cannot open " + path_ + " again after trimming it; events are not recorded");
    openFailed_ = true;
    return;
  }
  fileEvents_ = events;
  fileBytes_ = out.size();
  std::lock_guard lock(deliveryMutex_);
  if (delivery_) delivery_->Notify(events);
}

void JsonLinesAnalytics::WriterLoop() {
  std::unique_lock lock(mutex_);
  bool opened = false;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty() || syncWanted_ > durable_; });
    if (stopping_ && pending_.empty() && syncWanted_ <= durable_) break;
    std::deque<Pending> batch;
    batch.swap(pending_);
    lock.unlock();

    if (!batch.empty() && !opened) {
      opened = true;
      state_->Load();
      OpenOutbox();
    }
    if (fd_ >= 0 && !batch.empty()) {
      std::vector<Line> lines;
      lines.reserve(batch.size());
      for (const Pending& event : batch) lines.push_back(Make(event.name, event.parameters, event.unixMs));
      Append(std::move(lines));
    }

    lock.lock();
    written_ += batch.size();
    if (syncWanted_ > durable_) {
      // Everything written so far goes to disk in one sync, whoever asked for it.
      uint64_t upTo = written_;
      lock.unlock();
      if (fd_ >= 0) ::fsync(fd_);
      lock.lock();
      durable_ = upTo;
      done_.notify_all();
    }
  }
  lock.unlock();
  if (fd_ >= 0) {
    ::fsync(fd_);
    ::close(fd_);
  }
}
