#pragma once
// Screenshots for people without a display (--screenshot-dir): a PNG each time the set of open
// game windows changes, taken once the picture has settled (or a second after the change); until
// the game has windows, a PNG whenever the picture changed, at most one a second. Files are
// numbered in order, "emblemix-0001.png", with the open windows' names after the number when
// there are any.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScreenshotRecorder {
public:
  // The names of the open game windows, or nothing while the game has no windows.
  using OpenWindows = std::function<std::optional<std::vector<std::string>>()>;
  // Writes the current picture to the file; false when it could not.
  using Writer = std::function<bool(const std::string& file)>;

  ScreenshotRecorder(std::string directory, OpenWindows openWindows, Writer writer);

  // After every frame: whether the picture changed and the time in seconds (monotonic).
  // Returns the file written, or empty.
  std::string AfterFrame(bool pictureChanged, double now);
  int Count() const { return count_; }

private:
  std::string directory_;
  OpenWindows openWindows_;
  Writer writer_;
  std::optional<std::vector<std::string>> lastWindows_;
  bool pending_ = true;  // the first picture is always written
  double pendingSince_ = 0.0;
  double lastShot_ = -1e9;
  int count_ = 0;
};
