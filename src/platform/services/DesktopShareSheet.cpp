/*
 * Answers a share request with an in-game window. Show records the request, copies the first
 * attachment it can into the data directory and then builds the window from those recorded values,
 * so they must be set first. The copy and save actions work later from the same recorded text and
 * saved picture, not from the original attachment, and report through Status, which logs and
 * updates the window's label. Callbacks given to the window hold a weak token, since they may run
 * after the sheet is gone.
 */
#include "platform/services/DesktopShareSheet.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/core/CoversPlay.h"
#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/core/OwnFile.h"
#include "platform/render/File.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path).
std::string FromUserDirs(const fs::path& file, const std::string& home) {
  // A missing file needs no check: the first getline fails and the result is "".
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    // Only a match at the very start counts, which also passes over lines commented out with #.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Five is the length of "$HOME": with home /home/ana, "$HOME/Pictures" keeps "/Pictures" and
    // becomes /home/ana/Pictures.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A value that is still relative is passed over and the search goes on with later lines.
    if (!value.empty() && value.front() == '/') return value;
  }
  return "";
}

// An unreadable file gives an empty vector, the same as an empty file. LoadPicture and SavePicture
// treat both as a failure.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Null when the file has no bytes or they do not decode as an image; the window then shows a plain
// block instead.
std::shared_ptr<Texture2D> LoadPicture(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  auto texture = std::make_shared<Texture2D>();
  if (bytes.empty() || !texture->LoadImage(bytes)) return nullptr;
  return texture;
}
}  // namespace

DesktopShareSheet::DesktopShareSheet(std::string dataDir) : dataDir_(std::move(dataDir)) {}
DesktopShareSheet::~DesktopShareSheet() = default;

bool DesktopShareSheet::IsAppInstalled(const std::string&, const std::string&) { return false; }

std::string DesktopShareSheet::PicturesDirectory() {
  std::string home = Env("HOME");
  // The environment wins over user-dirs.dirs, but only with an absolute path; an empty or relative
  // value falls through to the file.
  if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty() && dir.front() == '/') return dir;
  std::string config = Env("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() != '/') config.clear();  // a relative value is ignored, as everywhere
  fs::path dirs = config.empty() ? fs::path(home) / ".config" / "user-dirs.dirs" : fs::path(config) / "user-dirs.dirs";
  if (std::string dir = FromUserDirs(dirs, home); !dir.empty()) return dir;
  return (fs::path(home) / "Pictures").string();
}

void DesktopShareSheet::Show(const ShareRequest& request) {
  last_ = request;
  // Cleared for each share, so a request without a usable picture cannot show or save the one
  // before it.
  lastSaved_.clear();
  lastCopied_ = false;
  ++count_;
  for (const std::string& file : request.files) {
    std::error_code error;
    fs::path source(file);
    // Directories and missing paths are passed over silently; only a failed write gets an error
    // line.
    if (!fs::is_regular_file(source, error)) continue;
    fs::path folder = fs::path(dataDir_) / "shares";
    // The error code is not looked at here: if the folder cannot be made, the write below fails
    // and gives the reason.
    fs::create_directories(folder, error);
    fs::path target = folder / source.filename();
    std::string why;
    if (File::WriteAllBytes(target.string(), ReadBytes(source.string()), &why)) {
      lastSaved_ = target.string();
      // One picture is enough. After a failed write the loop goes on to the next attachment
      // instead.
      break;
    }
    Debug::LogError("The shared picture could not be saved to " + target.string() + ": " + why);
  }
  std::string notice = "Shared: \"" + request.text + "\"";
  if (!lastSaved_.empty()) notice += "; picture saved to " + lastSaved_;
  Debug::Log(notice);
  BuildWindow();
}

bool DesktopShareSheet::IsOpen() const { return bool(window_); }

