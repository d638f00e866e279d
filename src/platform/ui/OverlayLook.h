#pragma once
// How the platform's own overlays (the consent form, the desktop share sheet) look: the game's
// panel and button art, its palette and the player's language, handed over by the game when it
// starts. Until then (or for any part left empty) overlays fall back to plain black, white and
// blue and the system language. The helpers build a dialog in that look: a dimmed shade, a rounded
// card with a bold title, bold captions on rounded buttons.
#include <functional>
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBuilder.h"

class GameObject;
class Image;
class Text;

struct OverlayLook {
  SpritePtr panel, buttonPrimary, buttonSecondary;  // 9-sliced art
  Color shade{0.0f, 0.0f, 0.0f, 0.72f};
  Color card{1.0f, 1.0f, 1.0f, 1.0f};
  Color ink{0.1f, 0.1f, 0.1f, 1.0f};
  Color caption{1.0f, 1.0f, 1.0f, 1.0f};
  Color primary{0.2f, 0.4f, 0.8f, 1.0f};
  Color secondary{0.3f, 0.3f, 0.35f, 1.0f};
  std::function<bool()> english;  // the player's language; empty: the system language

  static OverlayLook& Current();
  // True when texts should be in English.
  bool English() const;
  // Spanish or English by the player's language.
  const std::string& Pick(const std::string& spanish, const std::string& english) const {
    return English() ? english : spanish;
  }

  // A shade over the whole canvas and a card of `size` on it with a bold title at its top; returns the card.
  GameObject* Dialog(GameObject* canvas, const std::string& name, glm::vec2 size, const std::string& title) const;
  // A rounded button with a bold caption (primary or secondary art).
  ::Button* DialogButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                         std::function<void()> onClick, const std::string& caption, bool primaryAction) const;
};
