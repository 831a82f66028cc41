#include "intake/dispatch.h"

#include "common/path_routines.h"
#include "intake/archive.h"
#include "intake/folder_scanner.h"
#include "intake/path_kind.h"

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

void DispatchPath(Platform& platform, IntakeWindow& window, const std::wstring& path,
                  EntryMode mode, Truth& lastResult) {
  if (IsFolder(platform.files, path)) {
    Fsaiki scanner(platform.files, platform.events);
    scanner.ScanGo(path, &window.ScanProgress().Show());
    // The scan window is gone before the first file of the folder is registered.
    window.ScanProgress().Unload();
    for (std::int16_t n = 0; n < scanner.Cs(); ++n) {
      const std::wstring f = scanner.Lget(n);
      if (mode == EntryMode::kStartup) window.Splash().SetLabel4(よく使う物::GetFname(f));
      if (IsFontFilePath(f)) {
        lastResult = NewFontsPicup(platform, window, f);
      } else if (IsArchivePath(f)) {
        lastResult = LZopleation(platform, window, f);
      }
      platform.events.DoEvents();
    }
  } else if (IsArchivePath(path)) {
    lastResult = LZopleation(platform, window, path);
  } else {
    lastResult = NewFontsPicup(platform, window, path);
  }
}

void Intake::List4_OLEDragDrop(Platform& platform, IntakeWindow& window,
                               std::vector<std::wstring> files) {
  queued_.push_back(std::move(files));
  if (running_.Running()) return;  // the running run takes it up when it ends
  RunQueuedDrops(platform, window);
}

void Intake::StartupEntry(Platform& platform, IntakeWindow& window,
                          const std::vector<std::wstring>& pieces) {
  // A command line that ends in a blank loads nothing at all.
  if (pieces.empty() || pieces.back().empty()) return;
  {
    RunningFlag::Scope running(running_);
    window.Splash().SetLabel4(L"読み込み中");
    window.Splash().Show();
    Truth lastResult = kFalse;
    for (const std::wstring& piece : pieces) {
      DispatchPath(platform, window, piece, EntryMode::kStartup, lastResult);
      platform.events.DoEvents();
    }
    window.Splash().Hide();
    window.Splash().SetLabel4(L"☆ご使用感謝☆");
    if (lastResult != kFalse) SelectNewestFace(window);
  }
  RunQueuedDrops(platform, window);
}

void Intake::RunDrop(Platform& platform, IntakeWindow& window,
                     const std::vector<std::wstring>& files) {
  window.ErrorList().ListClear();
  Truth lastResult = kFalse;
  for (const std::wstring& file : files) {
    DispatchPath(platform, window, file, EntryMode::kDrop, lastResult);
  }
  if (lastResult != kFalse) SelectNewestFace(window);
}

void Intake::RunQueuedDrops(Platform& platform, IntakeWindow& window) {
  while (!queued_.empty()) {
    const std::vector<std::wstring> files = std::move(queued_.front());
    queued_.pop_front();
    RunningFlag::Scope running(running_);
    RunDrop(platform, window, files);
  }
}

}  // namespace mivora
