/*
 * Assembles the whole game scene in code and holds the helpers that the window builders share.
 * Build loads palette, art and sounds into a GameSceneContext, creates the manager and its
 * helpers, makes a shell for the rows of the window table that ask for one, and then runs the
 * rows' builders, which fill those shells through the context. The table drives nearly everything:
 * draw order, builders, the manager's window fields and the ways back. Order matters throughout,
 * because builders read fields and windows that earlier steps set, and later siblings are drawn
 * above earlier ones. Dump reports the running game's state as JSON.
 */
#include "scenes/game/GameScene.h"
#include "scenes/SceneStyle.h"
#include "scenes/startup/StartupScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/BannerSafeArea.h"
#include "config/FirebaseEvents.h"
#include "config/RemoteConfigMain.h"
#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoversPlay.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/Text.h"
#include "platform/app/Application.h"
#include "quiz/GameManager.h"
#include "quiz/QuestionPrefab.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/LanguageFollower.h"
#include "scenes/game/LanguageLabel.h"
#include "scenes/game/WindowTable.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/SceneNames.h"
#include "windows/StoreNotice.h"
#include "windows/WindowMoves.h"

// Scene values of the window system.
namespace {
constexpr float STAGGER_STEP = 0.06f;      // AnimationManager::time: a window's parts pop in quickly
constexpr float MENU_ENTERS_AFTER = 3.0f;  // AnimationManager::tiempoEntraMenu
constexpr glm::vec2 CARD_SIZE{920.0f, 1240.0f};
constexpr const char* CANVAS = "GameCanvas";
constexpr const char* WINDOW_LAYER = "safeArea";  // every window lives in it

// A vertical gradient drawn in memory: the two backgrounds need no files of their own.
SpritePtr Gradient(const std::string& name, Color top, Color bottom) {
  // The colour changes only with height, so a few pixels of width are enough; the 256 rows give
  // the steps of the gradient.
  constexpr int W = 8, H = 256;
  auto texture = std::make_shared<Texture2D>(W, H);
  for (int y = 0; y < H; ++y) {
    // t runs from exactly 0 in row 0, which gets `bottom`, to exactly 1 in row 255, which gets
    // `top`; dividing by H - 1 is what makes the last row reach the full colour. Channels must
    // stay within 0 to 1, as they are scaled by 255 and cut to a byte.
    float t = float(y) / float(H - 1);
    Color c = bottom + (top - bottom) * t;
    for (int x = 0; x < W; ++x)
      texture->SetPixel(x, y, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255);
  }
  texture->Apply();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = texture;
  return sprite;
}

AudioClipPtr Sound(const std::string& name) { return Resources::LoadAudioClip("Sounds/" + name); }

// A picture that is missing leaves a null sprite here, and users such as Dialog test for it. The
// second argument is the slice border, given for buttons, panels and the shadow because they
// stretch; icons have none. The two gradients take their colours from the palette, so it has to be
// loaded first.
GameSceneArt LoadArt(const ScenePalette& palette) {
  GameSceneArt a;
  a.buttonPrimary = UiArt("button_primary", 36);
  a.buttonSecondary = UiArt("button_secondary", 36);
  a.buttonDanger = UiArt("button_danger", 36);
  a.buttonDisabled = UiArt("button_disabled", 36);
  a.panel = UiArt("panel", 48);
  a.panelDark = UiArt("panel_dark", 48);
  a.shadow = UiArt("shadow", 56);
  a.heart = UiArt("icon_heart");
  a.coin = UiArt("icon_coin");
  a.bomb = UiArt("icon_bomb");
  a.magnifier = UiArt("icon_magnifier");
  a.musicOn = UiArt("icon_music_on");
  a.musicOff = UiArt("icon_music_off");
  a.soundOn = UiArt("icon_sound_on");
  a.soundOff = UiArt("icon_sound_off");
  a.back = UiArt("icon_back");
  a.share = UiArt("icon_share");
  a.star = UiArt("icon_star");
  a.gift = UiArt("icon_gift");
  a.wheel = UiArt("icon_wheel");
  a.badgeEs = UiArt("badge_es");
  a.badgeEn = UiArt("badge_en");
  a.logoStudio = UiArt("logo_studio");
  a.logoGame = UiArt("logo_game");
  a.menuBackground = Gradient("menu_background", palette.nightLight, palette.night);
  a.gameBackground = Gradient("game_background", palette.sky, palette.nightLight);
  return a;
}

GameSceneSounds LoadSounds() {
  GameSceneSounds s;
  s.right = Sound("right");
  s.wrong = Sound("wrong");
  s.coin = Sound("coin");
  s.bomb = Sound("bomb");
  s.magnifier = Sound("magnifier");
  s.window = Sound("window");
  s.click = Sound("click");
  s.reward = Sound("reward");
  s.musicMenu = Sound("music_menu");
  s.musicGame = Sound("music_game");
  return s;
}

// A window shell: a full-screen object named after its GameManager field that pops in as a whole.
GameObject* Shell(GameObject* canvas, const std::string& name) {
  GameObject* window = UiBuilder::Node(canvas, name, UiLayout::Fill());
  // The object's name is also its key: Dump looks windows up by the row's name under the window
  // layer.
  window->AddComponent<AnimationSender>();
  UiBuilder::Animate(window);
  return window;
}

// A dialog window: a dimmed backdrop that keeps taps off what lies below, a card and its title.
GameObject* Dialog(const GameSceneContext& ctx, GameObject* canvas, const std::string& name,
                   const std::string& titleEs, const std::string& titleEn) {
  GameObject* window = Shell(canvas, name);
  // A copy is dimmed, so the palette's own colour stays opaque for its other users.
  Color dim = ctx.palette.night;
  dim.a = 0.72f;
  UiBuilder::Panel(window, "backdrop", UiLayout::Fill(), dim);
  // The name "card" is what CardOf and the window builders search for; renaming it would send them
  // to their fallbacks or to null. The card is built after the backdrop so that it lies on top.
  Image* card = UiBuilder::Panel(window, "card", UiLayout::Centered({0, 0}, CARD_SIZE), ctx.palette.panel, ctx.art.panel);
  if (ctx.art.panel) card->type = ImageType::SLICED;
  // The card gets an animation of its own besides the one Shell put on the window.
  UiBuilder::Animate(card->gameObject);
  BilingualLabel(card->gameObject, "title", {titleEs, titleEn}, UiLayout::TopStrip(150, 50),
                 {.size = 72, .color = ctx.palette.ink})
      ->bold = true;
  return window;
}

// Passes null through, so it can be called on a window that the table did not create.
GameObject* CardOf(GameObject* window) { return window ? window->FindChild("card") : nullptr; }

// Returns the root, which Build hands to the animation manager as its loading screen. It is a
// plain panel without the AnimationSender that Shell gives to windows.
GameObject* LoadingScreen(const GameSceneContext& ctx, GameObject* canvas) {
  GameObject* loading = UiBuilder::Panel(canvas, "loading", UiLayout::Fill(), {0.8f, 0.8f, 0.9f, 1.0f}, ctx.art.menuBackground)
                            ->gameObject;
  UiBuilder::Panel(loading, "logo", UiLayout::Centered({0, 200}, {900, 338}), {1, 1, 1, 1}, ctx.art.logoGame)
      ->preserveAspect = true;
  BilingualLabel(loading, "loadingLabel", {"Cargando...", "Loading..."}, UiLayout::Centered({0, -250}, {800, 100}),
                 {.size = 56, .color = ctx.palette.cream});
  UiBuilder::Panel(loading, "studio", UiLayout::Centered({0, -700}, {260, 260}), {1, 1, 1, 1}, ctx.art.logoStudio)
      ->preserveAspect = true;
  return loading;
}

}  // namespace

