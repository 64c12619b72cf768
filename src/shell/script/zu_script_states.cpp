#include "shell/script/zu_script_states.h"

#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/social/tdul_mailforms.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "platform/codepage.h"
#include "platform/input_script.h"
#include "shell/login/zu_newroleform.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/recharge/zu_rechargeforms.h"
#include "shell/script/zu_script_waits.h"
#include "shell/stage/zu_stage.h"
#include "world/npcs/zu_hunter.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// A button shows its pressed frame for 250 ms after a press (a selected
// tab keeps its state without one).
bool ScriptStatePressShowing(int32_t state, uint32_t pressTime) {
  return state == 1 && TicksBetween(pressTime, zu_NowTime) <= 250;
}

// A button of a standing window still shows the pressed frame of a press.
bool ScriptStateButtonPressed(const Tzu_GrBasic *w, int depth) {
  if (!w || !w->Visible || depth > 8)
    return false;
  if (const auto *b = dynamic_cast<const Tzu_Button *>(w); b && ScriptStatePressShowing(b->State, b->PressTime))
    return true;
  if (const auto *d = dynamic_cast<const Tzu_DragButton *>(w); d && ScriptStatePressShowing(d->State, d->PressTime))
    return true;
  for (int32_t i = 0; i < w->Children.Count(); ++i)
    if (ScriptStateButtonPressed(w->Children.Get(i), depth + 1))
      return true;
  return false;
}

// The own character's name, school, sex or birthday as the world keeps them
// ("name 李逍遥", "school 天山派", "sex 2", "born 1 1"); texts in UTF-8 or GBK.
bool ScriptOwnRoleShows(const std::string &arg) {
  if (!zu_Role)
    return false;
  const std::size_t blank = arg.find(' ');
  const std::string what = arg.substr(0, blank);
  const std::string value = blank == std::string::npos ? std::string() : arg.substr(blank + 1);
  const auto same = [&](const std::string &text) {
    return !text.empty() && (text == value || text == Utf8ToGbk(value));
  };
  if (what == "name")
    return same(zu_Role->GetName());
  if (what == "school")
    return zu_FactionManager && same(zu_FactionManager->NameOf(zu_Role->GetFactionId()));
  if (what == "sex")
    return std::to_string(zu_Role->Sex) == value;
  if (what == "born")
    return std::to_string(zu_Role->Birthday[4]) + " " + std::to_string(zu_Role->Birthday[5]) == value;
  return false;
}

// The hero battle's own hero may act: its gauge is full and the server's
// go-ahead for its turn has come.
bool ScriptHeroMayAct() {
  if (!RO_Fight || RO_Fight->WarKind != 19)
    return false;
  const Human &own = RO_Fight->Players[0];
  return own.Present && !own.Fallen && RO_Fight->IsOwnGaugeFull() && own.GoAhead == 1;
}

// The own fighter stands and the cells it may walk to are marked around
// it: some cell is marked, and none lies farther from its cell than its
// move range.
bool ScriptMoveMarksAroundOwn() {
  if (!RO_Fight)
    return false;
  const TRO_Fight &f = *RO_Fight;
  const Human &own = f.Players[0];
  if (!own.Present || !own.Standing || own.MoveRange == 0)
    return false;
  bool marked = false;
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      if (!f.Cell(r, c).MoveMark)
        continue;
      if (std::abs(r - own.CellY) > own.MoveRange || std::abs(c - own.CellX) > own.MoveRange)
        return false;
      marked = true;
    }
  return marked;
}

bool ScriptStateQueuesEmpty(const Tzu_MenuHandler &m) {
  return m.HideQueue.empty() && m.ShowQueue.empty() && m.FreeQueue.empty();
}

} // namespace

void AddScriptStates() {
  // No window of the named class stands open any more, and the window
  // manager has no hide, show or free left queued: "wait gone Tzu_TalkForm"
  // after the click that closes a dialogue.
  AddInputScriptQuery("gone", [](const std::string &cls) {
    return zu_MenuHandler && !cls.empty() && ScriptStateQueuesEmpty(*zu_MenuHandler) && !ScriptWindowOfClassShows(cls);
  });
  // The windows are at rest: every pressed button has come back up and no
  // hide, show or free is queued ("wait still" before a frame taken after
  // a click).
  AddInputScriptState("still", [] {
    if (!zu_MenuHandler || !ScriptStateQueuesEmpty(*zu_MenuHandler))
      return false;
    const Tzu_ZOrderList &forms = zu_MenuHandler->Forms;
    for (int32_t i = 0; i < forms.Count(); ++i)
      if (ScriptStateButtonPressed(forms.Get(i), 0))
        return false;
    return true;
  });
  // The hero battle: the own hero may act ("wait herogo"), and its move
  // marks stand around it ("wait movemarks", after 移).
  AddInputScriptState("herogo", ScriptHeroMayAct);
  AddInputScriptState("movemarks", ScriptMoveMarksAroundOwn);
  // The mail bird has flown in and landed on the control bar: "wait bird".
  AddInputScriptState("bird", [] { return MailBird() && MailBird()->Landed(); });
  // The own character's horse has trotted to its place and stands (or is
  // ridden): "wait horse".
  AddInputScriptState("horse", [] {
    if (!zu_StageCtrl || zu_StageCtrl->currentStage != 3 || !zu_ManManager || !zu_ManManager->OwnMan)
      return false;
    const Tzu_Horse *h = zu_ManManager->OwnMan->Horse.get();
    return h && (h->State == 0 || h->State == 3);
  });
  // The recharge window stands open with its channel's payment picture
  // loaded: "wait qr".
  AddInputScriptState("qr", [] {
    return zu_PhoneRechargeForm && zu_PhoneRechargeForm->Visible && QRcodeManager &&
           QRcodeManager->PictureOfMode(zu_PhoneRechargeForm->Mode) != 0;
  });
  // The own character shows what the player chose and typed: "wait own
  // name 李逍遥", "wait own school 天山派", "wait own sex 2", "wait own born 1 1".
  AddInputScriptQuery("own", ScriptOwnRoleShows);
  // The role-creation window has left its map of starting places for the
  // creation panel: "wait panel".
  AddInputScriptState("panel", [] { return zu_NewRoleForm && zu_NewRoleForm->Visible && !zu_NewRoleForm->mapPhase; });
  // The hunter with that id stands still near his home place: "wait home
  // 0" once the server has sent him back to rest.
  AddInputScriptQuery("home", [](const std::string &arg) {
    const int32_t id = StrToIntDef(arg, -1);
    if (id < 0 || !zu_HunterManager)
      return false;
    const Tzu_Hunter *h = zu_HunterManager->GetHunter(zu_HunterManager->IndexOfId(id));
    return h && h->X == h->DestX && h->Y == h->DestY && h->IsNearHome();
  });
}

} // namespace zu
