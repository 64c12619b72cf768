// Message 181, unrelated notices sorted by the sub-code in its first byte:
// the paired inner art practised together, resting and sleeping, the
// headquarters siege times and talks, the festival quiz and the lantern
// riddles, siege bookings, auction searches, organisation ranking and the
// forced renaming of a taken name (with its answer).
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/trav_drillwugon.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/social/trav_orgwindows.h"
#include "features/trade/tqi_sellsmainform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "text/typed_text.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto RestLine = &SystemNote;

// The action cursors of practice and rest (slot, file).
constexpr int32_t kRestPracticeCursorSlot = 78, kRestCursorSlot = 66, kSleepCursorSlot = 60;
constexpr const char *kPracticeCursor = "cursor\\cur31_02.ani";
constexpr const char *kRestCursor = "cursor\\cur40_02.ani";

constexpr int32_t kPoisonCondition = 5, kComaCondition = 9;
// Poison is sent with this added, so that a 16-bit field without a sign can carry negative values:
// 20000 means no change, 20350 means 350 and 19990 means -10.
constexpr int32_t kPoisonBias = 20000;
constexpr uint8_t kFullRest = 100;
constexpr int32_t kAuctionChatKind = 14;
constexpr std::size_t kAuctionRecordBytes = 4;
constexpr std::size_t kRenameChars = 16;
// The siege booking's slots: 6..10 name the same slots as 1..5.
constexpr int32_t kBookingSlots = 5;
constexpr uint16_t kFireworksFromStep = 70;

constexpr const char *kRenamePrompt = "您的姓名跟其他的玩家重复，必须更名";

// A role id the server sends as not negative.
int32_t RestRoleIdAt(const std::string &p, std::size_t at) {
  const int32_t id = PayloadI32(p, at);
  // Sub-codes 1, 3 and 30 read the id before anything else, so a refused id leaves the players,
  // figures and windows as they were.
  if (id < 0)
    throw ERangeError("negative role id " + std::to_string(id));
  return id;
}

// Null also stands for a missing player manager, so callers need a single test.
const Tzu_Player *RestKnownPlayer(int32_t roleId) {
  return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
}

// The confirmed timed action: the cursor file in its slot, command mode and
// the scene's action-cursor timer.
void ActionCursor(int32_t slot, const char *file) {
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(2, slot, file);
}

// The input form is one shared window, so a button hidden here stays hidden for the next question.
// Whoever hides it must show it again, as AnswerRename does once the renaming ends.
void ShowCancelButton(bool visible) {
  if (zu_TextInputForm && zu_TextInputForm->CancelButton)
    zu_TextInputForm->CancelButton->Visible = visible;
}

