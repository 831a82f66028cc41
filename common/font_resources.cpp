/*
 * Both calls go to the given font table first and broadcast only after it succeeded, so a refusal
 * sends no notice.
 */
#include "common/font_resources.h"

namespace mivora::Module1 {

Truth AddFontFile(FontTable& fonts, const std::wstring& Fname) {
  if (!fonts.AddResource(Fname)) return kFalse;
  fonts.BroadcastFontChange();
  return kTrue;
}

Truth RemoveFontFile(FontTable& fonts, const std::wstring& Fname) {
  if (!fonts.RemoveResource(Fname)) return kFalse;
  fonts.BroadcastFontChange();
  return kTrue;
}

}  // namespace mivora::Module1
