#include "common/win32/version_info.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace mivora::win32 {

namespace {

// The value of a query on a version block, or null.
const void* Query(std::vector<BYTE>& block, const wchar_t* path, UINT* size) {
  void* value = nullptr;
  if (!::VerQueryValueW(block.data(), path, &value, size)) return nullptr;
  return value;
}

}  // namespace

ProgramVersion ReadProgramVersion() {
  ProgramVersion version;
  HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) return version;
  // The queries may write into the block, so they get a copy of it.
  const auto* bytes = static_cast<const BYTE*>(data);
  std::vector<BYTE> block(bytes, bytes + ::SizeofResource(nullptr, found));

  UINT size = 0;
  if (const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(block, L"\\", &size))) {
    // The high word is the major number and the low word the minor: 0x00020005 gives 2 and 5.
    version.major = HIWORD(fixed->dwFileVersionMS);
    version.minor = LOWORD(fixed->dwFileVersionMS);
  }
  const auto* translation =
      static_cast<const WORD*>(Query(block, L"\\VarFileInfo\\Translation", &size));
  // One entry is two words, language then code page; only the first entry is used.
  if (!translation || size < 2 * sizeof(WORD)) return version;
  wchar_t path[64];
  // The words 0x0409 and 0x04b0 give \StringFileInfo\040904b0\LegalCopyright, 39 characters, which
  // fits the buffer with its zero.
  std::swprintf(path, 64, L"\\StringFileInfo\\%04x%04x\\LegalCopyright", translation[0],
                translation[1]);
  if (const auto* text = static_cast<const wchar_t*>(Query(block, path, &size))) {
    version.legalCopyright = text;
  }
  return version;
}

}  // namespace mivora::win32
