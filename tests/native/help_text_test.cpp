/*
 * Pins the layout and wording of the help text. Lines cuts the text at CR LF, and most tests then
 * look at whole lines: the empty first one, the hyphen lines with their lengths, and the quoted
 * passages in order. The last test searches the uncut text, for pieces that may stand inside a
 * line.
 */
#include "mivconf/rules/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mivora {
namespace {

// What follows the last CR LF is pushed too, so a text ending in CR LF gives a last empty line,
// and an empty text gives one empty line rather than none.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

bool IsHyphenLine(const std::wstring& line) {
  // find_first_not_of also gives npos for an empty line, so without the first test blank lines
  // would count as hyphen lines.
  return !line.empty() && line.find_first_not_of(L'-') == std::wstring::npos;
}

TEST(HelpText, StartsWithAnEmptyLineAndEndsLinesWithCrLfOnly) {
  const std::vector<std::wstring> lines = Lines(HelpText());
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines.front(), L"");
  for (const auto& line : lines) {
    EXPECT_EQ(line.find_first_of(L"\r\n"), std::wstring::npos) << "a lone CR or LF";
  }
}

TEST(HelpText, SeparatesItsSectionsWithHyphenLinesBetweenEmptyLines) {
  const std::vector<std::wstring> lines = Lines(HelpText());
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!IsHyphenLine(lines[i])) continue;
    lengths.push_back(lines[i].size());
    // These two stop the test before i - 1 wraps round at 0 or i + 1 runs past the end.
    ASSERT_GT(i, 0u);
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i - 1], L"");
    EXPECT_EQ(lines[i + 1], L"");
  }
  EXPECT_EQ(lengths, (std::vector<std::size_t>{32, 32, 16, 26}));
}

TEST(HelpText, HoldsTheQuotedPassagesAsWholeLinesInTheirOrder) {
  const std::wstring passages[] = {
      L"●自動解凍について",
      L"　解凍ソフトの一般的な設定にする",
      L"　　　「使わない」を選択",
      L"　「設定を書き込む」ボタンを押す",
      L"--------------------------------",
      L"＊注意＊",
      L"自動解凍にLhasaを使う場合、Lhasa ver0.17 以降の物を使用して下さい",
      L"解凍レンジは、解凍レンジ Ver 1.3 で動作確認を行いました。",
      L"--------------------------------",
      L"　　・「解凍ソフトへのパラメータ」で設定した文字列",
      L"　　・windowsのTEMPフォルダ\\mivora_worktemp\\圧縮ファイル名の拡張子を取り除いた名前\\",
      L"　　・圧縮ファイル名",
      L"それぞれ半角スペースで区切られひとつのパラメータとして渡されます。",
      L"【 例 】",
      L"\" -a -e- -d C:\\WINDOWS\\TEMP\\mivora_worktemp\\sample\\ sample.zip\"",
      L"----------------",
      L"Lhasa や 解凍レンジ に並んで有名な解凍ソフトとして eo が挙げられますが、eo は解凍時に"
      L"ウィンドウフォーカスをプログラム側から制御しないと良い表示が得られないので、Mivora "
      L"の自動解凍には非対応です。",
      L"他の解凍ソフトは試していません。",
      L"--------------------------",
      L"●最後に",
  };
  const std::vector<std::wstring> lines = Lines(HelpText());
  auto from = lines.begin();
  for (const auto& passage : passages) {
    auto found = std::find(from, lines.end(), passage);
    ASSERT_NE(found, lines.end()) << "missing or out of order: "
                                  << ::testing::PrintToString(passage);
    // Going on one past the match makes the two equal lines of 32 hyphens need two separate lines
    // in the text. Other lines may stand between passages.
    from = found + 1;
  }
}

TEST(HelpText, ShowsTheExampleAndItsPathsAsQuoted) {
  const std::wstring& text = HelpText();
  for (const wchar_t* quoted : {L"\"C:\\Program Files\\Lhasa\\lhasa.exe\"", L"\" -a -e- -d \"",
                                L"C:\\windows\\", L"sample.zip"}) {
    EXPECT_NE(text.find(quoted), std::wstring::npos)
        << ::testing::PrintToString(std::wstring(quoted));
  }
}

}  // namespace
}  // namespace mivora
