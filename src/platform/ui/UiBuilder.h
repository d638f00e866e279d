#pragma once
// The small API scenes are built with: a canvas, a node with a rectangle, a panel (an image), a
// label, a button bound to a handler, a window whose look is driven by an animator with the
// standard states. Every call returns what it made so the scene can set more fields in place.
// Rectangles are given as a UiLayout in reference pixels (1080 x 1920, y up).
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

class Animator;
class Button;
class GameObject;
class Image;
class Text;

struct UiLayout {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};  // of the pivot, from the anchor point
  glm::vec2 size{100.0f};    // beyond the anchors' span

  // Fills the parent, inset by margin on every side.
  static UiLayout Fill(float margin = 0.0f);
  // A rectangle of size centred at position from the parent's centre.
  static UiLayout Centered(glm::vec2 position, glm::vec2 size);
  // A full-width strip of the given height along the top (or bottom) of the parent.
  static UiLayout TopStrip(float height, float y = 0.0f);
  static UiLayout BottomStrip(float height, float y = 0.0f);
};

// How a styled button looks (UiBuilder::StyledButton): the few things that differ between the
// places that use one.
struct ButtonStyle {
  SpritePtr art;                            // 9-sliced and untinted; none: a flat fill
  Color fill{1.0f, 1.0f, 1.0f, 1.0f};       // the button's colour when there is no art
  int fontSize = 50;
  Color caption{1.0f, 1.0f, 1.0f, 1.0f};
  float outline = 4.0f;                     // the caption's outline width; 0: none
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float inset = 12.0f;                      // the caption's margin inside the button
  float lift = 0.0f;                        // the caption raised by this (art with a lip under its face)
  bool animate = false;                     // an Animator with the standard states on the button
};

class UiBuilder {
public:
  // A root object with a Canvas filling the reference area.
  static GameObject* Canvas(const std::string& name, int sortingOrder = 0);
  // An object with a RectTransform and nothing to draw.
  static GameObject* Node(GameObject* parent, const std::string& name, const UiLayout& layout);
  // An image (a plain rectangle of color when sprite is empty).
  static Image* Panel(GameObject* parent, const std::string& name, const UiLayout& layout, Color color,
                      SpritePtr sprite = nullptr);
  static Text* Label(GameObject* parent, const std::string& name, const std::string& text, const UiLayout& layout,
                     int fontSize = 48, TextAnchor alignment = TextAnchor::MIDDLE_CENTER,
                     Color color = {0.1f, 0.1f, 0.15f, 1.0f});
  // A button with an image and, when caption is not empty, a label child named "<name>Label".
  static ::Button* Button(GameObject* parent, const std::string& name, const UiLayout& layout,
                        std::function<void()> onClick, const std::string& caption = "",
                        Color color = {1.0f, 1.0f, 1.0f, 1.0f}, SpritePtr sprite = nullptr);
  // A button in the game's style: its art sliced, a bold caption (none when empty) as the child
  // "<name>Label".
  static ::Button* StyledButton(GameObject* parent, const std::string& name, const UiLayout& layout,
                                std::function<void()> onClick, const std::string& caption, const ButtonStyle& style);
  // The caption StyledButton made, or nullptr.
  static Text* CaptionOf(::Button* button);
  // Adds an Animator with the standard states ("Entry", "Exit", "OnClick", "WinGold", "Scale0").
  static Animator* Animate(GameObject* object);
};
