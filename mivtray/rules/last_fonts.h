#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivora {

// The set of fonts that a start loads again when "次回も読み込む" is ticked.

// What the end saves: the file of every listed row, each once, in row order;
// a file extracted from an archive is saved as its archive, once.
// archiveOf tells the archive a row's file was extracted from, if any.
std::vector<std::wstring> SavedSet(
    const std::vector<std::wstring>& rowPaths,
    const std::function<std::optional<std::wstring>(const std::wstring& path)>& archiveOf);

// The saved file's text: UTF-8, one path a line, each line ending in CR LF.
// A lone surrogate of a file name is kept as its three-byte form, so that
// every name the file system gives comes back as it was.
std::string LastFontsText(const std::vector<std::wstring>& paths);
// The paths of a saved text, in its order. Empty lines and a byte-order mark
// are passed over; a byte that is no UTF-8 reads as U+FFFD.
std::vector<std::wstring> LastFontsPaths(std::string_view text);

}  // namespace mivora
