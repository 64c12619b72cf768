// The command menu's dispatch: a position id becomes a command id, passes
// the gates that refuse commands in the wrong situation, and runs: a chat
// channel, a window, a request, a question, or a cursor armed for a target
// pick in the world.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/art_lookup.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_jpganim.h"
#include "hud/chat/trav_chatsettings.h"
#include "hud/chat/trav_stoplisten.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/lists/zu_listwindow.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::MerchantValue;
using commandform::Own;
using commandform::ReservedRole;
using commandform::SceneNumber;

namespace {

struct TRange {
  int32_t from, to;
};

// Both ends of a range count as inside, so a single number is written as {6457, 6457}. An empty
// list matches nothing.
bool InAny(int32_t n, std::initializer_list<TRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [n](const TRange &r) { return n >= r.from && n <= r.to; });
}

int32_t SceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; }
// The map is read from the own man, while SceneNumber supplies the scene in the other tests.
// Without an own man the result is 0, which is in none of the map lists it is compared with.
int32_t OwnMap() {
  const Tzu_Man *own = Own();
  return own ? own->Scene : 0;
}

// Items that forbid attacking other players while the money is below their
// limit; false when none is carried, else the first one's name.
bool RestrictedItemCarried(std::string &name) {
  struct TRestricted {
    uint16_t item;
    uint32_t moneyLimit;
  };
  static constexpr TRestricted kRestricted[] = {{58528, 10'000'000}, {37714, 300'000'000}, {37715, 500'000'000}};
  if (!zu_Role)
    return false;
  for (const TRestricted &r : kRestricted)
    if (zu_Role->Money < r.moneyLimit && zu_Role->CountItem(r.item) > 0) {
      name = zu_ItemTable ? ItemRecordOf(r.item).name() : std::string();
      return true;
    }
  return false;
}

// The scene sets of the refusals.
bool ConferenceScene(int32_t s) { return OneOf(s, {64, 1744, 1755}); }
bool GuardedScene(int32_t s) {
  return OneOf(s, {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 17108}) ||
         (s >= 6460 && s <= 6462);
}
bool HeadquartersScene(int32_t s) { return InAny(s, {{9601, 9613}, {9701, 9705}, {9711, 9713}}); }
bool HomeScene(int32_t s) { return InAny(s, {{21000, 21009}, {22000, 22006}, {23001, 24500}}); }
bool NoPrivateFightScene(int32_t s) { return s >= 1706 && s <= 1721; }
constexpr int32_t kArena = 2700;
constexpr int32_t kPrison = 1802;

// The callers return silently for these roles. Both 100 and 300 belong to the range.
bool GuardRole() {
  const int32_t id = OwnRoleId();
  return id >= 100 && id <= 300;
}
// Two different values of the own man are tested. The look drives the merchant refusals in
// PassesGates, while the shape decides in 2033 and 2034 whether a servant or a porter is meant.
bool MerchantLook() { return Own() && MerchantValue(Own()->GetLook()); }
bool MerchantShape() { return Own() && MerchantValue(Own()->GetShape()); }
bool InTeam() { return Own() && Own()->Team != nullptr; }
// A true result implies that Own() and its Team are both set, so a caller may follow those
// pointers after this test, as command 2016 does.
bool TeamLeader() { return InTeam() && Own()->IsTeamLeader != 0; }
bool Riding() { return Own() && Own()->Riding != 0; }
bool FieldBattle() { return SceneKind() == skFieldBattle; }
// Zero means neither ferry nor cart. For other values the hundreds digit gives the kind, which
// PassesGates reads with a division by 100.
int32_t FerryOrCart() { return zu_Role ? zu_Role->RidingCart : 0; }

// A fifth of the maximum, for the energy and spirit tests.
bool BelowFifth(const VitalsPair &v) { return v.current * 5 < v.maximum; }

// The three positions maps of the tabs whose icons do not follow the
// command ids. The system tab has no place for the card-set command 8031:
// the card album opens from the card items instead.
constexpr std::array<int32_t, 31> kTab2Map = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                              16, 17, 18, 19, 20, 24, 25, 27, 33, 34, 36, 37, 35, 22, 23};
// The system tab ends with the master-and-apprentice commands (40 to 44),
// which the table of system commands leaves without a place: the help pages
// for taking apprentices, for becoming one and for the own school, looking
// up a master and learning from him. A player finds them beside the other
// school command of the tab, leaving the master (position 0).
constexpr std::array<int32_t, 32> kTab6Map = {0,  1,  2,  3,  4,  5,  6,  8,  11, 14, 16, 17, 19, 20, 23, 22,
                                              30, 29, 32, 21, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46};

} // namespace

