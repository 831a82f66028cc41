#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/running_flag.h"
#include "common/truth.h"
#include "fonts/registration_run.h"
#include "fonts/unlisted_registrations.h"
#include "intake/intake_context.h"
#include "intake/intake_window.h"
#include "intake/kept_set_load.h"

namespace mivora {

enum class EntryMode {
  kDrop,     // files dropped onto the face list
  kStartup,  // the command line, while the main window loads
};

// Hands one path of a run on by its kind: a folder is scanned and its font
// files and archives handled, an archive extracted, anything else registered.
// lastResult takes the result of every registration or extraction made.
// Font files go to the run's registrations, whose results come into lastResult
// once they are made.
void DispatchPath(IntakeContext& context, RegistrationRun& run, IntakeWindow& window,
                  const std::wstring& path, EntryMode mode, Truth& lastResult);

// The two entry points, and the one queue of drops. A drop that arrives while
// a run is in progress (inside one of its yields) waits until that run has
// ended and then runs in turn, in the order the drops came: a run is never
// disturbed by another. Made once, for the program's whole run, it keeps the
// registrations whose files have no row yet.
class Intake {
 public:
  // programFolder is the folder of mivtray's program file; the start's cleanup
  // of the work folder runs in the background work; the names of the files a
  // run registers next are read in readAhead, when given, a worker of its own.
  Intake(Platform platform, const RegCONTopl& settings, std::wstring programFolder,
         BackgroundWork& background, BackgroundWork* readAhead = nullptr);
  Intake(const Intake&) = delete;
  Intake& operator=(const Intake&) = delete;

  // The files of a drop that offered a file list, in the drop's order: queued,
  // and run at once unless a run is in progress.
  void List4_OLEDragDrop(IntakeWindow& window, std::vector<std::wstring> files);
  // Queues a drop to be run later, by RunQueuedDrops.
  void Queue(std::vector<std::wstring> files) { queued_.push_back({std::move(files), {}}); }
  // Queues the set kept for the next start, to be loaded as a drop is, but
  // beside the error list's rows: every line in its turn, progress on the
  // version window, a line that is no full path or whose file is not there
  // reported without a registration; every report of the set's files says
  // that the set keeps them.
  void QueueKeptSet(KeptSetLoad set) { queued_.push_back({{}, std::move(set)}); }
  // Runs the queued drops in turn; nothing while a run is in progress, which
  // takes them up when it ends.
  void RunQueuedDrops(IntakeWindow& window);
  // Deletes the work folder left by an earlier run, beside the user
  // interface: the windows show and font files load meanwhile; an archive,
  // which extracts into the work folder, waits until the cleanup has ended.
  void CleanWorkFolder();
  // The command-line pieces; nothing is loaded when the last piece is empty.
  // The drops that came meanwhile run afterwards.
  void StartupEntry(IntakeWindow& window, const std::vector<std::wstring>& pieces);
  // One font file registered on its own, outside any run.
  Truth NewFontsPicup(RegistrationWindow& window, const std::wstring& Fname);

  // Registrations whose file has no row yet; the program releases them at exit.
  const UnlistedRegistrations& Unlisted() const { return unlisted_; }
  // How many files a run registers at most before one read of the face names.
  void SetLargestBatch(std::size_t files) { largestBatch_ = files; }
  // The archive a file was extracted from, and its name there; none for a
  // file that no archive gave.
  std::optional<ArchiveSource> SourceOf(const std::wstring& file) const {
    return context_.extracted.SourceOf(file);
  }
  // The archive a file was extracted from, else the file (ExtractedFiles).
  std::wstring SourceFileOf(const std::wstring& file) const {
    return context_.extracted.SourceFileOf(file);
  }
  // How every run so far registered its files.
  const RegistrationRun::Counts& counts() const { return counts_; }

 private:
  struct Queued {
    std::vector<std::wstring> files;
    std::optional<KeptSetLoad> keptSet;
  };
  void RunDrop(IntakeWindow& window, const std::vector<std::wstring>& files);
  // What a start's command line and a drop share: each path in order, in
  // batches of the run; the last path's result.
  Truth LoadPaths(IntakeWindow& window, const std::vector<std::wstring>& paths, EntryMode mode);
  void RunKeptSet(IntakeWindow& window, const KeptSetLoad& set);
  // What a run reads the names of its next files with, if anything.
  NamesAhead* Ahead() { return ahead_ ? &*ahead_ : nullptr; }

  IntakeContext context_;
  std::optional<NamesAhead> ahead_;
  UnlistedRegistrations unlisted_;
  std::size_t largestBatch_ = RegistrationRun::kLargestBatch;
  RunningFlag running_;
  std::deque<Queued> queued_;
  RegistrationRun::Counts counts_;
};

}  // namespace mivora
