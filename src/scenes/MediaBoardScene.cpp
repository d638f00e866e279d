#include "scenes/MediaBoardScene.h"

#include <string>

#include "mediaboard/BotonFxConmuta.h"
#include "mediaboard/BotonFxDirect.h"
#include "mediaboard/BotonLoop.h"
#include "mediaboard/BotonSampler.h"
#include "mediaboard/ControlaSecuenciador.h"
#include "mediaboard/ControlaVerBotonesScroll.h"
#include "mediaboard/DestruyeScroll.h"
#include "mediaboard/GeneraBotonesMemes.h"
#include "mediaboard/InstaciaScroll.h"
#include "mediaboard/ModificadorBoton.h"
#include "mediaboard/PianoKeyScript.h"
#include "mediaboard/PositionScrooll.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Collider2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneStyle.h"
#include "scenes/game/LanguageLabel.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "windows/AnimationSender.h"

namespace {
// The generated art's palette, as its defaults (no file is read while the program starts).
const ScenePalette kBoardStyle;
constexpr Color kBoardWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The media list's viewport on the canvas (reference pixels, y up from the bottom): rows whose
// centre lies in this band show their picture.
constexpr float kListCentreY = 960.0f - 520.0f;
// The starting band runs from 440 - 270 = 170 to 440 + 270 = 710, inside the list panel, which
// spans 130 to 750 on the same scale. ViewportBand replaces these limits once the real layout is
// known.
constexpr float kListHalfHeight = 270.0f;

Image* Sliced(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& art, Color flat) {
  SpritePtr sprite = UiArt(art, 36.0f);
  Image* image = UiBuilder::Panel(parent, name, layout, sprite ? kBoardWhite : flat, sprite);
  image->type = ImageType::SLICED;
  image->raycastTarget = false;
  return image;
}

// A label in the player's language (the game's; Spanish where there is no game).
Text* Words(Text* label, const std::string& spanish, const std::string& english) {
  auto* language = label->gameObject->AddComponent<LanguageLabel>();
  language->spanish = spanish;
  language->english = english;
  language->Refresh();
  return label;
}

void Title(GameObject* parent, const std::string& spanish, const std::string& english, float y) {
  Text* title = UiBuilder::Label(parent, "title" + std::to_string(static_cast<int>(y)), spanish,
                                 UiLayout::Centered({0, y}, {960, 70}), 48, TextAnchor::MIDDLE_LEFT, kBoardStyle.ink);
  title->bold = true;
  Words(title, spanish, english);
}

// A button in the game's look: the sliced art and a bold light caption outlined in ink.
::Button* BoardButton(GameObject* parent, const std::string& name, const UiLayout& layout, std::function<void()> onClick,
                     const std::string& spanish, const std::string& english, const std::string& art) {
  SpritePtr sprite = UiArt(art, 36.0f);
  ::Button* button = UiBuilder::Button(parent, name, layout, std::move(onClick), "", sprite ? kBoardWhite : kBoardStyle.secondary,
                                       sprite);
  if (sprite) button->GetComponent<Image>()->type = ImageType::SLICED;
  Text* caption = UiBuilder::Label(button->gameObject, name + "Label", spanish, UiLayout::Fill(12), 44,
                                   TextAnchor::MIDDLE_CENTER, kBoardStyle.cream);
  caption->bold = true;
  Outlined(Words(caption, spanish, english), kBoardStyle);
  return button;
}

// A key or switch on a light face (the panel art) with a bold ink caption.
Text* LightFace(GameObject* object, const std::string& name, const std::string& spanish, const std::string& english,
                int fontSize) {
  Image* face = Sliced(object, name + "Face", UiLayout::Fill(), "panel", kBoardStyle.panel);
  face->gameObject->SetSiblingIndex(0);
  Text* caption = UiBuilder::Label(object, name + "Label", spanish, UiLayout::Fill(8), fontSize, TextAnchor::MIDDLE_CENTER,
                                   kBoardStyle.ink);
  caption->bold = true;
  caption->raycastTarget = false;
  return Words(caption, spanish, english);
}

// A pad button: the tap area, the released and pressed faces, a radial progress fill and a caption.
struct Pad {
  GameObject* object;
  Image* released;
  Image* pressed;
  Image* fill;
};

Pad MakePad(GameObject* parent, const std::string& name, const std::string& spanish, const std::string& english,
            glm::vec2 at, glm::vec2 size) {
  ::Button* button = UiBuilder::Button(parent, name, UiLayout::Centered(at, size), nullptr, "", {1, 1, 1, 0});
  GameObject* o = button->gameObject;
  Pad pad{o, Sliced(o, name + "Released", UiLayout::Fill(), "button_secondary", kBoardStyle.secondary),
          Sliced(o, name + "Pressed", UiLayout::Fill(), "button_primary", kBoardStyle.primary), nullptr};
  SpritePtr star = UiArt("icon_star");
  pad.fill = UiBuilder::Panel(o, name + "Fill", UiLayout::Centered({0, 20}, {70, 70}), star ? kBoardWhite : kBoardStyle.ink, star);
  pad.fill->fillMethod = FillMethod::RADIAL_360;
  pad.fill->fillOrigin = Image::ORIGIN_360_TOP;
  pad.fill->fillAmount = 0.0f;
  pad.fill->preserveAspect = true;
  pad.fill->raycastTarget = false;
  Text* label = UiBuilder::Label(o, name + "Label", spanish, UiLayout::Centered({0, -45}, {size.x - 20, 56}), 34,
                                 TextAnchor::MIDDLE_CENTER, kBoardStyle.cream);
  label->bold = true;
  label->raycastTarget = false;
  Outlined(Words(label, spanish, english), kBoardStyle);
  o->AddComponent<AudioSource>();
  return pad;
}

void SoundBoard(GameObject* canvas) {
  Title(canvas, "Sonidos", "Sounds", 780);
  struct Case {
    const char* name;
    const char* spanish;
    const char* english;
    const char* sound;
    BotonFxDirect::TIPO_BOTON_FX mode;
  };
  const Case cases[] = {{"fxNormal", "Una vez", "Once", "coin", BotonFxDirect::NORMAL},
                        {"fxToggle", "Tocar", "Play", "reward", BotonFxDirect::CONMUTA},
                        {"fxLoop", "Bucle", "Loop", "music_menu", BotonFxDirect::LOOP},
                        {"fxPad", "Pulsar", "Hold", "music_game", BotonFxDirect::LOOP_PAD}};
  float x = -360.0f;
  for (const Case& c : cases) {
    Pad pad = MakePad(canvas, c.name, c.spanish, c.english, {x, 650}, {220, 180});
    auto* fx = pad.object->AddComponent<BotonFxDirect>();
    fx->botonTipo = c.mode;
    fx->sonidoFxDirect = Resources::LoadAudioClip(std::string("Sounds/") + c.sound);
    fx->despulsado = pad.released;
    fx->pulsado = pad.pressed;
    fx->fillSonido = pad.fill;
    Ref<BotonFxDirect> ref = fx;
    pad.object->GetComponent<::Button>()->onClick.AddListener([ref] {
      if (ref) ref->ActivaSonidoFxDirect();
    });
    x += 240.0f;
  }
  // Piano keys: the same note a third, a fifth and an octave up.
  const float semitones[] = {0, 4, 7, 12};
  const char* spanish[] = {"Do", "Mi", "Sol", "Do'"};
  const char* english[] = {"C", "E", "G", "C'"};
  AudioClipPtr note = Resources::LoadAudioClip("Sounds/right");
  for (int i = 0; i < 4; ++i) {
    // A key is no button: a tap reaches it through its collider, on a transparent catcher.
    Image* key = UiBuilder::Panel(canvas, std::string("pianoKey") + std::to_string(i),
                                  UiLayout::Centered({-360.0f + 240.0f * i, 490}, {200, 90}), {1, 1, 1, 0});
    LightFace(key->gameObject, "pianoKey", spanish[i], english[i], 40);
    key->gameObject->AddComponent<Collider2D>();
    key->gameObject->AddComponent<AudioSource>()->clip = note;
    key->gameObject->AddComponent<PianoKeyScript>()->semitone_offset = semitones[i];
  }
}

void Sequencer(GameObject* canvas) {
  Title(canvas, "Secuenciador", "Sequencer", 375);
  GameObject* board = UiBuilder::Node(canvas, "sequencer", UiLayout::Centered({0, 240}, {960, 200}));
  auto* sequencer = board->AddComponent<ControlaSecuenciador>();
  sequencer->secuenciadorTipo = ControlaSecuenciador::LOOP_CONMUTA;
  const char* sounds[] = {"music_menu", "music_game", "magnifier"};
  for (int i = 0; i < 3; ++i) {
    std::string letter(1, static_cast<char>('A' + i));
    Pad pad = MakePad(board, "loop" + letter, "Bucle " + letter, "Loop " + letter, {-320.0f + 240.0f * i, 0},
                      {220, 180});
    auto* loopButton = pad.object->AddComponent<BotonLoop>();
    loopButton->despulsado = pad.released;
    loopButton->pulsado = pad.pressed;
    loopButton->fillSonido = pad.fill;
    loopButton->controladorLoop = board;
    sequencer->botonesLoops.emplace_back(pad.object);
    sequencer->clipLoops.push_back(Resources::LoadAudioClip(std::string("Sounds/") + sounds[i]));
    Ref<BotonLoop> ref = loopButton;
    pad.object->GetComponent<::Button>()->onClick.AddListener([ref] {
      if (ref) ref->ActivaBotonLoop();
    });
  }
  // Several loops at once, or one at a time.
  Ref<ControlaSecuenciador> seq = sequencer;
  ::Button* together = UiBuilder::Button(board, "togetherButton", UiLayout::Centered({390, 0}, {180, 180}), nullptr, "",
                                         {1, 1, 1, 0});
  Ref<LanguageLabel> caption =
      LightFace(together->gameObject, "togetherButton", "Uno", "One", 38)->GetComponent<LanguageLabel>();
  together->onClick.AddListener([seq, caption] {
    if (!seq) return;
    seq->masDeDos = !seq->masDeDos;
    if (!caption) return;
    caption->spanish = seq->masDeDos ? "Varios" : "Uno";
    caption->english = seq->masDeDos ? "Many" : "One";
    caption->Refresh();
  });
}

// Keeps the list's visible band on its viewport wherever the board is laid out (a scene of its
// own, or a game window fitted between the banner's band and the top): rows whose centre lies in
// the viewport, less a margin, are in view.
class ViewportBand : public Component {
public:
  Ref<ControlaVerBotonesScroll> view;
  void Update() override {
    // This component sits on the list, whose parent is Content and whose grandparent is Viewport,
    // as MediaList builds them. Another node between them would make the band follow the wrong
    // rectangle.
    GameObject* content = gameObject->GetParent();
    GameObject* viewport = content ? content->GetParent() : nullptr;
    auto* rect = viewport ? viewport->GetComponent<RectTransform>() : nullptr;
    // Until the first layout the rectangle has no usable place, so the limits set by BuildList
    // stay in force.
    if (!view || !rect || !rect->IsLaidOut()) return;
    // The margin is a tenth of half the height, or 5% at each end: a viewport 580 high loses 29 at
    // the top and 29 at the bottom.
    float margin = 0.1f * rect->CanvasRect().Size().y / 2.0f;
    view->limiteSupScroll = rect->CanvasRect().max.y - margin;
    view->limiteInfScroll = rect->CanvasRect().min.y + margin;
  }
};

// The list's template: rows in a column, each with a picture shown only while in view, in a new
// random order at every build.
GameObject* BuildList(GameObject* parent) {
  GameObject* list = UiBuilder::Node(parent, "mediaList", UiLayout::Fill());
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10.0f;
  const char* icons[] = {"icon_heart", "icon_coin", "icon_bomb", "icon_magnifier", "icon_star", "icon_gift",
                         "icon_wheel", "icon_share", "badge_es", "badge_en", "icon_music_on", "icon_sound_on"};
  for (int i = 0; i < 12; ++i) {
    Image* row = UiBuilder::Panel(list, "mediaRow" + std::to_string(i + 1), UiLayout::Centered({0, 0}, {820, 90}),
                                  i % 2 ? Color{1.0f, 0.93f, 0.78f, 1.0f} : kBoardStyle.cream);
    row->raycastTarget = false;
    std::string number = std::to_string(i + 1);
    Text* label = UiBuilder::Label(row->gameObject, "rowLabel", "Vídeo " + number, UiLayout::Centered({60, 0}, {640, 80}),
                                   36, TextAnchor::MIDDLE_LEFT, kBoardStyle.ink);
    label->raycastTarget = false;
    Words(label, "Vídeo " + number, "Video " + number);
    SpritePtr sprite = UiArt(icons[i]);
    Image* picture = UiBuilder::Panel(row->gameObject, "rowPicture", UiLayout::Centered({-350, 0}, {76, 76}),
                                      sprite ? kBoardWhite : kBoardStyle.secondary, sprite);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    row->gameObject->AddComponent<ModificadorBoton>()->objetosActivar = {picture->gameObject};
  }
  auto* view = list->AddComponent<ControlaVerBotonesScroll>();
  view->tiempoEmpieza = 0.2f;  // after the first layout pass has placed the rows
  view->optimizaEl = ControlaVerBotonesScroll::ALTO;
  view->limiteSupScroll = kListCentreY + kListHalfHeight;  // until the viewport is laid out
  view->limiteInfScroll = kListCentreY - kListHalfHeight;
  list->AddComponent<ViewportBand>()->view = view;
  list->AddComponent<GeneraBotonesMemes>()->content = list;
  return list;
}

// A pad whose component only shows and hides the released face: the pressed face lies under it.
Pad UnderPad(GameObject* parent, const std::string& name, const std::string& spanish, const std::string& english,
             glm::vec2 at) {
  Pad pad = MakePad(parent, name, spanish, english, at, {220, 170});
  pad.pressed->gameObject->SetSiblingIndex(0);
  return pad;
}

// The sampler row: a loop pad that mutes and unmutes its running loop, a one-shot pad a fifth up
// and a play/stop pad.
void Samplers(GameObject* canvas) {
  Title(canvas, "Muestras", "Sampler", 100);
  struct Case {
    const char* name;
    const char* spanish;
    const char* english;
    const char* sound;
    BotonSampler::tipoBoton mode;
  };
  const Case cases[] = {{"samplerLoop", "Bucle", "Loop", "music_game", BotonSampler::LOOP},
                        {"samplerHit", "Golpe", "Hit", "coin", BotonSampler::DIRECT}};
  float x = -320.0f;
  for (const Case& c : cases) {
    Pad pad = UnderPad(canvas, c.name, c.spanish, c.english, {x, -30});
    auto* sampler = pad.object->AddComponent<BotonSampler>();
    sampler->tipo = c.mode;
    sampler->sonidoSampler = Resources::LoadAudioClip(std::string("Sounds/") + c.sound);
    sampler->despulsado = pad.released;
    sampler->fillSonido = pad.fill;
    sampler->cambiaNota = c.mode == BotonSampler::DIRECT;
    sampler->semitone_offset = 7.0f;
    Ref<BotonSampler> ref = sampler;
    pad.object->GetComponent<::Button>()->onClick.AddListener([ref] {
      if (ref) ref->ActivaSampler();
    });
    x += 240.0f;
  }
  Pad pad = UnderPad(canvas, "fxConmuta", "Tocar", "Play", {x, -30});
  auto* toggle = pad.object->AddComponent<BotonFxConmuta>();
  toggle->sonidoFxConmuta = Resources::LoadAudioClip("Sounds/reward");
  toggle->despulsado = pad.released;
  toggle->fillSonido = pad.fill;
  Ref<BotonFxConmuta> ref = toggle;
  pad.object->GetComponent<::Button>()->onClick.AddListener([ref] {
    if (ref) ref->ActivaSonidoFxConmuta();
  });
}

void MediaList(GameObject* canvas, GameObject* mainScreen) {
  Title(canvas, "Vídeos", "Videos", -170);
  Image* frame = Sliced(canvas, "listPanel", UiLayout::Centered({0, -520}, {960, 620}), "panel", kBoardStyle.panel);
  GameObject* view = UiBuilder::Node(frame->gameObject, "mediaScroll", UiLayout::Fill(20.0f));
  view->GetComponent<RectTransform>()->sizeDelta.x -= 40.0f;
  view->GetComponent<RectTransform>()->anchoredPosition.x = -20.0f;
  GameObject* viewport = UiBuilder::Node(view, "Viewport", UiLayout::Fill());
  GameObject* content = UiBuilder::Node(viewport, "Content", UiLayout::TopStrip(12 * 90.0f + 11 * 10.0f));
  // The main screen of the list: the window the board sits in, or one always open (then only the
  // clear button empties the list).
  GameObject* screen = mainScreen;
  if (!screen) {
    screen = UiBuilder::Node(canvas, "mediaScreen", UiLayout::Fill());
    screen->AddComponent<AnimationSender>()->isOpen = true;
  }
  auto* clearer = content->AddComponent<DestruyeScroll>();
  clearer->pantallaPrincipal = screen;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  UiLayout barLayout;
  barLayout.anchorMin = {1.0f, 0.0f};
  barLayout.anchorMax = {1.0f, 1.0f};
  barLayout.position = {-28.0f, 0.0f};
  barLayout.size = {20.0f, -48.0f};
  Image* track = UiBuilder::Panel(frame->gameObject, "mediaScrollbar", barLayout, Color{0.89f, 0.83f, 0.71f, 1.0f});
  auto* bar = track->gameObject->AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BOTTOM_TO_TOP;
  bar->handleRect = UiBuilder::Panel(track->gameObject, "handle", UiLayout::Fill(), kBoardStyle.secondary)->rectTransform();
  scroll->verticalScrollbar = bar;
  track->gameObject->AddComponent<PositionScrooll>();

  // The renewal watches the window it sits on: in the game it is the board's window, which stays
  // active while its content is switched off, so every opening clears the list and builds a new
  // copy. Alone the board has no window; there only the rebuild button renews the list.
  GameObject* renewalHost = mainScreen ? mainScreen : UiBuilder::Node(canvas, "mediaRenewal", UiLayout::Fill());
  auto* renewal = renewalHost->AddComponent<InstaciaScroll>();
  renewal->posicionScroll = content;
  renewal->prefabScroll = BuildList;
  renewal->ApareceScroll();

  Ref<InstaciaScroll> renewalRef = renewal;
  Ref<DestruyeScroll> clearerRef = clearer;
  Ref<ScrollRect> scrollRef = scroll;
  auto button = [&](const std::string& name, const std::string& spanish, const std::string& english, float x,
                    std::function<void()> onClick) {
    BoardButton(canvas, name, UiLayout::Centered({x, -890}, {300, 110}), std::move(onClick), spanish, english,
               "button_secondary");
  };
  button("rebuildButton", "MEZCLAR", "SHUFFLE", -320, [renewalRef] {
    if (renewalRef) renewalRef->InstanciaScroll();
  });
  button("clearButton", "VACIAR", "CLEAR", 0, [clearerRef] {
    if (clearerRef) clearerRef->DestruirScroll();
  });
  button("scrollDownButton", "BAJAR", "DOWN", 320, [scrollRef] {
    if (!scrollRef) return;
    float y = scrollRef->verticalNormalizedPosition() - 0.25f;
    scrollRef->SetNormalizedPosition({0.0f, y < 0.0f ? 1.0f : y});
  });
}
}  // namespace

void BuildMediaBoard(GameObject* parent, GameObject* mainScreen) {
  UiBuilder::Panel(parent, "background", UiLayout::Fill(), kBoardStyle.cream)->raycastTarget = false;
  Text* header = UiBuilder::Label(parent, "header", "BOTONERA", UiLayout::TopStrip(150.0f), 60,
                                 TextAnchor::MIDDLE_CENTER, kBoardStyle.ink);
  header->bold = true;
  Words(header, "BOTONERA", "SOUND BOARD");
  header->raycastTarget = false;  // the game's window puts its buttons in this strip
  SoundBoard(parent);
  Sequencer(parent);
  Samplers(parent);
  MediaList(parent, mainScreen);
}

void RegisterMediaBoardScene(Engine& engine, int index) {
  // The board is built when the engine runs this callback, not at registration. With no
  // surrounding window to pass, the null makes MediaList create its own screen that is always
  // open.
  engine.RegisterScene(index, "mediaboard", [] { BuildMediaBoard(UiBuilder::Canvas("mediaboard"), nullptr); });
}
