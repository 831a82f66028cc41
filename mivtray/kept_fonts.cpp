/*
 * Brings the kept set in from its file at the start and writes it back at the end. Read hands the
 * lines both to the caller for loading and to set_ for tracking, and AtEnd turns the rows into
 * sources for Save. read_ tells Save whether the lines and rest_ were already taken from the file.
 */
#include "mivtray/kept_fonts.h"

#include <utility>

#include "mivtray/last_fonts_file.h"

namespace mivora::mivtray {

KeptSetLoad KeptFonts::Read(RegCONTopl& settings) {
  KeptSetLoad load;
  load.setFile = LastFontsFile::Path();
  if (settings.ParaRead(settings::kReloadLastUnwritten) == L"1") {
    load.lastEndFailed = true;
    settings.ParaSave(settings::kReloadLastUnwritten, L"0");  // told once
  }
  // What an end stopped in its write left goes first: it is no set.
  LastFontsFile::RemoveUnfinishedWrites();
  std::optional<LastFontsFile::Contents> contents = LastFontsFile::Read();
  // Set even when no set was found, so that Save then writes with rest_ as it stands instead of
  // reading again.
  read_ = true;
  if (!contents) return load;
  // Copied out before SetLines takes the lines over.
  for (const KeptLine& line : contents->lines) load.lines.push_back({line.path, line.loadable});
  load.linesLeft = contents->restLines;
  rest_ = {contents->restAt, contents->stamp};
  set_.SetLines(std::move(contents->lines));
  return load;
}

void KeptFonts::Save(const std::vector<std::wstring>& listedNow, RegCONTopl& settings) {
  // Ended before the set was read: the set as it is, with what was listed meanwhile.
  if (!read_) {
    if (std::optional<LastFontsFile::Contents> contents = LastFontsFile::Read()) {
      rest_ = {contents->restAt, contents->stamp};
      // SetLines also applies the listings noted so far to these lines.
      set_.SetLines(std::move(contents->lines));
    }
    read_ = true;
  }
  if (!LastFontsFile::Write(set_.TextAtEnd(listedNow), rest_)) {
    settings.ParaSave(settings::kReloadLastUnwritten, L"1");
  }
}

void KeptFonts::Remove() { LastFontsFile::Remove(); }

void KeptFonts::AtEnd(bool kept, FaceList& rows,
                      const std::function<std::wstring(const std::wstring& path)>& sourceOf,
                      RegCONTopl& settings) {
  if (!kept) return Remove();
  std::vector<std::wstring> paths;
  for (int row = 0; row < rows.Count(); ++row) paths.push_back(rows.Path(row));
  Save(SavedSet(
           paths,
           [&](const std::wstring& path) -> std::optional<std::wstring> { return sourceOf(path); }),
       settings);
}

}  // namespace mivora::mivtray
