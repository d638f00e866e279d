#pragma once
// A text that carries both languages in one field, "Spanish / English" (how the content pack
// writes explanations and video titles): the half of the player's language. A text without
// " / " is one text for both languages and is shown whole.
#include <string>

class BilingualText {
public:
  // The Spanish half (english false) or the English half, without the spaces around " / ";
  // the whole text when it has no " / ".
  static std::string Half(const std::string& text, bool english);
};
