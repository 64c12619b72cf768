// The NPC commands of the scene effects: kind 19 carries a command id 0..236
// in Value2, kind 27 a second set (0..52) with its argument in Value1. A
// command checks the player's state and refuses with a system line, or sends
// its request, asks a question or opens its window. Unless a command says it
// stays, every path ends the effect after its action.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/session/window_switches.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/teminentfight_selectnpc.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_pop_5.h"
#include "features/growth/tqi_delskillform.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_houselists.h"
#include "features/lottery/tqi_lotteryhandle.h"
#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_laba.h"
#include "features/lottery/tvex_laba.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "features/npc_commands/npc_commands.h"
#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/tnal_feedstbeast.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_zonestoreresform.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_movingprops.h"
#include "features/services/valentine_board.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tzu_wugonraceform.h"
#include "features/trade/tqi_bankhandle.h"
#include "games/table/hob_sharkmenu.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/trav_listunit.h"
#include "hud/lists/tty_purelistform.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/zu_formkit.h"
#include "items/windows/thob_ballform.h"
#include "items/windows/thob_inlay.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_store.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/scene_tables.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Refusals go out through this alias, which is the plain system-line function itself. A direct
// SystemNote call, as in command 63, therefore ends up in the same place.
constexpr auto NpcCommandLine = &SystemNote;

// Dereferences without a test, so it may be called only while the own role exists. RunNpcEffect
// checks zu_Role before it runs a table; handlers that run later, such as dialog answers, must
// test zu_Role themselves.
Tzu_Role &Role() { return *zu_Role; }
// Without a role the answer is 0, so the price checks refuse instead of crashing. The amount is
// unsigned, and the checks name the highest amount that is still too little: `Money() <= 1999`
// asks for at least 2000.
uint32_t Money() { return zu_Role ? zu_Role->Money : 0; }
// Differs from Holds only in the comparison code given to the role, 2 here and 0 there. Without a
// role both answer false, which the commands treat as the item being missing.
bool HoldsExactlyOne(uint16_t item) { return zu_Role && zu_Role->CompareItemCount(item, 2, 1); }
bool Holds(uint16_t item) { return zu_Role && zu_Role->CompareItemCount(item, 0, 1); }
uint8_t Bag5Quality(uint16_t item) { return zu_Role ? zu_Role->GetBag5ItemQuality(item) : 0; }
// Gives 0 when the own character is not on the map or has no player record. Since 0 equals none of
// the school numbers tested here, such a character passes the school rules; callers that need a
// real school must handle the 0.
uint16_t NpcCommandOwnSchool() {
  const Tzu_Man *own = OwnManOnMap();
  return own && own->Player ? own->Player->schoolId : 0;
}
// A result of 0 means no organisation. An unowned headquarters is also stored as 0, so a
// comparison with headquarterOwners must rule out 0 first, or a player without an organisation
// would pass as the owner of an unowned one.
uint16_t OwnOrg() {
  const Tzu_Man *own = OwnManOnMap();
  return own && own->Player ? own->Player->orgId : 0;
}
// Borrowed from the own character, and null both when the player is alone and when the character
// is not on the map. Commands that forbid a team only test it for null.
Tzu_Group *OwnGroup() {
  Tzu_Man *own = OwnManOnMap();
  return own ? own->Team : nullptr;
}
// Compares role ids and not pointers, so it does not matter whether the leader is the same object
// as the own character. It is also false without a group, which is why callers test OwnGroup first
// when they want a separate line for that case.
bool OwnLeadsGroup() {
  const Tzu_Group *g = OwnGroup();
  const Tzu_Man *own = OwnManOnMap();
  return g && own && g->Leader && g->Leader->RoleId == own->RoleId;
}
// Decided by the character's shape. Off the map the answer is false, so a command for merchants
// refuses then, while a command closed to merchants goes on to its next check.
bool Merchant() {
  const Tzu_Man *own = OwnManOnMap();
  return own && IsMerchantShape(own->GetShape());
}
// The own role's playing time in quarters of 75 s; 1200 quarters are the
// 25 hours the battles and activities ask for.
int32_t OnlineTime() { return StageSession() ? StageSession()->roleTimeQuarters : 0; }
// The limit is inclusive: 1200 quarters pass, while 1199 quarters, which are 24 h 58 min 45 s, are
// refused. Without a stage session the time counts as 0 and the check fails.
bool OnlineEnough() { return OnlineTime() > 1199; }

const char *const kNotOnline25 = "上线时数,需大于25小时才能开启此战役";
const char *const kNoMoney = "钱不够";
const char *const kNoPet = "目前无Q宝跟随,无法使用此指令";

// The activity requirements of commands 176 and 222.
const char *const kActivityNeeds[7] = {"不可组队",       "实战不足500万",      "名声不足5万", "江湖历练不足5万",
                                       "澜屿币不足25万", "上线时间不足25小时", "成立队伍"};

// Builds a request byte by byte and appends the tail unchanged. Zero bytes survive because the
// string carries its own length. Raw({0x31, 0x39}, Le16(0x1234)) sends 31 39 34 12. Without a
// sender the request is dropped silently.
void Raw(std::initializer_list<uint8_t> bytes, const std::string &tail = std::string()) {
  std::string r;
  for (uint8_t b : bytes)
    r += static_cast<char>(b);
  r += tail;
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(r);
}
// The cast keeps the low 16 bits, so a larger or negative value wraps without notice. 58239, which
// is 0xE37F, becomes the bytes 7F E3.
std::string Le16(int32_t v) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(v));
  return s;
}
std::string Le32(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

// A non-zero wait on the battle's bag-5 item refuses the battle.
bool BattleWaits(uint16_t item) {
  // Zero means no wait and prints nothing. A true result has already told the player why, so
  // callers must not add a line of their own. Where two items are joined with ||, the second is
  // not asked once the first waits, and just one line appears.
  const uint8_t q = Bag5Quality(item);
  if (q == 0)
    return false;
  // One unit of the value stands for five minutes, so a value of 6 announces 30 minutes. The
  // product is computed as int and cannot overflow a byte.
  PrintSystemLine("已开启过此战役,尚需等待 " + IntToStr(q * 5) + "分,方可在启动", 2);
  return true;
}

// Takes the battle number first and the kind second, while SendStartBattle wants them the other
// way round. The random value sent along has a smaller range for kind 3 than for the other kinds,
// so the kind passed here also decides that range.
void NpcBattle(int32_t number, int32_t kind) {
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {1, 1, 0, 9, 1}, kind, number, Random(kind == 3 ? 99999 : 113465536), 0, 0);
}

// The pet follower of the own character is away or training.
bool PetFollowerOut() {
  // Without a pet following, the answer is false, the same as for a pet that is present and idle.
  // Callers therefore check separately that there is a pet at all.
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Pet && (own->Pet->Out != 0 || own->Pet->Training != 0);
}

// Opens the shared list window with the common layout of the NPC menus.
void ShowMenu(const std::string &picture, int32_t l, int32_t t, int32_t w, int32_t h, const std::string &title,
              const std::vector<std::string> &lines, uint8_t mode, int32_t lineHeight, int32_t firstTop,
              TRav_Form::LineHandler onChoose = nullptr) {
  // The list window is shared, so a list that is already open is left alone with its lines and its
  // handler. The call then does nothing and reports nothing.
  if (!Rav_Form || Rav_Form->Visible)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(l, t, w, h);
  f.Background = picture;
  f.Title = title;
  for (const std::string &line : lines)
    f.AddLine(line);
  // Assigned even when the caller gave no handler: the empty one replaces what an earlier menu
  // left behind, so an old menu's action cannot answer for the new lines.
  f.OnChoose = std::move(onChoose);
  f.ShowList(mode);
  // Line height and first top are set after ShowList, on the list as it was laid out for its mode.
  // A zero for either keeps the value the window has at that point.
  if (lineHeight > 0)
    f.SetLineHeight(lineHeight);
  if (firstTop > 0)
    f.SetFirstLineTop(firstTop);
}

// The sea headquarters' services: 1 the sea-zone layout (for the first
// seven officers of the holding organisation), 2 the dragon compositions,
// 3 the holy beast, 4 what one feeding unit pays.
void SeaHeadquartersChoose(int32_t line) {
  switch (line) {
  case 1: {
    // Only members of the organisation that holds headquarters 9 get further, and others are
    // turned away without a line. Testing `own != 0` is needed because an unowned headquarters has
    // 0 as its owner.
    const uint16_t own = OwnOrg();
    const Tzu_Organization *org = zu_OrgManager && own != 0 ? zu_OrgManager->FindOrg(own) : nullptr;
    if (!org || zu_OrgManager->headquarterOwners[9] != own)
      return;
    const int32_t me = zu_Role ? zu_Role->RoleId : 0;
    bool officer = false;
    // Officer places count from 1, so index 0 is not looked at. The `me != 0` test keeps a missing
    // role from matching a place whose role id is 0.
    for (long i = 1; i <= 7; ++i)
      officer = officer || (me != 0 && org->officers[i].roleId == me);
    if (!officer)
      NpcCommandLine("组织位阶不够");
    else if (zu_MsgSender)
      zu_MsgSender->SendCategory166Command(2, std::string());
    return;
  }
  case 2:
    OpenCraftWindow(99);
    return;
  case 3:
    AskSeaBeastState();
    return;
  case 4:
    OpenSeaBeastPayment();
    return;
  default:
    return;
  }
}

