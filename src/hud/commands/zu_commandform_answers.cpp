// The command menu's answers: what a target picked in the world, a yes/no
// question or a prompt gives back to the commands that asked, and the start
// of a field battle.
#include <initializer_list>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/typed_text.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_car.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::ContestRunning;
using commandform::CursorShape;
using commandform::InnScene;
using commandform::MerchantValue;
using commandform::Own;
using commandform::ResetCursor;
using commandform::SceneNumber;
using commandform::UnderMouse;

namespace {

// Item number InviteToSpar counts in the own character's belongings before a duel in scene 2807.
constexpr uint16_t kLifeAndDeathCard = 37840;

// The own organisation's name, empty without one.
std::string OwnOrgName() { return zu_OrgManager ? zu_OrgManager->NameOf(OwnOrgId()) : std::string(); }

// Before the question whether to attack (or rob) the player `target`, the
// own character stops where it stands and the cursor lets go.
void AskToAttackPlayer(Tzu_CommandForm &menu, int32_t target, const char *question) {
  // Stopping and letting go of the cursor happen even if no question form exists. The target id
  // travels as the question's tag and comes back to AnswerPkPlayer, which looks the player up
  // again. The callback holds the menu by reference, so the menu must outlive the question.
  if (Tzu_Man *own = Own())
    own->StopWalking();
  ResetCursor();
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(target, question, [&menu](bool ok, int32_t tag) { menu.AnswerPkPlayer(ok, tag); });
}

// The player under the mouse, when it may be invited, gets the invitation.
void InvitePickedPlayer(void (Tzu_MsgSender::*invite)(int64_t)) {
  // The cast gives null both for an empty spot and for anything that is not a player, so one test
  // covers both. The member pointer picks the request, which lets trade and rapport share these
  // checks.
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  const int32_t target = ManTargetId(*man);
  if (target == -1)
    return;
  if (zu_MsgSender)
    (zu_MsgSender.get()->*invite)(target);
}

} // namespace

// ---- battle start ----

void Tzu_CommandForm::StartFieldBattle(int32_t target, uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3,
                                       uint16_t objectValue) {
  // Walking ends and the cursor is released before the guards, so both happen even when no battle
  // can start.
  if (Tzu_Man *own = Own())
    own->StopWalking();
  ResetCursor();
  if (!zu_SceneCtrl || !BattleControllerExists() || !zu_MsgSender)
    return;
  // The scene is prepared before the request goes out. The pending mark comes last, and the
  // controller is tested again because sending may run other code.
  zu_SceneCtrl->PrepareFieldBattle(target, 1, kind, f1, f2, f3);
  HudBattle().sendBattleRequest(target, 0, objectValue);
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
}

// ---- picks that start a battle ----

void Tzu_CommandForm::PickChallengeTarget() {
  // Refusals run from the place to the person: scene 66 refuses before anything under the mouse is
  // looked at, an inn refuses once a player is found, and a merchant's look is tested only for a
  // valid target. Only then does a battle of kind 2 start.
  const int32_t scene = SceneNumber();
  if (scene == 66) {
    SystemNote("港口禁止战斗");
    return;
  }
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  if (InnScene(scene)) {
    SystemNote("客栈内无法攻击");
    return;
  }
  const int32_t target = ManClickTargetId(*man);
  if (target == -1)
    return;
  if (MerchantValue(man->GetLook())) {
    SystemNote("无法对商人进行叫战");
    return;
  }
  StartFieldBattle(target, 2, 0, 1, 1);
}

// The three joins differ only in the numbers handed to StartFieldBattle.
void Tzu_CommandForm::PickJoinTarget() { JoinPicked(5, 0, 1, 1); }
void Tzu_CommandForm::PickMultiJoinTarget() { JoinPicked(8, 0, 1, 1); }
void Tzu_CommandForm::PickWatchTarget() { JoinPicked(6, 2, 1, 0); }

