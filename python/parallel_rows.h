#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace roccalc::python {

// Runs `part(begin, end)` over 0 … n: in the calling thread for a short
// array, else split evenly across the machine's cores (every calculation
// below is thread-safe and keeps no state between calls).
inline void forRows(std::size_t n, std::size_t threshold,
                    const std::function<void(std::size_t, std::size_t)>& part) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    if (n < threshold || cores == 1) {
        part(0, n);
        return;
    }
    const std::size_t parts = std::min(cores, n / (threshold / 2) + 1);
    std::vector<std::thread> workers;
    for (std::size_t k = 1; k < parts; ++k) {
        workers.emplace_back(part, n * k / parts, n * (k + 1) / parts);
    }
    part(0, n / parts);
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace roccalc::python