// The heavenly weapons: 1 the crafting window on their category, 2 the
// inlay window in its strengthening mode.
void HeavenWeaponChoose(int32_t line) {
  if (line == 1) {
    if (zu_Cursor)
      zu_Cursor->SetShape(0);
    OpenCraftWindow(201);
  } else if (line == 2) {
    THob_Inlay::Open(2);
  }
}

// The five-element pills 37309..37313: the pill of the line.
void InnerPillChoose(int32_t line) {
  if (line >= 1 && line <= 5)
    Raw({0x31, 0xAF, 0x01, static_cast<uint8_t>(line)});
}

// The conversion list leaves out the pill carried (Aux1, 1..5): a line at
// or past it names the next pill.
void InnerPillConvertChoose(int32_t line) {
  if (!Rav_Form || line < 1)
    return;
  int32_t n = line;
  if (Rav_Form->Aux1 >= 1 && n >= Rav_Form->Aux1)
    ++n;
  // A line past the end of the list gives a number above 5, and a pill the player already holds is
  // no valid target. Both are dropped without a line. Pill n is item 37308 + n, so pill 4 is
  // 37312.
  if (n > 5 || Holds(static_cast<uint16_t>(37308 + n)))
    return;
  Raw({0x31, 0xAF, 0x07, static_cast<uint8_t>(n)});
}

// The line is sent as a single byte. The upper limit keeps 256 from wrapping to 0 and naming a
// different effect.
void TokenEffectChoose(int32_t line) {
  if (line > 0 && line <= 255)
    Raw({0x31, 0xBD, static_cast<uint8_t>(line)});
}

// The headquarters war: 1 the attackers, 2 the defenders, 3 nothing.
void HeadquartersWarSideChoose(int32_t line) {
  if (line == 1) {
    const uint16_t own = OwnOrg();
    if (own != 0 && zu_OrgManager && zu_OrgManager->headquarterOwners[9] == own)
      NpcCommandLine("总坛组织人员 无法加入攻方");
    else if (Rav_BoatManager && Rav_BoatManager->OwnShip && Rav_BoatManager->OwnShip->Kind == 7)
      NpcCommandLine("幽灵快艇不能参战");
    else if (zu_MsgSender)
      zu_MsgSender->SendHeadquartersWarCommand(71, std::string(1, '\x02'));
  } else if (line == 2 && zu_MsgSender) {
    zu_MsgSender->SendHeadquartersWarCommand(71, std::string(1, '\x01'));
  }
}

// The tag comes back as the second argument of the answer. Asking does not keep the effect, so an
// answer can arrive after RunNpcEffect has returned; answer handlers must capture nothing from
// TNpcCommand and must look up zu_Role and the other globals again.
void AskQuestion(int32_t tag, const std::string &q, Tzu_OKCancelForm::IntAnswer a) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(tag, q, std::move(a));
}

// Either a spouse id or a spouse name is enough to count as married. The divorce command is
// stricter and wants both, since it sends the id.
bool Married() { return Role().SpouseId != 0 || !Trim(Role().SpouseName).empty(); }

// The lay-disciple rule of the wedding: schools 10 and 19 marry only with
// their release token.
bool LayDiscipleRefused() {
  // True means refuse. School 19 without exactly one item 50521 is refused, and with it passes; a
  // school other than 10 and 19 is not affected, nor is the 0 of an unknown school.
  const uint16_t s = NpcCommandOwnSchool();
  return (s == 10 && !HoldsExactlyOne(50060)) || (s == 19 && !HoldsExactlyOne(50521));
}

// What one command works with. Most members are references to locals of RunNpcEffect, so the
// struct is valid only while the table function runs and must not be kept for a later callback.
// The functions unpack it with structured bindings, which go by position: adding, removing or
// moving a member means changing each of those lines too. A command sets `stays` to keep the
// effect, and `ended` when something else ends it.
struct TNpcCommand {
  Tzu_SceneCtrl &scene;
  const TDul_Effect &effect;
  Tzu_NPC *&npc;
  const int32_t &command;
  bool &stays;
  bool &ended;
  const std::function<void()> &end;
  Tzu_MsgSender *&ms;
  Tzu_Role &role;
  Tzu_Man *&own;
};

// The families of NPC commands; each answers whether it took the command.
bool RunNpcEscortAndBank(TNpcCommand &run);
bool RunNpcBoardsAndMarriage(TNpcCommand &run);
bool RunNpcFollowerCommands(TNpcCommand &run);
bool RunNpcOtherServices(TNpcCommand &run);
bool RunNpcPetsAndOrganisations(TNpcCommand &run);
bool RunNpcServices(TNpcCommand &run);
bool RunNpcBattlesAndLotteries(TNpcCommand &run);
bool RunNpcActivities(TNpcCommand &run);
bool RunNpcLaterActivities(TNpcCommand &run);
// Command 223: the control bar's kept request, when it is an allowed one.
void QueueControlBarRequest();

// Runs the command of the effect (its second value) by `table`, then ends
// the effect unless the command keeps it; the end runs once however often
// the command asks for it. Without the own role or a request builder the
// effect ends at once.
void RunNpcEffect(Tzu_SceneCtrl &scene, const TDul_Effect &effect, Tzu_NPC *npc, void (*table)(TNpcCommand &run)) {
  // Copied out of the effect before anything can end it, so the number stays valid for the whole
  // run even after end() has been called.
  const int32_t command = effect.Value2;
  bool stays = false;
  bool ended = false;
  // The flag is set before EndCurrentEffect is called, so a second call, even one made from inside
  // it, does nothing. Ending twice would take the next queued effect off unrun.
  const std::function<void()> end = [&] {
    if (!ended) {
      ended = true;
      scene.EndCurrentEffect();
    }
  };
  // Borrowed from the global owner for the length of this call only. The families use it without a
  // test, because the next lines stop when it is missing.
  Tzu_MsgSender *ms = zu_MsgSender.get();
  if (!zu_Role || !ms) {
    end();
    return;
  }
  Tzu_Role &role = Role();
  // May be null when the own character is not on the map. Unlike `role` and `ms` it is not checked
  // here, so a command that uses `own` has to test it.
  Tzu_Man *own = OwnManOnMap();
  TNpcCommand run{scene, effect, npc, command, stays, ended, end, ms, role, own};
  table(run);
  // Does nothing if the command has already called end() or set `ended`. A command that sets
  // `stays` leaves the effect running, and something else has to end it later.
  if (!stays)
    end();
}

// Asks the families one after another and stops at the first that takes the command. A family
// declines only through its default case, so a refusal inside a case still counts as taken. A
// number that no family knows falls through, and RunNpcEffect just ends the effect.
void RunNpcFamilies(TNpcCommand &run) {
  for (auto part : {&RunNpcEscortAndBank, &RunNpcBoardsAndMarriage, &RunNpcFollowerCommands, &RunNpcOtherServices,
                    &RunNpcPetsAndOrganisations, &RunNpcServices, &RunNpcBattlesAndLotteries, &RunNpcActivities,
                    &RunNpcLaterActivities})
    if (part(run))
      break;
}

void RunNpcCommand(Tzu_SceneCtrl &scene, const TDul_Effect &effect, Tzu_NPC *npc) {
  RunNpcEffect(scene, effect, npc, &RunNpcFamilies);
}

// Escort, post office and bank.
bool RunNpcEscortAndBank(TNpcCommand &run) {
  // Unpacks all the members by position even though a family needs only some of them, hence the
  // attribute against unused-name warnings.
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- escort, post office and bank ----
  case 0:
    // Keeps the effect after the request: `stays` prevents the end in RunNpcEffect, and Busy marks
    // the event as occupied. Nothing in this function ends the effect afterwards.
    ms->SendRequest87Sub3();
    if (Dul_Event)
      Dul_Event->Busy = 1;
    stays = true;
    break;
  case 1:
    ms->SendBillboardOpen();
    break;
  case 3:
    // The handle is made before the request goes out, so it exists when an answer comes. One that
    // is already there is kept with its state.
    if (!QI_PostOfficeHandle)
      QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
    ms->SendOpenPostOffice();
    break;
  case 4:
  case 5:
  case 9:
  case 10:
    // The rate check covers the four commands of this group. When it fails nothing is opened or
    // sent, and the effect still ends.
    if (!role.CheckActionRate())
      break;
    if (command == 4) {
      if (zu_CommandForm)
        zu_CommandForm->InventoryAllowed = 0;
      if (!QI_BodyGaurdHandle)
        QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
      QI_BodyGaurdHandle->OpenConsignForm();
    } else if (command == 5) {
      if (!QI_BodyGaurdHandle)
        QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(2);
      QI_BodyGaurdHandle->RequestReceivableGoods();
    } else if (command == 9) {
      GetBankHandle();
      ShowBankItemForm();
    } else {
      // Sends the same request as command 8. The difference lies in OpenMode, 1 here and 0 there,
      // so it has to be set in both places or the mode of the previous visit would remain.
      ms->SendOpenBank();
      GetBankHandle().OpenMode = 1;
    }
    break;
  case 6:
  case 26:
    // Command 26 replaces the handle every time, which destroys the old one and whatever state it
    // held. Command 6 keeps an existing handle, whichever number it was built with, and makes a
    // new one only when there is none.
    if (!QI_BodyGaurdHandle || command == 26)
      QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(3);
    if (command == 6)
      QI_BodyGaurdHandle->ChooseJobKind();
    else if (QI_BodyGaurdHandle->CanCarryValuable())
      QI_BodyGaurdHandle->ChooseValuableJobKind();
    break;
  case 7:
    GetBankHandle().AskDepositAmount();
    break;
  case 8:
    ms->SendOpenBank();
    GetBankHandle().OpenMode = 0;
    break;
  case 11:
  case 12:
    if (command == 11) {
      if (!QI_BodyGaurdHandle)
        QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(4);
      QI_BodyGaurdHandle->DeliverJobItem();
    } else {
      if (!QI_PostOfficeHandle)
        QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
      QI_PostOfficeHandle->DeliverJobItem();
    }
    break;
  case 40:
    GetBankHandle().AskRemitRecipient();
    break;

  default:
    return false;
  }
  return true;
}

