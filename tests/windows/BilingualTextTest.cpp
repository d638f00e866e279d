// A field that carries both languages as "Spanish / English" shows the player's half; any other
// text is shown whole in both languages.
#include <gtest/gtest.h>

#include "windows/BilingualText.h"

namespace {
TEST(BilingualTextTest, EachLanguageGetsItsHalfAndAPlainTextStaysWhole) {
  struct Case {
    const char* text;
    const char* spanish;
    const char* english;
  };
  const Case cases[] = {
      {"Nació en 1923. / It was born in 1923.", "Nació en 1923.", "It was born in 1923."},
      {"VÍDEO / VIDEO", "VÍDEO", "VIDEO"},
      {"Una sola frase para los dos", "Una sola frase para los dos", "Una sola frase para los dos"},
      {"1/2 de la liga", "1/2 de la liga", "1/2 de la liga"},  // a slash without spaces is no separator
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BilingualText::Half(c.text, false), c.spanish);
    EXPECT_EQ(BilingualText::Half(c.text, true), c.english);
  }
}
}  // namespace
