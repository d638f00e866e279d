#pragma once
// One promoted game of the remote "cross_promotion" list: its name, the web address of its icon
// and its store link (keys "game", "urlIcon", "urlPlayStore" inside "crossItems"). An entry that
// also names a clip ("videoCode", with an optional "title") is a video entry: its button plays
// the clip in the game's own video window instead of opening a link. It is a remote value, so it
// sits here, where the game manager (which keeps the list) and the more-games list (which shows
// it, social/CrossPromoItem) both reach it, and so does the reader of a served list.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct CrossPromoEntry {
  std::string game;
  std::string urlIcon;
  std::string urlPlayStore;
  std::string title;      // shown on video entries
  std::string videoCode;  // non-empty: a video entry playing that clip

  // The list shows at most this many games, whatever the server sends.
  static constexpr size_t MAX_ENTRIES = 200;
  // Reads the "crossItems" of a served list into out (empty when the text names none). An entry
  // that is not a record of text fields is dropped alone, and entries past MAX_ENTRIES are not
  // read; each writes one error line saying what was dropped. False (out untouched, an error
  // line) when the text is not a JSON object or "crossItems" is not a list.
  static bool ReadList(std::string_view text, std::vector<CrossPromoEntry>& out);
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoEntry, game, urlIcon, urlPlayStore, title, videoCode)
