#pragma once
// The game's log: two levels (plus warnings for engine misuse), text written exactly as given.
// Sinks are stderr, a log file (each line stamped with the UTC time, kept to a bounded size) and,
// in tests, an in-memory capture.
// Thread-safe: background workers may log, lines are never interleaved.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { INFO, WARNING, ERROR };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view text);         // level INFO
  static void LogWarning(std::string_view text);  // engine misuse that is not fatal
  static void LogError(std::string_view text);    // level ERROR

  // Sinks. AddSink returns an id for RemoveSink. Stderr is on unless turned off.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetStderr(bool on);
  // Opens (appending) a log file; an empty path closes it. Returns false when it cannot be opened.
  // Once the file would grow past maxBytes it is renamed to PATH.1 (replacing the one before) and
  // a new file is begun, so the log never takes more than about twice that. A log that cannot be
  // opened (a link, a folder, no room) or moved aside says so once on stderr, and the game goes
  // on: without the file, or with the file growing on.
  static constexpr long DEFAULT_LOG_BYTES = 1 << 20;
  static bool SetLogFile(const std::string& path, long maxBytes = DEFAULT_LOG_BYTES);

  // In-memory capture for tests and the script runner: every line since the last ClearCapture().
  static void StartCapture();
  static void StopCapture();
  static std::vector<LogLine> Captured();
  static void ClearCapture();
  // True when a captured line of that level equals text exactly.
  static bool Contains(std::string_view text, LogLevel level = LogLevel::INFO);
};
