// The pooled memory of scene objects and components.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/ObjectPool.h"

using namespace velvane;

namespace {

bool AlignedTo(const void* p, std::uintptr_t n) { return reinterpret_cast<std::uintptr_t>(p) % n == 0; }

TEST(ObjectPool, BlocksAreAlignedAndDoNotOverlap) {
    struct Case {
        std::size_t size;
        std::uintptr_t alignment;
    };
    for (const Case& c : {Case{1, 16}, Case{24, 16}, Case{128, 16}, Case{129, 64}, Case{256, 64}, Case{1000, 64}}) {
        SCOPED_TRACE(c.size);
        std::vector<char*> blocks;
        for (int i = 0; i < 300; ++i) {  // more than one chunk of the larger sizes
            char* b = static_cast<char*>(ObjectPool::Allocate(c.size));
            EXPECT_TRUE(AlignedTo(b, c.alignment));
            std::memset(b, i & 0xff, c.size);
            blocks.push_back(b);
        }
        for (int i = 0; i < 300; ++i)  // nothing written later reached an earlier block
            EXPECT_EQ(static_cast<unsigned char>(blocks[size_t(i)][c.size - 1]), i & 0xff);
        for (char* b : blocks) ObjectPool::Free(b, c.size);
    }
}

TEST(ObjectPool, FreedBlockIsHandedOutFirst) {
    if (!ObjectPool::kPooled) GTEST_SKIP() << "sanitizer builds use plain new and delete";
    void* a = ObjectPool::Allocate(200);
    void* b = ObjectPool::Allocate(200);
    ObjectPool::Free(a, 200);
    EXPECT_EQ(ObjectPool::Allocate(200), a);  // the most recently freed, likely still in the cache
    ObjectPool::Free(a, 200);
    ObjectPool::Free(b, 200);
}

TEST(ObjectPool, LargeBlocksAndContainers) {
    void* big = ObjectPool::Allocate(4096);
    std::memset(big, 1, 4096);
    ObjectPool::Free(big, 4096);

    std::vector<int, ObjectPool::Allocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) numbers.push_back(i);  // grows through pooled and plain sizes
    EXPECT_EQ(numbers[999], 999);
    std::set<int, std::less<>, ObjectPool::Allocator<int>> sorted(numbers.begin(), numbers.end());
    EXPECT_EQ(sorted.size(), 1000u);
}

}  // namespace
