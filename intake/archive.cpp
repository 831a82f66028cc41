#include "intake/archive.h"

#include "common/path_routines.h"
#include "intake/folder_scanner.h"
#include "intake/path_kind.h"
#include "intake/work_folder.h"

namespace mivora {

namespace {

bool NamesAProgramFile(FileSystem& files, const std::wstring& path) {
  const auto attributes = files.Attributes(path);
  return attributes && !(*attributes & attributes::kFolder);
}

// Starts the decompressor minimized and waits until it has extracted the
// archive; a box tells the user when its program file is not there.
void Extract(Platform& platform, const std::wstring& program, const std::wstring& commandLine) {
  StartResult started;
  if (NamesAProgramFile(platform.files, program)) {
    started = platform.programs.Start(program, commandLine, WindowState::kMinimizedFocused);
  } else {
    started.outcome = StartResult::Outcome::kFileNotFound;
  }
  if (started.outcome == StartResult::Outcome::kFileNotFound) {
    platform.messages.Show(L"解凍ソフト見つかりません。対処：ファイルの場所を確認", box::kOk,
                           std::nullopt);
  }
  // Any other failure to start is passed over; the folder is scanned all the same.
  if (started.program) started.program->WaitForEnd(kDecompressorWaitMilliseconds);
}

}  // namespace

std::wstring DecompressorCommandLine(const std::wstring& program, const std::wstring& parameters,
                                     const std::wstring& workFolder, const std::wstring& archive) {
  const bool hasBlank = archive.find(L' ') != std::wstring::npos;
  return L"\"" + program + L"\"" + parameters + workFolder + L" " +
         (hasBlank ? L"\"" + archive + L"\"" : archive);
}

Truth LZopleation(IntakeContext& context, IntakeWindow& window, const std::wstring& TGfname) {
  Platform& platform = context.platform;
  // Read anew for every archive: a change saved by mivconf counts at once.
  const std::wstring p = context.settings.ParaRead(settings::kDecodeSoftPath);
  const std::wstring q = context.settings.ParaRead(settings::kDecodeSoftParameta);
  if (p == settings::kExtractionOff) {
    window.ErrorList().AddFname(TGfname, er_type::kArchiveNoExtract);
    return kFalse;
  }
  const std::wstring work = WorkFolder(platform.files);
  Extract(platform, p, DecompressorCommandLine(p, q, work, TGfname));

  Fsaiki scanner(platform.files, platform.events);
  scanner.ScanGo(work + よく使う物::GetBaseName(TGfname) + L"\\", nullptr);
  Truth lastResult = kFalse;
  // Archives found inside are not extracted in turn.
  for (std::int16_t n = 0; n < scanner.Cs(); ++n) {
    const std::wstring f = scanner.Lget(n);
    if (IsFontFilePath(f)) lastResult = NewFontsPicup(platform, window, context.unlisted, f);
  }
  return lastResult;
}

}  // namespace mivora