// The no-connection notice: shown and hidden by activation, above every window.
void BuildNoConnectionNotice(GameSceneContext& ctx) {
  // The object's name has to stay equal to the name by which the window is looked up in the layer.
  GameObject* notice = Dialog(ctx, ctx.windowLayer, "sinConexion", "SIN CONEXIÓN", "NO CONNECTION");
  GameObject* card = CardOf(notice);
  BilingualLabel(card, "message", {"Necesitas conexión a internet para seguir. Comprueba tu red e inténtalo de nuevo.",
                 "You need an internet connection to go on. Check your network and try again."},
                 UiLayout::Centered({0, 80}, {780, 500}), {.size = 52, .color = ctx.palette.ink});
  // The button outlives the context, so it holds a Ref to the manager and tests it at the tap.
  Ref<GameManager> gm = ctx.manager;
  StyledButton(ctx, card, "noConnectionClose", UiLayout::Centered({0, -400}, {560, 170}),
               [gm] { if (gm) gm->DesactivarPantallaSinConexión(); }, {"ENTENDIDO", "OK"}, {ctx.art.buttonPrimary});
  // While shown it covers play; the back key leaves it up (only its button dismisses it).
  notice->AddComponent<CoversPlay>();
}

namespace {

// The notice that progress is not being kept: above every window, hidden until the store
// reports a problem.
GameObject* StoreProblemNotice(const GameSceneContext& ctx, GameObject* canvas) {
  GameObject* notice = Dialog(ctx, canvas, "storeNotice", "TU PROGRESO", "YOUR PROGRESS");
  GameObject* card = CardOf(notice);
  // The watcher sits on the layer and not on the notice, because the notice is deactivated below
  // and has to be brought up from outside.
  auto* watcher = canvas->AddComponent<StoreNotice>();
  watcher->window = notice;
  const struct {
    StoreHealth state;
    const char* name;
    const char* spanish;
    const char* english;
  } messages[] = {
      {StoreHealth::STARTED_FRESH, "storeDamaged",
       "Los datos guardados estaban dañados. Se han guardado aparte y el juego empieza de nuevo.",
       "The saved data was damaged. It has been kept aside and the game starts afresh."},
      {StoreHealth::READ_ONLY, "storeReadOnly",
       "Tus datos se han leído, pero no se pueden guardar: el almacenamiento es de solo lectura.",
       "Your data was read, but it cannot be saved: the storage is read-only."},
      {StoreHealth::NOT_SAVED, "storeNotSaved",
       "Ahora no se puede guardar tu progreso (¿el disco está lleno?). El juego lo seguirá intentando.",
       "Your progress cannot be saved right now (is the disk full?). The game will keep trying."},
  };
  // One label per state, all in the same place on the card. The watcher receives each label's
  // object keyed by its state, so it can show the one that fits; a new state needs its own row
  // here.
  for (const auto& m : messages)
    watcher->messages[m.state] = BilingualLabel(card, m.name, {m.spanish, m.english},
                                                UiLayout::Centered({0, 80}, {780, 500}),
                                                {.size = 52, .color = ctx.palette.ink})
                                     ->gameObject;
  // The button and the back key share this reference and both go through Close, so the watcher
  // learns of either way of dismissing the notice.
  Ref<StoreNotice> self = watcher;
  StyledButton(ctx, card, "storeNoticeClose", UiLayout::Centered({0, -400}, {560, 170}),
               [self] { if (self) self->Close(); }, {"ENTENDIDO", "OK"}, {ctx.art.buttonPrimary});
  // While shown it covers play, and the back key closes it as its button does.
  notice->AddComponent<CoversPlay>()->onBack = [self] { if (self) self->Close(); };
  // Hidden last, once the card, labels and button are in place.
  notice->SetActive(false);
  return notice;
}

}  // namespace

