#include "mivtray/form1.h"

#include "common/win32/dialog_keys.h"

#include <utility>

#include "fonts/family_names.h"
#include "intake/archive.h"
#include "mivtray/kept_set/kept_set.h"
#include "mivtray/resource.h"
#include "mivtray/rules/command_line.h"
#include "mivtray/rules/config_start.h"
#include "mivtray/rules/main_layout.h"
#include "mivtray/rules/tategaki_setting.h"
#include "mivtray/rules/tip_texts.h"
#include "mivtray/rules/window_state.h"
#include "mivtray/single_instance.h"

namespace mivora::mivtray {

namespace {

constexpr win32::ControlDesign kDesign[] = {
    {Form1::kList4, L"LISTBOX", L"",
     WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
         LBS_HASSTRINGS,
     WS_EX_CLIENTEDGE, 0, 0, 2055, 960},
    {Form1::kCommand2, L"BUTTON", L"解除", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 960, 1215,
     285},
    {Form1::kCommand1, L"BUTTON", L"+", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0,
     1560, 960, 495, 285},
    {Form1::kList2, L"LISTBOX", L"", WS_DISABLED | LBS_NOINTEGRALHEIGHT, 0, 0, 2040, 2055, 420},
    {Form1::kPicture1, L"STATIC", L"", SS_ICON, 0, 120, 1320, 255, 255},
};

// Posted to itself when a drop onto the face list or a later start's
// hand-over queued paths: they load in a message of their own, once the
// program that gave them has its answer.
constexpr UINT kFilesDropped = WM_APP + 1;
// Posted to itself at the start: the set kept for the next start is read and
// loaded once the window shows.
constexpr UINT kLoadKeptSet = TrayIcon::kCallbackMessage + 1;
// The tray tip follows the rows a moment after they changed: a long load
// changes them thousands of times.
constexpr UINT_PTR kTrayTipTimer = 0x4D54;
constexpr UINT kTrayTipDelay = 200;

int HeightOf(HWND control) {
  RECT place{};
  ::GetWindowRect(control, &place);
  return place.bottom - place.top;
}

}  // namespace

Form1::Form1(Platform platform, ProgramEnd& end, std::wstring ownFolder)
    : platform_(platform),
      end_(end),
      ownFolder_(std::move(ownFolder)),
      controls_(kDesign),
      findBox_(faces_, platform.messages, [this] { ListTakesFocus(); }),
      settings_(platform.settings),
      intake_(platform, settings_, ownFolder_, background_, &readAhead_),
      form4_(platform.messages),
      frmSplash_(IDI_MIVTRAY) {}

Form1::~Form1() { win32::Window::OnFailure(nullptr); }

bool Form1::Create() {
  const FrameDesign frame{
      .caption = L"Mivora",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
      .left = 60,
      .top = 345,
      .innerWidth = 2835,
      .innerHeight = 2325,
  };
  const ClassDesign windowClass{L"MivoraForm1", win32::LoadProgramIcon(IDI_MIVTRAY, 32),
                                win32::LoadProgramIcon(IDI_MIVTRAY, 16)};
  if (!CreateFrame(windowClass, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  form3_.SetOwner(hwnd());
  // The reader's thread starts now, idle: a load at the start or right
  // after it never waits for a thread to start.
  readAhead_.StartIdle();
  // A handler of any window that fails ends the program as a close does:
  // every font released, the state saved, the tray icon removed.
  win32::Window::OnFailure([this] {
    if (unloaded_) return end_.End();  // the close itself failed: it ends all the same
    Form_Unload();
  });
  SetFocusHome(controls_[kList4]);
  findBox_.TakeKeys(hwnd());
  // F6 goes from here to the error list, then the sample window, then back.
  win32::JoinWindowRound(hwnd(), 0);
  faces_.Attach(controls_[kList4], controls_[kList2],
                {.contextMenu = [this](POINT screen) { List4_MouseDown(2, screen); },
                 .release = [this] { Command2_Click(); },
                 // Taken up after the drop has returned, so that the program the
                 // files came from never waits for the load.
                 .dropped =
                     [this](std::vector<std::wstring> files) {
                       intake_.Queue(std::move(files));
                       ::PostMessageW(hwnd(), kFilesDropped, 0, 0);
                     },
                 .rowTip = [this](int row) { return RowTip(row); },

                 .changed =
                     [this] {
                       if (!std::exchange(trayTipPending_, true)) {
                         ::SetTimer(hwnd(), kTrayTipTimer, kTrayTipDelay, nullptr);
                       }
                     },
                 .appended = [this](const std::wstring& path) { keptSet_.Listed(path); }});
  // Picture1 only shows the tray icon's picture in the hidden design, as the
  // window was drawn; nothing reads it back: the tray gets the icon itself, at
  // the size the shell asks for at the window's DPI.
  ::SendMessageW(controls_[kPicture1], STM_SETICON,
                 reinterpret_cast<WPARAM>(win32::LoadProgramIcon(IDI_TRAY, 16)), 0);
  icons_.Apply(hwnd(), IDI_MIVTRAY, Dpi());
  tray_.emplace(hwnd(), IDI_TRAY, Dpi());
  placement_.emplace(hwnd());
  // Closed from its caption bar or by Alt+F4, the sample window hides as the toggle hides it.
  // The main window takes the front then, whatever other window is shown.
  form3_.OnCloseRequest([this] {
    if (form3_.IsShown()) Command1_Click();
    ListTakesFocus();
  });

  listMenu_.SetTick(kTategaki, true);  // as it was designed
  for (HWND control : {controls_[kList4], controls_[kCommand2], controls_[kCommand1]}) {
    win32::SetControlFont(control, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  }
  return true;
}

bool Form1::Form_Load(const std::wstring& commandLine) {
  const std::vector<std::wstring> pieces = SplitCommandLine(commandLine, platform_.events);

  BindToSharedSection(settings_);

  if (!位置保存::LoadWindowState(platform_.settings, platform_.messages, *placement_, form3_)) {
    return false;
  }
  stateLoaded_ = true;
  listMenu_.SetTick(kTategaki, ReadTategakiTick(settings_));
  const bool reloadLast = settings_.ParaRead(settings::kReloadLast) == L"1";
  listMenu_.SetTick(kReloadLast, reloadLast);
  const bool ownFaces = settings_.ParaRead(settings::kOwnFaces) == L"1";
  listMenu_.SetTick(kOwnFaces, ownFaces);
  faces_.DrawInOwnFaces(ownFaces);
  const bool byName = settings_.ParaRead(settings::kByName) == L"1";
  listMenu_.SetTick(kByName, byName);
  faces_.ListByName(byName);
  tray_->TrayAdd();
  intake_.CleanWorkFolder();
  // Later starts hand their command lines over from now on.
  SingleInstance::Mark(hwnd());
  takesHandOvers_ = true;
  controls_.SetFont({kList2, kList4, kCommand2, kCommand1}, win32::kControlFace,
                    win32::kControlPoints);
  intake_.StartupEntry(*this, pieces);
  if (reloadLast) ::PostMessageW(hwnd(), kLoadKeptSet, 0, 0);
  starting_ = false;
  return true;
}

void Form1::Show(int how) {
  ::ShowWindow(hwnd(), how);
  ::SetFocus(controls_[kList4]);
  if (std::exchange(trayPressedWhileStarting_, false)) TrayCallback(WM_LBUTTONDOWN);
}

void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // Closed before the settings section passed its ownership test (at a yield
  // of the start, or while its box is up): nothing is registered and no icon
  // added yet, and the section may be another program's. The program only ends.
  if (stateLoaded_) {
    keptSet_.AtEnd(listMenu_.Ticked(kReloadLast), faces_, settings_);
    ReleaseEverything(platform_.fonts, faces_, intake_.Unlisted());
    位置保存::SaveWindowState(platform_.settings, *placement_, form3_);
    SaveTategakiTick(settings_, TategakiChecked());
    form3_.Unload();
    tray_->TrayDelete();
  }
  end_.End();
}

// Minimized, the window hides in the tray and puts the other windows away;
// in the normal state it lays itself out.
void Form1::Form_Resize() {
  const bool minimized = ::IsIconic(hwnd());
  if (minimized) ::ShowWindow(hwnd(), SW_HIDE);
  if (minimized && form3_.IsShown()) {
    Command1_Click();
    if (form4_.IsLoaded()) ::ShowWindow(form4_.hwnd(), SW_HIDE);
  }
  if (minimized && form4_.IsLoaded() && ::IsWindowVisible(form4_.hwnd())) {
    ::ShowWindow(form4_.hwnd(), SW_HIDE);
  }
  LayOut();
  if (!minimized && form4_.IsLoaded()) form4_.FollowMainWindow();
}

void Form1::LayOut() {
  RECT inner{};
  ::GetClientRect(hwnd(), &inner);
  HWND list = controls_[kList4];
  const bool normal = !::IsIconic(hwnd()) && !::IsZoomed(hwnd());
  // A list showing whole rows only may be lower than asked.
  const auto layout =
      LayOutMainWindow(normal, inner.right, inner.bottom, HeightOf(controls_[kCommand2]),
                       [&](int asked) { return win32::SetHeightAndRead(list, asked); });
  if (!layout) return;
  const auto place = [](HWND control, const ControlPlace& at) {
    ::SetWindowPos(control, nullptr, at.left, at.top, at.width, at.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(list, layout->list4);
  place(controls_[kCommand2], layout->command2);
  place(controls_[kCommand1], layout->command1);
}

Truth Form1::NewFontsPicup(const std::wstring& Fname) {
  return intake_.NewFontsPicup(*this, Fname);
}

void Form1::List4_OLEDragDrop(std::vector<std::wstring> files) {
  intake_.List4_OLEDragDrop(*this, std::move(files));
}

void Form1::Command2_Click() {
  mivora::Command2_Click(platform_, *this, releasing_);
  // Pressed by a click or a key, the button gives the focus back to the list:
  // a later blank or letter finds a face, and presses nothing.
  if (::GetFocus() == controls_[kCommand2]) ::SetFocus(controls_[kList4]);
}

// The sample toggle: "-" while the sample window is shown, "+" while hidden.
void Form1::Command1_Click() {
  HWND button = controls_[kCommand1];
  ::SetWindowTextW(button, L"-");
  if (form3_.IsShown()) {
    form3_.Hide();
    ::SetWindowTextW(button, L"+");
    return;
  }
  form3_.ShowSample();
}

// The sample window follows the current row, also while hidden.
void Form1::List4_Click() {
  HWND button = controls_[kCommand1];
  if (faces_.ListIndex() == -1) {
    ::EnableWindow(button, FALSE);
    form3_.Hide();
    return;
  }
  ::EnableWindow(button, TRUE);
  if (!form3_.IsShown()) ::SetWindowTextW(button, L"+");
  form3_.FollowCurrentRow();
}

void Form1::List4_DblClick() { Command1_Click(); }

void Form1::List4_MouseDown(int button, POINT screen) {
  if (button == 2) listMenu_.Show(hwnd(), screen);
}

bool Form1::TategakiChecked() const { return listMenu_.Ticked(kTategaki); }

// Kept at once: the user's own answer, whatever way the program ends later.
void Form1::ReloadLast_Click() {
  settings_.ParaSave(settings::kReloadLast, listMenu_.Toggle(kReloadLast) ? L"1" : L"0");
}

// Kept at once, as the kept set's tick.
void Form1::ByName_Click() {
  const bool on = listMenu_.Toggle(kByName);
  faces_.ListByName(on);
  settings_.ParaSave(settings::kByName, on ? L"1" : L"0");
}

void Form1::OwnFaces_Click() {
  const bool on = listMenu_.Toggle(kOwnFaces);
  faces_.DrawInOwnFaces(on);
  settings_.ParaSave(settings::kOwnFaces, on ? L"1" : L"0");
}

void Form1::OpenLocation_Click() {
  if (!ShowRowsFileInItsFolder(faces_, sourceFileOf_)) platform_.messages.Beep();
}

void Form1::CopyPaths_Click() {
  if (!CopyChosenRowsPaths(hwnd(), faces_, sourceFileOf_)) platform_.messages.Beep();
}

std::wstring Form1::RowTip(int row) {
  const std::wstring path = faces_.Path(row);
  const ListedFace listed = faces_.Listed(row);
  // A name of the most a face name holds may have been cut: the file tells.
  const std::optional<std::wstring> whole =
      listed.face.size() == kFaceNameLength
          ? WholeFamilyName(platform_.files, platform_.codePages, path, listed.face)
          : std::nullopt;
  return RowTipText(faces_.Face(row), path, intake_.SourceOf(path), whole);
}

void Form1::Tategaki_Click() { listMenu_.Toggle(kTategaki); }

void Form1::config_Click() { StartConfigProgram(platform_, ownFolder_); }

void Form1::VerAbout_Click() { frmSplash_.Show(); }

void Form1::TrayCallback(UINT mouseMessage) {
  if (TrayCallbackOpensMenu(mouseMessage)) return ShowTrayMenu();
  if (!TrayCallbackRestores(mouseMessage)) return;
  // The window shows once the start has ended, and comes to the front then.
  if (starting_) {
    trayPressedWhileStarting_ = true;
    return;
  }
  ::ShowWindow(hwnd(), SW_RESTORE);
  ::ShowWindow(hwnd(), SW_SHOW);
  ::SetForegroundWindow(hwnd());
  ::SetFocus(controls_[kList4]);
}

void Form1::ShowTrayMenu() {
  const std::vector<TrayIcon::MenuItem> items{
      {L"表示(&S)", [this] { TrayCallback(WM_LBUTTONDOWN); }},
      {L"全て解除(&R)", [this] { ReleaseAll(); }, faces_.Count() > 0},
      {L"終了(&X)", [this] { Form_Unload(); }, true, /*separatorBefore=*/true},
  };
  const std::optional<std::size_t> chosen = tray_->ShowMenu(items);
  // The menu's own loop may have run a close meanwhile.
  if (chosen && !unloaded_) items[*chosen].action();
}

// Every row goes, once the user said yes to what goes: the window comes to
// the front first, so that the rows are seen, and the box is its own.
void Form1::ReleaseAll() {
  if (faces_.Count() == 0 || asking_.Running()) return;
  RunningFlag::Scope asking(asking_);
  TrayCallback(WM_LBUTTONDOWN);
  const std::vector<RowKey> rows = EveryRowKey(faces_);
  const std::wstring question = ReleaseAllQuestion(
      static_cast<int>(rows.size()), FilesOfRows(faces_), listMenu_.Ticked(kReloadLast));
  // The box's own loop may run a close, a drop or a hand-over meanwhile.
  const int answer = platform_.messages.Show(question, box::kYesNoNoFirst, std::nullopt);
  if (unloaded_ || answer != box::kAnswerYes) return;
  mivora::ReleaseAll(platform_, *this, releasing_, rows);
  ListTakesFocus();
}

void Form1::UpdateTrayTip() {
  ::KillTimer(hwnd(), kTrayTipTimer);
  trayTipPending_ = false;
  if (tray_) tray_->SetTip(TrayTipText(faces_));
}

void Form1::TakeCommandLine(const std::wstring& commandLine) {
  TrayCallback(WM_LBUTTONDOWN);
  // Called inside the other program's send: nothing may yield here.
  NoYield noYield;
  std::vector<std::wstring> pieces = SplitCommandLine(commandLine, noYield);
  // As at a start, a command line that ends in a blank loads nothing.
  if (pieces.back().empty()) return;
  intake_.Queue(std::move(pieces));
  ::PostMessageW(hwnd(), kFilesDropped, 0, 0);
}

void Form1::ListTakesFocus() {
  if (!::IsWindowVisible(hwnd())) return;
  ::SetForegroundWindow(hwnd());
  ::SetFocus(controls_[kList4]);
}

void Form1::TakeFocus() {
  // While loading at start the window is not shown yet and cannot take the focus.
  if (!::IsWindowVisible(hwnd())) return;
  ::SetActiveWindow(hwnd());
  ::SetFocus(controls_[kList4]);
}

void Form1::FaceListEmptied() {
  ::EnableWindow(controls_[kCommand1], FALSE);
  form3_.Hide();
}

Form4& Form1::form4() {
  if (!form4_.IsLoaded()) form4_.Create(hwnd());
  return form4_;
}

void Form1::OnCommand(int id, int code) {
  switch (id) {
    case kList4:
      if (code == LBN_SELCHANGE) {
        faces_.FollowCaret();
        List4_Click();
      }
      if (code == LBN_DBLCLK) List4_DblClick();
      break;
    case kCommand1:
      if (code == BN_CLICKED) Command1_Click();
      break;
    case kCommand2:
      if (code == BN_CLICKED) Command2_Click();
      break;
    default:
      listMenu_.Choose(id);
  }
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (findBox_.Handles(hwnd(), message, wParam, lParam)) return 0;
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_SIZE:
      if (controls_[kList4]) Form_Resize();
      return 0;
    case WM_DRAWITEM:
      if (wParam != kList4) break;
      faces_.DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MOVE:
      if (form4_.IsLoaded() && !::IsIconic(hwnd())) form4_.FollowMainWindow();
      return 0;
    case WM_CLOSE:
      Form_Unload();
      return 0;
    case WM_ENDSESSION:
      if (wParam) Form_Unload();
      return 0;
    case WM_FONTCHANGE:
      platform_.fonts.FontChangeNoticed();
      return 0;
    case WM_CONTEXTMENU:
      // The menu key or Shift+F10 on a button open the list's menu too, at the button.
      if (lParam == -1) {
        RECT place{};
        ::GetWindowRect(::GetFocus() ? ::GetFocus() : controls_[kList4], &place);
        List4_MouseDown(2, {place.left, place.top});
      }
      return 0;
    case TrayIcon::kCallbackMessage:
      if (wParam == TrayIcon::kId) TrayCallback(static_cast<UINT>(lParam));
      return 0;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const std::optional<std::wstring> commandLine =
          data && takesHandOvers_ ? SingleInstance::HandedOver(*data) : std::nullopt;
      if (!commandLine) return FALSE;
      TakeCommandLine(*commandLine);
      return TRUE;
    }
    case kFilesDropped:
      intake_.RunQueuedDrops(*this);
      return 0;
    case kLoadKeptSet:
      intake_.QueueKeptSet(keptSet_.Read(settings_));
      intake_.RunQueuedDrops(*this);
      return 0;
    case WM_TIMER:
      if (wParam == kTrayTipTimer) UpdateTrayTip();
      return 0;
  }
  if (tray_ && tray_->HandleTaskbarCreated(message)) return 0;
  return Default(message, wParam, lParam);
}

void Form1::OnDpiChanged(UINT dpi) {
  controls_.ApplyDpi(dpi);
  LayOut();
  icons_.Apply(hwnd(), IDI_MIVTRAY, dpi);
  if (tray_) tray_->ApplyDpi(dpi);
}

}  // namespace mivora::mivtray
