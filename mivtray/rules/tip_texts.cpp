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

int FilesOfRows(FaceList& rows) {
  std::unordered_set<std::wstring> files;
  const int count = rows.Count();
  for (int row = 0; row < count; ++row) files.insert(rows.Path(row));
  return static_cast<int>(files.size());
}

std::wstring TrayTipText(FaceList& rows) { return TrayTipText(rows.Count(), FilesOfRows(rows)); }

std::wstring ReleaseAllQuestion(int rows, int files, bool keptSet) {
  // Lines are joined with a lone carriage return, as the boxes show them.
  std::wstring text = L"登録中の全ての書体を解除しますか？\r　　・" + std::to_wstring(rows) +
                      L" 書体 / " + std::to_wstring(files) + L" ファイル";
  if (keptSet) text += L"\r　　・次回も読み込む一覧からも外れます";
  return text;
}

}  // namespace mivora
