// The user at work while a load runs: 解除 pressed again and again.
#include <gtest/gtest.h>

#include <map>

#include "common/memory/event_queue_memory.h"
#include "main_window_fixture.h"

namespace mivora {
namespace {

using mivtray::Form1;
using testing::ListRows;
using Rows = std::vector<std::wstring>;

class HostileLoadTest : public testing::MainWindowTest {};

// Loads the same files twice: once undisturbed, to learn which path belongs to which face, and
// once with releases pressed from inside the load. Releases may take rows away, but a row that is
// left must still pair a face with its own file.
TEST_F(HostileLoadTest, ReleasePressedAgainAndAgainDuringALoadKeepsEveryRowTrue) {
  std::wstring commandLine;
  for (const wchar_t* font : {L"one.ttf", L"two.ttf", L"jp.ttf", L"trio.ttc", L"tate-plain.ttf",
                              L"zipped.ttf", L"zipped-deep.ttf", L"sserife.fon"}) {
    commandLine += (commandLine.empty() ? L"" : L" ") + folder.Copy(font);
  }
  // Which file gives which face, from a load nobody disturbs.
  std::map<std::wstring, std::wstring> fileOfFace;
  {
    Form1 calm(Platform{cachedFonts, files, store, programs, events, boxes, codePages}, end,
               folder.path());
    ASSERT_TRUE(calm.Create());
    calm.Form_Load(commandLine);
    const Rows faces = ListRows(calm.Control(Form1::kList4));
    const Rows paths = ListRows(calm.Control(Form1::kList2));
    // The face is the key, so the comparison below needs every face name to come from a single
    // file.
    for (std::size_t row = 0; row < faces.size(); ++row) fileOfFace[faces[row]] = paths[row];
    // Released before the second load, or its faces would already be registered when that load
    // adds the same files.
    calm.Form_Unload();
  }

  // Takes the place of the fixture's event queue, so that the code below runs inside the load each
  // time the load turns to the queue.
  EventQueueMemory busy;
  Form1 loading(Platform{cachedFonts, files, store, programs, busy, boxes, codePages}, end,
                folder.path());
  ASSERT_TRUE(loading.Create());
  HWND list = loading.Control(Form1::kList4);
  int presses = 0;
  busy.EveryCall([&] {
    if (busy.Calls() % 7 != 0) return;
    // The middle row is taken, so rows on both sides have to move together: of five rows, row 2
    // goes.
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (count == 0) return;
    ::SendMessageW(list, LB_SETSEL, TRUE, count / 2);
    ::SendMessageW(loading.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kCommand2, BN_CLICKED),
                   reinterpret_cast<LPARAM>(loading.Control(Form1::kCommand2)));
    ++presses;
  });
  ASSERT_TRUE(loading.Form_Load(commandLine));
  // Guards against a load that was hardly disturbed. Six presses need at least 42 calls of the
  // queue, as only every seventh one presses.
  EXPECT_GT(presses, 5);

  const Rows faces = ListRows(list);
  const Rows paths = ListRows(loading.Control(Form1::kList2));
  ASSERT_EQ(faces.size(), paths.size()) << "the two lists stay aligned";
  for (std::size_t row = 0; row < faces.size(); ++row) {
    // A face the calm load never gave finds an empty path here and fails as well.
    EXPECT_EQ(paths[row], fileOfFace[faces[row]])
        << "row " << row << " " << ::testing::PrintToString(faces[row]);
  }
  loading.Form_Unload();
  const Rows left = *fonts.FaceNames();
  for (const auto& [face, file] : fileOfFace) {
    EXPECT_FALSE(testing::Contains(left, face))
        << ::testing::PrintToString(face) << " still registered";
  }
}

}  // namespace
}  // namespace mivora
