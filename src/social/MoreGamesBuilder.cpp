/*
 * Builds the list of promoted games once and keeps it scrolled and supplied with icons. Update
 * runs three jobs each frame: it notices the window opening, lets FetchIconsInView serve the
 * waiting entries, and tries the build until its conditions hold. The build fills the waiting list
 * that FetchIconsInView later empties, and the buttons share the builder's downloader. scrollvalue
 * runs delayed, after an opening and after the build, and redoes the content's size.
 */
#include "social/MoreGamesBuilder.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/net/TextureDownload.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "quiz/GameManager.h"
#include "social/MoreGames.h"
#include "windows/AnimationSender.h"

std::span<const InvokableMethod> MoreGamesBuilder::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("scrollvalue", &MoreGamesBuilder::scrollvalue)};
  return table;
}

void MoreGamesBuilder::Update() {
  AnimationSender* window = GetComponentInParent<AnimationSender>();
  // repos is armed while the window is closed and used up by the first open frame, so one opening
  // schedules one scroll.
  if (window && window->isOpen && repos) {
    Invoke("scrollvalue", 0.5f);
    repos = false;
  } else if (window && !window->isOpen) {
    repos = true;
  }

  // Must come before the guard below, which returns on every frame once the list is built.
  FetchIconsInView();
  GameManager* gm = GameManager::instance;
  if (!start || !Application::IsOnline() || !gm || gm->item.crossItems.empty() || !buttonPrefab) return;
  auto* grid = GetComponent<GridLayoutGroup>();
  glm::vec2 spacing = grid ? grid->spacing : glm::vec2(0.0f);
  glm::vec2 cell = grid ? grid->cellSize : glm::vec2(0.0f);
  float top = grid ? grid->padding.top : 0.0f;
  c = spacing.y + cell.x + top + 5.0f;
  // Copied: a button's set-up must not see the list it came from change.
  std::vector<CrossPromoItem::Item> entries = gm->item.crossItems;
  if (!downloads_) downloads_ = std::make_shared<TextureDownload>(Engine::Current().Queue());
  for (size_t i = 0; i < entries.size(); ++i) {
    GameObject* button = Instantiate(buttonPrefab, gameObject, {});
    if (!button) continue;
    button->name = "crossPromo" + std::to_string(i + 1);  // one name per entry, for taps by name
    auto* link = button->GetComponent<MoreGames>();
    if (!link) continue;
    // Given before any FetchIcon, since a button without a downloader would make its own and
    // escape the shared limit.
    link->iconDownloads = downloads_;
    const CrossPromoItem::Item& entry = entries[i];
    if (entry.videoCode.empty()) {
      link->Init(entry);
    } else {
      link->esVideoPluging = true;
      link->InitYT(entry.game, entry.title, entry.urlPlayStore, entry.urlIcon, nullptr, entry.videoCode);
    }
    if (link->IconWaiting()) waiting_.push_back(link);
  }
  numeroDeJuegosReales = int(entries.size());
  height = float(numeroDeJuegosReales) * c;
  // A first size only; scrollvalue replaces the height 0.5 s later.
  if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = {CONTENT_WIDTH, height};
  Invoke("scrollvalue", 0.5f);
  if (window) window->ReAsign();
  start = false;
}

void MoreGamesBuilder::OnDestroy() { downloads_.reset(); }

void MoreGamesBuilder::FetchIconsInView() {
  if (waiting_.empty()) return;
  auto* scroll = GetComponentInParent<ScrollRect>();
  auto* view = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
  // Without a layout there are no usable positions, so the entries wait for a later frame.
  if (!view || !view->IsLaidOut()) return;
  // Rectangles before the window's own moves and scaling: the list's place in its view.
  const UiRect& seen = view->LocalRect();
  // Half a view of margin on both sides: with a view from 0 to 800 the margin is 400, so an entry
  // whose top edge is at -300 is fetched and one at -500 keeps waiting.
  float margin = seen.Size().y * 0.5f;
  std::erase_if(waiting_, [&](const Ref<MoreGames>& link) {
    // Returning true removes the entry: here the button is gone, below its fetch has begun.
    if (!link) return true;
    auto* rect = link->GetComponent<RectTransform>();
    if (!rect || !rect->IsLaidOut()) return false;
    const UiRect& at = rect->LocalRect();
    if (at.max.y < seen.min.y - margin || at.min.y > seen.max.y + margin) return false;
    link->FetchIcon();
    return true;
  });
}

void MoreGamesBuilder::scrollvalue() {
  if (bar) bar->value = 1.0f;
  if (auto* scroll = GetComponentInParent<ScrollRect>()) scroll->SetNormalizedPosition({0.0f, 1.0f});
  ConfiguraPanelContentEnlaces();
}

void MoreGamesBuilder::ConfiguraPanelContentEnlaces() {
  auto* grid = GetComponent<GridLayoutGroup>();
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  float cellHeight = grid ? grid->cellSize.y : 0.0f;
  float spacing = grid ? grid->spacing.y : 0.0f;
  // With cells 100 high, spacing 20 and 10 games this gives (100 + 30) * 10 = 1300. The width set
  // by the build is kept.
  rect->sizeDelta.y = (cellHeight + 1.5f * spacing) * float(numeroDeJuegosReales);
  rect->anchoredPosition = {0.0f, posicionY};
}
