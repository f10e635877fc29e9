#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tuk {

// The outcome of a checked read: a value, or a message that says why there is none. Test it
// like an optional; *c and c-> need a value (on a failure they are undefined, as for an empty
// optional: nothing throws), error() tells what went wrong. The value is held by value; what the
// reads of Object give (a std::string_view, an ObjectList) views the storage of their tree.
template <class T>
class [[nodiscard]] Checked {
 public:
  // A success holding value.
  Checked(T value) : value_(std::move(value)) {}
  // A failure, error saying why.
  static Checked Failure(std::string error) {
    Checked c;
    c.error_ = std::move(error);
    return c;
  }

  // Whether there is a value.
  bool has_value() const noexcept { return value_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }

  const T& operator*() const& { return *value_; }
  // By value from a temporary, so that `for (auto* e : *node.AsList())` owns what it walks.
  T operator*() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  // The value, or fallback on a failure, whose error is then dropped.
  T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

  // Why there is no value; empty when there is one.
  const std::string& error() const noexcept { return error_; }

 private:
  Checked() = default;

  std::optional<T> value_;
  std::string error_;
};

}  // namespace tuk
