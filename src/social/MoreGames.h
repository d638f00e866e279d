#pragma once
// One entry of the more-games list: a button with the promoted game's name and icon. Filled
// from a cross-promotion record, it shows the icon from the content pack when the record names a
// picture, or downloads it from the record's address (a failed download writes one warning per
// address and keeps the template's picture). A tap asks for an interstitial after 1 s and opens the game's
// store link after 1.3 s, then reports the opening to analytics under the game's name. Each tap
// schedules its own pair of calls.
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
  std::string direccionUrl = "https://www.example.com/";  // the link; a placeholder until filled
  Ref<RawImage> IconImage;  // shows the icon
  Ref<Text> nameText;       // shows the name
  std::string iconUrl;      // kept for CambiaImagenes

  MoreGames();
  ~MoreGames() override;

  // Fills the button from a list entry and starts the icon's download.
  void Init(const CrossPromoItem::Item& i);
  // Fills the button from a name, a link and a picture; nothing is downloaded.
  void Init(const std::string& name, const std::string& url, const SpritePtr& s);
  // Downloads the icon again from iconUrl.
  void CambiaImagenes();
  // The click handler: MuestraIntersticial after 1 s, AbriendoEnlace after 1.3 s.
  void AbrirUrl();
  // Opens direccionUrl, then reports ShowCrosspromo(name) when analytics is live.
  void AbriendoEnlace();
  // Asks the advertising component for an interstitial, when there is one.
  void MuestraIntersticial();

  const std::string& GameName() const { return game_name; }
  // Downloads started and not finished (for tests and the dump).
  size_t IconsInFlight() const;

  void OnDestroy() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  Routine SetUpImage(std::string url);
  std::string game_name;
  std::unique_ptr<TextureDownload> download_;
};
