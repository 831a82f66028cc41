#include "intake/dispatch.h"

#include <algorithm>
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

// The newest face becomes the current row, and the sample window follows it.
void SelectNewestFace(IntakeWindow& window) {
  window.Faces().SetListIndex(window.Faces().Count() - 1);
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
  class NoYield final : public EventQueue {
   public:
    void DoEvents() override {}
  };
  context_.cleanup.Start(
      [&files = context_.platform.files, folder = WorkFolder(context_.platform.files)] {
        NoYield noYield;
        AllDel::DeleteTree(files, noYield, folder);
      });
}

void Intake::StartupEntry(IntakeWindow& window, const std::vector<std::wstring>& savedSet,
                          const std::vector<std::wstring>& pieces) {
  if (!savedSet.empty()) {
    RunningFlag::Scope running(running_);
    RunDrop(window, savedSet);
  }
  // A command line that ends in a blank loads nothing at all.
  if (!pieces.empty() && !pieces.back().empty()) {
    RunningFlag::Scope running(running_);
    window.Splash().SetLabel4(L"読み込み中");
    window.Splash().Show();
    RegistrationRun run(context_.platform, window, unlisted_, largestBatch_, Ahead());
    run.ExpectNext(FontFilesAmong(pieces));
    Truth lastResult = kFalse;
    for (const std::wstring& piece : pieces) {
      DispatchPath(context_, run, window, piece, EntryMode::kStartup, lastResult);
      context_.platform.events.DoEvents();
    }
    run.Flush();
    counts_ += run.counts();
    window.Splash().Hide();
    window.Splash().SetLabel4(L"☆ご使用感謝☆");
    if (lastResult != kFalse) SelectNewestFace(window);
  }
  RunQueuedDrops(window);
}

Truth Intake::NewFontsPicup(RegistrationWindow& window, const std::wstring& Fname) {
  return mivora::NewFontsPicup(context_.platform, window, unlisted_, Fname);
}

void Intake::RunDrop(IntakeWindow& window, const std::vector<std::wstring>& files) {
  window.ErrorList().ListClear();
  RegistrationRun run(context_.platform, window, unlisted_, largestBatch_, Ahead());
  run.ExpectNext(FontFilesAmong(files));
  Truth lastResult = kFalse;
  for (const std::wstring& file : files) {
    DispatchPath(context_, run, window, file, EntryMode::kDrop, lastResult);
  }
  run.Flush();
  counts_ += run.counts();
  if (lastResult != kFalse) SelectNewestFace(window);
}

void Intake::RunQueuedDrops(IntakeWindow& window) {
  if (running_.Running()) return;  // the running run takes them up when it ends
  while (!queued_.empty()) {
    const std::vector<std::wstring> files = std::move(queued_.front());
    queued_.pop_front();
    RunningFlag::Scope running(running_);
    RunDrop(window, files);
  }
}

}  // namespace mivora