// 6: the vitals after a rest, then poison and a cold caught in sleep.
void RestEnded(const std::string &d) {
  // Twelve bytes: qi takes 32 bits and the other four fields 16 bits each, hence the offsets 0, 2,
  // 6, 8 and 10.
  const uint16_t jing = PayloadU16(d, 0);
  const int32_t qi = PayloadI32(d, 2);
  const uint16_t shen = PayloadU16(d, 6);
  const uint16_t poison = PayloadU16(d, 8);
  const uint16_t coma = PayloadU16(d, 10);
  if (!zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  role.Jing = jing;
  role.Qi = qi;
  role.Shen = shen;
  // A condition value is 16 bits with a sign: fields beyond that are none
  // the server means.
  if (coma >= 32768 || poison > kPoisonBias + 32767)
    throw ERangeError("rest conditions " + std::to_string(poison) + "/" + std::to_string(coma));
  // A poison field of 20000 or a coma field of 0 says that nothing was caught in this rest. The
  // condition the role already has is then kept, not cleared.
  const bool poisoned = poison != kPoisonBias;
  const bool cold = coma != 0;
  // The check above leaves poison at 52767 at most, so the difference lies between -20000 and
  // 32767 and fits the signed 16 bits.
  if (poisoned)
    role.Conditions[kPoisonCondition] = static_cast<int16_t>(poison - kPoisonBias);
  if (cold)
    role.Conditions[kComaCondition] = static_cast<int16_t>(coma);
  // Comes after both conditions are stored, so that the looks follow the new values.
  role.UpdateConditionLooks();
  RestLine("休息结束，目前的精：" + IntToStr(jing) + "  气：" + IntToStr(qi) + "  神：" + IntToStr(shen));
  if (poisoned && cold)
    RestLine("");
  else if (poisoned)
    RestLine("因为被小毒虫咬到以致中毒");
  else if (cold)
    RestLine("刚刚睡觉时受到风寒现在昏迷中");
}

// The message brings no vitals, so the role's own maxima are copied. They must be up to date by
// then, unlike in RestEnded, which takes the values sent.
void FullyRested() {
  if (zu_Role) {
    Tzu_Role &role = *zu_Role;
    role.Jing = role.JingMax;
    role.Qi = role.QiMax;
    role.Shen = role.ShenMax;
    role.Neili = role.NeiliMax;
    role.RestGauges.fill(kFullRest);
  }
  RestLine("结束休息,你感到精神饱满.");
}

// 32: the auction's search list, channels 1..4 only.
void AuctionSearchList(const std::string &d) {
  if (!QI_SellsMainForm)
    return;
  TQI_SellsMainForm &window = *QI_SellsMainForm;
  // Each message replaces the whole result: all lists are emptied first, and an empty message
  // leaves an empty list on show.
  for (auto &list : window.ChannelLists)
    list.clear();
  window.FurtherList.clear();
  for (std::size_t at = 0; at < d.size(); at += kAuctionRecordBytes) {
    const uint8_t channel = PayloadU8(d, at);
    const uint16_t itemId = PayloadU16(d, at + 1);
    const uint8_t number = PayloadU8(d, at + 3);
    // A record with another channel is skipped and the following ones are still read. The test
    // also keeps the index below in range, as channel 1 is stored at index 0.
    if (channel < 1 || channel > TQI_SellsMainForm::kChannels)
      continue;
    std::string name;
    ItemLinkName(itemId, name);
    window.ChannelLists[channel - 1u].push_back(TQI_SellsMainForm::RankLine(name, number));
  }
  window.ShowRankList();
}

void PracticeInvitation(int32_t inviter) {
  const Tzu_Player *p = RestKnownPlayer(inviter);
  // The question needs the inviter's name, so an invitation from an unknown player is dropped
  // without an answer.
  if (!p)
    return;
  if (zu_CommandForm)
    zu_CommandForm->pairedPracticeInviter = inviter;
  // The inviter's id travels with the question as its tag, so the answer names the player who was
  // asked about even if pairedPracticeInviter has changed since.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(inviter, p->GetName() + " 邀请你一起修炼双修内功，现在就一起修炼吗？",
                                [](bool ok, int32_t tag) {
                                  if (zu_CommandForm)
                                    zu_CommandForm->AnswerRequest148Sub2(ok, tag);
                                });
}

} // namespace

