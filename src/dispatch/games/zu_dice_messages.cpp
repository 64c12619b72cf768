// The dice tables and the 字花 lottery: a dice table or the locked-player
// list opens (154), a roll of the single game (155), the group game's steps
// (171), a ticket bought (164), the draw (165) and the lottery's news line
// (166).
#include <limits>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "games/tqi_dicehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tqi_gmform.h"
#include "hud/system/tzu_sysform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr int kMaxReasonTexts = 41;
constexpr uint16_t kLotteryTicket = 40322;
constexpr std::size_t kLotteryChannelSwitch = 10;

// Money and role ids of these messages never have the sign bit set; one
// that has ends the handler before anything changed.
int32_t DiceNonNegative(int32_t v) {
  if (v < 0)
    throw ERangeError("negative value in a dice or lottery message");
  return v;
}

void DiceLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// The dice table covers the bottom of the screen as well: the control bar
// and the chat window give way to it besides the windows every game host
// puts away.
void HideForDiceTable() {
  if (zu_MenuHandler)
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(zu_ControlForm.get()), static_cast<Tzu_GrBasic *>(zu_NoteForm)})
      if (w)
        zu_MenuHandler->QueueHide(w);
  QueueHudWindows(false);
}

uint8_t CurrentKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : 0; }

void EnterDiceTable(int32_t groupFlag) {
  if (zu_SceneCtrl) {
    zu_SceneCtrl->Kind = skDiceTable;
    zu_SceneCtrl->DiceMode = groupFlag;
  }
  HideForDiceTable();
}

// A die of the dice messages: 1..6, anything else drops the message.
int32_t Die(const std::string &p, std::size_t at) {
  const uint8_t v = PayloadU8(p, at);
  if (!DieFace(v))
    throw ERangeError("die face out of range");
  return v;
}

// Sub-code 4: the reason texts, then 9-byte records to the end.
void FillLockList(const std::string &p) {
  TQI_LockForm &w = LockFormForFill();
  const int n = PayloadU8(p, 1);
  if (n > kMaxReasonTexts)
    throw ERangeError("more than 41 reason texts");
  std::vector<std::string> reasons;
  std::size_t at = 2;
  for (int i = 0; i < n; ++i) {
    const uint8_t len = PayloadU8(p, at);
    reasons.push_back(PayloadBytes(p, at + 1, len));
    at += 1 + len;
  }
  while (at < p.size()) {
    RequirePayload(p, at, 9);
    const int32_t id = DiceNonNegative(PayloadI32(p, at));
    const uint8_t index = PayloadU8(p, at + 4);
    if (index < 1 || index > reasons.size())
      throw ERangeError("reason index outside the texts");
    const uint16_t value = PayloadU16(p, at + 5);
    w.Lines.push_back(IntToStr(id) + " " + reasons[index - 1u] + " " + IntToStr(value));
    at += 9;
  }
  w.Count = static_cast<int32_t>(w.Lines.size());
  w.Open();
}

} // namespace

void TStageHandlers::OnDiceTable(const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case 1:
    if (QI_DiceHandle)
      return;
    QI_DiceHandle = std::make_unique<TQI_DiceHandle>();
    QI_DiceHandle->savedSceneKind = CurrentKind();
    EnterDiceTable(0);
    return;
  case 3:
    if (QI_MultiDiceHandle)
      return;
    QI_MultiDiceHandle = std::make_unique<TQI_MultiDiceHandle>();
    QI_MultiDiceHandle->savedSceneKind = CurrentKind();
    EnterDiceTable(1);
    return;
  case 4:
    FillLockList(p);
    return;
  default:
    return;
  }
}

void TStageHandlers::OnDiceRoll(const std::string &p) {
  if (!QI_DiceHandle)
    return;
  const int32_t d1 = Die(p, 0), d2 = Die(p, 1), d3 = Die(p, 2);
  const int32_t money = DiceNonNegative(PayloadI32(p, 3));
  QI_DiceHandle->OnResult(d1, d2, d3, money);
}

