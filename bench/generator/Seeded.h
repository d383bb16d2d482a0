#pragma once
#include <QList>
#include <cstdint>

namespace cal::bench {

// A random stream that gives the same numbers for the same seed on every
// system and compiler (the standard distributions do not promise that), so a
// generated installation is reproducible from its seed.
class Seeded {
 public:
  explicit Seeded(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From lo to hi, both included.
  int between(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
  // True `percent` times in a hundred.
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T>
  const T& pick(const QList<T>& list) {
    return list[between(0, int(list.size()) - 1)];
  }

 private:
  std::uint64_t state_;
};

}  // namespace cal::bench
