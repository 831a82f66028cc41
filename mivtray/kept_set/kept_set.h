#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "intake/kept_set_load.h"

namespace mivora {

// The set of fonts that a start loads again when "次回も読み込む" is ticked.

// What stands in the set for a row's file: the archive it came from, if one
// did, else the file itself.
using SourceOf = std::function<std::wstring(const std::wstring& path)>;

// What the end saves: the source of every listed row, each once, in row order.
std::vector<std::wstring> SavedSet(const std::vector<std::wstring>& rowPaths,
                                   const SourceOf& sourceOf);

// The saved file's text: UTF-8, one path a line, each line ending in CR LF.
// A lone surrogate of a file name is kept as its three-byte form, so that
// every name the file system gives comes back as it was.
std::string KeptSetText(const std::vector<std::wstring>& paths);
// The paths of a saved text, in its order. Empty lines and a byte-order mark
// are passed over; a byte that is no UTF-8 reads as U+FFFD.
std::vector<std::wstring> KeptSetPaths(std::string_view text);

// Whether a line of the set names a file by a full path of a drive ("C:\")
// or of a share ("\\server\share\"), also in the long form ("\\?\C:\",
// "\\?\UNC\"), with no lone surrogate: only such a line is loaded. A
// relative name would name what the current folder makes of it, and a device
// path ("\\.\", "\\?\GLOBALROOT\") no file at all.
bool IsLoadablePath(std::wstring_view path);

// The whole lines at the start of text, at most most of them: the bytes they
// took (with their line ends) go into used; a last line without its end
// counts only where text is the end of the file. Empty lines and a
// byte-order mark at the very start are passed over.
std::vector<KeptLine> ReadKeptLines(std::string_view text, bool endOfFile, std::size_t most,
                                    std::size_t& used);

// The set kept for the next start changes only by the user's hand: the lines
// a start read stay in their place, also those whose files could not be
// loaded this time, unless the user released every row of theirs (their
// files were listed at some moment and are not now); the files listed now
// that no line names follow, in row order. A line of a folder stands for the
// files found in it: they get no lines of their own.
class KeptSet {
 public:
  // The lines are told once a start read them (SetLines).
  KeptSet() = default;
  explicit KeptSet(std::vector<KeptLine> lines) {
    SetLines(std::make_shared<const std::vector<KeptLine>>(std::move(lines)));
  }

  // The lines a start read, once it read them: what was listed before stays told.
  void SetLines(KeptLines lines);

  // A row of the file (or of an archive: the archive) was listed.
  void Listed(const std::wstring& source);
  // The set's text at the end, with the files (or archives) of the rows
  // listed now, each once, in row order (SavedSet).
  std::string TextAtEnd(const std::vector<std::wstring>& listedNow) const;

  const KeptLines& Lines() const { return lines_; }

 private:
  // Marks every line that names the folded source, or a folder it lies in.
  void MarkLinesOf(const std::wstring& folded);

  KeptLines lines_ = std::make_shared<const std::vector<KeptLine>>();
  bool linesKnown_ = false;
  // Once the lines are known, only whether a line's files were ever listed
  // is kept, not every file: the set's lines by their folded paths, each
  // without a last "\\", and a mark for each line.
  std::unordered_map<std::wstring, std::vector<std::size_t>> lineOf_;
  std::vector<bool> everListed_;
  std::unordered_set<std::wstring> listedBefore_;  // FoldedName, until the lines are known
};

}  // namespace mivora
