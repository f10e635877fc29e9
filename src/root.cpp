/*
 * Defines how the Root handle is made, moved and destroyed; it owns the arena, not the node
 * separately.
 */
#include "tuk/parse.hpp"

namespace tuk {

Root::Root() noexcept = default;
Root::Root(Root&&) noexcept = default;
Root& Root::operator=(Root&&) noexcept = default;
Root::~Root() = default;

Root::Root(std::unique_ptr<Arena> arena, Object* node) noexcept
    : arena_(std::move(arena)), node_(node) {}

}  // namespace tuk
