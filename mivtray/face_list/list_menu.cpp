/*
 * Keeps a popup menu and its items' actions, joined by id: Show has the system send the choice to
 * the window, and Choose finds the action for it. The ticks live in the menu alone, so Ticked
 * reads back what SetTick put there.
 */
#include "mivtray/face_list/list_menu.h"

namespace mivora::mivtray {

ListMenu::ListMenu(std::initializer_list<Item> items) : menu_(::CreatePopupMenu()), items_(items) {
  for (const Item& item : items_) {
    ::AppendMenuW(menu_.get(), MF_STRING, static_cast<UINT_PTR>(item.id), item.text);
  }
}

bool ListMenu::Choose(int id) const {
  for (const Item& item : items_) {
    if (item.id != id) continue;
    // An item without an action still counts as found: true says only that the id is the menu's.
    if (item.chosen) item.chosen();
    return true;
  }
  return false;
}

void ListMenu::Show(HWND window, POINT screen) const {
  ::TrackPopupMenuEx(menu_.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x,
                     screen.y, window, nullptr);
}

void ListMenu::SetTick(int id, bool ticked) {
  ::CheckMenuItem(menu_.get(), static_cast<UINT>(id),
                  MF_BYCOMMAND | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

bool ListMenu::Ticked(int id) const {
  return (::GetMenuState(menu_.get(), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

bool ListMenu::Toggle(int id) {
  const bool ticked = !Ticked(id);
  SetTick(id, ticked);
  return ticked;
}

}  // namespace mivora::mivtray
