#include "dispatch/zu_close_windows.h"

#include "features/growth/trav_drillwugon.h"
#include "features/growth/tvex_newholy.h"

namespace zu {

namespace {

// Both routines end the self-practice: it must not go on in another scene
// nor in a battle.
void ClosePracticeWindow() {
  if (Rav_DrillWugon)
    Rav_DrillWugon->CloseAndFree();
}

} // namespace

void CloseWindowsForSceneChange() {
  ClosePracticeWindow();
  // TODO(first-share windows of a scene change): the other windows
  // of the first share that a scene change closes.
}

void CloseWindowsForBattle() {
  ClosePracticeWindow();
  CloseHolyBeastWindow();
  // TODO(first-share windows of a field battle): the other windows of
  // the first share that a field battle closes.
}

} // namespace zu