void TStageHandlers::OnMessage181(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  // Offsets in the cases and helpers count from the byte after the sub-code.
  const std::string d = p.substr(1);
  switch (sub) {
  case 1:
    PracticeInvitation(RestRoleIdAt(d, 0));
    break;
  case 2:
    ActionCursor(kRestPracticeCursorSlot, kPracticeCursor);
    break;
  case 3:
    if (const Tzu_Player *player = RestKnownPlayer(RestRoleIdAt(d, 0)))
      RestLine(player->GetName() + " 不愿意和你一起修炼双修内功");
    break;
  case 4:
    if (Rav_DrillWugon)
      Rav_DrillWugon->CloseAndFree();
    break;
  case 5:
    // Sub-codes 5, 7 and 8 start with a result byte: 1 is success, 2 prints a line saying why not
    // or that it failed, and other values do nothing.
    if (PayloadU8(d, 0) == 1) {
      ActionCursor(kRestCursorSlot, kRestCursor);
      RestLine("休息中...");
    } else if (PayloadU8(d, 0) == 2) {
      RestLine("要隔30分钟");
    }
    break;
  case 6:
    RestEnded(d);
    break;
  case 7:
    if (PayloadU8(d, 0) == 1) {
      ActionCursor(kSleepCursorSlot, kRestCursor);
      RestLine("过夜休息...");
    } else if (PayloadU8(d, 0) == 2) {
      RestLine("休息失败");
    }
    break;
  case 8:
    if (PayloadU8(d, 0) == 1)
      FullyRested();
    else if (PayloadU8(d, 0) == 2)
      RestLine("休息失败");
    break;
  case 9:
    // Only rank 1 gets the talk. Other ranks, and a client without an organisation manager, see
    // the siege times made from the same data.
    if (zu_OrgManager && zu_OrgManager->GetOwnRank() == 1)
      OpenNpcTalk(1, d, 0);
    else
      OpenSiegeTimes(d);
    break;
  case 10:
    OpenNpcTalk(2, d, 0);
    break;
  case 11:
    OpenSiegeBooking(d);
    break;
  case 12: {
    int32_t slot = PayloadU8(d, 0);
    const uint8_t result = PayloadU8(d, 1);
    // Slots outside 1..10 are dropped, which keeps the index into BookingTimeSlots within 1..5
    // after the folding below: slot 8 becomes 3, slot 5 stays 5.
    if (slot < 1 || slot > 2 * kBookingSlots)
      break;
    if (slot > kBookingSlots)
      slot -= kBookingSlots;
    RestLine(BookingTimeSlots[slot] + "  " + (result == 1 ? "预定成功" : "不能预定"));
    break;
  }
  case 15:
    OpenFestivalQuiz(1, d);
    break;
  case 16:
    // The outcome is stored before the scene is left, so code that runs on leaving finds the new
    // value. The scene is left after a failure too.
    if (PayloadU8(d, 0) == 1) {
      MiniGameSuccess = 1;
      RestLine("成功");
    } else {
      MiniGameSuccess = 0;
    }
    if (zu_SceneCtrl)
      zu_SceneCtrl->LeaveMiniGameScene();
    break;
  case 17:
    // A repeated start keeps the existing handler and the riddles it was given.
    if (!Rav_GuessLightHandler)
      Rav_GuessLightHandler = std::make_unique<TRav_GuessLightHandler>();
    break;
  case 18:
    if (Rav_StitchQA)
      Rav_StitchQA->CloseQuiz();
    TRav_GuessLightHandler::FreeAll();
    break;
  case 19:
  case 25:
    if (Rav_GuessLightHandler)
      Rav_GuessLightHandler->SetRiddles(d);
    break;
  case 20:
    // Each byte is one lantern's number. The cast keeps numbers above 127 positive where char has
    // a sign.
    if (Rav_GuessLightHandler)
      for (char b : d)
        Rav_GuessLightHandler->CloseLantern(static_cast<uint8_t>(b));
    break;
  case 21: {
    const uint8_t lantern = PayloadU8(d, 0);
    const uint16_t riddle = PayloadU16(d, 1);
    if (Rav_GuessLightHandler)
      Rav_GuessLightHandler->OpenLantern(lantern, riddle);
    break;
  }
  case 22: {
    const uint8_t lantern = PayloadU8(d, 0);
    // The question opens only while no quiz is open and its lantern is still the current one, so a
    // late reply for another lantern is dropped. The lantern byte is cut off before the data is
    // passed on.
    if (!Rav_StitchQA && Rav_GuessLightHandler && lantern == Rav_GuessLightHandler->CurrentLantern)
      OpenFestivalQuiz(2, d.substr(1));
    break;
  }
  case 23: {
    const uint8_t lantern = PayloadU8(d, 0);
    const int32_t answerer = PayloadI32(d, 1);
    const uint16_t prize = PayloadU16(d, 5);
    if (Rav_GuessLightHandler)
      Rav_GuessLightHandler->ShowAnswer(lantern, answerer, prize);
    break;
  }
  case 24:
    if (PayloadU8(d, 0) == 1) {
      if (zu_MapCtrl) {
        zu_MapCtrl->ShowRunning = 1;
        zu_MapCtrl->ShowStep = kFireworksFromStep;
      }
    } else {
      RestLine("你猜错了！");
    }
    break;
  case 26: {
    // The channel indexes AuctionChannelNames, so it is checked first. The rest of the message is
    // the item's name.
    const uint8_t channel = PayloadU8(d, 0);
    if (channel < 1 || channel > 10)
      break;
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine("拍卖讯息：你所查询的「" + d.substr(1) + "」物品，目前在第" +
                                   AuctionChannelNames[channel] + "频道拍卖",
                               kAuctionChatKind, -1, 0);
    break;
  }
  case 27:
    if (PayloadU8(d, 0) == 1) {
      const int32_t money = PayloadI32(d, 1);
      // The amount is present only after a success, and a negative one is refused before the role
      // changes.
      if (money < 0)
        throw ERangeError("negative money " + std::to_string(money));
      if (zu_Role)
        zu_Role->SetAttribute(60, money);
      RestLine("设定查询拍卖物品成功，等候系统佳音");
    } else {
      RestLine("设定查询拍卖物品失败");
    }
    break;
  case 28:
    RestLine("更名成功");
    break;
  case 29:
    RestLine("此名字已有人使用");
    AskRename();
    break;
  case 30: {
    const int32_t roleId = RestRoleIdAt(d, 0);
    // The name has no length field and runs to the end of the message. The player record and the
    // figure on the map each keep a copy, and either may be missing.
    const std::string name = d.substr(4);
    if (Tzu_Player *player = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr)
      player->SetName(name);
    if (Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr)
      man->SetName(name);
    break;
  }
  case 31:
    AskRename();
    break;
  case 32:
    AuctionSearchList(d);
    break;
  case 33:
    // The server's integrity probe would be answered by an integrity check
    // that is not defined for this client: left out.
    break;
  case 34:
    OpenHeadquartersRanking(d);
    break;
  case 35:
    if (zu_RankUnion)
      zu_RankUnion->Load(d);
    break;
  default:
    break;
  }
}

