// Login follow-up, scene and service-state requests.
#include <cstdint>

#include "base/errors.h"
#include "net/net_hooks.h"
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// Returns 0 when there is no own character on a map or no hook to ask.
int32_t OwnMapNumber() {
  const std::optional<OwnOnMap> own = NetHooks().ownOnMap ? NetHooks().ownOnMap() : std::nullopt;
  return own ? own->scene : 0;
}

// Requests 107 and 111: the id, the sum of the body's bytes, then the body.
void QueueSummedBody(int32_t id, const std::string &body) {
  int64_t sum = 0;
  // The cast keeps bytes from 128 up positive where char is signed: 200 would otherwise count as
  // -56 and change the 32-bit sum.
  for (char c : body)
    sum += static_cast<uint8_t>(c);
  // Starting this request clears the writer on which the body was built. That is harmless only
  // because the body arrives here as a string of its own.
  Request(id).u32(sum & 0xFFFFFFFF).raw(body).queue();
}

} // namespace

void Tzu_MsgSender::SendDataChecksum(int32_t kind, const std::string &text) {
  Request(116).code(kind).raw(text).queue();
}

// The check byte stands in the middle and covers only the id and the 201. The 5 and the transfer
// key follow it uncovered.
void Tzu_MsgSender::SendLoginReport() { Request(24).u32(201).chk().u32(5).u32(msgreq::TransferKey()).queue(); }

void Tzu_MsgSender::SendSceneReady() { Request(114).queue(); }

void Tzu_MsgSender::SendMapWindowOpened() { Request(122).queue(); }

void Tzu_MsgSender::SendDialogStateSub5(int32_t state) { Request(36, {5}).u8(state).queue(); }

// The last byte tells the state: 1 for closed here, 2 for opened in the next method.
// SendDialogState lets the caller choose it.
void Tzu_MsgSender::SendDialogClosed(int32_t subCode) { Request(36).code(subCode).u8(1).queue(); }

void Tzu_MsgSender::SendDialogOpened(int32_t subCode) { Request(36).code(subCode).u8(2).queue(); }

void Tzu_MsgSender::SendDialogState(int32_t subCode, int32_t state) { Request(36).code(subCode).u8(state).queue(); }

// The Request constructor would raise for such an id; the test here makes the call a silent no-op
// instead.
void Tzu_MsgSender::SendWithId(int32_t id, const std::string &data) {
  // A request id is one byte: an id the byte cannot carry names no request.
  if (id < 1 || id > 255)
    return;
  Request(id).raw(data).queue();
}

void Tzu_MsgSender::SendOpenShop(int32_t shopId) { Request(9).u16(shopId).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendStorePriceAck() { Request(43).queue(); }

void Tzu_MsgSender::SendBillboardRequest(int32_t entry) { Request(86).u8(entry).queue(); }

void Tzu_MsgSender::SendBillboardOpen() { Request(86, {1}).queue(); }

void Tzu_MsgSender::SendRequest87Sub1() { Request(87, {1}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendRequest87Sub2() { Request(87, {2}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendRequest87Sub3() { Request(87, {3}).seq(*this).chk().queue(); }

void Tzu_MsgSender::SendWordFlowerTicket() { Request(133).queue(); }

// Builds the body first, because its byte sum has to stand in front of it in request 107. Only the
// first list has a count, in one byte, so more than 255 entries raise ERangeError. The second list
// runs to the end of the body.
void Tzu_MsgSender::SendEventReport(int32_t eventIndex, int32_t value, const std::vector<int32_t> &firstList,
                                    const std::vector<int32_t> &secondList) {
  uint32_t s = NextSeq();
  Request body = Request::Body();
  // This check byte covers the map number, the sequence number and the event index. The later
  // fields are covered only by the sum that QueueSummedBody adds.
  body.u16(OwnMapNumber()).u32(s).u16(eventIndex).chk();
  // The flag byte says whether the value is non-negative, but the value is sent either way: -1
  // gives flag 0 followed by -1.
  body.u8(value >= 0 ? 1 : 0).i32(value);
  body.u8(static_cast<int64_t>(firstList.size()));
  for (int32_t v : firstList)
    body.u16(v);
  for (int32_t v : secondList)
    body.u16(v);
  QueueSummedBody(107, body.bytes());
}

// Opens with the same four fields as SendEventReport, then adds one 16-bit value and goes out as
// request 111.
void Tzu_MsgSender::SendEventStep(int32_t eventIndex, int32_t value) {
  uint32_t s = NextSeq();
  Request body = Request::Body();
  body.u16(OwnMapNumber()).u32(s).u16(eventIndex).chk().u16(value);
  QueueSummedBody(111, body.bytes());
}

void Tzu_MsgSender::SendMiniGameResult(int32_t game, int32_t result) {
  const NetGameHooks &h = NetHooks();
  // In battle or in a scene of kind 2 the result is dropped without an error. A hook that is not
  // installed does not hold it back.
  if ((h.inBattle && h.inBattle()) || (h.sceneKind && h.sceneKind() == 2))
    return;
  Request(110).seq(*this).u8(game).u8(result).chk().queue();
}

void Tzu_MsgSender::SendValueList(const std::string &data) { Request(109).raw(data).queue(); }

void Tzu_MsgSender::SendRequest127(int32_t value) { Request(127).code(value).queue(); }

// Answer 1 sends sub-code 2 alone, and answer 2 sends 2 followed by 3. Another answer queues
// nothing and, unlike the builders that use Request::Empty, raises nothing.
void Tzu_MsgSender::SendRequest127Data(int32_t answer) {
  if (answer == 1)
    Request(127, {2}).queue();
  else if (answer == 2)
    Request(127, {2, 3}).queue();
}

// Writes the ids without a count, so an empty list queues the bare id 130. SendHunterSpotted also
// sends its single id through here.
void Tzu_MsgSender::SendObjectIds(const std::vector<int32_t> &ids) {
  Request r(130);
  for (int32_t id : ids)
    r.u16(id);
  r.queue();
}

} // namespace zu
