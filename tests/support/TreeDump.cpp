/*
 * Test helpers that render a node tree as indented text, parse a page straight into such a dump,
 * run work on a thread with a 256 KiB stack and read whole files. DumpTree walks the tree with its
 * own stack of pending nodes rather than recursion, so trees nested a million deep can be dumped
 * on the small stack RunOnSmallStack provides.
 */
#include "support/TreeDump.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "markup/Xmlnode.h"

std::string DumpTree(const CXmlNode* root)
{
    return DumpTree(root, [](const CXmlNode* node) {
        // A node without text prints as "(null)" rather than handing a null pointer to
        // std::string.
        return std::string(node->GetText() ? node->GetText() : "(null)");
    });
}

std::string DumpTree(const CXmlNode* root, const std::function<std::string(const CXmlNode*)>& line)
{
    std::string out;
    // Pending nodes with their depths. Children are pushed last to first, so the first child is
    // popped first and the output follows document order. For a root with children a and b, b is
    // pushed, then a. Then a is printed, and a's children are pushed above b.
    std::vector<std::pair<const CXmlNode*, int>> due;
    for (const CXmlNode* child = root->GetLastChild(); child; child = child->GetPreviousSibling())
        due.emplace_back(child, 0);
    while (!due.empty()) {
        auto [node, depth] = due.back();
        due.pop_back();
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += line(node);
        out += '\n';
        for (const CXmlNode* child = node->GetLastChild(); child;
             child = child->GetPreviousSibling())
            due.emplace_back(child, depth + 1);
    }
    return out;
}

std::string DumpParsed(const std::string& page)
{
    CXmlNode root;
    root.Parse(page.data(), static_cast<int>(page.size()));
    return DumpTree(&root);
}

namespace {

#ifdef _WIN32
// Thread entry: turns the opaque argument back into the caller's std::function and runs it.
DWORD WINAPI RunWork(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return 0;
}
#else
void* RunWork(void* work)
{
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}
#endif

}  // namespace

#ifdef _WIN32
// The stack size is the thread's reserve, not only its first commit.
void RunOnSmallStack(const std::function<void()>& work)
{
    // The std::function is passed by address. This holds only because the caller waits for the
    // thread before returning.
    HANDLE thread = CreateThread(nullptr, 256 * 1024, RunWork,
                                 const_cast<std::function<void()>*>(&work),
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) throw std::runtime_error("cannot start a thread");
    // Waiting here keeps `work` alive for the whole run of the thread.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
#else
void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // The address of `work` stays valid because pthread_join below blocks until the thread ends.
    if (pthread_create(&thread, &attributes, RunWork,
                       const_cast<std::function<void()>*>(&work)) != 0)
        throw std::runtime_error("cannot start a thread");
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
#endif

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // When the file cannot be opened nothing is inserted, so the result is empty.
    text << in.rdbuf();
    return text.str();
}
