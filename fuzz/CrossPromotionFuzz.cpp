// The cross-promotion list as served: the list the game reads as the text streams by must be the
// one a whole document gives (at most the first 200 good entries, bad ones dropped alone), for
// any text, and for lists as long as the largest body the game accepts. An input whose first
// byte is 1 to 19 has its entries repeated up to 64 B << (byte - 1), the body limit at most, and
// the rest is the list's text; any other input is the list's text alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/CrossPromoEntry.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "QuietLog.h"

namespace {
using Item = CrossPromoEntry;

bool Same(const std::vector<Item>& a, const std::vector<Item>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Item& x, const Item& y) {
    return x.game == y.game && x.urlIcon == y.urlIcon && x.urlPlayStore == y.urlPlayStore && x.title == y.title &&
           x.videoCode == y.videoCode;
  });
}

// One entry as a document reads it: the record, or nothing when it is not a record of text fields.
bool ReadEntry(const nlohmann::json& entry, Item& out) {
  try {
    out = entry.get<Item>();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  size_t scale = size > 0 && data[0] >= 1 && data[0] <= 19 ? data[0] : 0;
  std::string text(reinterpret_cast<const char*>(data) + (scale ? 1 : 0), size - (scale ? 1 : 0));

  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  bool readable = !document.is_discarded() && document.is_object() &&
                  (!document.contains("crossItems") || document["crossItems"].is_array());
  std::vector<Item> streamed;
  if (CrossPromoEntry::ReadList(text, streamed) != readable) std::abort();
  if (!readable) return 0;
  const nlohmann::json entries = document.value("crossItems", nlohmann::json::array());
  std::vector<Item> expected;
  for (const nlohmann::json& entry : entries) {
    if (expected.size() == CrossPromoEntry::MAX_ENTRIES) break;
    Item item;
    if (ReadEntry(entry, item)) expected.push_back(std::move(item));
  }
  if (!Same(streamed, expected)) std::abort();

  // The same entries over and over.
  if (scale == 0 || entries.empty()) return 0;
  size_t target = std::min<size_t>(size_t(64) << (scale - 1), DesktopRemoteConfig::MAX_BODY_BYTES);
  std::vector<std::string> pieces;
  std::vector<bool> good;
  for (const nlohmann::json& entry : entries) {
    pieces.push_back(entry.dump());
    Item unused;
    good.push_back(ReadEntry(entry, unused));
  }
  std::string longList = "{\"crossItems\":[";
  expected.clear();
  for (size_t i = 0; longList.size() + pieces[i % pieces.size()].size() + 2 <= target; ++i) {
    if (i) longList += ',';
    longList += pieces[i % pieces.size()];
    Item item;
    if (expected.size() < CrossPromoEntry::MAX_ENTRIES && good[i % pieces.size()] &&
        ReadEntry(entries[i % pieces.size()], item))
      expected.push_back(std::move(item));
  }
  longList += "]}";
  streamed.clear();
  if (!CrossPromoEntry::ReadList(longList, streamed) || !Same(streamed, expected)) std::abort();
  return 0;
}
