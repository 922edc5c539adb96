// The arithmetic every control family scales with; each family's ChangeScale is in its own unit.
#include "platform/scaling.h"

#include <cstdint>
#include <numeric>

#include "platform/winapi.h"

namespace sd {

int TScaleRatio::Apply(int value) const {
  return MulDiv(value, multiplier_, divider_);
}

void TScaleRatio::Combine(int multiplier, int divider) {
  if (multiplier <= 0 || divider <= 0) return;
  std::int64_t m = static_cast<std::int64_t>(multiplier_) * multiplier;
  std::int64_t d = static_cast<std::int64_t>(divider_) * divider;
  std::int64_t common = std::gcd(m, d);
  multiplier_ = static_cast<int>(m / common);
  divider_ = static_cast<int>(d / common);
}

TRect ScaleEdges(const TRect& r, int multiplier, int divider) {
  return {MulDiv(r.Left, multiplier, divider), MulDiv(r.Top, multiplier, divider),
          MulDiv(r.Right, multiplier, divider), MulDiv(r.Bottom, multiplier, divider)};
}

}  // namespace sd
