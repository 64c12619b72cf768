// Game-table (Go, five-in-a-row, Chinese chess, mahjong), lottery and
// mini-game score requests.
#include <initializer_list>

#include "base/errors.h"
#include "base/warnings.h"
#include "net/net_hooks.h"
#include "net/net_settings.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// The sub-codes of the Go and five-in-a-row requests.
constexpr int32_t kGoMove = 80, kGoPass = 81, kGoCommand = 82, kGoAnswer = 83;
constexpr int32_t kGoBangMove = 110, kGoBangCommand = 111, kGoBangAnswer = 112, kGoBangMove6 = 113;

// Without a hook the table number is 0, and the request is still sent.
int32_t TableNumber() { return NetHooks().gameTableNumber ? NetHooks().gameTableNumber() : 0; }

// 152 with a table-game sub-code, then the table number.
Request TableRequest(int32_t subCode) {
  // The table number goes in here so that callers append only what follows it; SendGoPass, for
  // example, ends up as 152, 81, table, seat.
  Request r(152);
  r.code(subCode).u8(TableNumber());
  return r;
}

void Lottery(int32_t subCode) { Request(162).code(subCode).queue(); }

} // namespace

void Tzu_MsgSender::SendGoMove(int32_t seat, int32_t colour, int32_t x, int32_t y) {
  TableRequest(kGoMove).u8(seat).u8(colour).u8(x).u8(y).queue();
}

void Tzu_MsgSender::SendGoPass(int32_t seat) { TableRequest(kGoPass).u8(seat).queue(); }

void Tzu_MsgSender::SendGoCommand(int32_t seat, int32_t command, int32_t answer) {
  TableRequest(kGoCommand).u8(seat).u8(command).u8(answer).queue();
}

void Tzu_MsgSender::SendGoAnswer(int32_t answer) { TableRequest(kGoAnswer).u8(answer).queue(); }

void Tzu_MsgSender::SendGoBangMove(int32_t seat, int32_t a, int32_t b, int32_t c) {
  TableRequest(kGoBangMove).u8(seat).u8(a).u8(b).u8(c).queue();
}

void Tzu_MsgSender::SendGoBangCommand(int32_t seat, int32_t command, int32_t answer) {
  TableRequest(kGoBangCommand).u8(seat).u8(command).u8(answer).queue();
}

void Tzu_MsgSender::SendGoBangAnswer(int32_t answer) { TableRequest(kGoBangAnswer).u8(answer).queue(); }

void Tzu_MsgSender::SendGoBangMove6(int32_t seat, int32_t a, int32_t b, int32_t c, int32_t d) {
  TableRequest(kGoBangMove6).u8(seat).u8(a).u8(b).u8(c).u8(d).queue();
}

void Tzu_MsgSender::SendChessCommand(int32_t subCode, const std::string &data) {
  // 64 is not in the set, so it is refused though its neighbours are accepted.
  if (OneOf(subCode, {60, 61, 62, 63, 65, 66}))
    Request(152).code(subCode).raw(data).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendMahjongCommand(int32_t subCode, const std::string &data) {
  // 41 sends a fixed 3 and the table number and drops data; 43 to 53 send the same two and then
  // data. 42 lies between them and is refused.
  if (subCode == 41)
    Request(152, {41, 3}).u8(TableNumber()).queue();
  else if (subCode >= 43 && subCode <= 53)
    Request(152).code(subCode).u8(3).u8(TableNumber()).raw(data).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendCatchGameScore(int32_t score) {
  // The score travels scrambled with a key byte drawn from the running
  // game's two counters; the server undoes it with the same constants.
  const TNetSettings &s = NetSettings;
  // Both counters stay 0 when no hook is set, so the key then comes from the settings alone.
  uint32_t a = 0, b = 0;
  if (NetHooks().catchGameCounters)
    NetHooks().catchGameCounters(a, b);
  // Widening a first keeps the sum from wrapping at 32 bits. The modulus must not be 0, and the
  // mask keeps the key in 0 to 255, one byte.
  uint64_t sum = static_cast<uint64_t>(a) + b + s.scoreKeyAdd;
  int32_t key = static_cast<int32_t>(((sum ^ s.scoreKeyXor) % s.scoreKeyModulus) & 0xFF);
  // Only the low 16 bits of the score count: 70000 becomes 4464, and with key 10 the value before
  // the XOR is 4474. A low part near 65535 can pass 16 bits once the key is added, hence the test
  // below.
  int32_t word = ((score & 0xFFFF) + key) ^ s.scoreWordXor;
  if (word < 0 || word > 0xFFFF)
    throw ERangeError("score does not fit its field");
  // The key byte goes ahead of the word it scrambles. If the throw above was taken, nothing has
  // been queued.
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  SendCategory152Command(163, std::string(1, static_cast<char>(key)) + WordToBytes(word));
  LANYU_STRING_INSERT_END
}

void Tzu_MsgSender::SendRequest162Sub1() { Lottery(1); }

void Tzu_MsgSender::SendGiftExchange(const std::string &data) { Request(162, {2}).raw(data).queue(); }

void Tzu_MsgSender::SendWordChoice(int32_t word) { Request(162, {3}).u8(word).queue(); }

void Tzu_MsgSender::SendLotteryCardAnswer(int64_t value, int32_t answer) {
  Request r(162, {5});
  r.u32(value);
  // Answer 0 is sent as 2 and answer 1 as 1; another answer adds no byte, and the request ends
  // after the value.
  if (answer == 0)
    r.u8(2);
  else if (answer == 1)
    r.u8(1);
  r.queue();
}

void Tzu_MsgSender::SendWordCardCommand(const std::string &data) { Request(162, {6}).raw(data).queue(); }

void Tzu_MsgSender::SendWordCardCode(int32_t subCode) {
  if (subCode >= 7 && subCode <= 9)
    Lottery(subCode);
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendWordCardNumber(int64_t number) { Request(162, {11}).u32(number).queue(); }

void Tzu_MsgSender::SendLotteryBuy(int32_t subCode, const std::string &data) {
  // 22 is refused here; it carries a 16-bit value and has its own method, SendLotteryBuy22.
  if (OneOf(subCode, {21, 23, 24, 25}))
    Request(162).code(subCode).raw(data).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendLotteryBuy22(int32_t value) { Request(162, {22}).u16(value).queue(); }

void Tzu_MsgSender::SendLotteryGiftPeriods(int32_t number, int32_t period) {
  Request(162, {26}).u16(number).u16(period).queue();
}

void Tzu_MsgSender::SendLotteryGiftNumber(int32_t number) { Request(162, {27}).u16(number).queue(); }

void Tzu_MsgSender::SendLotteryPeriod(int32_t number) {
  Request r(162, {29});
  // The hook gets the number cut to 16 bits, so 70000 is kept as 4464, and it runs before the
  // request is queued.
  r.u16(number);
  // Kept for the answer handler, whatever the answer.
  if (NetHooks().rememberLotteryPeriod)
    NetHooks().rememberLotteryPeriod(static_cast<uint16_t>(number));
  r.queue();
}

} // namespace zu
