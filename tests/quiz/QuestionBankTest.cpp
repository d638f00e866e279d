// The question bank: how the table text becomes levels (row and field cutting, IDs, answer
// pictures by row position, the row limit, rows that cannot make a level, sponsor names that try
// to leave the assets folder), which table text is used, and the remote reorder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <type_traits>

#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/resources/Resources.h"
#include "quiz/GameManager.h"
#include "quiz/GeneradorPreguntas.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// A row of the game's table with first field n and fields named after n.
std::string Row(int n) {
  // Row(7) gives "7,Pe7,Pi7,A7,B7,C7,D7,X7,S7,L7": ten fields, the number a game row needs. The
  // level's ID is one less than the first field, so tests expect "006" for it.
  std::string s = std::to_string(n);
  return s + ",Pe" + s + ",Pi" + s + ",A" + s + ",B" + s + ",C" + s + ",D" + s + ",X" + s + ",S" + s + ",L" + s;
}

// A level's texts view the shared table text; one made from a temporary string would dangle,
// so the record refuses it at compile time while still taking literals and lasting strings.
static_assert(!std::is_assignable_v<TableText&, std::string&&>);
static_assert(!std::is_constructible_v<TableText, std::string&&>);
static_assert(std::is_assignable_v<TableText&, const std::string&>);
static_assert(std::is_assignable_v<TableText&, const char*>);
static_assert(std::is_assignable_v<TableText&, std::string_view>);

// The separator goes between rows and not after the last one, so the text does not end in an extra
// empty row. A range with from above to gives an empty string.
std::string Rows(int from, int to, const std::string& separator = "\n") {
  std::string text;
  for (int n = from; n <= to; ++n) text += (n > from ? separator : "") + Row(n);
  return text;
}

// The sprite's file relative to the assets' "Resources/" folder, or "" for no sprite.
std::string FileOf(const SpritePtr& sprite, const fs::path& resources) {
  // fs::relative resolves both paths before comparing them, so a temporary folder reached through
  // a symbolic link still gives the short form. A null sprite turns into a failed comparison
  // instead of a crash.
  return sprite ? fs::relative(sprite->texture->Path(), resources).string() : "";
}

std::vector<std::string> Ids(const std::vector<Question>& list) {
  std::vector<std::string> ids;
  for (const Question& q : list) ids.emplace_back(q.ID);
  return ids;
}

// GoogleTest makes a new fixture object for each test, so the engine, store and folder start fresh
// there. Passes of a loop inside one test share them, which is why those loops remove objects and
// clear the store themselves.
class QuestionBankTest : public ::testing::Test {
protected:
  void SetUp() override {
    Debug::SetStderr(false);
    Debug::StartCapture();
    // Checked before any folder is made: with an empty root, "assets/Resources" would be a
    // relative path and would land in the working directory. A fatal failure here also keeps the
    // test body from running.
    ASSERT_FALSE(root.empty());
    fs::create_directories(resources);
    // The store must be in place before a manager is created, because creation already reads the
    // table from it. The fixture keeps its own pointer so that tests can prepare and inspect the
    // keys.
    engine.services.Set<PreferencesStore>(prefs);
  }
  // GoogleTest runs this even after a fatal failure in SetUp, so the log settings, which are
  // shared by the whole program, do not carry over into later tests.
  void TearDown() override {
    Debug::StopCapture();
    Debug::SetStderr(true);
  }

  // Picture files are only resolved, never decoded, so empty files do.
  void Picture(const std::string& path) {
    // The extension is appended as text, and the parent folders are made because the names contain
    // one, as in "PATROCINIOS/S".
    fs::path file = resources / (path + ".png");
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // caller goes on.
    std::ofstream(file, std::ios::binary).put('\0');
  }