// Takes its target from ManStateTargetId, not from ManClickTargetId as a challenge does, and tests
// neither scene nor look.
void Tzu_CommandForm::JoinPicked(uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3) {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  const int32_t target = ManStateTargetId(*man);
  if (target == -1)
    return;
  StartFieldBattle(target, kind, f1, f2, f3);
}

// Routes a click by the cursor's current shape, so it must run before anything resets the cursor.
// Shapes not listed do nothing here, among them 105, which PickSparTarget tests itself.
void Tzu_CommandForm::PickByCursorShape() {
  switch (CursorShape()) {
  case 1:
    PickChallengeTarget();
    break;
  case 2:
    PickPkTarget();
    break;
  case 6:
    PickJoinTarget();
    break;
  case 12:
    PickWatchTarget();
    break;
  case 31:
    PickMultiJoinTarget();
    break;
  default:
    break;
  }
}

// Handles four kinds of object in turn: NPC, cart, hunter, player. The first cast that fits
// decides, and its branch always returns, so the later rules never see that object.
void Tzu_CommandForm::PickPkTarget() {
  TObject *under = UnderMouse();
  if (!under)
    return;
  const int32_t scene = SceneNumber();
  if (scene == 66) {
    SystemNote("港口禁止战斗");
    return;
  }
  const int32_t shape = CursorShape();
  if (auto *npc = dynamic_cast<Tzu_NPC *>(under)) {
    if (npc->id >= 60028 && npc->id <= 60063)
      return;
    // Kind 0 is excluded first, so an NPC of kind 0 never counts as a schoolmate even if the own
    // school number is 0 too.
    if (npc->Kind != 0 && npc->Kind == OwnSchoolId()) {
      if (shape != 2)
        return;
      if (Tzu_Man *own = Own())
        own->StopWalking();
      // The tag is the NPC's Number, not its id, because AnswerPkSchoolNpc finds the NPC again by
      // Number. The cursor keeps its shape until the player agrees.
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(npc->Number, "PK同门派NPC会有严重后果，确定要攻击吗？",
                                    [this](bool ok, int32_t tag) { AnswerPkSchoolNpc(ok, tag); });
      return;
    }
    // Both ranges include their ends: kinds 40 and 56 can be attacked, 41 to 55 cannot.
    const bool attackable = (npc->Kind >= 10 && npc->Kind <= 40) || (npc->Kind >= 56 && npc->Kind <= 64);
    if ((shape != 2 && shape != 10) || !attackable)
      return;
    // The cursor is released before the id test, so an NPC with an id below 10000 uses up the
    // click without a battle.
    ResetCursor();
    if (npc->id < 10000)
      return;
    // Number goes along as the object value, which StartFieldBattle passes on in the battle
    // request.
    StartFieldBattle(npc->id, 1, 0, 0, 1, npc->Number);
    return;
  }
  // Only the valuable convoys and the rich passengers' carts can be robbed.
  if (auto *cart = dynamic_cast<Tzu_Car *>(under)) {
    if (cart->Category != 0 && cart->Category != 6)
      return;
    // A non-zero answer to the query means the experience is below the given 100000 and refuses
    // the robbery.
    if (HudQueryOf("escort combat exp below", 100000) != 0) {
      SystemNote("实战经验不足100000,无法劫镖");
      return;
    }
    // This list is shorter than InnScene: scene 1310, for example, stops an attack on a player but
    // not this robbery.
    if (OneOf(scene, {1309, 3309, 3320})) {
      SystemNote("客栈内无法攻击");
      return;
    }
    if (ContestRunning()) {
      SystemNote("比赛中无法PK其他玩家");
      return;
    }
    // The battle is fought with the cart's owner, so the target is a player and the answer can
    // share AnswerPkPlayer.
    const int32_t target = cart->GetOwnerClickTargetId();
    if (target == -1)
      return;
    AskToAttackPlayer(*this, target, "是否要劫走玩家的镖?");
    return;
  }
  // A hunter is caught with shape 2 or 10 unless it is in states 5 to 7.
  if (auto *hunter = dynamic_cast<Tzu_Hunter *>(under)) {
    hunter->OnCursorClick();
    return;
  }
  auto *man = dynamic_cast<Tzu_Man *>(under);
  // Players need shape 2 exactly; shape 10 serves only for NPCs above. A set PkLocked ends the
  // pick without a note.
  if (!man || shape != 2 || PkLocked)
    return;
  // The experience limit binds a player attack only while the escort state is 2; in other states
  // the second query is not even made.
  if (HudQueryOf("escort state", 1) == 2 && HudQueryOf("escort combat exp below", 100000) != 0) {
    SystemNote("实战经验不足100000,无法劫镖");
    return;
  }
  if (InnScene(scene)) {
    SystemNote("客栈内无法攻击");
    return;
  }
  if (OneOf(scene, {1312, 1315, 2804, 2827, 3312, 3315, 8107, 8116, 8117, 8122}) ||
      (scene >= 10710 && scene <= 10713)) {
    SystemNote("该场景无法攻击");
    return;
  }
  if (ContestRunning()) {
    SystemNote("比赛中无法PK其他玩家");
    return;
  }
  const int32_t target = ManClickTargetId(*man);
  if (target == -1)
    return;
  // Scene 1801 skips the question but not the rules: calling the answer directly still runs its
  // checks on state, merchants, pills and reach.
  if (scene == 1801) {
    AnswerPkPlayer(true, target);
    return;
  }
  AskToAttackPlayer(*this, target, "PK其它玩家会有严重后果，确定要攻击吗？");
}

