#include "intake/dispatch.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "common/path_routines.h"
#include "intake/archive.h"
#include "intake/delete_tree.h"
#include "intake/folder_scanner.h"
#include "intake/path_kind.h"
#include "intake/work_folder.h"

namespace mivora {

namespace {

bool IsFolder(FileSystem& files, const std::wstring& path) {
  const auto attributes = files.Attributes(path);
  return attributes && (*attributes & attributes::kFolder);
}

// The paths that the run registers as font files, in their order.
std::vector<std::wstring> FontFilesAmong(const std::vector<std::wstring>& paths) {
  std::vector<std::wstring> fontFiles;
  std::copy_if(paths.begin(), paths.end(), std::back_inserter(fontFiles),
               [](const std::wstring& path) { return IsFontFilePath(path); });
  return fontFiles;
}

// The main window as the load of the kept set shows it: every report says
// that the set keeps the file.
class KeptSetWindow final : public IntakeWindow, public ErrorSink {
 public:
  explicit KeptSetWindow(IntakeWindow& window) : window_(window) {}
  FaceList& Faces() override { return window_.Faces(); }
  ErrorSink& ErrorList() override { return *this; }
  bool VerticalFacesShown() override { return window_.VerticalFacesShown(); }
  void TakeFocus() override { window_.TakeFocus(); }
  ScanWindow& ScanProgress() override { return window_.ScanProgress(); }
  SplashProgress& Splash() override { return window_.Splash(); }
  void List4_Click() override { window_.List4_Click(); }
  void AddFname(const std::wstring& Fname, ERType type) override {
    window_.ErrorList().AddFnameWithNote(Fname, type, kKeptNote);
  }
  void ListClear() override { window_.ErrorList().ListClear(); }

 private:
  IntakeWindow& window_;
};

// The version window's line of progress, changed at most once per time
// slice: a set of thousands of lines would spend its time on the label.
class ProgressLabel {
 public:
  explicit ProgressLabel(SplashProgress& splash) : splash_(splash) {}
  void Show(const std::wstring& text) {
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(50)) return;
    shown_ = true;
    last_ = now;
    splash_.SetLabel4(text);
  }

 private:
  SplashProgress& splash_;
  std::chrono::steady_clock::time_point last_{};
  bool shown_ = false;
};

// After a load that listed a face, the newest face's row is the only chosen
// one, and shown: rows chosen before may be far from it, out of sight, and a
// Delete must not take them. When the load's last result was true it becomes
// the current row too, and the sample window follows it.
void ChooseNewestFace(IntakeWindow& window, RowKey lastBefore, Truth lastResult) {
  FaceList& faces = window.Faces();
  const int newest = faces.NewestRow();
  const bool listed = newest >= 0 && faces.Key(newest) > lastBefore;
  if (listed) faces.ChooseAlone(newest);
  if (lastResult == kFalse) return;
  faces.SetListIndex(listed ? newest : faces.Count() - 1);
  window.List4_Click();
}

}  // namespace

void DispatchPath(IntakeContext& context, RegistrationRun& run, IntakeWindow& window,
                  const std::wstring& path, EntryMode mode, Truth& lastResult) {
  Platform& platform = context.platform;
  if (IsFolder(platform.files, path)) {
    // The files before the folder are listed before its scan begins.
    run.Flush();
    Fsaiki scanner(platform.files, platform.events);
    scanner.ScanGo(path, &window.ScanProgress().Show());
    // The scan window is gone before the first file of the folder is registered.
    window.ScanProgress().Unload();
    std::vector<std::wstring> fontFiles;
    for (int n = 0; n < scanner.Cs(); ++n) {
      std::wstring found = scanner.Lget(n);
      if (IsFontFilePath(found)) fontFiles.push_back(std::move(found));
    }
    run.ExpectNext(std::move(fontFiles), path);
    for (int n = 0; n < scanner.Cs(); ++n) {
      const std::wstring f = scanner.Lget(n);
      if (mode == EntryMode::kStartup) window.Splash().SetLabel4(よく使う物::GetFname(f));
      if (IsFontFilePath(f)) {
        run.Register(f, lastResult);
      } else if (IsArchivePath(f)) {
        lastResult = LZopleation(context, run, window, f);
      }
      platform.events.DoEvents();
    }
  } else if (IsArchivePath(path)) {
    lastResult = LZopleation(context, run, window, path);
  } else {
    run.Register(path, lastResult);
  }
}

Intake::Intake(Platform platform, const RegCONTopl& settings, std::wstring programFolder,
               BackgroundWork& background, BackgroundWork* readAhead)
    : context_{platform, settings, std::move(programFolder), background} {
  if (readAhead) ahead_.emplace(platform.files, context_.platform.codePages, *readAhead);
}

