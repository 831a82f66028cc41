/*
 * Holds the built-in help as a table of lines and hands it out as one text. HelpText joins the
 * table on its first call and returns the same string from then on.
 */
#include "mivconf/rules/help_text.h"

#include <iterator>
#include <string_view>

namespace mivora {

namespace {

// Each element is one line of the help. Neighbouring literals without a comma between them form a
// single element, as the third one does, so a forgotten comma would silently merge two lines.
constexpr std::wstring_view kLines[] = {
    L"",
    L"●自動解凍について",
    L"　この設定をしておくと、LZH や ZIP で圧縮されたフォントを Mivora が自動で"
    L"解凍して、そのまま使えるようにします。",
    L"　少し難しい機能なので、よく分からない方は使わない設定のままにしておいて下さい。",
    L"　自動解凍を使わないようにするには、次のようにします。",
    L"",
    L"　解凍ソフトの一般的な設定にする",
    L"　　　↓",
    L"　　　「使わない」を選択",
    L"　　　↓",
    L"　「設定を書き込む」ボタンを押す",
    L"",
    L"--------------------------------",
    L"",
    L"＊注意＊",
    L"自動解凍にLhasaを使う場合、Lhasa ver0.17 以降の物を使用して下さい",
    L"解凍レンジは、解凍レンジ Ver 1.3 で動作確認を行いました。",
    L"自動解凍についてのご質問は、解凍ソフトの作者さんではなく Mivora の作者まで"
    L"お願いします。",
    L"",
    L"--------------------------------",
    L"",
    L"●解凍ソフトの呼び出し方",
    L"解凍ソフトが設定されていると、Mivora は拡張子が LZH か ZIP のファイルを受け取った"
    L"ときに解凍ソフトを呼び出します。そのとき渡すパラメータは、順に次のとおりです。",
    L"　　・「解凍ソフトへのパラメータ」で設定した文字列",
    L"　　・windowsのTEMPフォルダ\\mivora_worktemp\\圧縮ファイル名の拡張子を取り除いた名前\\",
    L"　　・圧縮ファイル名",
    L"それぞれ半角スペースで区切られひとつのパラメータとして渡されます。",
    L"",
    L"【 例 】",
    L"Windows 98 が C:\\windows\\ にインストールされているマシンで、解凍ソフトに Lhasa を"
    L"使い、その場所が \"C:\\Program Files\\Lhasa\\lhasa.exe\"、パラメータが \" -a -e- -d \" "
    L"のとき、sample.zip を Mivora にドロップすると、解凍ソフトには",
    L"\" -a -e- -d C:\\WINDOWS\\TEMP\\mivora_worktemp\\sample\\ sample.zip\"",
    L"が渡されます。",
    L"",
    L"----------------",
    L"",
    L"●パラメータの順番",
    L"作業フォルダと圧縮ファイル名は、設定したパラメータの最後にこの順番で自動的に"
    L"付け加えられます。そのため、この順番でパラメータを受け取れない解凍ソフトは"
    L"自動解凍には使えません。",
    L"",
    L"●ほかの解凍ソフト",
    L"Lhasa や 解凍レンジ に並んで有名な解凍ソフトとして eo が挙げられますが、eo は"
    L"解凍時にウィンドウフォーカスをプログラム側から制御しないと良い表示が得られないので、"
    L"Mivora の自動解凍には非対応です。",
    L"他の解凍ソフトは試していません。",
    L"",
    L"--------------------------",
    L"",
    L"●パラメータの意味",
    L"それぞれのパラメータの意味は、各解凍ソフトの説明書をご覧下さい。",
    L"自動解凍についてのご質問は、Mivora の作者までお願いします。",
    L"",
    L"●最後に",
    L"すばらしい解凍ソフトを作られた Lhasa と 解凍レンジ の作者さんに感謝します。",
};

std::wstring Join() {
  std::wstring text;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    // The break goes before every line but the first: three lines get two breaks and the text ends
    // without one. A multiline edit control expects CR LF by default.
    if (i > 0) text += L"\r\n";
    text += kLines[i];
  }
  return text;
}

}  // namespace

const std::wstring& HelpText() {
  // Built once, even if several threads call first together; the reference stays valid until the
  // program's statics are destroyed.
  static const std::wstring text = Join();
  return text;
}

}  // namespace mivora