// The thousands of the id select the tab and the rest is the position. For example 8007 is
// position 7 of tab 8, whose entry is 8, so it becomes 8008. Tab 3 keeps its ids but is limited to
// positions 0 to 11. Other tabs pass through unchecked, and a negative id stays negative, which
// PassesGates refuses.
int32_t Tzu_CommandForm::CommandIdOf(int32_t positionId) {
  const int32_t tab = positionId / 1000;
  const int32_t position = positionId % 1000;
  // A position beyond a tab's map names no command.
  switch (tab) {
  case 2:
    return position >= 0 && position < static_cast<int32_t>(kTab2Map.size())
               ? 2000 + kTab2Map[static_cast<std::size_t>(position)]
               : -1;
  case 3:
    return position >= 0 && position <= 11 ? positionId : -1;
  case 8:
    return position >= 0 && position < static_cast<int32_t>(kTab6Map.size())
               ? 8000 + kTab6Map[static_cast<std::size_t>(position)]
               : -1;
  default:
    return positionId;
  }
}

// Runs the gates in order and stops at the first refusal, so the order decides which message the
// player sees. The command is written only after the quiz gate; until then it keeps the caller's
// value. Some gates refuse without a note. A pass also clears the pending list choices, so the
// call is more than a test.
bool Tzu_CommandForm::PassesGates(int32_t &command, int32_t positionId) {
  // 1.-2. The quiz event and the faction battle.
  if (HudWindowExists("quiz") || (zu_Role && zu_Role->QuizChallenge == 1)) {
    SystemNote("「智力大挑战活动尚未结束」");
    return false;
  }
  // A faction-battle window that would refuse commands while it exists is
  // not part of this client, so this gate is left out.
  // 3. Position id to command id.
  command = CommandIdOf(positionId);
  if (command < 0)
    return false;
  // 4. Special scenes.
  const int32_t scene = SceneNumber();
  // Scene 15934 lies between the last two ranges and is deliberately not matched by them, so
  // joining the ranges would change which scenes refuse.
  if (InAny(scene, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}})) {
    SystemNote("特殊场景不能使用此指令");
    return false;
  }
  // These scenes refuse every command without a note, unlike the group above.
  if (scene == 17004 || (scene >= 17011 && scene <= 17090))
    return false;
  // 5. A light-foot leap.
  if (Own() && Own()->Anim == 4) {
    SystemNote("轻功跳跃中,不得使用此指令");
    return false;
  }
  // 6.-8. Modal windows, the amusement hall, the self-practice window.
  if (zu_MenuHandler && zu_MenuHandler->ModalActive && command != 1010)
    return false;
  // While the amusement hall is open only 1010 and the commands below 1008
  // run.
  if (HudWindowExists("casino") && command != 1010 && command >= 1008)
    return false;
  // Besides the channel switch 1010, command 2024 stays open here; it has its own checks in
  // RunServiceActions.
  if (HudWindowExists("drill wugon") && command != 1010 && command != 2024)
    return false;
  // 9. The light editor and mini-games.
  if (SceneKind() == skLightEditor)
    return false;
  if (SceneKind() == skMiniGame && command >= 1008 && command != 1010)
    return false;
  // 10. The action throttle: at most five commands a second.
  if (!OwnActionRateAllows())
    return false;
  // 11. A field battle.
  if (FieldBattle() && !(command <= 1007 || OneOf(command, {1010, 2002, 2003, 3002}))) {
    SystemNote("战斗中，不得执行本指令");
    return false;
  }
  // 12. Coma.
  if ((InAny(command, {{1011, 4024}}) || command == 8000) && OwnCondition(9) > 70) {
    SystemNote("昏迷中......");
    return false;
  }
  // 13. A ferry or a cart.
  if (const int32_t ride = FerryOrCart(); ride != 0) {
    // Chat up to 1010, the emotes and the 8000 commands stay open during a ride. So do evaluating
    // (2001), leaving or disbanding a team (2011, 2012) and the pet window (2017).
    const bool refused = (command >= 1011 && command <= 3999 && !OneOf(command, {2001, 2011, 2012, 2017})) ||
                         (command >= 5001 && command <= 7999);
    if (refused) {
      // A ride value of 512 gives kind 5 and the ferry text; 312 gives kind 3 and the cart text.
      const int32_t kind = ride / 100;
      SystemNote(kind == 5 || kind == 6 ? "在渡轮上，不得执行本指令" : "在马车上，不得执行本指令");
      return false;
    }
  }
  // 14.-15. Prison maps.
  const int32_t map = OwnMap();
  if (OneOf(map,
            {98, 1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207, 3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202})) {
    // On these maps just four commands are refused, each with its own text. A null text means the
    // command goes on to the next gate.
    const char *text = command == 2000   ? "被关在监狱内的玩家，不可使用战斗指令"
                       : command == 2014 ? "被关在监狱内的玩家，不可使用抓拿公敌指令"
                       : command == 8002 ? "被关在监狱内的玩家，不可使用拍卖指令"
                       : command == 8004 ? "被关在监狱内的玩家，不可使用安全交易指令"
                                         : nullptr;
    if (text) {
      SystemNote(text);
      return false;
    }
  }
  // Map 1802 is also in the list above, so the four commands named there have already been refused
  // with their own text. Here the logic is reversed: what is not listed is refused.
  if (map == kPrison && !OneOf(command, {1008, 2023, 2024, 5003, 8008, 8011})) {
    SystemNote("狱中不能使用任何指令");
    return false;
  }
  // 16. The pending flags of the list windows.
  PendingChoice = 0;
  PendingSchoolAction = 0;
  // 17. Merchant looks.
  if (MerchantLook() &&
      (command == 1005 || InAny(command, {{2000, 2016}, {3000, 3011}}) || OneOf(command, {2019, 2020, 8000}))) {
    SystemNote("商人,不能使用此指令");
    return false;
  }
  // 18. The cross-server mode.
  if (CrossServerMode()) {
    // On map 15049 the refused range starts at 2013 instead of 2008, which leaves the team
    // commands 2008 to 2012 usable there. All refusals of the cross-server mode are silent.
    const bool teamRange = map == 15049 ? (command >= 2013 && command <= 2025) : (command >= 2008 && command <= 2025);
    if (OneOf(command, {1003, 1004, 1006, 1008, 1009, 1012, 2000}) || InAny(command, {{2003, 2006}}) || teamRange ||
        InAny(command, {{3004, 3006}, {3009, 3011}, {5000, 5028}}))
      return false;
  }
  return true;
}