void Intake::List4_OLEDragDrop(IntakeWindow& window, std::vector<std::wstring> files) {
  Queue(std::move(files));
  RunQueuedDrops(window);
}

void Intake::CleanWorkFolder() {
  context_.cleanup.Start(
      [&files = context_.platform.files, folder = WorkFolder(context_.platform.files)] {
        NoYield noYield;
        AllDel::DeleteTree(files, noYield, folder);
      });
}

void Intake::StartupEntry(IntakeWindow& window, const std::vector<std::wstring>& pieces) {
  // A command line that ends in a blank loads nothing at all.
  if (!pieces.empty() && !pieces.back().empty()) {
    RunningFlag::Scope running(running_);
    const RowKey lastBefore = window.Faces().LastAppended();
    window.Splash().SetLabel4(kSplashLoading);
    window.Splash().Show();
    const Truth lastResult = LoadPaths(window, pieces, EntryMode::kStartup);
    window.Splash().Hide();
    window.Splash().SetLabel4(kSplashThanks);
    ChooseNewestFace(window, lastBefore, lastResult);
  }
  RunQueuedDrops(window);
}

Truth Intake::LoadPaths(IntakeWindow& window, const std::vector<std::wstring>& paths,
                        EntryMode mode) {
  RegistrationRun run(context_.platform, window, unlisted_, largestBatch_, Ahead());
  run.ExpectNext(FontFilesAmong(paths));
  Truth lastResult = kFalse;
  for (const std::wstring& path : paths) {
    DispatchPath(context_, run, window, path, mode, lastResult);
    if (mode == EntryMode::kStartup) context_.platform.events.DoEvents();
  }
  run.Flush();
  counts_ += run.counts();
  return lastResult;
}

Truth Intake::NewFontsPicup(RegistrationWindow& window, const std::wstring& Fname) {
  return mivora::NewFontsPicup(context_.platform, window, unlisted_, Fname);
}

void Intake::RunDrop(IntakeWindow& window, const std::vector<std::wstring>& files) {
  window.ErrorList().ListClear();
  const RowKey lastBefore = window.Faces().LastAppended();
  ChooseNewestFace(window, lastBefore, LoadPaths(window, files, EntryMode::kDrop));
}

void Intake::RunKeptSet(IntakeWindow& window, const KeptSetLoad& set) {
  Platform& platform = context_.platform;
  const RowKey lastBefore = window.Faces().LastAppended();
  KeptSetWindow kept(window);
  if (set.lastEndFailed) window.ErrorList().AddFname(set.setFile, er_type::kSetNotWritten);
  window.Splash().SetLabel4(kSplashLoading);
  window.Splash().Show();
  RegistrationRun run(platform, kept, unlisted_, largestBatch_, Ahead());
  std::vector<std::wstring> fontFiles;
  for (const KeptLine& line : *set.lines) {
    if (line.loadable && IsFontFilePath(line.path)) fontFiles.push_back(line.path);
  }
  run.ExpectNext(std::move(fontFiles));
  ProgressLabel progress(window.Splash());
  Truth lastResult = kFalse;
  for (const KeptLine& line : *set.lines) {
    progress.Show(よく使う物::GetFname(line.path));
    // A file that is not there (a stick or a share away) costs a look, not a registration.
    if (!line.loadable || !platform.files.Attributes(line.path)) {
      run.Flush();  // the reports stay in the set's order
      kept.ErrorList().AddFname(line.path, line.loadable ? er_type::kNotFound : er_type::kRefused);
    } else {
      DispatchPath(context_, run, kept, line.path, EntryMode::kDrop, lastResult);
    }
    platform.events.DoEvents();
  }
  run.Flush();
  counts_ += run.counts();
  if (set.linesLeft > 0) {
    window.ErrorList().AddFnameWithNote(set.setFile, er_type::kSetTooLong,
                                        L"残り " + std::to_wstring(set.linesLeft) + L" 行");
  }
  window.Splash().Hide();
  window.Splash().SetLabel4(kSplashThanks);
  ChooseNewestFace(window, lastBefore, lastResult);
}

void Intake::RunQueuedDrops(IntakeWindow& window) {
  if (running_.Running()) return;  // the running run takes them up when it ends
  while (!queued_.empty()) {
    const Queued next = std::move(queued_.front());
    queued_.pop_front();
    RunningFlag::Scope running(running_);
    if (next.keptSet) {
      RunKeptSet(window, *next.keptSet);
    } else {
      RunDrop(window, next.files);
    }
  }
}

}  // namespace mivora
