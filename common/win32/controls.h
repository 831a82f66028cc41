#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "common/win32/unique_handle.h"

namespace mivora::win32 {

// One control of a window's design; place and size in twips.
struct ControlDesign {
  int id;
  const wchar_t* className;
  const wchar_t* caption;
  DWORD style;
  DWORD exStyle;
  int left;
  int top;
  int width;
  int height;
};

// The controls of one window, created from its design table.
class ControlSet {
 public:
  explicit ControlSet(std::span<const ControlDesign> designs) : designs_(designs) {}

  bool Create(HWND parent, UINT dpi);
  // Puts every control back at its design place for the DPI.
  void PlaceAtDesign(UINT dpi);
  HWND operator[](int id) const;

 private:
  std::span<const ControlDesign> designs_;
  std::vector<HWND> windows_;  // owned by the parent window
};

// The face the controls of both programs use, at 9 pt unless a design says otherwise.
inline constexpr wchar_t kControlFace[] = L"ＭＳ Ｐゴシック";
inline constexpr int kControlPoints = 900;  // hundredths of a point

// A font of the given face and size (in hundredths of a point) for the DPI.
UniqueHfont CreateFaceFont(const wchar_t* face, int hundredthsOfPoint, UINT dpi);
void SetControlFont(HWND control, HFONT font);

// A tooltip that shows the text while the pointer rests on the control. The
// control's parent window owns it and destroys it with itself. A relayed tip
// leaves the control's messages alone: the control's own window procedure
// hands it the mouse messages (RelayToToolTip), which costs nothing on the
// others.
HWND AddToolTip(HWND control, const wchar_t* text, bool relayed = false);
void RelayToToolTip(HWND tip, HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The text of a list box row; empty for a row that does not exist.
std::wstring ListRowText(HWND list, int row);
// The caption or text of a window or control.
std::wstring WindowText(HWND window);

// An icon of the program's resources at the size, or null when it has none.
HICON LoadProgramIcon(int id, int size);

}  // namespace mivora::win32
