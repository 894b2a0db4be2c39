/*
 * Picks a device for a request by matching its user-agent text against each device's wildcard
 * pattern, ASCII case ignored. The configured devices are tried in order and the first whose
 * pattern fits wins, with the default device as the fallback when none fits or no text is given.
 */
#include <cstring>
#include <string>

#include "devices/Xmldevice.h"
#include "markup/Xmlnode.h"

namespace {

// Matching works on uppercase copies, so both the pattern and the user-agent text compare
// case-blind.
std::string UpperCopy(const char* text)
{
    std::string copy = text;
    return UpperCaseAscii(copy);
}

// The suffix may not overlap what earlier segments matched before `from`: text "ABCD" with from 3
// and suffix "CD" fails, since 4 < 3 + 2.
bool EndsWith(const std::string& text, size_t from, const std::string& suffix)
{
    return text.size() >= from + suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// A star matches any run of characters, even none. Example: "Nokia*6" against "NOKIA 3210/6" finds
// "NOKIA" at 0, so the cursor is 5, and the last segment "6" ends the text after 5, a match. Empty
// or null inputs never match.
bool MatchUserAgent(const char* pattern, const char* userAgent)
{
    if (pattern == nullptr || userAgent == nullptr || *pattern == '\0' || *userAgent == '\0')
        return false;
    const std::string p = UpperCopy(pattern);
    const std::string text = UpperCopy(userAgent);
    size_t star = p.find('*');
    if (star == std::string::npos) return p == text;
    size_t cursor = 0;
    // The part before the first wildcard may stand anywhere in the text.
    if (star > 0) {
        size_t found = text.find(p.substr(0, star));
        if (found == std::string::npos) return false;
        cursor = found + star;
    }
    size_t segmentStart = star + 1;
    for (size_t next = p.find('*', segmentStart); next != std::string::npos;
         next = p.find('*', segmentStart)) {
        // Each middle segment is taken at its leftmost place after the cursor; two adjacent stars
        // give an empty segment, which matches at the cursor.
        const std::string segment = p.substr(segmentStart, next - segmentStart);
        size_t found = text.find(segment, cursor);
        if (found == std::string::npos) return false;
        cursor = found + segment.size();
        segmentStart = next + 1;
    }
    // A trailing star leaves this empty, so whatever remains of the text matches.
    const std::string last = p.substr(segmentStart);
    return last.empty() || EndsWith(text, cursor, last);
}

const CDevice* CConfiguration::FindDeviceByUserAgent(const char* userAgent) const
{
    if (userAgent == nullptr) return DefaultDevice;
    for (const CDevice* device : Devices)
        if (MatchUserAgent(device->UserAgent, userAgent)) return device;
    return DefaultDevice;
}
