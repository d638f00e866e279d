#pragma once
// A button that opens a link the quiz hands it: the recommended games of the main menu, the
// sponsor of the win window and the original game's button of the out-of-lives window. The quiz
// knows these buttons by this role only; the buttons themselves are social/'s (AbrirApp, OpenUrl),
// which sits above the quiz.
#include <string>

#include "platform/core/Component.h"

class LinkButton : public Component {
public:
  // The address the button's next click opens.
  virtual void SetLink(const std::string& url) = 0;
};
