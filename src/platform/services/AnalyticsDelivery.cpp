/*
 * Sends the events of an outbox file to an HTTP address from one background thread, in batches of
 * newline-delimited rows. The setters change state under mutex_ and wake Loop, which decides when
 * a batch is due and calls SendOne. SendOne copies what it needs, gives up the lock for file and
 * network work, and takes it back before it returns an Outcome that sets the next wait. The
 * sequence number kept in AnalyticsState decides which events are still to go, while offset_
 * merely saves reading the file from its start again. Finish or Stop ends the thread.
 */
#include "platform/services/AnalyticsDelivery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/services/AnalyticsState.h"

namespace {
constexpr size_t READ_CHUNK = 64u << 10;
constexpr size_t ANSWER_LIMIT = 64u << 10;  // the warehouse answers with little or nothing

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

AnalyticsDelivery::AnalyticsDelivery(Opener open, std::shared_ptr<AnalyticsState> state, DeliveryTuning tuning,
                                     Poster post)
    : open_(std::move(open)), state_(std::move(state)), tuning_(tuning), post_(std::move(post)) {
  if (!post_) post_ = [](const std::string& url, const std::string& body, const HttpOptions& options) {
    return HttpClient::Post(url, body, "application/x-ndjson", options);
  };
  // At least 1: a limit of 0 would make SendOne call the batch full before taking a row, and no
  // event would ever go.
  batchLimit_ = std::max<size_t>(1, tuning_.batchEvents);
  thread_ = std::thread([this] { Loop(); });
}

AnalyticsDelivery::~AnalyticsDelivery() { Stop(); }

void AnalyticsDelivery::SetAddress(std::string address) {
  {
    std::lock_guard lock(mutex_);
    if (address == address_) return;
    address_ = std::move(address);
    // A back-off earned by the old address does not hold up the new one.
    retryAt_ = {};
    failuresInRow_ = 0;
  }
  wake_.notify_all();
}

void AnalyticsDelivery::SetConsent(DeliveryConsent consent) {
  {
    std::lock_guard lock(mutex_);
    consent_ = consent;
  }
  wake_.notify_all();
}

void AnalyticsDelivery::Notify(size_t events) {
  if (events == 0) return;
  {
    std::lock_guard lock(mutex_);
    // Only the first event after an empty count sets the time, so the delay runs from the oldest
    // waiting one.
    if (waiting_ == 0) firstWaiting_ = Clock::now();
    waiting_ += events;
  }
  wake_.notify_all();
}

void AnalyticsDelivery::Finish() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return;
  finishing_ = true;
  retryAt_ = {};  // one more try now, whatever the back-off said
  wake_.notify_all();
  // Loop sets stopping_ as it ends, which ends this wait early; on a timeout cancel_ tells the
  // transfer to give up.
  if (!ended_.wait_for(lock, Seconds(tuning_.quitSeconds), [&] { return stopping_; })) cancel_ = true;
  lock.unlock();
  Stop();
}

void AnalyticsDelivery::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cancel_ = true;
  wake_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// With the default tuning 3 failures give 2 * 2^2 = 8 s, scaled by unit to between 4 and 8 s; 10
// failures give 1024 s, cut to 900 before the scaling. The exponent is held at 40 so that the
// power stays finite.
double AnalyticsDelivery::BackoffSeconds(int failures, double unit, const DeliveryTuning& tuning) {
  double exponent = std::clamp(failures - 1, 0, 40);
  double delay = std::min(tuning.maxBackoffSeconds, tuning.firstBackoffSeconds * std::pow(2.0, exponent));
  return delay * (0.5 + 0.5 * std::clamp(unit, 0.0, 1.0));
}

// "120" gives 120 s. Ten digits or more count as an hour without being parsed, so std::stod cannot
// overflow; "0" or a date already past gives 1 s.
std::optional<double> AnalyticsDelivery::RetryAfterSeconds(const std::string& value, int64_t nowUnix) {
  if (value.empty()) return std::nullopt;
  double seconds;
  if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
    seconds = value.size() > 9 ? 3600.0 : std::stod(value);
  } else {
    int64_t when = HttpClient::ParseDate(value);
    if (when < 0) return std::nullopt;
    seconds = double(when - nowUnix);
  }
  return std::clamp(seconds, 1.0, 3600.0);
}

