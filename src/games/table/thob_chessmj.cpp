/*
 * Runs the client side of a four-seat tile game in which a hand of four is completed by a fifth
 * tile. Server messages enter through HandleMessage and change the seats, pile, wall and State;
 * Draw and Tick work from that state, and clicks or an expired countdown send requests back. Seat
 * 1 is the own seat, and seat and place numbers count from 1. The table can end inside its own
 * calls, so code that goes on afterwards first compares Hob_ChessMJ with this.
 */
#include "games/table/thob_chessmj.h"

#include <algorithm>
#include <set>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/thob_seats.h"
#include "games/table/thob_tablewin.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

// The running table, or null. The hooks look it up on each call, and Draw uses it to notice that
// the game has ended under it.
std::unique_ptr<THob_ChessMJ> Hob_ChessMJ;

namespace {

constexpr int32_t OX = THob_ChessMJ::kOriginX, OY = THob_ChessMJ::kOriginY;
// Offsets from the table's origin, indexed by seat; entry 0 is a filler because seats count from
// 1.
constexpr TPoint kCorners[5] = {{0, 0}, {83, 383}, {453, 320}, {381, 11}, {9, 39}};
constexpr TPoint kBigSpots[5] = {{0, 0}, {224, 284}, {366, 196}, {224, 108}, {82, 196}};
constexpr int32_t kTileW = 43, kTileH = 47;
constexpr uint32_t kDealStepMs = 150;

// The sets of three different kinds that form a meld. Kinds 7 and 14 are in none of them:
// ChessMjCanWin counts those as equal tiles instead.
const std::array<std::array<uint8_t, 3>, 4> kTrios = {{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}}};

bool InTrio(const std::array<uint8_t, 3> &trio, int32_t k) {
  return std::find(trio.begin(), trio.end(), k) != trio.end();
}

// Throws on a bad kind, so that it is neither stored in a hand nor used as an index into
// TileFrames.
uint8_t TileByte(const std::string &q, std::size_t at) {
  const uint8_t k = PayloadU8(q, at);
  if (!ChessTileKind(k))
    throw ERangeError("chess tile kind out of range");
  return k;
}

// Revealed places may be empty (0).
uint8_t RevealedByte(const std::string &q, std::size_t at) {
  const uint8_t k = PayloadU8(q, at);
  if (k != 0 && !ChessTileKind(k))
    throw ERangeError("revealed chess tile kind out of range");
  return k;
}

} // namespace

// Tells whether the four tiles and k make a meld plus a pair. The meld is a full trio or three
// equal tiles of kind 7 or 14; five of those win alone, while four lose. The checks run from the
// special pairs to the ordinary ones, and the later ones rely on a meld having been found.
bool ChessMjCanWin(const std::array<uint8_t, 4> &hand, uint8_t k) {
  const std::array<uint8_t, 5> tiles{hand[0], hand[1], hand[2], hand[3], k};
  const std::set<uint8_t> S(tiles.begin(), tiles.end());
  const std::array<uint8_t, 3> *meld = nullptr;
  bool complete = false;
  for (const auto &trio : kTrios) {
    const auto n = std::count_if(trio.begin(), trio.end(), [&](uint8_t t) { return S.count(t) != 0; });
    if (n == 3) {
      meld = &trio;
      complete = true;
      break;
    }
    if (n == 2)
      meld = &trio;
  }
  bool soldierPair = false;
  for (uint8_t s : {uint8_t{7}, uint8_t{14}}) {
    const auto n = std::count(tiles.begin(), tiles.end(), s);
    // With a trio already found, a pair of 7 or 14 wins at once, as in 1, 2, 3, 7, 7. Otherwise
    // the pair is remembered, because the other kind may still supply three: 7, 7, 14, 14, 14.
    if (n == 2) {
      if (complete)
        return true;
      soldierPair = true;
    } else if (n == 3) {
      complete = true;
    } else if (n == 4) {
      return false;
    } else if (n == 5) {
      return true;
    }
  }
  if (soldierPair && complete)
    return true;
  if (!complete)
    return false;
  // Kinds 1 and 8 count as a pair with each other, provided neither is used by the trio: 4, 5, 6,
  // 1, 8 wins, while 1, 2, 3, 8 with another 1 does not.
  if (S.count(1) && S.count(8))
    return !meld || (!InTrio(*meld, 1) && !InTrio(*meld, 8));
  // Four kinds among five tiles mean that exactly one is doubled, and it must lie outside the
  // trio. Hand 4, 5, 6, 9 wins with another 9 but not with another 5, which would leave 9 without
  // a partner.
  if (S.size() == 4) {
    int32_t doubled = 0;
    if (std::find(hand.begin(), hand.end(), k) != hand.end())
      doubled = k;
    else
      for (size_t i = 0; i < 4 && !doubled; ++i)
        for (size_t j = i + 1; j < 4; ++j)
          if (hand[i] == hand[j]) {
            doubled = hand[i];
            break;
          }
    return meld && !InTrio(*meld, doubled);
  }
  // A trio needs three kinds, so two kinds here mean three equal tiles of 7 or 14 and an ordinary
  // pair, as in 7, 7, 7, 2, 2.
  return S.size() == 2;
}

