#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/Conversion.h"
#include "markup/Xmlnode.h"
#include "support/CorpusPages.h"
#include "support/TreeDump.h"
#include "support/WholeConversion.h"

// Every real-world page of the shared corpus converts into a well-formed
// deck, as xmllint judges it (undefined entities are only warnings there: the
// deck's DTD is not loaded).
namespace {

namespace fs = std::filesystem;

// xmllint's first complaint about a file, or "" when it is well-formed.
std::string FirstXmlError(const fs::path& deck, const fs::path& errors)
{
    const std::string command =
        "xmllint --noout '" + deck.string() + "' 2> '" + errors.string() + "'";
    if (std::system(command.c_str()) == 0) return "";
    std::string report = ReadFile(errors.string());
    // Undefined entities are reported too, but do not make the deck malformed.
    for (size_t at = 0; (at = report.find("error :", at)) != std::string::npos; ++at) {
        std::string line = report.substr(at, report.find('\n', at) - at);
        if (line.find("not defined") == std::string::npos) return line;
    }
    return report.empty() ? "xmllint failed" : report;
}

TEST(Corpus, DecksAreWellFormedXml)
{
    QUORREL_NEED_CORPUS();
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
    const std::string stem =
        "quorrel-corpus-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const fs::path deckPath = fs::temp_directory_path() / (stem + ".wml");
    const fs::path errorPath = fs::temp_directory_path() / (stem + ".err");
    for (const fs::path& page : CorpusPages()) {
        const std::string name = page.stem().string();
        const std::string deck = ConvertPage(ReadFile(page.string()));
        EXPECT_FALSE(deck.empty()) << name;
        std::ofstream(deckPath, std::ios::binary) << deck;
        EXPECT_EQ(FirstXmlError(deckPath, errorPath), "") << name;
    }
    fs::remove(deckPath);
    fs::remove(errorPath);
}

// The writer's measured length bounds what it writes, for parsed pages and
// for the same pages converted without the library's road (no device).
void ExpectWriteWithinMeasure(const CXmlNode& root, const std::string& name)
{
    const long long measured = root.GetWriteLength(LineBreakElements);
    std::vector<char> buffer(static_cast<size_t>(measured) + 1, '#');
    root.Write(buffer.data(), LineBreakElements);
    EXPECT_LE(static_cast<long long>(strlen(buffer.data())), measured) << name;
}

TEST(Corpus, WrittenLengthStaysWithinTheMeasure)
{
    QUORREL_NEED_CORPUS();
    for (const fs::path& path : CorpusPages()) {
        const std::string page = ReadFile(path.string());
        const std::string name = path.filename().string();
        CXmlNode parsed;
        parsed.Parse(page.data(), static_cast<int>(page.size()));
        ExpectWriteWithinMeasure(parsed, name);
        CXmlNode converted;
        converted.Parse(page.data(), static_cast<int>(page.size()));
        NormalizeTree(&converted);
        XHtmlToWml(&converted);
        EXPECT_EQ(CheckLinks(&converted), "") << name;
        ExpectWriteWithinMeasure(converted, name);
    }
}

// FNV-1a, 64 bits, over a sequence of byte strings, each closed by 0xff.
class CFnvHash {
public:
    void Add(const std::string& bytes)
    {
        for (unsigned char c : bytes) Value = (Value ^ c) * Prime;
        Value = (Value ^ 0xffu) * Prime;
    }
    std::string Text() const
    {
        char text[17];
        snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Value));
        return text;
    }

private:
    static constexpr uint64_t Prime = 1099511628211ull;
    uint64_t Value = 14695981039346656037ull;
};

// The checksum of every page's name and deck in name order, and each page's
// own, one "checksum name" line per page.
struct CCorpusChecksums {
    std::string All;
    std::string Pages;
};

CCorpusChecksums ChecksumsOfAllDecks()
{
    CFnvHash all;
    std::string pages;
    for (const fs::path& page : CorpusPages()) {
        const std::string name = page.filename().string();
        const std::string deck = ConvertPage(ReadFile(page.string()));
        all.Add(name);
        all.Add(deck);
        CFnvHash own;
        own.Add(name);
        own.Add(deck);
        pages += own.Text() + " " + name + "\n";
    }
    return {all.Text(), pages};
}

// The names of the pages whose line differs between two page lists, and of
// those on one list only.
std::string ChangedPages(const std::string& recorded, const std::string& now)
{
    std::map<std::string, std::string> before;
    std::istringstream recordedLines(recorded);
    for (std::string sum, name; recordedLines >> sum >> name;) before[name] = sum;
    std::string changed;
    std::istringstream nowLines(now);
    for (std::string sum, name; nowLines >> sum >> name;) {
        auto found = before.find(name);
        if (found == before.end() || found->second != sum) changed += " " + name;
        if (found != before.end()) before.erase(found);
    }
    for (const auto& gone : before) changed += " " + gone.first + " (gone)";
    return changed;
}

// Work on speed must not change a single deck. A deliberate change of the
// output updates tests/data/corpus-decks.checksum together with its reason,
// and tests/data/corpus-decks.pages from the copy this test leaves in the
// build folder.
TEST(Corpus, DecksMatchTheRecordedChecksum)
{
    QUORREL_NEED_CORPUS();
    const std::string data = QUORREL_TEST_DATA;
    std::string recorded = ReadFile(data + "/corpus-decks.checksum");
    recorded = recorded.substr(0, recorded.find_first_of("\r\n"));
    const CCorpusChecksums now = ChecksumsOfAllDecks();
    std::ofstream(std::string(QUORREL_BINARY_DIR) + "/corpus-decks.pages", std::ios::binary)
        << now.Pages;
    const std::string recordedPages = ReadFile(data + "/corpus-decks.pages");
    EXPECT_EQ(now.All, recorded) << "decks changed:" << ChangedPages(recordedPages, now.Pages);
    EXPECT_EQ(ChangedPages(recordedPages, now.Pages), "");
}

}  // namespace
