#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/platform.h"
#include "common/program_end.h"
#include "common/reg_con_topl.h"
#include "common/running_flag.h"
#include "common/truth.h"
#include "common/win32/background_work_win32.h"
#include "common/win32/controls.h"
#include "common/win32/window.h"
#include "fonts/release.h"
#include "intake/dispatch.h"
#include "intake/intake_window.h"
#include "mivtray/face_list/face_list_win32.h"
#include "mivtray/face_list/find_box.h"
#include "mivtray/face_list/list_menu.h"
#include "mivtray/face_list/row_files.h"
#include "mivtray/form3.h"
#include "mivtray/form4.h"
#include "mivtray/frm_splash.h"
#include "mivtray/infowin.h"
#include "mivtray/kept_set/kept_set_session.h"
#include "mivtray/tray_icon.h"
#include "mivtray/window_placement.h"

namespace mivora::mivtray {

// The main window: the registered face list, the release and sample buttons,
// and the list's context menu. Its load and unload handlers start and end the
// program; minimized, it hides in the tray.
class Form1 final : public win32::Window, public IntakeWindow, public ReleaseWindow {
 public:
  enum ControlId { kList4 = 101, kCommand2, kCommand1, kList2, kPicture1 };
  enum MenuId {
    kTategaki = 201,
    kConfig,
    kVerAbout,
    kReloadLast,
    kOwnFaces,
    kByName,
    kOpenLocation,
    kCopyPaths
  };

  // ownFolder is the folder of the program file, where mivconf.exe lies too.
  Form1(Platform platform, ProgramEnd& end, std::wstring ownFolder);
  ~Form1() override;

  // Creates the window hidden, from its design.
  bool Create();

  // False when the program ends at once: the window is then never shown.
  bool Form_Load(const std::wstring& commandLine);
  // Shows the window once loaded, brought to the front when the tray icon was
  // pressed during the start.
  void Show(int how);
  void Form_Unload();

  // The registration of one file on its own, as the intake makes it.
  Truth NewFontsPicup(const std::wstring& Fname);
  // Where the paths of drops and command lines go; for the tests and
  // benchmarks that set batches against one file at a time.
  Intake& intake() { return intake_; }
  void List4_OLEDragDrop(std::vector<std::wstring> files);
  void List4_Click() override;
  void Tategaki_Click();
  // The tray menu's 全て解除: asks, then releases every row it asked about.
  void ReleaseAll();
  void VerAbout_Click();

  FaceList& Faces() override { return faces_; }
  HWND Control(ControlId id) const { return controls_[id]; }
  HMENU PopMENU() const { return listMenu_.Handle(); }
  bool TategakiChecked() const;
  // The error list window, created on first use.
  Form4& form4();
  Form3& form3() { return form3_; }
  FrmSplash& frmSplash() { return frmSplash_; }
  Infowin& infowin() { return infowin_; }
  // Takes drops onto the face list; registered with OLE while the window exists.
  IDropTarget& List4DropTarget() { return faces_.DropTarget(); }
  // True when the shell took the tray icon the last time it was added.
  bool InTray() const { return tray_ && tray_->InTray(); }

 private:
  // What intake, registration and release see of the window besides its faces.
  ErrorSink& ErrorList() override { return form4(); }
  bool VerticalFacesShown() override { return TategakiChecked(); }
  void TakeFocus() override;
  ScanWindow& ScanProgress() override { return infowin_; }
  SplashProgress& Splash() override { return frmSplash_; }
  void FaceListEmptied() override;

  void Form_Resize();
  void Command2_Click();
  void Command1_Click();
  void List4_DblClick();
  void List4_MouseDown(int button, POINT screen);
  void config_Click();
  void TrayCallback(UINT mouseMessage);
  // The tray icon's menu, at the pointer: its items and what each does.
  void ShowTrayMenu();
  void ReloadLast_Click();
  void OwnFaces_Click();
  void ByName_Click();
  // The shell shows the folder of the current row's file (of the first chosen
  // row's, when the current one is not chosen), the file selected.
  void OpenLocation_Click();
  // The full path of every chosen row's file to the clipboard, a line each.
  void CopyPaths_Click();
  // The tray icon's tip counts the listed faces and their files.
  void UpdateTrayTip();
  // A row's tooltip: its face, and the file it came from.
  std::wstring RowTip(int row);
  // A later start of mivtray handed over its command line: the window comes
  // to the front, and the paths load as if dropped onto the list.
  void TakeCommandLine(const std::wstring& commandLine);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;
  void OnCommand(int id, int code);
  void LayOut();
  void ListTakesFocus();

  Platform platform_;
  ProgramEnd& end_;
  std::wstring ownFolder_;
  win32::ControlSet controls_;
  FaceListWin32 faces_;
  FindBox findBox_;
  // Bound to the shared section when the window loads.
  RegCONTopl settings_;
  RunningFlag releasing_;
  RunningFlag asking_;  // 全て解除's question is up
  BackgroundWorkWin32 background_;
  // Reads the names of the files a run registers next; a worker of its own,
  // so that the start's cleanup never holds it up.
  BackgroundWorkWin32 readAhead_;
  Intake intake_;
  // The file a row stands for: the archive, for a file extracted from one.
  const RowSource sourceFileOf_{
      [this](const std::wstring& path) { return intake_.SourceFileOf(path); }};
  ListMenu listMenu_{{kTategaki, L"縦書きフォント表示(&V)", [this] { Tategaki_Click(); }},
                     {kConfig, L"設定(&S)", [this] { config_Click(); }},
                     {kVerAbout, L"バージョン情報(&A)", [this] { VerAbout_Click(); }},
                     {kReloadLast, L"次回も読み込む(&N)", [this] { ReloadLast_Click(); }},
                     {kOwnFaces, L"書体で表示(&F)", [this] { OwnFaces_Click(); }},
                     {kByName, L"名前順に並べる(&O)", [this] { ByName_Click(); }},
                     {kOpenLocation, L"ファイルの場所を開く(&L)", [this] { OpenLocation_Click(); }},
                     {kCopyPaths, L"パスをコピー(&C)", [this] { CopyPaths_Click(); }}};
  win32::WindowIcons icons_;
  std::optional<TrayIcon> tray_;
  std::optional<WindowPlacement> placement_;
  KeptSetSession keptSet_{sourceFileOf_};
  Form4 form4_;
  Form3 form3_{faces_, platform_.fonts};
  FrmSplash frmSplash_;
  Infowin infowin_;
  bool starting_ = true;         // until the load handler has ended
  bool stateLoaded_ = false;     // the settings section passed its ownership test
  bool takesHandOvers_ = false;  // from the start's cleanup on
  bool trayPressedWhileStarting_ = false;
  bool trayTipPending_ = false;  // the rows changed since the tip was set
  bool unloaded_ = false;
};

}  // namespace mivora::mivtray
