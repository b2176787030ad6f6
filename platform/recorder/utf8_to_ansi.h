#pragma once

#include <string>
#include <string_view>

// A UTF-8 text (as window systems are given text) in Windows-1252, the code
// page the canvas draws; a character that code page lacks becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);
