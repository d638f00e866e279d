#pragma once
// The cross-promotion list: its record is config/CrossPromoEntry (one promoted game, as the
// remote "cross_promotion" JSON gives it, and CrossPromoEntry::ReadList reads a served list). The
// component carries the list's shape; the game manager keeps the parsed list in GameManager::Item.
#include <cstddef>
#include <string>
#include <vector>

#include "config/CrossPromoEntry.h"
#include "platform/core/Component.h"

class CrossPromoItem : public Component {
public:
  using Item = CrossPromoEntry;
  std::vector<Item> crossItems;

  // The list shows at most this many games, whatever the server sends.
  static constexpr size_t MAX_ENTRIES = CrossPromoEntry::MAX_ENTRIES;
};
