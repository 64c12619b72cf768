/*
 * Runs the client side of the master and apprentice services as a chain of lists, map picks and
 * requests. An opener fills a paper list and hangs a Choose method of TRav_Form on it; the chosen
 * line then opens another list, sends a request or arms a target pick, whose callback reads the
 * character under the mouse and checks him before sending. LearningState carries what must survive
 * between these steps, such as the purpose of the apprentice list and which window waits for an
 * answer. Failed checks mostly end in a system line through Refuse, and no request is sent.
 */
#include "features/services/teaching/master_services.h"

#include <cstdlib>
#include <vector>

#include "base/le.h"
#include "data/session/stored_items.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/kf_teaching_tables.h"
#include "features/growth/trav_studywugon.h"
#include "features/services/teaching/teaching_arts.h"
#include "features/services/teaching/tmox_learnrestriction.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {
namespace mastersvc {

// The number of entries read from zu_Role->Apprentices; the loops and the bounds check below index
// that array up to this limit.
constexpr int32_t kApprenticeRecords = 100;

// Returns nothing, so a void caller can report and leave in one statement with "return
// Refuse(...)".
void Refuse(const char *text) { TeachingLine(text, 0); }

// Four bytes, low byte first: id 258 becomes 02 01 00 00.
std::string IdField(int32_t id) {
  std::string s;
  PutI32LE(s, id);
  return s;
}

void SendApprentice(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendApprenticeCommand(sub, data);
}

void SendApprenticeList(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendApprenticeListCommand(sub, data);
}

// The character under the mouse, null for anything else.
Tzu_Man *PickedMan() { return zu_MenuHandler ? dynamic_cast<Tzu_Man *>(zu_MenuHandler->Hover) : nullptr; }

const Tzu_Player *KnownPlayer(int32_t id) {
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(id)) : nullptr;
}

// A player missing from the registry counts as school 0, the value that also means no school.
// Someone who has a school therefore sees him as an outsider.
uint16_t SchoolOf(int32_t id) {
  const Tzu_Player *p = KnownPlayer(id);
  return p ? p->schoolId : 0;
}

// The callback gets no argument: it asks PickedMan for the target when it runs, so the choice
// depends on the mouse position at that moment and not at arming.
void ArmPick(void (*callback)()) {
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(6);
  zu_Cursor->BeginTargetPick([callback] { callback(); });
}

// The master's lists stand on the martial-arts paper.
TRav_Form &BeginLayoutA(const std::string &title) { return BeginPaperList(title); }
void ShowLayoutA(TRav_Form &f) { ShowPaperList(f); }

void OpenApprenticeList(bool viewOnly) {
  if (!Rav_Form || !zu_Role)
    return;
  TRav_Form &f = BeginLayoutA("徒弟名单");
  // The first record with RoleId 0 ends the list. Records are added without gaps, so line n is
  // record n - 1, which ChooseApprentice relies on; skipping empty records instead would shift the
  // numbers.
  for (int32_t i = 0; i < kApprenticeRecords; ++i) {
    const TRoleApprentice &a = zu_Role->Apprentices[i];
    if (a.RoleId == 0)
      break;
    f.AddLine(a.Name);
  }
  if (viewOnly)
    f.HoverHighlight = false;
  else
    f.OnChoose = [](int32_t line) { Rav_Form->ChooseApprentice(line); };
  ShowLayoutA(f);
}

// The flag is set before the two requests go out, so that it already stands when their answers
// arrive. Index 1 selects the information window, while PickMasterToLearnFrom sets index 0 for the
// same pair of requests.
void LookUpMaster(int32_t id) {
  LearningState.QueriedPlayer = id;
  // The answers (185/12 and 185/15) go to the information window.
  LearningState.masterLearningFlags[1] = 1;
  SendApprentice(20, IdField(id));
  SendApprentice(6, IdField(id));
}

