/*
 * Builds tip texts from counts, paths and archive sources. The overload that takes the list does
 * the counting and leaves the wording to the one that takes numbers.
 */
#include "mivtray/rules/tip_texts.h"

#include <unordered_set>

namespace mivora {

std::wstring TrayTipText(int rows, int files) {
  if (rows <= 0) return L"MIVORA";
  return L"Mivora - " + std::to_wstring(rows) + L"書体 / " + std::to_wstring(files) + L"ファイル";
}

std::wstring RowTipText(const std::wstring& rowText, const std::wstring& path,
                        const std::optional<ArchiveSource>& source) {
  return rowText + L"\r\n" + (source ? source->archive + L" の中の " + source->nameInside : path);
}

std::wstring TrayTipText(FaceList& rows) {
  std::unordered_set<std::wstring> files;
  const int count = rows.Count();
  // Paths are compared as exact text, so differing case counts as two files.
  for (int row = 0; row < count; ++row) files.insert(rows.Path(row));
  return TrayTipText(count, static_cast<int>(files.size()));
}

}  // namespace mivora
