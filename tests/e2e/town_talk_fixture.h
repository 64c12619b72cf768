// A live world whose player talks to the town's people: walks towards an
// NPC standing east of the first view, steps off his tile when on it,
// clicks him and answers his menu. Shared by the end-to-end tests of the
// town's service people.
#pragma once

#include "gui/gui_hooks.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"

namespace zu::test {

class TownTalkWorld : public LiveWorld {
protected:
  TownTalkWorld() : LiveWorld(40000, true) {}
  static bool Talking() { return TalkAsks(); }
  // Clicks the NPC standing on a tile of the town and waits for his menu
  // of `answers` lines.
  bool TalkTo(int32_t tileX, int32_t tileY, int32_t answers) {
    // The character walks onto the NPC's tile to talk; he steps off it
    // first, or the click would take him instead. The view follows him:
    // tiles are clicked where the view shows them now. People beyond the
    // first view are walked towards until they are in sight, along the
    // square's middle row (tile row 6), where no one of the square stands
    // in the way.
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    for (int step = 0; step < 4 && tileX * 48 - zu_MapCtrl->ViewX > 700; ++step) {
      const int32_t fromX = own.X;
      ClickAt(700, 6 * 48 - zu_MapCtrl->ViewY);
      RunUntil([&] { return own.X != fromX && !own.IsWalking(); });
    }
    if (own.X / 48 == tileX && own.Y / 48 == tileY) {
      ClickAt(tileX * 48 - zu_MapCtrl->ViewX, (tileY + 2) * 48 - zu_MapCtrl->ViewY);
      RunUntil([&] { return own.Y / 48 == tileY + 2 && !own.IsWalking(); });
    }
    ClickTile(tileX, tileY);
    return RunUntil([&] { return Talking() && zu_TalkForm->AnswerCount == answers; });
  }
  void Answer(int32_t i) {
    Frame();
    PaintWindows();
    PressAnswer(static_cast<size_t>(i));
    Settle();
  }
  // A press and release of a button, as the mouse gives them.
  void PressButton(Tzu_GrBasic *button) {
    button->LeftDown(TShiftState{}, 0, 0);
    button->LeftUp(TShiftState{}, 0, 0);
    Settle();
  }
};

} // namespace zu::test
