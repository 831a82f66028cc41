#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// The face list's context menu: its items, each ticked or not, and what each
// does. A choice comes to the window as WM_COMMAND with the item's id, which
// the window hands to Choose.
class ListMenu {
 public:
  struct Item {
    int id;
    const wchar_t* text;
    std::function<void()> chosen;
  };

  explicit ListMenu(std::initializer_list<Item> items);

  // Does what the item of the id does; false for an id of no item.
  bool Choose(int id) const;

  // Opens the menu at a place of the screen, for the window.
  void Show(HWND window, POINT screen) const;
  void SetTick(int id, bool ticked);
  bool Ticked(int id) const;
  // The item's tick turned over; the new state.
  bool Toggle(int id);
  HMENU Handle() const { return menu_.get(); }

 private:
  win32::UniqueHmenu menu_;
  std::vector<Item> items_;
};

}  // namespace mivora::mivtray
