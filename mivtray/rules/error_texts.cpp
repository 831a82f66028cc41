/*
 * Turns an error code into the Japanese texts shown for it. ErrorButtonCaption gives a reason of a
 * line or two, ErrorMessageText the longer explanation, and both fall back to a placeholder for a
 * code they do not list. IsKnownErrorType tells beforehand whether a code has texts of its own. No
 * state is kept, so the three can be called in any order.
 */
#include "mivtray/rules/error_texts.h"

namespace mivora {

namespace {

// Lines are joined with a lone carriage return, as the button and the box show them.
constexpr wchar_t kCr[] = L"\r";

}  // namespace

// Tests a range, not a list, so it agrees with the two switches only while the codes they name
// fill that range. A code added after kNotFound needs this bound moved as well as a case in both
// switches.
bool IsKnownErrorType(ERType type) {
  return type >= er_type::kNoNewFace && type <= er_type::kNotFound;
}

std::wstring ErrorButtonCaption(ERType type) {
  switch (type) {
    case er_type::kNoNewFace:
      // The first literal becomes a std::wstring because + cannot join two plain literals.
      // ErrorRowTipText takes the break out again, so both halves must read on as one phrase.
      return std::wstring(L"同じフォントが入って") + kCr + L"いる可能性有";
    case er_type::kRefused:
      return std::wstring(L"フォントファイルでは") + kCr + L"ない可能性";
    case er_type::kOnlyVertical:
      return L"全て縦書きフォント";
    case er_type::kArchiveNoExtract:
      return L"圧縮ファイルです";
    case er_type::kNotExtracted:
      return std::wstring(L"解凍できないか") + kCr + L"フォントが無い";
    case er_type::kSetTooLong:
      return std::wstring(L"次回も読み込む") + kCr + L"一覧が長すぎる";
    case er_type::kSetNotWritten:
      return std::wstring(L"次回も読み込む") + kCr + L"一覧を保存できず";
    case er_type::kNotFound:
      return L"ファイルが見つからない";
    default:
      return L"？？";
  }
}

std::wstring ErrorMessageText(ERType type) {
  switch (type) {
    case er_type::kNoNewFace:
      return std::wstring(L"フォントが生成されません。登録を中止しました") + kCr +
             L"　　・同じフォントを入れた" + kCr + L"　　・フォントが入っていない";
    case er_type::kRefused:
      return std::wstring(L"フォントの登録失敗") + kCr + L"　　・フォントファイルではない" + kCr +
             L"　　・ファイルが壊れている";
    case er_type::kOnlyVertical:
      return std::wstring(L"全て縦書きフォントなので。登録を中止しました") + kCr +
             L"　　・フォント名の先頭が[@]だと縦書きフォントと認識します";
    case er_type::kArchiveNoExtract:
      return std::wstring(L"圧縮ファイルを登録しようとしました") + kCr +
             L"　　・現在、自動解凍を使わない設定になっています。";
    case er_type::kNotExtracted:
      // The 60 seconds are written into the text, not taken from a constant, so a changed limit
      // must be changed here too.
      return std::wstring(L"圧縮ファイルからフォントを取り出せませんでした") + kCr +
             L"　　・解凍ソフトがエラーで終わった、または60秒で終わらなかった" + kCr +
             L"　　・フォントが入っていない" + kCr +
             L"　　・解凍ソフトに渡せない文字がファイル名にある";
    case er_type::kSetTooLong:
      return std::wstring(L"次回も読み込む一覧が長すぎるので、先頭から一部だけ読み込みました") +
             kCr + L"　　・読み込まなかった行も一覧に残してあります";
    case er_type::kSetNotWritten:
      return std::wstring(L"前回の終了時に、次回も読み込む一覧を書き込めませんでした") + kCr +
             L"　　・その前の一覧を読み込みました" + kCr +
             L"　　・ほかのソフトが一覧のファイルを開いていた、など";
    case er_type::kNotFound:
      return std::wstring(L"次回も読み込む一覧のファイルが見つかりませんでした") + kCr +
             L"　　・移動または削除された" + kCr +
             L"　　・USB メモリやネットワークの場所がつながっていない" + kCr +
             L"　　・一覧には残してあるので、次回も読み込みます";
    default:
      return L"謎‥";
  }
}

}  // namespace mivora
