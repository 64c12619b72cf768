/*
 * Frees the item windows in one pass, the zodiac ones first, then clears the three globals handled
 * here.
 */
#include "items/windows/item_windows.h"

#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/zu_formkit.h"
#include "items/windows/thob_ballform.h"
#include "items/windows/thob_inlay.h"
#include "items/windows/thob_mapform.h"
#include "items/windows/thob_passform.h"

namespace zu {

void FreeItemFeatureWindows() {
  FreeZodiacWindows();
  // All three pointers are copied into the list before the first window is freed.
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(Hob_Inlay), static_cast<Tzu_GrBasic *>(Hob_PassForm),
                         static_cast<Tzu_GrBasic *>(Hob_MapForm)})
    formkit::FreeNow(w);
  Hob_Inlay = nullptr;
  Hob_PassForm = nullptr;
  Hob_MapForm = nullptr;
}

} // namespace zu
