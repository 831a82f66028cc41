#pragma once

#include <windows.h>

#include <initializer_list>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// The face list's context menu: its items, each ticked or not. A choice
// comes to the window as WM_COMMAND with the item's id.
class ListMenu {
 public:
  struct Item {
    int id;
    const wchar_t* text;
  };

  explicit ListMenu(std::initializer_list<Item> items);

  // Opens the menu at a place of the screen, for the window.
  void Show(HWND window, POINT screen) const;
  void SetTick(int id, bool ticked);
  bool Ticked(int id) const;
  // The item's tick turned over; the new state.
  bool Toggle(int id);
  HMENU Handle() const { return menu_.get(); }

 private:
  win32::UniqueHmenu menu_;
};

}  // namespace mivora::mivtray
