/*
 * Fetches a flat JSON object of settings and serves its values ahead of the defaults. FetchAsync
 * starts a worker, whose result returns to the game loop in OnFetched and waits in fetched_ until
 * ActivateAsync makes it active and caches it on disk. The constructor loads that cache, so
 * earlier values are available before any fetch. Tasks are finished through the main-thread queue,
 * and each posted call first checks alive_, so nothing touches a destroyed object.
 */
#include "platform/services/DesktopRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/OwnFile.h"
#include "platform/net/HttpClient.h"
#include "platform/sched/BackgroundWork.h"
#include "platform/sched/MainThreadQueue.h"

namespace fs = std::filesystem;
using nlohmann::json;

// Carries one outcome from the worker to the game loop. It starts as a general failure, so an
// error branch only has to add what differs.
struct DesktopRemoteConfig::FetchResult {
  bool ok = false;
  FetchFailureReason reason = FetchFailureReason::ERROR;
  std::string message;
  std::string retryAfter;  // of a 429 answer
  std::map<std::string, std::string> values;
  std::vector<std::string> skippedKeys;
};

namespace {
// Reads the top level of the body as events so that numbers keep the exact text the server
// wrote (a DOM would turn 1.50 into 1.5) and nested values can be skipped by key.
class ValuesReader : public json::json_sax_t {
public:
  std::map<std::string, std::string> values;
  // Keys whose value was null, an object or an array; OnFetched logs each of them.
  std::vector<std::string> skipped;
  std::string error;

  bool null() override { return Scalar(std::nullopt); }
  bool boolean(bool value) override { return Scalar(std::string(value ? "true" : "false")); }
  bool number_integer(number_integer_t value) override { return Scalar(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(std::to_string(value)); }
  // Integers too large for 64 bits arrive here too, so their digits are kept as written.
  bool number_float(number_float_t, const string_t& text) override { return Scalar(text); }
  bool string(string_t& value) override { return Scalar(value); }
  bool binary(binary_t&) override { return Scalar(std::nullopt); }
  bool start_object(std::size_t) override {
    // The root object is counted without Nested, so depth 1 means directly inside it.
    if (depth_ == 0) {
      ++depth_;
      return true;
    }
    return Nested();
  }
  bool start_array(std::size_t) override { return depth_ == 0 ? NotAnObject() : Nested(); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    // Names deeper down belong to a value that has already been skipped as a whole.
    if (depth_ == 1) key_ = name;
    return true;
  }
  // Returning false stops the parser, here and in NotAnObject.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = std::string("body is not JSON: ") + e.what();
    return false;
  }

private:
  // For {"a":1,"b":{"c":2},"d":null}, a is stored as "1", b is skipped when its brace opens, c is
  // ignored at depth 2, and d is skipped because it has no text.
  bool Scalar(std::optional<std::string> text) {
    if (depth_ == 0) return NotAnObject();
    if (depth_ > 1) return true;
    if (text) values[key_] = std::move(*text);
    else Skip();
    return true;
  }
  // Only the outermost nested value is reported; those inside it just move the depth, which Close
  // brings back.
  bool Nested() {
    if (depth_ == 1) Skip();
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  // The erase matters for duplicate keys: in {"a":"x","a":null} the later null removes the earlier
  // "x".
  void Skip() {
    values.erase(key_);
    skipped.push_back(key_);
  }
  bool NotAnObject() {
    error = "body is not a JSON object";
    return false;
  }

  int depth_ = 0;
  std::string key_;
};

}  // namespace

bool DesktopRemoteConfig::ReadBody(const std::string& body, std::string& error,
                                   std::map<std::string, std::string>& values, std::vector<std::string>& skipped) {
  // The caller's maps are assigned only after a complete parse, so a body that breaks off halfway
  // leaves them as they were.
  ValuesReader reader;
  bool parsed = json::sax_parse(body, &reader);
  if (!parsed || !reader.error.empty()) {
    error = reader.error.empty() ? "body is not a JSON object" : reader.error;
    return false;
  }
  values = std::move(reader.values);
  skipped = std::move(reader.skipped);
  return true;
}

namespace {
// Retry-After is either delta-seconds or an HTTP date; anything else gets the default pause.
int64_t ThrottleEndMs(const std::string& retryAfter, int64_t nowMs) {
  // Works on a copy with the surrounding whitespace removed, since one stray space would fail the
  // all-digits test.
  std::string text = retryAfter;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The bound keeps the sum within 64 bits; the extra 1 covers the milliseconds lost in dividing
    // nowMs. With nowMs at 1000000, "120" gives 1120000. A number too large gets the default
    // pause.
    if (error == std::errc() && seconds <= INT64_MAX / 1000 - nowMs / 1000 - 1) return nowMs + seconds * 1000;
    return nowMs + DesktopRemoteConfig::DEFAULT_THROTTLE_MS;
  }
  if (!text.empty()) {
    int64_t when = HttpClient::ParseDate(text);
    // -1 marks text that is no date. A date already past gives an end in the past, which means no
    // pause.
    if (when != -1) return when * 1000;
  }
  return nowMs + DesktopRemoteConfig::DEFAULT_THROTTLE_MS;
}

bool IsFileAddress(const std::string& address) {
  if (address.size() < 7) return false;
  std::string scheme = address.substr(0, 7);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "file://";
}
}  // namespace

