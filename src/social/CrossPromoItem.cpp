/*
 * Turns the served more-games JSON into a list of items, forgiving single bad entries but not a
 * wrong overall shape. On a false return `out` is untouched; on success it is replaced whole.
 */
#include "social/CrossPromoItem.h"

#include "platform/core/Debug.h"

bool CrossPromoItem::ReadList(std::string_view text, std::vector<Item>& out) {
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_object()) {
    Debug::LogError("The more-games list is not a JSON object; no list is shown.");
    return false;
  }
  // A missing "crossItems" is no error: the result is an empty list and true.
  auto items = list.find("crossItems");
  if (items != list.end() && !items->is_array()) {
    Debug::LogError("The more-games list's \"crossItems\" is not a list; no list is shown.");
    return false;
  }
  std::vector<Item> read;
  std::vector<size_t> bad;  // positions, from 1, of the entries dropped for their content
  size_t taken = 0;         // entries looked at, good or bad
  if (items != list.end()) {
    for (const nlohmann::json& entry : *items) {
      // Only good entries count towards the limit. With a limit of 3 and a bad second entry, four
      // entries are looked at.
      if (read.size() == MAX_ENTRIES) break;
      ++taken;
      try {
        read.push_back(entry.get<Item>());
      } catch (const nlohmann::json::exception&) {
        bad.push_back(taken);
      }
    }
  }
  if (!bad.empty()) {
    // A few positions are enough to find the fault; the rest are counted.
    std::string positions;
    for (size_t i = 0; i < bad.size() && i < 5; ++i) positions += (i ? ", " : "") + std::to_string(bad[i]);
    if (bad.size() > 5) positions += " and " + std::to_string(bad.size() - 5) + " more";
    Debug::LogError("The more-games list: entr" + std::string(bad.size() == 1 ? "y " : "ies ") + positions +
                    " (not a record of text fields) dropped.");
  }
  // Fewer taken than present means the limit stopped the loop, so the entries after `taken` were
  // not examined.
  if (items != list.end() && taken < items->size())
    Debug::LogError("The more-games list has " + std::to_string(items->size()) + " entries; only " +
                    std::to_string(MAX_ENTRIES) + " are shown, entries " + std::to_string(taken + 1) + " to " +
                    std::to_string(items->size()) + " dropped.");
  out = std::move(read);
  return true;
}
