/*
 * Reads JSON text into plain structs and back again, with log capture on throughout so that a good
 * read can be shown to log nothing and a bad one to log a single error.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"

namespace {
struct Promo {
  std::string nombre = "sin nombre";
  std::string url;
  int prioridad = 5;
  std::vector<std::string> tags;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Promo, nombre, url, prioridad, tags)

struct PromoList {
  std::vector<Promo> items;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoList, items)
}  // namespace

TEST(JsonTest, FillsRecordsByFieldNameKeepsDefaultsAndRefusesBadText) {
  Debug::StartCapture();
  PromoList list;
  // The key "extra" matches no field of Promo and is passed over without an error.
  ASSERT_TRUE(FromJson(R"({"items":[{"nombre":"Gota Roja","url":"https://a.example","extra":1},{"prioridad":1}]})", list));
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].nombre, "Gota Roja");
  EXPECT_EQ(list.items[0].prioridad, 5);  // missing: default kept
  EXPECT_EQ(list.items[1].nombre, "sin nombre");
  EXPECT_EQ(list.items[1].prioridad, 1);
  EXPECT_TRUE(Debug::Captured().empty());

  // Malformed text and a wrong type both fail with one error line and leave the record as it was.
  for (const char* bad : {R"({"items":[{"nombre":"x"})", R"({"items":[{"prioridad":"alta"}]})", "", "[1,2]"}) {
    SCOPED_TRACE(bad);
    // Drops the error of the previous round, so the count of one below belongs to this text alone.
    Debug::ClearCapture();
    EXPECT_FALSE(FromJson(bad, list));
    EXPECT_EQ(list.items.size(), 2u);
    ASSERT_EQ(Debug::Captured().size(), 1u);
    EXPECT_EQ(Debug::Captured()[0].level, LogLevel::ERROR);
  }

  // The failed reads left list with its two items, so the round trip has an items[0] to compare.
  PromoList back;
  ASSERT_TRUE(FromJson(ToJson(list), back));
  EXPECT_EQ(back.items[0].url, "https://a.example");
  Debug::StopCapture();
}
