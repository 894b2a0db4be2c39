/*
 * Tests the writer's output layout and its length measure together. Each page is parsed, measured
 * with GetWriteLength and written into a buffer of exactly that size plus one. The tests check
 * where CRLF line ends fall: around block tags, but not before direct children of the root. They
 * also check how far the measured bound may exceed the written text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "markup/Xmlnode.h"
#include "support/TreeDump.h"

namespace {

// Writes into a buffer of exactly the measured length + 1, so a bound that
// is too small shows as an overflow under the sanitizers and as a failure here.
std::string Written(const CXmlNode& root, long long* bound = nullptr)
{
    const long long measured = root.GetWriteLength(LineBreakElements);
    // Filling with '#' instead of zeros means strlen stops inside the buffer only if Write wrote
    // its own terminator. The check below lets the measure exceed the written length but never
    // fall short of it.
    std::vector<char> buffer(static_cast<size_t>(measured) + 1, '#');
    root.Write(buffer.data(), LineBreakElements);
    const size_t length = strlen(buffer.data());
    EXPECT_LE(static_cast<long long>(length), measured);
    if (bound != nullptr) *bound = measured;
    return std::string(buffer.data(), length);
}

std::string Written(const std::string& page, long long* bound = nullptr)
{
    CXmlNode root;
    root.Parse(page.data(), static_cast<int>(page.size()));
    return Written(root, bound);
}

TEST(Writer, BlockTagsGetLinesOfTheirOwnWithoutBlankLines)
{
    EXPECT_EQ(Written("<?xml version=\"1.0\"?><!DOCTYPE wml><wml><card id=\"c\"><p>Hello</p>"
                      "</card></wml>"),
              "<?xml version=\"1.0\"?>\r\n<!DOCTYPE wml>\r\n<wml>\r\n<card id=\"c\">\r\n"
              "<p>\r\nHello\r\n</p>\r\n</card>\r\n</wml>\r\n");
    long long bound = 0;
    const std::string inline_ = Written("<wml><p>a <b>bold</b></p></wml>", &bound);
    EXPECT_EQ(inline_, "<wml>\r\n<p>\r\na <b>bold</b>\r\n</p>\r\n</wml>\r\n");
    // The allowances of <b> and </b>, and the leading pair <p> did not need.
    EXPECT_EQ(bound, static_cast<long long>(inline_.size()) + 4 + 4 + 2);
}

TEST(Writer, DirectChildrenOfTheRootGetNoLeadingLineEnd)
{
    long long bound = 0;
    // No line end comes before the root's direct children, so here the bound is exactly the 29
    // written characters. Counting: x, <p>, CRLF, y, </p>, CRLF gives 13; the comment adds 10 and
    // <P>, CRLF, z add 6.
    EXPECT_EQ(Written("x<p>y</p><!-- c --><P>z", &bound), "x<p>\r\ny</p>\r\n<!-- c --><P>\r\nz");
    EXPECT_EQ(bound, 29);
    // Inside <wml> the same children do get their line ends, after the text and after the doctype.
    EXPECT_EQ(Written("<wml>x<!DOCTYPE a><do>"), "<wml>\r\nx\r\n<!DOCTYPE a>\r\n<do>\r\n");
}

TEST(Writer, EmptiedNamesWriteOnlyTheirChildren)
{
    CXmlNode root;
    const std::string page = "<font>x<!DOCTYPE a></font><?pi?>";
    root.Parse(page.data(), static_cast<int>(page.size()));
    for (CXmlNode* node = root.GetFirstChild(); node != nullptr; node = node->GetNextNode())
        if (node->IsTag()) node->GetObject()->SetName("");
    EXPECT_EQ(Written(root), "x\r\n<!DOCTYPE a>\r\n<?pi?>\r\n");

    CXmlNode empty;
    long long bound = -1;
    // An empty root measures 0, so the one-byte buffer holds only the terminator.
    EXPECT_EQ(Written(empty, &bound), "");
    EXPECT_EQ(bound, 0);
}

}  // namespace
