#pragma once
// A text that many holders share without copying it: one buffer, reference-counted, never
// changed once made (assigning gives the holder another buffer). Used for the large texts that
// pass through several layers, such as a question table of megabytes: the configuration, the
// store and the levels all hold the same bytes. Converts to const std::string& for readers.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class SharedText {
public:
  SharedText() = default;
  // Takes the text over (a moved-in string is not copied).
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}
  // The buffer itself, for a holder that wants to know whether anyone still holds it.
  explicit SharedText(std::shared_ptr<const std::string> buffer) : text_(std::move(buffer)) {}
  std::weak_ptr<const std::string> Watch() const { return text_; }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return str().empty(); }
  size_t size() const { return str().size(); }
  void clear() { text_.reset(); }
  // Whether both hold the very same buffer (then they are equal without looking at the bytes).
  bool SharesWith(const SharedText& other) const { return text_ && text_ == other.text_; }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.SharesWith(b) || a.str() == b.str(); }
  friend bool operator==(const SharedText& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const SharedText& a, const char* b) { return std::string_view(a.str()) == b; }
  friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> text_;
};
