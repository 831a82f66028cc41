/*
 * Checks how StartConfigProgram builds the path of mivconf.exe from a folder, what it passes to
 * the program launcher, and that a failed start ends in one error box. The in-memory platform
 * records the launches and boxes instead of performing them.
 */
#include "mivtray/rules/config_start.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"

namespace mivora {
namespace {

const std::wstring kCannotStart =
    L"設定ソフト mivconf.exe が呼び出せません\rMivora と同じ場所に mivconf.exe を置いて下さい";

TEST(StartConfigProgram, StartsTheProgramBesideThisOneWithTheFocus) {
  PlatformMemory platform;
  Platform view = platform.View();
  StartConfigProgram(view, L"C:\\Tools\\My Fonts");

  ASSERT_EQ(platform.programs.Calls().size(), 1u);
  const auto& call = platform.programs.Calls()[0];
  EXPECT_EQ(call.program, L"C:\\Tools\\My Fonts\\mivconf.exe");
  // The folder contains a blank, so the command line has to quote the path, while the program
  // argument carries it bare.
  EXPECT_EQ(call.commandLine, L"\"C:\\Tools\\My Fonts\\mivconf.exe\"");
  EXPECT_EQ(call.state, WindowState::kNormalFocused);
  EXPECT_TRUE(platform.messages.ShownBoxes().empty());
}

TEST(StartConfigProgram, JoinsAFolderThatEndsInABackslashWithoutDoublingIt) {
  PlatformMemory platform;
  Platform view = platform.View();
  // A drive root already ends in its backslash; the expected path has one, not two.
  StartConfigProgram(view, L"D:\\");
  EXPECT_EQ(platform.programs.Calls().at(0).program, L"D:\\mivconf.exe");
}

TEST(StartConfigProgram, TellsTheUserWhenTheProgramCannotBeStarted) {
  using Outcome = StartResult::Outcome;
  // The third pair matters most: an outcome of kStarted with a task id of 0 still counts as a
  // failure and brings up the box.
  const std::pair<Outcome, std::uint32_t> results[] = {
      {Outcome::kFileNotFound, 0}, {Outcome::kFailed, 0}, {Outcome::kStarted, 0}};
  for (const auto& [outcome, taskId] : results) {
    PlatformMemory platform;
    platform.programs.SetOutcome(outcome, taskId);
    Platform view = platform.View();
    StartConfigProgram(view, L"C:\\Tools");

    ASSERT_EQ(platform.messages.ShownBoxes().size(), 1u);
    const auto& shown = platform.messages.ShownBoxes()[0];
    EXPECT_EQ(shown.text, kCannotStart);
    EXPECT_EQ(shown.style, 16);
    EXPECT_EQ(shown.title, L"エラー");
  }
}

}  // namespace
}  // namespace mivora
