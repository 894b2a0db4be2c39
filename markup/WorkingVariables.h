// The state of one conversion outside the document tree, owned by the
// document's root.
#pragma once

#include <cstddef>
#include <memory>

class CConfiguration;
class CDevice;
class CPrePocessControl;
class CXmlNode;

// What a pass keeps between its rules for the length of one conversion; the
// pass that owns it defines what is in it.
class CPassMemo {
public:
    virtual ~CPassMemo() = default;
};

// The state of one conversion outside the tree.
class CWorkingVariables {
public:
    CWorkingVariables();
    ~CWorkingVariables();
    CWorkingVariables(const CWorkingVariables&) = delete;
    CWorkingVariables& operator=(const CWorkingVariables&) = delete;

    // Frees Title and the main pass's memo and zeroes the counters; region
    // stack, device and encoding stay.
    void Reset();
    void SetTitle(const char* title);

    int CardCount = 0;
    int FormCount = 0;
    int TableDepth = 0;
    char* Title = nullptr;
    // The page's encoding by its canonical name (a static text, null until the
    // page is read), and whether the deck's XML declaration must name it.
    // Both outlast Reset.
    const char* Encoding = nullptr;
    bool NameEncoding = false;
    // The open device-conditional regions of the page's marker comments; null
    // until the first marker comes, as most pages have none.
    std::shared_ptr<CPrePocessControl> PreProcessControl;
    // The configuration this conversion uses from start to end, whatever
    // reloads meanwhile, and the device chosen from it.
    std::shared_ptr<const CConfiguration> Configuration;
    const CDevice* Device = nullptr;
    // Tag replacement: how deep replacement texts are parsed inside each
    // other, how many more replacements the page's current tag may make, and
    // the bytes of replacement text parsed so far. The page's length, which
    // bounds those bytes, is set by the conversion road (0 for a page parsed
    // by other means).
    int ReplacementNesting = 0;
    int NestedReplacementsLeft = 0;
    size_t ReplacedBytes = 0;
    size_t PageLength = 0;
    // The root child whose subtree the main pass is in.
    const CXmlNode* WalkTop = nullptr;
    // Made by the main pass only for pages that need it, as most pages do not.
    std::unique_ptr<CPassMemo> MainPassMemo;
};