// Boards, prizes and lotteries; marriage.
bool RunNpcBoardsAndMarriage(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- boards, prizes and lotteries ----
  case 13:
    ms->SendBillboardRequest(9);
    break;
  case 14:
  case 18:
  case 19:
    // One billboard at a time: while either kind of board exists the command does nothing. Command
    // 14 opens page 1, 18 page 2 and 19 page 3.
    if (!Rav_billboard && !Rav_TenBoard) {
      Rav_billboard = new TRav_billboard();
      formkit::Register(Rav_billboard);
      Rav_billboard->Open(command == 14 ? 1 : command == 18 ? 2 : 3);
    }
    break;
  case 15:
  case 16:
    if (!QI_PrizeHunterHandle)
      QI_PrizeHunterHandle = std::make_unique<TQI_PrizeHunterHandle>();
    if (command == 15)
      QI_PrizeHunterHandle->AskBounty();
    else
      QI_PrizeHunterHandle->ApplyLicence();
    break;
  case 17:
    OpenDelSkillForm();
    break;
  case 27:
    TQI_LotteryHandle::Open();
    break;

  // ---- marriage ----
  case 20:
    // The checks go from marital state to the lay-disciple rule to the warning for school 23. That
    // school is asked first unless it holds exactly one item 50606; with the item it is treated
    // like the others.
    if (Married()) {
      NpcCommandLine("你已婚");
    } else if (LayDiscipleRefused()) {
      NpcCommandLine("俗家弟子才能结婚");
    } else if (NpcCommandOwnSchool() == 23 && !HoldsExactlyOne(50606)) {
      AskQuestion(1, "贵门派结婚会触发叛派，确定要结婚吗？",
                  [](bool ok, int32_t tag) { zu_Role ? zu_Role->MarriageAnswer(ok, tag) : void(); });
    } else {
      // Needs no question, so the answer handler is called directly as if the player had said yes.
      // The tag is the same 1 that the question above uses, which keeps both ways on one path.
      role.MarriageAnswer(true, 1);
    }
    break;
  case 21:
    // A divorce needs both the spouse's id and name, because the id goes into the request.
    if (role.SpouseId == 0 || Trim(role.SpouseName).empty()) {
      NpcCommandLine("你不是已婚者");
    } else {
      AskQuestion(0, "你确定要离婚吗？", [](bool ok, int32_t) {
        // The spouse id is read when the player answers, not when the question is put, so the
        // request carries the value that holds at that moment.
        if (ok && zu_MsgSender && zu_Role)
          zu_MsgSender->SendDivorce(zu_Role->SpouseId);
      });
    }
    break;
  case 28:
    // Booking a wedding asks for at least 2000 in money. School 23 without its token goes through
    // MarriageAnswer with tag 0, where command 20 passes 1; the tag is what tells the two
    // questions apart. Anyone else sends the booking straight away.
    if (LayDiscipleRefused())
      NpcCommandLine("俗家弟子才能结婚");
    else if (Money() <= 1999)
      NpcCommandLine(kNoMoney);
    else if (Married())
      NpcCommandLine("已婚者不能预约婚礼");
    else if (NpcCommandOwnSchool() == 23 && !HoldsExactlyOne(50606))
      AskQuestion(0, "贵门派结婚会触发叛派，确定要结婚吗？",
                  [](bool ok, int32_t tag) { zu_Role ? zu_Role->MarriageAnswer(ok, tag) : void(); });
    else
      ms->SendMarriageCommand(std::string(1, '\x01'));
    break;
  case 29:
    ms->SendMarriageCommand(std::string(1, '\x09'));
    break;
  case 39:
    ms->SendMarriageCommand(std::string(1, '\x0D'));
    break;

  // ---- mercenaries ----
  case 23:
    if (role.GetSelectedMercenaryId() == 0)
      NpcCommandLine("目前无佣兵跟随,无法使用此指令");
    else
      ms->SendMercenaryMapRequest2();
    break;
  case 24:
    RequestMercenaryTakeBack();
    break;

  default:
    return false;
  }
  return true;
}

// Mercenaries, Q-pets and horses.
bool RunNpcFollowerCommands(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- Q-pets ----
  case 38:
  case 44:
    // Two limits apply: the pet slots must have room, and no pet may be selected at the moment.
    // Both commands share them; 44 then sends a store request and 38 opens the store window.
    if (role.PetSlotsFull())
      NpcCommandLine("你目前拥有的Q宝已达最大数量,无法再雇用!");
    else if (role.SelectedPet != 0)
      NpcCommandLine("身上已有一只Q宝,无法再购买,请先寄养");
    else if (command == 44)
      ms->SendPetStoreCommand(2, 0);
    else
      OpenPetStore();
    break;
  case 42:
    // The pet's own money and bag must be empty before it can be boarded, and this is tested
    // before the question whether a pet is there at all. A pet that is away or training cannot be
    // handed over, and the player needs at least 1000.
    if (role.GetPetMoney() != 0 || role.PetBagHasItems())
      NpcCommandLine("目前Q宝还有金钱或物品,无法寄养");
    else if (role.SelectedPet == 0)
      NpcCommandLine(kNoPet);
    else if (PetFollowerOut())
      NpcCommandLine("目前Q宝外出,无法寄放Q宝");
    else if (Money() <= 999)
      NpcCommandLine("银两不足,无法使用此功能");
    else
      ms->SendBoardPet();
    break;
  case 43:
    if (!role.HasPet())
      NpcCommandLine("目前无Q宝可供领取");
    else if (role.SelectedPet != 0)
      NpcCommandLine("身上已有一只Q宝,无法再领取,请先寄养");
    else
      ms->SendClaimPet();
    break;
  case 45:
  case 46:
    // Healing (45) and resting (46) share their checks and differ in price: at least 500 for
    // healing and 100 for resting. The amount is only compared here, not taken.
    if (role.SelectedPet == 0)
      NpcCommandLine(kNoPet);
    else if (PetFollowerOut())
      NpcCommandLine(command == 45 ? "目前Q宝外出,无法治疗" : "目前Q宝外出,无法休息");
    else if (Money() <= (command == 45 ? 499u : 99u))
      NpcCommandLine("银两不足,无法使用此功能");
    else if (command == 45)
      ms->SendHealPet();
    else
      ms->SendRestPet();
    break;

  // ---- horses ----
  case 67:
    if (own && own->Horse)
      NpcCommandLine("已有马匹跟随");
    else
      ms->SendHorseMapRequest3();
    break;
  case 68:
    if (!own || !own->Horse) {
      NpcCommandLine("无马匹跟随");
    } else {
      // For a rider the mount request goes out first and the horse request after it. A player on
      // foot sends only the second.
      if (own->Riding)
        ms->SendHorseMount(2);
      ms->SendHorseMapRequest4();
    }
    break;

  default:
    return false;
  }
  return true;
}

