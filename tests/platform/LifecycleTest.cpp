// The engine's frame order and object lifecycle: what every game component relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
// The shared log that the components below write to and the tests compare. SetUp empties it, and
// tests clear it again to leave out the calls made while they set up.
std::vector<std::string> calls;

bool Called(const std::string& entry) { return std::find(calls.begin(), calls.end(), entry) != calls.end(); }

// Logs its lifecycle calls under a label and offers routines for the different kinds of wait.
// Entries that depend on timing end in "@" and the frame number, so a test can name the exact
// frame in which something ran.
struct Recorder : Component {
  // Read at the moment of each call. A label set after AddComponent on an active object comes too
  // late for Awake and OnEnable, which are then logged as "r"; tests that relabel this way clear
  // the log or look only at later entries.
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  void OnApplicationQuit() override { calls.push_back(label + ".Quit"); }
  void Ping() { calls.push_back(label + ".Ping@" + std::to_string(Time::frameCount)); }
  void Pong() { calls.push_back(label + ".Pong@" + std::to_string(Time::frameCount)); }
  // Invoke finds methods by name in this table, so a method missing here cannot be called that
  // way. The table is static because the returned span only points at it and must stay valid after
  // the return.
  std::span<const InvokableMethod> InvokableMethods() const override {
    static const InvokableMethod table[] = {Bind("Ping", &Recorder::Ping), Bind("Pong", &Recorder::Pong)};
    return table;
  }
  // Passes through three waits in turn: game time, the next frame, and the end of that same frame.
  // With frames of 0.1 s, started before frame 1, the entries land in frames 5, 6 and 6.
  Routine Waits() {
    calls.push_back(label + ".routine begins");
    co_await WaitForSeconds{0.5f};
    calls.push_back(label + ".after 0.5 s @" + std::to_string(Time::frameCount));
    co_await NextFrame{};
    calls.push_back(label + ".next frame @" + std::to_string(Time::frameCount));
    co_await EndOfFrame{};
    calls.push_back(label + ".end of frame @" + std::to_string(Time::frameCount));
  }
  // Never ends by itself, so it shows whether something else has stopped it.
  Routine Ticks() {
    for (;;) {
      co_await NextFrame{};
      calls.push_back(label + ".tick");
    }
  }
  // Counts how often the condition in Until was evaluated, so a test can see extra checks as well
  // as missing ones.
  int polls = 0;
  // Takes the text by value: the coroutine outlives the call that made it, and a reference to a
  // temporary argument would dangle after the first wait. The condition turns true on its third
  // evaluation.
  Routine Until(std::string why) {
    auto ready = [this, why] { return ++polls >= 3 && !why.empty(); };
    co_await WaitUntil(ready);
    calls.push_back(label + ".until " + why + " @" + std::to_string(Time::frameCount));
  }
  Routine Quick() {
    // Without a wait the whole body runs inside StartRoutine; the co_return is what makes this a
    // coroutine at all.
    calls.push_back(label + ".quick");
    co_return;
  }
  Routine Inner() {
    co_await WaitForSeconds{0.2f};
    calls.push_back(label + ".inner done @" + std::to_string(Time::frameCount));
  }
  Routine Outer() {
    // Waiting on another routine suspends this one until the inner one has finished.
    co_await Inner();
    calls.push_back(label + ".outer resumed @" + std::to_string(Time::frameCount));
  }
};

