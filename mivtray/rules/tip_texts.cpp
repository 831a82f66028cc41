/*
 * Builds the texts of the tray tip, the row tooltips and the question asked before all fonts are
 * released. The tray tip for a list takes its file count from FilesOfRows; the other functions
 * work only on the values passed in.
 */
#include "mivtray/rules/tip_texts.h"

#include <unordered_set>

#include "mivtray/rules/error_texts.h"

namespace mivora {

std::wstring TrayTipText(int rows, int files) {
  if (rows <= 0) return kTrayFirstTip;
  return L"Mivora - " + std::to_wstring(rows) + L"書体 / " + std::to_wstring(files) + L"ファイル";
}

std::wstring RowTipText(const std::wstring& rowText, const std::wstring& path,
                        const std::optional<ArchiveSource>& source,
                        const std::optional<std::wstring>& wholeFamily) {
  // Stays empty when the name was not cut; otherwise it brings its own line end, so the join below
  // needs no case for it.
  const std::wstring cut =
      wholeFamily
          ? L"（書体名は 31 文字までなので切れています。ファイルでは「" + *wholeFamily + L"」）\r\n"
          : L"";
  return rowText + L"\r\n" + cut +
         (source ? source->archive + L" の中の " + source->nameInside : path);
}

std::wstring ErrorRowTipText(const std::wstring& path, ERType type, const std::wstring& note) {
  std::wstring reason = ErrorButtonCaption(type);
  // Only the caption's break goes; the line ends of the tooltip are added afterwards.
  std::erase(reason, L'\r');
  return path + L"\r\n" + reason + (note.empty() ? L"" : L"\r\n" + note);
}

int FilesOfRows(FaceList& rows) {
  std::unordered_set<std::wstring> files;
  const int count = rows.Count();
  // Several rows can share one file, so the set counts distinct paths, compared exactly as
  // spelled.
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
