// The answers the command menu gives for other parts: the yes/no questions
// of server messages, map events and item use, the school member prompts,
// the picks other parts arm, the end of a cursor command and the firework
// launcher.
#include <algorithm>
#include <initializer_list>

#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/tdul_eventpack.h"
#include "scene/tparticlesystem.h"
#include "scene/zu_scene.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::I32;
using commandform::MerchantValue;
using commandform::Own;
using commandform::ResetCursor;
using commandform::UnderMouse;

namespace {

// Yes travels as 1 and no as 2, so a refusal is still a nonzero value. The team invitation does
// not use this code: it sends 1 for yes and 0 for no.
uint8_t YesNo(bool ok) { return ok ? 1 : 2; }

// A known player of the name (letter case ignored), nil when none.
Tzu_Player *KnownPlayerNamed(const std::string &name) {
  // The result may be nil, with no player manager or no such player, so callers test it before
  // use. The look-up reports nothing by itself; the notes come from the callers.
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name)) : nullptr;
}

// The name a member prompt sends: its first 16 bytes.
std::string MemberName(const std::string &text) { return text.substr(0, std::min<std::size_t>(text.size(), 16)); }

// The player a head's school command aims at: one online of the own school;
// otherwise a note says which it is not, and nil.
const Tzu_Player *OnlineSchoolMember(const std::string &name) {
  const Tzu_Player *p = KnownPlayerNamed(name);
  if (!p) {
    SystemNote("此人不在线上");
    return nullptr;
  }
  // Both refusals have written their note by the time nil is returned, so a caller just stops and
  // adds no message of its own.
  if (p->schoolId != OwnSchoolId()) {
    SystemNote("此人非本门派");
    return nullptr;
  }
  return p;
}

// A map position of a character: the work position while the own character
// works, else where it stands.
void PositionOf(const Tzu_Man &man, int64_t &x, int64_t &y) {
  x = man.GetX();
  y = man.GetY();
}

} // namespace

// ---- yes/no answers ----

void Tzu_CommandForm::AnswerTeamInvite(bool ok, int32_t inviterId) {
  // A refusal, or an acceptance while riding, is answered with 0. The riding test stands after the
  // refusal so that its note reaches a player who tried to accept and not one who declined.
  if (!zu_MsgSender)
    return;
  if (!ok) {
    zu_MsgSender->SendTeamInviteAnswer(0, inviterId);
    return;
  }
  if (const Tzu_Man *own = Own(); own && own->Riding) {
    zu_MsgSender->SendTeamInviteAnswer(0, inviterId);
    SystemNote("骑马不可组队");
    return;
  }
  // An inviter found in animation state 2 or 3 gets no answer, neither 1 nor 0. An inviter the
  // manager does not find does not stop the acceptance.
  if (zu_ManManager) {
    const Tzu_Man *inviter = zu_ManManager->GetMan(zu_ManManager->IndexOfId(inviterId));
    if (inviter && (inviter->Anim == 2 || inviter->Anim == 3))
      return;
  }
  zu_MsgSender->SendTeamInviteAnswer(1, inviterId);
  // The study window is not a registered form yet; freeing it is all its
  // closing takes.
  if (HudWindowExists("study wugon")) {
    CloseHudWindow("study wugon");
    // The running scene effect is ended only when the study window was open; joining a team
    // otherwise leaves the scene's effect alone.
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
  }
}

void Tzu_CommandForm::AnswerRequest49(bool ok, int32_t tag) {
  if (zu_MsgSender)
    zu_MsgSender->SendAnswer49(YesNo(ok), tag);
}

void Tzu_CommandForm::AnswerRequest137(bool ok, int32_t tag) {
  // The tag is the kind of diplomacy being answered, and values outside 1 to 4 are dropped.
  // QuestionText is read now, not when the question was put, so it must still hold the text
  // belonging to this question.
  if (tag < 1 || tag > 4 || !zu_MsgSender)
    return;
  zu_MsgSender->SendOrgDiplomacyAnswer(tag, YesNo(ok), QuestionText);
}

void Tzu_CommandForm::AnswerRequest138Sub12(bool ok, int32_t tag) {
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageValue(tag, YesNo(ok));
}

void Tzu_CommandForm::AnswerMap4345Event(bool ok, int32_t) {
  // The scene is checked when the answer arrives, not when the question was asked: a yes given
  // after leaving scene 4345 runs no event.
  if (!ok || OwnSceneNumber() != 4345)
    return;
  // The event runs with the first entry of the NPC manager as its source, so without that entry
  // nothing is started.
  Tzu_NPC *first = zu_NPCManager ? zu_NPCManager->Get(0) : nullptr;
  if (first && Dul_Event)
    Dul_Event->RunEventFor(17, TDul_Source{first, -1});
}

