#include "tree/key_hash.hpp"

#include <bit>
#include <chrono>
#include <cstring>
#include <random>

namespace tuk {

namespace {

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() noexcept {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  template <int Rounds>
  void absorb(std::uint64_t m) noexcept {
    v3 ^= m;
    for (int i = 0; i < Rounds; ++i)
      round();
    v0 ^= m;
  }
};

// Bytes read as a little-endian number, whatever the machine's order.
std::uint64_t littleEndian(const char* p, std::size_t n) noexcept {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i)
    v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

HashKey randomKey() {
  try {
    std::random_device device;
    const auto word = [&] { return (std::uint64_t(device()) << 32) | device(); };
    return {word(), word()};
  } catch (...) {
    // No source of randomness: the clock and where this process's code and data lie are
    // still unknown to whoever wrote the text.
    static const int here = 0;
    const auto now = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return {now ^ reinterpret_cast<std::uintptr_t>(&here),
            std::rotl(now, 29) ^ reinterpret_cast<std::uintptr_t>(&randomKey)};
  }
}

}  // namespace

const HashKey& processHashKey() {
  static const HashKey key = randomKey();
  return key;
}

template <int Compression, int Finish>
std::uint64_t sipHash(std::string_view text, const HashKey& key) noexcept {
  SipState s{key.k0 ^ 0x736f6d6570736575, key.k1 ^ 0x646f72616e646f6d, key.k0 ^ 0x6c7967656e657261,
             key.k1 ^ 0x7465646279746573};
  const char* p = text.data();
  std::size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8)
    s.absorb<Compression>(littleEndian(p, 8));
  s.absorb<Compression>(littleEndian(p, left) | (std::uint64_t(text.size()) << 56));
  s.v2 ^= 0xff;
  for (int i = 0; i < Finish; ++i)
    s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

template std::uint64_t sipHash<1, 3>(std::string_view, const HashKey&) noexcept;
// The published test vectors are for SipHash-2-4; the tests check the rounds against them.
template std::uint64_t sipHash<2, 4>(std::string_view, const HashKey&) noexcept;

}  // namespace tuk
