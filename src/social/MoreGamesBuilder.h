#pragma once
// The content of the more-games list: on the first frame in which the network is reachable and
// the game manager holds cross-promotion entries, it makes one button per entry from
// `buttonPrefab`, top to bottom in list order, sizes itself for them and lets the window animate
// them. The list is built once per life of the builder. Every opening of the window scrolls it
// back to the top 0.5 s later. Entries that name a clip become video entries (InitYT). An empty list builds nothing and logs nothing. The buttons are
// named "crossPromo1", "crossPromo2", ... in list order. An entry's icon is fetched once the
// entry is in view or a row from it, through one downloader of the list's own, a few at a time:
// a long list costs no downloads for the entries nobody scrolls to.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/Scrollbar.h"

class MoreGames;

class TextureDownload;

class MoreGamesBuilder : public Component {
public:
  static constexpr float CONTENT_WIDTH = 601.6f;

  int numeroDeJuegosReales = 0;  // buttons built
  float posicionY = 0.0f;        // the content's vertical position after each re-layout (scene)
  Prefab buttonPrefab;           // makes one button carrying a MoreGames
  Ref<Scrollbar> bar;            // the list's vertical scroll bar (scene)
  bool start = true;             // the list is still to be built

  // Sizes the content for the built buttons and puts it at posicionY.
  void ConfiguraPanelContentEnlaces();
  float FirstHeight() const { return height; }

  void Update() override;
  void OnDestroy() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  void scrollvalue();
  void FetchIconsInView();
  float c = 0.0f;
  float height = 0.0f;
  bool repos = true;
  std::shared_ptr<TextureDownload> downloads_;
  std::vector<Ref<MoreGames>> waiting_;  // entries whose icon is still to be fetched, in list order
};
