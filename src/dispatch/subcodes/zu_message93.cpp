// Message 93: small results and notices by sub-code (storage refreshes,
// timed effects, movement refusals, daily rewards, proficiency, table
// notices, role value lists, duel invitations, the battle timer and
// point-card results), and message 146, the point-card answer.
#include <memory>

#include "assistant/tform4.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "battle/tro.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "data/zu_effect.h"
#include "dispatch/chat/zu_notice_texts.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/subcodes/zu_message93.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/tday_login.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/trade/tqi_backhandle.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_infolists.h"
#include "items/windows/thob_store.h"
#include "net/netcommon.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto SystemLine = &SystemNote;

// The id comes in as 64 bits so that an unsigned 32-bit id from the message can be range-checked
// before the cast: 0x80000000 would turn negative. A missing table, an id out of range and an
// unknown effect all give null, so callers need a line without the name.
const EffectRecord *EffectOf(int64_t id) {
  return EffectTBManager && id >= 0 && id <= INT32_MAX ? EffectTBManager->FindEffect(static_cast<int32_t>(id))
                                                       : nullptr;
}

// A number beyond 16 bits is refused before the cast, because 65537 would wrap to 1 and show the
// name of another item.
std::string EffectItemName(uint32_t itemId) {
  if (itemId > 65535)
    throw ERangeError("item index " + std::to_string(itemId));
  return ItemRecordOf(static_cast<uint16_t>(itemId)).name();
}

// The display text an effect record carries for its added-line.
std::string EffectDisplayText(const EffectRecord &rec) { return rec.shortString(396, 255); }

// Sub-code 2/1: an effect could not be added.
void EffectRefusal(TNetCommon_Read &r) {
  // Both fields are read for each code, but the index changes its meaning: an effect id for code
  // 4, an item number for code 5, unused for the others.
  const uint8_t code = r.ReadByte();
  const uint32_t index = r.ReadDWord();
  switch (code) {
  case 1:
  case 3:
    SystemLine("效果添加失败");
    break;
  case 2:
    SystemLine("条件不足,无法添加效果");
    break;
  case 4:
    if (const EffectRecord *rec = EffectOf(index))
      SystemLine(rec->name() + "效果内无法使用");
    else
      SystemLine("效果内无法使用");
    break;
  case 5:
    // Index 0 stands for no item here, so nothing is shown.
    if (index != 0) {
      LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
      SystemLine("<" + EffectItemName(index) + ">" + "物品已使用");
      LANYU_STRING_INSERT_END
    }
    break;
  default:
    break;
  }
}

// Sub-code 2/2: effects added or expired.
void EffectsChanged(TNetCommon_Read &r) {
  // The code decides the record layout. Codes 1, 2 and 4 carry an id, a display byte, a 64-bit
  // time and three values per record; code 3 carries the bare ids. With other codes the records
  // stay unread.
  const uint8_t code = r.ReadByte();
  const uint8_t count = r.ReadByte();
  if (code == 1 || code == 2 || code == 4) {
    for (int i = 0; i < count; ++i) {
      const uint32_t id = r.ReadDWord();
      const uint8_t display = r.ReadByte();
      const int64_t remaining = r.ReadInt64();
      // Declarators are evaluated left to right, so the three values come off the reader in
      // message order. As arguments of one call their order would be unspecified. They are read
      // even without an EffectManager, or the next record would start in the wrong place.
      const uint32_t c1 = r.ReadDWord(), c2 = r.ReadDWord(), c3 = r.ReadDWord();
      const EffectRecord *rec = EffectOf(id);
      // The remaining milliseconds are passed as a signed high and an unsigned low half:
      // 5000000000 goes in as 1 and 705032704. An effect missing from the table is still added,
      // with a null record.
      if (EffectManager)
        // The display flag only picks the line; the effect keeps flag 0.
        EffectManager->AddEffect(static_cast<int32_t>(id), 0, static_cast<int32_t>(remaining >> 32),
                                 static_cast<uint32_t>(remaining & 0xFFFFFFFFu), 0, 0, static_cast<int32_t>(c1),
                                 static_cast<int32_t>(c2), static_cast<int32_t>(c3), rec);
      // The line depends on the record first, then on the time. An unknown effect gets the general
      // line, a time of 0 the bare text, and any other time is appended as a duration. With time
      // left and a display byte above 1, the effect is added without a line.
      if (!rec)
        SystemLine("效果添加成功");
      else if (remaining == 0)
        SystemLine(Format("%s", EffectDisplayText(*rec).c_str()));
      else if (display == 0 || display == 1)
        SystemLine(
            Format("%s,剩余时间为%s", EffectDisplayText(*rec).c_str(), DurationMsToText(remaining, false).c_str()));
    }
  } else if (code == 3) {
    for (int i = 0; i < count; ++i) {
      const uint32_t id = r.ReadDWord();
      // The id has already been consumed, so skipping a zero entry keeps the loop in step with the
      // message.
      if (id == 0)
        continue;
      if (EffectManager)
        EffectManager->RemoveEffect(static_cast<int32_t>(id));
      if (const EffectRecord *rec = EffectOf(id))
        SystemLine(Format("%s%s", rec->name().c_str(), "效果到达使用时间"));
      else
        SystemLine("效果到达使用时间");
    }
  }
}

