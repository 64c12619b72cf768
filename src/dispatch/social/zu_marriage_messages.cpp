// Weddings, divorce and the referral scheme (message 174): bookings, gifts
// and invitations, proposals, the wedding announcement with its fireworks,
// divorce questions, the spouse names, the player who introduced a new
// player and the exchange of referral points.
#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/social/zu_wedding_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/windows/trav_bonus.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Splits message 174 by its first byte: OnMarriage strips that sub-code and gives the remaining
// fields to one case, which handles them in place or calls a further handler. Names come from
// zu_PlayerManager, while presence on the map is a separate lookup through zu_ManManager, so a
// player can be known and still have no man. Results become system lines, questions in
// zu_OKCancelForm, changes to zu_Role or flags on zu_MapCtrl that start the fireworks. Where a
// form, a manager or the role is null, the step that needs it is skipped.
constexpr int32_t kBookingDeposit = 2000;
constexpr uint16_t kWeddingPetKind = 52016;
constexpr std::size_t kNameBytes = 16;

constexpr auto MarriageMessagesLine = &SystemNote;

const Tzu_Player *MarriageMessagesKnown(int32_t roleId) {
  return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
}

// Role ids with the sign bit set stop the handler.
int32_t MarriageMessagesRoleIdAt(const std::string &p, std::size_t at) {
  return PayloadNonNegative(PayloadI32(p, at), "negative role id in a marriage message");
}

void StartFireworkShow(int16_t step, bool firstBurst) {
  if (!zu_MapCtrl)
    return;
  zu_MapCtrl->FireworkPattern = 0;
  zu_MapCtrl->ShowRunning = 1;
  zu_MapCtrl->ShowStep = step;
  // With firstBurst false the flag keeps its earlier value; it is not cleared.
  if (firstBurst)
    zu_MapCtrl->FirstShotPending = 1;
}

// The man of a role on the map, nullptr when off the map.
Tzu_Man *OnMap(int32_t roleId) {
  return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
}

bool FollowedByWeddingPet(const Tzu_Man *man) { return man->Pet && man->Pet->Species == kWeddingPetKind; }

void Ask(int32_t tag, const std::string &question, Tzu_OKCancelForm::IntAnswer answer) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(tag, question, std::move(answer));
}

} // namespace

