// The content checker: a clean pack reports nothing and returns 0; each kind of problem gives
// one line with its row or entry, and the status 1. Also run on the bundled pack when it is built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"
#include "quiz/ContentValidator.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Each test writes its own small pack into a temporary folder and compares the checker's whole
// report, so the wording and order of the lines are fixed too.
class ContentValidatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With an empty root the paths below would become relative, and the tests would write into the
    // working directory. The fatal assertion stops before any folder is made.
    ASSERT_FALSE(root.empty());
    fs::create_directories(assets / "Resources");
  }

  void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the checker opens it.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The six pictures of the level in row `row` with ID `id`.
  void Pictures(const std::string& id, const std::string& nivel) {
    // The two numbers differ by design: `id` is the table's first field minus one, while `nivel`
    // is the row's position counted from 1. A table whose first row starts with 1 needs "000" and
    // "001".
    fs::path r = assets / "Resources";
    Write(r / "IMAGENES EMBLEMIX" / ("FOTO_00" + id + ".png"), "x");
    Write(r / "CORRECTAS EMBLEMIX" / ("CORRECTO_00" + id + ".png"), "x");
    for (int k = 0; k < 4; ++k)
      Write(r / "RESPUESTAS EMBLEMIX" / ("NIVEL " + nivel + "_0000" + std::to_string(k) + ".png"), "x");
  }
  int Run(const std::string& table, const std::optional<std::string>& order, std::string& output) {
    Write(root / "table.txt", table);
    std::optional<std::string> orderFile;
    // An empty optional means no order file is passed at all, which differs from passing a file
    // with nothing in it.
    if (order) {
      Write(root / "order.txt", *order);
      orderFile = (root / "order.txt").string();
    }
    std::ostringstream out;
    int status = RunValidate((root / "table.txt").string(), orderFile, assets.string(), out);
    output = out.str();
    return status;
  }

  TempDir scratch{"emblemix-check"};
  // Members are initialised in the order they are declared, so `scratch` must stay above `root`,
  // and `root` before `assets`, as each is built from the one before.
  fs::path root = scratch.path(), assets = root / "assets";
};

TEST_F(ContentValidatorTest, ACleanPackReportsNothing) {
  Pictures("000", "001");
  Pictures("001", "002");
  Write(assets / "Resources" / "PATROCINIOS" / "Taller.png", "x");
  std::string output;
  // The clean table also covers harmless variations: a CRLF line end, a last row without a
  // newline, an empty sponsor that needs no icon, and an order that differs from the table's.
  int status = Run("1,a,b,c,d,e,f,g,Taller,https://x.example\r\n2,a,b,c,d,e,f,g,,", std::string("001 000"), output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output, (root / "table.txt").string() + ": 2 rows, 0 problems\n");
}

TEST_F(ContentValidatorTest, EveryProblemGetsOneLine) {
  Pictures("000", "001");
  // Skipped rows still count towards the position, so the row starting with 2 is row 3. It has ID
  // 001 but takes its answer pictures from level 003.
  Pictures("001", "003");
  std::ofstream(root / "outside.png") << "x";
  std::string table = "1,a,b,c,d,e,f,g,Nadie,l\n"   // sponsor icon missing
                      "3,too,short\n"               // skipped
                      "2,a,b,c,d,e,f,g,../../outside,l\n"  // leaves the assets
                      "1,a,b,c,d,e,f,g,,l\n"        // duplicate ID, and no pictures for row 4
                      "x,a,b,c,d,e,f,g,,l\n";       // skipped, then an empty row
  std::string output;
  // Two spaces in a row enclose an empty entry, so "999" is entry 4. The twelve problems are ten
  // from the rows, five of them in row 4, and two from the order. Row 4 repeats ID 000, whose
  // other two pictures exist, so only its answers are missing.
  int status = Run(table, std::string("000 001  999"), output);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output,
            "row 1: missing sponsor icon \"PATROCINIOS/Nadie\"\n"
            "row 2: skipped by the game: it has 3 fields, 10 needed\n"
            "row 3: sponsor icon \"../../outside\" leaves the assets folder\n"
            "row 4: duplicate ID 000 (first at row 1)\n"
            "row 4: missing picture \"RESPUESTAS EMBLEMIX/NIVEL 004_00000\"\n"
            "row 4: missing picture \"RESPUESTAS EMBLEMIX/NIVEL 004_00001\"\n"
            "row 4: missing picture \"RESPUESTAS EMBLEMIX/NIVEL 004_00002\"\n"
            "row 4: missing picture \"RESPUESTAS EMBLEMIX/NIVEL 004_00003\"\n"
            "row 5: skipped by the game: its first field \"x\" is not an integer\n"
            "row 6: skipped by the game: the row is empty\n"
            "order entry 3: \"\" matches no level\n"
            "order entry 4: \"999\" matches no level\n" +
                (root / "table.txt").string() + ": 6 rows, 12 problems\n");
}