// Sub-code 2/3: the result of using an effect item.
void EffectUseResult(TNetCommon_Read &r) {
  // Only the low byte of the word counts, so 0x01FF is handled as 255.
  const uint8_t kind = static_cast<uint8_t>(r.ReadWord());
  const uint32_t value = r.ReadDWord();
  const uint32_t item = r.ReadDWord();
  // The check comes before the kind is looked at, so an item number beyond 16 bits also stops the
  // kinds that do not use the item.
  if (item > 65535)
    throw ERangeError("item index " + std::to_string(item));
  // Kinds 0-127 are conditions: the effect manager reports them with the value, and the item is
  // ignored.
  if (kind < 128) {
    if (EffectManager)
      EffectManager->ReportCondition(kind, static_cast<int32_t>(value));
    return;
  }
  if (kind == 254 || kind == 255) {
    const char *form = kind == 254 ? "[%s]使用期间，无法自修" : "[%s]已使用";
    // The item names the subject if there is one, otherwise the effect in value does. Zero means
    // absent for both, although EffectOf itself would look up id 0.
    if (item > 0) {
      SystemLine(Format(form, EffectItemName(item).c_str()));
    } else if (const EffectRecord *rec = value > 0 ? EffectOf(value) : nullptr) {
      SystemLine(Format(form, rec->name().c_str()));
    } else {
      SystemLine("无法使用");
    }
    return;
  }
  // Kinds 128-253 end here, with the same preference for the item over the effect.
  if (item > 0)
    SystemLine(EffectItemName(item) + "无法使用");
  else if (const EffectRecord *rec = value > 0 ? EffectOf(value) : nullptr)
    SystemLine(rec->name() + "效果添加失败");
  else
    SystemLine("效果添加失败");
}

// Codes without a text, such as 1 or 7, give null, which the caller must test before showing the
// line.
const char *MovementRefusal(uint8_t code) {
  switch (code) {
  case 2:
    return "移动失败";
  case 3:
    return "战斗中，不能移动";
  case 4:
    return "运镖中，不能移动";
  case 5:
    return "坐船中，不能移动";
  case 6:
    return "搭车中，不能移动";
  case 10:
    return "不是队长，不能移动";
  case 11:
    return "队友在战斗中，不能移动";
  case 12:
    return "队友在运镖中，不能移动";
  case 13:
    return "队友在坐船中，不能移动";
  case 14:
    return "队友在搭车中，不能移动";
  case 15:
    return "监狱中，不能移动";
  default:
    return nullptr;
  }
}

// The notice arguments: a count of at most 5 and that many value and text
// records.
void ReadNoticeArgs(TNetCommon_Read &r) {
  const uint8_t count = r.ReadByte();
  // The count is checked before anything is cleared or stored, so a refused notice leaves the
  // shared arguments as they were.
  if (count > TNetSimpleMessage.size())
    throw ERangeError("notice with " + std::to_string(count) + " arguments");
  // The argument slots are shared between notices, and the readers below use slot 0 without
  // looking at the count. Clearing therefore has to come before the new arguments are stored.
  ClearNoticeArgs();
  for (int i = 0; i < count; ++i) {
    TNetSimpleMessage[static_cast<std::size_t>(i)].value = r.ReadDWord();
    TNetSimpleMessage[static_cast<std::size_t>(i)].text = r.ReadString();
  }
}

