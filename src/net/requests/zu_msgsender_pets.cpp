// Pet, mercenary, ghost-companion and horse requests (151 and 159).
#include "net/requests/zu_msgsender.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

namespace {

// For the 151 requests that consist of a sub-code alone. Those with further fields build their own
// Request.
void Pet(int32_t subCode) { Request(151).code(subCode).queue(); }

void Horse(int32_t subCode) { Request(159).code(subCode).queue(); }

} // namespace

// The position counts from 1 to 10, and one outside that range is dropped without an error. The
// name has no length in front of it, so it must stay the last field.
void Tzu_MsgSender::SendHireMercenary(int32_t position, const std::string &name) {
  if (position < 1 || position > 10) // the selected mercenary is not in the list
    return;
  Request(151, {1}).u8(position).raw(name).queue();
}

void Tzu_MsgSender::SendMercenaryMapRequest2() { Pet(2); }

void Tzu_MsgSender::SendMercenaryMapRequest3() { Pet(3); }

// The row counts from 0 in the caller and from 1 in the request: row 0 is sent as 1.
void Tzu_MsgSender::SendClaimMercenary(int32_t row) { Request(151, {4}).u8(row + 1).queue(); }

void Tzu_MsgSender::SendDismissMercenary(int32_t slot) { Request(151, {5}).u8(slot).queue(); }

// The value is 16 bits wide for kind 0 but one byte for kind 1, where the data is ignored. Another
// kind raises ERangeError from the empty request.
void Tzu_MsgSender::SendMercenaryListChoice(int32_t kind, int32_t value, const std::string &data) {
  if (kind == 0)
    Request(151, {4, 2}).u16(value).raw(data).queue();
  else if (kind == 1)
    Request(151, {6}).u8(value).queue();
  else
    Request::Empty().queue();
}

