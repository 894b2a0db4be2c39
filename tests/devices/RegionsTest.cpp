/*
 * Checks device regions marked in page comments: include and exclude regions, how device lists
 * match names, groups, "wap" and "*", custom marker words from the configuration, and a very large
 * number of open regions. Each test starts from the Handsets configuration, and ConfigTest
 * restores the usual configuration afterwards. ParsedFor parses a page for the device that a
 * user-agent text selects.
 */
#include <string>

#include "devices/ConfigFixture.h"

namespace {

// ALPHA belongs to a group, Zephyr is named in mixed case, CAPS in capitals;
// any other user agent gets the nameless fallback device.
const char Handsets[] =
    "DEVICE_GROUP=Small\n"
    "DEVICE=ALPHA\nUSERAGENT=Alpha*\nGROUP=Small\n"
    "DEVICE=Zephyr\nUSERAGENT=Zephyr*\n"
    "DEVICE=CAPS\nUSERAGENT=Caps*\n";

class RegionsTest : public ConfigTest {
protected:
    // Loading the configuration here gives each test the same three devices and the fallback.
    void SetUp() override { Load(Handsets); }
};

TEST_F(RegionsTest, RegionsNestAndEndMarkersCloseNewerRegions)
{
    const std::string nested = "a<!--DINCL DEVICE=\"alpha\"-->b<!--DEXCL DEVICE=\"alpha\"-->c"
                               "<!--/DEXCL-->d<!--/DINCL-->e";
    // For Alpha, c falls in the exclude region; b and d are inside the include region and are
    // kept.
    EXPECT_EQ(ParsedFor(nested, "Alpha/1"), "a\nb\nd\ne\n");
    // Zephyr matches neither list, so every text is kept.
    EXPECT_EQ(ParsedFor(nested, "Zephyr/1"), "a\nb\nc\nd\ne\n");

    const std::string crossed = "<!--DINCL DEVICE=\"alpha\"-->x<!--DEXCL DEVICE=\"alpha\"-->y"
                                "<!--   /DINCL-->z<!--/DEXCL-->w";
    // The /DINCL marker, even with leading blanks, also closes the DEXCL opened after it. So y is
    // dropped, z is kept, and the later /DEXCL closes nothing.
    EXPECT_EQ(ParsedFor(crossed, "Alpha/1"), "x\nz\nw\n");

    // An end marker with a device attribute still closes the open region.
    EXPECT_EQ(ParsedFor("<!--DEXCL DEVICE=\"alpha\"-->y<!--/DEXCL DEVICE=\"beta\"-->z", "Alpha/1"),
              "z\n");
    // A DEXCL with no device list drops its content for Zephyr.
    EXPECT_EQ(ParsedFor("<!--DEXCL-->gone<!--/DEXCL-->kept", "Zephyr/1"), "kept\n");
    // The lower-case word stays an ordinary comment, while the DINCLUDE comment does not appear in
    // the dump.
    EXPECT_EQ(ParsedFor("<!--dexcl-->q<!--DINCLUDE-->r", "Alpha/1"), "<!--dexcl-->\nq\nr\n");
}

TEST_F(RegionsTest, DeviceListsMatchNamesGroupsWapAndStar)
{
    const std::string lists = "<!--DEXCL DEVICE=\"wap\"-->w<!--/DEXCL-->"
                              "<!--DEXCL DEVICE=\"*\"-->s<!--/DEXCL-->k";
    // Both lists drop their text for Alpha.
    EXPECT_EQ(ParsedFor(lists, "Alpha/1"), "k\n");
    // Neither list drops anything for Zephyr.
    EXPECT_EQ(ParsedFor(lists, "Zephyr/1"), "w\ns\nk\n");
    EXPECT_EQ(ParsedFor(lists, "Other/1"), "k\n");

    const std::string names = "<!--DEXCL DEVICE=\"zephyr Zephyr caps\"-->n<!--/DEXCL-->";
    EXPECT_EQ(ParsedFor(names, "Zephyr/1"), "n\n");
    // The same list drops the text for Caps but not for Zephyr.
    EXPECT_EQ(ParsedFor(names, "Caps/1"), "");

    // Semicolons, commas and blanks separate items and empty items are skipped, so alpha matches.
    EXPECT_EQ(ParsedFor("<!--DEXCL DEVICE=\"x; alpha,,y\"-->g<!--/DEXCL-->", "Alpha/1"), "");
    // A tab does not separate items, so alpha is not matched here.
    EXPECT_EQ(ParsedFor("<!--DEXCL DEVICE=\"x\talpha\"-->t<!--/DEXCL-->", "Alpha/1"), "t\n");
    EXPECT_EQ(ParsedFor("<!--DINCL DEVICE=\"\"-->e<!--/DINCL-->", "Alpha/1"), "e\n");
}

TEST_F(RegionsTest, ExcludedStretchKeepsSkeletonAndTitleWithCustomWords)
{
    // This configuration replaces the marker words and sets DEFAULT_EXCLUDE=false.
    Load(std::string(Handsets) +
         "DEFAULT_EXCLUDE=false\nINCLUDE_TAG_START=ONLY\nINCLUDE_TAG_STOP=/ENDONLY\n");
    const std::string page = "<html><head><title>T</title></head><body><p>gone</p>"
                             "<!--ONLY DEVICE=\"alpha\"-->mine<!--/ENDONLY-->lost</body></html>";
    const std::string skeleton =
        "<html>\n  <head>\n    <title>\n      T\n    </title>\n  </head>\n  <body>\n";
    // Outside the ONLY region the text is dropped, but the html, head, title and body skeleton is
    // kept.
    EXPECT_EQ(ParsedFor(page, "Alpha/1"), skeleton + "    mine\n  </body>\n</html>\n");
    EXPECT_EQ(ParsedFor(page, "Zephyr/1"), skeleton + "  </body>\n</html>\n");

    // The whole conversion gives the same result as the tree builder.
    const std::string deck = ConvertPage(page, "Alpha/1");
    EXPECT_NE(deck.find("mine"), std::string::npos) << deck;
    EXPECT_EQ(deck.find("gone"), std::string::npos) << deck;
    EXPECT_EQ(ConvertPage(page, "Zephyr/1").find("mine"), std::string::npos);

    // A page parsed without a device keeps every token: the published
    // configuration's words and default are not applied behind its back.
    CXmlNode root;
    // No device is attached to this root.
    root.Parse(page.data(), static_cast<int>(page.size()));
    const std::string parsed = DumpTree(&root);
    EXPECT_NE(parsed.find("gone"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("<!--ONLY DEVICE=\"alpha\"-->"), std::string::npos) << parsed;
}

// Opening and releasing many regions nests no calls, and an end marker that
// closes nothing does not walk the stack.
TEST_F(RegionsTest, ManyOpenRegionsOnSmallStack)
{
    std::string page;
    // 200000 open regions. The 200000 /DEXCL markers after them close one region each, and the
    // final DEXCL, which has no list, then drops y for Zephyr.
    for (int i = 0; i < 200000; ++i) page += "<!--DINCL DEVICE=\"alpha\"-->";
    page += "x";
    for (int i = 0; i < 200000; ++i) page += "<!--/DEXCL-->";
    page += "<!--DEXCL-->y";
    std::string dump;
    RunOnSmallStack([&] { dump = ParsedFor(page, "Zephyr/1"); });
    EXPECT_EQ(dump, "x\n");
}

}  // namespace
