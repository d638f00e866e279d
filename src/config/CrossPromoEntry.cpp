#include "config/CrossPromoEntry.h"

#include <cstdint>

#include "platform/core/Debug.h"

namespace {
// Reads the list as the text streams by, keeping only what will be shown: a served list of any
// length costs the entries kept, not a whole document in memory.
class ListReader : public nlohmann::json_sax<nlohmann::json> {
public:
  std::vector<CrossPromoEntry> kept;
  std::vector<size_t> bad;  // positions, from 1, of the entries dropped for their content
  size_t entries = 0;       // entries in the list
  size_t looked = 0;        // entries looked at, good or bad
  bool rootIsObject = false;
  bool notAList = false;
  std::string error;

  bool null() override { return Value(nullptr); }
  bool boolean(bool) override { return Value(nullptr); }
  bool number_integer(number_integer_t) override { return Value(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return Value(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return Value(nullptr); }
  bool string(string_t& text) override { return Value(&text); }
  bool binary(binary_t&) override { return Value(nullptr); }

  bool start_object(std::size_t) override {
    if (depth_ == 0) rootIsObject = true;
    else if (depth_ == 1 && key_ == Key::CROSS_ITEMS) SetCrossItems(false);
    else if (depth_ == 2 && inList_) StartEntry(true);
    else if (depth_ == 3 && inEntry_ && field_ != NO_FIELD) FieldIsBad();  // a field that is not text
    ++depth_;
    field_ = NO_FIELD;
    return true;
  }
  bool end_object() override {
    --depth_;
    if (depth_ == 2 && inEntry_) EndEntry();
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && key_ == Key::CROSS_ITEMS) SetCrossItems(true);
    else if (depth_ == 2 && inList_) StartEntry(false);
    else if (depth_ == 3 && inEntry_ && field_ != NO_FIELD) FieldIsBad();
    ++depth_;
    field_ = NO_FIELD;
    return true;
  }
  bool end_array() override {
    --depth_;
    if (depth_ == 1 && inList_) inList_ = false;
    if (depth_ == 2 && inEntry_) EndEntry();
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name == "crossItems" ? Key::CROSS_ITEMS : Key::OTHER;
    if (depth_ == 3 && inEntry_) field_ = Field(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

private:
  enum class Key { NONE, CROSS_ITEMS, OTHER };

  // A value that opens nothing: at the list's place, inside the list, or a field of an entry.
  bool Value(string_t* text) {
    if (depth_ == 1 && key_ == Key::CROSS_ITEMS) {
      SetCrossItems(false);
    } else if (depth_ == 2 && inList_) {
      StartEntry(false);
      EndEntry();
    } else if (depth_ == 3 && inEntry_ && field_ != NO_FIELD) {
      if (text) {
        FieldText() = *text;
        badFields_ &= ~FieldBit();
      } else {
        FieldIsBad();
      }
    }
    field_ = NO_FIELD;
    return true;
  }
  // "crossItems" met again replaces what came before, as it would in a document.
  void SetCrossItems(bool isList) {
    kept.clear();
    bad.clear();
    entries = looked = 0;
    notAList = !isList;
    inList_ = isList;
  }
  void StartEntry(bool isObject) {
    ++entries;
    inEntry_ = kept.size() < CrossPromoEntry::MAX_ENTRIES;
    if (!inEntry_) return;
    ++looked;
    entry_ = {};
    notObject_ = !isObject;
    badFields_ = 0;
  }
  void EndEntry() {
    if (!inEntry_) return;
    inEntry_ = false;
    if (notObject_ || badFields_) bad.push_back(looked);
    else kept.push_back(std::move(entry_));
  }
  // A field named twice counts as its last value says, as in a document.
  unsigned FieldBit() const { return 1u << unsigned(field_); }
  void FieldIsBad() { badFields_ |= FieldBit(); }
  static int Field(const std::string& name) {
    static const char* const names[] = {"game", "urlIcon", "urlPlayStore", "title", "videoCode"};
    for (int i = 0; i < 5; ++i)
      if (name == names[i]) return i;
    return NO_FIELD;
  }
  std::string& FieldText() {
    std::string* fields[] = {&entry_.game, &entry_.urlIcon, &entry_.urlPlayStore, &entry_.title, &entry_.videoCode};
    return *fields[field_];
  }

  size_t depth_ = 0;
  Key key_ = Key::NONE;
  bool inList_ = false;   // inside the "crossItems" list
  bool inEntry_ = false;  // inside an entry that is read
  bool notObject_ = false;
  unsigned badFields_ = 0;  // one bit per field whose value is not text
  CrossPromoEntry entry_;
  static constexpr int NO_FIELD = -1;
  int field_ = NO_FIELD;  // the entry's field the next value fills
};
}  // namespace

bool CrossPromoEntry::ReadList(std::string_view text, std::vector<CrossPromoEntry>& out) {
  ListReader reader;
  bool parsed = nlohmann::json::sax_parse(text, &reader);
  if (!parsed || !reader.rootIsObject) {
    Debug::LogError("The more-games list is not a JSON object; no list is shown.");
    return false;
  }
  if (reader.notAList) {
    Debug::LogError("The more-games list's \"crossItems\" is not a list; no list is shown.");
    return false;
  }
  if (!reader.bad.empty()) {
    // A few positions are enough to find the fault; the rest are counted.
    std::string positions;
    for (size_t i = 0; i < reader.bad.size() && i < 5; ++i) positions += (i ? ", " : "") + std::to_string(reader.bad[i]);
    if (reader.bad.size() > 5) positions += " and " + std::to_string(reader.bad.size() - 5) + " more";
    Debug::LogError("The more-games list: entr" + std::string(reader.bad.size() == 1 ? "y " : "ies ") + positions +
                    " (not a record of text fields) dropped.");
  }
  if (reader.looked < reader.entries)
    Debug::LogError("The more-games list has " + std::to_string(reader.entries) + " entries; only " +
                    std::to_string(MAX_ENTRIES) + " are shown, entries " + std::to_string(reader.looked + 1) + " to " +
                    std::to_string(reader.entries) + " dropped.");
  out = std::move(reader.kept);
  return true;
}
