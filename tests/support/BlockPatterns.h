// Test helpers: blocks filled with a pattern of their owner's, so that any
// overlap between blocks shows.
#pragma once

#include <cstddef>

inline void Fill(char* block, size_t size, size_t owner)
{
    for (size_t i = 0; i < size; ++i) block[i] = static_cast<char>((owner * 31 + i) & 0xff);
}

inline bool Intact(const char* block, size_t size, size_t owner)
{
    for (size_t i = 0; i < size; ++i)
        if (block[i] != static_cast<char>((owner * 31 + i) & 0xff)) return false;
    return true;
}
