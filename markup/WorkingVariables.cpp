/*
 * Holds one conversion's state outside the tree; Title is heap text that this object owns and
 * frees.
 */
#include "markup/WorkingVariables.h"

#include <utility>

#include "platform/Text.h"

CWorkingVariables::CWorkingVariables() = default;

CWorkingVariables::~CWorkingVariables()
{
    delete[] Title;
}

void CWorkingVariables::Reset()
{
    delete[] Title;
    Title = nullptr;
    CardCount = 0;
    FormCount = 0;
    TableDepth = 0;
    WalkTop = nullptr;
    MainPassMemo.reset();
}

void CWorkingVariables::SetTitle(const char* title)
{
    delete[] Title;
    Title = nullptr;
    if (title != nullptr) Title = CopyHeapText(title);
}

void CWorkingVariables::InstallTokenRules(std::unique_ptr<CTokenRules> rules)
{
    // Installing rules frees any rules installed before them; installing a null pointer makes
    // TokenRules return the plain rules again.
    InstalledRules = std::move(rules);
}
