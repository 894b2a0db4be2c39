// Test helper: whole conversions through the library's conversion road.
#pragma once

#include <string>

// Converts a page as WapConvert does, with a buffer large enough for its deck.
std::string ConvertPage(const std::string& page, const char* userAgent = nullptr);
