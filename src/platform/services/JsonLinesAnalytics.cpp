#include "platform/services/JsonLinesAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/core/OwnFile.h"

namespace fs = std::filesystem;

namespace {
std::string IsoTime(int64_t unixMs) {
  std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  int millis = static_cast<int>(unixMs % 1000);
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
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string dataDirectory)
    : path_((fs::path(dataDirectory) / FILE_NAME).string()) {
  writer_ = std::thread([this] { WriterLoop(); });
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

std::string JsonLinesAnalytics::FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                           int64_t unixMs) {
  // Ordered, so a line reads event, params, time, and parameters in the order the game gave them.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) params[parameter.name] = parameter.value;
  nlohmann::ordered_json line;
  line["event"] = name;
  line["params"] = std::move(params);
  line["time"] = IsoTime(unixMs);
  // Bytes that are not UTF-8 become U+FFFD instead of throwing and losing the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::string line = FormatLine(name, parameters, NowMs());
  {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    ++queued_;
  }
  wake_.notify_one();
}

void JsonLinesAnalytics::Flush() {
  std::unique_lock lock(mutex_);
  uint64_t target = queued_;
  if (durable_ >= target) return;
  if (syncWanted_ < target) syncWanted_ = target;
  wake_.notify_one();
  done_.wait(lock, [&] { return durable_ >= target; });
}

void JsonLinesAnalytics::WriterLoop() {
  std::FILE* file = nullptr;
  bool openFailed = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !lines_.empty() || syncWanted_ > durable_; });
    if (stopping_ && lines_.empty() && syncWanted_ <= durable_) break;
    std::deque<std::string> batch;
    batch.swap(lines_);
    lock.unlock();

    if (!batch.empty() && !file && !openFailed) {
      std::error_code ec;
      fs::create_directories(fs::path(path_).parent_path(), ec);
      std::string why;
      file = OwnFile::OpenStream(path_, "ab", why);
      if (!file) {
        openFailed = true;  // said once; later events are dropped quietly
        Debug::LogError("Analytics: cannot open " + path_ + " (" + why + "); events are not recorded");
      }
    }
    if (file) {
      for (const std::string& line : batch) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
      }
      std::fflush(file);
    }

    lock.lock();
    written_ += batch.size();
    if (syncWanted_ > durable_) {
      // Everything written so far goes to disk in one sync, whoever asked for it.
      uint64_t upTo = written_;
      lock.unlock();
      if (file) fsync(fileno(file));
      lock.lock();
      durable_ = upTo;
      done_.notify_all();
    }
  }
  lock.unlock();
  if (file) {
    fsync(fileno(file));
    std::fclose(file);
  }
}
