#pragma once
// One promoted game of the remote "cross_promotion" list: its name, the web address of its icon
// and its store link (keys "game", "urlIcon", "urlPlayStore" inside "crossItems"). An entry that
// also names a clip ("videoCode", with an optional "title") is a video entry: its button plays
// the clip in the game's own video window instead of opening a link. It is a remote value, so it
// sits here, where the game manager (which keeps the list) and the more-games list (which shows
// it, social/CrossPromoItem) both reach it.
#include <string>

#include <nlohmann/json.hpp>

struct CrossPromoEntry {
  std::string game;
  std::string urlIcon;
  std::string urlPlayStore;
  std::string title;      // shown on video entries
  std::string videoCode;  // non-empty: a video entry playing that clip
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoEntry, game, urlIcon, urlPlayStore, title, videoCode)
