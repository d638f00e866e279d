/*
 * Builds the start-up scene in code and reads the text files bundled with the game.
 * ReadBundledContent checks a name and reads its file; ReadBundledText puts a cache of weak
 * references over it, so that readers of the same text share one buffer. BuildStartupScene fills
 * the configuration holder from those files, lays four full-screen panels on one canvas, and then
 * hands the panels and their sounds to IntroLogoPolicy. The buttons come last because their
 * handlers capture that policy. The helpers at the top give a caption its CambiaIdioma with both
 * languages.
 */
#include "scenes/SceneStyle.h"
#include "scenes/startup/StartupScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "config/FirebaseEvents.h"
#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/CambiaIdioma.h"
#include "windows/Disclaimer.h"
#include "windows/IntroLogoPolicy.h"
#include "windows/LoadingUiRotate.h"
#include "windows/SceneNames.h"

namespace {
namespace fs = std::filesystem;

// Our own words; the remote configuration may replace the disclaimer's.
const char* DISCLAIMER_ES =
    "EMBLEMIX es un juego de adivinar escudos inventados.\n"
    "Todos los emblemas y nombres son ficticios y no representan a ningún club ni marca real.\n"
    "¿Aceptas jugar con estas condiciones?";
const char* DISCLAIMER_EN =
    "EMBLEMIX is a guessing game of invented crests.\n"
    "Every emblem and name is fictional and stands for no real club or brand.\n"
    "Do you accept to play on these terms?";

// A label whose language is read once from the preferences (there is no game manager yet).
Text* Label(GameObject* parent, const std::string& name, const std::string& spanish, const std::string& english,
            const UiLayout& layout, int size, Color color, bool disclaimer = false) {
  // The label is created with the Spanish text, and CambiaIdioma carries both versions. The Text
  // is returned so that a caller can go on styling it, as the two card titles do with bold.
  Text* text = UiBuilder::Label(parent, name, spanish, layout, size, TextAnchor::MIDDLE_CENTER, color);
  auto* idioma = text->gameObject->AddComponent<CambiaIdioma>();
  idioma->spanish = spanish;
  idioma->english = english;
  idioma->esDisclaimer = disclaimer;
  return text;
}

// A button as the game's dialogs have them, its caption in the language of the preferences.
Button* PanelButton(const ScenePalette& palette, GameObject* parent, const std::string& name, const UiLayout& layout,
                    std::function<void()> click, const std::string& spanish, const std::string& english, Color color,
                    const SpritePtr& sprite) {
  ButtonStyle style;
  style.art = sprite;
  style.fill = color;
  style.fontSize = 52;
  style.caption = palette.cream;
  style.outlineColor = palette.ink;
  Button* button = UiBuilder::StyledButton(parent, name, layout, std::move(click), spanish, style);
  // The language component goes on the caption's own object, beside the text it is meant for, and
  // not on the button.
  auto* idioma = UiBuilder::CaptionOf(button)->gameObject->AddComponent<CambiaIdioma>();
  idioma->spanish = spanish;
  idioma->english = english;
  return button;
}

// Gives back the panel's object and not its Image, since the parents below and IntroLogoPolicy
// take objects.
GameObject* FullPanel(GameObject* canvas, const std::string& name, Color color) {
  return UiBuilder::Panel(canvas, name, UiLayout::Fill(), color)->gameObject;
}
}  // namespace

// A name can be refused for its shape or for where its path ends up once links are resolved.
// Refused and unreadable names give nullopt, while a readable empty file gives an empty string, so
// a caller can tell the two apart.
std::optional<std::string> ReadBundledContent(const std::string& name) {
  // The same rules as the resource loader: a relative name that stays inside the assets folder.
  bool wellFormed = !name.empty() && name.find("..") == std::string::npos && name.find('\\') == std::string::npos &&
                    name.find('\0') == std::string::npos && fs::path(name).is_relative();
  // Both paths are made canonical before they are compared, so a symbolic link below `content`
  // that leads out of the assets folder is followed first. weakly_canonical accepts a file that
  // does not exist, which leaves that case to the open below.
  fs::path assets = fs::weakly_canonical(fs::path(Resources::AssetsDirectory()));
  fs::path file = fs::weakly_canonical(assets / "content" / name);
  // Compares component by component; the file lies inside only when every component of `assets`
  // was matched. With assets at /app/assets, /app/assets/content/order.txt passes, whereas
  // /app/assets2/x stops at assets2, which a plain text prefix test would let through.
  auto [end, ignored] = std::mismatch(assets.begin(), assets.end(), file.begin(), file.end());
  (void)ignored;
  if (!wellFormed || end != assets.end()) {
    Debug::LogError("Bundled content: refused name \"" + name + "\"");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("Bundled content: cannot read " + file.string());
    return std::nullopt;
  }
  // Read straight into the string, sized once: a table of megabytes is not held twice on the way.
  std::string text;
  // The size only saves reallocations: with an error code file_size does not throw, and if it
  // fails the string simply grows as it is read.
  std::error_code ec;
  if (auto size = fs::file_size(file, ec); !ec) text.reserve(size_t(size));
  // The last read usually falls short and fails, yet gcount still tells how many bytes came, so
  // the tail is kept. A file of 100000 bytes arrives as 65536 and then 34464; the next read brings
  // 0 and ends the loop.
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, size_t(in.gcount()));
  return text;
}

