#include "platform/core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Debug::Sink> sinks;
  int nextId = 1;
  bool toStderr = true;
  std::FILE* file = nullptr;
  bool capturing = false;
  std::vector<LogLine> captured;
};

LogState& State() {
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

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Debug::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s: %.*s\n", Prefix(level), int(text.size()), text.data());
    if (s.file) {
      std::fprintf(s.file, "%s: %.*s\n", Prefix(level), int(text.size()), text.data());
      std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, std::string(text)});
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

bool Debug::SetLogFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
  if (path.empty()) return true;
  State().file = std::fopen(path.c_str(), "a");
  return State().file != nullptr;
}

void Debug::StartCapture() {
  std::lock_guard lock(State().mutex);
  State().capturing = true;
  State().captured.clear();
}

void Debug::StopCapture() {
  std::lock_guard lock(State().mutex);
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