// A seat outside 1 to 4 is clamped to the nearest one, so the lookup stays inside the array.
TPoint THob_ChessMJ::SeatCorner(int32_t seat) {
  const TPoint c = kCorners[std::clamp(seat, 1, 4)];
  return {OX + c.X, OY + c.Y};
}

// Shifts the seat's corner towards its tiles, where Win starts the result animations. Seat 1 gets
// (83 + 155, 383 - 10) = (238, 373) from the origin.
TPoint THob_ChessMJ::ResultPosition(int32_t seat) {
  static constexpr TPoint kMoves[5] = {{0, 0}, {155, -10}, {-10, -155}, {-155, 10}, {10, 155}};
  const TPoint c = SeatCorner(seat);
  const TPoint m = kMoves[std::clamp(seat, 1, 4)];
  return {c.X + m.X, c.Y + m.Y};
}

THob_ChessMJ::THob_ChessMJ() {
  LoadPictures();
  const bool simplified = IsSimplifiedText(false);
  {
    // The package is open for this block, so the buttons and animations that read their pictures
    // from it are built inside.
    Tzu_MrgFile package(kHobPackage);
    auto button = [&](const char *name, const char *simple, int32_t x) {
      auto b = std::make_unique<TW_SGameBtn>(&package, simplified ? simple : name);
      b->SetBounds(static_cast<uint16_t>(OX + x), static_cast<uint16_t>(OY + 438), 70, 34);
      b->Mode = 2;
      return b;
    };
    EatButton = button("Btn_Eat", "Btn_Eats", 162);
    EatButton->OnClick = [this] { PressEat(); };
    GetButton = button("Btn_Get", "Btn_Gets", 247);
    GetButton->OnClick = [this] { PressGet(); };
    LeaveButton = button("Btn_Leave", "Btn_Leaves", 332);
    LeaveButton->OnClick = [this] { PressLeave(); };
    Wash = std::make_unique<THob_Ani>(package, "A_wash", 6, 1);
    Wash->Mode = THob_Ani::kOnce;
    Wash->OnEnd = [this] { OnWashEnd(); };
    for (int32_t s = 1; s <= 4; ++s) {
      Arrows[static_cast<size_t>(s)] = std::make_unique<THob_Ani>(package, Format("A_Arr%.d", s), 8, 1);
      Arrows[static_cast<size_t>(s)]->Mode = THob_Ani::kLoop;
    }
    WinAni = std::make_unique<THob_Ani>(package, "A_fu", 4, 1);
    DealInAni = std::make_unique<THob_Ani>(package, "A_Gun", 4, 1);
  }
  // The confirmation window answers for the table that runs now.
  SetUpHobLeaveConfirm([] {
    THob_ChessMJ *t = Hob_ChessMJ.get();
    if (t)
      t->Send(184, {t->TableNo, 3});
    return t != nullptr;
  });
  if (!Hob_ScoreForm) {
    Hob_ScoreForm = std::make_unique<THob_ScoreForm>();
    Hob_ScoreForm->SetBounds(OX + 82, OY + 108, 370, 270);
    Hob_ScoreForm->CreateControls();
  }
  Feeling = std::make_unique<THob_Feeling>(1);
  Feeling->SetPosition(OX + 416, OY + 419);
  Feeling->Owner = [this](int32_t e) { SendEmotion(e); };
  Countdown = std::make_unique<THob_Num>(0);
  Countdown->SetBounds(OX + 267, OY + 243, 55, 55);
  Countdown->OnExpire = [this] { OnTurnExpired(); };
  TableNo = TableNumber();
  // Both sheets hold the 14 kinds in two rows of seven. Entry k is the frame in the small sheet
  // and k + 14 the one in the double-size sheet. Kind 9 is column 1, row 1: (43, 47, 86, 94)
  // small, and entry 23 is (86, 94, 172, 188).
  for (int32_t k = 1; k <= 14; ++k) {
    const int32_t c = (k - 1) % 7, r = (k - 1) / 7;
    TileFrames[static_cast<size_t>(k)] = {c * kTileW, r * kTileH, (c + 1) * kTileW, (r + 1) * kTileH};
    TileFrames[static_cast<size_t>(k + 14)] = {c * 2 * kTileW, r * 2 * kTileH, (c + 1) * 2 * kTileW,
                                               (r + 1) * 2 * kTileH};
  }
  ResetDeal();
}

THob_ChessMJ::~THob_ChessMJ() = default;

