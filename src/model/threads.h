#pragma once
// Work shared out over a few threads of the process for the time of one call.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace model {

// The cores this process may run on (taskset limits them).
inline int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(CPU_COUNT(&set), 1);
}

// Runs work(k, t) for k = 0..count-1 on up to threads threads, this one (t = 0) among them;
// each thread takes the next k as soon as it is done with one, so that a thread held up by
// other work on the machine holds up no more than its k. Where no more threads can be
// started, those started share the work.
template <class Work>
void shareOut(std::size_t threads, std::size_t count, const Work& work) {
  std::atomic<std::size_t> next{0};
  auto run = [&](std::size_t t) {
    for (std::size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(k, t);
  };
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads && t < count; ++t) {
    try {
      helpers.emplace_back(run, t);
    } catch (const std::system_error&) { break; }
  }
  run(0);
}

}  // namespace model
