/*
 * Turns a question table, and an order text if there is one, into a list of readable problem
 * lines. Check cuts the table into rows and drops the unusable ones, then looks up the pictures
 * the remaining rows need. It remembers where each ID first stood, and the order part is compared
 * against that record, so the table pass has to come first. RunValidate wraps this for the command
 * line: it reads the files, points Resources at the assets folder for the length of the check,
 * then prints the lines and a count.
 */
#include "quiz/ContentValidator.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/resources/Resources.h"
#include "quiz/QuestionTable.h"

namespace {
constexpr size_t FIELDS_IN_A_ROW = 10;  // ID, two questions, four answers, the story, sponsor, link
// A file name holds at most 255 bytes, the picture's extension included.
constexpr size_t MAX_SPONSOR_NAME = 255 - 4;

// The line with control bytes written as \xNN, so a row's raw bytes never reach the terminal.
std::string Printable(const std::string& line) {
  std::string out;
  // The bytes are taken as unsigned: as signed chars, those from 0x80 up would be negative and
  // fail the 0x20 test, and accented letters in UTF-8 would come out escaped.
  for (unsigned char c : line) {
    if (c >= 0x20 && c != 0x7f) {
      out += char(c);
      continue;
    }
    // Room for a backslash, an x, two hex digits and the closing null: a tab becomes \x09.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
  }
  return out;
}

bool PictureExists(const std::string& path) { return !Resources::Resolve(path, {".png", ".jpg"}).empty(); }

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);  // binary: carriage returns stay, as in the game
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // Inserting an empty file sets the fail bit on bytes, but str() still gives an empty text, so an
  // empty file stays distinct from one that cannot be opened.
  bytes << in.rdbuf();
  return std::move(bytes).str();
}
}  // namespace

std::vector<std::string> ContentValidator::Check(const std::string& tableText,
                                                 const std::optional<std::string>& orderText,
                                                 const PictureCheck& pictureExists) {
  PictureCheck exists = pictureExists ? pictureExists : PictureCheck(PictureExists);
  std::vector<std::string> problems;
  // Rows skipped below never enter this map, so an order entry naming such a row is reported as
  // matching no level.
  std::map<std::string, size_t> firstRowOfId;
  std::vector<std::string_view> rows = QuestionTable::SplitRows(tableText);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string where = "row " + std::to_string(i + 1) + ": ";
    std::vector<std::string_view> fields = QuestionTable::SplitFields(rows[i]);
    std::string problem = QuestionTable::RowProblem(fields, QuestionTable::LEVEL_FIELDS);
    if (!problem.empty()) {
      problems.push_back(where + "skipped by the game: " + problem);
      continue;
    }
    // More fields than a row has: a comma inside a text, which shifts the sponsor and its link.
    bool shifted = fields.size() > FIELDS_IN_A_ROW;
    if (shifted)
      problems.push_back(where + "it has " + std::to_string(fields.size()) + " fields, a row has " +
                         std::to_string(FIELDS_IN_A_ROW) + " (a comma inside a field?)");
    // The dereference needs a first field that parses, so this must stay below the RowProblem
    // check.
    std::string id = QuestionTable::IdFromNumber(*QuestionTable::ParseInt(fields[0])).str();
    // emplace keeps the existing entry: with one ID on rows 2, 5 and 9, rows 5 and 9 both point
    // back to row 2.
    auto [first, fresh] = firstRowOfId.emplace(id, i + 1);
    if (!fresh) problems.push_back(where + "duplicate ID " + id + " (first at row " + std::to_string(first->second) + ")");

    // Answer pictures go by the row's position, skipped rows included, while the two logo pictures
    // go by its ID.
    std::string nivel = QuestionTable::NivelFromIndex(i).str();
    std::vector<std::string> pictures = {"IMAGENES EMBLEMIX/FOTO_00" + id, "CORRECTAS EMBLEMIX/CORRECTO_00" + id};
    for (const char* suffix : ANSWER_SUFFIXES) pictures.push_back("RESPUESTAS EMBLEMIX/NIVEL " + nivel + suffix);
    for (const std::string& picture : pictures)
      if (!exists(picture)) problems.push_back(where + "missing picture \"" + picture + "\"");

    // An empty sponsor name means the level has no sponsor.
    std::string sponsor(fields[8]);
    // In a shifted row field 8 may hold a piece of another text, so checking it as a sponsor would
    // give misleading reports.
    if (sponsor.empty() || shifted) continue;
    std::string icon = "PATROCINIOS/" + sponsor;
    // The tests form one chain, so a name gets at most one report, and an overlong one is never
    // looked up.
    if (sponsor.size() > MAX_SPONSOR_NAME)
      problems.push_back(where + "sponsor icon name too long (" + std::to_string(sponsor.size()) + " characters, at most " +
                         std::to_string(MAX_SPONSOR_NAME) + ")");
    else if (!Resources::IsSafePath(icon)) problems.push_back(where + "sponsor icon \"" + sponsor + "\" leaves the assets folder");
    else if (!exists(icon)) problems.push_back(where + "missing sponsor icon \"" + icon + "\"");
  }

  // An order that is present but empty still yields one entry, the empty string; only an absent
  // order skips this part.
  if (orderText) {
    // Cut the way the remote configuration cuts it: at every single space.
    size_t start = 0, entry = 1;
    std::map<std::string, size_t> firstEntryOfId;
    // Two spaces in a row or one at the end give an empty entry: "3 7 " is cut into "3", "7" and
    // "".
    while (true) {
      size_t space = orderText->find(' ', start);
      std::string id = orderText->substr(start, space == std::string::npos ? std::string::npos : space - start);
      std::string where = "order entry " + std::to_string(entry) + ": \"" + id + "\" ";
      auto [first, fresh] = firstEntryOfId.emplace(id, entry);
      if (!firstRowOfId.count(id)) problems.push_back(where + "matches no level");
      else if (!fresh) problems.push_back(where + "repeats entry " + std::to_string(first->second));
      if (space == std::string::npos) break;
      start = space + 1;
      ++entry;
    }
    // The game plays the levels of the order only: a level left out is never shown.
    for (const auto& [id, row] : firstRowOfId)
      if (!firstEntryOfId.count(id))
        problems.push_back("order: no entry for level " + id + " (row " + std::to_string(row) + "), so the game never shows it");
  }
  return problems;
}

int RunValidate(const std::string& table, const std::optional<std::string>& order, const std::string& assetsDir,
                std::ostream& out) {
  std::optional<std::string> tableText = ReadFile(table);
  if (!tableText) {
    out << "cannot read the question table \"" << table << "\"\n";
    return 1;
  }
  std::optional<std::string> orderText;
  if (order) {
    orderText = ReadFile(*order);
    if (!orderText) {
      out << "cannot read the order \"" << *order << "\"\n";
      return 1;
    }
  }
  // Both files are read before the switch, so the early returns above have no directory to
  // restore.
  std::string previous = Resources::AssetsDirectory();
  Resources::SetAssetsDirectory(assetsDir);
  std::vector<std::string> problems = ContentValidator::Check(*tableText, orderText);
  Resources::SetAssetsDirectory(previous);

  for (const std::string& line : problems) out << Printable(line) << '\n';
  size_t rows = QuestionTable::SplitRows(*tableText).size();
  out << table << ": " << rows << (rows == 1 ? " row, " : " rows, ") << problems.size()
      << (problems.size() == 1 ? " problem" : " problems") << '\n';
  return problems.empty() ? 0 : 1;
}
