#pragma once
// One entry of the more-games list: a button with the promoted game's name and icon. Filled
// from a cross-promotion record, it shows the icon from the content pack when the record names a
// picture, or downloads it from the record's address once FetchIcon is called, which the list
// does when the entry comes into view (a failed download writes one warning per address and
// keeps the template's picture). The buttons of one list share one downloader
// (`iconDownloads`), so however long the list, only a few icons are fetched at once. A tap asks for an interstitial after 1 s and opens the game's
// store link after 1.3 s, then reports the opening to analytics under the game's name. Each tap
// schedules its own pair of calls. A video entry (`esVideoPluging`, filled by InitYT) opens the
// game's video window at once instead, plays the shared sound and hands its clip to the player
// on the object tagged "YOUTUBE_PLAYER": no link, no ad, no analytics. The windows and objects it
// needs are found by their tags before its first frame.
#include <memory>
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "social/CrossPromoItem.h"

class TextureDownload;

class MoreGames : public Component {
public:
  static constexpr const char* TAG_CAT_VIDEOS = "PANT_CAT_VIDEOS";
  static constexpr const char* TAG_VIDEO_WINDOW = "PANTALLA_VIDEO";
  static constexpr const char* TAG_PLAYER = "YOUTUBE_PLAYER";
  static constexpr const char* TAG_ANIMATION_MANAGER = "AnimationManager";
  static constexpr const char* TAG_SOUND = "SoundSource";

  bool esVideoYT = false;       // scene value; not read
  std::string codeVideoYT;      // the clip of a video entry
  std::string direccionUrl = "https://www.example.com/";  // the link; a placeholder until filled
  Ref<RawImage> IconImage;  // shows the icon
  Ref<Text> nameText;       // shows the name
  Ref<Text> titleText;      // shows the title (video entries only)
  std::string iconUrl;      // kept for CambiaImagenes
  bool activaIcono = false;     // scene value; not read
  bool esVideoPluging = false;  // true: the button opens the video window instead of a link
  Ref<GameObject> pantallaVideo;      // the video window (tag "PANTALLA_VIDEO")
  Ref<GameObject> objetoYBplayer;     // the video player (tag "YOUTUBE_PLAYER")
  Ref<GameObject> menuCatVideos;      // the video categories window (tag "PANT_CAT_VIDEOS"); not read
  Ref<GameObject> animationManager;   // the window coordinator's object (tag "AnimationManager")
  Ref<GameObject> soundSourceObject;  // plays its sound when the video window opens (tag "SoundSource")
  // Fetches the icons; shared by the buttons of a list, made on first use when none was given.
  std::shared_ptr<TextureDownload> iconDownloads;

  MoreGames();
  ~MoreGames() override;

  // Fills the button from a list entry; an icon to download waits for FetchIcon.
  void Init(const CrossPromoItem::Item& i);
  // Fills the button from a name, a link and a picture; nothing is downloaded.
  void Init(const std::string& name, const std::string& url, const SpritePtr& s);
  // Fills a video entry: name, title, link, icon address (as Init's), a picture (ignored) and the
  // clip's code.
  void InitYT(const std::string& name, const std::string& titulo, const std::string& url, const std::string& urlIcono,
              const SpritePtr& s, const std::string& cv);
  // Starts the icon's download when one waits for it; later calls do nothing.
  void FetchIcon();
  bool IconWaiting() const { return iconWaiting_; }
  // Downloads the icon again from iconUrl.
  void CambiaImagenes();
  // The click handler: MuestraIntersticial after 1 s, AbriendoEnlace after 1.3 s, a further tap
  // meanwhile ignored; a video entry runs AbriendoEnlace at once.
  void AbrirUrl();
  // Opens direccionUrl, then reports ShowCrosspromo(name) when analytics is live. A video entry
  // opens the video window with its clip and plays the sound of soundSourceObject.
  void AbriendoEnlace();
  // Asks the advertising component for an interstitial, when there is one.
  void MuestraIntersticial();

  const std::string& GameName() const { return game_name; }
  // Icon downloads of this button's downloader started or waiting, and not finished (for tests and the dump).
  size_t IconsInFlight() const;

  void Start() override;
  void OnDestroy() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  bool opening_ = false;  // a tap's link is on its way
  Routine SetUpImage(std::string url);
  // Shows a pack's icon at once; an address waits for FetchIcon.
  void SetIcon(const std::string& url);
  std::string game_name;
  bool iconWaiting_ = false;
};
