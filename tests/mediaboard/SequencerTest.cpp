// Loops of a sequencer start in one frame and stay in step while the player switches them on and
// off by volume; the rhythm screen starts all its rhythms together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mediaboard/BotonLoop.h"
#include "mediaboard/BotonSonidos.h"
#include "mediaboard/ControlaRitmo.h"
#include "mediaboard/ControlaSecuenciador.h"
#include "platform/audio/AudioSource.h"
#include "support/Clip.h"
#include "support/HeadlessWorld.h"

namespace {
// Taps go to the BotonLoop objects, the sequencer picks them up on the following frames, and the
// results are read from the audio sources. That is why the tests run frames between a tap and its
// checks.
class SequencerTest : public ::testing::Test {
protected:
  // Makes three loops A, B and C with 2 s clips. Entry i of botonesLoops and entry i of clipLoops
  // belong together, so both are filled in the same pass. masDeDos says whether several loops may
  // sound at once.
  void Build(bool masDeDos) {
    world.LoadScene(60, "sequencer", [&] {
      GameObject* board = GameObject::Create("board");
      sequencer = board->AddComponent<ControlaSecuenciador>();
      sequencer->masDeDos = masDeDos;
      sequencer->secuenciadorTipo = ControlaSecuenciador::LOOP_CONMUTA;
      for (std::string name : {"A", "B", "C"}) {
        GameObject* o = GameObject::Create(name, board);
        o->AddComponent<AudioSource>();
        auto* b = o->AddComponent<BotonLoop>();
        b->controladorLoop = board;
        loops.push_back(b);
        sequencer->botonesLoops.emplace_back(o);
        sequencer->clipLoops.push_back(Clip(2.0f));
      }
    });
    world.Step();
  }
  AudioSource* S(int i) { return loops[i]->GetComponent<AudioSource>(); }
  // Includes the muted loops on purpose: a loop that is switched off must keep running at volume
  // 0, or it would come back out of step.
  void ExpectInStep() {
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(S(i)->isPlaying()) << i;
      EXPECT_FLOAT_EQ(S(i)->time(), S(0)->time()) << i;
    }
  }

  HeadlessWorld world;
  ControlaSecuenciador* sequencer = nullptr;
  std::vector<BotonLoop*> loops;
};

// Tapping A alone starts all three sources, with B and C at volume 0. Tapping B later only moves
// the volume from A to B, without restarting anything.
TEST_F(SequencerTest, FirstLoopStartsAllInOneFrameAndOnlyTheLastSwitchedOnSounds) {
  Build(false);
  EXPECT_TRUE(S(0)->loop);
  EXPECT_FALSE(S(0)->isPlaying());
  loops[0]->ActivaBotonLoop();
  world.Step(2);
  ExpectInStep();
  EXPECT_EQ(sequencer->estadoSecuenciador, 1);
  EXPECT_FLOAT_EQ(S(0)->volume, 1.0f);
  EXPECT_FLOAT_EQ(S(1)->volume, 0.0f);
  EXPECT_FLOAT_EQ(S(2)->volume, 0.0f);
  world.Advance(2.7);  // past the loop length: still going, still together
  loops[1]->ActivaBotonLoop();
  world.Step(2);
  ExpectInStep();
  EXPECT_FLOAT_EQ(S(1)->volume, 1.0f);
  EXPECT_FLOAT_EQ(S(0)->volume, 0.0f);
  // With masDeDos false, switching B on also resets the button state of A, so a later tap on A
  // counts as switching it on.
  EXPECT_EQ(loops[0]->estadoBoton, 0);
  EXPECT_EQ(loops[1]->estadoBoton, 1);
  EXPECT_TRUE(world.Logged("desactivando boton:  A"));
}

TEST_F(SequencerTest, SeveralLoopsMaySoundTogether) {
  Build(true);
  loops[0]->ActivaBotonLoop();
  world.Step(2);
  loops[1]->ActivaBotonLoop();
  world.Step(2);
  ExpectInStep();
  EXPECT_FLOAT_EQ(S(0)->volume, 1.0f);
  EXPECT_FLOAT_EQ(S(1)->volume, 1.0f);
  // C was never tapped: it runs along in step but silent, ready to be heard.
  EXPECT_FLOAT_EQ(S(2)->volume, 0.0f);
}

