// The portable stalls' messages: the W stall (message 189 sub-codes 21..33)
// and the J stall (41..60) are twins: sub-code 20 + k and 40 + k carry the
// same payload and work on the own character's one stall stock. The J stall
// adds a time limit, money held in the stall and a stall-open flag.
#include "dispatch/trade/zu_stall_messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/trade/stall_prices.h"
#include "features/trade/tw_setitempriceform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "features/trade/tw_stalltradeform.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload_reader.h"
#include "text/gbk_cut.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_counts.h"
#include "world/role/zu_role_stallstate.h"

namespace zu {

namespace {

constexpr std::size_t kStallTalkBytes = 20;
constexpr uint16_t kStallFreezeItem = 23062;

void StallLine(const std::string &text) { SystemNote(text); }

std::string StallItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }
uint8_t StallItemQuality(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).maxDurability() : 0; }

TStallEntry StallEntry(uint16_t id, uint16_t value, uint8_t quality, uint16_t count) {
  TStallEntry e;
  e.ItemId = static_cast<int16_t>(id);
  e.Value = static_cast<int16_t>(value);
  e.Extra = quality;
  e.Count = count;
  return e;
}

// k = 1: 7-byte records while more than 6 bytes remain.
void StockList(TPayloadReader &r) {
  while (r.Left() > 6) {
    const uint16_t id = r.Word(), value = r.Word(), count = r.Word();
    r.Drop(1);
    if (zu_Role)
      zu_Role->PutStallItem(StallEntry(id, value, StallItemQuality(id), count));
  }
}

void MovedIn(TPayloadReader &r) {
  const uint16_t id = r.Word(), value = r.Word();
  const uint8_t quality = r.Byte();
  const uint16_t count = r.Word();
  if (zu_Role) {
    zu_Role->PutStallItem(StallEntry(id, value, quality, count));
    zu_Role->RemoveItems(id, value, quality, 0, count);
  }
  StallLine("已将" + IntToStr(count) + "个" + StallItemName(id) + "放入随身摊");
}

void TakenBack(TPayloadReader &r) {
  const uint16_t id = r.Word(), value = r.Word();
  const uint8_t quality = r.Byte();
  const uint16_t count = r.Word();
  if (zu_Role)
    AddItemCount(*zu_Role, "TakenBack", id, value, quality, count);
  StallLine("已将" + IntToStr(count) + "个" + StallItemName(id) + "放入身上");
  if (zu_Role)
    zu_Role->TakeStallItem(static_cast<int16_t>(id), static_cast<int16_t>(value), count, 1);
}

// Each stall kind answers from its own pending list, so a W answer never
// takes or drops a J price and the W list does not grow.
void PriceAnswer(TPayloadReader &r, bool jStall) {
  const uint16_t id = r.Word(), value = r.Word();
  const uint8_t result = r.Byte();
  TStallCtrl &ctrl = jStall ? j_StallCtrl : w_StallCtrl;
  if (result == 1) {
    StallLine("变更价格成功");
    if (zu_Role)
      ApplyPendingStallPrice(*zu_Role, id, value, ctrl);
    if (TStallInOutItemForm *stocking = StallInOutItemForm(jStall))
      stocking->ApplyPendingPrice(id, value);
    if (TStallSetItemPriceForm *prices = StallSetItemPriceForm(jStall))
      prices->ApplyPendingPrice(id, value);
  } else if (result == 2) {
    StallLine("变更价格失败");
  } else {
    return;
  }
  ctrl.RemovePendingPrice(id, value);
}

void TalkAnswer(TPayloadReader &r, bool jStall) {
  const uint8_t number = r.Byte(), result = r.Byte();
  std::string line = "设定第" + IntToStr(number) + "句对话";
  if (result == 1)
    line += "成功";
  else if (result == 2)
    line += "失败";
  StallLine(line);
  StallHawkAnswer(jStall, number, result);
}

// Reads the goods and the lines of one stall on the map; a kind outside
// 1..10 or more than five lines is a range error.
struct TStallAdvert {
  uint8_t kind = 0, style = 0;
  std::string goods;
  std::array<std::string, 5> lines;
  uint8_t lineCount = 0;
};

TStallAdvert ReadAdvert(TPayloadReader &r, std::size_t lineBytes) {
  TStallAdvert a;
  a.kind = static_cast<uint8_t>(CheckedIndex(r.Byte(), 1, 10, "stall kind"));
  a.style = r.Byte();
  const uint8_t n = r.Byte();
  a.goods = r.Bytes(3u * n);
  a.lineCount = static_cast<uint8_t>(CheckedIndex(r.Byte(), 0, 5, "stall line count"));
  for (uint8_t i = 0; i < a.lineCount; ++i)
    a.lines[i] = CutGbkText(r.ShortString(), lineBytes);
  return a;
}

