#pragma once
// A share sheet for tests: every request is kept in order, with the bytes of its first attached
// file as they were when the sheet was shown (a later share replaces the file on disk). Which
// apps count as installed is up to the test. Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/services/ShareService.h"

class RecordingShareSheet : public ShareService {
public:
  struct Shown {
    ShareRequest request;
    std::vector<uint8_t> firstFile;  // empty when the file was missing
  };

  std::set<std::string> installedPackages;  // packages IsAppInstalled answers yes for

  bool IsAppInstalled(const std::string& package, const std::string& activity) override;
  void Show(const ShareRequest& request) override;

  const std::vector<Shown>& Shares() const { return shares_; }
  // The last installed-app question, as "package/activity".
  const std::string& LastInstallQuery() const { return lastQuery_; }

private:
  std::vector<Shown> shares_;
  std::string lastQuery_;
};