// Sub-code 5: a table notice on the system line.
void TableNoticeLine(TNetCommon_Read &r) {
  const uint16_t index = r.ReadWord();
  ReadNoticeArgs(r);
  std::string line;
  // Notice 20 puts the item's name before its fixed text. An item number beyond 16 bits does not
  // throw here: the name stays empty and so does the line. Notice 21 is left without a line as
  // well.
  if (index == 20) {
    const uint32_t item = TNetSimpleMessage[0].value;
    const std::string name = item <= 65535 ? ItemRecordOf(static_cast<uint16_t>(item)).name() : std::string();
    if (!name.empty())
      line = Format("%s%s", name.c_str(), SystemNoticeText[20].c_str());
  } else if (index != 21) {
    SystemNoticeTextOf(index, line);
  }
  // A notice without a text shows no empty line.
  if (!line.empty())
    SystemLine(line);
}

// Sub-code 7: a table notice through the notice display.
void TableNotice(TStageHandlers &ctrl, TNetCommon_Read &r) {
  const uint8_t kind = r.ReadByte();
  const uint16_t index = r.ReadWord();
  // Kind 4 is dropped before its arguments are read, so the shared slots keep their former
  // contents.
  if (kind == 4)
    return;
  ReadNoticeArgs(r);
  std::string text;
  // Notice 22 puts the school's name in angle brackets before its text, so it is not empty even
  // when the name is. The other notices are dropped when they have no text.
  if (index == 22) {
    text = Format("<%s>%s", SchoolNameOf(static_cast<int>(TNetSimpleMessage[0].value)).c_str(),
                  SystemNoticeText[22].c_str());
  } else {
    SystemNoticeTextOf(index, text);
    if (text.empty())
      return;
  }
  ctrl.ShowNotice(kind, text, 0, 0, 0);
}

// Sub-code 8: the role's value lists; entry indices are 1-5.
void RoleValueLists(uint8_t a, TNetCommon_Read &r) {
  // Form 1 sets entry 0 alone. Forms 2 and 3 carry a counted list for the entries from 1 up, with
  // a text or a byte after each value.
  if (a == 1) {
    const uint16_t value = r.ReadWord();
    if (zu_Role)
      zu_Role->NamedValues[0] = value;
    return;
  }
  if (a != 2 && a != 3)
    return;
  const uint8_t count = r.ReadByte();
  for (int i = 0; i < count; ++i) {
    const uint8_t index = r.ReadByte();
    const uint32_t value = r.ReadDWord();
    // The index addresses the role's arrays directly, so it must be checked before the store. A
    // bad entry throws in the middle of the list, and the entries before it remain stored.
    if (index < 1 || index > 5)
      throw ERangeError("role value entry " + std::to_string(index));
    // The value arrives in 32 bits but is kept in 16: 70000 would be stored as 4464.
    if (value > 65535)
      throw ERangeError("role value " + std::to_string(value));
    if (a == 2) {
      // The text is read even without a role, to keep the reader at the start of the next entry.
      const std::string text = r.ReadString();
      if (zu_Role) {
        zu_Role->NamedValues[index] = static_cast<uint16_t>(value);
        zu_Role->NamedTexts[index] = text;
      }
    } else {
      const uint8_t b = r.ReadByte();
      if (zu_Role) {
        zu_Role->PairValues[index] = static_cast<uint16_t>(value);
        zu_Role->PairBytes[index] = b;
      }
    }
  }
}

// Both ranges include their ends: 11 and 18 refuse, 10 and 19 do not. The test runs before the
// question is shown and again when a yes is answered.
bool ShapeRefusesDuels(uint8_t shape) { return (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145); }