  // The remote configuration component as the start-up scene leaves it; disabled so that it
  // does not read its keys again here.
  RemoteConfigMain* Remote(const std::string& table, const std::string& holderOrder = "") {
    auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
    remote->SetEnabled(false);
    remote->preguntasEmblemix = table;
    remote->holderOrder = holderOrder;
    // Without this check an empty order would still reach the final push_back and give a list with
    // one empty entry instead of an empty list.
    if (!holderOrder.empty()) {
      size_t start = 0;
      // Cuts at single spaces: for "005 002" the space is found at 3, "005" is pushed and start
      // becomes 4; the line after the loop then adds "002". Two spaces in a row would give an
      // empty entry.
      for (size_t space; (space = holderOrder.find(' ', start)) != std::string::npos; start = space + 1)
        remote->order->push_back(holderOrder.substr(start, space - start));
      remote->order->push_back(holderOrder.substr(start));
    }
    return remote;
  }

  // A game manager and its question holder, created the way the game scene makes them (the
  // list is built on creation); Start runs on the next Tick.
  GameManager* Manager(bool maxPreguntas = false, int numerosDePreguntas = 0) {
    // The fields are set between AddComponent and EndBuild because the list depends on them: tests
    // read the finished list right after this method, without a Tick. A second call makes another
    // holder and points prefab at it, so prefab belongs to the latest manager.
    engine.BeginBuild();
    GameObject* holder = GameObject::Create("Preguntas");
    prefab = holder->AddComponent<QuestionPrefab>();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->preguntasPrefab = holder;
    manager->maxPreguntas = maxPreguntas;
    manager->numerosDePreguntas = numerosDePreguntas;
    engine.EndBuild();
    return manager;
  }

  // The remote component has to exist first, since the manager picks its table while it is being
  // created.
  GameManager* Built(const std::string& table) {
    Remote(table);
    return Manager();
  }

  // Counts every captured line of level ERROR, whatever its source, so an expected count also
  // catches errors the test did not foresee.
  static int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Debug::Captured()) n += line.level == LogLevel::ERROR;
    return n;
  }

  // The order of these members matters: root is initialised from scratch, resources and assets
  // from root. Destruction runs in reverse, so assets goes before scratch, and the engine goes
  // last.
  Engine engine;
  std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
  QuestionPrefab* prefab = nullptr;
  TempDir scratch{"emblemix-bank"};
  fs::path root = scratch.path(), resources = root / "assets" / "Resources";
  ScopedAssets assets{(root / "assets").string()};
};

