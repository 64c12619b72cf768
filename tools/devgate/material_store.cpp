// The building-material dealer's orders as the server would take them, for
// every account: an order (147/15: groups of material code and amount,
// 1 wood, 2 stone, 3 steel, 4 charcoal, at one tael a unit) is paid from
// the money the session keeps (123, attribute 60) and told on the system
// line (20/3); an order the money does not cover is refused there.
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

const char *MaterialName(uint8_t code) {
  switch (code) {
  case 1:
    return "木材";
  case 2:
    return "石头";
  case 3:
    return "钢铁";
  case 4:
    return "炭火";
  default:
    return nullptr;
  }
}

bool MaterialOrder(Session &s, Request &r) {
  if (r.sub != 15)
    return false;
  int64_t total = 0;
  std::string goods;
  for (std::size_t at = 2; at + 5 <= r.bytes.size(); at += 5) {
    const char *name = MaterialName(Byte(r, at));
    const int32_t amount = Long(r, at + 1);
    if (!name || amount <= 0 || amount % 10000 != 0) {
      s.Log("materials: order refused");
      return true;
    }
    total += amount;
    goods += std::string(goods.empty() ? "" : "、") + name + std::to_string(amount);
  }
  if (goods.empty()) {
    s.Log("materials: empty order");
    return true;
  }
  int64_t &money = s.State<SampleMoney>().money;
  if (money < total) {
    s.Log("materials: " + goods + " refused, money " + std::to_string(money));
    s.Send(20, U8(3) + "金钱不足，无法订购建材");
    return true;
  }
  money -= total;
  s.Log("materials: " + goods + " for " + std::to_string(total));
  s.Send(123, U8(60) + zu::Int5ToStr(money));
  s.Send(20, U8(3) + "已订购" + goods + "，共花费" + std::to_string(total) + "两");
  return true;
}

} // namespace

DEVGATE_FEATURE(MaterialStore) { OnRequest(147, MaterialOrder); }

} // namespace devgate
