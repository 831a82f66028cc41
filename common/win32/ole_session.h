#pragma once

#include <ole2.h>

namespace mivora::win32 {

// OLE for the thread, as drag and drop needs it, for the owner's life.
class OleSession {
 public:
  OleSession() : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
  ~OleSession() {
    if (initialized_) ::OleUninitialize();
  }

 private:
  bool initialized_;
};

}  // namespace mivora::win32
