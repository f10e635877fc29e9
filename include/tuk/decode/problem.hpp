#pragma once

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "tuk/export.hpp"
#include "tuk/position.hpp"

namespace tuk {

class DecodeContext;

// The way down from the node decoded to a problem's value, as Problem::path gives it: keys
// joined by '.', the elements of a list and the nodes of a key given several times as [i] (from
// 0), map entries by their key. A key that is not made only of ASCII letters, digits, '_' and
// '-' is quoted; one longer than kMaxKey code points shows its first kMaxKey and "..." within
// the quotes. Empty for the node decoded itself. "service.checkout.tls.cert", "server[2].port".
//
// The problems found under one step share it, so that a key is held once however many problems
// lie below it; the text is made when asked for. It reads like a string where one is wanted:
// text(), a conversion to std::string, empty(), == with a string, and <<.
class TUK_API ProblemPath {
 public:
  // Code points of a key that a path shows.
  static constexpr std::size_t kMaxKey = 80;

  ProblemPath() noexcept = default;
  // A path of this text, taken as it stands: for a problem made by hand.
  ProblemPath(std::string_view text);
  ProblemPath(const char* text) : ProblemPath(std::string_view(text)) {}
  ProblemPath(const std::string& text) : ProblemPath(std::string_view(text)) {}

  bool empty() const noexcept { return last_ == nullptr; }
  // The path as text: "service.checkout.port".
  std::string text() const;
  operator std::string() const { return text(); }

  friend bool operator==(const ProblemPath& a, const ProblemPath& b) {
    return a.text() == b.text();
  }
  template <class S>
  requires std::convertible_to<const S&, std::string_view>
  friend bool operator==(const ProblemPath& a, const S& b) {
    return a.text() == std::string_view(b);
  }
  friend TUK_API std::ostream& operator<<(std::ostream& out, const ProblemPath& path);

 private:
  friend class DecodeContext;
  struct Step;

  explicit ProblemPath(std::shared_ptr<const Step> last) noexcept : last_(std::move(last)) {}
  // This path one step further down: into key, or to the index-th element or node.
  ProblemPath key(std::string_view key) const;
  ProblemPath index(std::size_t index) const;

  std::shared_ptr<const Step> last_;  // null for the empty path
};

// One thing wrong with a configuration: where it is in the tree and in the text, and what.
struct TUK_API Problem {
  // The way down from the node decoded to the value (see ProblemPath).
  ProblemPath path;
  // Where the value starts in the text; unknown (line 0) for a node built by hand.
  Position pos;
  // What is wrong, in plain words: "70000 is out of range for a 16-bit unsigned integer".
  std::string message;

  // The whole report, the place and the path left out where unknown or empty:
  // "line 12, column 10: service.checkout.port: 70000 is out of range for a 16-bit unsigned
  // integer".
  std::string text() const;
};

// The text of each problem, one a line, with no newline after the last.
TUK_API std::string ProblemLines(std::span<const Problem> problems);

}  // namespace tuk