// Both ends of a range belong to it: 1321 is inside and 1322 is not. The gaps at 8119 and 8125 are
// outside as well.
bool InSceneRanges(int32_t s) {
  static const int32_t kRanges[][2] = {{1309, 1321}, {2804, 2804}, {2822, 2833}, {3309, 3317},  {3320, 3321},
                                       {8107, 8118}, {8120, 8124}, {8126, 8131}, {23000, 24999}};
  for (const auto &r : kRanges)
    if (s >= r[0] && s <= r[1])
      return true;
  return false;
}

} // namespace mastersvc
} // namespace

// Lines count from 1 in the order in which OpenMasterMenu adds them, so a line inserted there
// means renumbering the cases here.
void TRav_Form::ChooseMasterMenu(int32_t line) {
  using namespace mastersvc;
  switch (line) {
  case 1:
    SendApprentice(20, IdField(Tzu_Role::OwnId()));
    OpenWuGonTrain();
    return;
  case 2: {
    SendApprentice(20, IdField(Tzu_Role::OwnId()));
    TRav_Form &f = BeginLayoutA("传 授 武 功 学 习 条 件 设 定");
    f.OnChoose = [](int32_t n) { Rav_Form->ChooseTeachingArt(n); };
    // The list stops at the first empty name, so a line number still leads straight to the
    // TeachList row that ChooseTeachingArt reads.
    if (const TTeachingTables *t = TeachTables())
      for (int32_t r = 0; r < Tmox_WuGonTrain::kEditedRows && !t->TeachList[r].Name.empty(); ++r)
        f.AddLine(t->TeachList[r].Name);
    ShowLayoutA(f);
    return;
  }
  case 3: {
    // Taking an apprentice needs a teaching list that is ready and option 79 switched on; only
    // then does the cursor change to the pick.
    const TTeachingTables *t = TeachTables();
    if (!t || t->TeachListReady == 0)
      return Refuse("你已经达到师父的条件 但你还没有设定武功传授");
    if (!zu_GameSet || !zu_GameSet->OptionOn(79))
      return Refuse("请先打开师徒关系开关");
    ArmPick(PickApprenticeCandidate);
    return;
  }
  case 4:
  case 5:
    LearningState.ApprenticeListMode = static_cast<uint8_t>(line == 4 ? 2 : 3);
    if (!MasterHasSchool())
      return Refuse("你没有门派 无法使用此指令");
    if (!zu_Role || zu_Role->CountApprentices() == 0)
      return Refuse("你没有徒弟 无法使用此指令");
    OpenApprenticeList(false);
    return;
  case 6:
    LearningState.ApprenticeListMode = 1;
    if (!zu_Role || zu_Role->CountApprentices() == 0)
      return Refuse("你没有徒弟 无法使用此指令");
    // The fame limit binds only a master who has a school: 1999 is refused and 2000 passes, while
    // a master without a school is not asked for fame.
    if (MasterHasSchool() && zu_Role->Fame < 2000)
      return Refuse("名声低于2000不能开除徒弟");
    OpenApprenticeList(false);
    return;
  case 7:
    OpenApprenticeList(true);
    return;
  default:
    return;
  }
}

void TRav_Form::ChooseTeachingArt(int32_t line) {
  const TTeachingTables *t = TeachTables();
  if (!t || line < 1 || line > TTeachingTables::kArts)
    return;
  const TTeachEntryRec &row = t->TeachList[line - 1];
  // Basic arts follow the system's own learning conditions, so they are refused with a message. A
  // row with id 0 is ignored silently, and any other art opens the condition window.
  if (row.Id >= 8001 && row.Id <= 8015) {
    mastersvc::Refuse("基本武功学习条件比照系统设定");
    return;
  }
  if (row.Id == 0)
    return;
  OpenLearnRestriction(row.Id, row.Name);
}