void THob_ChessMJ::LoadPictures() {
  const bool simplified = IsSimplifiedText(false);
  auto load = [](const std::string &name) { return LoadGamePicture(kHobPackage, name); };
  TableBack = load("F_back");
  Centre = load("F_back2");
  BankerMarker = load(simplified ? "F_masters" : "F_master");
  SeatFrame = load("F_Head");
  Faces = load("F_Chess");
  BigFaces = load("F_ChessB");
  OwnBack = load("F_ChessC");
  LeftBack = load("F_ChessL");
  RightBack = load("F_ChessR");
  UpBack = load("F_ChessU");
  for (int32_t p = 1; p <= 18; ++p)
    Portraits[static_cast<size_t>(p)] = load(HobPortraitName(p));
}

// Sets the hit and drawing rectangles of the seats and empties their hands. Tiles run right from
// seat 1, up from seat 2, left from seat 3 and down from seat 4. MouseMove shifts these
// rectangles, so rebuilding them must go with clearing Raised, as ResetDeal does.
void THob_ChessMJ::LayOutPlaces() {
  for (int32_t s = 1; s <= 4; ++s) {
    THob_ChessMjMan &m = Seats[static_cast<size_t>(s)];
    const TPoint c = SeatCorner(s);
    const int32_t sx = c.X, sy = c.Y;
    for (int32_t j = 0; j <= 4; ++j) {
      int32_t x = 0, y = 0;
      // Sets the fifth tile apart from the hand by 18 pixels. On seat 1 the fourth tile starts at
      // 80 + 135 = 215 and the fifth at 80 + 180 + 18 = 278 from the corner.
      const int32_t extra = j == 4 ? 18 : 0;
      switch (s) {
      case 1:
        x = sx + 80 + 45 * j + extra, y = sy + 3;
        break;
      case 2:
        x = sx, y = sy - 47 * j - 56 - extra;
        break;
      case 3:
        x = sx - 45 * j - 71 - extra, y = sy + 27;
        break;
      default:
        x = sx + 28, y = sy + 47 * j + 108 + extra;
        break;
      }
      const TRect r = Bounds(x, y, 45, 47);
      if (j < 4) {
        m.HandRects[static_cast<size_t>(j)] = r;
        m.Hand[static_cast<size_t>(j)] = 0;
      } else {
        m.FifthRect = r;
        m.Fifth = 0;
      }
    }
    m.PortraitRect = {sx + 5, sy + 26, sx + 65, sy + 86};
    m.PurseRect = {sx, sy, sx + 40, sy + 25};
    m.PortraitHovered = m.PurseHovered = 0;
  }
}

// Callers treat a result below 1 as an id that has no seat here.
int32_t THob_ChessMJ::SeatOf(int32_t id) const { return HobSeatOf(Seats, id); }

void THob_ChessMJ::Send(uint8_t sub, std::initializer_list<uint8_t> data) {
  if (!zu_MsgSender)
    return;
  std::string d;
  for (uint8_t b : data)
    d += static_cast<char>(b);
  zu_MsgSender->SendCategory152Command(sub, d);
}

// Clears what belongs to one deal: hands, pile, turn, claims and running animations. Player ids,
// stakes and the banker's seat are kept. It leaves State at kIdle, so a caller that wants another
// state must set it afterwards.
void THob_ChessMJ::ResetDeal() {
  Raised = RaisedPlace = 0;
  ChosenPlace = MayAct = ShowLastBig = ClaimSent = 0;
  State = kIdle;
  if (WinAni)
    WinAni->Active = false;
  if (DealInAni)
    DealInAni->Active = false;
  Pile.fill(0);
  PileCount = 0;
  WallCount = 16;
  // Has to run before TurnSeat is cleared, since that number tells which arrow is running; 0 means
  // none.
  if (TurnSeat >= 1 && TurnSeat <= 4 && Arrows[TurnSeat])
    Arrows[TurnSeat]->Active = false;
  TurnSeat = 0;
  LastPlayedKind = 0;
  LayOutPlaces();
  if (Hob_MsgForm)
    Hob_MsgForm->Hide();
}

// Sorts the four places in ascending order, empty ones (0) first. Tiles change places here, so a
// place number chosen earlier is no longer valid afterwards.
void THob_ChessMJ::SortOwnHand() {
  auto &h = Seats[1].Hand;
  for (size_t i = 0; i < 4; ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < 4; ++j)
      if (h[j] < h[best])
        best = j;
    if (h[best] < h[i])
      std::swap(h[i], h[best]);
  }
}

// The deal starts from a full wall of 32, which Tick brings down one tile at a time.
void THob_ChessMJ::OnWashEnd() {
  State = kDealing;
  WallCount = 32;
  LastDealTick = zu_NowTime;
}

