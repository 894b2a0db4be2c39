// The state of one conversion outside the document tree, owned by the
// document's root.
#pragma once

#include <cstddef>
#include <memory>

#include "markup/TokenRules.h"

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

    // Frees Title and the main pass's memo and zeroes the counters; the
    // token rules and the encoding stay.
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
    // The rules the page's tokens are placed by: the plain rules until a
    // layer above installs its own.
    CTokenRules& TokenRules()
    {
        if (InstalledRules != nullptr) return *InstalledRules;
        return PlainRules;
    }
    const CTokenRules& TokenRules() const
    {
        if (InstalledRules != nullptr) return *InstalledRules;
        return PlainRules;
    }
    void InstallTokenRules(std::unique_ptr<CTokenRules> rules);
    // The root child whose subtree the main pass is in.
    const CXmlNode* WalkTop = nullptr;
    // Made by the main pass only for pages that need it, as most pages do not.
    std::unique_ptr<CPassMemo> MainPassMemo;

private:
    CPlainTokenRules PlainRules;
    std::unique_ptr<CTokenRules> InstalledRules;
};