void Tzu_CommandForm::AnswerRequest148Sub2(bool ok, int32_t tag) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(2, tag, YesNo(ok), std::string());
}

void Tzu_CommandForm::AnswerInviteNamedPlayer(bool ok, int32_t) {
  if (!ok || !zu_Role)
    return;
  // The partner is known by name here, while the message needs a role id. The name is therefore
  // looked up at answer time, and a player who has gone offline meanwhile ends in the note.
  const Tzu_Player *p = KnownPlayerNamed(zu_Role->EventPartnerName);
  if (!p) {
    SystemNote("此人目前不在线上");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageCode(11, I32(p->roleId));
}

void Tzu_CommandForm::AnswerRequest138Sub18(bool ok, int32_t) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendMarriageCode(18, std::string());
}

void Tzu_CommandForm::AnswerRequest158Sub72(bool ok, int32_t) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendFeatureRequest72();
}

void Tzu_CommandForm::AnswerRequest158Sub82(bool ok, int32_t) {
  if (!ok || !zu_MsgSender)
    return;
  // The payload is five bytes in a fixed order: two 16-bit values, low byte first, then one byte.
  // Values 1 and 2 with byte 3 give 01 00 02 00 03. The three members must keep the item's data
  // until the question is answered.
  std::string data;
  PutU16LE(data, ItemAnswerValue1);
  PutU16LE(data, ItemAnswerValue2);
  PutU8(data, ItemAnswerByte);
  zu_MsgSender->SendFeatureRequest82(data);
}

void Tzu_CommandForm::AnswerRunCommand3009(bool ok, int32_t) {
  if (ok)
    RunCommand(3009);
}

// Yes and no do the same here: command 33 is sent either way, and the question window is hidden if
// it is still showing.
void Tzu_CommandForm::AnswerRequest161Sub33(bool, int32_t) {
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(33, std::string());
  if (Rav_OKCancelForm && Rav_OKCancelForm->Visible && zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(Rav_OKCancelForm, false);
}

void Tzu_CommandForm::AnswerHandOverHead(bool ok, int32_t) {
  // The target comes from SchoolActionTarget, which AnswerHandOverTarget filled before it asked
  // for confirmation. The title prompts keep their target in the same member.
  if (ok && zu_MsgSender)
    zu_MsgSender->SendFactionCommand(6, I32(SchoolActionTarget));
}

void Tzu_CommandForm::AnswerRoleDeleted() {
  // The connection is dropped before the closing hook runs. The hook is optional, so it is tested
  // before the call.
  if (zu_Commute)
    zu_Commute->Disconnect();
  if (StageLinks().closeAfterDisconnect)
    StageLinks().closeAfterDisconnect();
}

// ---- the school member prompts ----

void Tzu_CommandForm::AnswerSchoolTitleTarget(bool ok, const std::string &text) {
  if (!ok || text.empty())
    return;
  const Tzu_Player *p = OnlineSchoolMember(text);
  if (!p)
    return;
  // The role id is kept rather than the name, because the title is typed on a second prompt and
  // AnswerSchoolTitle needs to know whom it is for.
  SchoolActionTarget = p->roleId;
  TRav_TextInputForm *prompt = OpenNamePrompt(0);
  // Titles are limited to 8 on an editor that name prompts use with 16. AnswerSchoolTitle has to
  // put the 16 back, or the next name typed there would be cut short.
  if (prompt->Editor)
    prompt->Editor->SetMaxLength(8);
  prompt->AskText("请输入要给门派弟子的封号",
                  [this](bool yes, const std::string &title) { AnswerSchoolTitle(yes, title); });
}

void Tzu_CommandForm::AnswerSchoolTitle(bool ok, const std::string &text) {
  // The limit is restored before the tests below, so that a cancelled or empty title leaves the
  // editor ready for names too.
  if (Rav_TextInputForm && Rav_TextInputForm->Editor)
    Rav_TextInputForm->Editor->SetMaxLength(16);
  if (!ok || text.empty() || !zu_MsgSender)
    return;
  zu_MsgSender->SendFactionCommand(13, I32(SchoolActionTarget) + text);
}

void Tzu_CommandForm::AnswerWarnMember(bool ok, const std::string &text) {
  if (!ok || text.empty())
    return;
  // The name is cut once, before the look-up, so the player checked here and the name sent below
  // are the same. A text of 20 bytes is looked up and sent as its first 16.
  const std::string name = MemberName(text);
  // An unknown name is not refused: it skips these checks and goes to the server as typed. The
  // checks catch what the client can tell about a player it knows: another school, the head
  // himself, or his own master.
  if (const Tzu_Player *p = KnownPlayerNamed(name)) {
    if (p->schoolId != OwnSchoolId()) {
      SystemNote("此人非本门派");
      return;
    }
    if (p->roleId == OwnRoleId()) {
      SystemNote("掌门不能警告自己");
      return;
    }
    // A master id of 0 means there is no master, so it must not be compared with the player's id.
    if (zu_Role && zu_Role->MasterRoleId != 0 && p->roleId == zu_Role->MasterRoleId) {
      SystemNote("不能警告自己的师父");
      return;
    }
  }
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(26, name);
}

void Tzu_CommandForm::AnswerUnwarnMember(bool ok, const std::string &text) {
  if (ok && !text.empty() && zu_MsgSender)
    zu_MsgSender->SendFactionCommand(30, MemberName(text));
}

void Tzu_CommandForm::AnswerHandOverTarget(bool ok, const std::string &text) {
  if (!ok || text.empty())
    return;
  const std::string name = MemberName(text);
  const Tzu_Player *p = OnlineSchoolMember(name);
  if (!p)
    return;
  // The target is stored before the confirmation opens, since the yes arrives later through
  // AnswerHandOverHead, which gets no name or id passed to it.
  SchoolActionTarget = p->roleId;
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定要把掌门的位置让给" + name + "(会扣名声喔)",
                                [this](bool yes, int32_t tag) { AnswerHandOverHead(yes, tag); });
}

