#pragma once

#include <string>

#include "common/text_sink.h"
#include "fonts/registration.h"

namespace mivora {

// The scan window: shown for one folder scan, gone right after it.
class ScanWindow {
 public:
  // Shows the window captioned "スキャン中"; its label takes the scan's progress
  // and stays valid until the scan ends, whatever the user does to the window.
  virtual TextSink& Show() = 0;
  virtual void Unload() = 0;

 protected:
  ~ScanWindow() = default;
};

// What the version window's bottom line says while a load runs, and after.
inline constexpr wchar_t kSplashLoading[] = L"読み込み中";
inline constexpr wchar_t kSplashThanks[] = L"☆ご使用感謝☆";

// The version window while the command line loads: its bottom line shows progress.
class SplashProgress {
 public:
  virtual void SetLabel4(const std::wstring& text) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

 protected:
  ~SplashProgress() = default;
};

// The main window as intake sees it.
class IntakeWindow : public RegistrationWindow {
 public:
  virtual ScanWindow& ScanProgress() = 0;
  virtual SplashProgress& Splash() = 0;
  // The list's click handling: the sample window follows the current row.
  virtual void List4_Click() = 0;

 protected:
  ~IntakeWindow() = default;
};

}  // namespace mivora