// Logs every step of one frame, to check the order of the steps against each other.
struct FrameProbe : Component {
  // Schedules a call with no delay and a routine that first waits a frame. Both therefore show up
  // in the frame after Start, where their places relative to Update can be read from the log.
  void Start() override {
    calls.push_back("Start");
    Invoke("Delayed", 0.0f);
    StartRoutine(Step());
  }
  void Update() override { calls.push_back("Update"); }
  void Delayed() { calls.push_back("Delayed call"); }
  std::span<const InvokableMethod> InvokableMethods() const override {
    static const InvokableMethod table[] = {Bind("Delayed", &FrameProbe::Delayed)};
    return table;
  }
  Routine Step() {
    // This wait moves the rest out of the frame of Start; the second one then separates the
    // ordinary resume from the one at the end of the frame.
    co_await NextFrame{};
    calls.push_back("Routine next frame");
    co_await EndOfFrame{};
    calls.push_back("Routine end of frame");
  }
  void OnDestroy() override { calls.push_back("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    // Captures log lines so that tests can check for error messages; TearDown ends the capture
    // again.
    Debug::StartCapture();
  }
  void TearDown() override { Debug::StopCapture(); }
  // Advances the engine by whole frames of dt seconds each. With the default of 0.1 s, a wait of
  // 0.5 s takes five frames.
  void Step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  // A new engine for each test, so frame numbers start over: the first Tick is frame 1.
  Engine engine;
};
}  // namespace

TEST_F(LifecycleTest, FrameStepsRunInOrder) {
  auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
  Step();  // Start, Update; the delayed call and the routine were made this frame
  EXPECT_EQ(calls, (std::vector<std::string>{"Start", "Update"}));
  calls.clear();
  // Destroy only marks the object. It still goes through the complete second frame, and OnDestroy
  // comes after the end-of-frame routines.
  Destroy(probe->gameObject);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Update", "Delayed call", "Routine next frame", "Routine end of frame",
                                             "OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForActivationAndStartPrecedesUpdate) {
  GameObject* o = GameObject::Create("o");
  // Turned off before the component is added, so that even Awake is held back until the activation
  // below.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  o->SetActive(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, ActivationOfAParentReachesEnabledComponentsBelow) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  auto* r = child->AddComponent<Recorder>();
  // Only changes of the effective state, active and enabled together, may call a hook. Of the four
  // switches below, the first takes it from on to off and the last from off to on; the two between
  // change nothing.
  calls.clear();
  parent->SetActive(false);
  r->SetEnabled(false);  // no OnDisable twice
  parent->SetActive(true);  // disabled: no OnEnable
  r->SetEnabled(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateUpdateFromTheNextFrame) {
  struct Spawner : Component {
    void Update() override {
      // Creates just one object, in the middle of frame 1's updates. Awake and OnEnable run at
      // once, while Start and Update wait for frame 2.
      if (Time::frameCount == 1) GameObject::Create("late")->AddComponent<Recorder>();
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Updates follow a list of the updating components while nothing changes; an update that turns
// later ones off or destroys them must still keep them from updating in the same frame, and the
// rest must go on.
TEST_F(LifecycleTest, AnUpdateThatTurnsLaterComponentsOffKeepsThemFromUpdatingThatFrame) {
  struct Switcher : Component {
    Recorder* off = nullptr;
    Recorder* gone = nullptr;
    void Update() override {
      // Acts in frame 2, when all the components have started and updated once. Acting only once
      // also matters because "gone" points to a destroyed component from then on.
      if (Time::frameCount != 2) return;
      off->SetEnabled(false);
      DestroyImmediate(gone);
    }
  };
  engine.BeginBuild();
  // Created before the recorders, so it updates ahead of them and can change components whose turn
  // in the same frame is still to come.
  auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
  std::vector<Recorder*> recorders;
  for (const char* label : {"off", "gone", "last"}) {
    recorders.push_back(GameObject::Create(label)->AddComponent<Recorder>());
    recorders.back()->label = label;
  }
  switcher->off = recorders[0];
  switcher->gone = recorders[1];
  engine.EndBuild();
  Step();
  calls.clear();
  Step();
  // DestroyImmediate runs OnDisable and OnDestroy inside the switcher's own update. "off" and
  // "gone" log no update after that, yet "last" still gets its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"off.OnDisable", "gone.OnDisable", "gone.OnDestroy", "last.Update"}));
  calls.clear();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"last.Update"}));
}

TEST_F(LifecycleTest, RoutineWaitsResumeInLaterFramesOnly) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  calls.clear();
  r->StartRoutine(r->Waits());
  EXPECT_EQ(calls, (std::vector<std::string>{"r.routine begins"}));  // runs at once to its first wait
  Step(10);
  // Five frames of 0.1 s make up the 0.5 s. The next-frame wait then costs one frame more, and the
  // end-of-frame wait finishes within frame 6.
  EXPECT_TRUE(Called("r.after 0.5 s @5"));
  EXPECT_TRUE(Called("r.next frame @6"));
  EXPECT_TRUE(Called("r.end of frame @6"));
}