// ---- picks other parts arm ----

void Tzu_CommandForm::PickProposalTarget() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man || man->IsOwn())
    return;
  // The shape is tested only for a character the manager still lists. The check comes before the
  // player look-up, so such a target is told why it is refused, whereas an unknown player is
  // passed over silently.
  if (zu_ManManager && zu_ManManager->IndexOfId(man->RoleId) >= 0 && MerchantValue(man->GetShape())) {
    SystemNote("选择的对象无法联姻");
    return;
  }
  if (!zu_PlayerManager || !zu_PlayerManager->FindPlayer(man->RoleId))
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendProposeTarget(man->RoleId);
  SystemNote("讯息已送出等待回应");
}

void Tzu_CommandForm::PickRequest138Sub14Target() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man || man->IsOwn() || !zu_PlayerManager || !zu_PlayerManager->FindPlayer(man->RoleId))
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendMarriageTarget14(man->RoleId);
}

// The refusals here end in CancelCursorCommand, which stops the lift-off and tells the server. The
// successful path sends command 9 and leaves cursor and lift-off as they are, for the spouse's
// reply is still awaited.
void Tzu_CommandForm::PickSpouseForLove() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  if (!man) {
    CancelCursorCommand();
    return;
  }
  if (!zu_Role || man->RoleId != zu_Role->SpouseId) {
    SystemNote("对方必须是自己的配偶");
    CancelCursorCommand();
    return;
  }
  const Tzu_Man *own = Own();
  if (man->IsOwn() || !own) {
    CancelCursorCommand();
    return;
  }
  int64_t ox = 0, oy = 0, tx = 0, ty = 0;
  PositionOf(*own, ox, oy);
  PositionOf(*man, tx, ty);
  // The two shapes must lie on different sides of 128. Shapes 5 and 130 pass; 5 and 60, or 130 and
  // 140, are refused.
  if ((own->GetShape() < 128) == (man->GetShape() < 128)) {
    SystemNote("请选择适当人选");
    CancelCursorCommand();
    return;
  }
  const int64_t dx = tx - ox, dy = ty - oy;
  // This test picks the message rather than the outcome, since the box below is stricter: its
  // corner, 85 by 40, gives 7225 + 1600 = 8825. An offset of 100 by 0 gives 10000, passes here and
  // is then told to stand inside the circle.
  if (dx * dx + dy * dy >= 12101) {
    SystemNote("距离太远");
    CancelCursorCommand();
    return;
  }
  if (dx > 85 || dx < -85 || dy > 40 || dy < -40) {
    SystemNote("对方要站在圈圈内");
    CancelCursorCommand();
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory163Command(9, I32(man->RoleId));
  SystemNote("爱的讯息已送出，请耐心等候");
}

