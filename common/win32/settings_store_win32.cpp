/*
 * Keeps text settings in the registry. Reading and writing build the same key path, and each call
 * opens its own key and closes it on return, so no handle outlives a call. Failures come back as
 * an empty result or false, without the error code.
 */
#include "common/win32/settings_store_win32.h"

#include "common/win32/unique_handle.h"

namespace mivora {

std::wstring RegistryStore::SectionPath(const std::wstring& application,
                                        const std::wstring& section) const {
  return parentPath_ + L"\\" + application + L"\\" + section;
}

std::optional<std::wstring> RegistryStore::Read(const std::wstring& application,
                                                const std::wstring& section,
                                                const std::wstring& key) {
  win32::UniqueHkey sectionKey;
  if (::RegOpenKeyExW(root_, SectionPath(application, section).c_str(), 0, KEY_QUERY_VALUE,
                      sectionKey.put()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The value may grow between asking its size and reading it; ask again then.
  for (;;) {
    DWORD bytes = 0;
    // A value of another type, such as REG_DWORD, fails here and so reads as missing.
    if (::RegGetValueW(sectionKey.get(), nullptr, key.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                       &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    // With a size of 8 bytes for "abc", the buffer gets 5 characters and the next call is offered
    // 10 bytes.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status = ::RegGetValueW(sectionKey.get(), nullptr, key.c_str(), RRF_RT_REG_SZ,
                                          nullptr, text.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    // RegGetValueW ends the string with a zero, so the search finds one; the cut drops the spare
    // characters after it.
    text.resize(text.find(L'\0'));
    return text;
  }
}

bool RegistryStore::Write(const std::wstring& application, const std::wstring& section,
                          const std::wstring& key, const std::wstring& text) {
  win32::UniqueHkey sectionKey;
  // Opens the key if it exists, else creates it along with missing parents, so a first write needs
  // no setup.
  if (::RegCreateKeyExW(root_, SectionPath(application, section).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, sectionKey.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The size is in bytes and counts the terminating zero: "abc" is stored as 8 bytes.
  return ::RegSetValueExW(sectionKey.get(), key.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace mivora
