/*
 * Converts between the program's UTF-8 text and the UTF-16 of the wide Win32 API. Each conversion
 * first asks the system for the length, then converts into a string of exactly that size.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <climits>

#include "platform/windows/unicode.h"

namespace uxbridge::platform {
namespace {

std::wstring decoded(std::string_view text, UINT code_page, DWORD flags) {
  if (text.empty() || text.size() > INT_MAX) return {};
  int size = static_cast<int>(text.size());
  // With a null buffer the call only counts. A failure, such as bytes that are not UTF-8 under
  // MB_ERR_INVALID_CHARS, counts 0 and so yields an empty result.
  int length = MultiByteToWideChar(code_page, flags, text.data(), size, nullptr, 0);
  std::wstring result(static_cast<size_t>(length), L'\0');
  if (length > 0) MultiByteToWideChar(code_page, flags, text.data(), size, result.data(), length);
  return result;
}

} // namespace

std::wstring wide(std::string_view text) {
  std::wstring result = decoded(text, CP_UTF8, MB_ERR_INVALID_CHARS);
  // An empty result means the text failed as UTF-8, so it is decoded in the ANSI code page.
  return result.empty() ? decoded(text, CP_ACP, 0) : result;
}

std::string utf8(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  int size = static_cast<int>(text.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

} // namespace uxbridge::platform
