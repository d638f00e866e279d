// The rate window and its launch counter. The counter ("rateController", the window
// coordinator's rating controller, switched on once loading is over) opens the window over the
// main menu when the launches pass the remote threshold and the player has not rated. The window
// asks for one to five stars; four or more open the game's store page. "rateLater" closes it
// (the back key presses it too) and the main menu comes back either way.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "social/AppReview.h"
#include "social/Valoracion.h"
#include "windows/AnimationManager.h"

void BuildRateWindow(GameSceneContext& ctx) {
  GameObject* window = ctx.rateWindow;
  GameObject* card = window ? window->FindChild("card") : nullptr;
  if (!card) return;
  GameManager* gm = ctx.manager;
  auto* rating = window->AddComponent<Valoracion>();
  rating->rateWindows = window;
  rating->soccerWindow = gm->mainMenu;

  rating->textoDos = BilingualLabel(card, "rateAsk", {"¿Te gusta EMBLEMIX? ¡Valóralo!", "Enjoying EMBLEMIX? Rate it!"},
                                    UiLayout::Centered({0, 260}, {800, 200}), {.size = 52, .color = ctx.palette.ink})
                         ->gameObject;
  rating->texto = BilingualLabel(card, "rateThanks", {"¡Gracias por tu valoración!", "Thank you for rating!"},
                                 UiLayout::Centered({0, 60}, {800, 200}), {.size = 56, .color = ctx.palette.ink})
                      ->gameObject;

  GameObject* holder = UiBuilder::Node(card, "rateStars", UiLayout::Centered({0, 40}, {800, 160}));
  rating->startsHolder = holder;
  Ref<Valoracion> ratingRef = rating;
  for (int star = 1; star <= 5; ++star) {
    // A star is named by its rating: that is what a press reports.
    std::string name = std::to_string(star);
    ::Button* button = UiBuilder::Button(holder, name, UiLayout::Centered({float(star - 3) * 160.0f, 0}, {140, 140}),
                                         nullptr, "", ctx.palette.gold, ctx.art.star);
    button->GetComponent<Image>()->preserveAspect = true;
    Ref<GameObject> self = button->gameObject;
    button->onClick.AddListener([ratingRef, self] { if (ratingRef && self) ratingRef->Valorar(self.Get()); });
    UiBuilder::Animate(button->gameObject);
    rating->stars.push_back(button->gameObject);
  }

  ctx.rateLater = StyledButton(ctx, card, "rateLater", UiLayout::Centered({0, -450}, {560, 170}),
                               [ratingRef] { if (ratingRef) ratingRef->Later(); }, {"MÁS TARDE", "LATER"},
                               {ctx.art.buttonSecondary});

  GameObject* controller = GameObject::Create("rateController");
  auto* review = controller->AddComponent<AppReview>();
  review->rateWindow = window;
  if (ctx.animationManager) ctx.animationManager->controlaValorar = controller;
}
