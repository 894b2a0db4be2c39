#include "support/WholeConversion.h"

#include <algorithm>
#include <vector>

#include "library/Exports.h"

std::string ConvertPage(const std::string& page, const char* userAgent)
{
    // A deck can be far longer than its page: grow the buffer while it is refused.
    for (size_t size = page.size() * 4 + 65536;; size *= 2) {
        std::vector<char> output(size);
        int capacity = static_cast<int>(std::min<size_t>(size, 0x7fffffff));
        if (::ConvertPage(userAgent, page.data(), static_cast<int>(page.size()), output.data(),
                          capacity) > 0 ||
            size >= 0x7fffffff)
            return std::string(output.data(), static_cast<size_t>(capacity));
    }
}