void TStageHandlers::AskRename() {
  if (!zu_TextInputForm)
    return;
  // The answer comes later, when the stage may be gone, so the callback looks the controller up
  // again instead of capturing this.
  zu_TextInputForm->AskText(kRenamePrompt, [](bool ok, const std::string &text) {
    if (StageHandlers())
      StageHandlers()->AnswerRename(ok, text);
  });
  ShowCancelButton(false);
}

// Ends the prompt or repeats it. The Cancel button returns on a cancel and after an accepted name,
// and stays hidden for a refused name because AskRename follows at once. Sending is not yet
// success: the server replies with sub-code 28, or with 29, which asks again.
void TStageHandlers::AnswerRename(bool ok, const std::string &text) {
  if (!ok) {
    ShowCancelButton(true);
    return;
  }
  // Clipped before the checks, so the text that is checked is the text that is sent.
  const std::string name = Tzu_NoteForm::ClipToChars(text, kRenameChars);
  if (Tzu_CommandForm::HasNoBlankChars(name) && Trim(name) != "系统" && IsAcceptableText(name) &&
      !ContainsForbiddenWord(name)) {
    // The name is converted for the server only here; the checks above work on it as typed.
    if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(18, 0, 0, TypedTextToServer(name, TypedTextForm::AsTyped));
    ShowCancelButton(true);
    return;
  }
  RestLine("请输入正确玩家姓名");
  AskRename();
}

void RegisterMessage181Handlers(TMessageTable &table) {
  table.Register(181, "OnMessage181", &TStageHandlers::OnMessage181);
}

} // namespace zu