void Tzu_CommandForm::RunCommand(int32_t id) {
  // This stores the position id as it came in, not the command id, and does so before the gates. A
  // refused command is therefore recorded too.
  lastCommandRun = id;
  int32_t command = 0;
  if (!PassesGates(command, id))
    return;
  // The ranges are tested on the mapped command id. Whatever falls outside the four ranges goes to
  // RunOrganisationCommand, so an id added beyond a range's end lands there until the range is
  // widened.
  if (command >= 1000 && command <= 1012)
    RunChatCommand(command);
  else if (command >= 2000 && command <= 2037)
    RunActionCommand(command);
  else if (command >= 3000 && command <= 3011)
    RunMartialCommand(command);
  else if (command >= 4000 && command <= 4025)
    RunEmoteCommand(command);
  else
    RunOrganisationCommand(command);
}

// ---- tab 1: chat ----

void Tzu_CommandForm::RunChatCommand(int32_t command) {
  // Commands 1000 to 1006 pick channels 0 to 6 directly. Exactly one place receives the choice:
  // the ship stock window if it exists, else the shown ship panel, else the visible control bar.
  // With none of them the command has no effect.
  if (command <= 1006) {
    const bool modeFlag = zu_Commute && zu_Commute->useSecondSocket;
    if ((command == 1001 || command == 1002) && modeFlag)
      return;
    // In the cross-server mode command 1005 selects channel 2 instead of channel 5, and goes
    // straight to the control bar without looking at the ship windows.
    if (command == 1005 && CrossServerMode()) {
      if (zu_ControlForm)
        zu_ControlForm->SelectChannel(2);
      return;
    }
    if (HudWindowExists("ship stock"))
      SelectInHudWindow("ship stock", command - 1000);
    else if (HudWindowShown("ship panel"))
      SelectInHudWindow("ship panel", command - 1000);
    else if (zu_ControlForm && zu_ControlForm->Visible)
      zu_ControlForm->SelectChannel(command - 1000);
    return;
  }
  switch (command) {
  case 1007:
  case 1008:
    OpenStopListen(command == 1007 ? 1 : 2, std::string());
    break;
  case 1009:
    OpenListWindowForReply(255, 101, std::string());
    break;
  case 1010:
    NextChatChannel();
    break;
  case 1011:
    OpenChannelHotKey();
    break;
  case 1012:
    // The broadcast channel is offered only to game masters; the server
    // still decides who may speak on it.
    if (OwnGameMasterFlag() && OwnRoleId() < 1100 && zu_ControlForm && zu_ControlForm->Visible)
      zu_ControlForm->SelectChannel(8);
    break;
  default:
    break;
  }
}

void Tzu_CommandForm::NextChatChannel() {
  // The shown ship control panel stands in for the hidden bar and cycles its
  // own channel (the bar's follows).
  const bool panel = HudWindowShown("ship panel");
  if (!zu_ControlForm || (!zu_ControlForm->Visible && !panel))
    return;
  Tzu_ControlForm &bar = *zu_ControlForm;
  // This mode cycles through channels 0, 1 and 2 and ignores the player's channelCycle settings; a
  // channel of 2 or above wraps to 0.
  if (CrossServerMode()) {
    const int32_t c = bar.Channel();
    bar.SwitchChannel(c >= 2 ? 0 : c + 1);
    return;
  }
  const std::optional<int32_t> panelChannel = panel ? HudWindowValue("ship panel") : std::nullopt;
  int32_t c = panelChannel ? *panelChannel : bar.Channel();
  // A channel above 6 becomes -1, so that the first step of the search lands on channel 0: (-1 + 1
  // + 8) % 8 = 0.
  if (c > 6)
    c = -1;
  int32_t next = c;
  // Looks for the next channel switched on in channelCycle. From channel 5 with only channel 1
  // switched on, it skips 6, 7 and 0 and stops at 1. Coming back to the start ends the search with
  // next unchanged, and then nothing is switched. Without game settings the first step is taken.
  for (int32_t step = 1; step <= 8; ++step) {
    const int32_t n = (c + step + 8) % 8;
    if (n == c)
      break;
    if (!zu_GameSet || zu_GameSet->channelCycle[static_cast<std::size_t>(n)] != 0) {
      next = n;
      break;
    }
  }
  if (next != c && next >= 0) {
    if (panel)
      SetInHudWindow("ship panel", next);
    else
      bar.SwitchChannel(next);
  }
}

