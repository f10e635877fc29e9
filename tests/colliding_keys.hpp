#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tuk {

// 2^bits distinct texts of 8 * (bits + 1) bytes that all share one std::hash value. libstdc++
// mixes each 8-byte block by an invertible function that does not depend on its seed: two
// blocks a and b whose mixed values differ in the top bit only cancel out in pairs, so every
// text made of blocks a and b with an even number of b's hashes alike.
inline std::vector<std::string> keysCollidingUnderStdHash(int bits) {
  constexpr std::uint64_t kMul = 0xc6a4a7935bd1e995;
  std::uint64_t inverse = kMul;  // Newton's iteration for kMul's inverse modulo 2^64
  for (int i = 0; i < 5; ++i)
    inverse *= 2 - kMul * inverse;
  const auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };
  const std::uint64_t a = 0x0123456789abcdef;
  const std::uint64_t mixedA = shiftMix(a * kMul) * kMul;
  const std::uint64_t b = shiftMix((mixedA ^ (std::uint64_t{1} << 63)) * inverse) * inverse;
  const auto block = [](std::uint64_t v) {
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
      s[i] = char(v >> (8 * i));
    return s;
  };
  std::vector<std::string> keys;
  for (int i = 0; i < (1 << bits); ++i) {
    std::string key;
    int parity = 0;
    for (int j = 0; j < bits; ++j) {
      const int bit = (i >> j) & 1;
      parity ^= bit;
      key += block(bit ? b : a);
    }
    keys.push_back(key + block(parity ? b : a));
  }
  return keys;
}

}  // namespace tuk
