#include "fonts/registration_run.h"

#include <algorithm>
#include <cwctype>
#include <map>

#include "common/font_resources.h"
#include "common/path_routines.h"
#include "fonts/family_names.h"

namespace mivora {

namespace {

// Names that meet keep two files out of one batch. A vertical face's name is
// "@" and at most 30 characters of the family's: names meet on those.
constexpr std::size_t kMeetingLength = kFaceNameLength - 1;

std::wstring Folded(std::wstring name) {
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
  return name;
}

}  // namespace

RegistrationRun::RegistrationRun(Platform& platform, const CodePages& codePages,
                                 RegistrationWindow& window, UnlistedRegistrations& unlisted,
                                 std::size_t largestBatch)
    : platform_(platform),
      codePages_(codePages),
      window_(window),
      unlisted_(unlisted),
      largestBatch_(std::max<std::size_t>(largestBatch, 1)) {}

bool RegistrationRun::NamedLikeAnInstalledFile(const std::wstring& path) {
  if (!installedFiles_) {
    installedFiles_.emplace();
    const std::wstring folder = よく使う物::GetWinDir(platform_.files) + L"\\fonts";
    for (const ListedEntry& entry :
         platform_.files.List(folder + L"\\*.*", attributes::kHidden | attributes::kSystem)) {
      if (!(entry.attributes & attributes::kFolder)) installedFiles_->insert(Folded(entry.name));
    }
  }
  return installedFiles_->count(Folded(よく使う物::GetFname(path))) != 0;
}

std::optional<std::vector<std::wstring>> RegistrationRun::NamesOf(const std::wstring& path) {
  const std::unique_ptr<ReadableFile> file = platform_.files.OpenForReading(path);
  if (!file) return std::nullopt;
  return ReadFamilyNames(*file, codePages_);
}

void RegistrationRun::RegisterAlone(const std::wstring& path, Truth& result) {
  Flush();
  ++counts_.alone;
  result = NewFontsPicup(platform_, window_, unlisted_, path);
}

void RegistrationRun::Register(const std::wstring& path, Truth& result) {
  // Whatever such a file gives is told apart by the two reads around it alone.
  if (largestBatch_ == 1 || NamedLikeAnInstalledFile(path)) return RegisterAlone(path, result);
  std::optional<std::vector<std::wstring>> names = NamesOf(path);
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
    const bool vertical = !face.empty() && face.front() == L'@';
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

void RegistrationRun::Flush() {
  if (batch_.empty()) return;
  ++counts_.batches;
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
  const FaceNameList after = fonts.FaceNames();
  std::vector<std::wstring> newFaces;
  WalkNewFaces(*before, *after, platform_.events,
               [&](const std::wstring& name) { newFaces.push_back(name); });

  const bool attributed = Attribute(newFaces);
  std::vector<Waiting> batch;
  batch.swap(batch_);
  batchNames_.clear();
  if (attributed) {
    for (Waiting& file : batch) Finish(file);
    batchSize_ = std::min(batchSize_ * 2, largestBatch_);
    return;
  }
  // Something the names do not tell: the batch goes, and its files come again
  // one at a time, which gives each what it gives alone.
  ++counts_.fallbacks;
  batchSize_ = 1;
  for (const Waiting& file : batch) {
    if (!file.registered) continue;
    unlisted_.Remove(file.path);
    Module1::RemoveFontFile(fonts, file.path);
  }
  for (Waiting& file : batch) {
    *file.result = NewFontsPicup(platform_, window_, unlisted_, file.path);
  }
}

}  // namespace mivora