// ---- tab 2: actions ----

namespace {

// The common refusals of the fight commands, in the order each one lists
// them; false when one refused.
enum TFightCheck {
  fcArena,
  fcPrison,
  fcConference,
  fcGuarded,
  fcHeadquarters,
  fcHome,
  fcNoPrivate,
  fcFreeToAct,
};

// Tests a single condition and shows its note on refusal. Callers chain these calls with ||, so
// evaluation stops at the first refusal and the player gets one message. The order of a chain is
// therefore the priority of its messages.
bool FightCheck(TFightCheck check, const char *conferenceText = "武林大会中无法PK") {
  const int32_t s = SceneNumber();
  // The refusal of the check, nil when it lets the command go on.
  const char *refusal = nullptr;
  switch (check) {
  case fcArena:
    refusal = s == kArena ? "比武场内只能切磋" : nullptr;
    break;
  case fcPrison:
    refusal = s == kPrison ? "监狱内无法战斗" : nullptr;
    break;
  case fcConference:
    refusal = ConferenceScene(s) ? conferenceText : nullptr;
    break;
  case fcGuarded:
    refusal = GuardedScene(s) ? "此场景不能使用此指令" : nullptr;
    break;
  case fcHeadquarters:
    refusal = HeadquartersScene(s) ? "总坛内无法战斗" : nullptr;
    break;
  case fcHome:
    refusal = HomeScene(s) ? "玩家的家内无法战斗" : nullptr;
    break;
  case fcNoPrivate:
    refusal = NoPrivateFightScene(s) ? "此处不能私自战斗" : nullptr;
    break;
  case fcFreeToAct:
    // A missing own man counts as not free to act, so commands that pass this check have an own
    // man.
    refusal = !Own() || !Own()->IsFreeToAct() ? "目前无法攻击别人" : nullptr;
    break;
  }
  if (!refusal)
    return true;
  SystemNote(refusal);
  return false;
}

// The bit selects what is being asked: 0 for forming or recruiting to a team, 1 for attacking, 2
// for sparring, 6 for enemies and 7 for challenges. The callers add no note when it refuses.
// Without a scene controller nothing is refused.
bool SpecialSceneRefuses(uint8_t bit) { return zu_SceneCtrl && zu_SceneCtrl->RefuseInSpecialScene(bit); }

} // namespace

// The pick is answered later, when the target is chosen, so the member pointer is kept in the
// callback. The callback also holds this form's raw pointer, so the form must outlive a pending
// pick. Without a cursor the command ends silently.
void Tzu_CommandForm::ArmPick(int32_t shape, void (Tzu_CommandForm::*answer)()) {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(shape);
  zu_Cursor->BeginTargetPick([this, answer] { (this->*answer)(); });
}

// The members refer to the locals of RunActionCommand, so an object of this type is valid only
// during that call and must not be kept by a callback.
struct Tzu_CommandForm::TActionCommand {
  const int32_t &command;
  const int32_t &scene;
};

void Tzu_CommandForm::RunActionCommand(int32_t command) {
  const int32_t scene = SceneNumber();
  TActionCommand run{command, scene};
  // Each part returns true when the command is one of its cases, even if it was refused, and false
  // when it does not know the id. The loop stops at the first part that recognises it, so a case
  // must not return false after showing a note.
  for (auto part :
       {&Tzu_CommandForm::RunFightActions, &Tzu_CommandForm::RunTeamActions, &Tzu_CommandForm::RunServiceActions})
    if ((this->*part)(run))
      break;
}