TEST_F(LifecycleTest, NestedRoutineRunsToCompletionInsideItsCaller) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->StartRoutine(r->Outer());
  Step(4);
  // 0.2 s is reached in frame 2. The caller goes on in that same frame, so nesting a routine adds
  // no frame of delay.
  EXPECT_TRUE(Called("r.inner done @2"));
  EXPECT_TRUE(Called("r.outer resumed @2"));
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->StartRoutine(r->Ticks());
  // Disabling the component leaves its routine running: two frames give two ticks.
  r->SetEnabled(false);
  Step(2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.tick"), 2);
  // Deactivating the object ends the routine for good. Activating it again does not bring it back,
  // so the count stays at 2 and the engine holds no routine.
  r->gameObject->SetActive(false);
  r->gameObject->SetActive(true);
  Step(2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.tick"), 2);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(LifecycleTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->StartRoutine(r->Until("ready"));
  Step(5);
  // Starting the routine does not use up a check. The checks fall in frames 1, 2 and 3, and the
  // third succeeds; polls staying at 3 after five frames shows that none follow.
  EXPECT_TRUE(Called("r.until ready @3"));
  EXPECT_EQ(r->polls, 3);
}

TEST_F(LifecycleTest, ARoutineThatEndsAtOnceLeavesNothingRunning) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  calls.clear();
  // The returned handle tests false because the routine is already over, although its body did
  // run.
  EXPECT_FALSE(r->StartRoutine(r->Quick()));
  EXPECT_EQ(calls, (std::vector<std::string>{"r.quick"}));
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(LifecycleTest, StartingARoutineOnAnInactiveObjectOnlyLogs) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->gameObject->SetActive(false);
  // The handle is false here too, but this time the start was refused, which the error line below
  // tells apart from a routine that ended at once.
  EXPECT_FALSE(r->StartRoutine(r->Ticks()));
  EXPECT_EQ(engine.Routines().Count(), 0u);
  ASSERT_FALSE(Debug::Captured().empty());
  EXPECT_EQ(Debug::Captured().back().level, LogLevel::ERROR);
}

TEST_F(LifecycleTest, DelayedCallsRunByNameEarliestFirstAndNotBeforeTheirTime) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  // Scheduled in the reverse of their due order, so that running them in the order of the Invoke
  // calls would fail the test. "Nope" is not in the method table and must give exactly one error
  // line.
  r->Invoke("Pong", 0.3f);
  r->Invoke("Ping", 0.2f);
  r->Invoke("Nope", 0.1f);
  Step(1, 0.05f);  // 0.05 s: nothing is due
  EXPECT_FALSE(Called("r.Ping@1"));
  Step(1, 0.5f);  // one long frame runs both, earliest first
  // Delayed calls run after the updates of a frame, so the two calls are the last entries in the
  // log. After 0.55 s both 0.2 s and 0.3 s have passed.
  std::vector<std::string> fired(calls.end() - 2, calls.end());
  EXPECT_EQ(fired, (std::vector<std::string>{"r.Ping@2", "r.Pong@2"}));
  EXPECT_TRUE(Debug::Captured().size() == 1 && Debug::Captured()[0].level == LogLevel::ERROR &&
              Debug::Captured()[0].text.find("Nope") != std::string::npos);
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(LifecycleTest, DelayedCallsRunWhileInactiveAndDieWithTheComponent) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  b->label = "b";
  a->Invoke("Ping", 0.1f);
  b->Invoke("Ping", 0.1f);
  // An inactive object keeps its delayed calls, unlike its routines, which end on deactivation.
  a->gameObject->SetActive(false);
  DestroyImmediate(b);
  Step(2);
  // The delay falls right on the edge of the first frame, so either frame is accepted; what
  // matters is that the call came at all.
  EXPECT_TRUE(Called("r.Ping@1") || Called("r.Ping@2"));
  EXPECT_FALSE(Called("b.Ping@1") || Called("b.Ping@2"));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestructionAtTheEndOfTheFrame) {
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>();
  Ref<GameObject> objectRef = o;
  Ref<Recorder> componentRef = r;
  Destroy(o);
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  Step();
  EXPECT_FALSE(objectRef);
  // The reference to the component empties as well, since the component goes with its object.
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(GameObject::Find("o"), nullptr);
}

