#pragma once
// The maker's content checker behind `emblemix validate`: reads a question table (and
// optionally an order text) the way the game does and lists, one line each with its row or entry
// number, every row the game would skip, every repeated ID, every logo, solved logo or answer
// picture missing from the assets, every sponsor icon that is missing or would leave the assets
// folder, every row with more fields than a row has (a comma inside a text), every order entry
// that names no level or repeats one, and every level the order leaves out. It changes nothing.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class ContentValidator {
public:
  // Whether a picture (a resource path without its extension) is there to be shown.
  using PictureCheck = std::function<bool(const std::string& path)>;
  // The problems of a table text and order text, against the current assets directory
  // (Resources::AssetsDirectory()) or, when given, what pictureExists says; empty when there are none.
  static std::vector<std::string> Check(const std::string& tableText, const std::optional<std::string>& orderText,
                                        const PictureCheck& pictureExists = {});
};

// Reads the table file (and the order file when given), checks them against the assets
// directory and writes one line per problem and a summary line to out. Returns 0 when there is
// nothing to report, 1 otherwise (an unreadable file included); `emblemix validate` exits with it.
int RunValidate(const std::string& table, const std::optional<std::string>& order, const std::string& assetsDir,
                std::ostream& out);
