// The sound-board buttons on the frame clock: one-shot, play/stop, loop and loop pad taps, the
// progress fill, transposed notes, the rhythm-screen button modes and the sampler's mode switch.
#include <gtest/gtest.h>

#include <memory>

#include "mediaboard/BotonFxDirect.h"
#include "mediaboard/BotonSonidos.h"
#include "mediaboard/ControladorBotonSampler.h"
#include "mediaboard/BotonFxConmuta.h"
#include "mediaboard/BotonLoop.h"
#include "mediaboard/PianoKeyScript.h"
#include "mediaboard/loop.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "support/Clip.h"
#include "support/HeadlessWorld.h"

namespace {
// Most tests build one button, tap it by calling its method and let the clock run. source is the
// AudioSource on the button's own object, through which they see what is really played.
class SoundButtonsTest : public ::testing::Test {
protected:
  // One BotonFxDirect of the given mode with a 1 s clip, a fill and both looks.
  BotonFxDirect* FxButton(BotonFxDirect::TIPO_BOTON_FX mode) {
    BotonFxDirect* button = nullptr;
    world.LoadScene(60, "board", [&] {
      GameObject* canvas = UiBuilder::Canvas("board");
      GameObject* o = UiBuilder::Node(canvas, "fx", UiLayout::Centered({0, 0}, {200, 200}));
      source = o->AddComponent<AudioSource>();
      button = o->AddComponent<BotonFxDirect>();
      button->botonTipo = mode;
      button->sonidoFxDirect = Clip(1.0f);
      button->fillSonido = UiBuilder::Panel(o, "fill", UiLayout::Fill(), {1, 1, 1, 1});
      button->despulsado = UiBuilder::Panel(o, "released", UiLayout::Fill(), {1, 1, 1, 1});
      button->pulsado = UiBuilder::Panel(o, "pressed", UiLayout::Fill(), {1, 1, 1, 1});
    });
    // Runs one frame so that the button has set up its source, such as the loop flag that some
    // tests read before any tap.
    world.Step();
    return button;
  }
  // Asks for both looks, so a button that shows the two at once does not pass as pressed.
  bool Pressed(BotonFxDirect* b) { return b->pulsado->gameObject->activeSelf() && !b->despulsado->gameObject->activeSelf(); }