GameObject* GameSceneContext::Window(std::string_view name) const {
  // Uses find and not the index operator, so asking for an unknown name returns null and adds no
  // empty entry.
  auto it = windows.find(name);
  return it == windows.end() ? nullptr : it->second;
}

// Goes from the name to its row, from there to the row it leads back to, and then to that row's
// window; a gap at any step gives null. Build enters windows of the OWN kind in the map only after
// all builders have run, so a builder that asks earlier for a way back to one of them can get
// null.
GameObject* GameSceneContext::BackOf(std::string_view name) const {
  const WindowRow* row = WindowTable::Find(name);
  const WindowRow* parent = row ? WindowTable::BackOf(*row) : nullptr;
  return parent ? Window(parent->name) : nullptr;
}

// A window whose part is not in this build yet keeps its title and gets a way back.
void Placeholder(const GameSceneContext& ctx, GameObject* window, GameObject* back) {
  // Works for shells without a card too, by putting the button on the window itself. The button's
  // name is derived from the window's, so it differs from window to window.
  GameObject* card = window->FindChild("card");
  if (!card) card = window;
  Ref<GameObject> self = window, parent = back;
  StyledButton(ctx, card, window->name + "Close", UiLayout::Centered({0, -450}, {560, 170}),
               [self, parent] {
                 WindowMoves::Move(self, parent);
               },
               {"VOLVER", "BACK"}, {ctx.art.buttonSecondary});
}