// The caption colour of a stall kind 1..10; the J stall's kind 10 has its
// own colour.
uint16_t StallCaptionColour(uint8_t kind, bool jStall) {
  static constexpr std::array<uint16_t, 10> kColours = {0x0540, 0x001F, 0xAD60, 0xFC00, 0xF81F,
                                                        0xA815, 0x0015, 0xAAA0, 0xA800, 0xF800};
  if (jStall && kind == 10)
    return 0x042D;
  return kColours.at(static_cast<std::size_t>(kind - 1));
}

// The manager of the map's placed objects, with the stall pictures loaded.
TRav_ItemNpcManager &StallObjects() {
  TRav_ItemNpcManager &m = EnsureItemNpcManager();
  m.LoadKindPictures(mokStall);
  return m;
}

// A W stall stands where its owner stands; the stall of a character who is
// not on the map is read and skipped.
void StallsOnMapW(TPayloadReader &r) {
  while (r.Left() > 9) {
    const int32_t id = r.Count("negative role id");
    const TStallAdvert a = ReadAdvert(r, 20);
    Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(id) : nullptr;
    if (!man)
      continue;
    StallObjects().AddStall(id, man->GetX(), man->GetY(), a.kind, 0, a.goods);
    man->StallX = man->GetX();
    man->StallY = man->GetY();
    man->StallTextColour = StallCaptionColour(a.kind, false);
    // The line count is the sign's flag: a stall without hawking lines
    // hangs no signboard.
    man->StallSign = a.lineCount;
    if (a.lineCount != 0)
      man->StallLines.fill(std::string());
    for (uint8_t i = 0; i < a.lineCount; ++i)
      man->StallLines[i] = a.lines[i];
  }
}

// A J stall carries its own place; its texts go through the manager's
// stall buffer into the stall object.
void StallsOnMapJ(TStageHandlers &ctrl, TPayloadReader &r) {
  while (r.Left() > 9) {
    const int32_t id = r.Count("negative role id");
    const int32_t x = CheckedIndex(r.Int32(), 0, 65535, "stall x");
    const int32_t y = CheckedIndex(r.Int32(), 0, 65535, "stall y");
    const TStallAdvert a = ReadAdvert(r, 50);
    const std::string further = r.ShortString();
    TRav_ItemNpcManager &m = StallObjects();
    TRav_ItemNpcManager::TStallBuffer &b = m.StallBuffer;
    b.Colour = StallCaptionColour(a.kind, true);
    b.Count = a.lineCount;
    if (a.lineCount != 0)
      b.Lines.fill(std::string());
    for (uint8_t i = 0; i < a.lineCount; ++i)
      b.Lines[i] = a.lines[i];
    b.OwnerName = further;
    m.AddStallWithAds(id, x, y, a.kind, a.style, a.goods);
    if (id == ctrl.ownRoleId)
      zu_OwnStall.JOpen = 1;
  }
}

// With the placed-object manager the stall object, its ground items and the
// stall flags go; without it only the J form has a flag to clear.
void StallsRemoved(TStageHandlers &ctrl, TPayloadReader &r, bool jStall) {
  while (r.Left() >= 4) {
    const int32_t id = r.Int32();
    if (Rav_ItemNpcManager)
      Rav_ItemNpcManager->RemoveStall(id);
    else if (jStall && id == ctrl.ownRoleId)
      zu_OwnStall.JOpen = 0;
  }
  if (!r.Empty())
    throw ERangeError("stall removal cut inside a role id");
}

void Sale(TPayloadReader &r) {
  const uint8_t kind = r.Byte();
  const uint16_t id = r.Word(), value = r.Word(), count = r.Word();
  if (!zu_Role)
    return;
  if (kind == 1) {
    const int32_t at = zu_Role->IndexOfStallItem(static_cast<int16_t>(id), static_cast<int16_t>(value));
    if (count == 0 || at < 0)
      return;
    const TStallEntry sold = zu_Role->StallStock[at];
    // Sold goods do not come back to the bag.
    zu_Role->TakeStallItem(static_cast<int16_t>(id), static_cast<int16_t>(value), count, 0);
    // The buyer's payment in items stays in the stall; a kind holds at most
    // 1000 pieces, so a larger payment cannot wrap the count.
    if (sold.Price1 != 0 && sold.Price2 != 0) {
      const uint32_t paid = std::min<uint32_t>(uint32_t{count} * sold.Price2, 1000);
      zu_Role->PutStallItem(StallEntry(sold.Price1, 0, StallItemQuality(sold.Price1), static_cast<uint16_t>(paid)));
    }
  } else if (kind == 2) {
    if (count == 0)
      return StallLine("购买失败");
    for (uint16_t i = 0; i < count; ++i)
      zu_Role->AddItem(id, value, StallItemQuality(id), 0);
    StallLine("购买" + IntToStr(count) + "个" + StallItemName(id) + "成功");
  }
}

