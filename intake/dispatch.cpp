#include "intake/dispatch.h"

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

void Intake::List4_OLEDragDrop(IntakeContext& context, IntakeWindow& window,
                               std::vector<std::wstring> files) {
  Queue(std::move(files));
  RunQueuedDrops(context, window);
}

void Intake::CleanWorkFolder(IntakeContext& context) {
  // Files a drop extracted now would go with the rest.
  RunningFlag::Scope running(running_);
  AllDel::DeleteTree(context.platform, WorkFolder(context.platform.files));
}

void Intake::StartupEntry(IntakeContext& context, IntakeWindow& window,
                          const std::vector<std::wstring>& pieces) {
  // A command line that ends in a blank loads nothing at all.
  if (!pieces.empty() && !pieces.back().empty()) {
    RunningFlag::Scope running(running_);
    window.Splash().SetLabel4(L"読み込み中");
    window.Splash().Show();
    RegistrationRun run(context.platform, context.codePages, window, context.unlisted,
                        context.largestBatch);
    Truth lastResult = kFalse;
    for (const std::wstring& piece : pieces) {
      DispatchPath(context, run, window, piece, EntryMode::kStartup, lastResult);
      context.platform.events.DoEvents();
    }
    run.Flush();
    counts_ += run.counts();
    window.Splash().Hide();
    window.Splash().SetLabel4(L"☆ご使用感謝☆");
    if (lastResult != kFalse) SelectNewestFace(window);
  }
  RunQueuedDrops(context, window);
}

void Intake::RunDrop(IntakeContext& context, IntakeWindow& window,
                     const std::vector<std::wstring>& files) {
  window.ErrorList().ListClear();
  RegistrationRun run(context.platform, context.codePages, window, context.unlisted,
                      context.largestBatch);
  Truth lastResult = kFalse;
  for (const std::wstring& file : files) {
    DispatchPath(context, run, window, file, EntryMode::kDrop, lastResult);
  }
  run.Flush();
  counts_ += run.counts();
  if (lastResult != kFalse) SelectNewestFace(window);
}

void Intake::RunQueuedDrops(IntakeContext& context, IntakeWindow& window) {
  if (running_.Running()) return;  // the running run takes them up when it ends
  while (!queued_.empty()) {
    const std::vector<std::wstring> files = std::move(queued_.front());
    queued_.pop_front();
    RunningFlag::Scope running(running_);
    RunDrop(context, window, files);
  }
}

}  // namespace mivora