namespace {
// Windows whose look starts hidden: every animator that the window will animate starts at zero
// scale, so nothing shows (or catches taps) before its "Entry".
void HideUntilEntry(GameObject* window) {
  // Reaches only the animators that exist at the time of the call, so it has to come after the
  // builders have added their parts.
  for (Animator* animator : window->GetComponentsInChildren<Animator>()) animator->Play(AnimationClips::SCALE0);
}
}  // namespace

Text* BilingualLabel(GameObject* parent, const std::string& name, const Bilingual& text, const UiLayout& layout,
                     const LabelStyle& style) {
  // The label is created with the Spanish text, and the LanguageLabel beside it carries both
  // versions. The returned label lets callers adjust what LabelStyle does not cover, such as bold.
  Text* label = UiBuilder::Label(parent, name, text.es, layout, style.size, style.alignment, style.color);
  auto* language = label->gameObject->AddComponent<LanguageLabel>();
  language->spanish = text.es;
  language->english = text.en;
  return label;
}

::Button* StyledButton(const GameSceneContext& ctx, GameObject* parent, const std::string& name,
                       const UiLayout& layout, std::function<void()> onClick, const Bilingual& caption,
                       const GameButton& look) {
  // The look supplies art and font size, while the colours come from the palette, so buttons keep
  // the same cream caption with an ink outline whatever art they use.
  ButtonStyle style;
  style.art = look.art;
  style.fontSize = look.fontSize;
  style.caption = ctx.palette.cream;
  style.outlineColor = ctx.palette.ink;
  style.animate = true;
  ::Button* button = UiBuilder::StyledButton(parent, name, layout, std::move(onClick), caption.es, style);
  // The builder makes the caption in Spanish; the second language is attached here, and skipped
  // when the button has no caption label.
  if (Text* label = UiBuilder::CaptionOf(button)) {
    auto* language = label->gameObject->AddComponent<LanguageLabel>();
    language->spanish = caption.es;
    language->english = caption.en;
  }
  return button;
}

// A snapshot for reading only: it changes nothing in the game. Without a manager the result is
// JSON null rather than an object, so callers have to check for that before they read fields.
nlohmann::json GameScene::Dump() {
  GameManager* gm = GameManager::instance;
  if (!gm) return nullptr;
  nlohmann::json open = nlohmann::json::array();
  // The search for open windows is confined to the window layer, so an object elsewhere with the
  // same name is not mistaken for one. If the canvas is not found, layer stays null and IsOpen is
  // handed null for each row. Names are listed in table order.
  GameObject* layer = GameObject::Find(CANVAS);
  if (layer) layer = layer->FindChild(WINDOW_LAYER);
  for (const WindowRow& row : WindowTable::Rows())
    if (GameManager::IsOpen(layer ? layer->FindChild(row.name) : nullptr)) open.push_back(row.name);
  return {
      {"preguntaActual", gm->preguntaActual},
      {"preguntaPartida", gm->preguntaPartida},
      {"totalPreguntas", gm->totalPreguntas},
      {"health", gm->health},
      {"gold", gm->gold},
      {"bombs", gm->bombs},
      {"lupa", gm->lupa},
      {"Lenguage", gm->Lenguage},
      {"pant", GameManager::PantallaName(gm->pant)},
      {"next", gm->next},
      {"canStart", gm->canStart},
      {"canEnd", gm->canEnd},
      {"open", open},
      {"noConnection", gm->sinConexion && gm->sinConexion->activeInHierarchy()},
      {"storeNotice", GameObject::Find("storeNotice") != nullptr},
  };
}