// Other services.
bool RunNpcOtherServices(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- other services ----
  case 25: {
    bool found = false;
    for (int32_t i = 0; i < kBagEntries && !found; ++i)
      found = role.Bags[3][i].ItemId == 40322;
    if (!found)
      NpcCommandLine("您的身上没有字花");
    else
      ms->SendWordFlowerTicket();
    break;
  }
  case 32:
  case 34:
    OpenPrisonList(command, npc ? npc->Kind : -1);
    break;
  case 35:
    OpenFaceOffForm(0);
    break;
  case 36:
    // The picked player is named to the server as the marriage target
    // (138/14).
    if (zu_Cursor) {
      // The pick finishes after this command has ended its effect, so the callback captures
      // nothing and looks up the command form again when it runs.
      zu_Cursor->SetShape(6);
      zu_Cursor->BeginTargetPick([] {
        if (zu_CommandForm)
          zu_CommandForm->PickRequest138Sub14Target();
      });
    }
    break;
  case 37:
    // The building-material store stays open with the effect, which it
    // ends when it closes.
    OpenMaterialStore();
    stays = true;
    break;
  case 41:
    for (int32_t bag : {3, 5}) {
      // Runs from the last entry to the first, so that a removal which moves later entries down
      // cannot make the loop skip one. Bag 3 loses ids 40544..40718, and bag 5 loses 50805..50999
      // and 53001..53047.
      for (int32_t i = kBagEntries - 1; i >= 0; --i) {
        const TRoleItemEntry &en = role.Bags[bag][i];
        const uint16_t id = en.ItemId;
        const bool drop =
            bag == 3 ? (id >= 40544 && id <= 40718) : ((id >= 50805 && id <= 50999) || (id >= 53001 && id <= 53047));
        if (drop)
          role.RemoveItemAt(bag, i);
      }
    }
    break;
  case 47:
    // With a talk already open, no second one is started and the effect stays. Otherwise the
    // guard's talk is opened and the effect ends as usual.
    if (Rav_NpcTalk) {
      stays = true;
      break;
    }
    SummitGuardTalk(npc ? npc->id : 0);
    break;
  case 48:
    // The guard asked answers with the talk that names it as the speaker.
    if (npc)
      TalkNpcId = npc->id;
    ms->SendCategory148Command(8, 0, 0, std::string());
    break;
  case 49:
  case 50:
    ms->SendContestCommand(command == 49 ? 1 : 2, std::string());
    break;
  case 51:
  case 52:
  case 53:
    // The hero-list choices: this season's schedule, past heroes, prizes.
    OpenPop5(3, command == 52 ? 0 : command == 51 ? 1 : 2, false);
    break;
  case 57: {
    if (!HoldsExactlyOne(40787)) {
      NpcCommandLine("身上无武功手札");
      break;
    }
    static const int32_t kFees[12] = {50000, 40000, 30000, 25000, 20000, 15000, 10000, 9000, 8000, 7000, 6000, 5000};
    // The fee falls as the reading level rises. Level 0 takes entry 0, 50000; levels 1 to 9 take
    // entry 1, 40000; level 35 gives 35 / 10 + 1 = 4, so 20000. From level 100 on the index is
    // held at 11, the last entry, 5000, and cannot run past the table.
    const int32_t i = role.ReadingLevel == 0 ? 0 : std::min(role.ReadingLevel / 10 + 1, 11);
    const int32_t fee = kFees[i];
    // Money is unsigned and the fee signed, so both are compared as 64-bit values. The check only
    // decides whether the question is put; nothing is deducted here.
    if (static_cast<int64_t>(Money()) >= fee)
      // A yes asks the server to record the art (152/5).
      AskQuestion(0, "记录武功要花银两" + IntToStr(fee) + "，要记录吗？", [](bool ok, int32_t) {
        if (zu_CommandForm)
          zu_CommandForm->RecordArtAnswered(ok);
      });
    else
      NpcCommandLine("钱不够，纪录费用：" + IntToStr(fee));
    break;
  }
  case 58:
    if (OwnGroup())
      break;
    if (mox_homeHandle && StageSession()) {
      // Leaving the house: out of its door on the plot's map. The request's
      // time starts the wait for its answer, and an unanswered one is sent
      // again to the same door: with the time of the last scene change the
      // request was re-sent at once, and to the place of an earlier door.
      mox_homeHandle->SetPlotOfHouseScene(scene.SceneNo);
      // Both calls on the house handle come before its scene, door and orientation are read below.
      // The same values go into the Pending fields and into the request, so keep the two in step
      // when changing either.
      mox_homeHandle->PrepareHouseExit(scene.SceneNo);
      ms->SendDialogStateSub5(2);
      scene.ChangePending = 1;
      scene.ChangeRequestTime = zu_NowTime;
      scene.PendingScene = mox_homeHandle->CurrentScene;
      scene.PendingX = static_cast<int16_t>(mox_homeHandle->DoorX);
      scene.PendingY = static_cast<uint16_t>(mox_homeHandle->DoorY);
      scene.PendingFacing = static_cast<uint8_t>(mox_homeHandle->ExitOrientation);
      if (own)
        own->StopWalking();
      StageLinks().sendChangeScene(mox_homeHandle->CurrentScene, mox_homeHandle->DoorX, mox_homeHandle->DoorY,
                                   mox_homeHandle->ExitOrientation);
    }
    break;
  case 59:
  case 60:
  case 61:
    // Not for a ghost ship (kind 7); command 61 starts the sea rain round the
    // own ship, unless it rains already. The ship request ends the effect
    // itself; ending it again would drop the next queued effect unrun.
    if (Rav_BoatManager && Rav_BoatManager->OwnShip && Rav_BoatManager->OwnShip->Kind == 7)
      break;
    if (command == 61) {
      // If it rains already, the break skips the ship request as well, so the command does nothing
      // at all and its effect ends in the normal way.
      if (Rav_BoatManager && Rav_BoatManager->RainActive)
        break;
      if (Rav_BoatManager)
        Rav_BoatManager->StartRain();
    }
    ms->SendShipCommand(50, std::string(1, static_cast<char>(command == 59 ? 1 : command == 60 ? 2 : 3)));
    // Tells RunNpcEffect that the effect is already taken care of: the closing end() then finds
    // the flag set and does nothing. `stays` would have the same result here, but `ended` also
    // blocks a direct call of end().
    ended = true;
    break;
  case 62:
    // On scene 9857 the command bar's ship flag would refuse this; nothing
    // is known to set that flag, so the bar keeps none and it never refuses.
    // The map event steers the ship: the panel knows its course is not the
    // captain's.
    if (Rav_CtrlBoat)
      Rav_CtrlBoat->AutoSteer = 1;
    ms->SendShipCommand(19, std::string());
    ended = true;
    break;
  case 63:
  case 64:
  case 69:
    if (OwnGroup() || Rav_MainSelForm)
      break;
    // An open casino blocks commands 63 and 64 but not 69. Command 63 opens the harbour menu in
    // mode 1, and the other two open it in mode 2.
    if (command != 69 && Rav_Casino) {
      SystemNote("请先离开娱乐场");
      break;
    }
    OpenHarbourMenu(command == 63 ? 1 : 2, TRav_MainSelForm::HarbourTypeOfCommand(command, own ? own->Scene : 0),
                    std::string());
    break;

  default:
    return false;
  }
  return true;
}

// Pets; organisations, contests and NPC races.
bool RunNpcPetsAndOrganisations(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- pets (78..81) ----
  case 78:
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入船名", &Tzu_SceneCtrl::SendEffectTextInput);
    break;
  case 79:
  case 80: {
    // Two separate things are tested: a pet that follows the character in the world, here, and a
    // selected pet in the role's data, further down. Each may be missing without the other, and
    // both give the same line.
    if (!own || !own->Pet) {
      NpcCommandLine(kNoPet);
      break;
    }
    if (PetFollowerOut()) {
      NpcCommandLine("Q宝外出或修行去,无法使用此指令");
      break;
    }
    if (role.SelectedPet == 0) {
      NpcCommandLine(kNoPet);
      break;
    }
    const char *const kTooWeak = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";
    // Command 79 asks for growth and money of 30000 each, and 80 for 5000 growth and 3000 money.
    // Both want a mood of at least 50 and a fatigue below 200. The limits are written as failures
    // in one branch and as a negated pass in the other, so take care when changing them together.
    if (command == 79) {
      // The message names two species: the owl and the bat.
      const int32_t kind = role.GetPetKind();
      if (kind == 52009 || kind == 52010)
        NpcCommandLine("猫头鹰和蝙蝠不能开发职业技能");
      else if (role.GetPetSkillPoints() > 0)
        NpcCommandLine("你的Q宝已开发过职业技能");
      else if (role.GetPetGrowth() < 30000 || Money() < 30000 || role.GetPetMoodValue() < 50 ||
               role.GetPetFatigue() >= 200)
        NpcCommandLine(kTooWeak);
      else
        ms->SendTrainPetSkill(std::string(1, '\0'));
    } else if (!(role.GetPetGrowth() > 4999 && Money() > 2999 && role.GetPetMoodValue() > 49 &&
                 role.GetPetFatigue() < 200)) {
      NpcCommandLine(kTooWeak);
    } else {
      ShowPetSkillChoice();
    }
    break;
  }
  case 81:
    ms->SendPetMapRequest33();
    break;

  // ---- organisations, contests and NPC races ----
  case 83:
    if (Money() <= 2999999)
      NpcCommandLine("身上钱不够");
    else
      // The paid divorce goes out on a yes as 138/18.
      AskQuestion(0, "你确定要离婚吗？", [](bool ok, int32_t tag) {
        if (zu_CommandForm)
          zu_CommandForm->AnswerRequest138Sub18(ok, tag);
      });
    break;
  case 84:
    if (role.GetOrgId() == 0)
      NpcCommandLine("你不是组织成员");
    else
      ms->SendCategory152Command(94, std::string());
    break;
  case 85:
    ms->SendCategory152Command(92, std::string());
    break;
  case 86:
  case 87:
  case 90:
    // In simplified text the three commands end without a line. Otherwise only a group's leader
    // gets through; 86 sends contest command 11, 87 sends 12 and 90 sends 16.
    if (IsSimplifiedText(0))
      break;
    if (!OwnGroup())
      NpcCommandLine(command == 87 ? "你尚未组队无法取消报名" : "你尚未组队无法报名");
    else if (!OwnLeadsGroup())
      NpcCommandLine("你不是队长");
    else
      ms->SendContestCommand(command == 86 ? 11 : command == 87 ? 12 : 16, std::string());
    break;
  case 88:
    // Contests between teams are offered only in traditional characters.
    if (!IsSimplifiedText(0))
      OpenNpcRaceForm();
    break;
  case 110:
    ms->SendCategory152Command(177, std::string());
    break;
  case 115:
    ms->SendContestCommand(16, std::string(1, '\x01'));
    break;
  case 121: {
    const int32_t school = NpcCommandOwnSchool();
    // School numbers up to 100 are sent as 101, and so is the 0 of an unknown school. School 23
    // thus asks for 101, while 105 asks for 105.
    ms->SendContestCommand(8, Le32(school > 100 ? school : 101));
    break;
  }
  case 122:
    OpenFactionRaceForm(NpcCommandOwnSchool());
    break;
  case 123:
    if (OwnGroup())
      NpcCommandLine("请解散队伍");
    else
      TEminentFight_SelectNpc::Open(2, 1);
    break;
  case 129:
    ms->SendCategory152Command(179, std::string());
    break;
  case 132:
    // A running war is answered first, even for members of the holding organisation. The owner
    // must be non-zero before it is compared, since a player without an organisation also has the
    // number 0.
    if (zu_CommandForm && zu_CommandForm->headquartersWarFlag)
      NpcCommandLine("你码帮帮忙!外面打得火热,您跑来里面乘凉...");
    else if (!zu_OrgManager || zu_OrgManager->headquarterOwners[9] == 0 ||
             zu_OrgManager->headquarterOwners[9] != static_cast<uint16_t>(role.GetOrgId()))
      NpcCommandLine("你不是海上总坛组织人员");
    else {
      ShowMenu("cwugon2", 280, 140, 326, 295, "海上总坛",
               {"1.布置海上总坛", "2.蛟龙特殊合成", "3.圣兽喂养", std::string("4.") + "设定收购金额"}, 2, 0, 0);
      if (Rav_Form && Rav_Form->Visible)
        Rav_Form->OnChoose = SeaHeadquartersChoose;
    }
    break;
  case 133:
    // The purchase goes out on a yes as 158/72.
    AskQuestion(0, "要买爆炸船吗?(一艘2万)", [](bool ok, int32_t tag) {
      if (zu_CommandForm)
        zu_CommandForm->AnswerRequest158Sub72(ok, tag);
    });
    break;
  case 136:
    // The service closes ("此功能暂不开放") while either of two settings
    // switches is on; which two is not known, so it is always offered.
    Raw({0x31, 0x58});
    break;
  case 140:
    if (!OnlineEnough())
      NpcCommandLine("『参赛资格不符』");
    else if (Money() <= 99999)
      NpcCommandLine("玩家身上无足够金额！");
    else
      Raw({0x31, 0x30});
    break;
  case 141:
    Raw({0x31, 0x31});
    break;
  case 145:
    ms->SendCategory158Command(86, std::string());
    break;

  default:
    return false;
  }
  return true;
}

