#pragma once

#include <string>
#include <string_view>

// text as a JSON string, quotes included.
std::string JsonString(std::string_view text);