void TRav_Form::ChooseApprentice(int32_t line) {
  if (!zu_Role || line < 1 || line > mastersvc::kApprenticeRecords)
    return;
  // The record is read again at the click and not taken from the line shown, so a record emptied
  // in the meantime sends nothing. Mode 1 identifies the apprentice by id, modes 2 and 3 by name.
  const TRoleApprentice &a = zu_Role->Apprentices[line - 1];
  if (a.RoleId == 0)
    return;
  switch (LearningState.ApprenticeListMode) {
  case 1:
    mastersvc::SendApprenticeList(9, mastersvc::IdField(a.RoleId));
    return;
  case 2:
    mastersvc::SendApprenticeList(10, a.Name);
    return;
  case 3:
    mastersvc::SendApprenticeList(11, a.Name);
    return;
  default:
    return;
  }
}

void TRav_Form::ChooseMasterQueryWay(int32_t line) {
  if (line == 1)
    mastersvc::ArmPick(PickMasterToQuery);
  else if (line == 2 && zu_TextInputForm)
    zu_TextInputForm->AskText("请输入师父玩家的名字", [](bool ok, const std::string &t) { AskMasterByName(ok, t); });
}

void OpenMasterMenu() {
  if (!Rav_Form)
    return;
  TRav_Form &f = mastersvc::BeginLayoutA("为人师表");
  for (const char *line : {"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"})
    f.AddLine(line);
  f.OnChoose = [](int32_t n) { Rav_Form->ChooseMasterMenu(n); };
  mastersvc::ShowLayoutA(f);
}

void BecomeTeacher() {
  if (zu_MsgSender)
    zu_MsgSender->SendBecomeTeacher();
  OpenMasterMenu();
}

void OpenMasterQueryWays() {
  if (!Rav_Form)
    return;
  TRav_Form &f = mastersvc::BeginLayoutA("请选择");
  f.AddLine("直接点选玩家");
  f.AddLine("输入玩家名字");
  f.OnChoose = [](int32_t n) { Rav_Form->ChooseMasterQueryWay(n); };
  mastersvc::ShowLayoutA(f);
}

void StartMasterPick() { mastersvc::ArmPick(PickMasterCandidate); }

void StartLearnFromMasterPick() { mastersvc::ArmPick(PickMasterToLearnFrom); }

void PickApprenticeCandidate() {
  Tzu_Man *man = mastersvc::PickedMan();
  if (!man || man->IsOwn() || !zu_Role)
    return;
  // The test against 0 keeps an empty record from matching a character whose id is 0.
  for (int32_t i = 0; i < mastersvc::kApprenticeRecords; ++i)
    if (zu_Role->Apprentices[i].RoleId != 0 && zu_Role->Apprentices[i].RoleId == man->RoleId)
      return mastersvc::Refuse("他已经是你的徒弟了");
  const Tzu_Player *p = mastersvc::KnownPlayer(man->RoleId);
  // The registry's look is preferred; the character on the map supplies it only when the player is
  // not registered.
  const uint8_t look = p ? p->look : man->GetLook();
  if (IsMerchantShape(look))
    return mastersvc::Refuse("商人无法拜师");
  mastersvc::SendApprentice(8, mastersvc::IdField(man->RoleId));
}

void PickMasterCandidate() {
  Tzu_Man *man = mastersvc::PickedMan();
  if (!man || man->IsOwn() || !zu_Role)
    return;
  const uint16_t own = zu_Role->GetFactionId();
  // A player without a school may ask anyone. With own school 3, a candidate of school 5 is
  // refused, and so is one who is not in the registry.
  if (own != 0 && mastersvc::SchoolOf(man->RoleId) != own)
    return mastersvc::Refuse("只能拜同门派的人为师");
  mastersvc::SendApprentice(7, mastersvc::IdField(man->RoleId));
}

void PickMasterToQuery() {
  Tzu_Man *man = mastersvc::PickedMan();
  if (!man || man->IsOwn())
    return;
  mastersvc::LookUpMaster(man->RoleId);
}