void Tzu_CommandForm::PickQueryTarget() {
  auto *man = dynamic_cast<Tzu_Man *>(UnderMouse());
  const Tzu_Man *own = Own();
  if (!man || man->IsOwn() || !own) {
    ResetCursor();
    return;
  }
  int64_t ox = 0, oy = 0, tx = 0, ty = 0;
  PositionOf(*own, ox, oy);
  PositionOf(*man, tx, ty);
  const int64_t dx = tx - ox, dy = ty - oy;
  // An offset of 109 along one axis gives 11881 and passes; 110 gives 12100 and is too far.
  if (dx * dx + dy * dy > 12099) {
    SystemNote("距离太远");
    ResetCursor();
    return;
  }
  const int32_t worn = OwnWornItemId(8);
  const uint16_t carried = zu_Cursor ? zu_Cursor->CarriedItemId : 0;
  // The question is sent when item 23045 or 23046 is carried on the cursor and neither is already
  // worn in place 8. Otherwise the pick ends with just the cursor reset.
  if (worn != 23045 && worn != 23046 && (carried == 23045 || carried == 23046)) {
    std::string data = I32(man->RoleId);
    PutU16LE(data, carried);
    if (zu_MsgSender)
      zu_MsgSender->SendRawRequest(std::string("\x9B\x33", 2) + data);
    SystemNote("询问讯息已送出，请耐心等候");
  }
  ResetCursor();
}

void Tzu_CommandForm::CancelCursorCommand() {
  // The own character's action state: a lift-off stops.
  if (zu_ManManager)
    zu_ManManager->StopLift(0);
  // Command 11 goes out whether the player cancelled or PickSpouseForLove refused the target.
  if (zu_MsgSender)
    zu_MsgSender->SendCategory163Command(11, std::string());
  ResetCursor();
}

// ---- fireworks ----

void Tzu_CommandForm::LaunchFirework(uint16_t itemId, uint16_t value, uint8_t extra) {
  if (itemId < 37006 || itemId > 37015)
    return;
  const Tzu_Man *own = Own();
  if (!own)
    return;
  // Random(5) yields 0 to 4, so the spread is 1 to 5. It is drawn once and used for both the local
  // show and the message, so both describe the same firework.
  const int32_t spread = 1 + Random(5);
  // The ten items map to kinds 0 to 9 and split three ways: 37006 to 37011 are single fireworks at
  // the mouse, 37012 carries a text, and 37013 to 37015 become shows 1 to 3.
  const uint8_t kind = static_cast<uint8_t>(itemId - 37006);
  std::vector<int64_t> ids;
  for (int32_t id : NearbyRoleIds(250))
    ids.push_back(id);
  const int64_t ox = own->GetX(), oy = own->GetY();
  if (itemId >= 37013) {
    const uint8_t show = static_cast<uint8_t>(itemId - 37012);
    // The show of that pattern from its first step.
    if (zu_MapCtrl) {
      zu_MapCtrl->ShowStep = 0;
      zu_MapCtrl->FireworkPattern = show;
      zu_MapCtrl->ShowRunning = 1;
    }
    if (zu_MsgSender)
      zu_MsgSender->SendAreaItemUse(5, itemId, value, extra, ox, oy, show, spread, ids, std::string());
    return;
  }
  if (itemId == 37012) {
    // A text firework needs one of the ten places; without one nothing
    // happens.
    if (!TextFirework().placeFree || !TextFirework().placeFree())
      return;
    const int32_t x = static_cast<int32_t>(ox), y = static_cast<int32_t>(oy);
    if (ParticleSystem)
      ParticleSystem->BurstAt(x, y, 0, 7);
    // The style, 1 to 6, is shared by the local start and the message. FireworkText must be set
    // before this call, as FireworkTextEntered does.
    const int32_t style = 1 + Random(6);
    if (TextFirework().start)
      TextFirework().start(2, x, y, FireworkText, style);
    if (zu_MsgSender)
      zu_MsgSender->SendAreaItemUse(2, itemId, value, extra, ox, oy, kind, style, ids, FireworkText);
    return;
  }
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  // One firework of this kind and spread at the mouse; the show launches
  // nothing by itself (counter 1000) and ends when its rockets are done.
  if (zu_MapCtrl) {
    zu_MapCtrl->ShowStep = 1000;
    zu_MapCtrl->ShowRunning = 1;
    zu_MapCtrl->StartFireworks(mx, my, kind, spread);
  }
  // The local launch takes the mouse position as it is, while the message needs a place on the
  // map, so the view's offset is added: mouse 200 with a view at 300 is sent as 500.
  const int64_t x = mx + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int64_t y = my + (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  if (x > 0 && y > 0 && zu_MsgSender)
    zu_MsgSender->SendAreaItemUse(1, itemId, value, extra, x, y, kind, spread, ids, std::string());
}

} // namespace zu
