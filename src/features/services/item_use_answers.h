// The answers of the item exchange window's points exchange.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// The points exchange of the item exchange window's recipes (line n is
// recipe n of its table, counted from 1): a recipe's price is what one unit
// costs in exchange points, and its product is the item received. Refuses
// with "兑换点数不足" below one unit's points and with "空间或负重不足" without
// room or load for one; otherwise asks "请输入要兑换的数量1.." and the most the
// points, the free bag entries and the load allow, tagged with the line.
void ExchangeChoose(int32_t line);
// OK on the amount asked for recipe `line`: "物品信息有误" for an amount of 0
// or less, a line outside the table or a product without an item record,
// "兑换点数不足" when the amount costs more than the own points; otherwise
// 0x31 0xC5, the line and the amount.
void ExchangeAmountAnswer(bool ok, int32_t amount, int32_t line);

} // namespace zu
