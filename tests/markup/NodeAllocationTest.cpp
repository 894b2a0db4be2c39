#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "markup/NodeAllocation.h"
#include "support/BlockPatterns.h"

namespace {

// Every size, pooled or not, gets a block of its whole capacity, and a block
// goes back to the pool it came from. The sizes come in a scattered order, so
// the rests of slabs that went to smaller sizes are handed out too.
TEST(NodeAllocation, RecordBlocksOfEverySize)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::vector<std::pair<char*, size_t>> blocks;
        for (size_t i = 0; i < 900; ++i) {
            const size_t size = 1 + i * 97 % 300;
            EXPECT_GE(RecordBlockCapacity(size), size);
            blocks.emplace_back(AllocateRecordBlock(size), size);
        }
        // Returned blocks, large ones among them, are cut up for the sizes
        // asked for next.
        for (size_t i = 0; i < blocks.size(); i += 3) {
            ReleaseRecordBlock(blocks[i].first, blocks[i].second);
            const size_t size = 1 + i * 31 % 120;
            blocks[i] = {AllocateRecordBlock(size), size};
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            Fill(blocks[i].first, RecordBlockCapacity(blocks[i].second), i);
        for (size_t i = 0; i < blocks.size(); ++i)
            ASSERT_TRUE(Intact(blocks[i].first, RecordBlockCapacity(blocks[i].second), i))
                << blocks[i].second;
        for (auto& [block, size] : blocks) ReleaseRecordBlock(block, size);
    }
}

}  // namespace