// Sub-code 10/1: a known player invites the own character to a single duel,
// which costs a duel card; the question counts down 60 seconds.
void DuelInvitation(TStageHandlers &ctrl, TNetCommon_Read &r) {
  const uint32_t inviter = r.ReadDWord();
  r.ReadByte();
  // An id above INT32_MAX counts as an unknown player. An unknown inviter gets neither a question
  // nor an answer.
  const Tzu_Player *player =
      zu_PlayerManager && inviter <= INT32_MAX ? zu_PlayerManager->FindPlayer(static_cast<int32_t>(inviter)) : nullptr;
  if (player) {
    if (zu_CommandForm)
      zu_CommandForm->ChallengeMode = 0;
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    // A refusing shape only suppresses the question, and no refusal is sent from here. Without an
    // own character the question is still asked.
    if (!(own && ShapeRefusesDuels(own->GetShape())) && Rav_OKCancelForm) {
      ctrl.duelQuestionOpen = 1;
      Rav_OKCancelForm->OKButton->SetLeft(100);
      // The inviter's id travels as the dialog's tag, so the callback captures nothing and does
      // not depend on the player object still existing when the answer comes.
      Rav_OKCancelForm->AskTimed(static_cast<int32_t>(inviter),
                                 player->GetDisplayName() + "邀请你单人切磋" + "，需扣除一张比武帖", 60,
                                 [](bool ok, int32_t tag) { AnswerDuelInvitation(ok, tag); });
    }
  }
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
}

// Sub-code 12 and message 146: the box of a point-card answer, empty when
// the code has none.
std::string PointCardText(uint8_t code, uint32_t points, const std::string &card) {
  // Only code 0 uses the card and the points: card A1 with 50 points gives 卡片<A1>充值完成！共充值了50点.
  switch (code) {
  case 0:
    return Format("卡片<%s>充值完成！共充值了%d点", card.c_str(), static_cast<int>(points));
  case 1:
  case 4:
    return "卡片资料错误，请重新输入";
  case 2:
    return "卡号或密码错误";
  case 3:
    return "卡已使用过";
  case 5:
    return "充值失败";
  case 6:
    return "非指定卡号";
  case 7:
    return "卡号类别错误";
  case 8:
    return "操作太快";
  default:
    return std::string();
  }
}

void ShowBox(const std::string &text) {
  if (!text.empty())
    StageMessageBox(text);
}

} // namespace

void AnswerDuelInvitation(bool yes, int32_t inviterId) {
  // Only a yes is checked against the shape and the scene; a no goes straight out.
  if (yes) {
    // The own character cannot take up its own invitation while in a shape
    // that refuses duels, and a few scenes refuse duels altogether.
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
    if (own && inviterId == own->RoleId && ShapeRefusesDuels(own->GetShape()))
      yes = false;
    // Without an own character the scene is 0, which is in none of the refusing scenes, so the yes
    // stands.
    const int32_t scene = own ? own->Scene : 0;
    static const int32_t kNoDuelScenes[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306, 4385, 5102, 5202, 17108};
    for (int32_t s : kNoDuelScenes)
      if (scene == s)
        yes = false;
    if (scene >= 6460 && scene <= 6462)
      yes = false;
  }
  // An answer goes out on each path, so a yes that was turned down reaches the server as 2.
  SendDuelAnswer(inviterId, yes ? 1 : 2);
}

