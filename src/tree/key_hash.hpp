#pragma once

#include <cstdint>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// The secret that keys the hash of texts: drawn at random once per process, so that nobody who
// writes a text can know which keys will share a hash value. Exported, with sipHash, for the
// schema library.
struct HashKey {
  std::uint64_t k0;
  std::uint64_t k1;
};
TUK_API const HashKey& processHashKey();

// SipHash with Compression rounds per 8-byte word and Finish rounds at the end, under key: a
// keyed hash whose collisions cannot be found without the key.
template <int Compression, int Finish>
TUK_API std::uint64_t sipHash(std::string_view text, const HashKey& key) noexcept;

// The hash that tables of key texts use: SipHash-1-3 under the process's key.
struct KeyHash {
  std::uint64_t operator()(std::string_view text) const noexcept {
    return sipHash<1, 3>(text, processHashKey());
  }
};

}  // namespace tuk