// Advances what the current state needs. Both the Step hook and Draw call it; the deal is paced by
// the clock, so the double call does not speed it up. The result window's tick can end the game,
// so a caller must check the table before using it again.
void THob_ChessMJ::Tick() {
  switch (State) {
  case kDealing:
    if (TicksBetween(LastDealTick, zu_NowTime) > kDealStepMs) {
      LastDealTick = zu_NowTime;
      // Four hands of four leave 32 - 16 = 16 tiles. Sixteen steps bring the wall there, and the
      // next one reports the finished deal to the server and starts play.
      if (WallCount <= 16) {
        Send(183, {TableNo});
        State = kPlaying;
      } else {
        --WallCount;
      }
    }
    break;
  case kPlaying:
    if (Countdown)
      Countdown->Tick();
    break;
  case kRevealed:
    if (Hob_ScoreForm)
      Hob_ScoreForm->Tick();
    break;
  default:
    break;
  }
}

// ---- the own turn ----

void THob_ChessMJ::PressEat() {
  // A filled fifth place means that a tile was already taken this turn, so nothing more may be
  // asked for until one is played. PressGet keeps the same rule.
  if (!MayAct || Seats[1].Fifth != 0)
    return;
  Countdown->Active = false;
  Send(184, {TableNo, 1});
}

void THob_ChessMJ::PressGet() {
  if (!MayAct || Seats[1].Fifth != 0)
    return;
  Countdown->Active = false;
  Send(184, {TableNo, 2});
}

// Nothing is sent here. The leave request goes out from the callback given to
// SetUpHobLeaveConfirm.
void THob_ChessMJ::PressLeave() {
  if (Hob_MsgForm)
    Hob_MsgForm->Show();
  SystemNote("现在离开会损失一底筹码，选择离开则扣除一底筹码");
}

// Asks the server to play the tile at a place, 5 being the fifth tile. The request carries the
// kind, not the place, and the hand stays unchanged until TilePlayed handles the answer;
// ChosenPlace tells it then which place to refill.
void THob_ChessMJ::PlayPlace(uint8_t place) {
  if (place < 1 || place > 5)
    return;
  ChosenPlace = place;
  THob_ChessMjMan &own = Seats[1];
  if (own.Fifth == 0)
    return;
  const uint8_t kind = place == 5 ? own.Fifth : own.Hand[place - 1u];
  Send(185, {TableNo, kind});
  // Ends the own turn at once, so a second click cannot send another tile before the server
  // answers.
  MayAct = 0;
  Countdown->Active = false;
}

// Acts for a player who let the time run out: it plays the fifth tile if there is one, otherwise
// it asks for a tile as the Get button does. Out of turn it does nothing.
void THob_ChessMJ::OnTurnExpired() {
  if (!MayAct)
    return;
  if (Seats[1].Fifth != 0)
    PlayPlace(5);
  else
    PressGet();
}

void THob_ChessMJ::SendEmotion(int32_t emotion) {
  if (emotion >= 1 && emotion <= 8)
    Send(187, {TableNo, static_cast<uint8_t>(emotion)});
}

// ---- the server ----

void THob_ChessMJ::PlayerOut(int32_t id, uint8_t reason) {
  ShowPlayerOut(HobLeaverName(Hob_ChessMJ.get(), id), reason);
}

// Reads 30-byte records: four ids, the turn time, a label byte, two stake values and the table
// number. The last record stands. The ids start from the present players, so an empty payload
// seats the same ones again.
void THob_ChessMJ::Seating(const std::string &q) {
  std::array<int32_t, 4> ids = {Seats[1].PlayerId, Seats[2].PlayerId, Seats[3].PlayerId, Seats[4].PlayerId};
  for (std::size_t at = 0; at < q.size(); at += 30) {
    RequirePayload(q, at, 30);
    ids = ReadHobSeatIds(q, at, "a chess-tile seating without the own id");
    TurnSeconds = std::max(0, PayloadI32(q, at + 16));
    PurseLabelKind = PayloadU8(q, at + 20);
    BaseStake = PayloadI32(q, at + 21);
    StakePerPoint = PayloadI32(q, at + 25);
    TableNo = PayloadU8(q, at + 29);
  }
  SeatHobPlayers(Seats, ids);
}

// Moves the turn to the player named by a 4-byte id. An id without a seat leaves TurnSeat at 0, no
// arrow and no right to act.
void THob_ChessMJ::Turn(const std::string &q) {
  for (std::size_t at = 0; at < q.size(); at += 4) {
    const int32_t seat = SeatOf(PayloadI32(q, at));
    if (TurnSeat >= 1 && TurnSeat <= 4)
      Arrows[TurnSeat]->Active = false;
    TurnSeat = static_cast<uint8_t>(seat > 0 ? seat : 0);
    MayAct = 0;
    if (seat < 1)
      continue;
    const TPoint c = SeatCorner(seat);
    static constexpr TPoint kArrowMoves[5] = {{0, 0}, {15, -40}, {-40, 40}, {15, 90}, {71, 40}};
    Arrows[static_cast<size_t>(seat)]->Start(c.X + kArrowMoves[seat].X, c.Y + kArrowMoves[seat].Y, 100, 0);
    if (seat == 1) {
      MayAct = 1;
      // OwnFifth may have started the countdown already; a running one is left alone, so the
      // player does not get extra time.
      if (!Countdown->Active)
        Countdown->Start(TurnSeconds);
    }
  }
}