void HandleMessage93(TStageHandlers &ctrl, const std::string &payload) {
  TNetCommon_Read r;
  r.SetData(payload);
  const uint8_t sub = r.ReadByte();
  switch (sub) {
  case 1: {
    const uint8_t a = r.ReadByte();
    if (a == 2)
      SystemLine("还未到刷新时间");
    else if (a == 1 && QI_BackHandle)
      QI_BackHandle->ReceiveList(r);
    else if (a == 3 && QI_BackHandle)
      QI_BackHandle->ReceiveClaimed(r);
    break;
  }
  case 2: {
    const uint8_t a = r.ReadByte();
    TNetCommon_Read rest;
    // The effect readers get a reader of their own that begins right after the two code bytes.
    rest.SetData(r.ReadRest());
    if (a == 1)
      EffectRefusal(rest);
    else if (a == 2)
      EffectsChanged(rest);
    else if (a == 3)
      EffectUseResult(rest);
    else if (a == 4 && EffectManager)
      EffectManager->SetStateMask(1, static_cast<uint32_t>(rest.ReadInt()));
    break;
  }
  case 3: {
    const uint8_t a = r.ReadByte();
    if (a == 2)
      if (const char *line = MovementRefusal(r.ReadByte()))
        SystemLine(line);
    break;
  }
  case 4: {
    const uint8_t a = r.ReadByte();
    if (a == 1) {
      const uint16_t w1 = r.ReadWord();
      const uint16_t w2 = r.ReadWord();
      // The words are stored before the window opens. The high byte of the first one decides:
      // 0x0003 opens the window, 0x0103 does not.
      if (zu_Role) {
        zu_Role->DailyLoginW1 = w1;
        zu_Role->DailyLoginW2 = w2;
        // The first notice since the world entry opens the window while
        // today's reward waits.
        if (!zu_Role->DailyLoginShown && (w1 >> 8) == 0)
          OpenDayLogin();
        // The flag is set even when the window stayed closed, so a later notice does not open it
        // while the flag stands.
        zu_Role->DailyLoginShown = 1;
      }
    } else if (a == 2) {
      const uint8_t result = r.ReadByte();
      if (result == 0)
        SystemLine("领取每日奖励成功");
      else if (result == 1)
        SystemLine("领取每日奖励失败");
    }
    break;
  }
  case 5:
    TableNoticeLine(r);
    break;
  case 6: {
    const uint32_t art = r.ReadDWord();
    const uint32_t points = r.ReadDWord();
    // Both numbers are cast to signed 32 bits below, so larger ones are dropped together with
    // zeros. A skill without a name shows no line either.
    if (art == 0 || points == 0 || art > 0x7FFFFFFF || points > 0x7FFFFFFF || !QI_KFManager)
      break;
    if (const std::string name = QI_KFManager->GetSkillName(static_cast<int32_t>(art)); !name.empty())
      SystemLine(Format("武功<%s>获得熟练度%d", name.c_str(), static_cast<int32_t>(points)));
    break;
  }
  case 7:
    TableNotice(ctrl, r);
    break;
  case 8: {
    const uint8_t a = r.ReadByte();
    RoleValueLists(a, r);
    break;
  }
  case 9: {
    const uint8_t a = r.ReadByte();
    // Without a role or its SyncInfo there is nowhere to decode into, so the list is not opened
    // either.
    if (!zu_Role || !zu_Role->SyncInfo)
      break;
    if (a == 1) {
      // The data is decoded before the list opens; the catalogue below keeps the same order.
      zu_Role->SyncInfo->DecodePairs(r.ReadRest());
      OpenCoinPrizeList();
    } else if (a == 2) {
      zu_Role->SyncInfo->DecodeBrackets(r.ReadRest());
      HandleMallCatalogue();
    }
    break;
  }
  case 10:
    if (r.ReadByte() == 1)
      DuelInvitation(ctrl, r);
    break;
  case 11:
    // A running field battle shows how long its practice duel still runs
    // (the reader refuses seconds beyond 31 bits).
    if (r.ReadByte() == 1) {
      const uint8_t kind = r.ReadByte();
      const uint32_t seconds = r.ReadDWord();
      if (RO_Fight)
        RO_Fight->JumpText.Arm(kind, static_cast<int32_t>(seconds));
    }
    break;
  case 12: {
    // The fields are read in separate statements because the evaluation order of function
    // arguments is unspecified, and the reader must follow the message.
    const uint8_t code = r.ReadByte();
    const uint32_t points = r.ReadDWord();
    const std::string card = r.ReadString();
    ShowBox(PointCardText(code, points, card));
    break;
  }
  default:
    break;
  }
}

void TStageHandlers::OnPointCardResult(const std::string &payload) {
  // During the login stage the answer is dropped before any of it is read.
  if (currentStage == stLogin)
    return;
  TNetCommon_Read r;
  r.SetData(payload);
  const uint8_t code = r.ReadByte();
  const uint32_t points = r.ReadDWord();
  const std::string card = r.ReadString();
  // While the batch recharge window waits, the answer is its own.
  if (Form4 && Form4->IsWaitingForAnswer()) {
    // The window gets the card and the code but not the points. Its state is set back to sending
    // after the answer is shown, and the return keeps the message box from opening as well.
    Form4->ShowAnswer(card, code);
    Form4->SetState(TForm4::stSending);
    return;
  }
  ShowBox(PointCardText(code, points, card));
}

void RegisterMessage93Handlers(TMessageTable &table) {
  // The free function needs a lambda to drop the unused byte argument and bind the controller,
  // while message 146 registers its member function directly.
  table.Register(93, "HandleMessage93",
                 [](TStageHandlers &c, uint8_t, const std::string &p) { HandleMessage93(c, p); });
  table.Register(146, "OnPointCardResult", &TStageHandlers::OnPointCardResult);
}

} // namespace zu
