/*
 * Joins title and version; a minor of 4 becomes "04", while 12 and 123 stay as they are.
 */
#include "mivtray/rules/version_line.h"

namespace mivora {

std::wstring VersionLine(const std::wstring& title, int major, int minor) {
  const std::wstring minorDigits = std::to_wstring(minor);
  return title + L"  ver" + std::to_wstring(major) + L"." +
         (minorDigits.size() < 2 ? L"0" + minorDigits : minorDigits);
}

}  // namespace mivora
