/*
 * Start makes the folder before CreateTextFile writes into it, and stops there if that fails.
 */
#include "mediaboard/ToTextFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/render/File.h"

void ToTextFile::Start() {
  if (!File::CreateDirectory(Application::streamingAssetsPath() + "/Chistes/")) {
    Debug::LogError("Cannot create the jokes folder under " + Application::streamingAssetsPath());
    return;
  }
  CreateTextFile();
}

bool ToTextFile::CreateTextFile() {
  std::string path = Application::streamingAssetsPath() + "/Chistes/Chistes_todo.txt";
  std::error_code error;
  // With an error code passed, exists does not throw; a failed check gives false, so the write is
  // still tried and reports its own reason.
  if (std::filesystem::exists(path, error)) return true;
  std::string reason;
  // One whole-file write: a reader never sees half of the text.
  if (!File::WriteAllBytes(path, std::vector<uint8_t>(textoToTxt.begin(), textoToTxt.end()), &reason)) {
    Debug::LogError("Cannot write " + path + ": " + reason);
    return false;
  }
  return true;
}
