/*
 * Registers a builder that lays out the canvas and leaves one callback behind it. The tap count
 * sits in a shared integer owned by that callback, which rewrites the counter label on each tap.
 */
#include "scenes/SampleScene.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

void RegisterSampleScene(Engine& engine, int index) {
  engine.RegisterScene(index, "sample", [] {
    GameObject* canvas = UiBuilder::Canvas("sample");
    UiBuilder::Panel(canvas, "background", UiLayout::Fill(), {0.96f, 0.93f, 0.86f, 1.0f})->raycastTarget = false;
    UiBuilder::Label(canvas, "title", "EMBLEMIX", UiLayout::Centered({0, 500}, {900, 200}), 120);
    Text* counter = UiBuilder::Label(canvas, "counter", "Taps: 0", UiLayout::Centered({0, 150}, {900, 120}), 64);
    auto taps = std::make_shared<int>(0);
    // The builder's locals are gone when a tap comes, so the callback keeps copies; the Ref is
    // tested before use.
    Ref<Text> label = counter;
    UiBuilder::Button(
        canvas, "testButton", UiLayout::Centered({0, -200}, {600, 180}),
        [taps, label] {
          ++*taps;
          if (label) label->text = "Taps: " + std::to_string(*taps);
        },
        "Tap me", {0.98f, 0.75f, 0.2f, 1.0f});
  });
}