void AskMasterByName(bool ok, const std::string &name) {
  if (!ok)
    return;
  // Without a player manager nobody is found, and the answer is the same as for a player who is
  // not online.
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p)
    return mastersvc::Refuse("此人目前不在线上");
  if (p->roleId == Tzu_Role::OwnId())
    return mastersvc::Refuse("不能查询自己");
  mastersvc::LookUpMaster(p->roleId);
}

void PickMasterToLearnFrom() {
  // Cleared first, so a pick that hits no character leaves no old target behind. The new target is
  // stored before the checks and stays set even when one of them refuses.
  LearningState.LearningTarget = 0;
  Tzu_Man *man = mastersvc::PickedMan();
  if (!man || !zu_Role)
    return;
  LearningState.LearningTarget = man->RoleId;
  if (man->IsOwn())
    return;
  if (mastersvc::SchoolOf(man->RoleId) != zu_Role->GetFactionId())
    return mastersvc::Refuse("只能跟同门派的人学武消点");
  // While schoolJoined is 1, belonging to the same school is not enough: only the own master's id
  // passes.
  if (zu_FactionManager && zu_FactionManager->schoolJoined == 1 && man->RoleId != zu_Role->MasterRoleId)
    return mastersvc::Refuse("你是见习生只能跟师父学武消点");
  if (!mastersvc::InSceneRanges(WorldSceneNumber()))
    return mastersvc::Refuse("必须在家里面或各城镇内景才能向师父学武消点");
  // Walking stops before the last checks, so the character stands still even if one of them ends
  // the attempt.
  if (Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
    own->StopWalking();
  if (OwnCondition(9) > 70)
    return mastersvc::Refuse("昏迷中......");
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // An open study window or membership in a team ends the attempt without a message.
  if (Rav_StudyWugon || (own && own->Team))
    return;
  LearningState.LearningRequested = 1;
  // The answers (185/12) go to the learning window, for this master.
  LearningState.masterLearningFlags[0] = 1;
  LearningState.learningMasterId = man->RoleId;
  mastersvc::SendApprentice(20, mastersvc::IdField(man->RoleId));
  mastersvc::SendApprentice(6, mastersvc::IdField(man->RoleId));
}

// The data is five bytes, the asker's id and the answer: yes to id 258 gives 02 01 00 00 01.
void AnswerApprenticeRequest(bool ok) {
  std::string data = mastersvc::IdField(StageApprentice.InviterId);
  PutU8(data, static_cast<uint8_t>(ok ? 1 : 2));
  mastersvc::SendApprentice(16, data);
}

// The limits themselves still count as near: on kind 0 an offset of 130 and 115 passes, 130 and
// 116 does not. On a kind not named here nobody is near.
bool MasterComesNear(int32_t dx, int32_t dy, int32_t sceneKind) {
  if (sceneKind == 0)
    return std::abs(dx) <= 130 && std::abs(dy) <= 115;
  if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8)
    return std::abs(dx) <= 100 && std::abs(dy) <= 75;
  return false;
}

// Plays the bow locally and reports it together with the ids of the people around. BowedToMaster
// is set at the end and blocks further calls, so the bow is made once until something resets it.
void BowToMasterWhenNear() {
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own || !zu_Role || LearningState.BowedToMaster != 0)
    return;
  constexpr int32_t kBow = 27;
  const int32_t master = zu_Role->MasterRoleId;
  uint8_t count = 0;
  std::vector<int32_t> nearby;
  // The limit of 255 is the largest number the 8-bit count can hold; the list is then sized to
  // that count before it is sent.
  zu_ManManager->ListNearbyIds(count, nearby, 255);
  nearby.resize(count);
  own->PlayEmote(kBow, master);
  if (zu_MsgSender)
    zu_MsgSender->SendCharacterAction(master, kBow, std::vector<int64_t>(nearby.begin(), nearby.end()));
  LearningState.BowedToMaster = 1;
}

} // namespace zu
