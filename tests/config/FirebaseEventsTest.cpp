// The analytics events: each operation sends one event with one parameter under the standard
// names; a duplicate component goes away alone; without the singleton nothing is sent.
#include <gtest/gtest.h>

#include <functional>

#include "config/FirebaseEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "support/RecordingAnalytics.h"

namespace {
// Puts a recording service into the engine and reads back what the component sent through it.
// Tests reach the component through the static FirebaseEvents::instance, as callers do.
class FirebaseEventsTest : public ::testing::Test {
protected:
  void SetUp() override { engine.services.Set<AnalyticsService>(analytics); }

  // What a caller does: test for the singleton, then call it.
  static void IfLive(const std::function<void(FirebaseEvents&)>& call) {
    // The pointer is null before a component exists and again after it is destroyed; the call is
    // then skipped.
    if (FirebaseEvents::instance) call(*FirebaseEvents::instance);
  }

  Engine engine;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(FirebaseEventsTest, EachOperationSendsOneEventWithOneParameter) {
  GameObject::Create("Analytics")->AddComponent<FirebaseEvents>();
  struct Case {
    std::function<void(FirebaseEvents&)> call;
    std::string event, parameter, value;
  };
  // The names are compared exactly, including case: "game_shared" and "Game_Shared" are two
  // different events, and their parameters differ too, so they must not be merged into one
  // spelling.
  const std::vector<Case> cases = {
      {[](auto& f) { f.LevelStart("1"); }, "level_start", "level", "1"},
      {[](auto& f) { f.EventSpendVirtualCurrency("Bomba"); }, "spend_virtual_currency", "item_name", "Bomba"},
      {[](auto& f) { f.EventSpendVirtualCurrency("Lupa"); }, "spend_virtual_currency", "item_name", "Lupa"},
      {[](auto& f) { f.OnShareEvent(); }, "game_shared", "creative_name", "shared"},
      {[](auto& f) { f.ShowCrosspromo("Torre de Nubes"); }, "crosspromo", "item_name", "Torre de Nubes"},
      {[](auto& f) { f.ShareGame("inGame"); }, "Game_Shared", "item_name", "inGame"},
      {[](auto& f) { f.AdView("shop"); }, "ad_view", "level_name", "shop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event + " " + c.value);
    // One component serves all the cases, so without this the second case would find two events
    // instead of one.
    analytics->Clear();
    IfLive(c.call);
    ASSERT_EQ(analytics->Events().size(), 1u);
    const RecordingAnalytics::Event& e = analytics->Events()[0];
    EXPECT_EQ(e.name, c.event);
    ASSERT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.parameters[0].name, c.parameter);
    EXPECT_EQ(e.parameters[0].value, c.value);
  }
}

TEST_F(FirebaseEventsTest, ADuplicateDestroysOnlyItself) {
  auto* first = GameObject::Create("Analytics")->AddComponent<FirebaseEvents>();
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<FirebaseEvents>();
  // The duplicate is looked for only after a tick, which gives its removal a frame to take effect.
  engine.Tick(1 / 60.f);
  // The earlier component keeps the role; the later one does not replace it.
  EXPECT_EQ(FirebaseEvents::instance, first);
  EXPECT_EQ(other->GetComponent<FirebaseEvents>(), nullptr);
  EXPECT_EQ(GameObject::Find("Other"), other);  // the object stays
  EXPECT_EQ(other->GetScene(), &engine.PersistentScene());
}

TEST_F(FirebaseEventsTest, NothingIsSentWithoutTheSingletonOrTheService) {
  IfLive([](auto& f) { f.LevelStart("1"); });
  EXPECT_TRUE(analytics->Events().empty());

  auto* events = GameObject::Create("Analytics")->AddComponent<FirebaseEvents>();
  // Takes effect without a tick, so the singleton must already be null on the next line.
  engine.DestroyImmediate(events->gameObject);
  EXPECT_EQ(FirebaseEvents::instance, nullptr);
  IfLive([](auto& f) { f.ShareGame("inGame"); });
  EXPECT_TRUE(analytics->Events().empty());

  // A live component without an analytics service skips the call.
  GameObject::Create("Again")->AddComponent<FirebaseEvents>();
  // Unlike the two calls above, the next one does reach a component, which has to cope with the
  // missing service itself. The fixture still holds the recorder, so its empty list can be
  // checked.
  engine.services.Set<AnalyticsService>(nullptr);
  IfLive([](auto& f) { f.AdView("menu"); });
  EXPECT_TRUE(analytics->Events().empty());
}
}  // namespace