void TStageHandlers::OnGroupDice(const std::string &p) {
  if (!QI_MultiDiceHandle)
    return;
  TQI_MultiDiceHandle &g = *QI_MultiDiceHandle;
  switch (PayloadU8(p, 0)) {
  case 1:
    g.Confirmed(DiceNonNegative(PayloadI32(p, 1)));
    return;
  case 2:
    g.PlayerLeft(DiceNonNegative(PayloadI32(p, 1)));
    return;
  case 3: {
    const int32_t id = DiceNonNegative(PayloadI32(p, 1));
    const int32_t d1 = Die(p, 5), d2 = Die(p, 6);
    g.Thrown(id, d1, d2);
    return;
  }
  case 4:
    g.StakeSet(DiceNonNegative(PayloadI32(p, 1)));
    return;
  case 5:
    g.ResultMoney(DiceNonNegative(PayloadI32(p, 1)));
    return;
  case 6:
    g.OwnTurn();
    return;
  case 7:
    g.Close("赌局取消");
    return;
  case 8:
    g.EnterState(4);
    return;
  case 9:
    g.EnterState(8);
    return;
  case 10:
    if (PayloadU8(p, 1) == 1)
      g.StakeChanged(true, DiceNonNegative(PayloadI32(p, 2)));
    else
      g.StakeChanged(false, 0);
    return;
  default:
    return;
  }
}

void TStageHandlers::OnLotteryTicket(const std::string &p) {
  const uint16_t id = PayloadU16(p, 0);
  const uint16_t value = PayloadU16(p, 2);
  const uint8_t quality = PayloadU8(p, 4);
  const int32_t money = DiceNonNegative(PayloadI32(p, 5));
  const int32_t lottery = DiceNonNegative(PayloadI32(p, 9));
  if (!zu_Role)
    return;
  zu_Role->Money = static_cast<uint32_t>(money);
  DiceLine("您已经成功购得字花");
  zu_Role->AddItem(id, value, quality, 0);
  // The round of the lottery the ticket takes part in.
  zu_Role->LotteryRound = lottery;
}

void TStageHandlers::OnLotteryDraw(const std::string &p) {
  const int32_t money = DiceNonNegative(PayloadI32(p, 0));
  if (!zu_Role)
    return;
  const int64_t win = int64_t{money} - int64_t{zu_Role->Money};
  zu_Role->Money = static_cast<uint32_t>(money);
  if (win <= 0)
    DiceLine("您未中奖");
  else
    DiceLine("本期字花开奖您共赢得" + IntToStr(win) + "元");
  // The drawn tickets are spent.
  for (int32_t i = 0; i < kBagEntries; ++i)
    if (zu_Role->Bags[3][i].ItemId == kLotteryTicket)
      zu_Role->RemoveItemAt(3, i);
}

void TStageHandlers::OnLotteryNews(const std::string &p) {
  if (!zu_GameSet || !zu_GameSet->serverSwitches[kLotteryChannelSwitch] || !zu_NoteForm)
    return;
  zu_NoteForm->AddChatLine("<字花>: " + p, 8, -1, 0);
}

void RegisterDiceAndLotteryHandlers(TMessageTable &table) {
  table.Register(154, "OnDiceTable", &TStageHandlers::OnDiceTable);
  table.Register(155, "OnDiceRoll", &TStageHandlers::OnDiceRoll);
  table.Register(164, "OnLotteryTicket", &TStageHandlers::OnLotteryTicket);
  table.Register(165, "OnLotteryDraw", &TStageHandlers::OnLotteryDraw);
  table.Register(166, "OnLotteryNews", &TStageHandlers::OnLotteryNews);
  table.Register(171, "OnGroupDice", &TStageHandlers::OnGroupDice);
}

} // namespace zu
