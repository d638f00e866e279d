#include "platform/services/DesktopShareSheet.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "platform/core/Debug.h"

DesktopShareSheet::DesktopShareSheet(std::string dataDir) : dataDir_(std::move(dataDir)) {}

bool DesktopShareSheet::IsAppInstalled(const std::string&, const std::string&) { return false; }

void DesktopShareSheet::Show(const ShareRequest& request) {
  namespace fs = std::filesystem;
  last_ = request;
  lastSaved_.clear();
  lastCopied_ = false;
  ++count_;
  for (const std::string& file : request.files) {
    std::error_code error;
    fs::path source(file);
    if (!fs::is_regular_file(source, error)) continue;
    fs::path folder = fs::path(dataDir_) / "shares";
    fs::create_directories(folder, error);
    fs::path target = folder / source.filename();
    if (fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) {
      lastSaved_ = target.string();
      break;
    }
    Debug::LogError("The shared picture could not be saved to " + target.string() + ": " + error.message());
  }
  // Only a game with a window has a clipboard to talk to; headless runs keep the text above.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetKeyboardFocus() != nullptr)
    lastCopied_ = SDL_SetClipboardText(request.text.c_str()) == 0;
  std::string notice = "Shared: \"" + request.text + "\"";
  if (!lastSaved_.empty()) notice += "; picture saved to " + lastSaved_;
  if (lastCopied_) notice += "; text copied to the clipboard";
  Debug::Log(notice);
}