// Build runs when the engine builds the scene, not at registration.
void GameScene::Register(Engine& engine) { engine.RegisterScene(INDEX, NAME, [] { Build(); }); }

// Needs the manager and the art already in the context. `fondo` must carry an Image, since the
// manager keeps it along with the two backgrounds for menu and game.
void GameScene::SetManagerSceneValues(GameSceneContext& ctx, GameObject* fondo) {
  GameManager* gm = ctx.manager;
  gm->fondo = fondo->GetComponent<Image>();
  gm->mainMenuSprite = ctx.art.menuBackground;
  gm->partidaSprite = ctx.art.gameBackground;
  gm->TextSpainShareWinEmblemix = "¡He resuelto este emblema en EMBLEMIX! ¿Sabes cuál es?";
  gm->TextEngShareWinEmblemix = "I solved this emblem in EMBLEMIX! Do you know which one it is?";
  // Taken from the manager's own link as it stands at this moment, so this has to follow the
  // creation of the manager.
  gm->urlGameShareWinEmblemix = gm->urlBotonEmblemixOriginal;
  // Sharing uses the texture, not the sprite; without the logo the manager's field is left as it
  // was.
  if (ctx.art.logoGame) gm->imageToShareEmblemix = ctx.art.logoGame->texture;
}

// The scene's two parts that fill no window, run after every row's builder.
void BuildBackNavigation(GameSceneContext& ctx);  // the BackManager (BackNavigation.cpp)
void BuildAdvertising(GameSceneContext& ctx);     // the ADManager and the consent form (AdvertisingParts.cpp)