// Stores the own fifth tile and claims the win when it completes the hand: code 5 for a tile from
// the wall, 4 otherwise. It relies on Actions having set DrewFromWall first. ClaimSent stops this
// method from claiming again until ResetDeal clears it.
void THob_ChessMJ::OwnFifth(uint8_t kind) {
  Seats[1].Fifth = kind;
  if (ClaimSent)
    return;
  if (CanWin(kind)) {
    Send(184, {TableNo, static_cast<uint8_t>(DrewFromWall ? 5 : 4)});
    ClaimSent = 1;
  } else if (!Countdown->Active) {
    Countdown->Start(TurnSeconds);
  }
}

// False once the table has ended itself.
bool THob_ChessMJ::Actions(const std::string &q) {
  // Handles 5-byte records of a player id and an action code. The flag is cleared first, so it
  // describes this message alone when OwnFifth reads it.
  DrewFromWall = 0;
  for (std::size_t at = 0; at < q.size(); at += 5) {
    RequirePayload(q, at, 5);
    const int32_t seat = SeatOf(PayloadI32(q, at));
    switch (PayloadU8(q, at + 4)) {
    case 1:
      LastPlayedKind = 0;
      // The pile is filled from index 1, so Pile[PileCount] is its newest tile and must be cleared
      // before the count drops.
      if (PileCount > 0) {
        Pile[PileCount] = 0;
        --PileCount;
      }
      if (seat >= 2)
        Seats[static_cast<size_t>(seat)].Fifth = 1;
      break;
    case 2:
      if (WallCount > 0)
        --WallCount;
      if (seat == 1)
        DrewFromWall = 1;
      else if (seat >= 2)
        Seats[static_cast<size_t>(seat)].Fifth = 1;
      break;
    case 3:
      if (Hob_ScoreForm)
        Hob_ScoreForm->Open(THob_ScoreForm::kDrawnDeal, 0, 0);
      return true;
    // Ending the mini-game can retire this table, so no member is touched afterwards and the
    // remaining records are skipped.
    case 4:
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      SendLeaveNotice();
      return false;
    default:
      break;
    }
  }
  return true;
}

// Puts a played tile on the pile, updates the player's hand and answers the server: 4 claims the
// win on another player's tile, 6 lets it pass. The kind is checked before anything of its record
// is stored.
void THob_ChessMJ::TilePlayed(const std::string &q) {
  DrewFromWall = 0;
  for (std::size_t at = 0; at < q.size(); at += 5) {
    RequirePayload(q, at, 5);
    const int32_t b = SeatOf(PayloadI32(q, at));
    const uint8_t kind = TileByte(q, at + 4);
    if (b < 1)
      return;
    LastPlayedKind = kind;
    SeatOfLastPlay = static_cast<uint8_t>(b);
    THob_ChessMjMan &own = Seats[1];
    if (b == 1) {
      // The fifth tile fills the gap, then the hand is sorted. With 2, 5, 9, 12 and a fifth 4,
      // playing place 3 gives 2, 5, 4, 12 and then 2, 4, 5, 12. Playing place 5 leaves the hand as
      // it was.
      if (ChosenPlace >= 1 && ChosenPlace <= 4)
        own.Hand[ChosenPlace - 1u] = own.Fifth;
      own.Fifth = 0;
      SortOwnHand();
      Countdown->Active = false;
    }
    ChosenPlace = 0;
    ShowLastBig = 1;
    // The pile has sixteen places; a longer deal keeps the newest on top.
    if (PileCount < 16)
      ++PileCount;
    Pile[PileCount] = kind;
    // The deal's timer is reused here: DrawBoard measures from it how long the large picture of
    // this tile stays up.
    LastDealTick = zu_NowTime;
    if (b != 1) {
      Seats[static_cast<size_t>(b)].Fifth = 0;
      if (CanWin(kind)) {
        Send(184, {TableNo, 4});
        ClaimSent = 1;
        return;
      }
    }
    Send(184, {TableNo, 6});
  }
}

