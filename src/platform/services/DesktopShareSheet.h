#pragma once
// The desktop's share sheet. There is no sheet and no receiving app here, so a share keeps the
// picture in the data directory ("<data dir>/shares/<file name>", replaced by the next share),
// copies the text to the clipboard when the game has a window (headless, the text is only kept),
// and writes a notice line saying where both went. The last share stays readable for tests and
// the script runner. No app counts as installed. Main thread only.
#include <string>

#include "platform/services/ShareService.h"

class DesktopShareSheet : public ShareService {
public:
  explicit DesktopShareSheet(std::string dataDir);

  bool IsAppInstalled(const std::string& package, const std::string& activity) override;
  // Saves the first readable attachment, sets the clipboard, logs the notice.
  void Show(const ShareRequest& request) override;

  // The last request shown, the path its picture was saved to ("" when none was) and whether its
  // text reached the clipboard.
  const ShareRequest& LastShare() const { return last_; }
  const std::string& LastSavedPicture() const { return lastSaved_; }
  bool LastCopiedToClipboard() const { return lastCopied_; }
  int ShareCount() const { return count_; }

private:
  std::string dataDir_;
  ShareRequest last_;
  std::string lastSaved_;
  bool lastCopied_ = false;
  int count_ = 0;
};
