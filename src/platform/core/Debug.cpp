/*
 * Hands each log line to stderr, the log file, the capture and the sinks, as far as each is in
 * use. The public calls share one LogState and take its mutex; Write also copies the sinks under
 * it and calls them after letting go. The file is rotated before a line that would pass the limit,
 * so at most one older log stays beside it.
 */
#include "platform/core/Debug.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "platform/core/OwnFile.h"

namespace {
// Everything here is read and written with mutex held.
struct LogState {
  std::mutex mutex;
  std::map<int, Debug::Sink> sinks;
  int nextId = 1;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string filePath;
  long fileBytes = 0;
  long maxFileBytes = Debug::DEFAULT_LOG_BYTES;
  bool rotates = true;  // off once the old log could not be moved aside
  bool capturing = false;
  std::vector<LogLine> captured;
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "log";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "log";
}

// "2026-12-23T23:40:01.123Z", the moment a line is written.
std::string UtcStamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
  return text;
}

// The log's own trouble goes to stderr, whatever the settings: the log cannot carry it.
void SayOnStderr(const std::string& text) { std::fprintf(stderr, "warning: %s\n", text.c_str()); }

// Called with the lock held, before a line of `bytes` goes into the file.
void RotateIfFull(LogState& s, long bytes) {
  // With a limit of 1000 and 950 bytes written, a line of 60 rotates. An empty file takes even a
  // line longer than the limit, since rotating could not help.
  if (!s.rotates || s.fileBytes == 0 || s.fileBytes + bytes <= s.maxFileBytes) return;
  std::string old = s.filePath + ".1";
  // Renamed while still open, so if this fails the stream goes on writing to the same file.
  // Success replaces an earlier ".1".
  if (std::rename(s.filePath.c_str(), old.c_str()) != 0) {
    // Starting afresh now would cut the only copy short: the log keeps growing instead.
    SayOnStderr("cannot move the log \"" + s.filePath + "\" aside to \"" + old + "\" (" + std::strerror(errno) +
                "); it goes on growing past its limit");
    s.rotates = false;
    return;
  }
  std::fclose(s.file);
  std::string why;
  s.file = OwnFile::OpenStream(s.filePath, "w", why);
  if (!s.file) SayOnStderr("cannot write the log \"" + s.filePath + "\" (" + why + "); the game goes on without it");
  s.fileBytes = 0;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Debug::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s: %.*s\n", Prefix(level), int(text.size()), text.data());
    if (s.file) {
      std::string stamp = UtcStamp();
      // The 12 covers what surrounds stamp and text: a space, at most 7 letters of prefix, a
      // colon, a space and the newline make 11.
      RotateIfFull(s, long(stamp.size() + text.size()) + 12);
      // Checked again because the rotation may have failed to reopen the file.
      if (s.file) {
        int written = std::fprintf(s.file, "%s %s: %.*s\n", stamp.c_str(), Prefix(level), int(text.size()), text.data());
        if (written > 0) s.fileBytes += written;
        // Flushed per line so that a crash does not lose the last ones.
        std::fflush(s.file);
      }
    }
    if (s.capturing) s.captured.push_back({level, std::string(text)});
    // Copies, so a sink removed meanwhile by another thread can still receive this line.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Outside the lock so a sink may log or read the capture.
  for (auto& sink : sinks) sink(level, text);
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::INFO, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::WARNING, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::ERROR, text); }

int Debug::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  // Ids count up and are not handed out again, so an old id cannot remove a newer sink.
  int id = State().nextId++;
  State().sinks[id] = std::move(sink);
  return id;
}

void Debug::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

void Debug::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

bool Debug::SetLogFile(const std::string& path, long maxBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  s.fileBytes = 0;
  s.maxFileBytes = maxBytes;
  s.rotates = true;
  // An empty path turns file logging off and counts as success.
  if (path.empty()) return true;
  std::string why;
  s.file = OwnFile::OpenStream(path, "a", why);
  // Goes straight to stderr: Debug::LogWarning would lock the mutex already held here.
  if (!s.file) SayOnStderr("cannot write the log \"" + path + "\" (" + why + "); the game goes on without it");
  // Appending continues an existing log, so its present size counts towards the limit.
  if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) s.fileBytes = std::ftell(s.file);
  return s.file != nullptr;
}

void Debug::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

void Debug::StopCapture() {
  std::lock_guard lock(State().mutex);
  // The captured lines stay readable until ClearCapture or the next StartCapture.
  State().capturing = false;
}

std::vector<LogLine> Debug::Captured() {
  std::lock_guard lock(State().mutex);
  return State().captured;
}

void Debug::ClearCapture() {
  std::lock_guard lock(State().mutex);
  State().captured.clear();
}

bool Debug::Contains(std::string_view text, LogLevel level) {
  std::lock_guard lock(State().mutex);
  for (auto& line : State().captured)
    if (line.level == level && line.text == text) return true;
  return false;
}
