#pragma once
// Runs the emblemix binary as a player or a maker would, with stdout and stderr kept apart (each
// into a file of the run's own, so many runs can go at once without filling a pipe). Extra
// environment variables are set, or removed when their value is null, in the child only.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

struct GameRun {
  int status = -1;  // the exit status; -1 when the process did not exit by itself
  std::string out, err;
  // The dump lines of stdout, parsed.
  std::vector<nlohmann::json> Dumps() const {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
  }
};

struct GameCommand {
  std::vector<std::string> args;  // after the binary's name
  std::map<std::string, std::optional<std::string>> env = {};
};

// Starts one command as run number `index`; its outputs go to run<index>.out and .err in workDir.
inline pid_t StartGame(const GameCommand& command, const std::filesystem::path& workDir, size_t index = 0) {
  std::string out = (workDir / ("run" + std::to_string(index) + ".out")).string();
  std::string err = (workDir / ("run" + std::to_string(index) + ".err")).string();
  pid_t child = fork();
  if (child == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    for (const auto& [name, value] : command.env) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::vector<char*> argv{const_cast<char*>(EMBLEMIX_BINARY)};
    for (const std::string& arg : command.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(EMBLEMIX_BINARY, argv.data());
    _exit(127);
  }
  return child;
}

// Starts every command at once, waits for them all; outputs go through files under workDir.
inline std::vector<GameRun> RunGames(const std::vector<GameCommand>& commands, const std::filesystem::path& workDir) {
  std::vector<pid_t> children;
  for (size_t i = 0; i < commands.size(); ++i) children.push_back(StartGame(commands[i], workDir, i));
  std::vector<GameRun> runs(commands.size());
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    if (children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
      runs[i].status = WEXITSTATUS(status);
    auto slurp = [&](const char* kind) {
      std::ifstream file(workDir / ("run" + std::to_string(i) + kind));
      return std::string(std::istreambuf_iterator<char>(file), {});
    };
    runs[i].out = slurp(".out");
    runs[i].err = slurp(".err");
  }
  return runs;
}

inline GameRun RunGame(const GameCommand& command, const std::filesystem::path& workDir) {
  return RunGames({command}, workDir).front();
}