// The slot is sent only in mode 1; mode 2 ignores it. Another mode raises ERangeError when the
// empty request is queued.
void Tzu_MsgSender::SendPetStoreCommand(int32_t mode, int32_t slot) {
  if (mode == 1)
    Request(151, {7}).u8(1).u8(slot).queue();
  else if (mode == 2)
    Request(151, {7}).u8(2).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendRenamePet(const std::string &name) { Request(151, {8}).raw(name).queue(); }

void Tzu_MsgSender::SendClaimPet() { Pet(9); }

void Tzu_MsgSender::SendBoardPet() { Pet(10); }

void Tzu_MsgSender::SendClaimPetFromList(int32_t entry) { Request(151, {11}).u8(entry).queue(); }

void Tzu_MsgSender::SendAbandonPet(int32_t slot) { Request(151, {12}).u8(slot).queue(); }

void Tzu_MsgSender::SendFeedPet(int32_t feedValue) { Request(151, {13}).u16(feedValue).queue(); }

void Tzu_MsgSender::SendPetItemUse14() { Pet(14); }

void Tzu_MsgSender::SendPetItemUse15(int32_t itemValue) { Request(151, {15}).u16(itemValue).queue(); }

void Tzu_MsgSender::SendPunishPet() { Pet(16); }

void Tzu_MsgSender::SendScoldPet() { Pet(17); }

void Tzu_MsgSender::SendPetPoints(const std::string &data) { Request(151, {18}).raw(data).queue(); }

void Tzu_MsgSender::SendHealPet() { Pet(19); }

void Tzu_MsgSender::SendRestPet() { Pet(20); }

// Invitation, answer, offer and money are separate requests with sub-codes 21 to 24. No trade
// state is kept here, so their order is up to the callers.
void Tzu_MsgSender::SendPetTradeInvite(int64_t targetId) { Request(151, {21}).u32(targetId).queue(); }

void Tzu_MsgSender::SendPetTradeAnswer(int32_t answer) { Request(151, {22}).u8(answer).queue(); }

void Tzu_MsgSender::SendPetTradeOffer(int32_t kind, const std::string &data) {
  Request(151, {23}).u8(kind).raw(data).queue();
}

void Tzu_MsgSender::SendPetTradeMoney(int64_t amount) { Request(151, {24}).u32(amount).queue(); }

void Tzu_MsgSender::SendMercenaryCommand25() { Pet(25); }

void Tzu_MsgSender::SendMercenaryOrder() { Pet(26); }

void Tzu_MsgSender::SendTrainPetSkill(const std::string &data) { Request(151, {27}).raw(data).queue(); }

// Kinds 28 and 29 send the text and ignore the value; 31 and 32 do the reverse. Kind 30 is not
// accepted here, since that sub-code belongs to SendPetLifeSkillCommand, and it raises ERangeError
// like other unknown kinds.
void Tzu_MsgSender::SendPetBankCommand(int32_t kind, const std::string &text, int64_t value) {
  // The entered amount is kept for the answer handler, whatever the answer.
  if (kind == 28 || kind == 29) {
    // Stored before the request is queued, so the text stays remembered even if queueing raises
    // because there is no connection.
    msgreq::RememberPetText(kind == 28 ? msgreq::PetText::BankDeposit : msgreq::PetText::BankWithdrawal, text);
    Request(151).code(kind).raw(text).queue();
  } else if (kind == 31 || kind == 32) {
    Request(151).code(kind).u32(value).queue();
  } else {
    Request::Empty().queue();
  }
}

// The kind decides which fields follow: 1 to 4 send the text, 5 the value and then the text, 6 the
// value alone. The two overlapping tests below produce this, so kind 5 passes both.
void Tzu_MsgSender::SendPetLifeSkillCommand(int32_t kind, int64_t value, const std::string &text) {
  if (kind < 1 || kind > 6) {
    // Raises ERangeError in queue(), before a text is remembered.
    Request::Empty().queue();
    return;
  }
  // Kind 6 sends no text, so the text remembered from an earlier request is left as it was.
  if (kind <= 5)
    msgreq::RememberPetText(msgreq::PetText::LifeSkill, text);
  Request r(151, {30});
  r.u8(kind);
  if (kind >= 5)
    r.u32(value);
  // The text carries no length, so it has to come after the value.
  if (kind <= 5)
    r.raw(text);
  r.queue();
}

void Tzu_MsgSender::SendPetMapRequest33() { Pet(33); }

void Tzu_MsgSender::SendPetFollowerRequest() { Pet(34); }

void Tzu_MsgSender::SendPetWindowRequest35() { Pet(35); }

// Only 40 and 42 carry a text here. Sub-code 41, which lies between them, has no fields and is
// sent by SendPetCode; passing it here raises ERangeError.
void Tzu_MsgSender::SendGhostText(int32_t subCode, const std::string &text) {
  if (subCode == 40 || subCode == 42)
    Request(151).code(subCode).raw(text).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendPetCode() { Pet(41); }

void Tzu_MsgSender::SendGhostFeed(int32_t v1, int32_t v2, int32_t b) {
  Request(151, {43}).u16(v1).u16(v2).u8(b).queue();
}

// Sub-codes 44 and 46 ignore the data and both bytes. For 45 the two bytes come behind the
// unmeasured data, as the last two of the request.
void Tzu_MsgSender::SendGhostPetCommand(int32_t subCode, const std::string &data, int32_t b1, int32_t b2) {
  if (subCode == 44 || subCode == 46)
    Pet(subCode);
  else if (subCode == 45)
    Request(151, {45}).raw(data).u8(b1).u8(b2).queue();
  else
    Request::Empty().queue();
}

void Tzu_MsgSender::SendRenameHorse(const std::string &data) { Request(159, {1}).raw(data).queue(); }

void Tzu_MsgSender::SendHorseMount(int32_t value) { Request(159, {2}).u8(value).queue(); }

void Tzu_MsgSender::SendHorseMapRequest3() { Horse(3); }

void Tzu_MsgSender::SendHorseMapRequest4() { Horse(4); }

void Tzu_MsgSender::SendDiscardHorse() { Horse(5); }

void Tzu_MsgSender::SendHorseWindowChoice(int32_t entry) { Request(159, {6}).u8(entry).queue(); }

// Takes both positions from the caller and, unlike SendWalk, filters no repeats, keeps no walk
// memory and adds no check byte.
void Tzu_MsgSender::SendHorseMove(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY) {
  Request(159, {7}).u16(ownX).u16(ownY).u16(targetX).u16(targetY).queue();
}

// No sub-code is added: the data starts right behind the id, so the caller must put any sub-code
// at its front.
void Tzu_MsgSender::SendCategory159Command(const std::string &data) { Request(159).raw(data).queue(); }

} // namespace zu
