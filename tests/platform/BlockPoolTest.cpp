#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/BlockPool.h"
#include "support/BlockPatterns.h"

namespace {

// Blocks are distinct, aligned and whole, also when returned blocks and new
// slabs are handed out in turn, and after the pool gave everything back.
TEST(BlockPool, BlocksNeverOverlap)
{
    CBlockPool<24> pool;
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::vector<char*> blocks;
        for (size_t i = 0; i < 5000; ++i) {
            blocks.push_back(static_cast<char*>(pool.Allocate()));
            if (i % 3 == 2) {
                pool.Release(blocks[i - 1]);
                blocks[i - 1] = static_cast<char*>(pool.Allocate());
            }
        }
        std::set<char*> distinct(blocks.begin(), blocks.end());
        EXPECT_EQ(distinct.size(), blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % alignof(void*), 0u);
            Fill(blocks[i], 24, i);
        }
        for (size_t i = 0; i < blocks.size(); ++i) ASSERT_TRUE(Intact(blocks[i], 24, i)) << i;
        for (char* block : blocks) pool.Release(block);
    }
}

#ifndef NDEBUG
// Debug builds stop at a block given back to a pool that did not give it, as
// a block freed on another thread than its own would be.
TEST(BlockPoolDeathTest, ABlockOfAnotherPoolIsRefused)
{
    CBlockPool<24> giver;
    CBlockPool<24> other;
    void* block = giver.Allocate();
    void* own = other.Allocate();
    EXPECT_DEATH(other.Release(block), "goes back to the pool that gave it");
    other.Release(own);
    giver.Release(block);
}
#endif

}  // namespace