// The second tap changes the volume and leaves the source playing, even when no other loop is
// sounding.
TEST_F(SequencerTest, TappingTheSoundingLoopOffOnlyMutesIt) {
  Build(false);
  loops[2]->ActivaBotonLoop();
  world.Step(2);
  loops[2]->ActivaBotonLoop();
  world.Step();
  EXPECT_FLOAT_EQ(S(2)->volume, 0.0f);
  ExpectInStep();
}

// Disabling mutes every source and sets the button states and estadoSecuenciador back to 0. From
// that state the next tap counts as a first one and starts all loops again.
TEST_F(SequencerTest, DisablingSilencesEveryLoopAndTheNextSwitchOnRestartsThem) {
  Build(true);
  loops[0]->ActivaBotonLoop();
  world.Step(2);
  loops[1]->ActivaBotonLoop();
  world.Advance(1.0);
  sequencer->SetEnabled(false);
  world.Step();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(S(i)->volume, 0.0f) << i;
    EXPECT_EQ(loops[i]->estadoBoton, 0) << i;
  }
  EXPECT_EQ(sequencer->estadoSecuenciador, 0);
  sequencer->SetEnabled(true);
  loops[2]->ActivaBotonLoop();
  world.Step();
  // The loops had run for more than 1 s of their 2 s before the disabling, so a time near 0 can
  // only come from a restart.
  EXPECT_LT(S(0)->time(), 0.05f);  // started over from the beginning
  ExpectInStep();
  EXPECT_FLOAT_EQ(S(2)->volume, 1.0f);
}

TEST_F(SequencerTest, NormalModeNeverStartsTheLoops) {
  Build(false);
  // The type is changed after the first frame, so the sequencer must look at it when the tap comes
  // and not just at its start.
  sequencer->secuenciadorTipo = ControlaSecuenciador::LOOP_NORMAL;
  loops[0]->ActivaBotonLoop();
  world.Step(3);
  EXPECT_FALSE(S(0)->isPlaying());
  EXPECT_FALSE(sequencer->activaLoops);
}

// The rhythm clips last 1, 2 and 3 s, so their times can be compared only early on, before the
// shortest one wraps round.
TEST(RhythmTest, EveryRhythmLoopsAtFullVolumeFromTheFirstFrame) {
  HeadlessWorld world;
  std::vector<AudioSource*> rhythms, effects;
  world.LoadScene(60, "rhythm", [&] {
    auto* ritmo = GameObject::Create("rhythm")->AddComponent<ControlaRitmo>();
    for (int i = 0; i < 3; ++i) {
      GameObject* r = GameObject::Create("r" + std::to_string(i));
      rhythms.push_back(r->AddComponent<AudioSource>());
      r->AddComponent<BotonSonidos>();
      ritmo->BotonesRitmosLoops.emplace_back(r);
      ritmo->clipLoops.push_back(Clip(1.0f + i));
      GameObject* fx = GameObject::Create("fx" + std::to_string(i));
      effects.push_back(fx->AddComponent<AudioSource>());
      fx->AddComponent<BotonSonidos>();
      ritmo->BotonesSamplesFX.emplace_back(fx);
    }
    // Effect 0 gets the only clip and runs at volume 0. Effect 2 has none and must stay stopped,
    // without the shorter list being read past its end.
    ritmo->clipFx = {Clip(0.2f)};  // fewer clips than effect buttons
  });
  world.Step();
  for (AudioSource* s : rhythms) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
    EXPECT_FLOAT_EQ(s->time(), rhythms[0]->time());
  }
  EXPECT_TRUE(effects[0]->isPlaying());
  EXPECT_FLOAT_EQ(effects[0]->volume, 0.0f);
  EXPECT_FALSE(effects[2]->isPlaying());
  // 4 s is longer than the longest clip, so a source that did not loop would have stopped by now.
  world.Advance(4.0);
  for (AudioSource* s : rhythms) EXPECT_TRUE(s->isPlaying());
}
}  // namespace
