// Message 174's wedding windows: the proposal, the hall's timetable, the
// couple's gifts and the invitation cards. Counts and lengths from the
// server are bounded here: a slot outside the grid, a name longer than its
// field and more than three gifts are dropped or cut.
#include "dispatch/social/zu_wedding_messages.h"

#include <vector>

#include "features/social/trav_askmarry.h"
#include "features/social/trav_bookwedding.h"
#include "features/social/trav_invitations.h"
#include "features/social/trav_wedgift.h"
#include "net/zu_payload.h"

namespace zu {

namespace {

constexpr std::size_t kSlotEntryBytes = 37, kGiftBytes = 5, kNameField = 17, kWeddingNameBytes = 16;
constexpr uint8_t kGridSlots = 32;

// A length byte and up to 16 bytes in a 17-byte field; a longer length is
// cut to the field.
std::string FieldName(const std::string &p, std::size_t at) {
  const std::size_t n = std::min<std::size_t>(PayloadU8(p, at), kWeddingNameBytes);
  return PayloadBytes(p, at + 1, n);
}

} // namespace

void OnWeddingProposal(const std::string &f) {
  OpenMarriageProposal(PayloadNonNegative(PayloadI32(f, 0), "negative proposer id"));
}

void OnWeddingTimetable(uint8_t mode, const std::string &f) {
  TWeddingTimetable table;
  table.baseTime = PayloadI32(f, 0);
  for (std::size_t at = 4; at + kSlotEntryBytes <= f.size(); at += kSlotEntryBytes) {
    TWeddingSlotEntry e;
    e.slot = PayloadU8(f, at);
    if (e.slot < 1 || e.slot > kGridSlots)
      continue;
    e.booker = FieldName(f, at + 5);
    for (std::size_t g = 0; g < 3; ++g)
      e.gifts[g] = PayloadU16(f, at + 5 + kNameField + kGiftBytes * g);
    table.slots.push_back(e);
  }
  OpenWeddingTimetable(mode, table);
}

void OnWeddingBookedFirst() { OpenWeddingGifts(1, {}); }

void OnWeddingGiftsReported(const std::string &f) {
  std::vector<TWeddingGift> gifts;
  for (std::size_t at = 0; at + kGiftBytes <= f.size() && gifts.size() < 3; at += kGiftBytes)
    gifts.push_back({PayloadU16(f, at), PayloadU16(f, at + 2), PayloadU8(f, at + 4)});
  OpenWeddingGifts(2, gifts);
}

void OnWeddingInvitationReport(const std::string &f) {
  const uint8_t result = PayloadU8(f, 0);
  std::vector<std::string> names;
  std::size_t at = 1;
  while (at < f.size()) {
    const std::size_t n = PayloadU8(f, at);
    if (at + 1 + n > f.size())
      break;
    names.push_back(f.substr(at + 1, std::min(n, kWeddingNameBytes)));
    at += 1 + n;
  }
  OnInvitationReport(result, names);
}

void OnWeddingInvitationCard(const std::string &f) {
  TWeddingInvitation card;
  card.time = PayloadI32(f, 0);
  card.booker = FieldName(f, 4);
  for (std::size_t g = 0; g < 3; ++g)
    card.gifts[g] = PayloadU16(f, 4 + kNameField + kGiftBytes * g);
  OpenInvitationCard(card);
}

} // namespace zu
