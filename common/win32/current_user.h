#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mivora::win32 {

// The account this process runs as, as its token tells: the bytes of its SID,
// copied out. Empty when the token cannot be read.
std::vector<BYTE> CurrentUserSid();
// The owner the process gives what it makes: its account, or a group of it.
std::vector<BYTE> CurrentOwnerSid();
// A SID as text ("S-1-5-21-…"); empty when it cannot be written.
std::wstring SidText(PSID sid);

}  // namespace mivora::win32
