/*
 * Reads SIDs from the process's token and writes a SID as text. Both public readers go through
 * TokenSid, which returns a copy; failures come back as empty results, not as errors.
 */
#include "common/win32/current_user.h"

#include <sddl.h>

#include "common/win32/unique_handle.h"

namespace mivora::win32 {

namespace {

std::vector<BYTE> TokenSid(TOKEN_INFORMATION_CLASS kind) {
  UniqueKernelHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
  // The first call, with no buffer, is meant to fail and only tells the size needed.
  DWORD size = 0;
  ::GetTokenInformation(token.get(), kind, nullptr, 0, &size);
  std::vector<BYTE> information(size);
  if (size == 0 || !::GetTokenInformation(token.get(), kind, information.data(), size, &size)) {
    return {};
  }
  const PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(information.data())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(information.data())->Owner;
  if (!::IsValidSid(sid)) return {};
  // The SID lies inside information, so its bytes are copied before that buffer goes.
  const auto* bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(sid));
}

}  // namespace

std::vector<BYTE> CurrentUserSid() { return TokenSid(TokenUser); }

std::vector<BYTE> CurrentOwnerSid() { return TokenSid(TokenOwner); }

std::wstring SidText(PSID sid) {
  wchar_t* text = nullptr;
  if (!sid || !::ConvertSidToStringSidW(sid, &text)) return {};
  const UniqueLocalMemory<wchar_t> owned(text);
  return text;
}

}  // namespace mivora::win32