// Reads 10-byte records: the winner's id, the id of the player whose tile was won on, then flags
// and points. It starts the animations, fills the result window and ends the own turn.
void THob_ChessMJ::Win(const std::string &q) {
  int32_t W = 0, D = 0;
  uint8_t flags = 0, points = 0;
  for (std::size_t at = 0; at < q.size(); at += 10) {
    RequirePayload(q, at, 10);
    W = std::max(0, SeatOf(PayloadI32(q, at)));
    const int32_t dealer = PayloadI32(q, at + 4);
    // Id 0 means that nobody dealt the tile in. D then stays 0 and the window opens as a win from
    // the wall.
    D = dealer == 0 ? 0 : std::max(0, SeatOf(dealer));
    flags = PayloadU8(q, at + 8);
    points = PayloadU8(q, at + 9);
    if (W) {
      const TPoint p = ResultPosition(W);
      WinAni->Start(p.X, p.Y, 200, 2000);
    }
    if (D) {
      const TPoint p = ResultPosition(D);
      DealInAni->Start(p.X, p.Y, 200, 2000);
    }
  }
  if (Hob_ScoreForm) {
    Hob_ScoreForm->ClearLines();
    if (W)
      Hob_ScoreForm->AddLine(Seats[static_cast<size_t>(W)].Name, "", 1);
    if (D)
      Hob_ScoreForm->AddLine(Seats[static_cast<size_t>(D)].Name, "", 1);
    // The payload has the flags before the points, while Open takes the points first.
    Hob_ScoreForm->Open(D ? THob_ScoreForm::kOnPlayedTile : THob_ScoreForm::kFromWall, points, flags);
  }
  MayAct = 0;
  Countdown->Active = false;
}

// Shows the hands at the end of a deal, from records of an id, four hand tiles and the fifth. A
// record is read completely before it is stored, so a bad byte cannot leave a hand half changed.
// An id without a seat returns before State changes.
void THob_ChessMJ::Reveal(const std::string &q) {
  for (std::size_t at = 0; at < q.size(); at += 9) {
    RequirePayload(q, at, 9);
    const int32_t seat = SeatOf(PayloadI32(q, at));
    if (seat < 1)
      return;
    std::array<uint8_t, 4> hand{};
    for (size_t j = 0; j < 4; ++j)
      hand[j] = RevealedByte(q, at + 4 + j);
    const uint8_t fifth = RevealedByte(q, at + 8);
    THob_ChessMjMan &m = Seats[static_cast<size_t>(seat)];
    m.Hand = hand;
    m.Fifth = fifth;
  }
  State = kRevealed;
}

void THob_ChessMJ::Emotions(const std::string &q) {
  ShowHobEmotions(
      q, [this](int32_t id) { return SeatOf(id); }, *Feeling);
}

// Sends each server message to its handler. These numbers are separate from those passed to Send:
// an incoming 187 starts a new deal, while an outgoing 187 carries an emotion.
void THob_ChessMJ::HandleMessage(uint8_t sub, const std::string &q) {
  switch (sub) {
  case 186:
    Seating(q);
    break;
  case 187:
    // State must be set after the reset, which puts it back to kIdle.
    ResetDeal();
    State = kShuffling;
    if (!Wash->Active)
      Wash->Start(OX + 82, OY + 108, 150, 900);
    break;
  case 188:
    for (std::size_t at = 0; at < q.size(); at += 4)
      BankerSeat = std::max(0, SeatOf(PayloadI32(q, at)));
    break;
  case 189:
    ReadHobChips(Seats, q);
    break;
  case 190: {
    // Every kind is checked before the hand changes.
    std::array<uint8_t, 4> hand = Seats[1].Hand;
    for (size_t j = 0; j < 4 && j < q.size(); ++j)
      hand[j] = TileByte(q, j);
    // The hand may arrive while the shuffle or deal is still shown. The wall therefore goes
    // straight to 16, the count at which the deal animation ends.
    State = kPlaying;
    Wash->Active = false;
    WallCount = 16;
    Seats[1].Hand = hand;
    SortOwnHand();
    break;
  }
  case 191:
    Turn(q);
    break;
  case 192:
    Win(q);
    break;
  case 193:
    // The result can be ignored only while nothing after this call touches the table, which may
    // have ended.
    Actions(q);
    break;
  case 194:
    OwnFifth(TileByte(q, 0));
    break;
  case 195:
    TilePlayed(q);
    break;
  case 196:
    Reveal(q);
    break;
  case 197:
    Emotions(q);
    break;
  default:
    break;
  }
}

// ---- input ----

void THob_ChessMJ::MouseDown(int32_t button, int32_t x, int32_t y) {
  if (button != 0)
    return;
  // Controls come before tiles, so a click on a window does not also play the tile beneath it.
  // Each handled press returns at once, because its click may have ended the game.
  TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (hover) {
    for (TW_SGameBtn *b : {EatButton.get(), GetButton.get(), LeaveButton.get()})
      if (hover == b) {
        b->Press(x, y);
        return;
      }
    if (Hob_MsgForm && Hob_MsgForm->PressButton(hover, x, y))
      return;
    if (Hob_ScoreForm && Hob_ScoreForm->PressButton(hover, x, y))
      return;
    if (Feeling->PressButton(hover, 0))
      return;
  }
  if (!MayAct)
    return;
  const THob_ChessMjMan &own = Seats[1];
  for (size_t j = 0; j < 4; ++j)
    if (own.HandRects[j].Contains(x, y)) {
      PlayPlace(static_cast<uint8_t>(j + 1));
      return;
    }
  if (own.FifthRect.Contains(x, y))
    PlayPlace(5);
}