bool DesktopRemoteConfig::IsSupportedAddress(const std::string& address) {
  std::string scheme = address.substr(0, address.find("://") == std::string::npos ? 0 : address.find("://"));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https" || scheme == "file";
}

DesktopRemoteConfig::DesktopRemoteConfig(RemoteConfigSettings settings) : settings_(std::move(settings)) {
  settings_.timeLimitSeconds = HttpOptions::ClampSeconds(settings_.timeLimitSeconds);
  // The network test and the clock are filled in only when the settings bring none of their own.
  if (!settings_.isOnline) settings_.isOnline = [] { return Application::IsOnline(); };
  if (!settings_.nowMs)
    settings_.nowMs = [] {
      using namespace std::chrono;
      return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
  LoadCache();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  // The token goes first, so calls already queued, or delivered while the workers shut down, find
  // it expired and do nothing.
  alive_.reset();
  workers_.Shutdown();
}

int64_t DesktopRemoteConfig::Now() const { return settings_.nowMs(); }

// Completes the task from the queue rather than inside the call, so the caller can attach to it
// first. If this object is gone by then, the task is left uncompleted.
template <class T>
void DesktopRemoteConfig::FinishLater(Task<T> task, T result) {
  std::weak_ptr<char> alive = alive_;
  settings_.queue.Post([alive, task, result = std::move(result)]() mutable {
    if (alive.lock()) task.Complete(std::move(result));
  });
}

VoidTask DesktopRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults) {
  // Replaces the whole earlier set, and does so at once: GetValue sees the new defaults before the
  // task completes.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = ConfigDefaultShared(value);
  VoidTask task;
  FinishLater(task, Unit{});
  return task;
}

VoidTask DesktopRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
  VoidTask task;
  // One request runs at a time. A later caller shares its outcome, whatever expiration it passed.
  if (inFlight_) {
    waiting_.push_back(task);
    return task;
  }
  // With an expiration of 3600 seconds, values fetched 3599999 ms ago are fresh and the task
  // succeeds without a request; at 3600000 ms they are not. An expiration of zero never counts as
  // fresh.
  int64_t now = Now();
  // A fetch time ahead of the clock (the clock was set back) is never fresh.
  if (cacheExpirationSeconds > 0 && info_.fetchTimeMs > 0 && info_.fetchTimeMs <= now &&
      static_cast<double>(now - info_.fetchTimeMs) < cacheExpirationSeconds * 1000.0) {
    FinishLater(task, Unit{});
    return task;
  }
  // Must come before the checks below: Fail finishes only the tasks in this list, so one added
  // later would stay pending.
  waiting_.push_back(task);
  // A refusal during the pause leaves its end where it was, so asking repeatedly does not prolong
  // it.
  if (now < info_.throttledEndTimeMs) {
    Fail(FetchFailureReason::THROTTLED, "throttled until " + std::to_string(info_.throttledEndTimeMs));
    return task;
  }
  if (settings_.address.empty()) {
    Fail(FetchFailureReason::ERROR, "offline: no remote configuration address");
    return task;
  }
  if (!IsFileAddress(settings_.address) && !settings_.isOnline()) {
    Fail(FetchFailureReason::ERROR, "offline: no network connection");
    return task;
  }
  StartRequest();
  return task;
}

