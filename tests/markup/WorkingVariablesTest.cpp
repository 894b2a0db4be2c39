/*
 * Checks that a root's working state, created on demand by EnsureWorkingState, keeps its installed
 * token rules and encoding through Reset while the card, form and table counters and the title go
 * back to empty, and that the kept rules still steer a later parse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "markup/TokenRules.h"
#include "markup/WorkingVariables.h"
#include "markup/Xmlnode.h"

namespace {

// Rules that give every object the Marker fate and ignore tag replacement, so a page parsed under
// them leaves the root without children.
class CMarkerOnlyRules final : public CTokenRules {
public:
    CMarkerOnlyRules() : CTokenRules(BuiltInMarkerWords, true) {}
    CTokenFate FateOf(const CXmlObject*) override { return CTokenFate::Marker; }
    void ReplaceTag(CXmlNode*, CXmlNode*) override {}
};

TEST(WorkingVariables, ResetClearsCountersAndTitleButKeepsRulesAndEncoding)
{
    CXmlNode root;
    CWorkingVariables& state = root.EnsureWorkingState();
    EXPECT_FALSE(state.TokenRules().ReplacesTags());
    state.InstallTokenRules(std::make_unique<CMarkerOnlyRules>());
    const CTokenRules* installed = &state.TokenRules();
    state.Encoding = "ISO-8859-1";
    state.CardCount = 3;
    state.FormCount = 2;
    state.TableDepth = 1;
    state.SetTitle("Hi");
    EXPECT_STREQ(state.Title, "Hi");

    state.Reset();
    EXPECT_EQ(state.CardCount + state.FormCount + state.TableDepth, 0);
    EXPECT_EQ(state.Title, nullptr);
    // Reset must keep the same rules object that was installed, not a fresh default one.
    EXPECT_EQ(&state.TokenRules(), installed);
    EXPECT_STREQ(state.Encoding, "ISO-8859-1");
    // The installed rules place nothing.
    root.Parse("<p>x</p>", 8);
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    // Destroyed with a title: the sanitizers check the release.
    state.SetTitle("again");
}

}  // namespace