// Lifts the tile under the mouse by moving its rectangle, so drawing and click tests follow
// together. One tile at most is raised. The same 10 pixels must be taken back on leaving, or the
// rectangle would drift with each pass.
void THob_ChessMJ::MouseMove(int32_t x, int32_t y) {
  THob_ChessMjMan &own = Seats[1];
  auto rectOf = [&](uint8_t place) -> TRect & {
    return place == 5 ? own.FifthRect : own.HandRects[static_cast<size_t>(place - 1)];
  };
  if (!Raised) {
    for (uint8_t p = 1; p <= 5; ++p) {
      TRect &r = rectOf(p);
      if (r.Contains(x, y)) {
        r.Top -= 10;
        r.Bottom -= 10;
        Raised = 1;
        RaisedPlace = p;
        return;
      }
    }
    return;
  }
  TRect &r = rectOf(RaisedPlace);
  if (!r.Contains(x, y)) {
    r.Top += 10;
    r.Bottom += 10;
    Raised = 0;
    RaisedPlace = 0;
  }
}

// ---- drawing ----

void THob_ChessMJ::DrawTile(uint8_t kind, bool big, int32_t x, int32_t y) {
  // An empty place (0) fails the kind test and draws nothing. The large frames follow the 14 small
  // ones in TileFrames.
  Tzu_PlainPic *work = SGameWorkPicture();
  const Tzu_Mem8bit *sheet = big ? BigFaces.get() : Faces.get();
  if (!work || !sheet || !ChessTileKind(kind))
    return;
  work->DrawRect(x, y, *sheet, TileFrames[static_cast<size_t>(kind + (big ? 14 : 0))], true);
}

void THob_ChessMJ::DrawBack(const Tzu_Mem8bit *back, int32_t x, int32_t y) { DrawHobPicture(back, x, y); }

// Paints the table from State, back to front. Before the deal it shows just the table and the
// seats, during the deal the growing hands, and later the hands, wall and pile.
void THob_ChessMJ::DrawBoard() {
  DrawHobPicture(TableBack.get(), OX, OY);
  DrawHobPicture(Centre.get(), OX + 82, OY + 108);
  for (int32_t s = 1; s <= 4; ++s) {
    const THob_ChessMjMan &m = Seats[static_cast<size_t>(s)];
    const TPoint c = SeatCorner(s);
    DrawHobPicture(SeatFrame.get(), c.X, c.Y);
    if (m.Portrait >= 1 && m.Portrait <= 18)
      DrawHobPicture(Portraits[static_cast<size_t>(m.Portrait)].get(), m.PortraitRect.Left, m.PortraitRect.Top);
    if (BankerSeat == s)
      DrawHobPicture(BankerMarker.get(), c.X + 42, c.Y - 2);
  }
  // Indexed by seat, so each player's tiles use the back that suits their side of the table.
  const Tzu_Mem8bit *seatBacks[5] = {nullptr, OwnBack.get(), RightBack.get(), UpBack.get(), LeftBack.get()};
  auto drawWall = [&] {
    for (int32_t i = 1; i <= WallCount && i <= 32; ++i) {
      // The wall is two rows of 16, stacked in pairs. The odd tile is drawn first and the even one
      // 10 pixels higher over it. Tile 18 becomes j = 2: first column, y = 152 + 111 = 263.
      const int32_t j = i > 16 ? i - 16 : i;
      const int32_t x = OX + 94 + 43 * ((j - 1) / 2);
      const int32_t y = OY + (j % 2 == 1 ? 162 : 152) + (i > 16 ? 111 : 0);
      DrawBack(OwnBack.get(), x, y);
    }
  };
  if (State == kDealing) {
    drawWall();
    // Every seat fills with backs as the wall shrinks, four tiles each.
    const int32_t dealt = 32 - WallCount;
    for (int32_t s = 1; s <= 4; ++s) {
      // Seats fill one after another. With 26 tiles left in the wall, 6 are dealt: seat 1 shows
      // four, seat 2 shows 6 - 4 = 2, and the others none.
      const int32_t n = std::clamp(dealt - 4 * (s - 1), 0, 4);
      for (int32_t j = 0; j < n; ++j) {
        const TRect &r = Seats[static_cast<size_t>(s)].HandRects[static_cast<size_t>(j)];
        DrawBack(seatBacks[s], r.Left, r.Top);
      }
    }
    return;
  }
  if (State != kPlaying && State != kRevealed && State != kWaiting)
    return;
  const THob_ChessMjMan &own = Seats[1];
  for (size_t j = 0; j < 4; ++j) {
    const TRect &r = own.HandRects[j];
    if (own.Hand[j] != 0)
      DrawTile(own.Hand[j], false, r.Left, r.Top);
    else
      DrawBack(OwnBack.get(), r.Left, r.Top);
  }
  if (own.Fifth != 0)
    DrawTile(own.Fifth, false, own.FifthRect.Left, own.FifthRect.Top);
  for (int32_t s = 2; s <= 4; ++s) {
    const THob_ChessMjMan &m = Seats[static_cast<size_t>(s)];
    for (size_t j = 0; j < 4; ++j) {
      const TRect &r = m.HandRects[j];
      if (State == kRevealed)
        DrawTile(m.Hand[j], false, r.Left, r.Top); // an empty place shows nothing
      else
        DrawBack(seatBacks[s], r.Left, r.Top);
    }
    if (State == kRevealed)
      DrawTile(m.Fifth, false, m.FifthRect.Left, m.FifthRect.Top);
    else if (m.Fifth != 0)
      DrawBack(seatBacks[s], m.FifthRect.Left, m.FifthRect.Top);
  }
  drawWall();
  // While the newest tile is shown large it is held back from the pile: with five tiles, four are
  // drawn. The pile has two rows of eight, so the ninth tile starts the second row.
  const int32_t shownPile = PileCount - (ShowLastBig && PileCount > 0 ? 1 : 0);
  for (int32_t p = 1; p <= shownPile && p <= 16; ++p)
    DrawTile(static_cast<uint8_t>(Pile[static_cast<size_t>(p)]), false, OX + 94 + 43 * ((p - 1) % 8),
             OY + (p <= 8 ? 220 : 286));
  if (State == kPlaying && ShowLastBig && PileCount <= 16 && SeatOfLastPlay >= 1 && SeatOfLastPlay <= 4) {
    const TPoint b = kBigSpots[SeatOfLastPlay];
    DrawTile(static_cast<uint8_t>(LastPlayedKind), true, OX + b.X, OY + b.Y);
    // After a second the flag is cleared, and from the next frame the tile lies in the pile.
    if (TicksBetween(LastDealTick, zu_NowTime) > 1000)
      ShowLastBig = 0;
  }
}

