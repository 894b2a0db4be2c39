#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "markup/TokenRules.h"
#include "markup/WorkingVariables.h"
#include "markup/Xmlnode.h"
#include "support/TreeDump.h"

namespace {

// Rules that record what the tree builder asks of them. Comments decide
// their own fate by their first word; tag replacement puts `Replacement[name]`
// in place of a start tag by parsing it into the document, as a device's
// replacement does.
class CRecordingRules final : public CTokenRules {
public:
    explicit CRecordingRules(const CMarkerWords& words, bool replaces = false)
        : CTokenRules(words, replaces)
    {
    }

    CTokenFate FateOf(const CXmlObject* record) override
    {
        Asked.push_back(std::string(record->GetText(), record->GetTextLength()));
        if (record->GetMarkerKind(MarkerWords()) != 0) return CTokenFate::Marker;
        return Excluding ? CTokenFate::Excluded : CTokenFate::Included;
    }

    void ReplaceTag(CXmlNode* node, CXmlNode*) override
    {
        const std::string name = node->GetName();
        ++Depth;
        MaxDepth = std::max(MaxDepth, Depth);
        Replaced.push_back(name);
        if (name == "b" && node->IsStartTag()) Parse(node, "<i>");
        if (name == "i" && node->IsStartTag()) Parse(node, "<u>");
        if (name == "b" || name == "i") node->GetObject()->SetName("");
        --Depth;
    }

    std::vector<std::string> Asked;
    std::vector<std::string> Replaced;
    bool Excluding = false;
    int Depth = 0;
    int MaxDepth = 0;

private:
    static void Parse(CXmlNode* node, const std::string& text)
    {
        node->GetDocumentRoot()->Parse(text.data(), static_cast<int>(text.size()));
    }
};

CRecordingRules& Install(CXmlNode& root, std::unique_ptr<CRecordingRules> rules)
{
    CRecordingRules& installed = *rules;
    root.EnsureWorkingState().InstallTokenRules(std::move(rules));
    return installed;
}

std::string Parse(CXmlNode& root, const std::string& page)
{
    root.Parse(page.data(), static_cast<int>(page.size()));
    EXPECT_EQ(CheckLinks(&root), "") << page;
    return DumpTree(&root);
}

TEST(TokenRules, ARootWithoutRulesKeepsEveryTokenAndReadsTheBuiltInWords)
{
    CXmlNode root;
    EXPECT_EQ(Parse(root, "<p>a<!-- DINCL DEVICE=\"x\" -->b<!-- /DINCL --></p>"),
              "<p>\n  a\n  <!-- DINCL DEVICE=\"x\" -->\n  b\n  <!-- /DINCL -->\n</p>\n");
    const CXmlObject* marker = root.GetFirstChild()->GetFirstChild()->GetNextSibling()->GetObject();
    EXPECT_NE(marker->GetMarkerKind(BuiltInMarkerWords), 0);
    EXPECT_FALSE(root.GetWorkingVariables()->TokenRules().ReplacesTags());
}

TEST(TokenRules, EveryTokenIsJudgedInPageOrderByTheInstalledWords)
{
    CMarkerWords words;
    strcpy(words.IncludeStart, "ONLY");
    strcpy(words.IncludeStop, "/ONLY");
    CXmlNode root;
    CRecordingRules& rules = Install(root, std::make_unique<CRecordingRules>(words));
    // The rules' own words make a marker; the built-in ones are a comment.
    EXPECT_EQ(Parse(root, "<p>a<!-- ONLY DEVICE=\"x\" --><!-- DINCL --></p>"),
              "<p>\n  a\n  <!-- DINCL -->\n</p>\n");
    const std::vector<std::string> asked = {"<p>", "a", "<!-- ONLY DEVICE=\"x\" -->",
                                            "<!-- DINCL -->", "</p>"};
    EXPECT_EQ(rules.Asked, asked);
}

TEST(TokenRules, ExcludedTokensLeaveOnlyTheSkeleton)
{
    CXmlNode root;
    CRecordingRules& rules = Install(root, std::make_unique<CRecordingRules>(BuiltInMarkerWords));
    rules.Excluding = true;
    EXPECT_EQ(Parse(root, "<html><body><p>gone</p><title>kept</title></body></html>"),
              "<html>\n  <body>\n    <title>\n      kept\n    </title>\n  </body>\n</html>\n");
}

// A replacement text is parsed into the document from inside the tree
// builder, whose own replacements are judged and replaced in turn.
TEST(TokenRules, TagReplacementReentersTheTreeBuilder)
{
    CXmlNode root;
    CRecordingRules& rules =
        Install(root, std::make_unique<CRecordingRules>(BuiltInMarkerWords, true));
    EXPECT_EQ(Parse(root, "<p><b>x</b></p>"), "<p>\n  <u>\n    x\n</p>\n");
    const std::vector<std::string> replaced = {"p", "b", "i", "u", "b", "p"};
    EXPECT_EQ(rules.Replaced, replaced);
    EXPECT_EQ(rules.MaxDepth, 3);
    // The replacement texts' tokens were judged like the page's.
    const std::vector<std::string> asked = {"<p>", "<b>", "<i>", "<u>", "x", "</b>", "</p>"};
    EXPECT_EQ(rules.Asked, asked);
}

}  // namespace
