#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace hy {

/// Runs `work(i)` for i in [0, n) on a few threads, the calling one among them, and returns when all are
/// done; each i must touch only its own data. Which thread takes which i is not fixed, so results that must
/// not depend on it are kept by i and joined in order afterwards.
template <class F>
void inParallel(size_t n, F&& work) {
    size_t threads = std::min<size_t>(n, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    if (threads <= 1) {
        for (size_t i = 0; i < n; ++i) work(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;) work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

}  // namespace hy
