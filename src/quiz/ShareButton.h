#pragma once
// A button that shares what the quiz hands it: the win window's share buttons and the help
// screen's. The quiz knows them by this role only; the button itself is social/'s ShareScript,
// which sits above the quiz.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/resources/Texture2D.h"

class ShareButton : public Component {
public:
  // The text sent in Spanish and in any other language, and the link that follows it.
  virtual void SetMessage(const std::string& spanish, const std::string& english, const std::string& url) = 0;
  // The picture a plain share sends.
  virtual void SetPicture(std::shared_ptr<Texture2D> picture) = 0;
};
