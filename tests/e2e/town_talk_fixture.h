// A live world whose player talks to the town's people: walks towards an
// NPC standing east of the first view, clicks him and answers his menu. Shared by the end-to-end tests of the
// town's service people.
#pragma once

#include "base/clock.h"
#include "gui/gui_hooks.h"
#include "hud/lists/trav_form.h"
#include "support/live_world.h"
#include "support/windows_at_rest.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"

namespace zu::test {

class TownTalkWorld : public LiveWorld {
protected:
  TownTalkWorld() : LiveWorld(40000, true) {}
  static bool Talking() { return TalkAsks(); }
  // Clicks the NPC standing on a tile of the town and waits for his menu
  // of `answers` lines.
  bool TalkTo(int32_t tileX, int32_t tileY, int32_t answers) {
    // The view follows the character: people beyond the first view are
    // walked towards until they are in sight, along the square's middle
    // row (tile row 6), where no one of the square stands in the way. Then
    // a click on the NPC's name selects him.
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    for (int step = 0; step < 4 && tileX * 48 - zu_MapCtrl->ViewX > 700; ++step) {
      const int32_t fromX = own.X;
      ClickAt(700, 6 * 48 - zu_MapCtrl->ViewY);
      RunUntil([&] { return own.X != fromX && !own.IsWalking(); });
    }
    const Tzu_NPC *npc = nullptr;
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount && !npc; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->X == tileX * 48 && n->Y == tileY * 48)
        npc = n;
    if (!npc)
      return false;
    // He answers a click only a moment after the last one he took (the
    // pet keeper, say, right after his shop sold a pet).
    if (!RunUntil([npc] { return npc->FSelectTime == 0 || TicksBetween(npc->FSelectTime, zu_NowTime) >= zu_NPCGap; }))
      return false;
    ClickNpc(*npc);
    return RunUntil([&] { return Talking() && zu_TalkForm->AnswerCount == answers; });
  }
  void Answer(int32_t i) {
    Frame();
    PaintWindows();
    PressAnswer(static_cast<size_t>(i));
    Settle();
  }
  // A left click on shown row `line` (1-based) of the list window, then
  // frames until the windows it opened or closed are at rest.
  void ChooseLine(int32_t line) {
    ASSERT_NE(Rav_Form, nullptr);
    const TRect r = Rav_Form->LineRect(line - 1);
    ASSERT_GT(r.Right, r.Left) << line;
    Rav_Form->LeftDown(0, r.Left + 2, r.Top + 2);
    ASSERT_TRUE(RunUntil(WindowsAtRest));
  }
  // A press and release of a button, as the mouse gives them.
  void PressButton(Tzu_GrBasic *button) {
    button->LeftDown(TShiftState{}, 0, 0);
    button->LeftUp(TShiftState{}, 0, 0);
    Settle();
  }
};

} // namespace zu::test