// Services.
bool RunNpcServices(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- services ----
  case 112:
    if (OwnGroup())
      NpcCommandLine("组队状况下,不能使用此指令");
    else if (Money() <= 999)
      NpcCommandLine("金钱不足");
    else
      Raw({0x31, 0x08});
    break;
  case 114:
    // Only a merchant gets through, and only with no item 58384 yet, from level 76 on and with
    // fewer than 300 items outside bag 5. The order decides which reason is shown when several
    // apply.
    if (!Merchant())
      NpcCommandLine("不是商人 无法购买枭");
    else if (Holds(58384))
      NpcCommandLine("已经有一支枭了");
    else if (role.Level < 76)
      NpcCommandLine("等级过低 无法购买枭");
    else if (role.CountItemsWithoutBag5() >= 300)
      NpcCommandLine("空间或负重不足");
    else
      ms->SendMapRequest50();
    break;
  case 117:
    Raw({0x31, 0x15});
    break;
  case 118: {
    // Older clang (the fuzz build) cannot capture a structured binding, so the skills are captured by name.
    auto adv = [&skills = role.AdvSkills](int32_t i) { return skills[i].Level; };
    const uint16_t art5 = role.EquippedArts[5];
    // A chain of requirements in which only the first unmet one is reported, so a player who lacks
    // several learns them one visit at a time. The four basic skills at 5, 7, 12 and 13 must each
    // be at 120 or more, and the art in slot 5 must not be one of the listed ids.
    if (zu_Role->MeridiansOpened != 0)
      NpcCommandLine("你已经是舒精活脉状态 还来找我做什么");
    else if (role.CombatExp < 20000000)
      NpcCommandLine("实战经验不足 无法舒精活脉");
    else if (role.Fame < 500)
      NpcCommandLine("名声不足 无法舒精活脉");
    else if (role.JianghuExp < 500)
      NpcCommandLine("江湖历练不足 无法舒精活脉");
    else if (adv(5) < 120)
      NpcCommandLine("基本内功等级不足 无法舒精活脉");
    else if (adv(7) < 120)
      NpcCommandLine("基本身法等级不足 无法舒精活脉");
    else if (adv(12) < 120 || adv(13) < 120)
      NpcCommandLine("基本内功等级不足 无法舒精活脉");
    else if (art5 == 2202 || art5 == 2203 || art5 == 3004 || art5 == 3843 || (art5 >= 4023 && art5 <= 4032))
      NpcCommandLine("勾选影响精气神的内功,无法舒精活脉");
    else
      ms->SendMapRequest56();
    break;
  }
  case 130:
    OpenExchangePoint();
    break;
  case 131:
    // The event NPCs of scene 2885 serve by their place number there.
    if (npc && npc->id >= 56660 && npc->id <= 56665 && npc->PlaceNumber > 0)
      Raw({0x31, 0x0D, npc->PlaceNumber});
    break;
  case 142:
    if (!OnlineEnough())
      NpcCommandLine("上线时数不足");
    else if (Merchant())
      NpcCommandLine("商人不能拥有此武器");
    else if (role.CountItem(44025) < 2 || role.CountItem(44015) < 3 || role.CountItem(44170) < 5)
      NpcCommandLine("所需原料不足");
    else
      OpenChoiceListByKind(0, 5, std::string());
    break;
  case 143:
  case 144: {
    // Both commands work on the weapon in worn slot 6, which must be one of 15901..15906. Command
    // 143 needs 300000 and item 44015. Command 144 needs 500000 and a third of each of the three
    // maxima, rounded down, so 33 of 100 is enough; the extra `Qi < 1` test matters when a maximum
    // below 3 makes that third 0.
    const TRoleEquipSlot &weapon = role.Worn[6];
    if (weapon.ItemId < 15901 || weapon.ItemId > 15906) {
      NpcCommandLine("请先装备属性武器");
    } else if (Money() <= (command == 143 ? 299999u : 499999u)) {
      NpcCommandLine("金钱不足");
    } else if (command == 143 && !Holds(44015)) {
      NpcCommandLine("所需原料不足");
    } else if (command == 144 && (role.Jing < role.JingMax / 3 || role.Qi < role.QiMax / 3 ||
                                  role.Shen < role.ShenMax / 3 || role.Qi < 1)) {
      NpcCommandLine("精气神不足");
    } else if (StageSession()) {
      // Each entry holds a 16-bit number, low byte first: 34 12 reads as 0x1234. An empty entry,
      // 0, is passed over so that it cannot match a weapon whose value is 0. If nothing matches,
      // the command ends without a line.
      for (const auto &entry : StageSession()->specialWeaponList) {
        const uint16_t value = static_cast<uint16_t>(entry[0] | (entry[1] << 8));
        if (value != 0 && value == weapon.Value)
          Raw({0x31, static_cast<uint8_t>(command == 143 ? 0x39 : 0x3A)}, Le16(value));
      }
    }
    break;
  }
  case 146:
  case 147:
  case 148:
    RunSharkNpcCommand(command);
    break;
  case 149:
    OpenItemMall();
    break;
  case 150:
    // An open inlay window gives way to a fresh one in mode 1.
    THob_Inlay::Open(1);
    break;
  case 152:
    // Ending the safe-box rental asks for the box's code.
    OpenApplyStrongBox(Tmox_ApplyStrongBox::kRelease);
    break;

  default:
    return false;
  }
  return true;
}

// NPC battles; lotteries and amusements.
bool RunNpcBattlesAndLotteries(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- NPC battles ----
  case 124:
    // BattleWaits prints its own line, and && stops after the first item that waits. The player
    // therefore sees one waiting time and no further refusal.
    if (!BattleWaits(51869) && !BattleWaits(51870)) {
      if (!OnlineEnough())
        NpcCommandLine(kNotOnline25);
      else
        NpcBattle(819100, 14);
    }
    break;
  case 125:
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else
      NpcBattle(999911, 15);
    break;
  case 126: {
    const int32_t kind = npc ? npc->id : 0;
    // Only these four NPCs lead to a request, with 1 to 4 as the last byte. Other NPCs, or none,
    // give 0 and nothing is sent.
    const int32_t sub = kind == 59005 ? 1 : kind == 59009 ? 2 : kind == 59010 ? 3 : kind == 59013 ? 4 : 0;
    if (sub)
      Raw({0x31, 0x0C, static_cast<uint8_t>(sub)});
    break;
  }
  case 127:
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else if (Money() <= 299)
      NpcCommandLine("玩家身上无足够金额！");
    else
      Raw({0x9B, 0x29});
    break;
  case 128: {
    // Maps NPC ids to the battles 57001..57021 without a gap, though the ids have some: 59005,
    // 59009, 59010 and 59013 belong to command 126 and are left out. NPC 59007 gives 57006 + 1 =
    // 57007, and 59014 gives 57011. An id outside the ranges leaves 0, and no battle starts.
    const int32_t k = npc ? npc->id : 0;
    int32_t n = 0;
    if (k >= 59000 && k <= 59004)
      n = 57001 + (k - 59000);
    else if (k >= 59006 && k <= 59008)
      n = 57006 + (k - 59006);
    else if (k == 59011 || k == 59012)
      n = 57009 + (k - 59011);
    else if (k >= 59014 && k <= 59024)
      n = 57011 + (k - 59014);
    if (n)
      NpcBattle(n, 3);
    break;
  }
  case 134:
  case 135:
    if (!BattleWaits(command == 134 ? 51934 : 51953)) {
      if (!OnlineEnough())
        NpcCommandLine(kNotOnline25);
      else
        NpcBattle(command == 134 ? 380200 : 127505, 14);
    }
    break;
  case 153:
    // Item 64012 blocks the battle without a line, while item 64011 below announces its waiting
    // time. The silent check comes first, so with both present nothing is printed.
    if (Bag5Quality(64012) != 0)
      break;
    if (!BattleWaits(64011)) {
      if (!OnlineEnough())
        NpcCommandLine(kNotOnline25);
      else
        NpcBattle(491300, 14);
    }
    break;
  case 154:
  case 192: {
    // The first item of each pair stands for the wait of 3 hours and the second for the one of 10
    // minutes, going by the lines shown. If both are set, the longer wait is reported.
    const uint16_t a = command == 154 ? 64019 : 64572, b = command == 154 ? 64020 : 64573;
    const std::string name = own ? own->GetName() : std::string();
    if (Bag5Quality(a) != 0)
      NpcCommandLine(name + " " + "休息是为了走更长远的路，请等现实时间3小时再来打吧！毕竟哪来那么多辽国兵让你杀！");
    else if (Bag5Quality(b) != 0)
      NpcCommandLine(name + " " + "休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下");
    else if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else
      Raw({0xD1, 0x01, static_cast<uint8_t>(command == 154 ? 1 : 4)});
    break;
  }
  case 157:
    Raw({0xD1, 0x0F});
    break;
  case 158:
    Raw({0xD1, 0x01, 0x02});
    break;

  // ---- lotteries and amusements ----
  case 99:
    // The lotto windows keep the effect until they close.
    TW_SelectNumForm::Open();
    // W_SelectNumForm may be used only after Open, which creates the window on first use and keeps
    // it.
    W_SelectNumForm->ShowWindow();
    stays = true;
    break;
  case 100:
    TW_Num_Gift_Form::Open();
    W_Num_Gift_Form->ShowWindow();
    stays = true;
    break;
  case 101:
  case 104:
  case 155:
    // Each command has its own ticket and machine: item 58216 opens machine 1, 58240 machine 2 and
    // 63055 machine 3. Holding the ticket is only checked here; the command does not take it.
    if (!Holds(command == 101 ? 58216 : command == 104 ? 58240 : 63055))
      NpcCommandLine(command == 155 ? "身上无游乐卷" : "身上无拉霸卷");
    else
      TRav_Laba::Open(command == 101 ? 1 : command == 104 ? 2 : 3);
    break;
  case 102:
    OpenDeleteRoleForm(6);
    break;
  case 156:
    // Outside scene 17011 the store does not open; the effect ends rather
    // than holding the queue.
    if (scene.SceneNo == 17011)
      OpenDotaStore(0);
    break;
  case 160:
    // One edition switch set to 1 is enough to close the prize list, without a line. Command 173
    // works the other way round and sends its request only while switch 2 is 1.
    if (GameWindowSwitches && std::any_of(GameWindowSwitches->editionSwitches.begin(),
                                          GameWindowSwitches->editionSwitches.end(), [](uint8_t b) { return b == 1; }))
      break;
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else
      OpenLabaPrizeGroups();
    break;

  default:
    return false;
  }
  return true;
}

