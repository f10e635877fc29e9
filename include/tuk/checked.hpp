#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tuk {

// The outcome of a checked read: a value, or a message that says why there is none. Test it
// like an optional; *c and c-> need a value (as for an optional), error() tells what went wrong.
template <class T>
class [[nodiscard]] Checked {
 public:
  Checked(T value) : value_(std::move(value)) {}
  static Checked Failure(std::string error) {
    Checked c;
    c.error_ = std::move(error);
    return c;
  }

  bool has_value() const noexcept { return value_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }

  const T& operator*() const& { return *value_; }
  // By value from a temporary, so that `for (auto* e : *node.AsList())` owns what it walks.
  T operator*() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }

  // Why there is no value; empty when there is one.
  const std::string& error() const noexcept { return error_; }

 private:
  Checked() = default;

  std::optional<T> value_;
  std::string error_;
};

}  // namespace tuk
