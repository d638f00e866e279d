/*
 * Fills one button of a promoted game, gets its icon and carries out its taps. The Init overloads
 * and InitYT store the texts and the link. The record-based ones pass the icon's address to
 * SetIcon, which either starts SetUpImage for a pack picture or leaves the button waiting until
 * FetchIcon. A tap enters at AbrirUrl, which runs AbriendoEnlace directly for a video entry and
 * otherwise schedules the ad and the link by name. Start must have found the tagged objects before
 * a video entry is tapped.
 */
#include "social/MoreGames.h"

#include <set>

#include "ads/ADManager.h"
#include "config/FirebaseEvents.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/TextureDownload.h"
#include "social/VideoPlayer.h"
#include "windows/AnimationManager.h"
#include "windows/WindowMoves.h"
#include "platform/resources/Resources.h"

MoreGames::MoreGames() = default;
MoreGames::~MoreGames() = default;

// AbrirUrl passes these same strings to Invoke, so renaming an entry here means changing the
// string there too.
std::span<const InvokableMethod> MoreGames::InvokableMethods() const {
  static const InvokableMethod table[] = {
      Bind("MuestraIntersticial", &MoreGames::MuestraIntersticial),
      Bind("AbriendoEnlace", &MoreGames::AbriendoEnlace),
  };
  return table;
}

void MoreGames::Init(const CrossPromoItem::Item& i) {
  direccionUrl = i.urlPlayStore;
  game_name = i.game;
  iconUrl = i.urlIcon;
  SetIcon(i.urlIcon);
  if (nameText) nameText->text = game_name;
}

// The sprite's texture is used directly, so SetIcon is bypassed and iconUrl keeps its former
// value. Without a sprite the template's picture stays.
void MoreGames::Init(const std::string& name, const std::string& url, const SpritePtr& s) {
  direccionUrl = url;
  game_name = name;
  if (IconImage && s) IconImage->texture = s->texture;
  if (nameText) nameText->text = name;
}

// Leaves esVideoPluging alone: the caller sets it, and without it a tap would follow the ordinary
// link path.
void MoreGames::InitYT(const std::string& name, const std::string& titulo, const std::string& url,
                       const std::string& urlIcono, const SpritePtr&, const std::string& cv) {
  if (nameText) nameText->text = name;
  if (titleText) titleText->text = titulo;
  game_name = name;
  codeVideoYT = cv;
  direccionUrl = url;
  iconUrl = urlIcono;
  SetIcon(urlIcono);
}

void MoreGames::SetIcon(const std::string& url) {
  // The bundled list names pictures of the content pack; only the server's entries carry addresses.
  iconWaiting_ = url.find("://") != std::string::npos;
  if (!iconWaiting_) StartRoutine(SetUpImage(url));
}

void MoreGames::FetchIcon() {
  if (!iconWaiting_) return;
  // Cleared before the routine starts, so calling again while the download runs cannot start a
  // second one.
  iconWaiting_ = false;
  StartRoutine(SetUpImage(iconUrl));
}

void MoreGames::Start() {
  menuCatVideos = GameObject::FindWithTag(TAG_CAT_VIDEOS);
  pantallaVideo = GameObject::FindWithTag(TAG_VIDEO_WINDOW);
  objetoYBplayer = GameObject::FindWithTag(TAG_PLAYER);
  animationManager = GameObject::FindWithTag(TAG_ANIMATION_MANAGER);
  soundSourceObject = GameObject::FindWithTag(TAG_SOUND);
}

void MoreGames::CambiaImagenes() {
  // Drops a pending wait, because otherwise a later FetchIcon would load the same address once
  // more.
  iconWaiting_ = false;
  StartRoutine(SetUpImage(iconUrl));
}

void MoreGames::AbrirUrl() {
  if (esVideoPluging) {
    AbriendoEnlace();
    return;
  }
  // One tap, one link: a second tap before the link opened does nothing.
  if (opening_) return;
  // Stays set for the 1.3 s until AbriendoEnlace clears it, so the ad request at 1.0 s and the
  // link 0.3 s later happen once per accepted tap.
  opening_ = true;
  Invoke("MuestraIntersticial", 1.0f);
  Invoke("AbriendoEnlace", 1.3f);
}

void MoreGames::AbriendoEnlace() {
  if (esVideoPluging) {
    // The player learns which clip to show before its window opens, so the first frame is right.
    if (GameObject* player = objetoYBplayer.Get())
      if (auto* video = player->GetComponent<VideoPlayer>()) video->Load(codeVideoYT);
    // The coordinator is only checked for presence; the window itself is handed to WindowMoves.
    if (GameObject* coordinator = animationManager.Get(); coordinator && coordinator->GetComponent<AnimationManager>())
      WindowMoves::OpenAfter(pantallaVideo);
    if (GameObject* sound = soundSourceObject.Get())
      if (auto* source = sound->GetComponent<AudioSource>()) source->Play();
    return;
  }
  opening_ = false;
  Application::OpenURL(direccionUrl);
  if (FirebaseEvents::instance) FirebaseEvents::instance->ShowCrosspromo(game_name);
}

void MoreGames::MuestraIntersticial() {
  if (ADManager::instance) ADManager::instance->NormalInterstitial();
}

// Counts the whole shared downloader, so buttons of one list report the same number.
size_t MoreGames::IconsInFlight() const { return iconDownloads ? iconDownloads->InFlight() : 0; }

// The last button (or list) to let go of the downloader stops its transfers.
void MoreGames::OnDestroy() { iconDownloads.reset(); }

// The address is taken by value because the routine outlives the call: a reference to iconUrl
// could change or dangle while it waits.
Routine MoreGames::SetUpImage(std::string url) {
  if (url.find("://") == std::string::npos) {
    SpritePtr bundled = Resources::LoadSprite(url);
    if (!bundled) Debug::LogWarning("The more-games icon \"" + url + "\" is not in the content pack.");
    else if (IconImage) IconImage->texture = bundled->texture;
    co_return;
  }
  if (!iconDownloads) iconDownloads = std::make_shared<TextureDownload>(Engine::Current().Queue());
  // Shared with the callbacks, which the downloader drops once it is shut down.
  struct Outcome {
    bool done = false;
    std::shared_ptr<Texture2D> texture;
    std::string error;
  };
  // Owned jointly by the routine and both callbacks, so it stays valid whichever of them ends
  // first.
  auto outcome = std::make_shared<Outcome>();
  iconDownloads->Start(
      url,
      [outcome](std::shared_ptr<Texture2D> texture) {
        outcome->done = true;
        outcome->texture = std::move(texture);
      },
      [outcome](const std::string& error) {
        outcome->done = true;
        outcome->error = error;
      });
  while (!outcome->done) co_await NextFrame{};
  // Covers a reported error as well as a success that delivered no texture.
  if (!outcome->texture) {
    // Once a run for each address: the list is built again with every scene that shows it.
    static std::set<std::string> reported;
    if (reported.insert(url).second)
      Debug::LogWarning("The more-games icon " + url + " could not be downloaded (" + outcome->error + "); the list shows its own picture.");
    co_return;
  }
  if (IconImage) IconImage->texture = outcome->texture;
}
