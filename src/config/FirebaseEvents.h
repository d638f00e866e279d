#pragma once
// The one component through which the game reports what the player does to the analytics
// service: levels started, power-ups paid for, promoted games opened, shares and ad views. Each
// operation sends exactly one event with exactly one string parameter, at once; nothing is
// counted, batched or sent on its own. Without an analytics service the calls do nothing.
#include <string>

#include "platform/core/Component.h"

class FirebaseEvents : public Component {
public:
  // The single live component (the first one created), or nullptr. Callers test it first.
  static inline FirebaseEvents* instance = nullptr;

  // Singleton: keeps the first; a later one destroys only itself. The object survives loads.
  void Awake() override;
  void OnDestroy() override;

  // Level-start event, level parameter = lvl (the level's number counted from 1, as text).
  void LevelStart(const std::string& lvl);
  // Spend-virtual-currency event, item-name parameter = itemName ("Bomba", "Lupa").
  void EventSpendVirtualCurrency(const std::string& itemName);
  // "game_shared", creative-name parameter = "shared".
  void OnShareEvent();
  // "crosspromo", item-name parameter = the promoted game's name.
  void ShowCrosspromo(const std::string& name);
  // "Game_Shared", item-name parameter = where the share came from ("inGame" or a window).
  void ShareGame(const std::string& scene);
  // "ad_view", level-name parameter = scene.
  void AdView(const std::string& scene);

private:
  static void Send(const std::string& event, const std::string& parameter, const std::string& value);
};
