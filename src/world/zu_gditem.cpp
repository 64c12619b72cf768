/*
 * Moves ground items and bodies on and off the cursor. An object's own dragged flag and the
 * cursor's dragged object are set together at the start of a drag and cleared together at its
 * drop, while a destroyed object is also withdrawn from the window manager.
 */
#include "world/zu_gditem.h"

#include "gui/tzu_cursor.h"
#include "gui/tzu_menuhandler.h"

namespace zu {

namespace {

void TakeOnCursor(TObject *object) {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetDragging(true);
  zu_Cursor->DraggedObject = object;
  zu_Cursor->DragIconShown = 1;
}

void ReleaseFromCursor() {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetDragging(false);
  zu_Cursor->DraggedObject = nullptr;
}

} // namespace

void ForgetWorldObject(const TObject *object) {
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(object);
  // Compared first, so that the end of one object does not break off the drag of another.
  if (zu_Cursor && zu_Cursor->DraggedObject == object) {
    zu_Cursor->DraggedObject = nullptr;
    zu_Cursor->SetDragging(false);
  }
}

void Tzu_GroundItem::StartDrag() {
  // TODO(Tzu_GroundItem.StartDrag): stall goods are claimed; the icon.
  dragged = 1;
  TakeOnCursor(this);
}

void Tzu_GroundItem::Drop(TShiftState, int32_t, int32_t) {
  dragged = 0;
  ReleaseFromCursor();
  // The cursor is freed before the item is handed over; the target is null when nothing is under
  // the mouse.
  DropOnto(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
}

void Tzu_Body::StartDrag() {
  if (status != 0)
    return;
  dragged = 1;
  TakeOnCursor(this);
}

void Tzu_Body::Drop(TShiftState, int32_t, int32_t) {
  dragged = 0;
  ReleaseFromCursor();
}

} // namespace zu
