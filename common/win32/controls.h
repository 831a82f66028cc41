#pragma once

#include <windows.h>

#include <initializer_list>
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

// The face the controls of both programs use, at 9 pt unless a design says otherwise.
inline constexpr wchar_t kControlFace[] = L"ＭＳ Ｐゴシック";
inline constexpr int kControlPoints = 900;  // hundredths of a point

// The controls of one window, created from its design table, and the fonts
// they use: the set makes each font at the window's DPI and frees it once no
// control uses it any more.
class ControlSet {
 public:
  explicit ControlSet(std::span<const ControlDesign> designs) : designs_(designs) {}
  ControlSet(const ControlSet&) = delete;
  ControlSet& operator=(const ControlSet&) = delete;
  ~ControlSet() { FreeFonts(); }

  // Makes the controls anew, for a window made anew: the fonts of earlier ones go.
  bool Create(HWND parent, UINT dpi);
  HWND operator[](int id) const;

  // Gives the controls a font of the face and size (hundredths of a point).
  // The font they had from the set goes only after its successor is applied;
  // asked again for the font they have, the set applies it again.
  void SetFont(std::initializer_list<int> ids, const wchar_t* face, int hundredthsOfPoint);
  // For a new DPI: every control goes back to its design place for it, and
  // every font of the set is made again at it.
  void ApplyDpi(UINT dpi);

  // Fonts that sets made and have not freed yet, over every set of the program.
  static int FontsAlive();

 private:
  struct FontUse {
    std::wstring face;
    int hundredthsOfPoint;
    std::vector<int> ids;
    UniqueHfont font;
  };
  void PlaceAtDesign();
  void FreeFonts();
  UniqueHfont MakeFont(const std::wstring& face, int hundredthsOfPoint) const;
  void Apply(const std::vector<int>& ids, HFONT font) const;

  std::span<const ControlDesign> designs_;
  std::vector<HWND> windows_;  // owned by the parent window
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<FontUse> fonts_;
};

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
// The tooltip's text for the control, also while it shows.
void SetToolTipText(HWND tip, HWND control, const std::wstring& text);

// The text of a list box row; empty for a row that does not exist.
std::wstring ListRowText(HWND list, int row);
// The height of a line in the control's font (its cell, descenders included).
int FontLineHeight(HWND control);
// Gives the control that height, and tells the height it took.
int SetHeightAndRead(HWND control, int height);
// The caption or text of a window or control.
std::wstring WindowText(HWND window);

// An icon of the program's resources at the size, or null when it has none.
HICON LoadProgramIcon(int id, int size);
// The same, of a size the system asks for at some DPI, owned by the caller.
UniqueHicon LoadProgramIconOwned(int id, int size);

// The small icon's size (of the caption and the tray) and the large one's at the DPI.
int SmallIconSize(UINT dpi);
int LargeIconSize(UINT dpi);

// A window's own icons, of the sizes its DPI asks for; again after a change of DPI.
class WindowIcons {
 public:
  void Apply(HWND window, int id, UINT dpi);

 private:
  UniqueHicon large_;
  UniqueHicon small_;
};

}  // namespace mivora::win32
