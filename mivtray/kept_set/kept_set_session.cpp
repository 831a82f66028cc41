#include "mivtray/kept_set/kept_set_session.h"

#include <utility>

#include "mivtray/kept_set/kept_set_file.h"

namespace mivora::mivtray {

KeptSetLoad KeptSetSession::Read(RegCONTopl& settings) {
  KeptSetLoad load;
  load.setFile = KeptSetFile::Path();
  if (settings.ParaRead(settings::kReloadLastUnwritten) == L"1") {
    load.lastEndFailed = true;
    settings.ParaSave(settings::kReloadLastUnwritten, L"0");  // told once
  }
  // What an end stopped in its write left goes first: it is no set.
  KeptSetFile::RemoveUnfinishedWrites();
  std::optional<KeptSetFile::Contents> contents = KeptSetFile::Read();
  read_ = true;
  if (contents) {
    load.lines = std::make_shared<const std::vector<KeptLine>>(std::move(contents->lines));
    load.linesLeft = contents->restLines;
    rest_ = {contents->restAt, contents->stamp};
  }
  set_.SetLines(load.lines);
  return load;
}

void KeptSetSession::Save(const std::vector<std::wstring>& listedNow, RegCONTopl& settings) {
  // Ended before the set was read: the set as it is, with what was listed meanwhile.
  if (!read_) {
    if (std::optional<KeptSetFile::Contents> contents = KeptSetFile::Read()) {
      rest_ = {contents->restAt, contents->stamp};
      set_.SetLines(std::make_shared<const std::vector<KeptLine>>(std::move(contents->lines)));
    }
    read_ = true;
  }
  if (!KeptSetFile::Write(set_.TextAtEnd(listedNow), rest_)) {
    settings.ParaSave(settings::kReloadLastUnwritten, L"1");
  }
}

void KeptSetSession::AtEnd(bool kept, FaceList& rows, RegCONTopl& settings) {
  if (!kept) return KeptSetFile::Remove();
  std::vector<std::wstring> paths;
  for (int row = 0; row < rows.Count(); ++row) paths.push_back(rows.Path(row));
  Save(SavedSet(paths, sourceOf_), settings);
}

}  // namespace mivora::mivtray
