/*
 * Checks that an error code selects its button caption and message, and that codes outside 1 to 8
 * share one placeholder pair.
 */
#include "mivtray/rules/error_texts.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

// Both strings are compared whole, line breaks included, so a reworded text has to be changed here
// too.
struct ErrorCase {
  ERType type;
  std::wstring caption;
  std::wstring message;
};

class ErrorTextsTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTextsTest, GiveTheCaptionAndTheMessageOfTheCode) {
  EXPECT_EQ(ErrorButtonCaption(GetParam().type), GetParam().caption);
  EXPECT_EQ(ErrorMessageText(GetParam().type), GetParam().message);
}

// Lines are joined with a lone CR; the indented lines begin with two
// ideographic spaces and a katakana middle dot.
#define INDENT L"\u3000\u3000\u30FB"

// The last three rows, 0, 9 and -1, lie outside the known codes on either side: each must still
// give a caption and a message, so callers need not check the code first.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorTextsTest,
    ::testing::Values(
        ErrorCase{1, L"同じフォントが入って\rいる可能性有",
                  L"フォントが生成されません。登録を中止しました"
                  L"\r" INDENT L"同じフォントを入れた\r" INDENT L"フォントが入っていない"},
        ErrorCase{2, L"フォントファイルでは\rない可能性",
                  L"フォントの登録失敗"
                  L"\r" INDENT L"フォントファイルではない\r" INDENT L"ファイルが壊れている"},
        ErrorCase{3, L"全て縦書きフォント",
                  L"全て縦書きフォントなので。登録を中止しました"
                  L"\r" INDENT L"フォント名の先頭が[@]だと縦書きフォントと認識します"},
        ErrorCase{4, L"圧縮ファイルです",
                  L"圧縮ファイルを登録しようとしました"
                  L"\r" INDENT L"現在、自動解凍を使わない設定になっています。"},
        ErrorCase{5, L"解凍できないか\rフォントが無い",
                  L"圧縮ファイルからフォントを取り出せませんでした"
                  L"\r" INDENT L"解凍ソフトがエラーで終わった、または60秒で終わらなかった"
                  L"\r" INDENT L"フォントが入っていない"
                  L"\r" INDENT L"解凍ソフトに渡せない文字がファイル名にある"},
        ErrorCase{0, L"\uFF1F\uFF1F", L"\u8B0E\u2025"},
        ErrorCase{9, L"\uFF1F\uFF1F", L"\u8B0E\u2025"},
        ErrorCase{-1, L"\uFF1F\uFF1F", L"\u8B0E\u2025"}));

// Running from -2 to 10 shows both edges: 0 and 9 must be unknown, 1 and 8 known. Widening the
// range means changing this bound and the placeholder rows above.
TEST(ErrorTypes, OnlyOneToEightHaveTheirOwnTexts) {
  for (ERType type = -2; type <= 10; ++type) {
    EXPECT_EQ(IsKnownErrorType(type), type >= 1 && type <= 8) << type;
  }
}

}  // namespace
}  // namespace mivora
