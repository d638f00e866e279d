/*
 * Records what the game asks of the share sheet, reading the first file's bytes during Show.
 */
#include "support/RecordingShareSheet.h"

#include <fstream>
#include <iterator>

bool RecordingShareSheet::IsAppInstalled(const std::string& package, const std::string& activity) {
  lastQuery_ = package + "/" + activity;
  // The activity is recorded in the query but does not affect the answer.
  return installedPackages.count(package) > 0;
}

void RecordingShareSheet::Show(const ShareRequest& request) {
  Shown shown{request, {}};
  if (!request.files.empty()) {
    std::ifstream file(request.files.front(), std::ios::binary);
    if (file) shown.firstFile.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  shares_.push_back(std::move(shown));
}