TEST_F(ContentValidatorTest, RawBytesAreEscapedAndOverlongNamesSaidSo) {
  Pictures("000", "001");
  Pictures("001", "002");
  std::string table = "1,a,b,c,d,e,f,g," + std::string(5000, 'n') + ",l\n2,a,b,c,d,e,f,g,Ta\x01ller,l";
  std::string output;
  // The literal is split so that "\0" is not read together with "01" as one octal escape. The
  // length of 8 is needed because the string would otherwise end at the zero byte. Entry 2 is
  // therefore "0", a zero byte and "01", which does not match 001 and leaves that level without an
  // entry.
  EXPECT_EQ(Run(table, std::string("000 0\0" "01", 8), output), 1);
  EXPECT_EQ(output,
            "row 1: sponsor icon name too long (5000 characters, at most 251)\n"
            "row 2: missing sponsor icon \"PATROCINIOS/Ta\\x01ller\"\n"
            "order entry 2: \"0\\x0001\" matches no level\n"
            "order: no entry for level 001 (row 2), so the game never shows it\n" +
                (root / "table.txt").string() + ": 2 rows, 4 problems\n");
}

// Mistakes that leave every row readable but change what the game plays: a comma inside the
// story shifts the sponsor and its link, and an order that repeats a level and leaves one out
// makes the game play fewer levels than the table has.
TEST_F(ContentValidatorTest, ACommaInsideAFieldAndAnOrderThatRepeatsOrLeavesOutALevelAreFound) {
  Pictures("000", "001");
  Pictures("001", "002");
  Pictures("002", "003");
  Write(assets / "Resources" / "PATROCINIOS" / "Taller.png", "x");
  // The extra comma in row 2 makes 11 fields and pushes " by the sea" into the sponsor's place.
  // Only the field count is reported, with no further line about a missing icon.
  std::string table = "1,a,b,c,d,e,f,g,Taller,l\n"
                      "2,a,b,c,d,e,f,born in 1923, by the sea,Taller,l\n"
                      "3,a,b,c,d,e,f,g,,";
  std::string output;
  // The order has three entries for three levels, so comparing counts would find nothing. The
  // repeated 002 and the absent 001 each get a line.
  EXPECT_EQ(Run(table, std::string("002 000 002"), output), 1);
  EXPECT_EQ(output,
            "row 2: it has 11 fields, a row has 10 (a comma inside a field?)\n"
            "order entry 3: \"002\" repeats entry 1\n"
            "order: no entry for level 001 (row 2), so the game never shows it\n" +
                (root / "table.txt").string() + ": 3 rows, 3 problems\n");
}

TEST_F(ContentValidatorTest, UnreadableFilesAreReported) {
  std::ostringstream out;
  EXPECT_EQ(RunValidate((root / "none.txt").string(), std::nullopt, assets.string(), out), 1);
  EXPECT_NE(out.str().find("cannot read the question table"), std::string::npos);
}

TEST(ContentPackValidation, TheBundledPackIsClean) {
  fs::path content = fs::path(EMBLEMIX_SOURCE_DIR) / "content";
  fs::path assets = EMBLEMIX_ASSETS_DIR;
  // Both the table and the pictures are needed. If either is absent the test is skipped, so a
  // checkout without the built pack does not fail.
  if (!fs::exists(content / "preguntas.txt") || !fs::exists(assets / "Resources" / "IMAGENES EMBLEMIX"))
    GTEST_SKIP() << "the content pack is not built";
  std::ostringstream out;
  // Debug output to stderr is off only during the run and is switched back on before the
  // expectation. On failure the report itself is printed as the message.
  Debug::SetStderr(false);
  int status = RunValidate((content / "preguntas.txt").string(), (content / "order.txt").string(), assets.string(), out);
  Debug::SetStderr(true);
  EXPECT_EQ(status, 0) << out.str();
}
}  // namespace
