/*
 * Keeps one shared look and builds overlay dialogs from it through UiBuilder. Its colours and art
 * are copied into the components when a dialog or button is built, so the look must be filled in
 * first; later changes reach only what is built afterwards.
 */
#include "platform/ui/OverlayLook.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

OverlayLook& OverlayLook::Current() {
  static OverlayLook look;
  return look;
}

bool OverlayLook::English() const {
  // Asked again on every call, so a change of language shows in the next text picked. Without it,
  // every system language but Spanish counts as English.
  if (english) return english();
  return Application::systemLanguage() != SystemLanguage::SPANISH;
}

GameObject* OverlayLook::Dialog(GameObject* canvas, const std::string& name, glm::vec2 size,
                                const std::string& title) const {
  // The shade is a sibling of the card, not its child: removing the returned card alone leaves the
  // shade over the canvas, still catching taps.
  UiBuilder::Panel(canvas, name + "Shade", UiLayout::Fill(), shade);
  Image* cardImage = UiBuilder::Panel(canvas, name + "Card", UiLayout::Centered({0, 0}, size), panel ? Color(1.0f) : card, panel);
  if (panel) cardImage->type = ImageType::SLICED;
  Text* heading = UiBuilder::Label(cardImage->gameObject, name + "Title", title, UiLayout::TopStrip(130, 40), 64,
                                   TextAnchor::MIDDLE_CENTER, ink);
  heading->bold = true;
  return cardImage->gameObject;
}

::Button* OverlayLook::DialogButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                                    std::function<void()> onClick, const std::string& text, bool primaryAction) const {
  ButtonStyle style;
  style.art = primaryAction ? buttonPrimary : buttonSecondary;
  style.fill = primaryAction ? primary : secondary;
  style.caption = caption;
  style.outlineColor = ink;  // a light caption stays readable on either art
  return UiBuilder::StyledButton(parent, name, layout, std::move(onClick), text, style);
}