// The steps depend on each other: palette, art and sounds; manager and animation manager; canvas
// and shells; the manager's window fields; the builders; then the parts that need finished
// windows, and last the hiding. A new step belongs after everything it reads from `ctx` or the
// manager.
void GameScene::Build() {
  // Until the start-up scene makes it, the game scene brings its own remote-configuration holder,
  // whose defaults are the bundled question table and order.
  if (!RemoteConfigMain::instance) {
    GameObject* config = GameObject::Create("RemoteConfig");
    auto* remote = config->AddComponent<RemoteConfigMain>();
    remote->preguntasEmblemix = ReadBundledText("preguntas.txt");
    // When the file yields nothing, an empty string is stored instead of the optional being read
    // without a value.
    remote->holderOrder = ReadBundledContent("order.txt").value_or("");
    remote->moreGames = ReadBundledContent("crosspromo.json").value_or("");
    remote->minimoValorar = 3;  // the rate prompt waits for the fourth launch
    config->AddComponent<FirebaseEvents>();
  }

  // The context lives only as long as this function. Handlers that run later must capture Refs or
  // copies of what they need, never the context itself.
  GameSceneContext ctx;
  // Comes before the art, whose gradients are drawn from these colours.
  ctx.palette = ScenePalette::Load();
  ctx.art = LoadArt(ctx.palette);
  ctx.sounds = LoadSounds();

  // The platform's own dialogs (consent, share sheet) dress in the game's palette, art and language.
  DressEngine(ctx.palette);
  // A reference to the shared look, so the assignments below take effect without handing it back.
  OverlayLook& look = OverlayLook::Current();
  look.panel = ctx.art.panel;
  look.buttonPrimary = ctx.art.buttonPrimary;
  look.buttonSecondary = ctx.art.buttonSecondary;
  // A function and not a stored value, so the language is asked for anew on each call and follows
  // a change in the settings. Lenguage 0 counts as Spanish and anything else as English; while no
  // manager exists the system language decides.
  look.english = [] {
    if (GameManager::instance) return GameManager::instance->Lenguage != 0;
    return Application::systemLanguage() != SystemLanguage::SPANISH;
  };

  GameObject* holder = GameObject::Create("Preguntas");
  holder->AddComponent<QuestionPrefab>();

  GameObject* managerObject = GameObject::Create(SceneNames::MANAGER);
  GameManager* gm = managerObject->AddComponent<GameManager>();
  ctx.manager = gm;
  managerObject->AddComponent<LanguageFollower>();
  // This is the one source on the manager's own object. Music and effects sit on child objects, so
  // a search for an AudioSource on the manager itself finds the refill sound.
  auto* refill = managerObject->AddComponent<AudioSource>();  // the life-refill sound
  refill->clip = ctx.sounds.reward;
  auto* music = GameObject::Create("musicSource", managerObject)->AddComponent<AudioSource>();
  music->clip = ctx.sounds.musicMenu;
  music->loop = true;
  music->playOnAwake = true;
  music->volume = 0.6f;
  // Left without a clip, unlike the music source, which gets its clip, loop and volume here.
  auto* effects = GameObject::Create("soundSource", managerObject)->AddComponent<AudioSource>();
  // The shared click that list entries and media buttons find by tag.
  GameObject* click = GameObject::Create("clickSource");
  click->tag = SceneNames::SOUND_SOURCE;
  click->AddComponent<AudioSource>()->clip = ctx.sounds.click;
  ctx.musicSource = music;
  ctx.soundSource = effects;
  gm->musicSource = music;
  gm->soundSource = effects;
  gm->musicaMenu = ctx.sounds.musicMenu;
  gm->musicaPartida = ctx.sounds.musicGame;
  gm->preguntasPrefab = holder;
  // The manager gets its own copy of the bundled questions, apart from the table in the
  // remote-configuration holder.
  gm->preguntasIncluidas = ReadBundledText("preguntas.txt");
  gm->soloFuncionaConConexion = true;
  gm->textoAyudaSpain = "¿Me ayudas con este emblema de EMBLEMIX?";
  gm->textoAyudaEng = "Can you help me with this EMBLEMIX emblem?";

  GameObject* coordinator = GameObject::Create(SceneNames::ANIMATION_MANAGER);
  // The same constant serves as name and tag, so the coordinator can be found either way.
  coordinator->tag = SceneNames::ANIMATION_MANAGER;
  AnimationManager* am = coordinator->AddComponent<AnimationManager>();
  ctx.animationManager = am;
  auto* windowSound = coordinator->AddComponent<AudioSource>();
  windowSound->clip = ctx.sounds.window;
  windowSound->volume = 0.5f;
  am->source = windowSound;
  am->time = STAGGER_STEP;
  am->tiempoEntraMenu = MENU_ENTERS_AFTER;
  gm->animationManager = am;

  GameObject* canvas = UiBuilder::Canvas(CANVAS);
  ctx.canvas = canvas;
  // The first child of the canvas, so it is drawn behind the window layer; it takes no taps, as it
  // covers the whole screen.
  Image* fondo = UiBuilder::Panel(canvas, "fondo", UiLayout::Fill(), {1, 1, 1, 1}, ctx.art.menuBackground);
  fondo->raycastTarget = false;
  SetManagerSceneValues(ctx, fondo->gameObject);

  // Every window lives in the part of the screen the banner leaves free.
  GameObject* windows = UiBuilder::Node(canvas, WINDOW_LAYER, UiLayout::Fill());
  windows->AddComponent<BannerSafeArea>();
  ctx.windowLayer = windows;

  // The shells of the window table, in its draw order: the game window lowest, dialogs above it.
  for (const WindowRow& row : WindowTable::Rows()) {
    // Stays null for rows of the OWN kind: their builders make the window themselves, and it is
    // entered in the map further down.
    GameObject* window = nullptr;
    if (row.shell == WindowShell::PLAIN) window = Shell(windows, row.name);
    else if (row.shell == WindowShell::DIALOG) window = Dialog(ctx, windows, row.name, row.titleEs, row.titleEn);
    if (window) ctx.windows[row.name] = window;
  }
  // The shells the parts reach by name.
  ctx.partidaWindow = ctx.Window("partidaWindow");
  // These shortcuts are read once, before any builder runs. A name without a shell at this point
  // leaves its shortcut null, and CardOf passes that null on.
  ctx.winWindow = ctx.Window("winWindow");
  ctx.loseWindow = ctx.Window("loseWindow");
  ctx.wheel = ctx.Window("wheel");
  ctx.winFinalWindow = ctx.Window("winFinalWindow");
  ctx.rateWindow = ctx.Window("rate");
  ctx.mediaBoard = ctx.Window("mediaBoard");
  ctx.videoWindow = ctx.Window("pantallaVideo");
  ctx.winCard = CardOf(ctx.winWindow);
  ctx.loseCard = CardOf(ctx.loseWindow);
  ctx.wheelCard = CardOf(ctx.wheel);
  ctx.winFinalCard = CardOf(ctx.winFinalWindow);
  // The game window's card fills the screen and carries the strip of hearts and coins.
  ctx.partidaCard = UiBuilder::Node(ctx.partidaWindow, "card", UiLayout::Fill());
  ctx.hud = UiBuilder::Node(ctx.partidaCard, "hud", UiLayout::TopStrip(160, 20));
  // Copies windows from the map into the manager's fields through the member pointer of each row.
  // It runs twice: first so that builders can find their shells in the manager, then again once
  // the OWN windows are known. The second run overwrites the fields, so a window that a builder
  // stores there directly survives only if it also lies in the layer under its row's name.
  auto holdWindows = [&] {
    for (const WindowRow& row : WindowTable::Rows())
      if (row.field) gm->*row.field = ctx.Window(row.name);
  };
  holdWindows();
  am->pantallaMenuPrincipal = gm->mainMenu;
  am->winFinal = gm->winFinalWindow;

  // Each builder once, at the first row that names it; the windows of their own above the
  // loading screen.
  auto runBuilders = [&](bool own) {
    // The list of finished builders belongs to a single call. Two rows of the same pass that share
    // a builder run it once, at the earlier row, but a builder named by both an OWN row and
    // another kind would run once in each pass.
    std::vector<void (*)(GameSceneContext&)> done;
    for (const WindowRow& row : WindowTable::Rows()) {
      if ((row.shell == WindowShell::OWN) != own || !row.build) continue;
      if (std::find(done.begin(), done.end(), row.build) != done.end()) continue;
      done.push_back(row.build);
      row.build(ctx);
    }
  };
  // Fills the prepared shells first; the loading screen then lands above them, and the second pass
  // adds its windows on top of that.
  runBuilders(false);
  am->pantallaCargando = LoadingScreen(ctx, windows);
  runBuilders(true);
  // The OWN windows are found by name under the layer, so their builders must create them there
  // with exactly the row's name; otherwise the entry becomes null.
  for (const WindowRow& row : WindowTable::Rows())
    if (row.shell == WindowShell::OWN) ctx.windows[row.name] = windows->FindChild(row.name);
  holdWindows();
  // Built after all other windows in the layer, which places it above them.
  StoreProblemNotice(ctx, windows);
  // Needs the finished scene: it reads the manager's no-connection window, which the second
  // holdWindows may have set, and the rate and video buttons left in the context by the builders.
  BuildBackNavigation(ctx);
  BuildAdvertising(ctx);

  // Comes last so that the animators added by the builders are hidden as well. OWN windows are
  // left out and keep whatever starting state their builders gave them.
  for (const WindowRow& row : WindowTable::Rows())
    if (row.shell != WindowShell::OWN) HideUntilEntry(ctx.Window(row.name));
}