// Works from the id alone and checks everything anew, since the target may have left or changed
// while the question was open.
void Tzu_CommandForm::AnswerPkPlayer(bool ok, int32_t targetId) {
  if (!ok || !zu_ManManager)
    return;
  const int32_t index = zu_ManManager->IndexOfId(targetId);
  Tzu_Man *target = index >= 0 ? zu_ManManager->GetMan(index) : nullptr;
  // Only a target in state 0 can be attacked; other states end the attempt without a note.
  if (!target || target->State() != 0)
    return;
  if (MerchantValue(target->GetLook())) {
    SystemNote("无法攻击商人");
    return;
  }
  // While either practice pill works on the own character it may not attack.
  if (zu_Role && (zu_Role->PillTimer1On != 0 || zu_Role->PillTimer2On != 0)) {
    SystemNote("药效期间内，不得PK其他玩家");
    return;
  }
  // Reach is tested last, so the merchant and pill notes appear even for a target that cannot be
  // walked to.
  if (!zu_ManManager->CanWalkTo(targetId))
    return;
  StartFieldBattle(targetId, 1, 0, 1, 1);
}

void Tzu_CommandForm::AnswerPkSchoolNpc(bool ok, int32_t mapIndex) {
  if (!ok || mapIndex == -1)
    return;
  // The cast keeps only the low 16 bits, so 65541 would find NPC number 5. The range test on the
  // next line throws such a result away, as it does for negative tags.
  const Tzu_NPC *npc = zu_NPCManager ? zu_NPCManager->FindByNumber(static_cast<uint16_t>(mapIndex)) : nullptr;
  if (!npc || mapIndex < 0 || mapIndex > 65535)
    return;
  ResetCursor();
  if (npc->id < 10000)
    return;
  StartFieldBattle(npc->id, 1, 0, 0, 1, npc->Number);
}

// ---- spar ----

void Tzu_CommandForm::PickSparTarget() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  const int32_t target = ManClickTargetId(*man);
  if (target == -1 || target == OwnRoleId())
    return;
  if (MerchantValue(man->GetLook())) {
    SystemNote("无法与商人进行切磋");
    return;
  }
  // Shape 105 is a separate invitation with its own request and tag 2. It is refused without a
  // note while in a team and never reaches InviteToSpar.
  if (CursorShape() == 105) {
    if (OwnInTeam())
      return;
    ChallengeMode = 2;
    ShowSparWait(ChallengeMode, "等待对方回应中，需扣除一张比武帖", 70);
    if (zu_MsgSender)
      SendDuelInvite(target);
    if (zu_Role)
      zu_Role->waitingAnswer = true;
    return;
  }
  InviteToSpar(target, true);
}