// The first activities: 173..199 with 210, 211, 213 and 226.
bool RunNpcActivities(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  // ---- activities (173..236) ----
  case 173:
    if (GameWindowSwitches && GameWindowSwitches->editionSwitches[2] == 1)
      Raw({0x31, 0x44});
    break;
  case 174:
  case 175:
  case 180:
  case 210:
  case 226: {
    // The five commands share one path to NpcBattle and differ in the items that block them, in
    // the battle number and, for 226, in a fee check of 10000. Merchants are turned away from 210
    // and 226 without a line.
    if ((command == 210 || command == 226) && Merchant())
      break;
    if (command == 174 && BattleWaits(64109))
      break;
    if (command == 175 && (BattleWaits(64110) || BattleWaits(64111)))
      break;
    if (command == 180 && (BattleWaits(64494) || BattleWaits(64495)))
      break;
    // Commands 210 and 226 read the items directly and give a general refusal, where the other
    // three use BattleWaits and name the minutes left.
    if (command == 210 && (Bag5Quality(64597) != 0 || Bag5Quality(64598) != 0)) {
      NpcCommandLine("玩家条件不符。");
      break;
    }
    if (command == 226 && (Bag5Quality(64644) != 0 || Bag5Quality(64645) != 0)) {
      NpcCommandLine("玩家条件不符。");
      break;
    }
    if (!OnlineEnough()) {
      NpcCommandLine(kNotOnline25);
      break;
    }
    if (command == 226 && Money() <= 9999) {
      NpcCommandLine(kNoMoney);
      break;
    }
    const int32_t n = command == 174   ? 211200
                      : command == 175 ? 1713100
                      : command == 180 ? 251200
                      : command == 210 ? 1736404
                                       : 1739700;
    NpcBattle(n, 14);
    break;
  }
  case 176:
    if (OwnGroup())
      NpcCommandLine(kActivityNeeds[0]);
    else if (role.CombatExp < 4999999)
      NpcCommandLine(kActivityNeeds[1]);
    else if (role.Fame < 49999)
      NpcCommandLine(kActivityNeeds[2]);
    else if (role.JianghuExp < 49999)
      NpcCommandLine(kActivityNeeds[3]);
    else if (Money() < 249999)
      NpcCommandLine(kActivityNeeds[4]);
    else if (OnlineTime() < 1200)
      NpcCommandLine(kActivityNeeds[5]);
    else
      Raw({0x31, 0x5F});
    break;
  case 177:
    if (BattleWaits(64480) || BattleWaits(64481))
      break;
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else
      Raw({0xD1, 0x01, 0x03});
    break;
  case 178:
    Raw({0x31, 0x60});
    break;
  case 179:
    Raw({0x31, 0x61});
    break;
  case 181:
    Raw({0x31, 0x65});
    break;
  case 182:
    Raw({0x31, 0x6B});
    break;
  case 183: {
    bool found = false;
    if (StageSession()) {
      const TRoleEquipSlot &weapon = role.Worn[6];
      // An entry has four bytes: the item id and then the value, each low byte first. 01 3E 05 00
      // means item 15873 with value 5. Both must equal the worn weapon's, so another piece of the
      // same item does not count. The search stops at the first match and sends only the value.
      for (int32_t i = 0; i < 20 && !found; ++i) {
        const auto &entry = StageSession()->ancientWeaponList[i];
        const uint16_t id = static_cast<uint16_t>(entry[0] | (entry[1] << 8));
        const uint16_t value = static_cast<uint16_t>(entry[2] | (entry[3] << 8));
        if (id != 0 && id == weapon.ItemId && value == weapon.Value) {
          found = true;
          Raw({0x31, 0x75}, Le16(value));
        }
      }
    }
    if (!found)
      NpcCommandLine("请先装备上古武器");
    break;
  }
  case 193:
    Raw({0x31, 0x62});
    break;
  case 194:
    Raw({0x31, 0x86});
    break;
  case 195:
    Raw({0x31, 0x87});
    break;
  case 196:
  case 211:
  case 213:
    // Three ways into a machine: 196 asks for 60000 in money and opens machine 4, 211 for item
    // 37287 and opens 6, and 213 for item 37293 and opens 7. Neither the money nor the item is
    // taken here.
    if (command == 196 && Money() < 60000)
      NpcCommandLine(kNoMoney);
    else if (command == 211 && !Holds(37287))
      NpcCommandLine("身上无拉霸卷");
    else if (command == 213 && !Holds(37293))
      NpcCommandLine("身上无天神币");
    else
      TRav_Laba::Open(command == 196 ? 4 : command == 211 ? 6 : 7);
    break;
  case 197:
    if (OwnGroup())
      NpcCommandLine("请解散队伍");
    else if (Money() <= 6665)
      NpcCommandLine(kNoMoney);
    else
      Raw({0x31, 0x89});
    break;
  case 198: {
    if (!npc || npc->id != 60918)
      break;
    if (npc->Number >= 3)
      break;
    const uint8_t number = static_cast<uint8_t>(npc->Number);
    // The same NPC serves two places. In scenes 15935..15949 its number goes out under sub-code B4
    // 03, elsewhere under 8A. The check above has already limited the number to below 3.
    if (scene.SceneNo >= 15935 && scene.SceneNo <= 15949)
      Raw({0x31, 0xB4, 0x03, number});
    else
      Raw({0x31, 0x8A, number});
    break;
  }
  case 199:
    if (scene.SceneNo == 15933)
      Raw({0x31, 0x8B});
    else if (scene.SceneNo == 15949)
      Raw({0x31, 0xB4, 0x04});
    break;
  default:
    return false;
  }
  return true;
}

