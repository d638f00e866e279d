// The advertising manager of the game (house ads between questions, the banner, rewarded videos)
// and the consent form, asked for on the first launch until the player has answered.
#include "ads/ADManager.h"
#include "ads/ConstentFormAnt.h"
#include "scenes/game/GameSceneParts.h"

void BuildAdvertising(GameSceneContext& ctx) {
  GameObject* ads = GameObject::Create("ADManager");
  ADManager* manager = ads->AddComponent<ADManager>();
  manager->sonidoRecompensa = ctx.sounds.reward;
  manager->banner_tipo = TIPO_BANNER::BANNER_PEQUEÑO_ABAJO;

  GameObject* consent = GameObject::Create("ConsentForm");
  consent->AddComponent<ConstentFormAnt>()->seCargaAutoEnAwake = true;
}
