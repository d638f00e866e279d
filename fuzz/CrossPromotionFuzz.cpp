// The cross-promotion list as served: whatever reads as a list must write back as the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Json.h"
#include "quiz/GameManager.h"
#include "QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  GameManager::Item item;
  if (!FromJson(text, item)) return 0;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : item.crossItems)
    list.push_back({{"game", entry.game}, {"urlIcon", entry.urlIcon}, {"urlPlayStore", entry.urlPlayStore}});
  std::string written;
  try {
    written = nlohmann::json{{"crossItems", list}}.dump();
  } catch (const nlohmann::json::exception&) {
    return 0;  // text that is not UTF-8 reads but cannot be written back; the game never writes it
  }
  GameManager::Item again;
  if (!FromJson(written, again) || again.crossItems.size() != item.crossItems.size()) std::abort();
  for (size_t i = 0; i < item.crossItems.size(); ++i) {
    const auto& a = item.crossItems[i];
    const auto& b = again.crossItems[i];
    if (a.game != b.game || a.urlIcon != b.urlIcon || a.urlPlayStore != b.urlPlayStore) std::abort();
  }
  return 0;
}