// Actions 2000..2004: attack, evaluate, call for help, challenge and spar.
bool Tzu_CommandForm::RunFightActions(TActionCommand &run) {
  [[maybe_unused]] auto &[command, scene] = run;
  switch (command) {
  case 2000: {
    if (GuardRole())
      return true;
    if (!FightCheck(fcArena) || !FightCheck(fcPrison) || !FightCheck(fcConference) || !FightCheck(fcGuarded))
      return true;
    // Scenes 2885 and 9141 get the headquarters refusal for this command only; they are not in
    // HeadquartersScene, which is why FightCheck is not used here.
    if (HeadquartersScene(scene) || scene == 2885 || scene == 9141) {
      SystemNote("总坛内无法战斗");
      return true;
    }
    if (!FightCheck(fcHome) || !FightCheck(fcNoPrivate) || SpecialSceneRefuses(1) || !FightCheck(fcFreeToAct))
      return true;
    if (commandform::OnGhostShip()) {
      SystemNote("幽灵船不能肉搏");
      return true;
    }
    if (std::string item; RestrictedItemCarried(item)) {
      SystemNote("你身上有" + item + " 无法攻击别人");
      return true;
    }
    ArmPick(10, &Tzu_CommandForm::PickPkTarget);
    return true;
  }
  case 2001:
    ArmPick(6, &Tzu_CommandForm::PickEvaluateTarget);
    return true;
  case 2002: {
    if (ReservedRole())
      return true;
    if (!FieldBattle()) {
      SystemNote("非战斗中，不得执行本指令");
      return true;
    }
    if (InTeam()) {
      SystemNote("组队无法求救");
      return true;
    }
    // The wait starts when a call goes through, because HelpCallTime is set at the end. Refused
    // attempts do not extend it.
    if (TicksBetween(HelpCallTime, zu_NowTime) <= 2000)
      return true;
    const std::vector<int32_t> ids = NearbyRoleIds(250);
    // The message is one count byte followed by each role id as four little-endian bytes, so three
    // nearby roles make 13 bytes. With nobody near, a single zero byte is sent.
    std::string data(1, static_cast<char>(ids.size()));
    for (int32_t v : ids)
      PutI32LE(data, v);
    if (zu_MsgSender)
      zu_MsgSender->SendValueList(data);
    HelpCallTime = zu_NowTime;
    return true;
  }
  case 2003:
    if (GuardRole() || !FightCheck(fcArena) || !FightCheck(fcGuarded))
      return true;
    if (ConferenceScene(scene)) {
      SystemNote("武林大会中无法叫战");
      return true;
    }
    if (!FightCheck(fcPrison) || !FightCheck(fcHeadquarters) || !FightCheck(fcHome) || !FightCheck(fcNoPrivate) ||
        !FightCheck(fcFreeToAct) || SpecialSceneRefuses(7))
      return true;
    ArmPick(1, &Tzu_CommandForm::PickChallengeTarget);
    return true;
  case 2004:
    // The arena is not refused here, since its own refusal text says that sparring is what it
    // allows. This command opens a list of modes before any target is picked.
    if (ConferenceScene(scene)) {
      SystemNote("武林大会中无法切磋");
      return true;
    }
    if (!FightCheck(fcGuarded) || SpecialSceneRefuses(2) || GuardRole())
      return true;
    OpenSparModeList();
    return true;
  default:
    return false;
  }
  return true;
}

// Actions 2005..2014: cursor picks, the team, intimidation and enemies.
bool Tzu_CommandForm::RunTeamActions(TActionCommand &run) {
  [[maybe_unused]] auto &[command, scene] = run;
  switch (command) {
  case 2005:
  case 2006:
    if (ReservedRole())
      return true;
    if (ConferenceScene(scene)) {
      SystemNote(command == 2005 ? "武林大会中无法交战" : "武林大会中无法参战");
      return true;
    }
    if (!FightCheck(fcHeadquarters) || !FightCheck(fcHome))
      return true;
    // Commands 2005, 2006 and 2007 share one answer method and differ in the armed shape: 31, 6
    // and 12. Changing a shape here therefore also affects what that method can tell apart.
    ArmPick(command == 2005 ? 31 : 6, &Tzu_CommandForm::PickByCursorShape);
    return true;
  case 2007:
    if (OwnRoleId() <= 400)
      return true;
    if (!FightCheck(fcHeadquarters) || !FightCheck(fcHome) || !FightCheck(fcGuarded))
      return true;
    ArmPick(12, &Tzu_CommandForm::PickByCursorShape);
    return true;
  case 2008:
    if (Riding()) {
      SystemNote("骑马不可组队");
      return true;
    }
    if (!FightCheck(fcGuarded))
      return true;
    // A team member inside a home gets this specific text, and elsewhere the general one below. A
    // player without a team passes both tests and may found one in a home.
    if (HomeScene(scene) && InTeam()) {
      SystemNote("玩家的家无法组队");
      return true;
    }
    if (SpecialSceneRefuses(0) || GuardRole())
      return true;
    if (InTeam()) {
      SystemNote("无法组队");
      return true;
    }
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入队伍名称",
                                [this](bool ok, const std::string &text) { AnswerTeamName(ok, text); });
    return true;
  case 2009:
  case 2010:
    if (ReservedRole())
      return true;
    if (Riding()) {
      SystemNote("骑马不可组队");
      return true;
    }
    // Guarded and special scenes block recruiting only; a leader can still expel a member there.
    if (command == 2009 && !FightCheck(fcGuarded))
      return true;
    if (!TeamLeader()) {
      SystemNote("你不是队长");
      return true;
    }
    if (command == 2009 && SpecialSceneRefuses(0))
      return true;
    ArmPick(6, command == 2009 ? &Tzu_CommandForm::PickRecruitTarget : &Tzu_CommandForm::PickExpelTarget);
    return true;
  case 2011:
    if (ReservedRole() || (zu_SceneCtrl && zu_SceneCtrl->DiceMode != 0) || !InTeam() || !zu_MsgSender)
      return true;
    // For a leader, leaving sends the same request as command 2012; an ordinary member sends the
    // leave message.
    if (TeamLeader())
      zu_MsgSender->SendRequest39();
    else
      zu_MsgSender->SendLeaveTeam();
    return true;
  case 2012:
    if (ReservedRole() || (zu_SceneCtrl && zu_SceneCtrl->DiceMode != 0) || SceneKind() == skDiceTable ||
        !TeamLeader() || !zu_MsgSender)
      return true;
    zu_MsgSender->SendRequest39();
    return true;
  case 2013:
    if (ReservedRole())
      return true;
    if (HeadquartersScene(scene)) {
      SystemNote("总坛内无法威吓");
      return true;
    }
    if (HomeScene(scene)) {
      SystemNote("玩家的家内无法威吓");
      return true;
    }
    if (OwnSchoolId() != 32) {
      SystemNote("你不具备此项技能");
      return true;
    }
    if (BelowFifth(OwnVitals(0))) {
      SystemNote("精不足");
      return true;
    }
    if (BelowFifth(OwnVitals(2))) {
      SystemNote("神不足");
      return true;
    }
    if (InTeam()) {
      SystemNote("组队不能威吓");
      return true;
    }
    ArmPick(6, &Tzu_CommandForm::PickIntimidateTarget);
    return true;
  case 2014:
    if (GuardRole() || !FightCheck(fcArena))
      return true;
    // This command uses its own scene list in place of the conference, guarded and no-private
    // checks. Of the guarded scenes it keeps only 17108 and 6460 to 6462.
    if (OneOf(scene, {64, 1744, 17108}) || InAny(scene, {{1706, 1721}, {6460, 6462}})) {
      SystemNote("特殊场景不能使用此指令");
      return true;
    }
    if (!FightCheck(fcPrison) || !FightCheck(fcFreeToAct) || SpecialSceneRefuses(6))
      return true;
    ArmPick(10, &Tzu_CommandForm::EnemyPicked);
    return true;
  default:
    return false;
  }
  return true;
}

