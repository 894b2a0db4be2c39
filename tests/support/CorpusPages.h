// The shared corpus of real-world pages, beside the source tree. Tests that
// read it skip when the folder is missing, except in builds that require it
// (QUORREL_REQUIRE_CORPUS, as CI's), where they fail.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

inline const std::filesystem::path& CorpusFolder()
{
    static const std::filesystem::path folder =
        std::filesystem::path(QUORREL_SOURCE_DIR).parent_path() / "shared" / "corpus";
    return folder;
}

// Every page of the corpus, in name order; none when the folder is missing.
inline std::vector<std::filesystem::path> CorpusPages()
{
    std::vector<std::filesystem::path> pages;
    if (!std::filesystem::is_directory(CorpusFolder())) return pages;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder()))
        if (entry.path().extension() == ".html") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Ends the calling test when there is no corpus: a skip, or a failure where
// the corpus is required.
#ifdef QUORREL_REQUIRE_CORPUS
#define QUORREL_NEED_CORPUS() \
    if (CorpusPages().empty()) GTEST_FAIL() << "no corpus at " << CorpusFolder()
#else
#define QUORREL_NEED_CORPUS() \
    if (CorpusPages().empty()) GTEST_SKIP() << "no corpus at " << CorpusFolder()
#endif
