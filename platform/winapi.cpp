#include "platform/winapi.h"

#include <cstdint>
#include <limits>

namespace sd {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t divisor = c;
  bool negative = (product < 0) != (divisor < 0);
  std::uint64_t p =
      product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
  std::uint64_t d =
      divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : static_cast<std::uint64_t>(divisor);
  // Halves go away from zero: add half the divisor to the magnitude before dividing.
  std::uint64_t q = (p + d / 2) / d;
  if (q > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0))
    return -1;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(q)) : static_cast<int>(q);
}

}  // namespace sd
