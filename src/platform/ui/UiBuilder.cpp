/*
 * Builds UI objects by stacking small steps: Node creates the object and copies the UiLayout into
 * its RectTransform, Panel and Label add a graphic to such a node, and Button adds a tap handler
 * to a panel. StyledButton builds on Button and replaces its plain caption with a styled one.
 * Objects are tied together by name as well as by parent, since CaptionOf finds a caption by the
 * "Label" suffix.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

UiLayout UiLayout::Fill(float margin) {
  UiLayout l;
  l.anchorMin = {0.0f, 0.0f};
  l.anchorMax = {1.0f, 1.0f};
  // The size is relative to the parent's, so a margin on both sides is negative: margin 8 in a
  // parent 400 wide gives -16, a width of 384.
  l.size = {-2.0f * margin, -2.0f * margin};
  return l;
}

UiLayout UiLayout::Centered(glm::vec2 position, glm::vec2 size) {
  UiLayout l;
  l.position = position;
  l.size = size;
  return l;
}

UiLayout UiLayout::TopStrip(float height, float y) {
  UiLayout l;
  l.anchorMin = {0.0f, 1.0f};
  l.anchorMax = {1.0f, 1.0f};
  l.pivot = {0.5f, 1.0f};
  // y points up, so the distance from the top is negated. With the pivot on the upper edge, height
  // 130 and y 40 cover the band from 40 to 170 below the parent's top.
  l.position = {0.0f, -y};
  l.size = {0.0f, height};
  return l;
}

UiLayout UiLayout::BottomStrip(float height, float y) {
  UiLayout l;
  l.anchorMin = {0.0f, 0.0f};
  l.anchorMax = {1.0f, 0.0f};
  // With the pivot on the lower edge, a positive y lifts the strip off the parent's bottom and the
  // height grows upwards from there.
  l.pivot = {0.5f, 0.0f};
  l.position = {0.0f, y};
  l.size = {0.0f, height};
  return l;
}

GameObject* UiBuilder::Canvas(const std::string& name, int sortingOrder) {
  GameObject* root = GameObject::Create(name);
  // The leading :: is needed because inside UiBuilder the plain name means this method, not the
  // component class; Button has the same clash.
  root->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
  auto* rect = root->AddComponent<RectTransform>();
  rect->sizeDelta = {::Canvas::kReferenceWidth, ::Canvas::kReferenceHeight};
  return root;
}

GameObject* UiBuilder::Node(GameObject* parent, const std::string& name, const UiLayout& layout) {
  GameObject* node = GameObject::Create(name, parent);
  auto* rect = node->AddComponent<RectTransform>();
  rect->anchorMin = layout.anchorMin;
  rect->anchorMax = layout.anchorMax;
  rect->pivot = layout.pivot;
  rect->anchoredPosition = layout.position;
  rect->sizeDelta = layout.size;
  return node;
}

Image* UiBuilder::Panel(GameObject* parent, const std::string& name, const UiLayout& layout, Color color,
                        SpritePtr sprite) {
  auto* image = Node(parent, name, layout)->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

Text* UiBuilder::Label(GameObject* parent, const std::string& name, const std::string& text, const UiLayout& layout,
                       int fontSize, TextAnchor alignment, Color color) {
  auto* label = Node(parent, name, layout)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  return label;
}

::Button* UiBuilder::Button(GameObject* parent, const std::string& name, const UiLayout& layout,
                          std::function<void()> onClick, const std::string& caption, Color color, SpritePtr sprite) {
  Image* image = Panel(parent, name, layout, color, std::move(sprite));
  auto* button = image->gameObject->AddComponent<::Button>();
  // An empty function is not registered, as calling one would throw; the button can still get
  // listeners later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The caption covers nearly the whole button, but a Text lets taps through by default, so they
  // still reach the image below.
  if (!caption.empty()) Label(image->gameObject, name + "Label", caption, UiLayout::Fill(8.0f));
  return button;
}

::Button* UiBuilder::StyledButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                                  std::function<void()> onClick, const std::string& caption, const ButtonStyle& style) {
  ::Button* button = Button(parent, name, layout, std::move(onClick), "", style.art ? Color(1.0f) : style.fill, style.art);
  // The image is the one Panel put on the same object, so it can be fetched here without a null
  // check.
  if (style.art) button->GetComponent<Image>()->type = ImageType::SLICED;
  if (!caption.empty()) {
    Text* label = Label(button->gameObject, name + "Label", caption, UiLayout::Fill(style.inset), style.fontSize,
                        TextAnchor::MIDDLE_CENTER, style.caption);
    label->bold = true;
    label->outlineWidth = style.outline;
    if (style.outline > 0.0f) label->outlineColor = style.outlineColor;
    // Fill leaves the position at zero, so this moves the whole caption box up without changing
    // its size.
    if (style.lift != 0.0f) label->rectTransform()->anchoredPosition = {0.0f, style.lift};
  }
  if (style.animate) Animate(button->gameObject);
  return button;
}

// Looks the caption up by the button's current name, so renaming the button after it was built
// makes this return null, as do a null button and one built without a caption.
Text* UiBuilder::CaptionOf(::Button* button) {
  GameObject* label = button ? button->gameObject->FindChild(button->gameObject->name + "Label") : nullptr;
  return label ? label->GetComponent<Text>() : nullptr;
}

Animator* UiBuilder::Animate(GameObject* object) {
  auto* animator = object->AddComponent<Animator>();
  animator->AddStandardStates();
  return animator;
}