SharedText ReadBundledText(const std::string& name) {
  // Keyed by the assets folder too: tests and tools switch it between runs.
  static std::map<std::string, std::weak_ptr<const std::string>> held;
  // The line break marks where the folder ends and the name begins, so two different pairs do not
  // run together into one key.
  std::string key = Resources::AssetsDirectory() + '\n' + name;
  // A key not seen before gets an empty entry whose lock fails, just as it does for a text already
  // released; both go on to a fresh read.
  if (auto alive = held[key].lock()) return SharedText(std::move(alive));
  SharedText text = ReadBundledContent(name).value_or("");
  // The map keeps a weak reference only, so it does not hold a text in memory once its last reader
  // lets go.
  held[key] = text.Watch();
  return text;
}

void BuildStartupScene() {
  // The configuration holder outlives this scene; the scene's values are its defaults.
  GameObject* config = GameObject::Create("remoteConfig");
  auto* remote = config->AddComponent<RemoteConfigMain>();
  config->AddComponent<FirebaseEvents>();  // the analytics reporter lives as long as the holder
  remote->preguntasEmblemix = ReadBundledText("preguntas.txt");
  // A file that cannot be read leaves an empty string here and an error line in the log; the scene
  // is still built.
  remote->holderOrder = ReadBundledContent("order.txt").value_or("");
  remote->moreGames = ReadBundledContent("crosspromo.json").value_or("");
  remote->minimoValorar = 3;  // the rate prompt waits for the fourth launch
  remote->versionRemote = Application::version();

  GameObject* soundSource = GameObject::Create("soundSource");
  soundSource->tag = SceneNames::SOUND_SOURCE;
  soundSource->AddComponent<AudioSource>();

  ScenePalette palette = ScenePalette::Load();
  DressEngine(palette);
  GameObject* canvas = UiBuilder::Canvas(STARTUP_SCENE_NAME);
  UiBuilder::Panel(canvas, "background", UiLayout::Fill(), palette.night)->raycastTarget = false;
  SpritePtr card = UiArt("panel", 48.0f);
  SpritePtr primary = UiArt("button_primary", 36.0f);
  SpritePtr danger = UiArt("button_danger", 36.0f);
  SpritePtr secondary = UiArt("button_secondary", 36.0f);

  GameObject* companyLogo = FullPanel(canvas, "companyLogo", palette.night);
  UiBuilder::Panel(companyLogo, "studioMark", UiLayout::Centered({0, 100}, {640, 640}), palette.cream,
                   Resources::LoadSprite("UI/logo_studio"))
      ->preserveAspect = true;
  Image* waiting = UiBuilder::Panel(companyLogo, "waitSpinner", UiLayout::Centered({0, -500}, {140, 140}), palette.cream,
                                    Resources::LoadSprite("UI/icon_wheel"));
  waiting->raycastTarget = false;
  waiting->gameObject->AddComponent<LoadingUiRotate>()->velocidad = 180.0f;

  GameObject* disclaimerPanel = FullPanel(canvas, "disclaimerPanel", palette.night);
  auto* disclaimer = disclaimerPanel->AddComponent<Disclaimer>();
  Image* disclaimerCard = UiBuilder::Panel(disclaimerPanel, "disclaimerCard", UiLayout::Centered({0, 80}, {940, 1200}),
                                           palette.cream, card);
  // Slicing is for the card's art; when that did not load, the card stays a plain cream panel.
  if (card) disclaimerCard->type = ImageType::SLICED;
  Label(disclaimerCard->gameObject, "disclaimerTitle", "AVISO", "NOTICE", UiLayout::Centered({0, 480}, {860, 120}), 72,
        palette.ink)
      ->bold = true;
  // The one label flagged as the disclaimer. Positions count from the card's centre: 640 high
  // around 60, the text reaches down to -260, and the accept button, 150 high around -340, starts
  // at -265, so a taller text would run into it.
  Label(disclaimerCard->gameObject, "disclaimerText", DISCLAIMER_ES, DISCLAIMER_EN,
        UiLayout::Centered({0, 60}, {840, 640}), 46, palette.ink, true);

  GameObject* updatePanel = FullPanel(canvas, "updatePanel", palette.night);
  Image* updateCard = UiBuilder::Panel(updatePanel, "updateCard", UiLayout::Centered({0, 80}, {940, 1000}), palette.cream, card);
  if (card) updateCard->type = ImageType::SLICED;
  Label(updateCard->gameObject, "updateTitle", "¡NUEVA VERSIÓN!", "NEW VERSION!",
        UiLayout::Centered({0, 380}, {860, 120}), 72, palette.ink)
      ->bold = true;
  Label(updateCard->gameObject, "updateText", "Hay una versión nueva de EMBLEMIX en la tienda.\n¿Quieres actualizar ahora?",
        "A new version of EMBLEMIX is in the store.\nDo you want to update now?", UiLayout::Centered({0, 120}, {840, 360}),
        48, palette.ink);

  GameObject* gameLogo = FullPanel(canvas, "gameLogo", palette.night);
  UiBuilder::Panel(gameLogo, "gameTitle", UiLayout::Centered({0, 200}, {960, 360}), palette.cream,
                   Resources::LoadSprite("UI/logo_game"))
      ->preserveAspect = true;
  Image* spinner = UiBuilder::Panel(gameLogo, "loadingSpinner", UiLayout::Centered({0, -400}, {140, 140}), palette.cream,
                                    Resources::LoadSprite("UI/icon_wheel"));
  spinner->raycastTarget = false;
  spinner->gameObject->AddComponent<LoadingUiRotate>()->velocidad = 180.0f;
  Label(gameLogo, "loadingText", "Cargando...", "Loading...", UiLayout::Centered({0, -560}, {800, 100}), 48, palette.cream);

  GameObject* controller = GameObject::Create("introLogoPolicy");
  auto* intro = controller->AddComponent<IntroLogoPolicy>();
  intro->objetoLogoEmpresa = companyLogo;
  intro->objetoDisclaimer = disclaimerPanel;
  intro->objetoUpdate = updatePanel;
  intro->objetoLogoJuego = gameLogo;
  intro->objetoEspera = waiting->gameObject;
  intro->objetoSoundSource = soundSource;
  // One entrance sound for each panel; the disclaimer and the update panel use the same clip.
  intro->entradaLogoEmpresa = Resources::LoadAudioClip("Sounds/coin");
  intro->entradaDisclaimer = Resources::LoadAudioClip("Sounds/window");
  intro->entradaUpdate = Resources::LoadAudioClip("Sounds/window");
  intro->entradaLogoJuego = Resources::LoadAudioClip("Sounds/reward");
  intro->UrlApp = remote->StorePageUrl();

  // The handlers run after this function has returned, so they capture these Refs by value and
  // test each one before using it.
  Ref<IntroLogoPolicy> policy = intro;
  Ref<Disclaimer> answer = disclaimer;
  Ref<GameObject> disclaimerRef = disclaimerPanel;
  PanelButton(palette, disclaimerCard->gameObject, "disclaimerAccept", UiLayout::Centered({0, -340}, {700, 150}),
              [policy, answer, disclaimerRef] {
                // The answer is given first, then the panel is hidden, and only then does the
                // policy go on to the update check, so the disclaimer is already out of the way
                // when that runs.
                if (answer) answer->Acept();
                if (disclaimerRef) disclaimerRef->SetActive(false);
                if (policy) policy->CompruebaUpdate();
              },
              "ACEPTO", "I ACCEPT", palette.primary, primary);
  PanelButton(palette, disclaimerCard->gameObject, "disclaimerCancel", UiLayout::Centered({0, -510}, {700, 130}),
              [answer] {
                // Refusing neither hides the panel nor calls the policy, so the start-up sequence
                // is not moved on from here.
                if (answer) answer->Cancel();
              },
              "NO, SALIR", "NO, QUIT", palette.danger, danger);
  // Both update buttons only call the policy; unlike the accept handler, they do not hide their
  // panel themselves.
  PanelButton(palette, updateCard->gameObject, "updateNow", UiLayout::Centered({0, -200}, {700, 150}),
              [policy] {
                if (policy) policy->ActualizarVersion();
              },
              "ACTUALIZAR", "UPDATE", palette.primary, primary);
  PanelButton(palette, updateCard->gameObject, "updateLater", UiLayout::Centered({0, -370}, {700, 130}),
              [policy] {
                if (policy) policy->NoActualizar();
              },
              "MÁS TARDE", "LATER", palette.secondary, secondary);
}

void RegisterStartupScene(Engine& engine) { engine.RegisterScene(STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME, BuildStartupScene); }
