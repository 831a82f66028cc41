/*
 * Builds the configuration program's full path from the folder, starts it through the platform and
 * reports a failed start in an error box.
 */
#include "mivtray/rules/config_start.h"

namespace mivora {

void StartConfigProgram(Platform& platform, const std::wstring& ownFolder) {
  std::wstring folder = ownFolder;
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  const std::wstring program = folder + L"\\mivconf.exe";
  // Quoted, so that a folder with blanks names one program.
  const StartResult started =
      platform.programs.Start(program, L"\"" + program + L"\"", WindowState::kNormalFocused);
  if (started.outcome != StartResult::Outcome::kStarted || started.taskId == 0) {
    platform.messages.Show(
        L"設定ソフト mivconf.exe が呼び出せません\r"
        L"Mivora と同じ場所に mivconf.exe を置いて下さい",
        box::kOkStop, L"エラー");
  }
}

}  // namespace mivora