// The later activities: 200..236 but 210, 211, 213 and 226.
bool RunNpcLaterActivities(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  switch (command) {
  case 200:
    Raw({0x31, 0x63});
    break;
  case 201:
    if (role.CountItem(44091) < 10 || role.CountItem(37185) < 3 || Money() < 3600000)
      NpcCommandLine("条件不足");
    else
      OpenChoiceListByKind(0, 34, std::string());
    break;
  case 202: {
    // A guardian god counts when it is set and its offering has a date.
    bool enshrined = false;
    if (StageSession())
      for (const TStageSession::TGuardianGod &g : StageSession()->GuardianGods)
        enshrined = enshrined || (g.HasGod() && g.Ritual > 0);
    if (!enshrined)
      NpcCommandLine("没有寄祀的守护神");
    else
      OpenChoiceListByKind(0, 35, std::string());
    break;
  }
  case 203:
    // A reputation value of the role below 2 would refuse ("声望值太低..");
    // no role record or message gives that value, so the check is left out.
    Raw({0x31, 0x96});
    break;
  case 204:
    Raw({0x31, 0xA5});
    break;
  case 205:
    Raw({0x31, 0xA6});
    break;
  case 206:
    OpenLogoutStudy();
    break;
  case 209:
    OpenGameBoard();
    break;
  case 207:
    // Opening the event's machine clears the slot-event flag.
    if (zu_Role)
      zu_Role->SlotFreePlay = 0;
    Raw({0x31, 0xA9});
    TRav_Laba::Open(5);
    break;
  case 208:
    ShowMenu("add005", 280, 120, 210, 238, "您要使用下列哪一项功能",
             {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}, 1, 30, 70);
    if (Rav_Form && Rav_Form->Visible)
      Rav_Form->OnChoose = ValentineMenuChoose;
    ms->SendMailboxCommand(1);
    ms->SendMailboxCommand(3);
    break;
  case 212:
    if (OwnGroup())
      NpcCommandLine("组队不能报名。");
    else if (Money() <= 4999)
      NpcCommandLine("报名费不足。");
    else if (Bag5Quality(64609) != 0)
      NpcCommandLine("您已经报名过了。");
    else
      Raw({0x31, 0xAD});
    break;
  case 214:
    ShowMenu("add004", 302, 228, 144, 196, std::string(), {"制作天勤武器", "强化天勤武器"}, 1, 30, 50,
             HeavenWeaponChoose);
    break;
  case 215:
  case 216: {
    std::vector<std::string> lines;
    int32_t carried = 0;
    // Command 215 lists all five pills. Command 216 leaves out the ones held and remembers the
    // first of them as 1..5: holding 37311 gives 3. InnerPillConvertChoose needs that number to
    // turn a line back into a pill.
    for (uint16_t id = 37309; id <= 37313; ++id) {
      if (command == 216 && Holds(id)) {
        if (carried == 0)
          carried = id - 37308;
        continue;
      }
      lines.push_back(ItemRecordOf(id).name());
    }
    ShowMenu("add005", 280, 120, 210, 238, command == 215 ? "选择五行内丹" : "选择要转换的五行内丹", lines, 1, 30, 50,
             command == 215 ? InnerPillChoose : InnerPillConvertChoose);
    // Hands the gap to InnerPillConvertChoose, which reads Aux1 when a line is confirmed. A 0 says
    // that no pill was left out.
    if (command == 216 && Rav_Form && Rav_Form->Visible)
      Rav_Form->Aux1 = carried;
    break;
  }
  case 217: {
    const Tzu_Group *g = OwnGroup();
    bool holdsAny = false;
    for (uint16_t id = 58940; id <= 58946; ++id)
      holdsAny = holdsAny || Holds(id);
    // 576 quarters of 75 s are 43200 s, so this activity asks for 12 hours online and not the
    // usual 25.
    if (OnlineTime() < 576)
      NpcCommandLine("上线时数不足");
    else if (!g)
      NpcCommandLine("你尚未组队无法报名");
    else if (!OwnLeadsGroup())
      NpcCommandLine("你不是队长");
    else if (g->Count < 6)
      NpcCommandLine("组队人数未满七人");
    else if (!holdsAny)
      NpcCommandLine("你身上没有此活动物品");
    else
      Raw({0x31, 0xB0});
    break;
  }
  case 218:
    if (OwnGroup())
      NpcCommandLine("组队不能进入");
    else
      Raw({0x31, 0xB2});
    break;
  case 219:
    if (!OnlineEnough())
      NpcCommandLine("上线时数不足");
    else if (Money() <= 9998)
      NpcCommandLine(kNoMoney);
    else if (zu_Cursor) {
      // The request is sent by the scene's own function once a target is picked, which can be
      // after this effect has ended. The money and time checks are made now and not repeated here.
      zu_Cursor->SetShape(6);
      zu_Cursor->BeginTargetPick(&Tzu_SceneCtrl::SendHoveredRoleRequest);
    }
    break;
  case 220:
    Raw({0x31, 0xB4, 0x01});
    break;
  case 221:
    if (OwnGroup())
      NpcCommandLine("请解散队伍");
    else
      Raw({0x31, 0xB4, 0x02});
    break;
  case 222:
    // A non-zero value on item 64637 skips the requirements below and sends the same request as a
    // player who meets them. Without it the player must be alone, with 5000000 combat experience,
    // 50000 in money and 25 hours online; the first failure is the one reported.
    if (Bag5Quality(64637) != 0)
      Raw({0x31, 0xB6, 0x01});
    else if (OwnGroup())
      NpcCommandLine(kActivityNeeds[0]);
    else if (role.GetCombatExp64() < 5000000)
      NpcCommandLine(kActivityNeeds[1]);
    else if (Money() <= 49999)
      NpcCommandLine(kNoMoney);
    else if (!OnlineEnough())
      NpcCommandLine(kActivityNeeds[5]);
    else
      Raw({0x31, 0xB6, 0x01});
    break;
  case 223:
    QueueControlBarRequest();
    break;
  case 224:
    if (Money() <= 499999)
      NpcCommandLine(kNoMoney);
    else if (role.CountItem(44015) < 3)
      NpcCommandLine("条件不足");
    else if (Rav_Form)
      Rav_Form->ShowEquipmentChoice(1);
    break;
  case 225:
    Raw({0x31, 0xBC});
    break;
  case 227:
    ShowMenu("cwugon2", 280, 140, 326, 295, "请点选要查询的物品效用", {"根骨令牌", "胆识令牌"}, 2, 0, 0,
             TokenEffectChoose);
    break;
  case 228:
    if (Merchant())
      break;
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else if (Money() <= 99999)
      NpcCommandLine(kNoMoney);
    else
      Raw({0x31, 0xBE});
    break;
  case 229:
    Raw({0x31, 0xC2, 0x01});
    break;
  case 230:
    Raw({0x31, 0xC2, 0x02});
    break;
  case 231:
    // Does nothing; ending it keeps the queue from waiting for nothing.
    WriteTraceLog("Tzu_SceneCtrl.RunNpcCommand(231)! nothing to do");
    break;
  case 232:
    if (role.CombatExp < 50000000)
      NpcCommandLine("实战经验不足");
    else if (role.GetOrgId() == 0)
      NpcCommandLine("没有组织不能使用");
    else
      Raw({0x31, 0xC8});
    break;
  case 233:
    Raw({0x31, 0xC9});
    break;
  case 234:
    ms->SendCategory148Command(21, 0, 0, std::string());
    break;
  case 235:
    Raw({0x31, 0xCA});
    break;
  case 236:
    Raw({0x31, 0xCC});
    break;
  default:
    return false;
  }
  return true;
}

void QueueControlBarRequest() {
  // The control bar's kept request comes from elsewhere in the client: only
  // a well-formed activity request (id 0x31 with a sub-code) leaves.
  const std::string r = zu_ControlForm ? zu_ControlForm->KeptRequest : std::string();
  // An empty request means that nothing was kept and passes in silence. One that is there but not
  // allowed is logged by its id and length only, without its content. The kept request is copied
  // and not cleared here.
  if (IsAllowedKeptRequest(r) && zu_MsgSender)
    zu_MsgSender->SendRawRequest(r);
  else if (!r.empty())
    WriteTraceLog("Tzu_SceneCtrl.RunNpcCommand(223)! refused request id=" + IntToStr(static_cast<uint8_t>(r[0])) +
                  ", length=" + IntToStr(static_cast<int32_t>(r.size())));
}

} // namespace

// Accepts 2 to 64 bytes that begin with 0x31. The bytes 31 5F pass; 31 alone is too short, and a
// request with another first byte is refused whatever its length. It stands outside the unnamed
// namespace, so other files can use it.
bool IsAllowedKeptRequest(const std::string &r) { return r.size() >= 2 && r.size() <= 64 && r[0] == '\x31'; }

