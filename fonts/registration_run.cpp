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
#include <map>
#include <new>

#include "common/font_resources.h"
#include "fonts/family_names.h"

namespace mivora {

namespace {

// Names that meet keep two files out of one batch. A vertical face's name is
// "@" and at most 30 characters of the family's: names meet on those.
constexpr std::size_t kMeetingLength = kFaceNameLength - 1;

}  // namespace

RegistrationRun::RegistrationRun(Platform& platform, RegistrationWindow& window,
                                 UnlistedRegistrations& unlisted, std::size_t largestBatch,
                                 NamesAhead* ahead)
    : platform_(platform),
      window_(window),
      unlisted_(unlisted),
      largestBatch_(std::max<std::size_t>(largestBatch, 1)),
      ahead_(ahead),
      installed_(platform.files) {}

RegistrationRun::~RegistrationRun() {
  if (ahead_) ahead_->Forget();
}

void RegistrationRun::RegisterAlone(const std::wstring& path, Truth& result) {
  Flush();
  ++counts_.alone;
  result = NewFontsPicup(platform_, window_, unlisted_, installed_, path);
}

void RegistrationRun::Register(const std::wstring& path, Truth& result) {
  std::optional<FamilyNames> readAhead = ahead_ ? ahead_->Take(path) : std::nullopt;
  // Whatever such a file gives is told apart by the two reads around it alone.
  if (largestBatch_ == 1 || installed_.NamedLikeAnInstalledFile(path)) {
    return RegisterAlone(path, result);
  }
  FamilyNames names =
      readAhead ? std::move(*readAhead) : ReadNamesOf(platform_.files, platform_.codePages, path);
  if (!names) return RegisterAlone(path, result);
  std::vector<std::wstring> meeting;
  for (const std::wstring& name : *names) meeting.push_back(name.substr(0, kMeetingLength));
  if (std::any_of(meeting.begin(), meeting.end(),
                  [&](const std::wstring& name) { return batchNames_.count(name) != 0; })) {
    Flush();
  }
  batchNames_.insert(meeting.begin(), meeting.end());
  batch_.push_back({path, std::move(*names), &result, false, {}});
  if (batch_.size() >= batchSize_) Flush();
}

// Registers every file of the batch between one read of the face names before
// and one after.
RegistrationRun::Registered RegistrationRun::RegisterBatch() {
  FontTable& fonts = platform_.fonts;
  const FaceNameList before = fonts.FaceNames();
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
  Registered registered{{}, fonts.FaceNames()};
  WalkNewFaces(*before, *registered.after, platform_.events,
               [&](const std::wstring& name) { registered.newFaces.push_back(name); });
  return registered;
}

// Whether every file the table took has one of its names among the faces after
// the batch, new or there before. A file whose names the reader took
// otherwise than the platform does (bytes of a code page that the platform
// reads leniently, say) shows none: what it added cannot be told by its names.
bool RegistrationRun::AccountedFor(const std::vector<std::wstring>& after) const {
  const auto shown = [&](const std::wstring& face) {
    return std::binary_search(after.begin(), after.end(), face);
  };
  return std::all_of(batch_.begin(), batch_.end(), [&](const Waiting& file) {
    return !file.registered ||
           std::any_of(file.names.begin(), file.names.end(), [&](const std::wstring& name) {
             return shown(name) || shown(L"@" + name.substr(0, kMeetingLength));
           });
  });
}

// Gives every new face to the one file of the batch that names it; false when
// a face belongs to none or to several.
bool RegistrationRun::Attribute(const std::vector<std::wstring>& newFaces) {
  std::multimap<std::wstring, std::size_t> named;
  for (std::size_t file = 0; file < batch_.size(); ++file) {
    if (!batch_[file].registered) continue;
    for (const std::wstring& name : batch_[file].names) {
      named.emplace(name, file);
      if (name.size() > kMeetingLength) named.emplace(name.substr(0, kMeetingLength), file);
    }
  }
  for (const std::wstring& face : newFaces) {
    const bool vertical = IsVertical(face);
    const std::wstring family = vertical ? face.substr(1) : face;
    auto [first, last] = named.equal_range(family);
    std::set<std::size_t> files;
    for (auto found = first; found != last; ++found) files.insert(found->second);
    // Cut to 30 characters the name may also stand for a longer one, but only
    // as a vertical face's, which the "@" made that short.
    if (!vertical && family.size() == kMeetingLength) {
      for (auto found = first; found != last; ++found) {
        const auto& names = batch_[found->second].names;
        if (std::find(names.begin(), names.end(), family) == names.end()) {
          files.erase(found->second);
        }
      }
    }
    if (files.size() != 1) return false;
    batch_[*files.begin()].faces.push_back(face);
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
  for (const std::wstring& face : file.faces) {
    OfferNewFace(window_, unlisted_, face, file.path, counts);
    platform_.events.DoEvents();
  }
  *file.result = ConcludeRegistration(platform_, window_, unlisted_, file.path, counts);
}

// Something the names do not tell: the batch goes, and its files come again
// one at a time, which gives each what it gives alone.
void RegistrationRun::FallBack(std::vector<Waiting>& batch) {
  ++counts_.fallbacks;
  batchSize_ = 1;
  for (const Waiting& file : batch) {
    if (!file.registered) continue;
    unlisted_.Remove(file.path);
    Module1::RemoveFontFile(platform_.fonts, file.path);
  }
  for (Waiting& file : batch) {
    *file.result = NewFontsPicup(platform_, window_, unlisted_, installed_, file.path);
  }
}

void RegistrationRun::Grow(double milliseconds) {
  if (milliseconds <= kQuickBatchMilliseconds) {
    batchSize_ = std::min(batchSize_ * 2, largestBatch_);
  } else if (milliseconds > 2 * kQuickBatchMilliseconds) {
    batchSize_ = std::max<std::size_t>(batchSize_ / 2, 1);
  }
}

void RegistrationRun::Flush() {
  if (batch_.empty()) return;
  const auto started = std::chrono::steady_clock::now();
  ++counts_.batches;
  bool attributed = false;
  try {
    const Registered registered = RegisterBatch();
    attributed = AccountedFor(*registered.after) && Attribute(registered.newFaces);
  } catch (const std::bad_alloc&) {
    // Memory ran out over the batch: each file comes again on its own.
  }
  std::vector<Waiting> batch;
  batch.swap(batch_);
  batchNames_.clear();
  if (!attributed) return FallBack(batch);
  for (Waiting& file : batch) Finish(file);
  Grow(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
           .count());
}

}  // namespace mivora