std::optional<std::string> AnalyticsDelivery::RowOf(const std::string& line, uint64_t& seq) {
  // Parsed without exceptions: broken JSON gives a discarded value, which is not an object.
  auto event = nlohmann::json::parse(line, nullptr, false);
  if (!event.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> const std::string* {
    auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const std::string* name = text("event");
  const std::string* time = text("time");
  const std::string* install = text("install");
  const std::string* id = text("id");
  const std::string* version = text("version");
  auto seqIt = event.find("seq");
  auto params = event.find("params");
  if (!name || !time || time->size() < 19 || !install || !id || !version || seqIt == event.end() ||
      !seqIt->is_number_unsigned() || params == event.end() || !params->is_object())
    return std::nullopt;
  seq = seqIt->get<uint64_t>();
  // The warehouse keeps the parameters as one JSON text and the time to the second.
  nlohmann::ordered_json row;
  row["id"] = *id;
  row["install"] = *install;
  row["seq"] = seq;
  row["event"] = *name;
  // The replace handler swaps invalid UTF-8 for replacement characters, where the default one
  // would throw.
  row["params"] = params->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Joins characters 0 to 9 and 11 to 18 with a space, dropping the separator at 10 and anything
  // after the seconds. The size check for 19 above keeps both substr calls in range.
  row["time"] = time->substr(0, 10) + " " + time->substr(11, 8);
  row["version"] = *version;
  return row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsDelivery::Report(const std::string& problem) {
  if (problem == lastProblem_) return;
  lastProblem_ = problem;
  Debug::LogError("Analytics: " + problem + "; the events stay on this machine and are sent later");
}

void AnalyticsDelivery::Loop() {
  std::mt19937_64 jitter(std::random_device{}());
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    Clock::time_point now = Clock::now();
    bool declined = consent_ == DeliveryConsent::DECLINED;
    bool allowed = declined || (consent_ == DeliveryConsent::GRANTED && !address_.empty());
    bool due = finishing_ || backlog_ || waiting_ >= batchLimit_ ||
               (waiting_ > 0 && now - firstWaiting_ >= Seconds(tuning_.maxDelaySeconds));
    // A decline needs no address and ignores retryAt_, since SendOne then only moves the cursor
    // and posts nothing.
    if (!allowed || (!declined && now < retryAt_) || !due) {
      if (finishing_) break;  // nothing may or need go now: the next launch sends it
      Clock::time_point until = Clock::time_point::max();
      if (allowed && waiting_ > 0 && !due) until = firstWaiting_ + Seconds(tuning_.maxDelaySeconds);
      if (allowed && !declined && now < retryAt_) until = retryAt_;
      if (until == Clock::time_point::max()) wake_.wait(lock);
      else wake_.wait_until(lock, until);
      continue;
    }
    // More may be told, and quitting may begin, while the batch is under way: then the file is
    // looked at once more.
    const size_t waitingBefore = waiting_;
    const bool finishingBefore = finishing_;
    Outcome outcome = SendOne(lock);
    if (outcome == Outcome::CAUGHT_UP) {
      // Takes off only events counted before the batch; those notified during it stay counted and
      // get a fresh delay.
      waiting_ -= std::min(waiting_, waitingBefore);
      if (waiting_ > 0) firstWaiting_ = Clock::now();
      backlog_ = false;
      if (finishingBefore) break;
    } else if (outcome == Outcome::MORE) {
      backlog_ = true;
    } else if (outcome == Outcome::NOT_NOW) {
      if (finishing_) break;
    } else if (outcome == Outcome::FAILED) {
      ++failuresInRow_;
      double unit = std::uniform_real_distribution<double>(0.0, 1.0)(jitter);
      Clock::time_point backoff = Clock::now() + Seconds(BackoffSeconds(failuresInRow_, unit, tuning_));
      retryAt_ = std::max(retryAt_, backoff);
      if (finishing_) break;
    }
  }
  stopping_ = true;
  ended_.notify_all();
}

AnalyticsDelivery::Outcome AnalyticsDelivery::SendOne(std::unique_lock<std::mutex>& lock) {
  const std::string address = address_;
  const bool declined = consent_ == DeliveryConsent::DECLINED;
  const bool finishing = finishing_;
  const size_t limit = batchLimit_;
  lock.unlock();

  uint64_t generation = 0;
  int fd = open_(generation);
  if (fd < 0) {
    lock.lock();
    return Outcome::CAUGHT_UP;
  }
  // Offsets into a replaced file mean nothing, so reading restarts at 0 and the cursor filters out
  // rows already delivered.
  if (generation != generation_) {
    generation_ = generation;
    offset_ = 0;
  }
  const uint64_t cursor = state_->Delivered();
  std::string body;
  size_t count = 0;
  uint64_t lastSeq = cursor;
  uint64_t end = offset_;  // the batch ends before this byte of the file
  bool full = false;
  bool skippedDamaged = false;
  std::string pending;
  uint64_t pendingAt = offset_;  // file offset of pending[0]
  char buffer[READ_CHUNK];
  while (!full) {
    ssize_t got = ::pread(fd, buffer, sizeof buffer, off_t(pendingAt + pending.size()));
    if (got <= 0) break;
    pending.append(buffer, size_t(got));
    size_t start = 0;
    for (size_t newline; (newline = pending.find('\n', start)) != std::string::npos; start = newline + 1) {
      std::string line = pending.substr(start, newline - start);
      uint64_t lineEnd = pendingAt + newline + 1;
      uint64_t seq = 0;
      std::optional<std::string> row = RowOf(line, seq);
      if (!row) skippedDamaged = true;
      // Damaged and delivered lines are passed over by moving end, so they are not read again once
      // offset_ follows it.
      if (!row || seq <= cursor) {
        end = lineEnd;
        continue;
      }
      // The first row goes in whatever its size, or one above batchBytes would block the queue.
      // With the default 524288 bytes, a body of 524000 still takes a row of 287 bytes plus its
      // newline, but not one of 288.
      if (count >= limit || (count > 0 && body.size() + row->size() + 1 > tuning_.batchBytes)) {
        full = true;
        break;
      }
      body += *row;
      body += '\n';
      ++count;
      lastSeq = seq;
      end = lineEnd;
    }
    if (full) break;
    pending.erase(0, start);
    // What is left in pending is a line whose newline has not been read yet. The next read
    // continues behind it; if the file ends there, end stays before it and a later call reads it
    // again.
    pendingAt += start;
  }
  ::close(fd);
  if (skippedDamaged) Report("a damaged line in the outbox was left out");

  if (count == 0 || declined) {
    // Caught up, or the player said no: the events are passed over, never sent.
    if (count > 0) state_->SetDelivered(lastSeq);
    offset_ = end;
    lock.lock();
    return full ? Outcome::MORE : Outcome::CAUGHT_UP;
  }

  HttpOptions options;
  // While quitting, the default 15 s shrinks to 3 s, the time Finish is ready to wait.
  options.timeoutSeconds = finishing ? std::min(tuning_.timeoutSeconds, tuning_.quitSeconds) : tuning_.timeoutSeconds;
  options.connectTimeoutSeconds = std::min(5.0, options.timeoutSeconds);
  options.maxBodyBytes = ANSWER_LIMIT;
  options.followRedirects = false;
  options.cancel = &cancel_;
  HttpResponse answer = post_(address, body, options);

  if (answer.Ok()) {
    // When the outcome is FAILED or NOT_NOW neither of these moves, so the same rows are read and
    // sent again.
    state_->SetDelivered(lastSeq);
    offset_ = end;
    ++delivered_;
    if (!lastProblem_.empty()) Debug::Log("Analytics: events are delivered again");
    lastProblem_.clear();
    lock.lock();
    failuresInRow_ = 0;
    retryAt_ = {};
    return full ? Outcome::MORE : Outcome::CAUGHT_UP;
  }
  ++failed_;
  if (answer.error.empty() && answer.status == 413) {
    if (count > 1) {
      Report("the warehouse refused a batch of " + std::to_string(count) + " events as too large; smaller ones follow");
      lock.lock();
      // Halves from the rows really sent, say 500 to 250 to 125, down to 1. Loop comes straight
      // back, as MORE sets backlog_.
      batchLimit_ = std::max<size_t>(1, count / 2);
      return Outcome::MORE;
    }
    // One event too large for any batch would hold back all the others for ever.
    Report("the warehouse refused event " + std::to_string(lastSeq) + " as too large; it is left out");
    state_->SetDelivered(lastSeq);
    offset_ = end;
    lock.lock();
    return Outcome::MORE;
  }
  std::string problem = "cannot deliver events to " + address + ": ";
  if (!answer.error.empty()) problem += answer.error;
  else if (answer.status >= 300 && answer.status < 400) problem += "it answered " + std::to_string(answer.status) + " (a redirect, not followed)";
  else problem += "it answered " + std::to_string(answer.status);
  if (answer.error != "cancelled") Report(problem);
  lock.lock();
  if (answer.error.empty() && answer.status == 429) {
    if (auto wait = RetryAfterSeconds(answer.Header("Retry-After"), int64_t(std::time(nullptr)))) {
      // This does not count as a failure in a row. Without a usable header the answer falls
      // through to the ordinary back-off.
      retryAt_ = Clock::now() + Seconds(*wait);  // the warehouse said when
      return Outcome::NOT_NOW;
    }
  }
  return Outcome::FAILED;
}
