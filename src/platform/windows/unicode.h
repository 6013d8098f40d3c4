// The program works in UTF-8; the wide-character Win32 API takes UTF-16.
// These convert at the boundary.
#pragma once

#include <string>
#include <string_view>

namespace uxbridge::platform {

// Text that is not valid UTF-8 (a configuration file saved in the system's
// ANSI code page) is read in that code page instead.
std::wstring wide(std::string_view text);
std::string utf8(std::wstring_view text);

} // namespace uxbridge::platform