TEST_F(LifecycleTest, DestroyCallsOnDestroyChildrenFirst) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Recorder>()->label = "parent";
  GameObject::Create("child", parent)->AddComponent<Recorder>()->label = "child";
  calls.clear();
  DestroyImmediate(parent);
  // The two hooks run in opposite directions: OnDisable from the parent down, OnDestroy from the
  // child up. A child's OnDestroy can thus still find its parent.
  EXPECT_EQ(calls, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "child.OnDestroy",
                                             "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneLoad) {
  int builds = 0;
  engine.RegisterScene(0, "first", [&] {
    ++builds;
    GameObject::Create("scenery")->AddComponent<Recorder>()->label = "scenery";
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("keeperChild", keeper);
    child->AddComponent<Recorder>()->label = "keeper";
    // The recorder sits on the child, so its missing OnDestroy later shows that marking a child
    // protects the root and the tree below it.
    DontDestroyOnLoad(child);  // marks its root
  });
  engine.RegisterScene(1, "second", [] { GameObject::Create("next"); });
  engine.LoadSceneNow(0);
  Ref<GameObject> keeper = GameObject::Find("keeper");
  // Only a request. The running scene stays active until the frame is over, unlike LoadSceneNow,
  // which has taken effect when it returns.
  SceneManager::LoadScene("second");
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);  // loads at the end of the frame
  Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "second");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);
  EXPECT_NE(GameObject::Find("next"), nullptr);
  EXPECT_TRUE(Called("scenery.OnDestroy"));
  EXPECT_FALSE(Called("keeper.OnDestroy"));
  // No scene is registered under 7, so this logs an error.
  SceneManager::LoadScene(7);
  EXPECT_EQ(Debug::Captured().back().level, LogLevel::ERROR);
}

TEST_F(LifecycleTest, SceneBuildersFillFieldsBeforeAwake) {
  struct NeedsField : Component {
    int value = 0;
    void Awake() override { calls.push_back("Awake sees " + std::to_string(value)); }
  };
  // The field is set after AddComponent has returned. Awake can see 42 only if it is held back
  // until the builder is done; run inside AddComponent, it would see 0.
  engine.RegisterScene(0, "s", [] { GameObject::Create("o")->AddComponent<NeedsField>()->value = 42; });
  engine.LoadSceneNow(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake sees 42"}));
}

TEST_F(LifecycleTest, QueriesWalkDepthFirstAndFindsSeeOnlyActiveObjects) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* a1 = GameObject::Create("a1", a);
  GameObject* b = GameObject::Create("b", root);
  a->AddComponent<Recorder>()->label = "a";
  a1->AddComponent<Recorder>()->label = "a1";
  b->AddComponent<Recorder>()->label = "b";
  b->tag = "Player";
  auto labels = [](const std::vector<Recorder*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->label);
    return out;
  };
  // Depth first puts a1 directly after its parent a; going level by level would give a, b, a1.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"a", "a1", "b"}));
  a->SetActive(false);
  // Only a was switched off, but a1 goes missing with it because its parent is inactive. Passing
  // true brings both back.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"b"}));
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"a", "a1", "b"}));
  EXPECT_EQ(labels(FindObjectsOfType<Recorder>()), (std::vector<std::string>{"b"}));
  EXPECT_EQ(GameObject::Find("a1"), nullptr);
  // A path from a known object still reaches inactive children, where the global Find by name does
  // not.
  EXPECT_EQ(root->FindChild("a/a1"), a1);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  // The search starts at the object itself, so a1's own recorder is found before the one on its
  // parent.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a1");
}

