#pragma once

#include <string>
#include <string_view>

// A Windows-1252 text as UTF-8, the form in which window systems take text.
std::string AnsiToUtf8(std::string_view bytes);
