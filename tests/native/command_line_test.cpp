/*
 * Runs SplitCommandLine over a table of command lines and compares the pieces, along with the
 * number of times it yields to the event queue. Each case goes through the same test body, so a
 * new rule needs only a new row.
 */
#include "mivtray/rules/command_line.h"

#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"

namespace mivora {
namespace {

struct SplitCase {
  std::wstring commandLine;
  std::vector<std::wstring> pieces;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, CutsAtEveryBlankOutsideQuotesAndYieldsOncePerCut) {
  const SplitCase& c = GetParam();
  EventQueueMemory events;
  EXPECT_EQ(SplitCommandLine(c.commandLine, events), c.pieces);
  // One yield per cut, and n pieces take n - 1 cuts: "a  b" gives three pieces and 2 yields, an
  // empty line gives one empty piece and none.
  EXPECT_EQ(events.Calls(), static_cast<int>(c.pieces.size()) - 1);
}

// Blanks are not merged, so a leading, trailing or doubled one produces an empty piece. A quote
// opens a quoted stretch only at the start of a piece; without a closing quote the stretch runs to
// the end of the line, and text right after a closing quote joins the same piece, as in "a b"c,
// which becomes a bc.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SplitCommandLineTest,
    ::testing::Values(SplitCase{L"", {L""}}, SplitCase{L"C:\\f\\a.ttf", {L"C:\\f\\a.ttf"}},
                      SplitCase{L"C:\\f\\a.ttf C:\\f\\b.ttf", {L"C:\\f\\a.ttf", L"C:\\f\\b.ttf"}},
                      SplitCase{L"a  b", {L"a", L"", L"b"}}, SplitCase{L"a ", {L"a", L""}},
                      SplitCase{L" a", {L"", L"a"}}, SplitCase{L" ", {L"", L""}},
                      // A quoted path is one piece without its quotes.
                      SplitCase{L"\"C:\\my fonts\\a.ttf\"", {L"C:\\my fonts\\a.ttf"}},
                      SplitCase{L"\"C:\\my fonts\\a.ttf\" C:\\f\\b.ttf \"C:\\x y\\c.ttf\"",
                                {L"C:\\my fonts\\a.ttf", L"C:\\f\\b.ttf", L"C:\\x y\\c.ttf"}},
                      SplitCase{L"\"C:\\my fonts\\a.ttf", {L"C:\\my fonts\\a.ttf"}},
                      SplitCase{L"\"a b\"c d", {L"a bc", L"d"}}, SplitCase{L"\"\" a", {L"", L"a"}},
                      // Elsewhere quotes stay, and blanks cut as ever.
                      SplitCase{L"a\"b c\"", {L"a\"b", L"c\""}}, SplitCase{L"a \"", {L"a", L""}},
                      // Only U+0020 separates: tabs and ideographic spaces stay inside a piece.
                      SplitCase{L"a\tb c\u3000d", {L"a\tb", L"c\u3000d"}}));

}  // namespace
}  // namespace mivora