// Adds nothing but a type of its own, to check that a query for Recorder also returns derived
// components while one for Special leaves plain recorders out.
struct Special : Recorder {};
// Looks the list up again while it is being torn down, as an OnDestroy hook may.
struct Watcher : Component {
  // Points to a vector owned by the test, which has to set it before the component is destroyed
  // and keep it alive until then.
  std::vector<size_t>* seen = nullptr;
  void OnDestroy() override { seen->push_back(FindObjectsOfType<Recorder>().size()); }
};

TEST_F(LifecycleTest, TypeQueriesFollowEveryAddAndDestruction) {
  GameObject* o = GameObject::Create("o");
  // Asked before anything is there: the answers must not stick.
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
  auto* first = o->AddComponent<Special>();
  first->label = "first";
  auto* second = o->AddComponent<Recorder>();
  second->label = "second";
  GameObject* other = GameObject::Create("other");
  auto* third = other->AddComponent<Special>();
  third->label = "third";
  EXPECT_EQ(o->GetComponent<Recorder>(), first);
  EXPECT_EQ(o->GetComponents<Recorder>().size(), 2u);
  // The results come in the order the components were added, across objects and across the base
  // and derived types.
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second, third}));
  EXPECT_EQ(FindObjectsOfType<Special>(), (std::vector<Special*>{first, third}));

  Destroy(first);  // gone from every answer at once, though it lives to the end of the frame
  EXPECT_EQ(o->GetComponent<Recorder>(), second);
  EXPECT_EQ(o->GetComponent<Special>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Special>(), third);
  Step();
  DestroyImmediate(third);
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second}));
  other->SetActive(false);
  // Added to an inactive object, so it stays out of the results until the object is switched on.
  auto* late = other->AddComponent<Recorder>();
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second}));
  other->SetActive(true);
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second, late}));

  // A whole tree torn down while its hooks ask again: only the living are counted.
  std::vector<size_t> seen;
  GameObject* tree = GameObject::Create("tree");
  GameObject::Create("leaf", tree)->AddComponent<Recorder>();
  tree->AddComponent<Watcher>()->seen = &seen;
  DestroyImmediate(tree);
  // The hook ran once and saw 2 recorders, second and late. The leaf's recorder, torn down with
  // the same tree, was no longer among them.
  EXPECT_EQ(seen, (std::vector<size_t>{2}));
  EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second, late}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* leaf = GameObject::Create("leaf", mid);
  top->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  GameObject* born = GameObject::Create("born", leaf);  // made under an inactive ancestor
  EXPECT_FALSE(born->activeInHierarchy());
  // Switched off while an ancestor is already off: nothing visible changes now, but it must be
  // remembered when top comes back on.
  mid->SetActive(false);
  top->SetActive(true);
  EXPECT_TRUE(top->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());  // its parent is still off
  mid->SetActive(true);
  EXPECT_TRUE(born->activeInHierarchy());
  // The same with leaf: switching top off and on again must not revive what leaf itself keeps off,
  // while mid, with nothing off above it, returns.
  leaf->SetActive(false);
  top->SetActive(false);
  top->SetActive(true);
  EXPECT_FALSE(born->activeInHierarchy());
  EXPECT_TRUE(mid->activeInHierarchy());
}

TEST_F(LifecycleTest, PrefabsBuildUnderTheirParentAndAwakeAfterwards) {
  GameObject* parent = GameObject::Create("parent");
  Prefab card = [](GameObject* under) {
    GameObject* o = GameObject::Create("card", under);
    o->AddComponent<Recorder>()->label = "card";
    // Marks the end of the builder. Awake has to be logged after this, even though the component
    // was added earlier and the parent is active.
    calls.push_back("built");
    return o;
  };
  GameObject* made = Instantiate(card, parent, {10, 20, 0});
  EXPECT_EQ(made->GetParent(), parent);
  EXPECT_EQ(made->transform.localPosition.y, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "card.Awake", "card.OnEnable"}));
}