void DesktopRemoteConfig::StartRequest() {
  // Stays set until OnFetched, so fetches made in between join waiting_ instead of starting
  // another worker.
  inFlight_ = true;
  ++requests_;
  HttpOptions options;
  options.timeoutSeconds = settings_.timeLimitSeconds;
  options.connectTimeoutSeconds = settings_.timeLimitSeconds;
  options.maxBodyBytes = settings_.maxBodyBytes;
  options.allowFile = true;  // the address is the maker's own setting, never outside input
  options.cancel = &workers_.StopFlag();
  // The worker gets its own copies, so it does not read settings_ off the game loop.
  std::string address = settings_.address;
  MainThreadQueue& queue = settings_.queue;
  std::weak_ptr<char> alive = alive_;
  workers_.Run([this, address, options, &queue, alive] {
    HttpResponse response = HttpClient::Get(address, options);
    if (response.timedOut) BackgroundWork::StandsFor(options.timeoutSeconds);
    FetchResult result;
    // A transport error is checked first, then the status, and the body is parsed only for a
    // successful answer.
    if (!response.error.empty()) {
      result.message = response.error;
      if (response.error == "body too large")
        result.message += " (over " + std::to_string(options.maxBodyBytes) +
                          " bytes; raise \"remote-config-max-bytes\" in settings.json)";
    } else if (response.status == 429) {
      // Kept apart from other failures because only this one starts a pause.
      result.reason = FetchFailureReason::THROTTLED;
      result.message = "HTTP 429";
      result.retryAfter = response.Header("retry-after");
    } else if (!response.Ok()) {
      result.message = "HTTP " + std::to_string(response.status);
    } else if (ReadBody(response.body, result.message, result.values, result.skippedKeys)) {
      result.ok = true;
      result.reason = FetchFailureReason::NONE;
    }
    // Fields of `this` are touched only on the game loop, and only while alive_ says it exists.
    workers_.Deliver([&] {
      queue.Post([this, alive, result = std::move(result)]() mutable {
        if (alive.lock()) OnFetched(std::move(result));
      });
    });
  });
}

void DesktopRemoteConfig::OnFetched(FetchResult result) {
  // Cleared on success and failure alike; otherwise every later fetch would wait for a request
  // that has ended.
  inFlight_ = false;
  for (const std::string& key : result.skippedKeys)
    Debug::LogError("Remote config: skipped \"" + key + "\": not a string or a number");
  if (!result.ok) {
    if (result.reason == FetchFailureReason::THROTTLED) {
      // FetchAsync compares the clock with this before each request. It is not written to the
      // cache, so a new object starts without a pause.
      info_.throttledEndTimeMs = ThrottleEndMs(result.retryAfter, Now());
      Fail(FetchFailureReason::THROTTLED, result.message + ": throttled until " + std::to_string(info_.throttledEndTimeMs));
    } else {
      // No pause is set here, so the next FetchAsync may try again at once.
      Fail(FetchFailureReason::ERROR, result.message);
    }
    return;
  }
  // Only set aside: GetValue keeps answering from the active values until ActivateAsync. Another
  // fetch before that replaces these.
  fetched_ = Share(std::move(result.values));
  fetchedTimeMs_ = Now();
  info_.lastFetchStatus = LastFetchStatus::SUCCESS;
  info_.lastFetchFailureReason = FetchFailureReason::NONE;
  info_.failureMessage.clear();
  info_.fetchTimeMs = fetchedTimeMs_;
  FinishFetch(true);
}

void DesktopRemoteConfig::Fail(FetchFailureReason reason, std::string message) {
  // The game goes on with its defaults or the cached values; the line says why for the maker.
  // A refused body means the maker's table is never played: say it on the console too.
  if (message.rfind("body too large", 0) == 0) Debug::LogError("Remote configuration fetch failed: " + message);
  else Debug::Log("Remote configuration fetch failed: " + message);
  // Neither the fetch time nor any values change here, so a failed fetch does not make older
  // values look fresh.
  info_.lastFetchStatus = LastFetchStatus::FAILURE;
  info_.lastFetchFailureReason = reason;
  info_.failureMessage = std::move(message);
  FinishFetch(false);
}

void DesktopRemoteConfig::FinishFetch(bool success) {
  std::vector<VoidTask> tasks;
  // The swap empties the list first, so a fetch begun from a completion callback starts a new one.
  tasks.swap(waiting_);
  // Copied because info_ may have changed by the time the posted call runs.
  std::string error = info_.failureMessage;
  std::weak_ptr<char> alive = alive_;
  settings_.queue.Post([alive, tasks = std::move(tasks), success, error]() mutable {
    if (!alive.lock()) return;
    for (VoidTask& task : tasks) {
      if (success) task.Complete();
      else task.Fault(error);
    }
  });
}

