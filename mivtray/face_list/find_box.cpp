/*
 * Runs the system's modeless find dialog over the rows and turns its reports and the accelerators'
 * commands into searches. Open hands asked_ to FindTextW; the dialog then sets its flags there and
 * sends the registered message, which Handles picks out of the owner's messages. Hook copies the
 * text into text_ at every edit, so the search, the count in the caption and F3 all read that one
 * buffer. Before a search the owner has to pass its messages through Handles, and the keys need
 * TakeKeys first.
 */
#include "mivtray/face_list/find_box.h"

#include <dlgs.h>

#include <iterator>

#include "common/win32/dialog_keys.h"
#include "mivtray/resource.h"

namespace mivora::mivtray {

namespace {

constexpr wchar_t kCaption[] = L"検索";

// Three matches give "検索 - 3件"; an empty text gives the plain caption, since nothing was looked
// for yet.
std::wstring CountCaption(int matches, bool hasText) {
  if (!hasText) return kCaption;
  if (matches == 0) return std::wstring(kCaption) + L" - 該当なし";
  return std::wstring(kCaption) + L" - " + std::to_wstring(matches) + L"件";
}

}  // namespace

FindBox::FindBox(FindableRows& rows, MessageBoxes& messages, std::function<void()> closed)
    : rows_(rows),
      messages_(messages),
      closed_(std::move(closed)),
      findMessage_(::RegisterWindowMessageW(FINDMSGSTRINGW)) {}

void FindBox::TakeKeys(HWND owner) {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'F', kFind},
                  {FVIRTKEY, VK_F3, kFindNext},
                  {FVIRTKEY | FSHIFT, VK_F3, kFindPrevious}};
  keys_.reset(::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
  win32::SetWindowAccelerators(owner, keys_.get());
}

void FindBox::Open(HWND owner) {
  if (box_) {
    ::SetForegroundWindow(box_.get());
    ::SetFocus(::GetDlgItem(box_.get(), edt1));
    return;
  }
  // The dialog goes on using the structure and the text buffer after FindTextW returns, so both
  // are members, not locals. Only asked_ is cleared: text_ keeps the last text for the new box.
  asked_ = {};
  asked_.lStructSize = sizeof asked_;
  asked_.hwndOwner = owner;
  // The folds of a face name's search stand for case and whole words.
  asked_.Flags = FR_DOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD | FR_ENABLEHOOK | FR_ENABLETEMPLATE;
  asked_.hInstance = ::GetModuleHandleW(nullptr);
  asked_.lpTemplateName = MAKEINTRESOURCEW(IDD_FIND);
  asked_.lpstrFindWhat = text_.data();
  asked_.wFindWhatLen = static_cast<WORD>(text_.size());
  asked_.lpfnHook = Hook;
  asked_.lCustData = reinterpret_cast<LPARAM>(this);
  // The box is ours from its first message on (the hook), or from here.
  const HWND made = ::FindTextW(&asked_);
  // WM_INITDIALOG ran inside FindTextW, so the hook normally holds this handle already; only a
  // different one is taken.
  if (box_.get() != made) box_.reset(made);
}

void FindBox::FindAgain(HWND owner, bool backwards) {
  if (text_[0] == L'\0') return Open(owner);
  Find(backwards);
}

bool FindBox::Handles(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == 1) {  // from an accelerator
    const int id = LOWORD(wParam);
    if (id == kFind) Open(owner);
    if (id == kFindNext || id == kFindPrevious) FindAgain(owner, id == kFindPrevious);
    return id == kFind || id == kFindNext || id == kFindPrevious;
  }
  // Every find dialog of the process reports with this same registered message; the address of
  // asked_ tells this box's reports from others.
  if (message != findMessage_ || reinterpret_cast<FINDREPLACEW*>(lParam) != &asked_) return false;
  if (asked_.Flags & FR_DIALOGTERM) {
    box_.release();  // it is going by itself
    if (closed_) closed_();
  } else if (asked_.Flags & FR_FINDNEXT) {
    // A clear FR_DOWN means the user chose to search upwards.
    Find((asked_.Flags & FR_DOWN) == 0);
  }
  return true;
}

void FindBox::Find(bool backwards) {
  if (!rows_.ChooseContaining(text_.data(), backwards)) messages_.Beep();
}

void FindBox::ChooseAll() {
  if (!rows_.ChooseEveryContaining(text_.data())) messages_.Beep();
}

void FindBox::ShowCount() {
  if (!box_) return;
  const wchar_t* typed = text_.data();
  ::SetWindowTextW(
      box_.get(),
      CountCaption(typed[0] ? rows_.CountContaining(typed) : 0, typed[0] != L'\0').c_str());
}

UINT_PTR CALLBACK FindBox::Hook(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr wchar_t kSelf[] = L"Mivora.FindBox";
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<FindBox*>(reinterpret_cast<FINDREPLACEW*>(lParam)->lCustData);
    ::SetPropW(box, kSelf, self);
    if (self->box_.get() != box) self->box_.reset(box);
    self->ShowCount();
    return TRUE;
  }
  // Null until WM_INITDIALOG has set the property, hence the tests of self below.
  auto* self = static_cast<FindBox*>(::GetPropW(box, kSelf));
  if (message == WM_COMMAND && LOWORD(wParam) == edt1 && HIWORD(wParam) == EN_CHANGE && self) {
    // The text as typed is the one to look for, also once the box was left
    // with Esc: F3 goes on with it.
    ::GetDlgItemTextW(box, edt1, self->text_.data(), static_cast<int>(self->text_.size()));
    self->ShowCount();
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_FIND_CHOOSE_ALL &&
      HIWORD(wParam) == BN_CLICKED && self) {
    self->ChooseAll();
    return TRUE;
  }
  // A window's properties have to be removed before it is gone, and this is its last message.
  if (message == WM_NCDESTROY) ::RemovePropW(box, kSelf);
  return FALSE;
}

}  // namespace mivora::mivtray
