// Message 50, the cross-server battles. After the sub-code most answers name
// the game (u16, 1..500) and a seat (u8, 1..16); a game or seat outside the
// table ends the message. 46 a refused join; 47 the full record of the game
// the player now sits in; 48 to 53, 60, 61 and 65 one change to a game; 54
// the answer to a create; 55 a game closed; 56 and 58 a player's record;
// 57 the whole game list (39-byte records); 66 the cross-server mode: the
// second game socket becomes the active one.
#include "dispatch/battle/zu_crossgame_messages.h"

#include <algorithm>

#include "base/chat_out.h"
#include "features/events/tvex_wcgform.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr std::size_t kCrossListRecord = 39;

TCrossGameRec &CrossGameAt(const std::string &p, std::size_t at) {
  TCrossGameRec *g = CrossGame(PayloadU16(p, at));
  if (!g)
    throw ERangeError("cross-server game number outside 1..500");
  return *g;
}

TCrossSeat &CrossSeatAt(TCrossGameRec &g, const std::string &p, std::size_t at) {
  const uint8_t seat = PayloadU8(p, at);
  if (seat < 1 || seat > TCrossGameRec::kSeats)
    throw ERangeError("cross-server seat outside 1..16");
  return g.Seats[seat - 1u];
}

std::string CrossText(const std::string &p, std::size_t at, std::size_t width) {
  RequirePayload(p, at, width + 1);
  return p.substr(at + 1, std::min<std::size_t>(static_cast<uint8_t>(p[at]), width));
}

bool IsOwnGame(const TCrossGameRec &g) {
  const TCrossGameRec *own = CrossGame(OwnCrossGameNo());
  return own == &g;
}

// The seat window shows the change at once.
void ReloadSeats(const TCrossGameRec &g) {
  if (Vex_WCGSelParty && CrossGame(Vex_WCGSelParty->GameNo) == &g)
    Vex_WCGSelParty->LoadSeats();
}

// A player left the seat (49) or was removed (52).
void CrossSeatEmptied(const std::string &p) {
  TCrossGameRec &g = CrossGameAt(p, 1);
  TCrossSeat &seat = CrossSeatAt(g, p, 3);
  const bool own = seat.PlayerId != 0 && seat.PlayerId == OwnRoleId();
  const uint8_t closed = seat.Closed;
  seat = TCrossSeat{};
  seat.Closed = closed;
  if (Vex_WCGSelParty && CrossGame(Vex_WCGSelParty->GameNo) == &g)
    Vex_WCGSelParty->Views[static_cast<std::size_t>(&seat - g.Seats.data())] = TVex_WCGSelParty::TSeatView{};
  if (own)
    LeaveCrossGame();
  else
    ReloadSeats(g);
  RefreshCrossLobby();
}

void CrossPlayerRecord(const std::string &p) {
  const int32_t id = PayloadI32(p, 1);
  const int32_t wins = PayloadI32(p, 5), losses = PayloadI32(p, 9), rank = PayloadI32(p, 13);
  const std::string server = CrossText(p, 17, 15);
  // Every seat of every game holds one player at the most: a server that
  // names more new players than that grows the table no further.
  constexpr std::size_t kMostPlayers = kCrossGames * TCrossGameRec::kSeats;
  if (id != 0 && (CrossPlayers.size() < kMostPlayers || CrossPlayers.count(id) != 0))
    CrossPlayers[id] = TCrossPlayer{wins, losses, rank, server};
  if (Vex_WCGSelParty)
    Vex_WCGSelParty->LoadSeats();
}

void CrossGameList(const std::string &p) {
  const std::size_t count = std::min<std::size_t>((p.size() - 1) / kCrossListRecord, kCrossGames);
  for (TCrossGameRec &g : CrossGameTable)
    g = TCrossGameRec{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 1 + i * kCrossListRecord;
    TCrossGameRec &g = CrossGameTable[i];
    g.CreatorId = PayloadI32(p, at);
    g.Server = CrossText(p, at + 4, 15);
    g.Name = CrossText(p, at + 20, 16);
    g.Current = PayloadU8(p, at + 37);
    g.Maximum = PayloadU8(p, at + 38);
  }
  RefreshCrossLobby();
}

void CrossGameCreated(const std::string &p) {
  if (PayloadU8(p, 1) != 1) {
    SystemNote("无法创立游戏");
    return;
  }
  TCrossGameRec &g = CrossGameAt(p, 2);
  g = TCrossGameRec{};
  g.CreatorId = PayloadI32(p, 4);
  g.Server = CrossText(p, 8, 15);
  g.Name = CrossText(p, 24, 16);
  g.Current = 1;
  g.Maximum = 16;
  g.Seats[0].PlayerId = g.CreatorId;
  g.Seats[0].Camp = 1;
  RefreshCrossLobby();
}

void CrossGameJoined(const std::string &p) {
  const int32_t number = PayloadU16(p, 1);
  TCrossGameRec &g = CrossGameAt(p, 1);
  g = TCrossGameRec::Parse(p, 3);
  EnterCrossGame(number);
  RefreshCrossLobby();
}

} // namespace

bool HandleCrossGameReply50(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 46:
    SystemNote(PayloadU8(p, 1) == 1 ? "此战役上限人数已满" : "无法加入此战役");
    return true;
  case 47:
    CrossGameJoined(p);
    return true;
  case 48: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    const int32_t id = PayloadI32(p, 3);
    TCrossSeat &seat = CrossSeatAt(g, p, 7);
    seat.PlayerId = id;
    seat.Confirmed = 0;
    if (IsOwnGame(g))
      if (const Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(id) : nullptr)
        SystemNote(man->GetName() + "加入了此桌");
    ReloadSeats(g);
    return true;
  }
  case 49:
  case 52:
    CrossSeatEmptied(p);
    return true;
  case 50: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    TCrossSeat &seat = CrossSeatAt(g, p, 3);
    const uint8_t camp = PayloadU8(p, 4);
    if (camp == 1 || camp == 2)
      seat.Camp = camp;
    ReloadSeats(g);
    return true;
  }
  case 51: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    TCrossSeat &seat = CrossSeatAt(g, p, 3);
    seat.Closed = PayloadU8(p, 4) == 2 ? 1 : 0;
    ReloadSeats(g);
    return true;
  }
  case 53: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    g.Mode = PayloadU8(p, 3);
    ReloadSeats(g);
    return true;
  }
  case 54:
    CrossGameCreated(p);
    return true;
  case 55: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    const bool own = IsOwnGame(g);
    g = TCrossGameRec{};
    if (own)
      LeaveCrossGame();
    RefreshCrossLobby();
    return true;
  }
  case 56:
  case 58:
    CrossPlayerRecord(p);
    return true;
  case 57:
    CrossGameList(p);
    return true;
  case 60:
  case 61: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    CrossSeatAt(g, p, 3).Confirmed = sub == 60 ? 1 : 0;
    ReloadSeats(g);
    return true;
  }
  case 65: {
    TCrossGameRec &g = CrossGameAt(p, 1);
    g.Current = PayloadU8(p, 3);
    g.Maximum = PayloadU8(p, 4);
    RefreshCrossLobby();
    return true;
  }
  case 66:
    // The frame logs in again on the second socket once it is the active
    // one and not yet connected.
    if (zu_Commute)
      zu_Commute->useSecondSocket = true;
    return true;
  default:
    return false;
  }
}

} // namespace zu
