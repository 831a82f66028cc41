#pragma once

#include <windows.h>

#include <cstdint>

#include "common/font_table.h"
#include "common/win32/unique_handle.h"

namespace mivora {

// The GDI font table of the session. The change notices of a quick run of
// registrations go out at most once per time slice: each one reaches every
// top-level window of every program, which is slow.
class FontTableWin32 final : public FontTable {
 public:
  static constexpr std::uint64_t kNoticeSliceMilliseconds = 100;

  FontTableWin32();
  FontTableWin32(const FontTableWin32&) = delete;
  FontTableWin32& operator=(const FontTableWin32&) = delete;
  ~FontTableWin32() override;

  bool AddResource(const std::wstring& path) override;
  bool RemoveResource(const std::wstring& path) override;
  void BroadcastFontChange() override;
  void SendPendingNotice() override;
  bool SendingNotice() const override { return sending_; }
  FaceNameList FaceNames() override;
  FaceStyleList FaceStyles(const std::wstring& face) override;

 private:
  static LRESULT CALLBACK TimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void SendNotice();

  // One device context of the screen for every read: taking one is not free.
  win32::WindowDc screen_{nullptr};
  // A message-only window, for the timer of a held-back notice; it gets no
  // notices of its own.
  win32::UniqueHwnd timerWindow_;
  std::uint64_t lastSent_ = 0;
  bool pending_ = false;
  bool sending_ = false;
};

}  // namespace mivora
