// Tag replacement: a device's TAG_REPLACE entries put a text of their own in
// place of a page's tag, parsed into the page while it is read.
#pragma once

#include <cstddef>

class CDevice;
class CXmlNode;

// What one conversion's replacements have used of their limits.
struct CReplacementCounts {
    // How deep replacement texts are parsed inside each other, and how many
    // more replacements the page's current tag may make.
    int Nesting = 0;
    int NestedLeft = 0;
    // Bytes of replacement text parsed so far, bounded by a multiple of the
    // page's length (0 for a page parsed by other means than the library).
    size_t ReplacedBytes = 0;
    size_t PageLength = 0;
};

// True when the device's profile replaces any tag.
bool HasTagReplacements(const CDevice* device);
// Replaces the tag of `node` as the device's profile says, within the
// limits `counts` keeps; `lastAdded` is the tree builder's last node before
// the tag. Returns 1 when the tag was replaced.
int ReplaceTag(CXmlNode* node, const CDevice* device, CReplacementCounts& counts,
               CXmlNode* lastAdded);
