#pragma once
// The device's share sheet: the game hands over a picture file, a subject and a text, optionally
// aimed at one receiving app, and the platform lets the player pick where it goes. Nothing comes
// back: no result, cancellation or error reaches the game. Main thread only.
#include <string>
#include <vector>

struct ShareRequest {
  std::vector<std::string> files;  // paths of attached files (no MIME type)
  std::string subject;
  std::string text;
  std::string targetPackage;  // empty: the player picks the app
};

class ShareService {
public:
  virtual ~ShareService() = default;
  // Whether the app with that package and activity is installed on the device.
  virtual bool IsAppInstalled(const std::string& package, const std::string& activity) = 0;
  // Shows the share sheet for the request; returns at once.
  virtual void Show(const ShareRequest& request) = 0;
};