// The request data is the target id as four bytes, low byte first: 1000 becomes E8 03 00 00. Team
// and single invitations send the same data and differ in the command, 23 or 20, and in the tag, 1
// or 0, by which a later cancel finds its counterpart.
void Tzu_CommandForm::InviteToSpar(int32_t targetId, bool duelNeedsCard) {
  std::string data;
  PutI32LE(data, targetId);
  ChallengeMode = 0;
  if (OwnInTeam()) {
    // Only a leader may invite for the team. Both refusals return before the wait form opens and
    // before waitingAnswer is set.
    const Tzu_Man *own = Own();
    if (!own || !own->IsTeamLeader) {
      SystemNote("你不是队长");
      return;
    }
    if (!own->Team || own->Team->Count <= 0) {
      SystemNote("人数不对");
      return;
    }
    ShowSparWait(1, "等待对方回应中", 100);
    if (zu_MsgSender)
      zu_MsgSender->SendContestCommand(23, data);
  } else {
    // Scene 2807 is the life-and-death stage: the duel costs a card.
    if (SceneNumber() == 2807) {
      // A missing role counts as having no card. The refusal appears in the wait form itself, and
      // the return keeps the invitation from being sent. With duelNeedsCard false the card is not
      // counted here.
      if (duelNeedsCard && !(zu_Role && zu_Role->CountItem(kLifeAndDeathCard) > 0)) {
        ShowSparWait(0, "没有生死帖，无法进行生死擂台赛", 70);
        return;
      }
      ShowSparWait(0, "等待对方回应中，需扣除一张生死帖", 70);
    } else {
      ShowSparWait(0, "等待对方回应中", 70);
    }
    if (zu_MsgSender)
      zu_MsgSender->SendContestCommand(20, data);
  }
  // The stage waits for the other player's answer.
  if (zu_Role)
    zu_Role->waitingAnswer = true;
}

void Tzu_CommandForm::ShowSparWait(int32_t tag, const std::string &text, int32_t cancelLeft) {
  if (!Rav_OKCancelForm)
    return;
  // The countdown shows in red; the player can only cancel.
  Rav_OKCancelForm->ShowSeconds = 1;
  // The callback captures nothing and goes through the global menu, so an answer that comes after
  // the menu is gone is dropped.
  Rav_OKCancelForm->AskTimed(tag, text, 60, [](bool ok, int32_t answerTag) {
    if (zu_CommandForm)
      zu_CommandForm->OnSparringWaitAnswered(ok, answerTag);
  });
  // The buttons are changed after the question is opened. Callers choose the Cancel position to go
  // with their text.
  if (Rav_OKCancelForm->OKButton)
    Rav_OKCancelForm->OKButton->Visible = false;
  if (Rav_OKCancelForm->CancelButton)
    Rav_OKCancelForm->CancelButton->Left = cancelLeft;
}

// Command 22 withdraws the single invitation sent with 20, and 25 the team one sent with 23. Tag 2
// sends nothing here.
void Tzu_CommandForm::OnSparringWaitAnswered(bool ok, int32_t tag) {
  if (ok || !zu_MsgSender)
    return;
  // Cancel, or the countdown's end, withdraws the invitation.
  if (tag == 0)
    zu_MsgSender->SendContestCommand(22, std::string());
  else if (tag == 1)
    zu_MsgSender->SendContestCommand(25, std::string());
}

// ---- other picks ----

void Tzu_CommandForm::PickEmoteTarget() {
  // Without a player under the mouse the target is 0 and the action is still sent. The emote is
  // played locally only towards another player, not when the own character is picked.
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  const int32_t target = man ? man->RoleId : 0;
  if (man && !man->IsOwn())
    if (Tzu_Man *own = Own())
      own->PlayEmote(EmoteCode, target);
  // The ids are copied one by one because the request takes 64-bit ids while the nearby list
  // yields 32-bit ones.
  std::vector<int64_t> ids;
  for (int32_t id : NearbyRoleIds(250))
    ids.push_back(id);
  if (zu_MsgSender)
    zu_MsgSender->SendCharacterAction(target, EmoteCode, ids);
}

