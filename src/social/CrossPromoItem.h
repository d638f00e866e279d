#pragma once
// The cross-promotion list: its record is config/CrossPromoEntry (one promoted game, as the
// remote "cross_promotion" JSON gives it). The component carries the list's shape; the game
// manager parses into its own GameManager::Item with ReadList.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/CrossPromoEntry.h"
#include "platform/core/Component.h"

class CrossPromoItem : public Component {
public:
  using Item = CrossPromoEntry;
  std::vector<Item> crossItems;

  // The list shows at most this many games, whatever the server sends.
  static constexpr size_t MAX_ENTRIES = 200;
  // Reads the "crossItems" of a served list into out (empty when the text names none). An entry
  // that is not a record of text fields is dropped alone, and entries past MAX_ENTRIES are not
  // read; each writes one error line saying what was dropped. False (out untouched, an error
  // line) when the text is not a JSON object or "crossItems" is not a list.
  static bool ReadList(std::string_view text, std::vector<Item>& out);
};
