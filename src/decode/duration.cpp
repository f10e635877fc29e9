#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "decode/decimal.hpp"
#include "decode/duration_text.hpp"
#include "decode/numbers.hpp"
#include "tree/access_error.hpp"
#include "tuk/decode/read.hpp"
#include "tuk/format.hpp"

namespace tuk::decoding {

namespace {

// A duration's unit in words: "milliseconds", or "units of 1/100 seconds" for one with no name.
std::string unitWords(std::uint64_t num, std::uint64_t den) {
  static constexpr struct {
    std::uint64_t num, den;
    std::string_view words;
  } kNamed[] = {
      {1, 1'000'000'000, "nanoseconds"},
      {1, 1'000'000, "microseconds"},
      {1, 1'000, "milliseconds"},
      {1, 1, "seconds"},
      {60, 1, "minutes"},
      {3600, 1, "hours"},
      {86400, 1, "days"},
      {604800, 1, "weeks"},
  };
  for (const auto& n : kNamed) {
    if (n.num == num && n.den == den) return std::string(n.words);
  }
  std::string out = "units of ";
  out += std::to_string(num);
  if (den != 1) {
    out += '/';
    out += std::to_string(den);
  }
  out += " seconds";
  return out;
}

long double largest(NumberKind floating) {
  if (floating.bits == 32) return FLT_MAX;
  if (floating.bits == 64) return DBL_MAX;
  return LDBL_MAX;
}

// The seconds that node gives, with the value as messages show it; false after recording why
// there are none.
bool secondsOf(const Object& node, Decimal& seconds, std::string& shown, DecodeContext& ctx) {
  if (const auto* i = std::get_if<std::int64_t>(&node.Value); i && node.Type == ValueTypeInt) {
    // The magnitude in unsigned arithmetic, so that INT64_MIN has one.
    seconds = {*i < 0, *i < 0 ? 0 - std::uint64_t(*i) : std::uint64_t(*i), 0};
    shown = std::to_string(*i) + (*i == 1 || *i == -1 ? " second" : " seconds");
    return true;
  }
  if (const auto* f = std::get_if<double>(&node.Value); f && node.Type == ValueTypeFloat) {
    shown = FormatFloat(*f) + " seconds";
    const auto d = DecimalOf(*f);
    if (!d) {
      ctx.problem(node, shown + " is not a finite duration");
      return false;
    }
    seconds = *d;
    return true;
  }
  if (const auto* s = std::get_if<std::string_view>(&node.Value);
      s && node.Type == ValueTypeString) {
    shown = Quote(*s);
    const Checked<Decimal> d = ParseDurationText(*s);
    if (!d) {
      ctx.problem(node, shown + " is not a duration: " + d.error());
      return false;
    }
    seconds = *d;
    return true;
  }
  ctx.problem(node,
              "expected a duration (a number of seconds, or a text such as \"1m30s\"), found " +
                  std::string(kindWords(node.Type)));
  return false;
}

}  // namespace

bool ReadDuration(const Object& node, std::intmax_t num, std::intmax_t den, NumberKind rep,
                  DurationCount& out, DecodeContext& ctx) {
  Decimal seconds;
  std::string shown;
  if (!secondsOf(node, seconds, shown, ctx)) return false;
  const auto unsignedNum = std::uint64_t(num);
  const auto unsignedDen = std::uint64_t(den);
  const auto outOfRange = [&] {
    ctx.problem(node, shown + " is out of range for " + unitWords(unsignedNum, unsignedDen) +
                          " held in " + numberWords(rep));
    return false;
  };
  // Told after the checks of the rep, which say more of a value that is wrong twice ("-1s" for
  // an unsigned count). The sign is the text's, exact: "-0s" is no slip, "-1ns" in a double is.
  const auto negative = [&] {
    if (!seconds.negative || seconds.digits == 0 || ctx.negativeDurationsAllowed()) return false;
    std::string message = "must not be negative; found ";
    message += shown;
    ctx.problem(node, std::move(message));
    return true;
  };
  if (rep.floating) {
    const long double v = ScaleApproximately(seconds, unsignedNum, unsignedDen);
    if (!(std::fabs(v) <= largest(rep))) return outOfRange();
    if (negative()) return false;
    out.value = v;
    return true;
  }
  const Scaled scaled = ScaleExactly(seconds, unsignedNum, unsignedDen);
  if (scaled.outcome == Scaled::kFraction) {
    ctx.problem(node, shown + " is not a whole number of " + unitWords(unsignedNum, unsignedDen));
    return false;
  }
  if (scaled.outcome == Scaled::kTooLarge || !fitsInteger(scaled.whole, rep)) return outOfRange();
  if (negative()) return false;
  out.whole = scaled.whole;
  return true;
}

}  // namespace tuk::decoding
