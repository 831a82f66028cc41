#include "intake/archive.h"

#include <string_view>

#include "common/path_routines.h"
#include "common/program_path.h"
#include "common/text_case.h"
#include "intake/folder_scanner.h"
#include "intake/path_kind.h"
#include "intake/work_folder.h"

namespace mivora {

namespace {

// A program's file name as the platform starts it: without the dots and blanks
// at its end, which Windows drops, and with letter case folded.
std::wstring NameAsStarted(const std::wstring& path) {
  std::wstring name = よく使う物::GetFname(path);
  name.erase(name.find_last_not_of(L". ") + 1);
  return AsciiLowered(std::move(name));
}

// Started through the command interpreter, which reads its command line as a
// command: a batch file, or the interpreter itself, by the name given or by
// its long name (a short name keeps only three letters of an extension).
bool RunsThroughTheCommandInterpreter(FileSystem& files, const std::wstring& program) {
  for (const std::wstring& path : {program, files.LongPathName(program)}) {
    const std::wstring name = NameAsStarted(path);
    if (name.ends_with(L".bat") || name.ends_with(L".cmd") || name == L"cmd.exe") return true;
  }
  return false;
}

// How the decompressor's run went, as far as the extraction folder may be trusted.
enum class Run {
  kScan,    // ended well, or never started: its folder is scanned as it is
  kFailed,  // ended with an error, or still writes: nothing of it is registered
};

// How far an extraction has come: the files below its folder and their bytes.
struct Progress {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
  bool operator==(const Progress&) const = default;
};

// Looks without yielding, between the waits for the decompressor; links are
// not entered.
Progress Measure(FileSystem& files, const std::wstring& folder) {
  constexpr std::uint32_t kEverything =
      attributes::kFolder | attributes::kHidden | attributes::kSystem;
  Progress progress;
  std::vector<std::wstring> folders{folder};
  while (!folders.empty()) {
    const std::wstring at = std::move(folders.back());
    folders.pop_back();
    for (const ListedEntry& entry : files.List(at + L"\\*.*", kEverything)) {
      if (entry.name == L"." || entry.name == L".." ||
          (entry.attributes & attributes::kReparsePoint)) {
        continue;
      }
      if (entry.attributes & attributes::kFolder) {
        folders.push_back(at + L"\\" + entry.name);
      } else {
        ++progress.files;
        progress.bytes += entry.size;
      }
    }
  }
  return progress;
}

// Waits for the decompressor as long as it makes progress: it counts as
// failed after a minute in which its extraction folder gained no file and no
// file there grew, or when it ends with an error.
Run WaitForExtraction(StartedProgram& program, FileSystem& files, const std::wstring& folder) {
  Progress seen = Measure(files, folder);
  std::uint32_t still = 0;
  for (;;) {
    if (const auto exitCode = program.WaitForEnd(kProgressLookMilliseconds)) {
      return *exitCode == 0 ? Run::kScan : Run::kFailed;
    }
    const Progress now = Measure(files, folder);
    still = now == seen ? still + kProgressLookMilliseconds : 0;
    seen = now;
    if (still >= kDecompressorWaitMilliseconds) return Run::kFailed;
  }
}

// Starts the decompressor minimized and waits until it has extracted the
// archive; a box tells the user when its program file is not there.
Run Extract(Platform& platform, const std::optional<std::wstring>& program,
            const std::wstring& parameters, const std::wstring& workFolder,
            const std::wstring& archive) {
  StartResult started;
  if (program) {
    started = platform.programs.Start(
        *program, DecompressorCommandLine(*program, parameters, workFolder, archive),
        WindowState::kMinimizedFocused);
  } else {
    started.outcome = StartResult::Outcome::kFileNotFound;
  }
  if (started.outcome == StartResult::Outcome::kFileNotFound) {
    platform.messages.Show(L"解凍ソフト見つかりません。対処：ファイルの場所を確認", box::kOk,
                           std::nullopt);
  }
  // Any other failure to start is passed over; the folder is scanned all the same.
  if (!started.program) return Run::kScan;
  return WaitForExtraction(*started.program, platform.files,
                           workFolder + よく使う物::GetBaseName(archive) + L"\\");
}

}  // namespace

bool MayReachTheCommandInterpreter(const std::wstring& path) {
  constexpr std::wstring_view kMeaningful = L"%!^&|<>\"()";
  for (wchar_t c : path) {
    if (c < L' ' || kMeaningful.find(c) != std::wstring_view::npos) return false;
  }
  return true;
}

std::wstring DecompressorCommandLine(const std::wstring& program, const std::wstring& parameters,
                                     const std::wstring& workFolder, const std::wstring& archive) {
  const bool hasBlank = archive.find(L' ') != std::wstring::npos;
  return L"\"" + program + L"\"" + parameters + workFolder + L" " +
         (hasBlank ? L"\"" + archive + L"\"" : archive);
}

Truth LZopleation(IntakeContext& context, RegistrationRun& run, IntakeWindow& window,
                  const std::wstring& TGfname) {
  Platform& platform = context.platform;
  // What came before the archive is listed and reported before it.
  run.Flush();
  // Read anew for every archive: a change saved by mivconf counts at once.
  const std::wstring p = context.settings.ParaRead(settings::kDecodeSoftPath);
  const std::wstring q = context.settings.ParaRead(settings::kDecodeSoftParameta);
  if (p == settings::kExtractionOff) {
    window.ErrorList().AddFname(TGfname, er_type::kArchiveNoExtract);
    return kFalse;
  }
  // What the start's cleanup of the work folder leaves is this archive's to use.
  context.cleanup.WaitUntilDone();
  const std::optional<std::wstring> program =
      FindProgramFile(platform.files, p, context.programFolder);
  // A downloaded file's name must never become a command, and nothing is
  // taken from a work folder that another account holds.
  if ((program && RunsThroughTheCommandInterpreter(platform.files, *program) &&
       !MayReachTheCommandInterpreter(TGfname)) ||
      !WorkFolderIsUsable(platform.files)) {
    window.ErrorList().AddFname(TGfname, er_type::kNotExtracted);
    return kFalse;
  }
  const std::wstring work = WorkFolder(platform.files);
  if (Extract(platform, program, q, work, TGfname) == Run::kFailed) {
    window.ErrorList().AddFname(TGfname, er_type::kNotExtracted);
    return kFalse;
  }

  const std::wstring extractionFolder = work + よく使う物::GetBaseName(TGfname) + L"\\";
  Fsaiki scanner(platform.files, platform.events);
  scanner.ScanGo(extractionFolder, nullptr);
  Truth lastResult = kFalse;
  bool foundFont = false;
  std::vector<std::wstring> fontFiles;
  for (int n = 0; n < scanner.Cs(); ++n) {
    if (IsFontFilePath(scanner.Lget(n))) fontFiles.push_back(scanner.Lget(n));
  }
  run.ExpectNext(std::move(fontFiles));
  // Archives found inside are not extracted in turn.
  for (int n = 0; n < scanner.Cs(); ++n) {
    const std::wstring f = scanner.Lget(n);
    if (!IsFontFilePath(f)) continue;
    foundFont = true;
    context.extracted.Note(f, TGfname, extractionFolder);
    run.Register(f, lastResult);
  }
  run.Flush();
  if (!foundFont) window.ErrorList().AddFname(TGfname, er_type::kNotExtracted);
  return lastResult;
}

}  // namespace mivora
