// Message 50, sub-codes 96 to 99: the amusement slot machine. The server
// opens it, names the prize of a spin and the result of a gamble, and
// answers a purchase.
#include "dispatch/games/zu_amusement_messages.h"

#include "base/chat_out.h"
#include "features/lottery/tvex_laba.h"
#include "net/zu_payload.h"

namespace zu {

namespace {

const char *RefusalLine(uint8_t result) {
  switch (result) {
  case 2:
    return "点数不足";
  case 3:
    return "资格不符";
  case 4:
    return "物品种类不对";
  default:
    return nullptr;
  }
}

} // namespace

bool HandleAmusementLabaReply50(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 96: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      TVex_Laba::Open();
    else if (const char *line = RefusalLine(result))
      SystemNote(line);
    return true;
  }
  case 97: {
    const uint16_t code = PayloadU16(p, 1);
    if (code == 0)
      SystemNote("点数不足");
    else if (Vex_Laba)
      Vex_Laba->StartSpin(code);
    return true;
  }
  case 98: {
    const uint8_t result = PayloadU8(p, 3);
    if (Vex_Laba)
      Vex_Laba->StartGamble(result);
    return true;
  }
  case 99: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      SystemNote("购买成功");
    else if (const char *line = RefusalLine(result))
      SystemNote(line);
    return true;
  }
  default:
    return false;
  }
}

} // namespace zu
