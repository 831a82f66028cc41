#pragma once

#include <optional>
#include <string>

#include "common/error_type.h"
#include "fonts/face_list.h"
#include "intake/extracted_files.h"

namespace mivora {

// The tray icon's tip as it is first added, and while nothing is listed.
inline constexpr wchar_t kTrayFirstTip[] = L"MIVORA";

// The tray icon's tip: kTrayFirstTip while nothing is listed, else the rows and
// the files they came from, counted ("Mivora - 12書体 / 5ファイル").
std::wstring TrayTipText(int rows, int files);
// The same for the rows of the list, their files counted once each.
std::wstring TrayTipText(FaceList& rows);
// An error row's tooltip: the file's whole path, its reason on one line (the
// button breaks it in two), and the row's note, if any, each on a line.
std::wstring ErrorRowTipText(const std::wstring& path, ERType type, const std::wstring& note);

// How many files the rows came from, each once.
int FilesOfRows(FaceList& rows);

// 全て解除's question: what goes (the rows and their files counted), and that
// the set kept for the next start loses them too, when one is kept.
std::wstring ReleaseAllQuestion(int rows, int files, bool keptSet);

// A row's tooltip: its text, then on a line of its own the file it came from;
// for a file from an archive, the archive and the file's name in it. For a
// face whose name the font table cut, the file's whole family name first,
// on a line between them.
std::wstring RowTipText(const std::wstring& rowText, const std::wstring& path,
                        const std::optional<ArchiveSource>& source,
                        const std::optional<std::wstring>& wholeFamily = std::nullopt);

}  // namespace mivora
