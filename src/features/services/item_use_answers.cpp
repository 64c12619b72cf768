/*
 * Runs the points exchange in two steps joined by the recipe line. ExchangeChoose works out the
 * largest affordable amount and opens a number prompt tagged with the line; the prompt calls
 * ExchangeAmountAnswer, which looks the recipe up again and sends the request. Recipes are read
 * from the open exchange window each time, so closing it before answering ends the exchange
 * silently.
 */
#include "features/services/item_use_answers.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/events/titem_exchange.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The bag entries the own character has room for, bag 5 counted.
constexpr int64_t kExchangeBagRoom = 400;

// The recipes of the open item exchange window; none without one.
const std::vector<TExchangeRec> &ExchangeTable() {
  // A static empty table lets the function return a valid reference while no window exists.
  static const std::vector<TExchangeRec> none;
  return Item_Exchange ? Item_Exchange->Recipes : none;
}

const TExchangeRec *ExchangeRecordAt(int32_t line) {
  const std::vector<TExchangeRec> &table = ExchangeTable();
  if (line < 1 || line > static_cast<int32_t>(table.size()))
    return nullptr;
  return &table[static_cast<std::size_t>(line - 1)];
}

} // namespace

void ExchangeChoose(int32_t line) {
  const TExchangeRec *r = ExchangeRecordAt(line);
  if (!r || !zu_Role)
    return;
  const Tzu_Role &role = *zu_Role;
  const int64_t points = role.ExchangePoints;
  if (points < r->Price) {
    SystemNote("兑换点数不足");
    return;
  }
  // A recipe that costs no points is limited by the room alone.
  int64_t most = r->Price == 0 ? INT32_MAX : points / r->Price;
  const int64_t freeEntries = kExchangeBagRoom - role.CountBagEntries(false);
  const int64_t weight = ItemRecordOf(r->Product).weight();
  // Whole units that still fit the load: 50 spare at weight 20 gives 2. A weightless product sets
  // no limit here.
  const int64_t loadLeft =
      weight > 0 ? (static_cast<int64_t>(role.GetMaxLoad()) - role.GetCarriedWeight()) / weight : INT32_MAX;
  if (freeEntries <= 0 || loadLeft <= 0) {
    SystemNote("空间或负重不足");
    return;
  }
  // The tightest limit wins: 100 points at price 30 allow 3, even with 10 free entries and load
  // for 5.
  most = std::min({most, freeEntries, loadLeft});
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumberWithTag(line, "请输入要兑换的数量1.." + IntToStr(static_cast<int32_t>(most)), 0,
                                     static_cast<int32_t>(most), ExchangeAmountAnswer);
}

void ExchangeAmountAnswer(bool ok, int32_t amount, int32_t line) {
  if (!ok || ExchangeTable().empty() || !zu_Role)
    return;
  const TExchangeRec *r = ExchangeRecordAt(line);
  // The upper bound keeps the amount within the 16-bit field written below.
  if (amount <= 0 || amount > UINT16_MAX || !r) {
    SystemNote("物品信息有误");
    return;
  }
  // Points are checked again because the typed amount need not respect the range shown in the
  // prompt. The 64-bit product cannot overflow.
  if (static_cast<int64_t>(amount) * r->Price > zu_Role->ExchangePoints) {
    SystemNote("兑换点数不足");
    return;
  }
  if (ItemIndexOf(r->Product) == 0) {
    SystemNote("物品信息有误");
    return;
  }
  std::string request = "1";
  request += static_cast<char>(0xC5);
  PutU16LE(request, static_cast<uint16_t>(line));
  PutU16LE(request, static_cast<uint16_t>(amount));
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(request);
}

} // namespace zu