Task<bool> DesktopRemoteConfig::ActivateAsync() {
  Task<bool> task;
  bool changed = false;
  if (fetched_) {
    // Compared before the move below, which empties the fetched values.
    changed = *fetched_ != active_;
    active_ = std::move(*fetched_);
    activeTimeMs_ = fetchedTimeMs_;
    fetched_.reset();
    // The file is written only when some value differs, so activating an identical table costs no
    // disk write.
    if (changed) WriteCache();
  }
  FinishLater(task, changed);
  return task;
}

// An activated value wins over a default with the same key. A key found in neither gives a
// default-constructed ConfigValue.
ConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::REMOTE};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DEFAULT};
  return {};
}

DesktopRemoteConfig::Values DesktopRemoteConfig::Share(std::map<std::string, std::string>&& values) {
  Values shared;
  // The source is walked in key order, so the end is the natural place for each new entry.
  for (auto& [key, text] : values) shared.emplace_hint(shared.end(), key, std::move(text));
  values.clear();
  return shared;
}

// Returns the reason for a refusal, or an empty string on success. The outputs are set only after
// every check, and a single value that is not a string rejects the whole cache.
std::string DesktopRemoteConfig::ReadCache(const std::string& text, std::map<std::string, std::string>& values,
                                           int64_t& fetchTimeMs) {
  json cache = json::parse(text, nullptr, false);
  if (cache.is_discarded()) return "not JSON";
  if (!cache.is_object()) return "not a JSON object";
  if (!cache.contains("values") || !cache["values"].is_object()) return "\"values\" is not an object";
  for (const auto& [key, value] : cache["values"].items())
    if (!value.is_string()) return "the value of \"" + key + "\" is not a string";
  // A cache without a time keeps 0, which FetchAsync never treats as fresh.
  int64_t time = 0;
  if (cache.contains("fetchTimeMs")) {
    const json& field = cache["fetchTimeMs"];
    // The parser keeps non-negative integers as unsigned, so they are checked against the signed
    // maximum before conversion; -1 and 1.5 are refused.
    bool whole = field.is_number_integer() && (field.is_number_unsigned() ? field.get<uint64_t>() <= uint64_t(INT64_MAX)
                                                                           : field.get<int64_t>() >= 0);
    if (!whole) return "\"fetchTimeMs\" is not a time in whole milliseconds";
    time = field.get<int64_t>();
  }
  values = cache["values"].get<std::map<std::string, std::string>>();
  fetchTimeMs = time;
  return {};
}

void DesktopRemoteConfig::LoadCache() {
  if (settings_.dataDirectory.empty()) return;
  fs::path file = fs::path(settings_.dataDirectory) / CACHE_FILE;
  std::error_code ec;
  // A write killed before its rename leaves its temp file behind; the cache itself is whole.
  fs::remove(fs::path(settings_.dataDirectory) / (std::string(CACHE_FILE) + ".tmp"), ec);
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, std::string> values;
  std::string problem = ReadCache(text.str(), values, activeTimeMs_);
  if (!problem.empty()) {
    Debug::LogError("Remote config: ignoring the cached values in " + file.string() + ": " + problem);
    return;
  }
  active_ = Share(std::move(values));
  // Carries freshness across launches: a recent enough cached fetch lets FetchAsync succeed
  // without a request.
  info_.fetchTimeMs = activeTimeMs_;
}

void DesktopRemoteConfig::WriteCache() const {
  if (settings_.dataDirectory.empty()) return;
  fs::path dir = settings_.dataDirectory;
  fs::path file = dir / CACHE_FILE;
  fs::path temp = dir / (std::string(CACHE_FILE) + ".tmp");
  std::error_code ec;
  fs::create_directories(dir, ec);
  json values = json::object();
  for (const auto& [key, text] : active_) values[key] = text.str();
  json cache = {{"fetchTimeMs", activeTimeMs_}, {"values", std::move(values)}};
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw.
  std::string text = cache.dump(2, ' ', false, json::error_handler_t::replace);
  // Temp file, flushed to disk, then renamed over the old one: a crash leaves either the old
  // cache or the new one, never half of one.
  std::string why;
  std::FILE* out = OwnFile::OpenStream(temp.string(), "wb", why);
  // Each step runs only if the one before it succeeded, so a stream that failed to open is never
  // written to.
  bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
            fsync(fileno(out)) == 0;
  // fclose stands first so that the stream is closed even when ok is already false; its own
  // failure counts as well.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (ok) {
    fs::rename(temp, file, ec);
    ok = !ec;
  }
  // A failure costs only the copy on disk: the active values stay in use for this run.
  if (!ok) {
    fs::remove(temp, ec);
    Debug::LogError("Remote config: cannot write the cache " + file.string() + (why.empty() ? "" : " (" + why + ")"));
  }
}
