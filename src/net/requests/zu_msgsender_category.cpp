// The category requests: one request id shared by many features, told apart
// by the sub-code. Each id has a fixed set of accepted sub-codes; another
// sub-code builds an empty request, which the queue refuses.
#include <array>
#include <initializer_list>

#include "base/code_sets.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// What request 147 carries after its sub-code.
enum class Shape147 : uint8_t { None, Data, ValueSeqChk, Value, ValueData, InUseFlagData };

// Indexed directly by the sub-code, so row n must stay the shape of sub-code n. Row 0 only fills
// the place before 1, since SendCategory147Command turns 0 away before the lookup.
constexpr std::array<Shape147, 16> kShapes147 = {
    Shape147::None,          // 0: the bare id
    Shape147::None,          // 1
    Shape147::Data,          // 2
    Shape147::ValueSeqChk,   // 3
    Shape147::Value,         // 4
    Shape147::ValueData,     // 5
    Shape147::Value,         // 6
    Shape147::None,          // 7
    Shape147::ValueData,     // 8
    Shape147::Data,          // 9
    Shape147::Data,          // 10
    Shape147::InUseFlagData, // 11
    Shape147::InUseFlagData, // 12
    Shape147::Data,          // 13
    Shape147::Data,          // 14
    Shape147::Data,          // 15
};

// What request 148 carries after its sub-code.
enum class Shape148 : uint8_t { Refused, None, Value, ValueByte, Byte, Text, ByteText };

// The named cases win over the range in the default branch: 10 gives Byte though it lies in 4 to
// 22, while 4 or 13 reaches the default and gives None. 23 is accepted only through its own case,
// and 0 or 24 ends as Refused.
Shape148 ShapeOf148(int32_t subCode) {
  switch (subCode) {
  case 1:
  case 3:
  case 12:
  case 23:
    return Shape148::Value;
  case 2:
    return Shape148::ValueByte;
  case 10:
  case 15:
    return Shape148::Byte;
  case 14:
  case 17:
  case 18:
    return Shape148::Text;
  case 16:
    return Shape148::ByteText;
  default:
    return subCode >= 4 && subCode <= 22 ? Shape148::None : Shape148::Refused;
  }
}

// A sub-code of the accepted ranges followed by the caller's data.
void QueueRanged(int32_t id, int32_t subCode, std::initializer_list<CodeRange> accepted, const std::string &data) {
  if (InRanges(subCode, accepted))
    Request(id).code(subCode).raw(data).queue();
  else
    Request::Empty().queue();
}

} // namespace

void Tzu_MsgSender::SendCategory147Command(int32_t subCode, int32_t value, const std::string &data) {
  Request r(147);
  // Outside 1 to 15 the request still goes to the queue with its id alone, unlike the empty
  // request used for 148 and 152. The test also keeps the table lookup below inside its sixteen
  // rows.
  if (subCode < 1 || subCode > 15) {
    r.queue();
    return;
  }
  r.code(subCode);
  switch (kShapes147[static_cast<size_t>(subCode)]) {
  case Shape147::None:
    break;
  case Shape147::Data:
    r.raw(data);
    break;
  case Shape147::ValueSeqChk:
    r.u16(value).seq(*this).chk();
    break;
  case Shape147::Value:
    r.u16(value);
    break;
  case Shape147::ValueData:
    r.u16(value).raw(data);
    break;
  case Shape147::InUseFlagData:
    // The flag is inverted: 0 while the building object is in use, 1 when it is free or no hook is
    // set.
    r.u8(NetHooks().buildingObjectInUse && NetHooks().buildingObjectInUse() ? 0 : 1).raw(data);
    break;
  }
  r.queue();
}

void Tzu_MsgSender::SendCategory148Command(int32_t subCode, int64_t value, int32_t b, const std::string &text) {
  Shape148 shape = ShapeOf148(subCode);
  if (shape == Shape148::Refused) {
    Request::Empty().queue();
    return;
  }
  Request r(148);
  r.code(subCode);
  switch (shape) {
  case Shape148::Value:
    r.u32(value);
    break;
  case Shape148::ValueByte:
    r.u32(value).u8(b);
    break;
  case Shape148::Byte:
    r.u8(b);
    break;
  case Shape148::Text:
    r.raw(text);
    break;
  case Shape148::ByteText:
    r.u8(b).raw(text);
    break;
  // Shape148::None lands here, so the sub-code goes out alone.
  default:
    break;
  }
  r.queue();
}

void Tzu_MsgSender::SendCategory152Command(int32_t subCode, const std::string &data) {
  // The gaps between the ranges are refused, for example 7, 13 and 30 to 89. The Go sub-codes 80
  // to 83 lie in such a gap; the Go methods build their requests without this method.
  if (!InRanges(subCode, {{2, 6}, {8, 12}, {14, 29}, {90, 163}, {171, 175}, {177, 193}})) {
    Request::Empty().queue();
    return;
  }
  Request r(152);
  r.code(subCode);
  // Sub-codes 4, 5 and 6 take no data; what the caller passes for them is dropped.
  if (subCode < 4 || subCode > 6)
    r.raw(data);
  r.queue();
}

// No sub-code is written or checked, so data follows the id directly.
void Tzu_MsgSender::SendCategory153Command(const std::string &data) { Request(153).raw(data).queue(); }

void Tzu_MsgSender::SendShipCommand(int32_t subCode, const std::string &data) {
  // The hook below runs for a refused sub-code as well, since QueueRanged reports nothing back.
  QueueRanged(156, subCode, {{1, 70}}, data);
  if (NetHooks().endSceneEffect)
    NetHooks().endSceneEffect();
}

void Tzu_MsgSender::SendStallCommand(int32_t subCode, const std::string &data) {
  QueueRanged(160, subCode, {{1, 50}}, data);
}

void Tzu_MsgSender::SendFactionCommand(int32_t subCode, const std::string &data) {
  QueueRanged(161, subCode, {{1, 40}}, data);
}

void Tzu_MsgSender::SendCategory163Command(int32_t subCode, const std::string &data) {
  QueueRanged(163, subCode, {{1, 20}}, data);
}

// Unlike the methods above for 156 to 163, this one forwards the sub-code without a range test.
void Tzu_MsgSender::SendChildCommand(int32_t subCode, const std::string &data) {
  Request(164).code(subCode).raw(data).queue();
}

} // namespace zu
