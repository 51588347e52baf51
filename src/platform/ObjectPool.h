#pragma once
// Memory for scene objects and components. A running scene instantiates and destroys objects all
// the time, so the same few sizes are allocated and freed over and over: a block handed back goes
// onto a free list of its size and is the next one handed out, likely still in the cache,
// without a trip through the general-purpose allocator. Blocks are never returned to the
// system. Like the engine, it is used from one thread.
//
// SceneObject and Component route their operator new and delete here. Builds with
// AddressSanitizer use plain new and delete, so that a use after free is still caught.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VELVANE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELVANE_POOL_OFF 1
#endif
#endif

namespace velvane::ObjectPool {

#ifdef VELVANE_POOL_OFF
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif

/// A block of at least `size` bytes, aligned for any ordinary type; blocks of more than 128
/// bytes start on a cache line.
void* Allocate(std::size_t size);
/// Hands back a block of Allocate(size), with the same size.
void Free(void* block, std::size_t size) noexcept;

/// Takes a standard container's memory from the pool.
template <typename T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <typename U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace velvane::ObjectPool