// At most five lines, each numbered 1..5; a message with more or with a
// bad number is dropped whole.
void OwnTalkLines(TPayloadReader &r) {
  std::array<std::string, 5> lines = zu_OwnStall.TalkLines;
  uint8_t n = 0;
  while (r.Left() > 2) {
    const int32_t slot = CheckedIndex(r.Byte(), 1, 5, "stall line slot");
    if (++n > 5)
      throw ERangeError("more than five stall lines");
    lines[static_cast<std::size_t>(slot - 1)] = CutGbkText(r.ShortString(), kStallTalkBytes);
  }
  zu_OwnStall.TalkLines = lines;
  zu_OwnStall.TalkLineCount = n;
}

void StockPrices(TPayloadReader &r) {
  while (r.Left() > 11) {
    TStallEntry e;
    e.ItemId = static_cast<int16_t>(r.Word());
    e.Value = static_cast<int16_t>(r.Word());
    e.Price1 = r.Word();
    e.Price2 = r.Word();
    e.Price3 = r.DWord();
    if (zu_Role)
      zu_Role->SetStallItemPrice(e);
  }
}

// A vendor's goods for the buyer's window of the stall kind.
void ShowVendorGoods(TPayloadReader &r, bool jStall) {
  TStallEntry e;
  const uint16_t id = r.Word();
  e.ItemId = static_cast<int16_t>(id);
  e.Value = static_cast<int16_t>(r.Word());
  e.Count = r.Word();
  e.Price1 = r.Word();
  e.Price2 = r.Word();
  e.Price3 = r.DWord();
  e.Extra = StallItemQuality(id);
  if (jStall)
    TJ_StallTradeForm::EnsureCreated();
  else
    TW_StallTradeForm::EnsureCreated();
  StallTradeForm(jStall)->ShowGoods(e);
}

// The J stall's period: 8 bytes are days (a double) and become whole
// seconds, clamped so that a huge or broken value cannot overflow; 4 bytes
// are already seconds.
int32_t PeriodSeconds(TPayloadReader &r) {
  if (r.Left() < 8)
    return r.Int32();
  const double days = r.Double();
  if (std::isnan(days))
    return 0;
  const double seconds = days * 86400.0;
  constexpr double kHigh = std::numeric_limits<int32_t>::max(), kLow = std::numeric_limits<int32_t>::min();
  if (seconds >= kHigh)
    return std::numeric_limits<int32_t>::max();
  if (seconds <= kLow)
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

void StartTimer(TStallTimer &t, int32_t seconds) {
  t.Seconds = seconds;
  t.Start = zu_NowTime;
}

// The work both stalls share: k = 1..13.
void Common(TStageHandlers &ctrl, int k, bool jStall, TPayloadReader &r) {
  switch (k) {
  case 1:
    return StockList(r);
  case 2:
    return MovedIn(r);
  case 3:
    return TakenBack(r);
  case 4:
    return PriceAnswer(r, jStall);
  case 5:
    return TalkAnswer(r, jStall);
  case 6:
    return jStall ? StallsOnMapJ(ctrl, r) : StallsOnMapW(r);
  case 7:
    return StallsRemoved(ctrl, r, jStall);
  case 8:
    return ShowVendorGoods(r, jStall);
  case 9:
    return Sale(r);
  case 10: {
    // The stall owner's good at that index goes from the ground.
    const int32_t owner = r.Count("negative role id");
    const uint8_t index = r.Byte();
    if (zu_GdItemManager)
      zu_GdItemManager->RemoveKeyed(owner, index);
    return;
  }
  case 11:
    return OwnTalkLines(r);
  case 12:
    return StockPrices(r);
  case 13:
    if (jStall) {
      zu_OwnStall.JMoney = r.Int32();
    } else {
      zu_OwnStall.Level = r.Word();
      zu_OwnStall.Exp = r.Count("negative stall experience");
    }
    return;
  default:
    return;
  }
}

} // namespace

void HandleStallMessageW(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  if (subCode >= 21 && subCode <= 33)
    Common(ctrl, subCode - 20, false, r);
}

void HandleStallMessageJ(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload) {
  TPayloadReader r(payload);
  if (subCode >= 41 && subCode <= 53)
    return Common(ctrl, subCode - 40, true, r);
  switch (subCode) {
  case 54:
    StartTimer(zu_OwnStall.TimerA, PeriodSeconds(r));
    if (zu_Role && zu_Role->CountItem(kStallFreezeItem) > 0)
      zu_OwnStall.TimerA.State = 1;
    return;
  case 55:
    StartTimer(zu_OwnStall.TimerB, PeriodSeconds(r));
    zu_OwnStall.TimerB.State = 2;
    return;
  case 56:
    zu_OwnStall.JOpen = 1;
    return;
  case 57: {
    const uint8_t s = r.Byte();
    zu_OwnStall.TimerA.State = s;
    if (s == 2)
      zu_OwnStall.TimerA.Start = zu_NowTime;
    return;
  }
  case 58:
    zu_OwnStall.TimerB.State = 1;
    return;
  default:
    return;
  }
}

} // namespace zu
