#include "setup/install/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "checksum/sha256.h"
#include "platform/backend.h"

namespace sd {

namespace {

// Each thread costs the process about 1 MiB under Wine (its buffers and the system's own); six
// keep the install's peak below NSIS's and reach a plain copy's time on a large game, where
// four fall short of it (docs/benchmarks.md).
constexpr int kMostThreads = 6;

}  // namespace

std::vector<std::optional<Expanded>> ExpandSideBySide(const std::vector<std::uint64_t>& sizes,
                                                      const std::function<Expanded(int)>& expand) {
  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a] > sizes[b]; });
  std::vector<std::optional<Expanded>> results(sizes.size());
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  // The engine is chosen here, before the threads, so that they only read the choice.
  checksum::CurrentSha256Engine();
  int threads = std::min(kMostThreads, static_cast<int>(order.size()));
  GetBackend().System().RunSideBySide(threads, [&](int) {
    for (int task = next++; task < static_cast<int>(order.size()) && !failed.load();
         task = next++) {
      int i = order[static_cast<std::size_t>(task)];
      Expanded e = expand(i);
      if (!e.Installed()) failed.store(true);
      results[static_cast<std::size_t>(i)] = std::move(e);
    }
  });
  return results;
}

}  // namespace sd