// Actions 2015..2037: begging and alms, dice, pets, mercenaries, houses, mini-games and servants.
bool Tzu_CommandForm::RunServiceActions(TActionCommand &run) {
  [[maybe_unused]] auto &[command, scene] = run;
  switch (command) {
  case 2015:
  case 2020: {
    if (ReservedRole())
      return true;
    const int32_t school = command == 2015 ? 26 : 10;
    if (OwnSchoolId() != school) {
      SystemNote(std::string("你不是") + Tzu_ManManager::SchoolNameOf(school) + "弟子");
      return true;
    }
    if (command == 2020) {
      if (BelowFifth(OwnVitals(0))) {
        SystemNote("精不足");
        return true;
      }
      if (BelowFifth(OwnVitals(2))) {
        SystemNote("神不足");
        return true;
      }
    }
    // Shape 45 gets its cursor file before ArmPick switches to that shape.
    if (zu_Cursor)
      zu_Cursor->UseCursorFile(0, 45, "cursor\\cur48_01.ani");
    ArmPick(45, command == 2015 ? &Tzu_CommandForm::PickBegTarget : &Tzu_CommandForm::PickAlmsTarget);
    return true;
  }
  case 2016:
    if (ReservedRole())
      return true;
    // The leader test must come first: it proves that Own() and Team are set before Count is read.
    if (!TeamLeader() || Own()->Team->Count <= 0) {
      SystemNote("非队长或无队员");
      return true;
    }
    if (FieldBattle() || (Own() && Own()->State() != 0)) {
      SystemNote("目前无法进行康乐活动");
      return true;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendDiceCommand(2);
    return true;
  case 2017:
    // An empty text means that the pet commands are allowed; any other text is shown as the
    // reason.
    if (const std::string refusal = HudTextOf("pet command refusal"); !refusal.empty())
      SystemNote(refusal);
    else
      RunMenuAction("pet window");
    return true;
  case 2018:
    if (commandform::ContestRunning())
      SystemNote("比赛中无法使用本指令");
    else if (zu_Role && (zu_Role->GetPetMoney() != 0 || zu_Role->PetBagHasItems()))
      SystemNote("目前Q宝还有金钱或物品,无法进行Q宝交易");
    else if (const std::string refusal = HudTextOf("pet command refusal"); !refusal.empty())
      SystemNote(refusal);
    else if (zu_GameSet && zu_GameSet->options[74 - 60] == 0) // the pet-trade switch
      SystemNote("请先打开Q宝交易开关");
    else if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      // The answer is a menu action and not a method of this form, so the pick is begun directly
      // instead of through ArmPick.
      zu_Cursor->BeginTargetPick([] { RunMenuAction("pet trade target picked"); });
    }
    return true;
  case 2019:
    if (ReservedRole())
      return true;
    OpenMercenaryAttributes();
    return true;
  case 2022:
    RunMenuAction("house attributes");
    return true;
  case 2023:
    RunMenuAction("house list pending");
    if (zu_MsgSender)
      zu_MsgSender->SendHouseListRequest();
    return true;
  case 2024:
    if (ReservedRole())
      return true;
    if (InTeam()) {
      SystemNote("组队中 无法进入小游戏");
      return true;
    }
    if (OwnWorking() || FerryOrCart() != 0) {
      SystemNote("目前状态无法使用");
      return true;
    }
    if (zu_Cursor)
      zu_Cursor->Reset();
    RunMenuAction("casino menu step", 1);
    return true;
  case 2025:
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(3, std::string());
    return true;
  case 2026:
    RunMenuAction("gun list");
    return true;
  case 2027:
    RunEmbraceCommand();
    return true;
  case 2033:
    // The command has two meanings. A merchant shape hires a servant, which is marked as hired at
    // once without waiting for a reply. Anyone else asks for a porter, after the scene and state
    // checks, and PorterOnItsWay is not set by this case.
    if (MerchantShape()) {
      if (ServantHired) {
        SystemNote("已经有雇用仆人了");
        return true;
      }
      if (zu_MsgSender)
        zu_MsgSender->SendHireServant();
      ServantHired = 1;
      SystemNote("已经成功雇用仆人了");
      return true;
    }
    if (PorterOnItsWay) {
      SystemNote("脚夫雇用中...");
      return true;
    }
    if (OneOf(scene, {2885, 9134, 9140, 9141, 10200, 10201}) ||
        InAny(scene, {{9116, 9124}, {9801, 9825}, {10100, 10109}, {10300, 10311}, {10400, 10404}})) {
      SystemNote("此处不可使用脚夫指令");
      return true;
    }
    if (FieldBattle() || InTeam() || OwnWorking() || FerryOrCart() != 0 || Riding()) {
      SystemNote("目前状态无法使用");
      return true;
    }
    OpenPorterStorageList();
    if (zu_MsgSender)
      zu_MsgSender->SendRequest158Sub37();
    return true;
  case 2034:
    // Mirrors 2033. A merchant sends the request even with no servant hired and merely misses the
    // note, while the porter branch does nothing unless a porter is on its way.
    if (MerchantShape()) {
      if (ServantHired)
        SystemNote("脚夫功能已取消");
      ServantHired = 0;
      if (zu_MsgSender)
        zu_MsgSender->SendServantRequest53();
      return true;
    }
    if (!PorterOnItsWay)
      return true;
    PorterOnItsWay = 0;
    if (zu_MsgSender)
      zu_MsgSender->SendCancelPorter();
    SystemNote("成功取消雇用脚夫");
    return true;
  case 2036:
    // A second cash value of the role below 1000 would refuse with "金钱不足
    // 无法雇用书僮"; no role record or message gives that value, so the check
    // is left out and the server refuses.
    if (StudyServantHired) {
      SystemNote("已经有雇用书僮了");
      return true;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendStudyServant(1);
    StudyServantHired = 1;
    return true;
  case 2037:
    if (!StudyServantHired)
      return true;
    if (zu_MsgSender)
      zu_MsgSender->SendStudyServant(2);
    StudyServantHired = 0;
    return true;
  case 2035:
    OpenInlayModeList();
    return true;
  default:
    return false;
  }
  return true;
}

void Tzu_CommandForm::OpenMercenaryAttributes() {
  // The battle gate refuses this command during a field battle, where the
  // action-mode picker would open instead: here it is always the window.
  if (!RunMenuAction("selected mercenary"))
    SystemNote("目前无佣兵跟随,无法使用此指令");
}

void Tzu_CommandForm::RunEmbraceCommand() {
  if (ItemBusyReason(2) != 0) {
    SystemNote("请勿携带非相关者");
    return;
  }
  if (FerryOrCart() != 0) {
    SystemNote("目前状态，无法使用此指令");
    return;
  }
  const int32_t sex = OwnSex();
  // The cost test depends on the sex: value 1 needs 50 of vital 0, value 2 needs 50 of vital 2.
  // Other values skip both tests.
  if (sex == 1 && OwnVitals(0).current < 50) {
    SystemNote("精不足,无法使用");
    return;
  }
  if (sex == 2 && OwnVitals(2).current < 50) {
    SystemNote("神不足,无法使用");
    return;
  }
  if (OwnCondition(9) >= 31) {
    SystemNote("昏迷中......");
    return;
  }
  const Tzu_Man *own = Own();
  int32_t w = 0, h = 0;
  if (!own || !OwnMapSize(w, h)) {
    SystemNote("此位置不行");
    return;
  }
  const int32_t x = own->GetX(), y = own->GetY();
  // The position must be at least 150 away from each map edge. On a map 1000 wide, x may run from
  // 150 to 850. A map under 300 in either direction has no valid position.
  if (x > 149 && y > 149 && x < w - 149 && y < h - 149) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(13, std::string());
  } else {
    SystemNote("此位置不行");
  }
}

