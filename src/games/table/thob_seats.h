// What the four-seat tables (chess tiles and cards) share about their
// seats: seat 1 is always the own player, the server's seating record is
// turned to that, and every seat shows a name, a portrait and a purse
// with tooltips.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/pstring.h"
#include "games/table/table_common.h"
#include "games/table/thob_tablewin.h"
#include "net/zu_payload.h"
#include "platform/rect.h"

namespace zu {

class THob_Feeling;

struct THob_SeatMan {
  int32_t PlayerId = 0;
  std::string Chips;
  int32_t Portrait = 0; // 1..18
  std::string Name;
  TRect PortraitRect{};
  uint8_t PortraitHovered = 0;
  TRect PurseRect{};
  uint8_t PurseHovered = 0;
};

// The four ids of a seating record at `at`, turned so that the own id comes
// first; without the own id there is no seat to turn the table by, and the
// record is refused with `what`.
std::array<int32_t, 4> ReadHobSeatIds(const std::string &q, std::size_t at, const char *what);

// The emotion bubbles of 5-byte (id, emotion) records over the other seats;
// the own seat's record ends the list.
void ShowHobEmotions(const std::string &q, const std::function<int32_t(int32_t)> &seatOf, THob_Feeling &feeling);

// The confirmation window of the leave button: yes sends the table's leave
// request (`sendLeave` is false when no table runs, and nothing more is
// done), the leave notice and ends the table; no hides the window.
void SetUpHobLeaveConfirm(std::function<bool()> sendLeave);

// Seats 1..4 (index 0 unused) of a table whose seat type derives from
// THob_SeatMan.
template <class TMan> using THob_Seats = std::array<TMan, 5>;

template <class TMan> int32_t HobSeatOf(const THob_Seats<TMan> &seats, int32_t id) {
  for (int32_t s = 1; s <= 4; ++s)
    if (seats[static_cast<std::size_t>(s)].PlayerId == id)
      return s;
  return -1;
}

// The turned ids into the seats, then the names and portraits of the known
// players, up to the first unknown one.
template <class TMan> void SeatHobPlayers(THob_Seats<TMan> &seats, const std::array<int32_t, 4> &ids) {
  for (std::size_t s = 1; s <= 4; ++s)
    seats[s].PlayerId = ids[s - 1];
  for (std::size_t s = 1; s <= 4; ++s) {
    THob_SeatMan &m = seats[s];
    const std::string name = KnownPlayerName(m.PlayerId);
    if (name.empty())
      break;
    m.Name = name;
    m.Portrait = HobPortraitOfLook(KnownPlayerLook(m.PlayerId));
  }
}

// 8-byte (id, chips) records.
template <class TMan> void ReadHobChips(THob_Seats<TMan> &seats, const std::string &q) {
  for (std::size_t at = 0; at < q.size(); at += 8) {
    RequirePayload(q, at, 8);
    const int32_t seat = HobSeatOf(seats, PayloadI32(q, at));
    if (seat >= 1)
      seats[static_cast<std::size_t>(seat)].Chips = IntToStr(PayloadI32(q, at + 4));
  }
}

template <class TMan> void UpdateHobSeatHover(THob_Seats<TMan> &seats) {
  const int32_t mx = TableMouseX(), my = TableMouseY();
  for (std::size_t s = 1; s <= 4; ++s) {
    THob_SeatMan &m = seats[s];
    m.PortraitHovered = m.PortraitRect.Contains(mx, my);
    m.PurseHovered = m.PurseRect.Contains(mx, my);
  }
}

// Once the mouse rests: the name over a portrait, the purse's currency and
// chips over a purse of kind 1 or 2.
template <class TMan> void DrawHobSeatLabels(const THob_Seats<TMan> &seats, uint8_t purseLabelKind) {
  if (!MouseResting())
    return;
  for (std::size_t s = 1; s <= 4; ++s) {
    const THob_SeatMan &m = seats[s];
    if (m.PortraitHovered)
      DrawTableTooltip(m.PortraitRect.Left, m.PortraitRect.Top, m.Name);
    if (m.PurseHovered && (purseLabelKind == 1 || purseLabelKind == 2))
      DrawTableTooltip(m.PurseRect.Left, m.PurseRect.Top,
                       std::string(purseLabelKind == 1 ? "澜屿币" : "娱乐币") + ":" + m.Chips);
  }
}

// The name a leaving player is announced with: the seat's while the table
// runs (empty for someone not seated), else the known player's.
template <class TTable> std::string HobLeaverName(const TTable *table, int32_t id) {
  if (!table)
    return KnownPlayerName(id);
  const int32_t s = HobSeatOf(table->Seats, id);
  return s > 0 ? table->Seats[static_cast<std::size_t>(s)].Name : std::string();
}

} // namespace zu
