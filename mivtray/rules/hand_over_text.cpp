/*
 * Builds the message from the pieces of the command line, leaving out the empty ones that extra
 * blanks produce.
 */
#include "mivtray/rules/hand_over_text.h"

namespace mivora {

std::wstring NotHandedOverText(const std::vector<std::wstring>& pieces) {
  constexpr std::size_t kShown = 10;
  std::wstring text = L"起動中の Mivora が応答しません。";
  std::vector<std::wstring> paths;
  for (const std::wstring& piece : pieces) {
    if (!piece.empty()) paths.push_back(piece);
  }
  if (paths.empty()) return text;
  text += L"\r次のファイルを渡せませんでした";
  for (std::size_t n = 0; n < paths.size() && n < kShown; ++n) text += L"\r　　・" + paths[n];
  // With 13 paths, ten are listed and the last line counts the other 3.
  if (paths.size() > kShown) {
    text += L"\r　　ほか " + std::to_wstring(paths.size() - kShown) + L" 件";
  }
  return text;
}

}  // namespace mivora