namespace {

// The commands that take the effect's first value as their argument.
void RunNpcArgumentCommands(TNpcCommand &run) {
  [[maybe_unused]] auto &[scene, effect, npc, command, stays, ended, end, ms, role, own] = run;
  // The number comes unchecked from the effect, so the cases below test its range before they use
  // it as a table index. Several others cut it to a byte or 16 bits when passing it on.
  const int32_t arg = effect.Value1;
  switch (command) {
  case 1:
    OpenMercenaryHireList();
    break;
  case 2:
    ms->SendRequest146(1, arg, 0);
    break;
  case 3:
    if (!zu_OrgManager || zu_OrgManager->GetOwnRank() != 1) {
      NpcCommandLine("非帮主");
      break;
    }
    // The leader names the price for the headquarters of the argument.
    zu_OrgManager->headquarterIndex = static_cast<uint8_t>(arg);
    // The index of the headquarters is stored before the price is asked for, because the answer
    // hands BidForHeadquarter only the yes or no and the amount. The manager is looked up again,
    // as the answer can come later.
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要竞标的价钱", 0, [](bool ok, int32_t amount) {
        if (zu_OrgManager)
          zu_OrgManager->BidForHeadquarter(ok, IntToStr(amount));
      });
    break;
  case 4:
    if (OwnOrg() == 0) {
      NpcCommandLine("你不是组织成员");
      break;
    }
    // The guard's talk that answers names the guard as its speaker, and the
    // side choice and the booking act on the headquarters he keeps.
    if (npc)
      TalkNpcId = npc->id;
    if (zu_OrgManager)
      zu_OrgManager->headquarterIndex = static_cast<uint8_t>(arg);
    ms->SendCategory148Command(8, 0, 0, std::string(1, static_cast<char>(static_cast<uint8_t>(arg))));
    break;
  case 5:
    OpenCartTicket(static_cast<uint8_t>(arg));
    break;
  case 6:
    OpenCartSchedule(static_cast<uint8_t>(arg));
    break;
  case 9:
    OpenFactionRaceForm(static_cast<uint16_t>(arg));
    break;
  case 10:
    ms->SendContestCommand(8, Le32(arg));
    break;
  case 12:
    if (zu_Cursor) {
      // The argument is multiplied by 1000 for the cursor's countdown, so 5 gives 5000. The
      // picture is loaded into slot 53 before that shape is chosen.
      zu_Cursor->Countdown = arg * 1000;
      zu_Cursor->LoadCursorSlot(53, "cursor\\Cur40_02.ani");
      zu_Cursor->SetShape(53);
      zu_Cursor->SetCommandMode(true);
    }
    // Records when the work began and marks it as running. The effect stays, so the queue does not
    // move on while the work lasts.
    scene.WorkStart = zu_NowTime;
    scene.WorkInProgress = 1;
    stays = true;
    break;
  case 32:
    OpenListWindowForReply(255, 110, std::string());
    break;
  case 33:
    if (arg == 3) {
      static const char *const kGroups[27] = {
          "进阶渔夫工具组",     "进阶猎人工具组",     "进阶厨师工具组",     "进阶日系农夫工具组", "进阶月系农夫工具组",
          "进阶星系农夫工具组", "进阶日系工匠工具组", "进阶月系工匠工具组", "进阶星系工匠工具组", "进阶日系裁缝工具组",
          "进阶月系裁缝工具组", "进阶星系裁缝工具组", "进阶日系铸剑工具组", "进阶月系铸剑工具组", "进阶星系铸剑工具组",
          "进阶日系打铁工具组", "进阶月系打铁工具组", "进阶星系打铁工具组", "进阶日系织布工具组", "进阶月系织布工具组",
          "进阶星系织布工具组", "进阶日系采矿工具组", "进阶月系采矿工具组", "进阶星系采矿工具组", "进阶日系伐木工具组",
          "进阶月系伐木工具组", "进阶星系伐木工具组"};
      // The window has the list picture's size, 411 x 368, as the other
      // lists on it. A confirmed line asks whether to exchange the voucher
      // for that group; the line under the mouse names the group's tools
      // in a column right of the lines, so the lines stand at the left.
      ShowMenu("get003", 280, 85, 411, 368, "请选择工具组",
               std::vector<std::string>(std::begin(kGroups), std::end(kGroups)), 2, 0, 0, [](int32_t line) {
                 if (Rav_Form)
                   Rav_Form->OnToolGroupChosen(line);
               });
      if (Rav_Form && Rav_Form->Visible) {
        // The hover handler and the colours are set only once the window is seen to be open. The
        // handler captures nothing and checks Rav_Form again whenever it is called.
        Rav_Form->OnHover = [](int32_t index) {
          if (Rav_Form)
            Rav_Form->DrawToolGroupItems(index);
        };
        Rav_Form->LineX = 40;
        // Light on the dark list picture, as the other lists on it.
        Rav_Form->TitleColor = 0x0575;
        Rav_Form->LineColor = 0xFFFF;
        Rav_Form->OffsetScrollBar(-2, -28);
      }
      end();
    } else {
      // Indexed by the argument, 1 to 6. The zeros at 0 and 3 only fill the places: 0 fails the
      // range test, and 3 has gone to the tool groups above.
      static const uint8_t kTail[7] = {0, 0x01, 0x02, 0, 0x1E, 0x1F, 0x20};
      std::string data;
      if (arg >= 1 && arg <= 6) {
        data = Le16(58239) + std::string(2, '\0') + '\xC8';
        data += static_cast<char>(kTail[arg]);
      }
      // The effect ends before the request is sent, and the later end() in RunNpcEffect then does
      // nothing. Argument 2 sends 7F E3 00 00 C8 02; an argument outside 1..6 still sends the
      // command, with empty data.
      end();
      ms->SendCategory163Command(18, data);
    }
    break;
  case 36:
    if (arg == 1) {
      ms->SendExpressService42();
    } else if (arg == 2 || arg == 3 || arg == 6) {
      // Three arguments share one request, and expressMode keeps which of them it was: 2 gives
      // mode 1, 3 gives 2 and 6 gives 3. If the window object does not exist, the request still
      // goes out and the mode is not kept.
      ms->SendExpressService47();
      if (mox_HighLevelSkill)
        mox_HighLevelSkill->expressMode = static_cast<uint8_t>(arg == 2 ? 1 : arg == 3 ? 2 : 3);
    } else if (arg == 4) {
      ms->SendExpressService44();
    } else if (arg == 5) {
      ms->SendExpressService40();
    }
    break;
  case 37:
    if (arg == 1)
      Raw({0x31, 0x1C, 0x01});
    else if (arg == 4)
      Raw({0x31, 0x1C, 0x06});
    else if (arg == 2)
      Tvex_Famous_BuyItem::Open();
    else if (arg == 3)
      Tvex_FamousSelNpc::Open();
    break;
  case 38:
    if (arg == 1 || arg == 2)
      TEminentFight_SelectNpc::Open(static_cast<uint8_t>(arg), 0);
    break;
  case 39:
    // The argument is tested first, so BattleWaits, which prints a line, is not run for an
    // argument that has no battle.
    if (arg != 2 || BattleWaits(51858))
      break;
    if (!OnlineEnough())
      NpcCommandLine(kNotOnline25);
    else
      NpcBattle(480200, 14);
    break;
  case 44:
    if (arg == 1) {
      // The owner is compared with 0 before it is compared with the own organisation. Otherwise a
      // player without one would pass while the headquarters is unowned.
      if (!zu_OrgManager || zu_OrgManager->headquarterOwners[9] == 0 || zu_OrgManager->headquarterOwners[9] != OwnOrg())
        NpcCommandLine("你不是海上总坛组织人员");
      else
        ms->SendHeadquartersWarCommand(70, std::string());
    } else if (arg == 2) {
      if (!zu_CommandForm || !zu_CommandForm->headquartersWarFlag)
        NpcCommandLine("总坛攻防战尚未开始");
      else if (OwnOrg() == 0)
        NpcCommandLine("没有组织无法进入海上攻防战");
      else
        ShowMenu("cwugon2", 280, 140, 326, 295, "总坛攻防战时间已到，欲加入何方？",
                 {"1.加入攻方", "2.加入守方", "3.取消"}, 2, 0, 0, HeadquartersWarSideChoose);
    }
    break;
  case 45:
    if (arg >= 1 && arg <= 3)
      ms->SendCategory166Command(8, std::string(1, static_cast<char>(arg)));
    break;
  case 46:
    // Only one moving arrow exists at a time. It starts from the map view's position at this
    // moment, and a repeat while it is there does nothing.
    if (!mox_MovingArrow && zu_MapCtrl)
      mox_MovingArrow = std::make_unique<Tmox_MovingArrow>(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    break;
  case 47:
    // Only a trap NPC springs, one trap at a time; the NPC hides until the
    // trap has played.
    if (npc && npc->id >= 41234 && npc->id <= 41243 && !mox_MovinGjiguan && !TrapPictureName(arg - 2).empty()) {
      // The trap number is the argument less 2, so argument 5 is trap 3. The check above requires
      // a picture for that number, which keeps numbers without a trap from being cut down to a
      // byte here.
      mox_MovinGjiguan = std::make_unique<Tmox_MovinGjiguan>(static_cast<uint8_t>(arg - 2), npc->X, npc->Y);
      npc->SetShown(0);
    }
    break;
  case 48:
    if (arg >= 1 && arg <= 7)
      ms->SendMapRequest85(std::string(1, static_cast<char>(arg)));
    break;
  case 49:
    if (arg == 1)
      // The request carries "a 32-bit value of the own role" that no role
      // record names; 0 is sent in its place.
      Raw({0x31, 0xAE, 0x03}, Le32(0) + Le32(600) + Le16(arg));
    break;
  case 50:
    // Argument 1 needs item 58988 and opens machine 8; argument 2 needs 25 hours online and 88888
    // in money and opens machine 9. Other arguments fall through the chain and do nothing.
    if (arg == 1 && !Holds(58988))
      NpcCommandLine("身上无拉霸卷");
    else if (arg == 2 && OnlineTime() < 1200)
      NpcCommandLine("上线时数不足");
    else if (arg == 2 && Money() < 88888)
      NpcCommandLine("金钱不足");
    else if (arg == 1 || arg == 2)
      TRav_Laba::Open(arg == 1 ? 8 : 9);
    break;
  case 51:
    // The zodiac guess: 1 opens the sign choice, 2 asks for the draw.
    RunZodiacEvent(arg);
    break;
  case 52:
    if (arg >= 1 && arg <= 3) {
      // Entry 0 is a filler so that the argument can serve as the index; the range test above
      // keeps it within 1..3. Argument 2 needs 400000. The amount is only compared, and the server
      // gets just the argument.
      static const uint32_t kNeed[4] = {0, 200000, 400000, 800000};
      if (!Holds(33250))
        NpcCommandLine("身上无聚宝盒");
      else if (Money() < kNeed[arg])
        NpcCommandLine("金钱不足");
      else
        Raw({0x31, 0xC1, static_cast<uint8_t>(arg)});
    }
    break;
  default: // ids without a command end at once
    break;
  }
}

void RunNpcCommand2(Tzu_SceneCtrl &scene, const TDul_Effect &effect, Tzu_NPC *npc) {
  RunNpcEffect(scene, effect, npc, &RunNpcArgumentCommands);
}

} // namespace

// Puts both entry points into the shared table. The functions have internal linkage, so other
// files reach them only through these pointers, and this must run before the scene meets its first
// NPC command. Calling it again stores the same values.
void RegisterNpcCommands() {
  NpcCommandTable &t = NpcCommands();
  t.run = RunNpcCommand;
  t.run2 = RunNpcCommand2;
}

} // namespace zu
