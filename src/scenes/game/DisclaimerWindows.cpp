// The disclaimer as the settings show it (its text from the remote configuration when it sends
// both languages, else our own) and the first-time disclaimer, whose accept stores the answer.
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "quiz/LenguageChanger.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/Disclaimer.h"
#include "windows/WindowMoves.h"

namespace {
// Each text is used twice, by the window in the settings and by the first-time one, so an edit
// here changes both.
const char* TEXT_ES =
    "EMBLEMIX es un juego de adivinar escudos inventados. Todos los emblemas, nombres y patrocinadores son "
    "ficticios y no representan a ningún club ni marca real.";
const char* TEXT_EN =
    "EMBLEMIX is a guessing game of invented crests. Every emblem, name and sponsor is fictional and stands "
    "for no real club or brand.";

// Falls back to the window itself when it has no card, so callers always have a parent to build
// on. The window must exist, since it is dereferenced at once.
GameObject* CardOf(const Ref<GameObject>& window) {
  GameObject* card = window->FindChild("card");
  return card ? card : window.Get();
}

// The label starts in Spanish; the LenguageChanger on it holds both texts, and its esDisclaimer
// flag marks it as the disclaimer.
void DisclaimerText(const GameSceneContext& ctx, GameObject* card) {
  Text* text = UiBuilder::Label(card, "disclaimerText", TEXT_ES, UiLayout::Centered({0, 120}, {800, 700}), 46,
                                TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  auto* language = text->gameObject->AddComponent<LenguageChanger>();
  language->spanish = TEXT_ES;
  language->english = TEXT_EN;
  language->esDisclaimer = true;
}
}  // namespace

// Runs after the manager's window fields are filled, as both windows are taken from there. The
// handlers capture Refs and not `ctx`, which is gone by the time a button is pressed.
void BuildDisclaimerWindows(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  Ref<GameObject> disclaimer = gm->disclaimer, settings = ctx.BackOf("disclaimer");
  DisclaimerText(ctx, CardOf(disclaimer));
  StyledButton(ctx, CardOf(disclaimer), "disclaimerClose", UiLayout::Centered({0, -420}, {560, 170}),
               [disclaimer, settings] {
                 WindowMoves::Move(disclaimer, settings);
               },
               {"VOLVER", "BACK"}, {ctx.art.buttonSecondary});

  Ref<GameObject> first = gm->disclaimerFirstTime, menu = gm->mainMenu;
  Ref<Disclaimer> answer = first->AddComponent<Disclaimer>();
  DisclaimerText(ctx, CardOf(first));
  StyledButton(ctx, CardOf(first), "disclaimerFirstAccept", UiLayout::Centered({0, -420}, {560, 170}),
               [answer, first, menu] {
                 // The answer is recorded before the window gives way to the menu.
                 if (answer) answer->Acept();
                 WindowMoves::Move(first, menu);
               },
               {"ACEPTO", "I ACCEPT"}, {ctx.art.buttonPrimary});
}