void Tzu_CommandForm::PickEvaluateTarget() {
  TObject *under = UnderMouse();
  if (auto *man = dynamic_cast<Tzu_Man *>(under)) {
    if (man->IsOwn())
      return;
    // EvaluatedName changes only when the name is known; otherwise it keeps its earlier value,
    // while the request goes out all the same.
    std::string name;
    if (KnownPlayerName(man->RoleId, name))
      EvaluatedName = name;
    if (zu_MsgSender)
      zu_MsgSender->SendInspect(man->RoleId);
  } else if (auto *npc = dynamic_cast<Tzu_NPC *>(under)) {
    EvaluatedName = npc->Name;
    // NPC ids are sent with 100000000 added, player ids unchanged: NPC 20001 goes out as
    // 100020001.
    if (zu_MsgSender)
      zu_MsgSender->SendInspect(static_cast<int64_t>(npc->id) + 100000000);
  }
}

void Tzu_CommandForm::PickRecruitTarget() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  // Role ids 100 to 400 are passed over without a note, before the team test could show one.
  if (man->RoleId >= 100 && man->RoleId <= 400)
    return;
  // The people model names a join permission of its own, but no rule for it
  // is given, so only the checks here refuse.
  if (man->IsOwn() || man->Team) {
    SystemNote("所选对象无法加入队伍");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendTeamInvite(man->RoleId);
}

void Tzu_CommandForm::PickExpelTarget() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man)
    return;
  const Tzu_Man *own = Own();
  // Membership is judged by comparing the two Team pointers, so both characters must refer to the
  // same team object.
  if (man->IsOwn() || !own || man->Team != own->Team) {
    SystemNote("所选对象无法加入队伍");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendTeamMemberCommand(man->RoleId);
}

void Tzu_CommandForm::PickIntimidateTarget() {
  auto *npc = dynamic_cast<Tzu_NPC *>(UnderMouse());
  if (!npc)
    return;
  // The target is remembered before the id test, so both fields change even for an NPC with id
  // 40001 or more, to which nothing is sent.
  CommandTargetId = npc->id;
  CommandTargetIndex = npc->Number;
  if (npc->id >= 40001)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendNpcCommand104(npc->id);
}

void Tzu_CommandForm::PickBegTarget() {
  auto *npc = dynamic_cast<Tzu_NPC *>(UnderMouse());
  // Same id limit as for intimidating, but the target is not remembered.
  if (!npc || npc->id >= 40001)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendNpcCommand143(npc->id);
}

void Tzu_CommandForm::PickAlmsTarget() {
  auto *npc = dynamic_cast<Tzu_NPC *>(UnderMouse());
  if (!npc)
    return;
  // The kind is tested before the id, so an NPC of kind 12 brings up the note even when its id is
  // above the limit.
  if (npc->Kind >= 10 && npc->Kind <= 37) {
    SystemNote("你找错对象了");
    return;
  }
  if (npc->id >= 40001)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendNpcCommand154(npc->id);
}

void Tzu_CommandForm::PickTradeTarget() { InvitePickedPlayer(&Tzu_MsgSender::SendTradeInvite); }

void Tzu_CommandForm::PickRapportTarget() { InvitePickedPlayer(&Tzu_MsgSender::SendCombinationInvite); }

// ---- prompts and questions ----

void Tzu_CommandForm::AnswerTeamName(bool ok, const std::string &name) {
  // An answer given while riding a cart is dropped like a cancel.
  if (!ok || (zu_Role && zu_Role->RidingCart != 0))
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendSelectionAnswer(name);
}

