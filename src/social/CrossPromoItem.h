#pragma once
// The cross-promotion list's record: one promoted game with its name, the web address of its
// icon and its store link, as the remote "cross_promotion" JSON gives them (keys "game",
// "urlIcon", "urlPlayStore" inside "crossItems"). An entry that also names a clip ("videoCode",
// with an optional "title") is a video entry: its button plays the clip in the game's own video
// window instead of opening a link. The component carries the same list shape; the game manager
// parses into its own GameManager::Item.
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
    std::string title;      // shown on video entries
    std::string videoCode;  // non-empty: a video entry playing that clip
  };
  std::vector<Item> crossItems;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoItem::Item, game, urlIcon, urlPlayStore, title, videoCode)