TEST_F(QuestionBankTest, OneRowFillsEveryFieldOfItsLevel) {
  for (std::string path : {"IMAGENES EMBLEMIX/FOTO_00000", "CORRECTAS EMBLEMIX/CORRECTO_00000", "PATROCINIOS/S",
                           "RESPUESTAS EMBLEMIX/NIVEL 001_00000", "RESPUESTAS EMBLEMIX/NIVEL 001_00001",
                           "RESPUESTAS EMBLEMIX/NIVEL 001_00002", "RESPUESTAS EMBLEMIX/NIVEL 001_00003"})
    Picture(path);
  GameManager* manager = Built("1,Pe,Pi,A,B,C,D,X,S,L");

  ASSERT_EQ(manager->questionsList->size(), 1u);
  const Question& q = manager->questionsList->front();
  EXPECT_EQ(q.ID, "000");
  EXPECT_EQ(q.nivel, "001");
  EXPECT_EQ(q.pregunta, (std::array<TableText, 2>{"Pe", "Pi"}));
  EXPECT_EQ(q.soluciones, (std::array<TableText, 4>{"A", "B", "C", "D"}));
  EXPECT_EQ(q.correcta, "A");
  EXPECT_EQ(q.textoExplica, (std::array<TableText, 2>{"X", "X"}));
  EXPECT_EQ(q.urlPatrocinio, "L");
  EXPECT_EQ(FileOf(q.Image(), resources), "IMAGENES EMBLEMIX/FOTO_00000.png");
  EXPECT_EQ(FileOf(q.ImageCorrecta(), resources), "CORRECTAS EMBLEMIX/CORRECTO_00000.png");
  EXPECT_EQ(FileOf(q.IconoPatrocinio(), resources), "PATROCINIOS/S.png");
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(FileOf(q.Icono(k), resources), "RESPUESTAS EMBLEMIX/NIVEL 001_0000" + std::to_string(k) + ".png");
  EXPECT_EQ(manager->totalPreguntas, 1);
  EXPECT_EQ(manager->numerosDePreguntas, 1);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(QuestionBankTest, LogosFollowTheIdAndAnswerPicturesTheRowPosition) {
  Picture("IMAGENES EMBLEMIX/FOTO_00024");
  Picture("RESPUESTAS EMBLEMIX/NIVEL 002_00003");
  // First fields and positions are made to disagree. The row starting with 25 is the second one,
  // so its logo uses ID 25 - 1 = "024" while its answer pictures use level "002".
  GameManager* manager = Built(Row(7) + "\n" + Row(25));

  ASSERT_EQ(manager->questionsList->size(), 2u);
  const Question& second = (*manager->questionsList)[1];
  EXPECT_EQ(second.ID, "024");
  EXPECT_EQ(second.nivel, "002");
  EXPECT_EQ(FileOf(second.Image(), resources), "IMAGENES EMBLEMIX/FOTO_00024.png");
  EXPECT_EQ(FileOf(second.Icono(3), resources), "RESPUESTAS EMBLEMIX/NIVEL 002_00003.png");
  // Missing pictures leave their fields empty; the level is still built.
  EXPECT_EQ(second.ImageCorrecta(), nullptr);
  EXPECT_EQ((*manager->questionsList)[0].Image(), nullptr);
}

TEST_F(QuestionBankTest, TabsAndNewlinesCutRowsAlikeAndCarriageReturnsStay) {
  struct Case {
    std::string separator;
    std::string firstUrl;
  };
  // With "\r\n" the cut falls at the newline, so the carriage return stays on the last field of
  // the row before it: "L1\r".
  for (const Case& c : {Case{"\n", "L1"}, Case{"\t", "L1"}, Case{"\r\n", "L1\r"}}) {
    SCOPED_TRACE(testing::PrintToString(c.separator));
    // Removes the manager and remote component of the previous pass so that this pass builds from
    // its own table. The store keeps the previous table, but three served levels against three
    // stored ones are enough to be accepted.
    engine.DestroyImmediate(GameObject::Find("GameManager"));
    engine.DestroyImmediate(GameObject::Find("RemoteConfig"));
    GameManager* manager = Built(Rows(1, 3, c.separator));
    ASSERT_EQ(manager->questionsList->size(), 3u);
    EXPECT_EQ(Ids(*manager->questionsList), (std::vector<std::string>{"000", "001", "002"}));
    EXPECT_EQ((*manager->questionsList)[0].urlPatrocinio, c.firstUrl);
    EXPECT_EQ((*manager->questionsList)[2].urlPatrocinio, "L3");  // the last row has no line end
    EXPECT_EQ((*manager->questionsList)[1].textoExplica[0], "X2");
  }
}

TEST_F(QuestionBankTest, IdsAndLevelNumbersAreWrittenWithThreeDigits) {
  struct IdCase {
    int32_t n;
    const char* id;
  };
  for (IdCase c : {IdCase{1, "000"}, {10, "009"}, {11, "010"}, {25, "024"}, {100, "099"}, {101, "100"},
                   {150, "149"}, {1001, "1000"}, {0, "00-1"}, {-7, "00-8"},
                   // the extremes a row's first field can hold fit the record's own text
                   {INT32_MIN, "00-2147483649"}, {INT32_MAX, "2147483646"}})
    EXPECT_EQ(QuestionTable::IdFromNumber(c.n), c.id) << c.n;
  EXPECT_EQ(QuestionTable::NivelFromIndex(0), "001");
  EXPECT_EQ(QuestionTable::NivelFromIndex(98), "099");
  EXPECT_EQ(QuestionTable::NivelFromIndex(999), "1000");

  // The table itself: first fields with a sign count as decimal integers.
  GameManager* manager = Built(Row(101) + "\n" + "+11,a,b,c,d,e,f,g,h,i");
  EXPECT_EQ(Ids(*manager->questionsList), (std::vector<std::string>{"100", "010"}));
}

TEST_F(QuestionBankTest, RowLimit) {
  struct Case {
    bool maxPreguntas;
    int limit;
    int rows;
    size_t built;
    bool maxAfter;
  };
  // A limit above the row count builds all rows and switches maxPreguntas off; a limit equal to it
  // leaves the flag on. With the flag off the limit is ignored, and a limit of 0 with the flag on
  // builds nothing.
  for (Case c : {Case{true, 50, 30, 30, false}, Case{true, 2, 3, 2, true}, Case{false, 2, 3, 3, false},
                 Case{true, 30, 30, 30, true}, Case{true, 0, 3, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " of " + std::to_string(c.rows));
    engine.DestroyImmediate(GameObject::Find("GameManager"));
    engine.DestroyImmediate(GameObject::Find("RemoteConfig"));
    // Needed because a used table is stored: after the 30-row pass, a served table of 3 rows would
    // fall below half of the stored one and be refused.
    prefs->DeleteAll();
    Remote(Rows(1, c.rows));
    GameManager* manager = Manager(c.maxPreguntas, c.limit);
    EXPECT_EQ(manager->questionsList->size(), c.built);
    EXPECT_EQ(manager->maxPreguntas, c.maxAfter);
    EXPECT_EQ(manager->totalPreguntas, int(c.built));
    EXPECT_EQ(manager->numerosDePreguntas, int(c.built));
  }
}

TEST_F(QuestionBankTest, RowsThatCannotMakeALevelAreSkippedAndNamed) {
  // Seven rows by position: 1 and 6 are good, 2 is short, 3 starts with a word, 4 is empty and 5
  // starts with a number too large for 32 bits. The final newline opens an empty row 7.
  std::string table = Row(1) + "\n" + "2,only,five,fields,here" + "\n" + "tres,a,b,c,d,e,f,g,h,i" + "\n" +
                      "\n" + "99999999999,a,b,c,d,e,f,g,h,i" + "\n" + Row(6) + "\n";
  GameManager* manager = Built(table);

  EXPECT_EQ(Ids(*manager->questionsList), (std::vector<std::string>{"000", "005"}));
  // A skipped row keeps its place: the level after it still gets the answer pictures of row 6.
  EXPECT_EQ(manager->questionsList->back().nivel, "006");
  EXPECT_EQ(manager->totalPreguntas, 2);
  EXPECT_TRUE(Debug::Contains("Question table row 2 skipped: it has 5 fields, 10 needed", LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains("Question table row 3 skipped: its first field \"tres\" is not an integer", LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains("Question table row 4 skipped: the row is empty", LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains("Question table row 5 skipped: its first field \"99999999999\" is not an integer",
                              LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains("Question table row 7 skipped: the row is empty", LogLevel::ERROR));
  // Contains would also pass with repeated or extra messages; the count shows one error for each
  // of the rows 2, 3, 4, 5 and 7.
  EXPECT_EQ(ErrorLines(), 5);
}

TEST_F(QuestionBankTest, NoTableAtAllBuildsNothing) {
  GameManager* manager = Manager();  // no stored table, no remote configuration
  EXPECT_TRUE(manager->questionsList->empty());
  EXPECT_EQ(manager->preguntasEmblemix, "");
  EXPECT_FALSE(prefs->HasKey("preguntasEmblemix"));
  // An empty text is still cut into one row, an empty one, so the message names row 1.
  EXPECT_TRUE(Debug::Contains("Question table row 1 skipped: the row is empty", LogLevel::ERROR));
}

TEST_F(QuestionBankTest, SponsorNamesCannotReachOutsideTheAssets) {
  // A picture right beside the assets folder, which "../../x" would name.
  std::ofstream(root / "secret.png", std::ios::binary).put('\0');
  Picture("PATROCINIOS/ok");
  std::string table = "1,a,b,c,d,e,f,g,../../secret,l\n2,a,b,c,d,e,f,g,/etc/passwd,l\n3,a,b,c,d,e,f,g,ok,l";
  GameManager* manager = Built(table);

  ASSERT_EQ(manager->questionsList->size(), 3u);
  // Sponsor icons load when a win screen shows them: the refusal is said then, once per asking.
  EXPECT_EQ(ErrorLines(), 0);
  EXPECT_EQ((*manager->questionsList)[0].IconoPatrocinio(), nullptr);
  EXPECT_EQ((*manager->questionsList)[1].IconoPatrocinio(), nullptr);
  EXPECT_EQ(FileOf((*manager->questionsList)[2].IconoPatrocinio(), resources), "PATROCINIOS/ok.png");
  // The message shows the path with the sponsor folder in front, as it was asked for, and not the
  // bare name from the table.
  EXPECT_TRUE(Debug::Contains("Resources: refused path \"PATROCINIOS/../../secret\"", LogLevel::ERROR));
  EXPECT_EQ(ErrorLines(), 1);  // "PATROCINIOS//etc/passwd" stays inside and is only missing
}

TEST_F(QuestionBankTest, ChoosingTheStoredOrTheRemoteTable) {
  struct Case {
    const char* name;
    // A missing value and an empty string are different cases here: nullopt means the key is
    // absent, "" means it is present with no text.
    std::optional<std::string> stored;
    std::optional<std::string> remote;  // nullopt: no remote configuration component
    std::string used;
    std::optional<std::string> storedAfter;
  };
  // Two different tables of one row each: the text shows which was used, and equal sizes keep the
  // rule about half the levels out of the way.
  const std::string s = Row(1), r = Row(2);
  for (const Case& c : {Case{"remote replaces stored", s, r, r, r}, Case{"empty remote keeps stored", s, "", s, s},
                        Case{"no remote keeps stored", s, std::nullopt, s, s},
                        Case{"remote when none stored", std::nullopt, r, r, r},
                        Case{"empty remote when none stored", std::nullopt, "", "", ""},
                        Case{"nothing anywhere", std::nullopt, std::nullopt, "", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    engine.DestroyImmediate(GameObject::Find("GameManager"));
    engine.DestroyImmediate(GameObject::Find("RemoteConfig"));
    prefs->DeleteAll();
    if (c.stored) prefs->SetString("preguntasEmblemix", *c.stored);
    if (c.remote) Remote(*c.remote);
    GameManager* manager = Manager();
    EXPECT_EQ(manager->preguntasEmblemix, c.used);
    // Checked apart from the text, because an empty remote table with nothing stored does create
    // the key, while having no remote component leaves it absent.
    EXPECT_EQ(prefs->HasKey("preguntasEmblemix"), c.storedAfter.has_value());
    if (c.storedAfter) {
      EXPECT_EQ(prefs->GetString("preguntasEmblemix"), *c.storedAfter);
    }
  }
}

TEST_F(QuestionBankTest, AServedTableIsTakenWhenItBuildsHalfTheLevelsInUse) {
  struct Case {
    int stored, served;
    bool taken;
  };
  // A served table is taken when twice its levels reach the stored count. For 5 stored, 3 give 6
  // and pass, 2 give 4 and fail, so the half is not rounded down.
  for (Case c : {Case{4, 2, true}, Case{4, 1, false}, Case{5, 3, true}, Case{5, 2, false}, Case{1, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.served) + " served against " + std::to_string(c.stored));
    engine.DestroyImmediate(GameObject::Find("GameManager"));
    engine.DestroyImmediate(GameObject::Find("RemoteConfig"));
    Debug::ClearCapture();
    prefs->DeleteAll();
    prefs->SetString("preguntasEmblemix", Rows(1, c.stored));
    // Built serves the second table through the remote component while the first is already in the
    // store, so the manager has to choose between them.
    GameManager* manager = Built(Rows(101, 100 + c.served));
    EXPECT_EQ(manager->questionsList->size(), size_t(c.taken ? c.served : c.stored));
    // A refused table is named with its whole count.
    EXPECT_EQ(Debug::Contains("The question table from the server was refused: it makes " + std::to_string(c.served) +
                                  " levels, the table in use " + std::to_string(c.stored) + "; the table in use stays",
                              LogLevel::ERROR),
              !c.taken);
  }
}

TEST_F(QuestionBankTest, ManagerAndHolderShareOneListAndTheIdsAreRecorded) {
  GameManager* manager = Built(Rows(1, 3));
  // Compares the pointers, not the contents: both must refer to the same list, before and after
  // the first frame.
  EXPECT_EQ(prefab->questions, manager->questionsList);
  engine.Tick(1 / 60.f);
  EXPECT_EQ(prefab->questions, manager->questionsList);
  EXPECT_EQ(*manager->order, (std::vector<std::string>{"000", "001", "002"}));
  EXPECT_FALSE(Debug::Contains("reorder"));
}

TEST_F(QuestionBankTest, ReorderCondition) {
  struct Case {
    const char* name;
    std::string remoteOrder;
    int storedProgress;  // "preguntaPartida", read before the first frame
    bool holderHoldsRemoteList;
    bool reorders;
    std::vector<std::string> ids;
  };
  const std::vector<std::string> tableOrder = {"000", "001", "002", "003", "004", "005"};
  // An order of six entries is followed and one of five is not. With progress 3 the first three
  // table levels are fixed, so "005 004 003 002 001 000" places just 005, 004 and 003 after them.
  for (const Case& c :
       {Case{"six entries on a fresh start", "005 004 003 002 001 000", 0, false, true,
             {"005", "004", "003", "002", "001", "000"}},
        Case{"five entries", "004 003 002 001 000", 0, false, false, tableOrder},
        // The three levels played in table order stay in front; the order places the rest.
        Case{"progress already made", "005 004 003 002 001 000", 3, false, true, {"000", "001", "002", "005", "004", "003"}},
        Case{"the holder's own list", "005 004 003 002 001 000", 0, true, false, tableOrder}}) {
    SCOPED_TRACE(c.name);
    engine.DestroyImmediate(GameObject::Find("GameManager"));
    engine.DestroyImmediate(GameObject::Find("RemoteConfig"));
    // The log must be emptied, or the reorder message of the first case would still be found in
    // the five-entry case.
    Debug::ClearCapture();
    prefs->DeleteAll();
    // Set before the manager exists, so that the progress is there when it is read.
    prefs->SetInt("preguntaPartida", c.storedProgress);
    RemoteConfigMain* remote = Remote(Rows(1, 6), c.remoteOrder);
    GameManager* manager = Manager();
    // Has to happen after the holder is made and before the Tick, as the reorder takes place in
    // that frame. Sharing the remote list itself is what stops the reorder here.
    if (c.holderHoldsRemoteList) prefab->order = remote->order;
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Debug::Contains("reorder"), c.reorders);
    EXPECT_EQ(Ids(*manager->questionsList), c.ids);
  }
}

TEST_F(QuestionBankTest, ReorderFollowsTheRemoteListAndDropsTheRest) {
  prefs->SetString("nuevoOrden", "stored order");
  // Six entries, enough to trigger the reorder even though just three match. "999" and "abc" name
  // no level, and "0" is compared as text, so it does not match "000".
  Remote(Rows(1, 8), "005 002 005 999 abc 0");
  GameManager* manager = Manager();
  engine.Tick(1 / 60.f);

  EXPECT_EQ(Ids(*manager->questionsList), (std::vector<std::string>{"005", "002", "005"}));
  EXPECT_EQ(prefab->questions, manager->questionsList);
  // A level listed twice is there twice, with its own answer pictures.
  EXPECT_EQ((*manager->questionsList)[2].nivel, "006");
  // The total keeps the eight levels built from the table, although the list now holds three.
  EXPECT_EQ(manager->totalPreguntas, 8);
  // The reorder adds to the recorded IDs and does not replace them: the eight in table order come
  // first, then the three as played.
  EXPECT_EQ(*manager->order, (std::vector<std::string>{"000", "001", "002", "003", "004", "005", "006", "007", "005",
                                                       "002", "005"}));
  EXPECT_EQ(prefab->order, manager->order);
  // What is stored is the sequence as played, which the next launch follows.
  EXPECT_EQ(manager->nuevoOrden, "005 002 005");
  EXPECT_EQ(prefs->GetString("nuevoOrden"), "005 002 005");
}

TEST_F(QuestionBankTest, ReorderedMatchesTheListWalkedOncePerEntry) {
  std::vector<Question> list(40);
  for (size_t i = 0; i < list.size(); ++i) {
    list[i].ID = QuestionTable::IdFromNumber(int32_t(i % 13) + 1);  // repeated IDs
    list[i].nivel = QuestionTable::NivelFromIndex(i);
  }
  std::vector<std::string> order = {"004", "000", "004", "nope", "012", "", "007", "000"};
  std::vector<std::string> expected;
  for (const std::string& id : order)
    for (const Question& q : list)
      if (q.ID == id) expected.emplace_back(q.nivel);
  std::vector<std::string> got;
  for (const Question& q : QuestionTable::Reordered(list, order)) got.emplace_back(q.nivel);
  EXPECT_EQ(got, expected);
}

TEST_F(QuestionBankTest, GeneradorPreguntasBuildsFromItsTextAsset) {
  fs::create_directories(resources / "TXTs");
  std::ofstream(resources / "TXTs" / "tabla.txt", std::ios::binary)
      << "1,Pe,Pi,A,B,C,D\n12,q,r,s,t,u,v,extra,fields\nshort,row\n";
  Picture("IMAGENES/FOTO_00011");
  Picture("RESPUESTAS NIVELES/NIVEL 002_00001");
  GameObject* holder = GameObject::Create("Preguntas");
  auto* target = holder->AddComponent<QuestionPrefab>();
  auto* builder = GameObject::Create("Generador")->AddComponent<GeneradorPreguntas>();
  builder->preguntas = holder;
  builder->nombreArchivoTxt = "tabla";
  builder->maxPreguntas = true;
  builder->numerosDePreguntas = 9;  // more than the table holds
  engine.Tick(1 / 60.f);

  ASSERT_EQ(target->questions, builder->questionsList);
  ASSERT_EQ(target->questions->size(), 2u);
  const Question& q = (*target->questions)[1];
  EXPECT_EQ(q.ID, "011");
  EXPECT_EQ(q.nivel, "002");
  EXPECT_EQ(q.soluciones, (std::array<TableText, 4>{"s", "t", "u", "v"}));
  EXPECT_EQ(q.correcta, "s");
  EXPECT_EQ(FileOf(q.Image(), resources), "IMAGENES/FOTO_00011.png");
  EXPECT_EQ(FileOf(q.Icono(1), resources), "RESPUESTAS NIVELES/NIVEL 002_00001.png");
  EXPECT_EQ(q.ImageCorrecta(), nullptr);
  EXPECT_EQ(q.textoExplica, (std::array<TableText, 2>{}));
  EXPECT_EQ(q.urlPatrocinio, "");
  EXPECT_TRUE(Debug::Contains("GeneradorPreguntas: numerosDePreguntas 9 exceeds the 4 rows of \"TXTs/tabla\"",
                              LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains("GeneradorPreguntas: row 3 of \"TXTs/tabla\" skipped: it has 2 fields, 7 needed",
                              LogLevel::ERROR));
}

TEST_F(QuestionBankTest, ASecondManagerBuildsItsListThenDestroysItsObject) {
  GameManager* first = Built(Rows(1, 2));
  // No new table is given: the first manager's remote component and stored table are still there,
  // so the second list also has two levels.
  GameManager* second = Manager();
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(second->questionsList->size(), 2u);
  // Taken before the Tick because second must not be used once its object is destroyed; the Ref
  // tests false after that.
  Ref<GameObject> secondObject = second->gameObject;
  engine.Tick(1 / 60.f);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(GameManager::instance, first);
}
}  // namespace

// A table of megabytes passes from the configuration's defaults through the service, the store
// (SQLite on a file) and into the levels: all of them hold one buffer, on a first launch and on
// the next one, where the store's text is the one the levels take.
TEST(QuestionTableHeldOnce, TheConfigurationTheStoreAndTheLevelsShareOneText) {
  Debug::SetStderr(false);
  TempDir data;
  const std::string table = Rows(1, 300);
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    Engine engine;
    auto prefs = std::make_shared<SqlitePreferences>(data.str());
    engine.services.Set<PreferencesStore>(prefs);
    engine.services.Set<RemoteConfigService>(
        std::make_shared<DesktopRemoteConfig>(RemoteConfigSettings{engine.Queue(), "", data.str()}));
    auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
    remote->preguntasEmblemix = std::string(table);
    for (int i = 0; i < 60 && !remote->updateValues; ++i) engine.Tick(1 / 60.f);
    ASSERT_TRUE(remote->updateValues);

    engine.BeginBuild();
    GameObject* holder = GameObject::Create("Preguntas");
    holder->AddComponent<QuestionPrefab>();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->preguntasPrefab = holder;
    engine.EndBuild();
    ASSERT_EQ(manager->questionsList->size(), 300u);
    const SharedText& levels = manager->questionsList->front().source->text;
    EXPECT_EQ(levels, table);
    EXPECT_TRUE(levels.SharesWith(prefs->GetText("preguntasEmblemix")));
    if (launch == 1) {
      EXPECT_TRUE(levels.SharesWith(remote->preguntasEmblemix));
    }
    engine.Tick(1 / 60.f);  // the table, a default, is written once the first frame is out
    engine.Tick(1 / 60.f);
    prefs->Save();
  }
  Debug::SetStderr(true);
}

// The bundled table reaches the file only once the first frame is out. A launch killed before
// that (its files as they were then) has stored none of it, and the launch after it builds the
// same levels from the same bundled table and then stores it.
TEST(QuestionTableHeldOnce, TheBundledTableIsStoredAfterTheFirstFrameAndAKillBeforeThatLosesNothing) {
  Debug::SetStderr(false);
  const std::string table = Rows(1, 40) + "\n" + Rows(3, 4);  // repeated IDs: order matters
  auto copyStore = [](const fs::path& from, const fs::path& to) {
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
      if (fs::exists(from / name)) fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
  };
  auto storedTable = [&](const fs::path& dir) {  // what a launch on these files would find
    TempDir copy;
    copyStore(dir, copy.path());
    return SqlitePreferences(copy.str()).GetText("preguntasEmblemix").str();
  };
  TempDir data, killed;
  auto launch = [&](const fs::path& dir, const std::function<void(int)>& afterFrame) {
    Engine engine;
    engine.services.Set<PreferencesStore>(std::make_shared<SqlitePreferences>(dir.string()));
    engine.BeginBuild();
    GameObject* holder = GameObject::Create("Preguntas");
    holder->AddComponent<QuestionPrefab>();
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->preguntasPrefab = holder;
    manager->preguntasIncluidas = SharedText(std::string(table));
    engine.EndBuild();
    for (int frame = 1; frame <= 3; ++frame) {
      engine.Tick(1 / 60.f);
      afterFrame(frame);
    }
    std::vector<std::string> ids;
    for (const Question& q : *manager->questionsList) ids.push_back(q.ID.str() + "/" + q.nivel.str());
    return ids;
  };
  std::vector<std::string> first = launch(data.path(), [&](int frame) {
    EXPECT_EQ(storedTable(data.path()), frame == 1 ? "" : table) << "after frame " << frame;
    if (frame == 1) copyStore(data.path(), killed.path());
  });
  ASSERT_EQ(first.size(), 42u);
  std::vector<std::string> afterKill = launch(killed.path(), [](int) {});
  EXPECT_EQ(afterKill, first);
  EXPECT_EQ(storedTable(killed.path()), table);
  Debug::SetStderr(true);
}

// A value deferred later in the game (the configuration storing its default after a slow fetch)
// still reaches the file, on the frame after it was set.
TEST(QuestionTableHeldOnce, AValueDeferredAfterTheSecondFrameIsWrittenOnTheNextFrame) {
  Debug::SetStderr(false);
  TempDir data;
  auto onDisk = [&](const std::string& key) {  // what a launch on a copy of the files would find
    TempDir copy;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
      if (fs::exists(data.path() / name)) fs::copy_file(data.path() / name, copy.path() / name);
    return SqlitePreferences(copy.str()).GetText(key).str();
  };
  Engine engine;
  engine.services.Set<PreferencesStore>(std::make_shared<SqlitePreferences>(data.str()));
  engine.BeginBuild();
  GameObject* holder = GameObject::Create("Preguntas");
  holder->AddComponent<QuestionPrefab>();
  auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  manager->preguntasPrefab = holder;
  manager->preguntasIncluidas = SharedText(Rows(1, 5));
  engine.EndBuild();
  for (int frame = 1; frame <= 3; ++frame) engine.Tick(1 / 60.f);
  PlayerPrefs::SetTextDeferred("lateDefault", SharedText(std::string("late")));
  EXPECT_EQ(onDisk("lateDefault"), "");
  engine.Tick(1 / 60.f);
  EXPECT_EQ(onDisk("lateDefault"), "late");
  Debug::SetStderr(true);
}