// ---- tab 3: martial arts and inner force ----

void Tzu_CommandForm::RunMartialCommand(int32_t command) {
  // Command 3001 is left out because it tests the reserved role itself, after the note for map
  // 10718.
  if (command != 3001 && ReservedRole())
    return;
  const bool cursorBusy = (zu_Cursor && zu_Cursor->CommandMode != 0) || (zu_SceneCtrl && zu_SceneCtrl->IsBusy());
  switch (command) {
  case 3000: {
    if (cursorBusy)
      return;
    // A time of 0 means that no practice has been started yet. The time is set just before the
    // request is sent, so an attempt refused by a check below does not start the wait of 5000
    // ticks.
    if (zu_Cursor && zu_Cursor->PracticeMessageTime != 0 &&
        TicksBetween(zu_Cursor->PracticeMessageTime, zu_NowTime) < 5000)
      return;
    if (!OwnInnerForceArtChosen()) {
      SystemNote("请在武功灯笼先指定使用内功");
      return;
    }
    if (SceneKind() == skFieldBattle || SceneKind() == skMiniGame) {
      SystemNote("战斗中不得执行本指令");
      return;
    }
    if (OwnVitals(1).current <= 11) {
      SystemNote("气不足");
      return;
    }
    const VitalsPair jing = OwnVitals(0), shen = OwnVitals(2);
    // Both vitals must be at least half full: 49 of 100 gives 98 and is refused, 50 gives 100 and
    // passes.
    if (jing.current * 2 < jing.maximum || shen.current * 2 < shen.maximum) {
      SystemNote("精或神比例不足");
      return;
    }
    // The basic inner force is the fifth basic art: without level and
    // experience there is nothing to practise with.
    if (zu_Role && zu_Role->AdvSkills[5].Level == 0 && zu_Role->AdvSkills[5].Exp == 0) {
      SystemNote("基本内功不足");
      return;
    }
    if (zu_Cursor)
      zu_Cursor->PracticeMessageTime = zu_NowTime;
    if (zu_MsgSender)
      zu_MsgSender->SendInnerForceCommand(1, 0);
    return;
  }
  case 3001:
    if (OwnMap() == 10718) {
      SystemNote("此场景不得执行本指令！");
      return;
    }
    if (ReservedRole())
      return;
    if (SceneNumber() == kPrison) {
      SystemNote("此处无法修练武功");
      return;
    }
    if (zu_Cursor && zu_Cursor->CommandMode != 0)
      return;
    // The finished third turn decides which window opens; the checks above apply to both.
    if (zu_Role && zu_Role->ThirdTurnDone) {
      RunMenuAction("three turn wugon");
      return;
    }
    RunMenuAction("drill wugon");
    return;
  case 3002:
    RunMenuAction("inner power");
    return;
  case 3003:
    if (cursorBusy)
      return;
    if (OwnVitals(3).current <= 19) {
      SystemNote("内力需20点以上");
      return;
    }
    if (!OwnInnerForceArtChosen()) {
      SystemNote("请在武功灯笼先指定使用内功");
      return;
    }
    RunMenuAction("use force");
    return;
  case 3004:
    ArmPick(7, &Tzu_CommandForm::PickRapportTarget);
    return;
  case 3005:
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "您确定要取消合体对象", [this](bool ok, int32_t) { AnswerCancelRapport(ok); });
    return;
  case 3006:
    if (zu_MsgSender)
      zu_MsgSender->SendCombinationCommand(3);
    return;
  case 3007:
  case 3008:
  case 3009:
  case 3010: {
    if (command != 3008 && command != 3010 && ReservedRole())
      return;
    // 3007 and 3008 need the talisman arts, 3009 and 3010 the icy ones.
    const bool icy = command >= 3009;
    const int32_t artA = icy ? 1331 : 3607, artB = icy ? 1337 : 3616;
    // One of the two arts at level 60 is enough. The refusal names the first art, or its number
    // when the name is not found.
    if (!zu_Role || (zu_Role->GetSkillLevel(artA) < 60 && zu_Role->GetSkillLevel(artB) < 60)) {
      SystemNote((ArtNameOr(artA, IntToStr(artA))) + "等级不足");
      return;
    }
    const bool undo = command == 3008 || command == 3010;
    // Starting needs 30 inner force and undoing needs 40. With 35, command 3007 runs but 3008 is
    // refused.
    if (zu_Role->Neili <= (undo ? 39 : 29)) {
      SystemNote("内力不足");
      return;
    }
    if (undo) {
      ArmPick(6, command == 3008 ? &Tzu_CommandForm::ArtTargetPicked : &Tzu_CommandForm::ArtTargetPicked2);
      return;
    }
    const int32_t shape = command == 3007 ? 40 : 41;
    // Unlike the undo commands, no target callback is set here. The cursor goes into command mode,
    // and the scene controller gets the start time and a flag. The slot is loaded before the shape
    // is selected.
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(shape, "cursor\\cur31_02.ani");
      zu_Cursor->SetShape(shape);
      zu_Cursor->SetCommandMode(true);
    }
    if (zu_SceneCtrl) {
      zu_SceneCtrl->TalismanTime = zu_NowTime;
      zu_SceneCtrl->TalismanFlag = 1;
    }
    return;
  }
  case 3011:
    if (ReservedRole())
      return;
    // The simplified text mode skips the animation before the step.
    if (IsSimplifiedText(false)) {
      RunMenuAction("castration warning");
    } else if (TW_JPGAnim *player = TW_JPGAnim::Open(0)) {
      // The step runs when the animation ends. The callback captures nothing, so it does not
      // depend on this form still existing. If no player can be opened, the step does not run.
      player->OnFinished = [](int32_t) { RunMenuAction("castration warning"); };
    }
    return;
  default:
    return;
  }
}

// ---- tab 4: emotes ----

void Tzu_CommandForm::RunEmoteCommand(int32_t command) {
  if (command == 4023)
    return;
  // The code must be stored before the pick, because the answer method takes no arguments and runs
  // later. Command 4007 gives code 7. Choosing another emote before the target is picked
  // overwrites it.
  EmoteCode = static_cast<uint8_t>(command - 4000);
  ArmPick(7, &Tzu_CommandForm::PickEmoteTarget);
}

} // namespace zu
