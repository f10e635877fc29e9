#include <utility>

#include "tuk/parse.hpp"

namespace tuk {

Root::Root() noexcept = default;

// A moved-from handle is empty, as a moved-from unique pointer is: its nodes went with the
// arena.
Root::Root(Root&& other) noexcept
    : arena_(std::move(other.arena_)), node_(std::exchange(other.node_, nullptr)) {}

Root& Root::operator=(Root&& other) noexcept {
  if (this != &other) {
    arena_ = std::move(other.arena_);
    node_ = std::exchange(other.node_, nullptr);
  }
  return *this;
}

Root::~Root() = default;

Root::Root(std::unique_ptr<Arena> arena, Object* node) noexcept
    : arena_(std::move(arena)), node_(node) {}

}  // namespace tuk
