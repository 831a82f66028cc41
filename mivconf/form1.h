#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/platform.h"
#include "common/program_end.h"
#include "common/reg_con_topl.h"
#include "common/win32/controls.h"
#include "common/win32/window.h"
#include "mivconf/form2.h"

namespace mivora::mivconf {

// The decompressor settings dialog.
class Form1 final : public win32::Window {
 public:
  enum ControlId { kLabel4 = 101, kCombo1, kLabel1, kText1, kLabel2, kText2, kCommand3, kCommand2 };

  // ownFolder is the folder of the program file, which mivtray shares.
  Form1(Platform platform, ProgramEnd& end, std::wstring ownFolder);

  // Creates the dialog hidden, from its design, and loads it.
  bool Create();

  void Form_Load();
  void Combo1_Click();
  void Command2_Click();
  void Command3_Click();
  void Form_Unload();

  HWND Control(ControlId id) const { return controls_[id]; }
  // The help window while it is loaded, else nothing.
  Form2* HelpWindow() const { return form2_ && form2_->IsLoaded() ? form2_.get() : nullptr; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;

  Platform platform_;
  ProgramEnd& end_;
  std::wstring ownFolder_;
  win32::ControlSet controls_;
  win32::WindowIcons icons_;
  std::optional<RegCONTopl> settings_;
  std::unique_ptr<Form2> form2_;
};

}  // namespace mivora::mivconf
