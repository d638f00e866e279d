// The more-games window: the studio's other games as a scrolling list of buttons built from the
// cross-promotion list, each with the game's name and its downloaded icon (the game's own logo
// until the download arrives, or for good when it fails, as it does offline). Its way back to
// the main menu ("moreGamesClose") is the one the window already has. A video entry closes the
// list and opens the video window (VideoWindow.cpp) instead of a link.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/LanguageLabel.h"
#include "social/MoreGames.h"
#include "social/MoreGamesBuilder.h"
#include "windows/AnimationManager.h"
#include "windows/BilingualText.h"
#include "windows/WindowMoves.h"

namespace {
constexpr glm::vec2 ENTRY_SIZE{600.0f, 150.0f};
constexpr float ENTRY_SPACING = 24.0f;

constexpr float NAME_X = 65.0f;
constexpr glm::vec2 NAME_SIZE{450.0f, 130.0f};  // the whole button's height, less a margin
constexpr glm::vec2 TITLE_SIZE{450.0f, 62.0f};  // two lines of the smallest size
constexpr float TITLED_NAME_Y = 33.0f;          // with a title under it: two lines above the title
constexpr float TITLED_NAME_HEIGHT = 68.0f;

// A video entry's name and title share the space beside the icon: the name above, the title
// under it, never on each other; an entry without a title gives its name the whole height. The
// title is served with both languages ("Spanish / English") and shows the player's half.
class EntryLabels : public Component {
public:
  Ref<Text> name;
  Ref<Text> title;

  void Update() override {
    if (!name || !title) return;
    if (title->text != shown_) served_ = title->text;  // set anew by the list
    shown_ = BilingualText::Half(served_, LanguageLabel::English());
    title->text = shown_;
    auto* rect = name->rectTransform();
    if (!rect) return;
    bool titled = !shown_.empty();
    rect->anchoredPosition.y = titled ? TITLED_NAME_Y : 0.0f;
    rect->sizeDelta.y = titled ? TITLED_NAME_HEIGHT : NAME_SIZE.y;
  }

private:
  std::string served_, shown_;
};

// One list entry: a card-like button, the icon on the left, the name beside it.
GameObject* MakeEntry(const GameSceneContext& ctx, GameObject* parent) {
  ::Button* button = UiBuilder::Button(parent, "moreGamesEntry", UiLayout::Centered({0, 0}, ENTRY_SIZE), nullptr, "",
                                       ctx.palette.cream, ctx.art.panel);
  if (ctx.art.panel) button->GetComponent<Image>()->type = ImageType::SLICED;
  auto* link = button->gameObject->AddComponent<MoreGames>();
  GameObject* iconObject = UiBuilder::Node(button->gameObject, "icon", UiLayout::Centered({-225, 0}, {120, 110}));
  auto* icon = iconObject->AddComponent<RawImage>();
  icon->raycastTarget = false;
  if (ctx.art.logoGame) icon->texture = ctx.art.logoGame->texture;
  link->IconImage = icon;
  link->nameText = UiBuilder::Label(button->gameObject, "name", "", UiLayout::Centered({NAME_X, 0}, NAME_SIZE), 44,
                                    TextAnchor::MIDDLE_LEFT, ctx.palette.ink);
  link->nameText->bold = true;
  link->nameText->minFontSize = 26;  // a long name shrinks to fit its button (three lines, two over a title)
  link->titleText = UiBuilder::Label(button->gameObject, "title", "", UiLayout::Centered({NAME_X, -38}, TITLE_SIZE), 28,
                                     TextAnchor::MIDDLE_LEFT, ctx.palette.secondaryText);
  link->titleText->minFontSize = 26;
  auto* labels = button->gameObject->AddComponent<EntryLabels>();
  labels->name = link->nameText;
  labels->title = link->titleText;
  Ref<MoreGames> linkRef = link;
  Ref<GameObject> list = ctx.manager->moreGames;
  std::shared_ptr<Ref<GameObject>> videoReturn = ctx.videoReturn;
  button->onClick.AddListener([linkRef, list, videoReturn] {
    if (!linkRef) return;
    // A video takes the list's place, as every other move between windows does.
    if (linkRef->esVideoPluging && AnimationManager::instance) {
      WindowMoves::Close(list);
      *videoReturn = list;
    }
    linkRef->AbrirUrl();
  });
  UiBuilder::Animate(button->gameObject);
  return button->gameObject;
}
}  // namespace

void BuildMoreGamesWindow(GameSceneContext& ctx) {
  GameObject* window = ctx.manager->moreGames.Get();
  GameObject* card = window ? window->FindChild("card") : nullptr;
  if (!card) return;
  // The words that stood in for the list give way to it.
  if (GameObject* message = card->FindChild("message")) message->SetActive(false);

  GameObject* view = UiBuilder::Node(card, "moreGamesList", UiLayout::Centered({0, 40}, {640, 760}));
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = UiBuilder::Node(view, "moreGamesContent", UiLayout::Centered({0, 0}, {ENTRY_SIZE.x, 0}));
  auto* rect = content->GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  scroll->content = rect;
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = ENTRY_SIZE;
  grid->spacing = {0.0f, ENTRY_SPACING};
  grid->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  grid->constraintCount = 1;
  auto* builder = content->AddComponent<MoreGamesBuilder>();
  builder->posicionY = 0.0f;
  GameSceneContext copy = ctx;  // the context lives only while the scene is built
  builder->buttonPrefab = [copy](GameObject* parent) { return MakeEntry(copy, parent); };
}
