/*
 * Reads one node with the decoder's own duration reader and gives either its seconds or the first
 * message the decoder reported.
 */
#include "schema/duration_seconds.hpp"

#include <vector>

#include "tuk/decode/context.hpp"
#include "tuk/decode/read.hpp"

namespace tuk {

DurationSeconds SecondsOf(const Object& node) {
  DecodeContext ctx;
  const DecodeContext::NegativeDurations negative(ctx, true);
  decoding::DurationCount count;
  if (decoding::ReadDuration(node, 1, 1, NumberKind::of<double>(), count, ctx))
    return {double(count.value), {}};
  std::vector<Problem> problems = std::move(ctx).finish();
  DurationSeconds out;
  // A failed read that reported no problem leaves why empty.
  if (!problems.empty()) out.why = std::move(problems.front().message);
  return out;
}

}  // namespace tuk