void Tzu_CommandForm::AnswerDiplomacy(int32_t kind, bool ok, const std::string &text) {
  if (!ok)
    return;
  const std::string own = OwnOrgName();
  // Trimming serves only the comparison; what is sent further down is the text as typed. Kind 4 is
  // compared untrimmed, so blanks around the name count there.
  const std::string compared = kind == 4 ? text : Trim(text);
  if (compared.empty()) {
    SystemNote("组织名字不能空白");
    return;
  }
  // Without an own organisation the name is empty, and the test for naming oneself is skipped.
  if (!own.empty() && compared == own) {
    // The kind is the index: 1 war, 2 aid, 3 peace, 4 alliance. The empty first entry only fills
    // place 0, and the range test keeps other kinds from reading outside the table.
    static const char *const kSelf[] = {"", "不能跟自己宣战", "不能跟自己求援", "不能跟自己谈和", "不能跟自己结盟"};
    if (kind >= 1 && kind <= 4)
      SystemNote(kSelf[kind]);
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOrgDiplomacy(kind, TypedTextToServer(text, TypedTextForm::AsTyped));
  // Kinds other than 4 set the mark, even when no sender exists.
  if (kind != 4)
    DiplomacySent = 1;
}

void Tzu_CommandForm::AnswerCorpseAuthorisation(bool ok, const std::string &text) {
  if (!ok)
    return;
  const std::string name = Trim(text);
  if (name.empty()) {
    SystemNote("姓名不能空白");
    return;
  }
  int32_t roleId = 0;
  if (!KnownPlayerId(name, roleId)) {
    SystemNote("此人目前不在线上");
    return;
  }
  // Naming oneself sends 0 in place of the own role id.
  if (zu_MsgSender)
    zu_MsgSender->SendCorpseAuthorisation(roleId == OwnRoleId() ? 0 : roleId);
}

namespace {

bool AcceptableName(const std::string &text) {
  // Without a stage session no word counts as forbidden, and only the test for blanks remains.
  const bool forbidden = StageSession() && StageSession()->ContainsForbiddenWord(text);
  return !forbidden && Tzu_CommandForm::HasNoBlankChars(text);
}

} // namespace

void Tzu_CommandForm::AnswerNickname(bool ok, const std::string &text) {
  if (!ok)
    return;
  if (!AcceptableName(text)) {
    SystemNote("不正确的新外号");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCommandText(TypedTextToServer(text, TypedTextForm::AsTyped));
}

void Tzu_CommandForm::FeedAmountAnswer(bool ok, int32_t amount) {
  // A text that is no number comes as a negative amount and sends nothing.
  if (!ok || amount < 0)
    return;
  // Only items matching the used one in id, value and quality count. Without a role the count is
  // 0, so every amount is refused below.
  const uint16_t held = zu_Role ? zu_Role->CountItemExact(UsedItemId, UsedItemValue, UsedItemQuality) : 0;
  // Only 1 up to what is carried (at most 250) is fed.
  if (amount < 1 || amount > held || amount > 250) {
    SystemNote("请输入正确数字");
    return;
  }
  // The length is given so that exactly these two bytes start the request. Item id and amount
  // follow as 16-bit values, low byte first, six bytes in all. The amount is at most 250 here, so
  // the cast loses nothing.
  std::string request("\x9B\x40", 2);
  PutU16LE(request, UsedItemId);
  PutU16LE(request, static_cast<uint16_t>(amount));
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(request);
}

// Passes the answer on with 37750 as the item number.
void Tzu_CommandForm::AnswerRename(bool ok, const std::string &text) { AnswerRenameItem(ok, text, 37750); }

void Tzu_CommandForm::AnswerCancelRapport(bool ok) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendCombinationCommand(4);
}

void Tzu_CommandForm::AnswerMailAll(bool ok) {
  if (!ok)
    return;
  // The bird is marked busy before the mail request goes out, and also when there is no sender.
  if (zu_ControlForm && zu_ControlForm->Bird)
    zu_ControlForm->Bird->Busy = 3;
  if (zu_MsgSender)
    zu_MsgSender->SendOrgMassMail();
}

void Tzu_CommandForm::AnswerRecallHead(bool ok) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendOrgLeaderVote(1);
}

} // namespace zu