void THob_ChessMJ::DrawLabels() { DrawHobSeatLabels(Seats, PurseLabelKind); }

// Advances the table, then draws it from the board up to the windows and labels. The comparisons
// with Hob_ChessMJ follow steps that may end the game. The retired object stays alive meanwhile,
// because the Draw hook does not free retired objects.
void THob_ChessMJ::Draw() {
  Tick();
  if (Hob_ChessMJ.get() != this)
    return; // the result window's countdown ended the game
  Tzu_MenuHandler *handler = zu_MenuHandler.get();
  DrawBoard();
  Wash->Run(handler);
  for (TW_SGameBtn *b : {EatButton.get(), GetButton.get(), LeaveButton.get()})
    if (handler)
      b->HitTest(*handler);
    else
      b->Render();
  if (Hob_ChessMJ.get() != this)
    return;
  for (int32_t s = 1; s <= 4; ++s)
    Arrows[static_cast<size_t>(s)]->Run(handler);
  Countdown->Render(handler);
  if (Hob_ScoreForm)
    Hob_ScoreForm->Render(handler);
  if (Hob_ChessMJ.get() != this)
    return;
  WinAni->Run(handler);
  DealInAni->Run(handler);
  Feeling->Render(handler);
  if (Hob_MsgForm)
    Hob_MsgForm->Render(handler);
  if (Hob_ChessMJ.get() != this)
    return;
  DrawLabels();
  UpdateHobSeatHover(Seats);
}

// Connects the table to the mini-game host. The hooks capture nothing and look up Hob_ChessMJ on
// each call, so they serve one table after another and do nothing between games.
void InstallChessMJHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::ChessMJ);
  h.Create = [](const TMiniGameStart &) {
    DropRetiredTableObjects();
    Hob_ChessMJ = std::make_unique<THob_ChessMJ>();
  };
  h.Exists = [] { return Hob_ChessMJ != nullptr; };
  h.Step = [] {
    // Retired objects are freed here, before the table is entered, when this hook has no table
    // method running that could still use them.
    DropRetiredTableObjects();
    if (Hob_ChessMJ)
      Hob_ChessMJ->Tick();
  };
  h.Draw = [] {
    if (Hob_ChessMJ)
      Hob_ChessMJ->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (Hob_ChessMJ)
      Hob_ChessMJ->MouseDown(button, x, y);
  };
  h.MouseMove = [](uint16_t, int32_t x, int32_t y) {
    if (Hob_ChessMJ)
      Hob_ChessMJ->MouseMove(x, y);
  };
  // The table's windows go with it; a click of one of them may be what
  // ends the game, so they are freed later.
  h.Free = [] {
    // Moving the pointer out leaves Hob_ChessMJ null at once, so Exists reports false and a Draw
    // still in progress stops at its next check.
    RetireTableObject(std::move(Hob_ChessMJ));
    RetireTableObject(std::move(Hob_MsgForm));
    RetireTableObject(std::move(Hob_ScoreForm));
  };
}

} // namespace zu
