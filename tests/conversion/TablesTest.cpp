/*
 * Checks how tables are converted: how columns are counted from a table's direct rows with clamped
 * spans, how rows get filler and padding cells, how nested tables are flattened, and how whole
 * pages with very wide or very deep tables convert. CTablePage parses a page with the tree builder
 * only, and its destructor checks the tree's links, so every test that uses it also checks
 * structure. Columns and Row are short helpers that build and count single-table pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/Conversion.h"
#include "markup/Xmlnode.h"
#include "support/TreeDump.h"
#include "support/WholeConversion.h"

namespace {

const auto npos = std::string::npos;

// A parsed page (tree builder only); every test checks its links at the end.
struct CTablePage {
    explicit CTablePage(const std::string& page)
    {
        Root.Parse(page.data(), static_cast<int>(page.size()));
    }
    // The link check runs when the page goes out of scope, so it still runs after an ASSERT ends a
    // test early.
    ~CTablePage() { EXPECT_EQ(CheckLinks(&Root), ""); }

    // Pages given to Columns must begin with the table, because Table takes the root's first
    // child.
    CXmlNode* Table() const { return Root.GetFirstChild(); }
    // The table's first child has to be the row; the root and table must both have children.
    CXmlNode* FirstRow() const { return Root.GetFirstChild()->GetFirstChild(); }

    CXmlNode Root;
};

int Columns(const std::string& table)
{
    CTablePage page(table);
    return CountTableColumns(page.Table());
}

std::string Row(const std::string& cells)
{
    return "<table><tr>" + cells + "</tr></table>";
}

TEST(Tables, ColumnsAreTheWidestRowOfDirectRows)
{
    EXPECT_EQ(Columns("<table></table>"), 0);
    // Rows of 2, 1 and 3 cells give 3, and a th counts the same as a td.
    EXPECT_EQ(Columns("<table><tr><td>a</td><th>b</th></tr><tr><td/></tr>"
                      "<tr><td>a</td><td>b</td><td>c</td></tr></table>"),
              3);
    // Rows under an intermediate element and text between cells do not count.
    EXPECT_EQ(Columns("<table><tbody><tr><td>a</td></tr></tbody></table>"), 0);
    // Text and a p between cells are skipped, so only the one td is counted.
    EXPECT_EQ(Columns(Row("x<td>a</td> <p>b</p>")), 1);
}

TEST(Tables, ColumnSpansAreClampedToOneToSixtyFour)
{
    EXPECT_EQ(Columns(Row("<td colspan=\"0\">a</td>")), 1);
    EXPECT_EQ(Columns(Row("<td colspan=\"-2\">a</td>")), 1);
    EXPECT_EQ(Columns(Row("<td colspan=\"x\">a</td>")), 1);
    EXPECT_EQ(Columns(Row("<td colspan=\"\">a</td>")), 1);
    EXPECT_EQ(Columns(Row("<td colspan=\"100\">a</td>")), 64);
    // A span too large for an integer is clamped to 64 as well.
    EXPECT_EQ(Columns(Row("<td colspan=\"99999999999999999999\">a</td>")), 64);
    // Only the leading integer is read, so "3px" gives 3.
    EXPECT_EQ(Columns(Row("<td colspan=\"3px\">a</td>")), 3);
    // The leading blank and plus sign are accepted (2), and the th adds its own span of 2, which
    // gives 4.
    EXPECT_EQ(Columns(Row("<td colspan=\" +2\">a</td><th colspan=\"2\">b</th>")), 4);
}

TEST(Tables, PaddingGrowsWithThePageNotWithItsSquare)
{
    std::string wide;
    // Ten cells of span 64 would come to 640 columns, but the count comes out as 64, so the row
    // total is capped too.
    for (int i = 0; i < 10; ++i) wide += "<td colspan=\"64\">w</td>";
    EXPECT_EQ(Columns(Row(wide + "</tr><tr><td>a</td>")), 64);

    std::string page = "<table><tr>" + wide + "</tr>";
    for (int i = 0; i < 100; ++i) page += "<tr><td>a</td></tr>";
    const std::string deck = ConvertPage(page + "</table>");
    std::string padded = "\r\n<td>a</td>";
    // Each one-cell row should end up with 63 empty cells, which brings it to 64 columns.
    for (int i = 1; i < 64; ++i) padded += "<td/>";
    EXPECT_NE(deck.find(padded + "\r\n</tr>"), npos);
    // 100 rows × 64 cells × 5 bytes for "<td/>" × 2 as a margin, so the deck grows linearly rather
    // than with the square of the page.
    EXPECT_LT(deck.size(), 100u * 64 * 5 * 2);
}

TEST(Tables, SpansBecomeFillersAfterTheirCellAndRowsArePadded)
{
    CTablePage page("<table columns=\"6\"><tr><td colspan=\"3\" id=\"k\">a</td><td>b</td>"
                    "<td colspan=\"2\"/></tr></table>");
    CXmlNode* row = page.FirstRow();
    // The column count is read from the parent table's columns attribute (6). Span 3 gives the
    // cell plus 2 fillers, b adds 1 to make 4, and the empty span-2 cell gets 1 filler, which
    // makes 6, so no padding is added.
    NormalizeTableRow(row);
    EXPECT_EQ(DumpTree(row),
              "<td colspan=\"3\" id=\"k\">\n  a\n</td>\n<td/>\n<td/>\n"
              "<td>\n  b\n</td>\n<td colspan=\"2\"/>\n<td/>\n");
    // The cell model keeps lang, id and class only.
    const CXmlObject* first = row->GetFirstChild()->GetObject();
    // The dump still shows the tag's original text, but the object's colspan attribute is gone.
    EXPECT_EQ(first->GetAttribute("colspan"), nullptr);
    EXPECT_STREQ(first->GetAttribute("id"), "k");

    CTablePage padded("<table columns=\"3\"><tr><td>a</td></tr></table>");
    NormalizeTableRow(padded.FirstRow());
    // One cell in 3 columns gets 2 padding cells.
    EXPECT_EQ(DumpTree(padded.FirstRow()), "<td>\n  a\n</td>\n<td/>\n<td/>\n");

    // A row whose parent has no column count gets no padding.
    CTablePage body("<tbody><tr><td>a</td></tr></tbody>");
    NormalizeTableRow(body.FirstRow());
    EXPECT_EQ(DumpTree(body.FirstRow()), "<td>\n  a\n</td>\n");
}

// The rows become lines when the cell's filter unwraps them; cells with
// content, td or th, stand apart by a blank.
TEST(Tables, NestedCellsWithContentStartWithABlank)
{
    CTablePage page("x<table/><table><tr><td></td><td>a</td><th>h</th></tr></table>");
    // A <br/> is placed between the empty table and the next table. Cells with content get a blank
    // text before that content, and the empty td gets none.
    FlattenNestedTables(page.Root.GetFirstChild());
    EXPECT_EQ(DumpTree(&page.Root),
              "x\n<table/>\n<br/>\n<table>\n  <tr>\n    <td>\n    </td>\n"
              "    <td>\n       \n      a\n    </td>\n    <th>\n       \n      h\n    </th>\n"
              "  </tr>\n</table>\n");
}

TEST(Tables, EmptyTableTagLeavesLaterTablesOutermost)
{
    const std::string deck =
        ConvertPage("<table/><table><tr><td>a</td></tr><tr><td>b</td><td>c</td></tr></table>");
    // The empty table tag opens nothing, so the second table is outermost: it gets columns="2",
    // and its one-cell first row is padded.
    EXPECT_NE(deck.find("<table columns=\"2\">\r\n<tr>\r\n<td>a</td><td/>\r\n</tr>"), npos);
}

TEST(Tables, DeeplyNestedCellContentConvertsOnASmallStack)
{
    const int depth = 100000;
    std::string page = "<table><tr><td>top<table><tr><td>";
    // 100000 nested spans inside a cell of an inner table.
    for (int i = 0; i < depth; ++i) page += "<span>";
    page += "deep</td></tr></table></td></tr></table>";
    std::string deck;
    RunOnSmallStack([&] { deck = ConvertPage(page); });
    // The inner cell's content joins the outer cell's text, separated by a break.
    EXPECT_NE(deck.find("<td>top<br/>deep</td>"), npos);
}

}  // namespace
