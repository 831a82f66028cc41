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

// Names that meet keep two files out of one batch: then no face either may
// give is one that the other may give too. A vertical face's name is "@" and
// at most 30 characters of the family's, and a family's own name may begin
// with "@": names meet on their first 30 characters, and on those after an
// "@". The table may take families whose names differ only in case for one:
// they meet too.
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
  known_.reset();
  result = NewFontsPicup(platform_, window_, unlisted_, installed_, path, names);
}

void RegistrationRun::Register(const std::wstring& path, Truth& result) {
  std::optional<FamilyNames> readAhead = ahead_ ? ahead_->Take(path) : std::nullopt;
  // Whatever such a file gives is told apart by the two reads around it alone.
  if (installed_.NamedLikeAnInstalledFile(path)) return RegisterAlone(path, result, std::nullopt);
  FamilyNames names =
      readAhead ? std::move(*readAhead) : ReadNamesOf(platform_.files, platform_.codePages, path);
  if (largestBatch_ == 1 || !names) return RegisterAlone(path, result, names);
  const std::vector<std::wstring> meeting = MeetingNames(names->names);
  if (std::any_of(meeting.begin(), meeting.end(),
                  [&](const std::wstring& name) { return batchNames_.count(name) != 0; })) {
    Flush();
  }
  // Which batch a file goes into only saves work: the faces last read are
  // near enough to those before its batch.
  if (!known_) known_ = platform_.fonts.FaceNames();
  const bool present = EveryNamePresent(names->names, *known_);
  if (!batch_.empty() && present != batchOfPresentNames_) Flush();
  batchOfPresentNames_ = present;
  batchNames_.insert(meeting.begin(), meeting.end());
  if (batch_.empty()) batchStarted_ = std::chrono::steady_clock::now();
  std::vector<std::wstring> named = FacesNamedBy(names->names);
  batch_.push_back({path, std::move(*names), std::move(named), &result, false, {}, {}});
  if (batch_.size() >= sizing_.Next()) Flush();
}

// Registers every file of the batch between one read of the face names before
// and one after.
RegistrationRun::Registered RegistrationRun::RegisterBatch() {
  using Clock = std::chrono::steady_clock;
  FontTable& fonts = platform_.fonts;
  auto started = Clock::now();
  const FaceNameList before = fonts.FaceNames();
  Clock::duration reading = Clock::now() - started;
  if (batchOfPresentNames_) {
    for (Waiting& file : batch_) file.styles = StylesBefore(fonts, file.names.names, *before);
  }
  platform_.events.DoEvents();
  bool changed = false;
  for (Waiting& file : batch_) {
    // Registered, and kept with the unlisted ones, until its rows exist.
    file.registered = fonts.AddResource(file.path);
    if (file.registered) unlisted_.Add(file.path);
    changed = changed || file.registered;
    platform_.events.DoEvents();
  }
  if (changed) fonts.BroadcastFontChange();
  started = Clock::now();
  Registered registered{{}, before, fonts.FaceNames()};
  known_ = registered.after;
  WalkNewFaces(*before, *registered.after, platform_.events,
               [&](const std::wstring& name) { registered.newFaces.push_back(name); });
  reading += Clock::now() - started;
  if (changed) {
    registered.tableMilliseconds = std::chrono::duration<double, std::milli>(reading).count();
  }
  return registered;
}

// Gives every new face to the one file of the batch whose names give it, as
// the rows that face gives it; false when a face belongs to none or to
// several, or a face of a file shows under none of its names: then the names
// as read are not the table's.
bool RegistrationRun::Attribute(const Registered& registered) {
  std::unordered_map<std::wstring_view, std::size_t> owners;
  constexpr std::size_t kSeveral = static_cast<std::size_t>(-1);
  for (std::size_t file = 0; file < batch_.size(); ++file) {
    if (!batch_[file].registered) continue;
    if (!EveryFaceShows(batch_[file].names, *registered.after)) return false;
    for (const std::wstring& face : batch_[file].named) {
      const auto [at, first] = owners.emplace(face, file);
      if (!first && at->second != file) at->second = kSeveral;
    }
  }
  std::vector<std::size_t> ownerOf;
  for (const std::wstring& face : registered.newFaces) {
    const auto owner = owners.find(face);
    if (owner == owners.end() || owner->second == kSeveral) return false;
    ownerOf.push_back(owner->second);
  }
  for (std::size_t face = 0; face < ownerOf.size(); ++face) {
    Waiting& file = batch_[ownerOf[face]];
    for (ListedFace& row :
         RowsOfNewFace(platform_.fonts, registered.newFaces[face], file.names.everyFaceRegular)) {
      file.faces.push_back(std::move(row));
    }
  }
  return true;
}

// A batch in which the font table took one file only is that file's
// registration alone: every new face is its own, whatever its names say, and
// a file that added none added what one file at a time finds: styles of faces
// there before, read in a batch of such files, or else nothing when none of
// its names was a face before.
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
  if (HasAHorizontalFace(only->faces)) return true;
  if (batchOfPresentNames_) {
    for (ListedFace& style : only->styles.Added(platform_.fonts)) {
      only->faces.push_back(std::move(style));
    }
    return true;
  }
  return std::none_of(only->named.begin(), only->named.end(), [&](const std::wstring& face) {
    return std::binary_search(registered.before->begin(), registered.before->end(), face);
  });
}

// In a batch of files whose names were all faces there before: what each file
// that added no face name added to the styles of those faces. A file is
// accounted for by a new face or a new style of its own; a batch in which no
// file added anything is one of copies, which one file at a time finds too.
// False when some files added something and another nothing.
bool RegistrationRun::AttributeStyles() {
  bool anything = false;
  bool everyFile = true;
  for (Waiting& file : batch_) {
    if (!file.registered) continue;
    if (!HasAHorizontalFace(file.faces) && batchOfPresentNames_) {
      for (ListedFace& style : file.styles.Added(platform_.fonts)) {
        file.faces.push_back(std::move(style));
      }
    }
    anything = anything || !file.faces.empty();
    everyFile = everyFile && !file.faces.empty();
  }
  return everyFile || (batchOfPresentNames_ && !anything);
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
// for the first file whose names give it, it counts as not there before, as
// it was not when that file came alone.
void RegistrationRun::FallBack(std::vector<Waiting>& batch, std::vector<std::wstring> appeared) {
  ++counts_.fallbacks;
  known_.reset();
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
  for (Waiting& file : batch) {
    std::vector<std::wstring> own;
    std::set_intersection(left.begin(), left.end(), file.named.begin(), file.named.end(),
                          std::back_inserter(own));
    *file.result =
        NewFontsPicup(platform_, window_, unlisted_, installed_, file.path, file.names, own);
    std::vector<std::wstring> rest;
    std::set_difference(left.begin(), left.end(), own.begin(), own.end(), std::back_inserter(rest));
    left = std::move(rest);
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
    attributed = taken == 1 ? AttributeToTheOnlyFile(registered)
                            : Attribute(registered) && AttributeStyles();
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
