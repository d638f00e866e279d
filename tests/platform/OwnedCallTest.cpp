// Callbacks bound to an owner: run while the owner lives, dropped once it is destroyed, also when
// the result was already on its way through the main-thread queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sched/OwnedCall.h"

namespace {
struct Asker : Component {};

TEST(OwnedCallTest, RunsWhileTheOwnerLivesAndIsDroppedOnceItIsGone) {
  Engine engine;
  std::vector<std::string> heard;
  GameObject* object = GameObject::Create("asker");
  auto* asker = object->AddComponent<Asker>();
  OwnedCall<const std::string&> onComponent(asker, [&](const std::string& s) { heard.push_back("component " + s); });
  OwnedCall<const std::string&> onObject(object, [&](const std::string& s) { heard.push_back("object " + s); });

  EXPECT_TRUE(onComponent("first"));
  EXPECT_TRUE(onObject("first"));
  engine.Destroy(object);
  EXPECT_TRUE(onComponent("same frame")) << "the owner lives until the end of the frame";
  engine.Tick(1.0f / 60);
  // A service answering after the owner went: the result comes through the queue and is dropped.
  engine.Queue().Post([onComponent] { onComponent("late"); });
  engine.Tick(1.0f / 60);
  EXPECT_FALSE(onComponent("after"));
  EXPECT_FALSE(onObject("after"));
  EXPECT_FALSE(onObject.Live());
  EXPECT_EQ(heard, (std::vector<std::string>{"component first", "object first", "component same frame"}));
}

TEST(OwnedCallTest, AnEmptyCallOrOneWithoutOwnerNeverRuns) {
  int runs = 0;
  OwnedCall<> none;
  OwnedCall<> cleared = nullptr;
  OwnedCall<> ownerless(nullptr, [&] { ++runs; });
  EXPECT_FALSE(none());
  EXPECT_FALSE(cleared());
  EXPECT_FALSE(ownerless());
  EXPECT_FALSE(ownerless.Live());
  EXPECT_EQ(runs, 0);
}
}  // namespace
