#include "mivtray/rules/tip_texts.h"

namespace mivora {

std::wstring TrayTipText(int rows, int files) {
  if (rows <= 0) return L"MIVORA";
  return L"Mivora - " + std::to_wstring(rows) + L"書体 / " + std::to_wstring(files) + L"ファイル";
}

std::wstring RowTipText(const std::wstring& rowText, const std::wstring& path,
                        const std::optional<ArchiveSource>& source) {
  return rowText + L"\r\n" + (source ? source->archive + L" の中の " + source->nameInside : path);
}

}  // namespace mivora
