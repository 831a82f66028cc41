#include "fonts/registration_run.h"

// What may run at a yield of a run (DoEvents, in the walks and between the
// registrations of a batch), and why it is safe:
// - a close of the main window ends the program at once: everything listed,
//   and every registration not listed yet, is released (ReleaseEverything);
// - a drop or a hand-over is queued and runs after this run (Intake);
// - a font-change notice of another program only drops the kept face names
//   (CachedFontTable); the next read is afresh;
// - the release button removes rows, while a run only appends them.
// Two rules make a close at any yield release every registration once:
// a file becomes an unlisted registration at once when the font table takes
// it, before the next yield, and leaves that list with its first row or its
// release; and a batch is taken out of the run before Finish yields, so that
// a run that is entered again never finishes a file twice.

#include <algorithm>
#include <chrono>
#include <new>
#include <string_view>
#include <unordered_map>

#include "common/font_resources.h"
#include "common/text_case.h"
#include "common/vertical_face.h"
#include "fonts/family_names.h"

namespace mivora {
namespace {

// Names that meet make two files of one batch watched: then a face either
// may give is one that the other may give too. A vertical face's name is "@"
// and at most 30 characters of the family's, and a family's own name may
// begin with "@": names meet on their first 30 characters, and on those after
// an "@". The table may take families whose names differ only in case for
// one: they meet too.
std::vector<std::wstring> MeetingNames(const std::vector<std::wstring>& names) {
  constexpr std::size_t kMeetingLength = kFaceNameLength - 1;
  std::vector<std::wstring> meeting;
  for (const std::wstring& name : names) {
    meeting.push_back(FoldedName(name.substr(0, kMeetingLength)));
    if (IsVertical(name)) meeting.push_back(FoldedName(name.substr(1, kMeetingLength)));
  }
  return meeting;
}

// Whether some name of every face of the file is a face of the table, or
// the vertical form of one.
bool EveryFaceShows(const FontFileNames& names, const std::vector<std::wstring>& faces) {
  const auto shows = [&](const std::wstring& face) {
    return std::binary_search(faces.begin(), faces.end(), face);
  };
  return std::all_of(names.faces.begin(), names.faces.end(), [&](const auto& face) {
    return std::any_of(face.begin(), face.end(), [&](std::uint32_t name) {
      return shows(names.names[name]) || shows(VerticalFaceOf(names.names[name]));
    });
  });
}

bool HasAHorizontalFace(const std::vector<ListedFace>& faces) {
  return std::any_of(faces.begin(), faces.end(),
                     [](const ListedFace& face) { return !IsVertical(face.face); });
}

}  // namespace

RegistrationRun::RegistrationRun(Platform& platform, RegistrationWindow& window,
                                 UnlistedRegistrations& unlisted, std::size_t largestBatch,
                                 NamesAhead* ahead)
    : platform_(platform),
      window_(window),
      unlisted_(unlisted),
      largestBatch_(std::max<std::size_t>(largestBatch, 1)),
      ahead_(ahead),
      sizing_(largestBatch_),
      installed_(platform.files) {}

RegistrationRun::~RegistrationRun() {
  if (ahead_) ahead_->Forget();
}

void RegistrationRun::RegisterAlone(const std::wstring& path, Truth& result,
                                    const FamilyNames& names) {
  Flush();
  ++counts_.alone;
  result = NewFontsPicup(platform_, window_, unlisted_, installed_, path, names);
}

void RegistrationRun::Register(const std::wstring& path, Truth& result) {
  // A batch that would wait for the worker's reads goes first: the worker
  // reads on meanwhile.
  if (ahead_ && batch_.size() >= BatchSizing::kFirst && ahead_->Behind(path)) Flush();
  std::optional<FamilyNames> readAhead = ahead_ ? ahead_->Take(path) : std::nullopt;
  // Whatever such a file gives is told apart by the two reads around it alone.
  if (installed_.NamedLikeAnInstalledFile(path)) return RegisterAlone(path, result, std::nullopt);
  FamilyNames names =
      readAhead ? std::move(*readAhead) : ReadNamesOf(platform_.files, platform_.codePages, path);
  if (largestBatch_ == 1 || !names) return RegisterAlone(path, result, names);
  if (batch_.empty()) batchStarted_ = std::chrono::steady_clock::now();
  std::vector<std::wstring> named = FacesNamedBy(names->names);
  const std::size_t self = batch_.size();
  batch_.push_back(
      {path, std::move(*names), std::move(named), &result, false, false, false, {}, {}});
  // Files whose names meet are both watched: the reads around their adds
  // tell which of them made a face appear.
  for (std::wstring& name : MeetingNames(batch_.back().names.names)) {
    const auto [first, added] = batchNames_.emplace(std::move(name), self);
    if (added || first->second == self) continue;
    batch_[first->second].meets = true;
    batch_.back().meets = true;
  }
  if (batch_.size() >= sizing_.Next()) Flush();
}

// Registers every file of the batch between one read of the face names before
// and one after; the watched files each between the reads of their named
// faces' styles.
RegistrationRun::Registered RegistrationRun::RegisterBatch() {
  using Clock = std::chrono::steady_clock;
  FontTable& fonts = platform_.fonts;
  auto started = Clock::now();
  const FaceNameList before = fonts.FaceNames();
  Clock::duration reading = Clock::now() - started;
  const auto there = [&](const std::wstring& face) {
    return std::binary_search(before->begin(), before->end(), face);
  };
  for (Waiting& file : batch_) {
    file.watched = file.meets || std::any_of(file.named.begin(), file.named.end(), there);
  }
  platform_.events.DoEvents();
  bool changed = false;
  for (Waiting& file : batch_) {
    // No yield between the reads and the add: what changed is the add's.
    if (file.watched) file.around = StylesAroundAdd(fonts, file.named);
    // Registered, and kept with the unlisted ones, until its rows exist.
    file.registered = fonts.AddResource(file.path);
    if (file.registered) unlisted_.Add(file.path);
    if (file.watched) file.around.ReadAfter(fonts);
    changed = changed || file.registered;
    platform_.events.DoEvents();
  }
  if (changed) fonts.BroadcastFontChange();
  started = Clock::now();
  Registered registered{{}, before, fonts.FaceNames()};
  WalkNewFaces(*before, *registered.after, platform_.events,
               [&](const std::wstring& name) { registered.newFaces.push_back(name); });
  reading += Clock::now() - started;
  if (changed) {
    registered.tableMilliseconds = std::chrono::duration<double, std::milli>(reading).count();
  }
  return registered;
}

// Gives every new face to the one file of the batch that explains it, as the
// rows that face gives it: a watched file the faces its add made appear, any
// other the new faces its names give; and to each watched file that added no
// face the styles its add added. False when a face belongs to none or to
// several, a watched file's face is not new after the batch, a file that is
// not watched has no face, or a face of a file shows under none of its
// names: then the names as read, or the reads, are not the table's.
bool RegistrationRun::Attribute(const Registered& registered) {
  const std::vector<std::wstring>& newFaces = registered.newFaces;
  const auto isNew = [&](const std::wstring& face) {
    return std::binary_search(newFaces.begin(), newFaces.end(), face);
  };
  std::unordered_map<std::wstring_view, std::size_t> owners;
  for (std::size_t file = 0; file < batch_.size(); ++file) {
    const Waiting& waiting = batch_[file];
    if (!waiting.registered) continue;
    if (!EveryFaceShows(waiting.names, *registered.after)) return false;
    if (waiting.watched) {
      for (const std::wstring& face : waiting.around.Appeared()) {
        const auto made = std::lower_bound(newFaces.begin(), newFaces.end(), face);
        if (made == newFaces.end() || *made != face || !owners.emplace(*made, file).second) {
          return false;
        }
      }
      continue;
    }
    // No other file of the batch names them: its names meet no other's.
    for (const std::wstring& face : waiting.named) {
      if (isNew(face) && !owners.emplace(face, file).second) return false;
    }
  }
  if (owners.size() != newFaces.size()) return false;
  for (const std::wstring& face : newFaces) {
    Waiting& file = batch_[owners.at(face)];
    const std::vector<ListedFace> rows =
        file.names.everyFaceRegular ? std::vector<ListedFace>{{face, std::nullopt}}
        : file.watched              ? RowsOfNewFace(face, file.around.After(face))
                                    : RowsOfNewFace(platform_.fonts, face, false);
    file.faces.insert(file.faces.end(), rows.begin(), rows.end());
  }
  for (Waiting& file : batch_) {
    if (!file.registered) continue;
    if (file.watched && !HasAHorizontalFace(file.faces)) {
      for (ListedFace& style : file.around.Added()) file.faces.push_back(std::move(style));
    }
    if (!file.watched && file.faces.empty()) return false;
  }
  return true;
}

// A batch in which the font table took one file only is that file's
// registration alone: every new face is its own, whatever its names say, and
// a file that added none added what one file at a time finds: the styles its
// add added to faces there before, or else nothing.
bool RegistrationRun::AttributeToTheOnlyFile(const Registered& registered) {
  Waiting* only = nullptr;
  for (Waiting& file : batch_) {
    if (file.registered) only = &file;
  }
  for (const std::wstring& face : registered.newFaces) {
    for (ListedFace& row : RowsOfNewFace(platform_.fonts, face, only->names.everyFaceRegular)) {
      only->faces.push_back(std::move(row));
    }
  }
  if (only->watched && !HasAHorizontalFace(only->faces)) {
    for (ListedFace& style : only->around.Added()) only->faces.push_back(std::move(style));
  }
  return true;
}

void RegistrationRun::Finish(Waiting& file) {
  if (!file.registered) {
    window_.ErrorList().AddFname(file.path, er_type::kRefused);
    *file.result = kFalse;
    return;
  }
  NewFaceCounts counts;
  for (const ListedFace& face : file.faces) {
    OfferNewFace(window_, unlisted_, face, file.path, counts);
    platform_.events.DoEvents();
    if (counts.Released(window_.Faces())) break;
  }
  *file.result = ConcludeRegistration(platform_, window_, unlisted_, file.path, counts);
}

// Something the names do not tell: the batch goes, and its files come again
// one at a time, which gives each what it gives alone. A release may leave a
// face in the table that the batch made new (Wine leaves the vertical ones):
// for the file whose watched add made it appear, or else for the first file
// whose names give it, it counts as not there before, as it was not when that
// file came alone.
void RegistrationRun::FallBack(std::vector<Waiting>& batch, std::vector<std::wstring> appeared) {
  ++counts_.fallbacks;
  sizing_.FellBack();
  for (const Waiting& file : batch) {
    if (!file.registered) continue;
    unlisted_.Remove(file.path);
    Module1::RemoveFontFile(platform_.fonts, file.path);
  }
  const FaceNameList after = platform_.fonts.FaceNames();
  std::vector<std::wstring> left;
  std::set_intersection(appeared.begin(), appeared.end(), after->begin(), after->end(),
                        std::back_inserter(left));
  std::vector<std::vector<std::wstring>> own(batch.size());
  const auto give = [&](std::size_t file, const std::vector<std::wstring>& faces) {
    std::vector<std::wstring> given, rest;
    std::set_intersection(left.begin(), left.end(), faces.begin(), faces.end(),
                          std::back_inserter(given));
    std::set_difference(left.begin(), left.end(), given.begin(), given.end(),
                        std::back_inserter(rest));
    left = std::move(rest);
    own[file].insert(own[file].end(), given.begin(), given.end());
  };
  for (std::size_t file = 0; file < batch.size(); ++file) {
    if (batch[file].registered && batch[file].watched) give(file, batch[file].around.Appeared());
  }
  for (std::size_t file = 0; file < batch.size(); ++file) give(file, batch[file].named);
  for (std::size_t file = 0; file < batch.size(); ++file) {
    std::sort(own[file].begin(), own[file].end());
    *batch[file].result = NewFontsPicup(platform_, window_, unlisted_, installed_, batch[file].path,
                                        batch[file].names, own[file]);
  }
}

void RegistrationRun::Flush() {
  if (batch_.empty()) return;
  ++counts_.batches;
  bool attributed = false;
  double table = -1;
  std::vector<std::wstring> appeared;
  try {
    Registered registered = RegisterBatch();
    table = registered.tableMilliseconds;
    const auto taken = std::count_if(batch_.begin(), batch_.end(),
                                     [](const Waiting& file) { return file.registered; });
    attributed = taken == 1 ? AttributeToTheOnlyFile(registered) : Attribute(registered);
    appeared = std::move(registered.newFaces);
  } catch (const std::bad_alloc&) {
    // Memory ran out over the batch: each file comes again on its own.
  }
  std::vector<Waiting> batch;
  batch.swap(batch_);
  batchNames_.clear();
  if (!attributed) return FallBack(batch, std::move(appeared));
  for (Waiting& file : batch) Finish(file);
  // From the batch's first file on: the time between its rows and the last batch's.
  sizing_.Went(
      batch.size(),
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - batchStarted_)
          .count(),
      table);
}

}  // namespace mivora
