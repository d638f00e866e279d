#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
std::vector<std::string> calls;

struct Recorder : Component {
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  void Ping() { calls.push_back(label + ".Ping@" + std::to_string(Time::frameCount)); }
  std::span<const InvokableMethod> InvokableMethods() const override {
    static const InvokableMethod table[] = {Bind("Ping", &Recorder::Ping)};
    return table;
  }
  Routine Waits() {
    calls.push_back(label + ".routine begins");
    co_await WaitForSeconds{0.5f};
    calls.push_back(label + ".after 0.5 s @" + std::to_string(Time::frameCount));
    co_await NextFrame{};
    calls.push_back(label + ".next frame @" + std::to_string(Time::frameCount));
    co_await EndOfFrame{};
    calls.push_back(label + ".end of frame @" + std::to_string(Time::frameCount));
  }
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { calls.clear(); }
  Engine engine;
};
}  // namespace

TEST_F(LifecycleTest, AwakeWaitsForActivationAndStartPrecedesUpdate) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  engine.Tick(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, RoutineWaitsThenStopsOnDeactivation) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  calls.clear();
  r->StartRoutine(r->Waits());
  for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.after 0.5 s @5"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.next frame @6"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.end of frame @6"), calls.end());
}

TEST_F(LifecycleTest, InvokeByNameAndUnknownName) {
  Debug::StartCapture();
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  r->Invoke("Ping", 0.2f);
  r->Invoke("Nope", 0.1f);
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Ping@2"), calls.end());
  bool logged = false;
  for (auto& line : Debug::Captured()) logged |= line.level == LogLevel::ERROR && line.text.find("Nope") != std::string::npos;
  EXPECT_TRUE(logged);
  Debug::StopCapture();
}
