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

}  // namespace
