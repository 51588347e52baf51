#include "platform/ObjectPool.h"

#include <array>
#include <new>
#include <vector>

namespace velvane::ObjectPool {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);  // every block keeps this alignment
constexpr std::size_t kLine = 64;                          // a cache line
constexpr std::size_t kLargest = 1024;                     // larger blocks go to plain new
constexpr std::size_t kChunk = 64 * 1024;                  // carved into blocks of one size

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kLargest / kGrain + 1> free{};
    std::vector<void*> chunks;  // kept, so that the blocks stay reachable until the process ends
};

Pools& pools() {
    static Pools* p = new Pools;  // never destroyed: objects may still be freed during exit
    return *p;
}

// Small blocks are packed tightly; larger ones (objects, most components) fill whole cache
// lines, so that what is read together (the first fields) lies in one line.
std::size_t BlockSize(std::size_t size) {
    const std::size_t step = size > 2 * kLine ? kLine : kGrain;
    return (size + step - 1) / step * step;
}

std::size_t ClassOf(std::size_t size) { return BlockSize(size) / kGrain; }

// Without the pool, blocks still keep the alignment that the pool gives them.
void* PlainAllocate(std::size_t size) {
    return size > 2 * kLine ? ::operator new(size, std::align_val_t(kLine)) : ::operator new(size);
}
void PlainFree(void* block, std::size_t size) noexcept {
    if (size > 2 * kLine) ::operator delete(block, std::align_val_t(kLine));
    else ::operator delete(block);
}

// A new chunk cut into blocks of one class, all put on its free list.
void Refill(Pools& p, std::size_t sizeClass) {
    const std::size_t blockSize = sizeClass * kGrain;
    char* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kLine)));
    p.chunks.push_back(chunk);
    for (std::size_t at = (kChunk / blockSize) * blockSize; at >= blockSize; at -= blockSize) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + at - blockSize);
        b->next = p.free[sizeClass];
        p.free[sizeClass] = b;
    }
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (!kPooled || size > kLargest) return PlainAllocate(size);
    Pools& p = pools();
    const std::size_t c = ClassOf(size);
    if (!p.free[c]) Refill(p, c);
    FreeBlock* b = p.free[c];
    p.free[c] = b->next;
    return b;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (!kPooled || size > kLargest) {
        PlainFree(block, size);
        return;
    }
    Pools& p = pools();
    const std::size_t c = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[c];
    p.free[c] = b;
}

}  // namespace velvane::ObjectPool