TEST_F(LifecycleTest, QuitCallsOnApplicationQuitThenTheHooks) {
  GameObject::Create("o")->AddComponent<Recorder>();
  engine.AddQuitHook([] { calls.push_back("hook"); });
  engine.RequestQuit();
  // The request alone does not quit; the frame that follows carries it out, calling the components
  // before the hooks.
  EXPECT_FALSE(engine.HasQuit());
  Step();
  EXPECT_TRUE(engine.HasQuit());
  std::vector<std::string> tail(calls.end() - 2, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"r.Quit", "hook"}));
}

TEST_F(LifecycleTest, WorkPostedFromAnotherThreadRunsInStepOne) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  std::thread worker([&] { engine.Queue().Post([] { calls.push_back("posted"); }); });
  // Joined before the frame starts, so the work is surely in the queue by then.
  worker.join();
  calls.clear();
  Step();
  ASSERT_GE(calls.size(), 2u);
  // Posted work comes first in the frame, ahead of even the Start and Update of a new component.
  EXPECT_EQ(calls[0], "posted");
  (void)r;
}

namespace {
// Atomic because the wake-up may run on the thread that posts.
std::atomic<int> wakes{0};
void CountWake() { ++wakes; }
}  // namespace

// What a loop that sleeps while nothing moves relies on: how long until the next frame with
// something due, and a wake-up when a background thread posts work.
TEST_F(LifecycleTest, SecondsToNextDueNamesTheEarliestDelayedCallOrTimedRoutine) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  Step();  // Start has run: nothing is scheduled yet
  // With nothing scheduled the answer is infinity: such a loop has no time at which it must run
  // again.
  EXPECT_TRUE(std::isinf(engine.SecondsToNextDue()));

  r->Invoke("Ping", 0.8f);
  r->StartRoutine(r->Waits());  // waits 0.5 s
  Step(1, 0.1f);
  // After 0.1 s the routine has 0.4 s left and the call 0.7 s, and the smaller one counts. The
  // tolerance allows for float rounding.
  EXPECT_NEAR(engine.SecondsToNextDue(), 0.4, 1e-6);
  Step(1, 0.45f);  // the routine went on to wait for the next frame
  // 0.55 s have passed, so the 0.5 s wait is over. A routine waiting for the next frame makes that
  // frame due at once, which reads as zero.
  EXPECT_EQ(engine.SecondsToNextDue(), 0.0);
  Step(2, 0.01f);  // the routine has finished; the call is due 0.24 s later
  // 0.1 + 0.45 + 2 x 0.01 s make 0.57 s since the call was scheduled, and only that call is left.
  EXPECT_NEAR(engine.SecondsToNextDue(), 0.8 - 0.57, 1e-6);

  auto* t = GameObject::Create("t")->AddComponent<Recorder>();
  t->StartRoutine(t->Ticks());  // runs every frame: a frame is always due
  Step();
  EXPECT_EQ(engine.SecondsToNextDue(), 0.0);
  engine.QueueTap({1, 1});
  EXPECT_EQ(engine.SecondsToNextDue(), 0.0);
}

TEST_F(LifecycleTest, APostFromAnotherThreadWakesTheLoop) {
  wakes = 0;
  engine.Queue().SetWake(&CountWake);
  std::thread worker([&] { engine.Queue().Post([] {}); });
  worker.join();
  engine.Queue().Post([] {});  // the loop's own post: it is awake
  // Two posts but one wake-up: only the one from the other thread counts.
  EXPECT_EQ(wakes.load(), 1);
  // Clearing the callback ends the wake-ups, so the next post from a thread leaves the count at 1.
  engine.Queue().SetWake(nullptr);
  std::thread later([&] { engine.Queue().Post([] {}); });
  later.join();
  EXPECT_EQ(wakes.load(), 1);
}
