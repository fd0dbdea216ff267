#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace roccalc::python {

// Ctrl-C for a call that runs with the GIL released. Python runs signal
// handlers only between bytecodes, so a long call asks for them itself:
// at most every kEvery it takes the GIL for a moment; an exception from a
// handler (SIGINT's KeyboardInterrupt) is kept, to be thrown once the work
// has stopped. Polled by the thread that made the call, never by workers.
class SignalWatch {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kEvery{25};

    // Whether a handler has raised; the clock is read by the caller, who
    // has it at hand. The first look only starts the count: a short call
    // never takes the GIL.
    bool interrupted(Clock::time_point now) {
        if (error_) {
            return true;
        }
        if (now < next_) {
            return false;
        }
        const bool first = next_ == Clock::time_point();
        next_ = now + kEvery;
        if (first) {
            return false;
        }
        pybind11::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) {
            error_.emplace();  // takes the handler's exception from Python
        }
        return error_.has_value();
    }
    bool interrupted() { return interrupted(Clock::now()); }

    void rethrowIfInterrupted() const {
        if (error_) {
            throw *error_;
        }
    }

  private:
    Clock::time_point next_;
    std::optional<pybind11::error_already_set> error_;
};

// Runs `part(begin, end)` over 0 … n, piece by piece: in the calling thread
// for a short array, else on every core, the calling thread one of them.
// The caller has released the GIL; every calculation run here is
// thread-safe and keeps no state between calls. Threads take the next
// piece as they finish one, so a slow stretch of rows is shared.
//
// Between its pieces, and while it waits for the others, the calling
// thread watches for Ctrl-C: then every thread ends its piece, all are
// joined and the handler's exception is thrown, the rows left unwritten
// never seen (the caller drops its arrays).
inline void forRows(std::size_t n, std::size_t threshold,
                    const std::function<void(std::size_t, std::size_t)>& part) {
    using Clock = SignalWatch::Clock;
    // A piece lasts a millisecond or a few: Ctrl-C waits for at most one,
    // and taking pieces costs nothing beside it. It starts at one row and
    // doubles or halves on the time the last took, so it fits rows of any
    // cost, a slow row never gathered with many.
    constexpr std::chrono::microseconds kShortPiece{1000};
    constexpr std::chrono::microseconds kLongPiece{4000};

    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;  // guards `running` and `failure`
    std::condition_variable finished;
    std::size_t running = 0;
    std::exception_ptr failure;

    auto work = [&](auto&& afterPiece) {
        try {
            std::size_t rows = 1;
            Clock::time_point start = Clock::now();
            while (!stop.load(std::memory_order_relaxed)) {
                const std::size_t begin = next.fetch_add(rows, std::memory_order_relaxed);
                if (begin >= n) {
                    break;
                }
                part(begin, std::min(n, begin + rows));
                const Clock::time_point end = Clock::now();
                if (end - start < kShortPiece) {
                    rows = std::min(rows * 2, n);
                } else if (end - start > kLongPiece && rows > 1) {
                    rows /= 2;
                }
                afterPiece(end);
                start = end;
            }
        } catch (...) {
            stop.store(true);
            const std::lock_guard<std::mutex> lock(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };

    // The cores asked only for a long array: the asking costs a system call.
    const std::size_t parts =
        n < threshold ? 1
                      : std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()),
                                              n / (threshold / 2) + 1);
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);  // a thread started is never lost to a failed allocation
    for (std::size_t k = 1; k < parts; ++k) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            workers.emplace_back([&] {
                work([](Clock::time_point) {});
                const std::lock_guard<std::mutex> lock(mutex);
                --running;
                finished.notify_one();
            });
        } catch (const std::system_error&) {
            // No thread to be had: the threads already started do the rest.
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            break;
        }
    }

    SignalWatch watch;
    work([&](Clock::time_point now) {
        if (watch.interrupted(now)) {
            stop = true;
        }
    });
    if (!workers.empty()) {
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, SignalWatch::kEvery, [&] { return running == 0; })) {
            lock.unlock();
            if (watch.interrupted()) {
                stop = true;
            }
            lock.lock();
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    watch.rethrowIfInterrupted();
}

}  // namespace roccalc::python
