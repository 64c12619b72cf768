/*
 * Runs the client side of a four-seat tile table: it decodes server messages, keeps the tiles and
 * offers shown for each seat, and turns clicks into requests. HandleMessage checks a message and
 * passes claims to Claim and the final hands to Settle, while MouseDown passes clicks during play
 * to PressPlaying. The press handlers leave the tiles alone; a discard or claim changes the hand
 * only when the server's message for it comes back. Seats arrive as table seats 1 to 4 but are
 * stored by view seat, with the own seat as 1, so ViewSeat or TableSeatOf must stand between the
 * two. The own hand must stay sorted, because the pong and chow searches compare neighbouring
 * tiles.
 */
#include "games/table/tvex_mj.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "games/table/table_common.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

// Holds the one live table; the hooks at the end create it, test it for null before use and give
// it up on Free.
std::unique_ptr<TVEX_Mj> VEX_Mj;

namespace {

// Upper limit for tiles appended to the own hand, equal to the length of Raised, which is indexed
// by hand position.
constexpr size_t kMaxHand = 17;

// Left and top edges count as inside, right and bottom as outside, so adjoining buttons never
// share a pixel: x = 450 belongs to the button starting there, not to the one ending there.
bool In(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) { return x >= l && x < r && y >= t && y < b; }

uint8_t Byte(const std::string &q, size_t at) {
  if (at >= q.size())
    throw ERangeError("mahjong message too short");
  return static_cast<uint8_t>(q[at]);
}

// Reads four bytes, lowest first, by shifting from the last byte down: 01 02 00 00 gives 513. The
// sum is built unsigned so that shifting into the top bit stays well defined.
int32_t Int32(const std::string &q, size_t at) {
  if (at + 4 > q.size())
    throw ERangeError("mahjong message too short");
  uint32_t v = 0;
  for (int32_t i = 3; i >= 0; --i)
    v = v << 8 | static_cast<uint8_t>(q[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

// A score field carries the points plus 60000; a field near the bottom of
// its range wraps round as the 32-bit field does instead of overflowing.
int32_t Points(const std::string &q, size_t at) {
  // A field of 60250 gives 250 and one of 59900 gives -100.
  return static_cast<int32_t>(static_cast<uint32_t>(Int32(q, at)) - 60000u);
}

// Rejects 0 and anything above 4, so callers may use the result as an index into the five-element
// seat arrays, whose slot 0 stays unused.
uint8_t Seat(const std::string &q, size_t at) {
  const uint8_t s = Byte(q, at);
  if (s < 1 || s > 4)
    throw ERangeError("mahjong seat out of range");
  return s;
}

// Throws on a code MjIsTile refuses, so a bad message cannot put an unknown tile into a hand or a
// row.
uint8_t Tile(const std::string &q, size_t at) {
  const uint8_t t = Byte(q, at);
  if (!MjIsTile(t))
    throw ERangeError("mahjong tile out of range");
  return t;
}

// Maps several looks to one portrait and any unlisted look to 1. Results must stay within 1 to 9,
// the slots that Portraits has.
uint8_t PortraitOfLook(uint8_t look) {
  switch (look) {
  case 2:
  case 3:
  case 12:
    return 3;
  case 4:
    return 4;
  case 128:
  case 138:
    return 5;
  case 129:
  case 139:
    return 6;
  case 130:
    return 7;
  case 131:
    return 8;
  case 132:
    return 9;
  default:
    return 1;
  }
}

} // namespace

TVEX_Mj::TVEX_Mj() {
  LoadPictures();
  Reset();
}

// Defined here because the header only declares Tzu_Mem8bit, and destroying the unique_ptr members
// needs the complete type.
TVEX_Mj::~TVEX_Mj() = default;

// Brings the table back to the start screen; the constructor and the deal message both use it.
// LastScores and LastPoints survive, so the player rows can be refilled from them.
void TVEX_Mj::Reset() {
  Hand.Clear();
  Pressed.fill(0);
  ChowPicks.clear();
  Raised.fill(0);
  ArmedKong = false;
  for (MjPlayers &p : Players)
    p.BlinkTime = zu_NowTime;
  Countdown = 0;
  StartMark = zu_NowTime;
  State = msStartScreen;
  DiceRolling = 1;
  DiceShown = 0;
  WaitingForDeal = 0;
  WinEvaluated = 0;
  Banner = 255;
  TableNo = TableNumber();
  TurnSeconds = TableTimeValue();
  TilesLeft = 70;
  SecondsLeft = TurnSeconds;
  const std::vector<int32_t> &seats = TableSeats();
  const auto own = std::find(seats.begin(), seats.end(), OwnRoleId());
  // Without the own id in the seat list the table has no own seat: it is
  // left at the first frame rather than played as another seat.
  OwnSeat = own == seats.end() || own - seats.begin() >= 4 ? 0 : static_cast<uint8_t>(own - seats.begin() + 1);
  // RefreshPlayers needs a real own seat: with OwnSeat 0, TableSeatOf(1) yields 0 and seats[s - 1]
  // would read before the start of the list.
  if (OwnSeat)
    RefreshPlayers();
}

// Fills Players by view seat from data kept by table seat. With own seat 3, view seat 2 is table
// seat (3 + 2 - 2) % 4 + 1 = 4. A seat beyond the end of the list gets id 0.
void TVEX_Mj::RefreshPlayers() {
  const std::vector<int32_t> &seats = TableSeats();
  for (uint8_t v = 1; v <= 4; ++v) {
    const uint8_t s = TableSeatOf(v);
    MjPlayers &p = Players[v];
    p.PlayerId = s <= seats.size() ? seats[s - 1] : 0;
    p.Name = KnownPlayerName(p.PlayerId);
    p.Portrait = PortraitOfLook(KnownPlayerLook(p.PlayerId));
    p.Score = LastScores[s];
    p.Points = LastPoints[s];
  }
}

// Concealed kongs push the hand to the right, 63 pixels each plus a gap of 10. With one kong, tile
// 2 starts at 384 + 42 + 73 = 499. Clicks are tested against the same formula.
int32_t TVEX_Mj::HandTileX(size_t i) const {
  const size_t kongs = Hand.Seats[1].ConcealedKongs.size();
  return 384 + 21 * static_cast<int32_t>(i) + (kongs ? 63 * static_cast<int32_t>(kongs) + 10 : 0);
}

// Returns the index into the own hand, or -1 when the point is on no tile. The drawn tile is not
// part of the hand and is tested separately in PressPlaying.
int32_t TVEX_Mj::HandIndexAt(int32_t x, int32_t y) const {
  const std::vector<uint8_t> &h = Hand.Seats[1].Hand;
  for (size_t i = 0; i < h.size(); ++i)
    if (In(x, y, HandTileX(i), 407, HandTileX(i) + 21, 439))
      return static_cast<int32_t>(i);
  return -1;
}

// Without a message sender the request is dropped silently.
void TVEX_Mj::SendCommand(uint8_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendMahjongCommand(sub, data);
}

// Sends the own seat followed by the flower codes. An empty list sends nothing, so callers need
// not check for one.
void TVEX_Mj::ReportFlowers(const std::vector<uint8_t> &flowers) {
  if (flowers.empty())
    return;
  SendCommand(43, std::string(1, static_cast<char>(OwnSeat)) + std::string(flowers.begin(), flowers.end()));
}

// Evaluates the own hand and copies the outcome into the fields that the win button relies on. A
// refusal text is shown to the player.
void TVEX_Mj::RunWinCheck(bool selfDrawn) {
  const std::string refusal = Hand.WinCheck(selfDrawn, OwnIsBanker(), OwnOnTurn());
  if (!refusal.empty())
    PrintSystemLine(refusal, 2);
  WinEvaluated = Hand.Evaluated;
  // The total travels as a single byte in request 44, so it is capped: 300 becomes 255 instead of
  // wrapping to 44.
  OwnTotalPoints = static_cast<uint8_t>(std::min(Hand.TotalPoints, 255));
}

// Reads the winner, then, unless that is 0, the total and the counted fan codes, then the four
// hands in table seat order. Everything goes into locals first, so a short or invalid message
// throws before the table changes.
void TVEX_Mj::Settle(const std::string &q) {
  const uint8_t winner = Byte(q, 0);
  if (winner > 4)
    throw ERangeError("mahjong winner out of range");
  size_t at = 1;
  std::vector<uint8_t> fans;
  uint8_t total = 0;
  if (winner) {
    total = Byte(q, at++);
    const uint8_t n = Byte(q, at++);
    for (uint8_t i = 0; i < n; ++i) {
      const uint8_t code = Byte(q, at++);
      if (code >= kMjFanCount)
        throw ERangeError("fan code out of range");
      fans.push_back(code);
    }
  }
  std::array<std::vector<uint8_t>, 5> hands;
  for (uint8_t s = 1; s <= 4; ++s) {
    const uint8_t p = Byte(q, at++);
    // Each code in the first group stands for three equal tiles, while the second group lists
    // single tiles. Bytes 1 12 2 20 20 become 12 12 12 20 20.
    for (uint8_t i = 0; i < p; ++i)
      hands[s].insert(hands[s].end(), 3, Tile(q, at++));
    const uint8_t n = Byte(q, at++);
    for (uint8_t i = 0; i < n; ++i)
      hands[s].push_back(Tile(q, at++));
    if (hands[s].size() > 3 * kMaxHand)
      throw ERangeError("mahjong hand too long");
  }
  for (uint8_t s = 1; s <= 4; ++s) {
    std::sort(hands[s].begin(), hands[s].end());
    // The revealed tiles replace the Hand of each seat, the own one included, so the drawn tile is
    // cleared afterwards.
    Hand.Seats[ViewSeat(s)].Hand = hands[s];
  }
  Hand.DrawnTile = 0;
  if (winner) {
    Hand.Fans = fans;
    PrintSystemLine(Players[ViewSeat(winner)].Name + "胡牌,合计台数" + IntToStr(total) + "台", 2);
  } else {
    Hand.Fans = {37};
    PrintSystemLine("流  局", 2);
  }
  ResultPage = 0;
  State = msSettled;
}

// Applies a claim, draw or discard. The first byte must be 1, otherwise nothing changes and false
// comes back; the table seat and the tiles follow. Rows and banners change for whichever seat
// acted, the own hand only when that seat is the own one.
bool TVEX_Mj::Claim(uint8_t sub, const std::string &q) {
  if (Byte(q, 0) != 1)
    return false;
  const uint8_t seat = Seat(q, 1);
  const uint8_t v = ViewSeat(seat);
  TMjSeatTiles &tiles = Hand.Seats[v];
  const bool own = seat == OwnSeat;
  // A seat shows no more melds than a hand can make: a flood of claims
  // would otherwise grow its rows of tiles until the next deal.
  if ((sub == 55 || sub == 56 || sub == 57 || sub == 60) &&
      tiles.Shown.size() / 3 + tiles.ConcealedKongs.size() >= kMjMaxMelds)
    throw ERangeError("more melds than a seat can show");
  // Takes the tile given after a kong. A flower never enters the hand but is reported instead;
  // another tile is added if there is room, and the hand is sorted again.
  auto takeReplacement = [&](uint8_t replacement) {
    if (MjIsFlower(replacement))
      ReportFlowers({replacement});
    else if (Hand.Seats[1].Hand.size() < kMaxHand)
      Hand.Seats[1].Hand.push_back(replacement);
    Hand.SortHand();
  };
  switch (sub) {
  case 55: {
    const uint8_t tile = Tile(q, 2), replacement = Tile(q, 3);
    Banner = 2;
    BannerSeat = v;
    // Three entries stand for the four tiles, the middle one being 50 plus the view seat: tile 12
    // at view seat 3 is stored as 12 53 12. The length of three matters to the meld limit above,
    // which divides by three.
    tiles.Shown.insert(tiles.Shown.end(), {tile, static_cast<uint8_t>(50 + v), tile});
    if (own) {
      Hand.AddMeld(mkKong, tile);
      // Only three leave the hand, because the fourth is the discard removed below.
      Hand.TakeFromHand(tile, 3);
      takeReplacement(replacement);
    }
    Hand.RemoveDiscard(tile);
    break;
  }
  case 56: {
    const uint8_t tile = Tile(q, 2), replacement = Tile(q, 3);
    Banner = 2;
    BannerSeat = v;
    tiles.ConcealedKongs.push_back(tile);
    if (own) {
      Hand.AddMeld(mkConcealedKong, tile);
      // All four copies are the player's own, and one of them may be the drawn tile. In that case
      // it is used up first and only three are taken from the hand.
      int32_t left = 4;
      if (Hand.DrawnTile == tile) {
        Hand.DrawnTile = 0;
        --left;
      }
      Hand.TakeFromHand(tile, left);
      // A drawn tile that was not part of the kong moves into the hand, leaving DrawnTile empty
      // when the replacement comes in.
      if (Hand.DrawnTile) {
        if (Hand.Seats[1].Hand.size() < kMaxHand)
          Hand.Seats[1].Hand.push_back(Hand.DrawnTile);
        Hand.DrawnTile = 0;
      }
      takeReplacement(replacement);
    }
    break;
  }
  case 57: {
    const uint8_t tile = Tile(q, 2);
    ++Hand.PongCount;
    Banner = 1;
    BannerSeat = v;
    tiles.Shown.insert(tiles.Shown.end(), 3, tile);
    if (own) {
      Hand.TakeFromHand(tile, 2);
      Hand.AddMeld(mkPong, tile);
    }
    Hand.RemoveDiscard(tile);
    break;
  }
  case 58: {
    const uint8_t tile = Tile(q, 2);
    // Counts draws by any seat; while it is 0, PressPlaying holds back a kong by a player who is
    // not the banker.
    ++Hand.DrawCount;
    if (own) {
      if (MjIsFlower(tile)) {
        ReportFlowers({tile});
      } else {
        // The drawn tile stays apart from the hand until a discard or kong settles where it goes.
        // ClaimTile is cleared because the previous discard can no longer be claimed.
        Hand.DrawnTile = tile;
        Hand.ClaimTile = 0;
        Hand.ClaimOptions(3, OwnOnTurn());
        RunWinCheck(true);
        PrintSystemLine("已摸牌", 2);
      }
    } else {
      // Another seat's draw withdraws the own win offer. With WinEvaluated cleared too, a late
      // press cannot send request 44.
      Hand.DrawnTile = 0;
      Hand.Options[moWin] = 0;
      Hand.Evaluated = WinEvaluated = 0;
    }
    break;
  }
  case 59: {
    const uint8_t tile = Tile(q, 2);
    SecondsLeft = TurnSeconds;
    TurnMark = zu_NowTime;
    Banner = 255;
    if (own) {
      // Discarding the drawn tile leaves the hand as it is. Otherwise the discard comes out of the
      // hand and the drawn tile takes its place.
      if (Hand.DrawnTile == tile)
        Hand.DrawnTile = 0;
      else
        Hand.TakeFromHand(tile, 1);
      if (Hand.DrawnTile && Hand.Seats[1].Hand.size() < kMaxHand)
        Hand.Seats[1].Hand.push_back(Hand.DrawnTile);
      Hand.DrawnTile = 0;
      Hand.SortHand();
      Hand.AddDiscard(tile);
    } else {
      Hand.AddDiscard(tile);
      // Another seat's discard is offered to the own hand, so ClaimTile must be set before the
      // options and the win check are worked out.
      Hand.ClaimTile = tile;
      Hand.ClaimOptions(2, OwnOnTurn());
      RunWinCheck(false);
      const auto &o = Hand.Options;
      // With nothing to claim, the table answers at once instead of waiting for the player.
      if (!o[moWin] && !o[moKong] && !o[moPong] && !o[moChow] && !o[moKongOnDiscard])
        SendCommand(52, std::string(1, static_cast<char>(OwnSeat)));
    }
    break;
  }
  case 60: {
    const uint8_t t1 = Tile(q, 2), t2 = Tile(q, 3), t3 = Tile(q, 4);
    Banner = 0;
    BannerSeat = v;
    // The claimed tile goes in the middle: claiming 7 with 5 and 6 shows 5 7 6, while the meld is
    // recorded under its lowest tile, 5.
    tiles.Shown.insert(tiles.Shown.end(), {t2, t1, t3});
    if (own) {
      Hand.AddMeld(mkChow, std::min({t1, t2, t3}));
      Hand.TakeFromHand(t2, 1);
      Hand.TakeFromHand(t3, 1);
      ChowPicks.clear();
      Raised.fill(0);
    }
    Hand.RemoveDiscard(t1);
    break;
  }
  default:
    break;
  }
  return true;
}

// Dispatches server codes 51 to 65. The codes passed to SendCommand are a separate set: 52
// received is a deal, while 52 sent answers a discard without claiming it.
void TVEX_Mj::HandleMessage(uint8_t sub, const std::string &q) {
  if (!OwnSeat)
    return;
  // Once the hand is settled the seats hold the revealed tiles, and a late draw, discard or added
  // kong must not alter them.
  if (State == msSettled && (sub == 58 || sub == 59 || sub == 63))
    return;
  switch (sub) {
  case 51:
    for (size_t i = 0; i < 3; ++i) {
      const uint8_t d = Byte(q, i);
      if (d < 1 || d > 6)
        throw ERangeError("die out of range");
      Dice[i] = d;
    }
    DiceRolling = 0;
    DiceShown = 1;
    DiceShownTime = zu_NowTime;
    break;
  case 52: {
    const int32_t banker = Int32(q, 0);
    const uint8_t wind = Byte(q, 4);
    if (wind < 1 || wind > 4)
      throw ERangeError("prevailing wind out of range");
    std::array<int32_t, 5> scores{};
    // The four score fields start at byte 9, so seat 3 is read at 17, and the tiles follow from
    // byte 25 to the end, at most 17 of them.
    for (uint8_t s = 1; s <= 4; ++s)
      scores[s] = Points(q, 9 + 4 * (s - 1));
    std::vector<uint8_t> tiles;
    for (size_t at = 25; at < q.size() && tiles.size() < kMaxHand; ++at)
      tiles.push_back(Tile(q, at));
    // A full reset happens only if the player was waiting for a new hand. The message has been
    // read completely by now, so a malformed deal leaves the old table standing.
    if (WaitingForDeal) {
      Reset();
      // Reset looks up the own seat again and may no longer find it.
      if (!OwnSeat)
        return;
      State = msPlaying;
      TurnMark = zu_NowTime;
    }
    LastScores = scores;
    BankerId = banker;
    const std::vector<int32_t> &seats = TableSeats();
    const auto at = std::find(seats.begin(), seats.end(), banker);
    // A banker missing from the first four seats falls back to seat 1, which keeps BankerSeat and
    // SeatOnTurn valid.
    BankerSeat = at != seats.end() && at - seats.begin() < 4 ? static_cast<uint8_t>(at - seats.begin() + 1) : 1;
    SeatOnTurn = BankerSeat;
    Hand.PrevailingWind = wind;
    // Repeats the refresh done in Reset, which still saw the scores of the previous deal.
    RefreshPlayers();
    Hand.Seats[1].Hand = tiles;
    Hand.SortHand();
    Hand.DrawnTile = Hand.ClaimTile = 0;
    Hand.DrawCount = Hand.PongCount = 0;
    if (OwnIsBanker())
      Hand.ClaimOptions(1, OwnOnTurn());
    RunWinCheck(true);
    break;
  }
  case 53: {
    const uint8_t seat = Seat(q, 0);
    const uint8_t n = Byte(q, 1);
    std::vector<uint8_t> replacements, flowers;
    // The n replacements come first and the n flowers they replace follow: with n = 2,
    // replacements are at 2 and 3, flowers at 4 and 5.
    for (uint8_t i = 0; i < n; ++i)
      replacements.push_back(Tile(q, 2 + i));
    for (uint8_t i = 0; i < n; ++i)
      flowers.push_back(Tile(q, 2 + n + i));
    if (seat == OwnSeat) {
      std::vector<uint8_t> more;
      // A replacement can itself be a flower; those are reported again, and the others join the
      // hand.
      for (uint8_t t : replacements)
        if (MjIsFlower(t))
          more.push_back(t);
        else if (Hand.Seats[1].Hand.size() < kMaxHand)
          Hand.Seats[1].Hand.push_back(t);
      Hand.SortHand();
      ReportFlowers(more);
    }
    std::vector<uint8_t> &shown = Hand.Seats[ViewSeat(seat)].Shown;
    shown.insert(shown.end(), flowers.begin(), flowers.end());
    Hand.ClaimOptions(3, OwnOnTurn());
    RunWinCheck(Hand.DrawnTile != 0);
    break;
  }
  case 54:
    Settle(q);
    break;
  case 55:
  case 56:
  case 57:
  case 58:
  case 59:
  case 60:
    Claim(sub, q);
    break;
  case 61:
    SeatOnTurn = Seat(q, 0);
    TilesLeft = Byte(q, 1);
    break;
  case 62: {
    const uint8_t code = Byte(q, 0);
    if (code == 1) {
      SendCommand(51, std::string{static_cast<char>(OwnSeat), '\x01'});
      WaitingForDeal = 1;
      // Clearing the offers stops buttons of the finished hand from acting while the next deal is
      // awaited.
      Hand.Options.fill(0);
    } else if ((code == 2 || code == 3) && zu_SceneCtrl && zu_SceneCtrl->Kind == skMiniGame) {
      zu_SceneCtrl->EndMiniGame();
    }
    break;
  }
  case 63: {
    const uint8_t seat = Seat(q, 0), tile = Tile(q, 1), replacement = Tile(q, 2);
    const uint8_t v = ViewSeat(seat);
    std::vector<uint8_t> &shown = Hand.Seats[v].Shown;
    // Turns a shown pong into a kong by inserting the marker after its first tile: 12 12 12 at
    // view seat 2 becomes 12 52 12 12. Writing the bound as i + 2 keeps a row shorter than three
    // from underflowing.
    for (size_t i = 0; i + 2 < shown.size(); ++i)
      if (shown[i] == tile && shown[i + 1] == tile && shown[i + 2] == tile) {
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(i + 1), static_cast<uint8_t>(50 + v));
        break;
      }
    if (seat == OwnSeat) {
      if (Hand.DrawnTile == tile)
        Hand.DrawnTile = 0;
      else
        Hand.TakeFromHand(tile, 1);
      if (MjIsFlower(replacement))
        ReportFlowers({replacement});
      else
        Hand.DrawnTile = replacement;
      Hand.ClaimOptions(3, OwnOnTurn());
    }
    RunWinCheck(Hand.DrawnTile != 0);
    break;
  }
  case 64:
    for (uint8_t s = 1; s <= 4; ++s)
      LastPoints[s] = Points(q, 4 * (s - 1));
    RefreshPlayers();
    break;
  case 65:
    if (State != msSettled)
      SendCommand(52, std::string(1, static_cast<char>(OwnSeat)));
    break;
  default:
    break;
  }
}

void TVEX_Mj::MouseUp() { PageUpPressed = PageDownPressed = 0; }

void TVEX_Mj::MouseDown(int32_t, int32_t, int32_t) {
  // Hit tests use the position stored by the last MouseMove; the arguments are ignored.
  const int32_t x = MouseX, y = MouseY;
  const std::vector<int32_t> &seats = TableSeats();
  const bool firstPlayer = !seats.empty() && seats[0] == OwnRoleId();
  if (State == msStartScreen) {
    // Only the first player in the seat list can throw the dice, and DicePressed stops a second
    // click from repeating the request.
    if (In(x, y, 502, 260, 560, 288) && firstPlayer && !DicePressed) {
      SendCommand(41, "");
      Countdown = 5;
      DicePressed = 1;
    }
    return;
  }
  const std::string own(1, static_cast<char>(OwnSeat));
  if (State == msSettled) {
    if (In(x, y, 655, 172, 670, 187)) {
      PageUpPressed = 1;
      if (ResultPage > 0)
        --ResultPage;
    } else if (In(x, y, 655, 292, 670, 307)) {
      PageDownPressed = 1;
      // Result pages run from 0 to 2, and clicks beyond either end change nothing.
      if (ResultPage < 2)
        ++ResultPage;
    }
    if (In(x, y, 645, 332, 695, 362)) {
      SendCommand(51, own + '\x01');
      WaitingForDeal = 1;
    } else if (In(x, y, 580, 332, 630, 362)) {
      SendCommand(51, own + '\x02');
    } else if (In(x, y, 720, 451, 770, 481)) {
      SendCommand(51, own + '\x03');
    } else {
      return;
    }
    // Reached only after one of the three requests was sent; a page click or a miss returns
    // earlier and keeps the offers.
    Hand.Options.fill(0);
    return;
  }
  PressPlaying(x, y);
}

// Handles a click during play: the button row is read first, then win, chow, pong, kong and
// discard are tried in that order. A branch that returns keeps the same click from also discarding
// a tile.
void TVEX_Mj::PressPlaying(int32_t x, int32_t y) {
  // Entries 2 and 4 are left alone, so a button among them stays pressed into later clicks.
  for (size_t i : {0, 1, 3, 5, 6})
    Pressed[i] = 0;
  const std::string own(1, static_cast<char>(OwnSeat));
  std::vector<uint8_t> &h = Hand.Seats[1].Hand;
  auto &o = Hand.Options;
  for (int32_t j = 0; j <= 6; ++j) {
    // Seven buttons of 50 pixels start at x = 400, so button 2 covers 500 to 549.
    if (!In(x, y, 400 + 50 * j, 450, 450 + 50 * j, 480))
      continue;
    if (j == 2 && o[moKongOnDiscard]) {
      o[moKongOnDiscard] = 0;
      ArmedKong = true;
      Pressed[2] = 1;
    } else if (o[static_cast<size_t>(j)]) {
      Pressed[static_cast<size_t>(j)] = 1;
      // Most offers are used up by the press. The chow offer stays until a valid pair is sent,
      // since choosing the tiles can take several clicks.
      if (j != moChow)
        o[static_cast<size_t>(j)] = 0;
    }
  }
  // Win.
  if (Pressed[moWin] && WinEvaluated) {
    // The request holds the total, the tile count and tiles, the concealed kong count and tiles,
    // and then the fans up to the end. The winning tile, drawn or claimed, is not in the hand and
    // has to be added before counting.
    std::string data(1, static_cast<char>(OwnTotalPoints));
    std::vector<uint8_t> tiles(h);
    if (Hand.DrawnTile)
      tiles.push_back(Hand.DrawnTile);
    else if (Hand.ClaimTile)
      tiles.push_back(Hand.ClaimTile);
    data += static_cast<char>(tiles.size());
    data.append(tiles.begin(), tiles.end());
    const std::vector<uint8_t> &kongs = Hand.Seats[1].ConcealedKongs;
    data += static_cast<char>(kongs.size());
    data.append(kongs.begin(), kongs.end());
    data.append(Hand.Fans.begin(), Hand.Fans.end());
    SendCommand(44, data);
    o[moWin] = 0;
    return;
  }
  const uint8_t discard = Hand.NewestDiscard();
  // Chow.
  if (Pressed[moChow]) {
    std::vector<std::pair<uint8_t, uint8_t>> runs;
    // Looks for neighbours that complete a run with the discard: for discard 5 these are 6 7, 4 6
    // and 3 4. Codes from 30 up form no runs.
    for (size_t i = 0; i + 1 < h.size(); ++i) {
      const int32_t a = h[i], b = h[i + 1];
      if (a < 30 && discard &&
          ((a == discard + 1 && b == discard + 2) || (a == discard - 1 && b == discard + 1) ||
           (a == discard - 2 && b == discard - 1)))
        runs.emplace_back(h[i], h[i + 1]);
    }
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    // A single possible run is sent straight away; otherwise the player picks two tiles.
    if (runs.size() == 1) {
      SendCommand(50, std::string{static_cast<char>(discard), static_cast<char>(runs[0].first),
                                  static_cast<char>(runs[0].second)});
      Pressed[moChow] = 0;
      o[moChow] = 0;
      return;
    }
    const int32_t i = HandIndexAt(x, y);
    if (i >= 0) {
      const uint8_t index = static_cast<uint8_t>(i);
      // Picks are hand positions, not tile codes. Clicking a picked tile drops it, and a third
      // pick clears both.
      const auto at = std::find(ChowPicks.begin(), ChowPicks.end(), index);
      if (at != ChowPicks.end())
        ChowPicks.erase(at);
      else if (ChowPicks.size() >= 2)
        ChowPicks.clear();
      else
        ChowPicks.push_back(index);
      Raised.fill(0);
      for (uint8_t p : ChowPicks)
        if (p < Raised.size())
          Raised[p] = 1;
    }
    if (ChowPicks.size() != 2) {
      PrintSystemLine("请先按\"吃牌钮\" ,再选出2张牌", 2);
      return;
    }
    const uint8_t a = h[ChowPicks[0]], b = h[ChowPicks[1]];
    if (MjChowValid(a, b, discard)) {
      SendCommand(50, std::string{static_cast<char>(discard), static_cast<char>(a), static_cast<char>(b)});
      Pressed[moChow] = 0;
      o[moChow] = 0;
    } else {
      PrintSystemLine("吃牌方式不合理", 2);
      ChowPicks.clear();
      Raised.fill(0);
    }
    return;
  }
  // Pong.
  if (Pressed[moPong]) {
    // In a sorted hand equal tiles are neighbours, so one pass finds a pair. Without one nothing
    // is sent.
    for (size_t i = 0; i + 1 < h.size(); ++i)
      if (h[i] == discard && h[i + 1] == discard) {
        SendCommand(47, std::string(1, static_cast<char>(discard)));
        break;
      }
    return;
  }
  // Kongs.
  if (Pressed[moKong] || ArmedKong) {
    if (!OwnIsBanker() && Hand.DrawCount == 0) {
      Pressed[moKong] = 0;
      ArmedKong = false;
      return;
    }
    if (ArmedKong) {
      // An armed kong either adds AddKongTile to an existing pong, or claims the newest discard
      // when no such tile is set.
      if (Hand.AddKongTile)
        SendCommand(53, own + static_cast<char>(Hand.AddKongTile));
      else
        SendCommand(45, std::string(1, static_cast<char>(discard)));
      ArmedKong = false;
      Pressed[moKong] = 0;
      return;
    }
    if (OwnOnTurn()) {
      const std::vector<uint8_t> candidates = MjConcealedKongCandidates(h, Hand.DrawnTile);
      uint8_t tile = 0;
      // A lone candidate is sent at once. With several, the button stays pressed until a click
      // lands on one of them.
      if (candidates.size() == 1) {
        tile = candidates[0];
      } else {
        const int32_t i = HandIndexAt(x, y);
        if (i >= 0 && std::find(candidates.begin(), candidates.end(), h[static_cast<size_t>(i)]) != candidates.end())
          tile = h[static_cast<size_t>(i)];
      }
      if (tile) {
        SendCommand(46, std::string(1, static_cast<char>(tile)));
        Pressed[moKong] = 0;
      }
    }
    return;
  }
  // Discard.
  if (OwnOnTurn()) {
    const int32_t e = HandEnd();
    // The drawn tile sits directly at the end of the hand and is 31 pixels wide, against 21 for a
    // tile in the hand.
    if (Hand.DrawnTile && In(x, y, e, 407, e + 31, 439)) {
      SendCommand(49, std::string(1, static_cast<char>(Hand.DrawnTile)));
      return;
    }
    const int32_t counted = Hand.CountedTiles();
    const int32_t i = HandIndexAt(x, y);
    // Requires a count of 14, or 13 with a drawn tile beside the hand, so a click before drawing
    // sends nothing.
    if (i >= 0 && (counted == 14 || (counted == 13 && Hand.DrawnTile))) {
      SendCommand(49, std::string(1, static_cast<char>(h[static_cast<size_t>(i)])));
      return;
    }
  }
  if (In(x, y, 720, 451, 770, 481))
    SendCommand(51, own + '\x03');
}

// Connects the table to the mini-game host. Free passes the object to RetireTableObject instead of
// deleting it here, and Create, Draw and MouseDown drop retired objects before they touch the
// current one.
void InstallMjHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Mj);
  h.Create = [](const TMiniGameStart &) {
    DropRetiredTableObjects();
    VEX_Mj = std::make_unique<TVEX_Mj>();
  };
  h.Exists = [] { return VEX_Mj != nullptr; };
  h.Draw = [] {
    DropRetiredTableObjects();
    if (VEX_Mj)
      VEX_Mj->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (VEX_Mj)
      VEX_Mj->MouseDown(button, x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (VEX_Mj)
      VEX_Mj->MouseUp();
  };
  h.MouseMove = [](uint16_t, int32_t x, int32_t y) {
    if (VEX_Mj)
      VEX_Mj->MouseMove(x, y);
  };
  h.Free = [] { RetireTableObject(std::move(VEX_Mj)); };
}

} // namespace zu