  HeadlessWorld world;
  AudioSource* source = nullptr;
};

// The pitch is 2^(semitones / 12): 12 gives 2, -12 gives 0.5, 0 leaves it at 1 and 7 gives about
// 1.4983.
TEST_F(SoundButtonsTest, SemitonesTransposeTheNote) {
  struct Case {
    float semitones, pitch;
  };
  for (Case c : {Case{12, 2.0f}, Case{-12, 0.5f}, Case{0, 1.0f}, Case{7, 1.4983f}}) {
    PianoKeyScript* key = nullptr;
    world.LoadScene(61, "keys", [&] {
      GameObject* o = GameObject::Create("key");
      o->AddComponent<AudioSource>()->clip = Clip(1.0f);
      key = o->AddComponent<PianoKeyScript>();
      key->semitone_offset = c.semitones;
    });
    // No frame runs after the press, so the pitch has to be set and the note started within the
    // call itself.
    key->OnMouseDown();
    auto* s = key->GetComponent<AudioSource>();
    EXPECT_NEAR(s->pitch, c.pitch, 1e-3) << c.semitones;
    EXPECT_TRUE(s->isPlaying());
  }
}

// A tap during play starts the clip again instead of stopping it, and the button releases itself
// when the clip runs out.
TEST_F(SoundButtonsTest, OneShotRestartsOnASecondTapAndFallsBackWhenTheClipEnds) {
  BotonFxDirect* b = FxButton(BotonFxDirect::NORMAL);
  EXPECT_FALSE(source->loop);
  b->ActivaSonidoFxDirect();
  world.Advance(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Pressed(b));
  EXPECT_NEAR(b->fillSonido->fillAmount, 0.5f, 0.05f);
  b->ActivaSonidoFxDirect();
  // Read straight after the tap, before any frame: the fill and the source go back to the start
  // within the call.
  EXPECT_FLOAT_EQ(b->fillSonido->fillAmount, 0.0f);
  EXPECT_LT(source->time(), 0.01f);
  world.Advance(0.25);
  // A quarter second after the restart the fill is 0.25. Had the tap been ignored it would be near
  // 0.75.
  EXPECT_NEAR(b->fillSonido->fillAmount, 0.25f, 0.05f);
  // Brings the time since the restart to 1.25 s, past the end of the 1 s clip, so the button must
  // go back to its resting state without a tap.
  world.Advance(1.0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(b->activaBoton);
  EXPECT_FALSE(Pressed(b));
  EXPECT_FALSE(b->fillSonido->IsEnabled());
}

// The second tap comes at 0.4 s of a 1 s clip, so the silence can only be due to the tap and not
// to the clip ending.
TEST_F(SoundButtonsTest, ToggleStopsAndEmptiesTheFillOnTheSecondTap) {
  BotonFxDirect* b = FxButton(BotonFxDirect::CONMUTA);
  b->ActivaSonidoFxDirect();
  world.Advance(0.4);
  ASSERT_TRUE(source->isPlaying());
  b->ActivaSonidoFxDirect();
  world.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(b->fillSonido->fillAmount, 0.0f);
  EXPECT_FALSE(Pressed(b));
}

TEST_F(SoundButtonsTest, LoopKeepsSoundingPastItsLengthUntilTappedOff) {
  BotonFxDirect* b = FxButton(BotonFxDirect::LOOP);
  EXPECT_TRUE(source->loop);
  b->ActivaSonidoFxDirect();
  // Two and a half lengths of the clip: a source that did not loop would have stopped, and the
  // button would have released itself.
  world.Advance(2.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(b->activaBoton);
  EXPECT_TRUE(Pressed(b));
  b->ActivaSonidoFxDirect();
  world.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Pressed(b));
}

// In this mode a tap changes only the volume, while the source runs on from the first tap until
// DesactivaSonidoFxDirect stops it.
TEST_F(SoundButtonsTest, PadMutesAndUnmutesWithoutLosingTheLoopPosition) {
  BotonFxDirect* b = FxButton(BotonFxDirect::LOOP_PAD);
  b->ActivaSonidoFxDirect();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_TRUE(Pressed(b));
  world.Advance(0.3);
  b->ActivaSonidoFxDirect();
  EXPECT_FLOAT_EQ(source->volume, 0.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(Pressed(b));
  world.Advance(0.3);
  float before = source->time();
  b->ActivaSonidoFxDirect();
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_FLOAT_EQ(source->time(), before);  // not restarted
  // 0.3 s audible plus 0.3 s muted gives 0.6 s, so the position kept moving during the silence.
  EXPECT_NEAR(before, 0.6f, 0.05f);
  // This is the full stop: besides the source it clears estadoPlay and activadoPad, so the next
  // tap begins afresh.
  b->DesactivaSonidoFxDirect();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(b->estadoPlay, 0);
  EXPECT_FALSE(b->activadoPad);
}

// colorDelBoton chooses which colour field is used. Both panels start out white, so the colours
// found below were set by the component.
TEST_F(SoundButtonsTest, ColourPairsTintThePressedLookAndHalveTheIconBackground) {
  BotonFxDirect* b = nullptr;
  world.LoadScene(60, "board", [&] {
    GameObject* o = UiBuilder::Node(UiBuilder::Canvas("board"), "fx", UiLayout::Fill());
    o->AddComponent<AudioSource>();
    b = o->AddComponent<BotonFxDirect>();
    b->colorDelBoton = BotonFxDirect::VERDE;
    b->verde = {0.0f, 0.8f, 0.2f, 1.0f};
    b->pulsado = UiBuilder::Panel(o, "pressed", UiLayout::Fill(), {1, 1, 1, 1});
    b->fondoIcono = UiBuilder::Panel(o, "iconBack", UiLayout::Fill(), {1, 1, 1, 1});
  });
  world.Step();
  EXPECT_EQ(b->pulsado->color, (Color{0.0f, 0.8f, 0.2f, 1.0f}));
  // The background takes the same red, green and blue but half the opacity, 0.5 instead of 1.
  EXPECT_EQ(b->fondoIcono->color, (Color{0.0f, 0.8f, 0.2f, 0.5f}));
}

// In SEQUENCIADOR mode a tap by itself plays nothing and leaves sonando false. In FX_DIRECT mode
// it plays at once.
TEST_F(SoundButtonsTest, RhythmButtonModes) {
  BotonSonidos* seq = nullptr;
  BotonSonidos* direct = nullptr;
  world.LoadScene(60, "rhythm", [&] {
    for (auto [name, mode] : {std::pair{"seq", BotonSonidos::SEQUENCIADOR}, std::pair{"direct", BotonSonidos::FX_DIRECT}}) {
      GameObject* o = GameObject::Create(name);
      o->AddComponent<AudioSource>();
      auto* b = o->AddComponent<BotonSonidos>();
      b->modoSonido = mode;
      b->sonido = Clip(0.5f);
      (mode == BotonSonidos::SEQUENCIADOR ? seq : direct) = b;
    }
  });
  world.Step();
  seq->SuenaSonido();
  EXPECT_FALSE(seq->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(seq->sonando);
  direct->SuenaSonido();
  EXPECT_TRUE(direct->GetComponent<AudioSource>()->isPlaying());
  // The line belongs to the end of the sound, not to the tap. It appears only after the 0.6 s
  // below have outlasted the 0.5 s clip, when sonando is cleared too.
  EXPECT_FALSE(world.Logged("funciona fx direct"));
  world.Advance(0.6);
  EXPECT_TRUE(world.Logged("funciona fx direct"));
  EXPECT_FALSE(direct->sonando);
}

// Three kinds of button share one object and one AudioSource. CambiaTipoSampler must leave enabled
// the one that matches tipo and disable the others, or a single tap would be handled more than
// once.
TEST_F(SoundButtonsTest, SamplerSwitchedToOneShotPlaysAtOnce) {
  ControladorBotonSampler* sampler = nullptr;
  world.LoadScene(60, "sampler", [&] {
    GameObject* o = GameObject::Create("sampler");
    o->AddComponent<AudioSource>();
    o->AddComponent<BotonLoop>();
    o->AddComponent<BotonFxConmuta>();
    o->AddComponent<BotonFxDirect>();
    sampler = o->AddComponent<ControladorBotonSampler>();
    sampler->sonidoSampler = Clip(1.0f);
    sampler->tipo = ControladorBotonSampler::DIRECT;
  });
  world.Step();
  auto* s = sampler->GetComponent<AudioSource>();
  sampler->tipo = ControladorBotonSampler::LOOP;
  sampler->CambiaTipoSampler();
  EXPECT_TRUE(sampler->GetComponent<BotonLoop>()->IsEnabled());
  EXPECT_FALSE(sampler->GetComponent<BotonFxDirect>()->IsEnabled());
  // Stopped by hand so that the sound found below can only have been started by the switch to
  // DIRECT.
  s->Stop();
  sampler->tipo = ControladorBotonSampler::DIRECT;
  sampler->CambiaTipoSampler();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(sampler->GetComponent<BotonLoop>()->IsEnabled());
  // The one-shot button must also know that it is active, as if it had been tapped, and not just
  // have its source playing.
  EXPECT_TRUE(sampler->GetComponent<BotonFxDirect>()->activaBoton);
}

// One method does both: the first call starts the music and the second stops it, each with its own
// log line.
TEST_F(SoundButtonsTest, MusicToggleLogsEachChange) {
  loop* music = nullptr;
  world.LoadScene(60, "music", [&] {
    GameObject* o = GameObject::Create("music");
    o->AddComponent<AudioSource>();
    music = o->AddComponent<loop>();
    music->objetoMusica = o;
    music->loop1 = Clip(1.0f);
  });
  world.Step();
  music->SuenaSonido();
  auto* s = music->objetoMusica->GetComponent<AudioSource>();
  // Three lengths of the 1 s clip, so the music is seen to loop.
  world.Advance(3.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(world.Logged("SONANDO"));
  music->SuenaSonido();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(world.Logged("PARADA MUSICA"));
}
}  // namespace