void DesktopShareSheet::BuildWindow() {
  // Removes the window of an earlier share, so at most one is on show and window_ and status_
  // refer to the new one.
  Close();
  const OverlayLook& look = OverlayLook::Current();
  GameObject* canvas = UiBuilder::Canvas("shareSheet", OVERLAY_SORTING_ORDER);
  DontDestroyOnLoad(canvas);
  window_ = canvas;
  // It covers play while open, and the back key closes it.
  std::weak_ptr<int> open = alive_;
  canvas->AddComponent<CoversPlay>()->onBack = [this, open] { if (!open.expired()) Close(); };
  GameObject* card = look.Dialog(canvas, "shareSheet", {940, 1400}, look.Pick("COMPARTIR", "SHARE"));
  auto* picture = UiBuilder::Node(card, "shareSheetPicture", UiLayout::Centered({0, 250}, {520, 520}))->AddComponent<RawImage>();
  picture->raycastTarget = false;
  picture->texture = lastSaved_.empty() ? nullptr : LoadPicture(lastSaved_);
  // Without a texture the node is tinted with the ink colour, leaving a solid block where the
  // picture would be.
  if (!picture->texture) picture->color = look.ink;
  UiBuilder::Label(card, "shareSheetText", last_.text, UiLayout::Centered({0, -120}, {840, 190}), 36,
                   TextAnchor::MIDDLE_CENTER, look.ink)
      ->raycastTarget = false;
  status_ = UiBuilder::Label(card, "shareSheetStatus", "", UiLayout::Centered({0, -250}, {840, 70}), 32,
                             TextAnchor::MIDDLE_CENTER, look.secondary);
  // The buttons may outlive this sheet (a test's, or at shut-down): they check it is still there.
  std::weak_ptr<int> alive = alive_;
  look.DialogButton(card, "shareSheetCopy", UiLayout::Centered({-215, -375}, {400, 140}),
                    [this, alive] { if (!alive.expired()) Copy(); }, look.Pick("COPIAR", "COPY"), true);
  look.DialogButton(card, "shareSheetSave", UiLayout::Centered({215, -375}, {400, 140}),
                    [this, alive] { if (!alive.expired()) SavePicture(); },
                    look.Pick("GUARDAR IMAGEN", "SAVE PICTURE AS"), true);
  look.DialogButton(card, "shareSheetClose", UiLayout::Centered({0, -545}, {500, 130}),
                    [this, alive] { if (!alive.expired()) Close(); }, look.Pick("CERRAR", "CLOSE"), false);
}

void DesktopShareSheet::Status(const std::string& line, bool error) {
  if (error) Debug::LogError(line);
  else Debug::Log(line);
  // After Close there is no label, so the line goes to the log alone.
  if (status_) status_->text = line;
}

// The checks run from left to right and stop at the first that fails, so no SDL function is called
// unless its library is open and video is up. SDL_SetClipboardText returns 0 on success.
bool DesktopShareSheet::Copy() {
  // Only a game with a window has a clipboard to talk to.
  lastCopied_ = MediaLibraries::IsOpen(MediaLibrary::Sdl) && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(last_.text.c_str()) == 0;
  const OverlayLook& look = OverlayLook::Current();
  if (lastCopied_) Status(look.Pick("Texto copiado al portapapeles.", "Text copied to the clipboard."), false);
  else Status(look.Pick("No hay portapapeles en esta sesión.", "There is no clipboard in this session."), true);
  return lastCopied_;
}

std::string DesktopShareSheet::SavePicture() {
  const OverlayLook& look = OverlayLook::Current();
  if (lastSaved_.empty()) {
    Status(look.Pick("Esta vez no hay imagen que guardar.", "There is no picture to save this time."), true);
    return "";
  }
  std::error_code error;
  fs::path folder = PicturesDirectory();
  fs::create_directories(folder, error);
  // A new name each time: an earlier picture of the player, or anything else there under that
  // name (a link too, even one leading nowhere), is never replaced. The name is taken by
  // creating the file, so two saves never pick the same one.
  std::vector<uint8_t> bytes = ReadBytes(lastSaved_);
  fs::path target;
  std::string why;
  int fd = -1;
  // Tries EMBLEMIX 1.png, then 2, and so on: with 1 and 2 taken, the picture becomes EMBLEMIX
  // 3.png. The loop ends once a descriptor is open.
  for (int n = 1; n < 10000 && fd < 0; ++n) {
    target = folder / ("EMBLEMIX " + std::to_string(n) + ".png");
    fd = OwnFile::Open(target.string(), O_WRONLY | O_CREAT | O_EXCL, why);
    // Only a taken name or a link is worth another number; any other error, such as a missing
    // permission, would come back for each name.
    if (fd < 0 && errno != EEXIST && errno != ELOOP) break;
  }
  // An empty read counts as a failure here, after the name was taken, so the clean-up below also
  // covers that case.
  bool saved = fd >= 0 && !bytes.empty() && File::WriteAll(fd, bytes);
  if (fd >= 0) {
    // close stands first so that the descriptor is released even when the write failed; its own
    // error counts too, as some file systems report a failed write only then.
    saved = ::close(fd) == 0 && saved;
    if (!saved) {
      why = bytes.empty() ? "the shared picture cannot be read" : "the disk refused the bytes";
      fs::remove(target, error);  // no empty or half picture is left behind
    }
  }
  if (!saved) {
    Status(look.Pick("No se pudo guardar la imagen en ", "The picture could not be saved to ") + target.string() +
               ": " + why,
           true);
    return "";
  }
  Status(look.Pick("Imagen guardada en ", "Picture saved to ") + target.string(), false);
  return target.string();
}

// Harmless when nothing is open. Clearing window_ is what makes IsOpen false at once.
void DesktopShareSheet::Close() {
  if (window_) ::Destroy(window_.Get());
  window_ = nullptr;
  status_ = nullptr;
}
