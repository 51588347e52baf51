#pragma once
// Counts the program's heap allocations, so a benchmark can report how many one step makes.
// Include it in exactly one file of a benchmark program: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocations{0};

// Out of line, so the compiler cannot pair an inlined malloc with a delete elsewhere and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