void TStageHandlers::OnMarriage(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  // The sub-code's fields start after it.
  const std::string f = p.substr(1);
  switch (sub) {
  case 1:
  case 16:
    OnWeddingTimetable(sub == 1 ? 1 : 2, f);
    break;
  case 2: {
    if (PayloadU16(f, 0) == 0) {
      MarriageMessagesLine("预约失败");
      break;
    }
    MarriageMessagesLine("预约成功");
    // The balance is compared before the subtraction so that it cannot drop below zero: 2500
    // becomes 500, while 1999 stays as it is and the request for gifts is not shown either.
    if ((zu_CommandForm && zu_CommandForm->WeddingBookingFound) || !zu_Role || zu_Role->Money < kBookingDeposit)
      break;
    zu_Role->Money -= kBookingDeposit;
    MarriageMessagesLine("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
    OnWeddingBookedFirst();
    break;
  }
  case 3: {
    static const char *const kGiftResults[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
    const uint8_t result = PayloadU8(f, 0);
    // Results count from 1 and the array from 0, so result 3 picks entry 2. The range check keeps
    // 0 and values above 4 from reading outside the array; they show nothing.
    if (result >= 1 && result <= 4)
      MarriageMessagesLine(kGiftResults[result - 1]);
    break;
  }
  case 4:
    OnWeddingInvitationReport(f);
    break;
  case 5:
    OnWeddingProposal(f);
    break;
  case 6: {
    const int32_t first = MarriageMessagesRoleIdAt(f, 0), second = MarriageMessagesRoleIdAt(f, 4);
    const Tzu_Player *a = MarriageMessagesKnown(first), *b = MarriageMessagesKnown(second);
    if (!a || !b)
      break;
    StartFireworkShow(0, true);
    MarriageMessagesLine("恭喜" + a->GetName() + "与" + b->GetName() + "结婚");
    // The banner needs both on the map and the wedding pet with at least one of them. The
    // fireworks and the line above need only two known players.
    const Tzu_Man *m1 = OnMap(first), *m2 = OnMap(second);
    if (m1 && m2 && zu_MapCtrl && (FollowedByWeddingPet(m1) || FollowedByWeddingPet(m2)))
      zu_MapCtrl->BannerRequested = 1;
    break;
  }
  case 7: {
    const Tzu_Player *a = MarriageMessagesKnown(MarriageMessagesRoleIdAt(f, 0)),
                     *b = MarriageMessagesKnown(MarriageMessagesRoleIdAt(f, 4));
    if (a && b)
      MarriageMessagesLine(a->GetName() + "与" + b->GetName() + "拒绝结成连理，" + PayloadRest(f, 8));
    break;
  }
  case 8:
    if (const Tzu_Player *sender = MarriageMessagesKnown(MarriageMessagesRoleIdAt(f, 0)))
      MarriageMessagesLine(sender->GetName() + "寄喜帖给你");
    break;
  case 9:
    OnWeddingGiftsReported(f);
    break;
  case 10:
    OnWeddingInvitationCard(f);
    break;
  case 11: {
    const int32_t spouse = MarriageMessagesRoleIdAt(f, 0);
    // The spouse's id travels as the tag, so the callback captures nothing from this message and
    // tests zu_CommandForm at the time it runs.
    if (const Tzu_Player *known = MarriageMessagesKnown(spouse))
      Ask(spouse, known->GetName() + "提出离婚的要求，你答应吗？", [](bool ok, int32_t tag) {
        if (zu_CommandForm)
          zu_CommandForm->AnswerRequest138Sub12(ok, tag);
      });
    break;
  }
  case 12: {
    const int32_t first = MarriageMessagesRoleIdAt(f, 0), second = MarriageMessagesRoleIdAt(f, 4);
    const uint8_t answer = PayloadU8(f, 8);
    // The name is cleared before the players are looked up, so an agreed divorce takes effect even
    // when one of them is unknown and no line appears.
    if (answer == 1 && zu_Role)
      zu_Role->SpouseName.clear();
    const Tzu_Player *a = MarriageMessagesKnown(first), *b = MarriageMessagesKnown(second);
    if (a && b)
      MarriageMessagesLine(answer == 1 ? a->GetName() + "与" + b->GetName() + "同意离婚" : std::string("不同意离婚"));
    break;
  }
  case 13:
    StartFireworkShow(65, false);
    break;
  case 14:
    if (zu_Role) {
      // The limit counts bytes: GBK takes two for a Chinese character, so 16 bytes hold eight of
      // them.
      zu_Role->SpouseName = CutGbkText(f, kNameBytes);
      // Trim makes a name of blanks count as no spouse, and the id is then reset along with it.
      if (Trim(zu_Role->SpouseName).empty())
        zu_Role->SpouseId = 0;
    }
    break;
  case 15:
    if (zu_Role) {
      zu_Role->FusionPartnerName = CutGbkText(f, kNameBytes);
      if (zu_Role->FusionPartnerName.empty())
        zu_Role->FusionPartnerId = 0;
    }
    break;
  case 17:
    // The id only decides whether the question is asked. It is not passed on: the tag is 0.
    if (MarriageMessagesKnown(MarriageMessagesRoleIdAt(f, 0)))
      Ask(0, "你是否肯为了爱你眼前的人而死？", [](bool ok, int32_t tag) {
        if (zu_CommandForm)
          zu_CommandForm->AnswerMap4345Event(ok, tag);
      });
    break;
  case 18: {
    const uint8_t chat = PayloadU8(f, 0);
    const int32_t newcomer = MarriageMessagesRoleIdAt(f, 1), introducer = MarriageMessagesRoleIdAt(f, 5);
    std::string text;
    if (const Tzu_Player *n = MarriageMessagesKnown(newcomer))
      text = n->GetName() + "推荐优质玩家";
    // A known introducer is appended to the newcomer's part; an unknown one replaces the whole
    // text with the general line.
    if (const Tzu_Player *i = MarriageMessagesKnown(introducer))
      text += i->GetName() + "，获得回馈红利 1 点";
    else
      text = "推荐介绍人成功，对方获得回馈红利 1 点";
    if (chat == 1) {
      // The text built above is used only here. With another value of chat it is dropped, and only
      // the newcomer sees the refusal.
      if (zu_NoteForm)
        zu_NoteForm->AddChatLine(text, 11, -1, 1);
    } else if (zu_Role && newcomer == zu_Role->RoleId) {
      MarriageMessagesLine("你不是新玩家或尚未储值或已推荐过");
    }
    break;
  }
  case 19: {
    const uint8_t result = PayloadU8(f, 0);
    const uint16_t points = PayloadU16(f, 1);
    if (result == 1) {
      MarriageMessagesLine("兑换成功，剩余红利点数：" + IntToStr(points));
      MarriageMessagesLine("玩家可至灯笼中的装备，点选”其它”查看及核对物品");
    } else {
      MarriageMessagesLine("红利点数不足，剩余红利点数：" + IntToStr(points));
    }
    break;
  }
  case 20:
  case 21:
    OpenReferralPrompt(sub);
    break;
  default:
    break;
  }
}

void RegisterMarriageHandlers(TMessageTable &table) { table.Register(174, "OnMarriage", &TStageHandlers::OnMarriage); }

} // namespace zu
