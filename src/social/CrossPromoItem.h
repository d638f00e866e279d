#pragma once
// The cross-promotion list's record: one promoted game with its name, the web address of its
// icon and its store link, as the remote "cross_promotion" JSON gives them (keys "game",
// "urlIcon", "urlPlayStore" inside "crossItems"). The component carries the same list shape; the
// game manager parses into its own GameManager::Item.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

class CrossPromoItem : public Component {
public:
  struct Item {
    std::string game;
    std::string urlIcon;
    std::string urlPlayStore;
  };
  std::vector<Item> crossItems;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoItem::Item, game, urlIcon, urlPlayStore)
