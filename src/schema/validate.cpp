/*
 * Runs a fresh walk over root against the schema's root type and returns its problems, capped by
 * options.maxProblems.
 */
#include <new>
#include <vector>

#include "schema/model.hpp"
#include "schema/walk.hpp"

namespace tuk {

std::vector<SchemaProblem> Schema::Validate(const Object& root,
                                            const ValidateOptions& options) const {
  SchemaWalk walk(options.maxProblems);
  walk.Value(root, *impl_->root);
  return walk.Finish();
}

}  // namespace tuk
