#pragma once
// The desktop's share sheet: a small window of the game's own above everything, since there is
// no system sheet and no receiving app here. It shows the shared picture and the text with its
// link, and offers "copy" (the text to the clipboard, where the game has a window), "save picture
// as" (a new file in the user's pictures folder: XDG_PICTURES_DIR, as the environment or
// user-dirs.dirs give it, else ~/Pictures) and "close". The picture is also kept in the data
// directory ("<data dir>/shares/<file name>", replaced by the next share), because the game
// rewrites the file it attached. A new share replaces the window on show. Each action writes a
// line saying what happened and shows it in the window. No app counts as installed. The last
// share and the last action stay readable for tests and the script runner. Main thread only.
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/services/ShareService.h"

class GameObject;
class Text;

class DesktopShareSheet : public ShareService {
public:
  static constexpr int OVERLAY_SORTING_ORDER = 1200;

  explicit DesktopShareSheet(std::string dataDir);
  ~DesktopShareSheet() override;

  bool IsAppInstalled(const std::string& package, const std::string& activity) override;
  // Keeps the first readable attachment, logs the notice and opens the window.
  void Show(const ShareRequest& request) override;

  // The window's actions (its buttons call them). Copy: true when the text reached the
  // clipboard. SavePicture: the path written, "" when nothing could be saved.
  bool Copy();
  std::string SavePicture();
  void Close();

  // The folder "save picture as" writes to.
  static std::string PicturesDirectory();

  const ShareRequest& LastShare() const { return last_; }
  const std::string& LastSavedPicture() const { return lastSaved_; }
  bool LastCopiedToClipboard() const { return lastCopied_; }
  int ShareCount() const { return count_; }
  bool IsOpen() const;

private:
  void BuildWindow();
  void Status(const std::string& line, bool error);
  std::string dataDir_;
  ShareRequest last_;
  std::string lastSaved_;
  bool lastCopied_ = false;
  int count_ = 0;
  Ref<GameObject> window_;
  Ref<Text> status_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
