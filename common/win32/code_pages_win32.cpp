/*
 * Turns bytes of a given code page into UTF-16 text, strictly: bytes that are invalid in it give
 * no text.
 */
#include "common/win32/code_pages_win32.h"

#include <windows.h>

namespace mivora {

std::optional<std::wstring> CodePagesWin32::Decode(unsigned codePage,
                                                   std::string_view bytes) const {
  // MultiByteToWideChar fails on a length of 0, which would read as undecodable bytes.
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int length =
      ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length);
  return text;
}

}  // namespace mivora
