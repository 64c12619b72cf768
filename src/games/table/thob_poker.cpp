/*
 * Runs one card table as a state machine driven from two sides. HandleMessage turns server
 * sub-codes into changes of State, seats and the combination to beat, while Tick advances the
 * timed stages and answers the server when an animation or display step ends. A deal goes through
 * shuffling, revealing, dealing, playing and result. Button presses send requests and leave the
 * hand alone; cards go only when Play receives the server's message. Draw calls Tick first, then
 * paints by State, and checks repeatedly that the table is still the current one.
 */
#include "games/table/thob_poker.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_seats.h"
#include "games/table/thob_tablewin.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<THob_Poker> Hob_Poker;

namespace {

constexpr int32_t PX = THob_Poker::kOriginX, PY = THob_Poker::kOriginY;
// Indexed by seat, 0 unused. X is the middle line of a fan of played cards and Y its top edge,
// both relative to PX, PY.
constexpr TPoint kPlayedCentres[5] = {{0, 0}, {267, 254}, {391, 196}, {267, 108}, {144, 196}};
constexpr int32_t kCardW = 68, kCardH = 90;
// Row of each suit in the face sheets, indexed by suit 1..4, because the sheets are not in suit
// order: clubs are in row 2, diamonds 0, hearts 1, spades 3.
constexpr int32_t kSuitRows[5] = {0, 2, 0, 1, 3};

// Reads a card from a server payload and throws on 0 or anything above 52, so the later sheet and
// suit lookups can rely on the range.
uint8_t CardByte(const std::string &q, std::size_t at) {
  const uint8_t c = PayloadU8(q, at);
  if (!PokerCard(c))
    throw ERangeError("card byte out of range");
  return c;
}

// Ascending by face rank, then by suit.
bool FaceOrder(uint8_t a, uint8_t b) {
  if (CardFace(a) != CardFace(b))
    return CardFace(a) < CardFace(b);
  return CardSuit(a) < CardSuit(b);
}

// Appends byte by byte, so a zero byte inside a request is kept instead of ending the string.
std::string Bytes(std::initializer_list<uint8_t> data) {
  std::string d;
  for (uint8_t b : data)
    d += static_cast<char>(b);
  return d;
}

} // namespace

// Fills play only on success; on false the caller's value is untouched. The key is the card that
// decides between two combinations of one type, and KeyRank uses the playing order in which threes
// are 1 and twos 13.
bool PokerEvaluate(const std::vector<uint8_t> &cards, TPokerPlay &play) {
  for (uint8_t c : cards)
    if (!PokerCard(c))
      return false;
  uint8_t key = 0;
  uint8_t type = 0;
  if (cards.size() == 1) {
    type = ptSingle;
    key = cards[0];
  } else if (cards.size() == 2) {
    if (CardFace(cards[0]) != CardFace(cards[1]))
      return false;
    type = ptPair;
    // Both cards share a face, so the higher suit stands for the pair: a club and a heart nine
    // give the heart.
    key = CardSuit(cards[0]) > CardSuit(cards[1]) ? cards[0] : cards[1];
  } else if (cards.size() == 5) {
    std::vector<uint8_t> s = cards;
    std::sort(s.begin(), s.end(), FaceOrder);
    // After sorting by face, equal faces are adjacent, so counting the faces of the first and last
    // card is enough to tell the groups apart: 4+1 is four of a kind, 3+2 a full house. The key
    // comes from the larger group.
    const auto L = std::count_if(s.begin(), s.end(), [&](uint8_t c) { return CardFace(c) == CardFace(s[0]); });
    const auto H = std::count_if(s.begin(), s.end(), [&](uint8_t c) { return CardFace(c) == CardFace(s[4]); });
    if (L == 4) {
      type = ptFour, key = s[0];
    } else if (H == 4) {
      type = ptFour, key = s[4];
    } else if (L == 3 && H == 2) {
      type = ptFullHouse, key = s[0];
    } else if (L == 2 && H == 3) {
      type = ptFullHouse, key = s[4];
    } else {
      // The ace sorts first, so 10-J-Q-K-A arrives as 1, 10, 11, 12, 13 and would fail the
      // consecutive test below. It is matched here, with the ace as its key.
      if (CardFace(s[0]) == 1 && CardFace(s[1]) == 10) {
        for (int32_t i = 1; i < 5; ++i)
          if (CardFace(s[static_cast<size_t>(i)]) != 9 + i)
            return false;
        key = s[0];
      } else {
        for (size_t i = 1; i < 5; ++i)
          if (CardFace(s[i]) != CardFace(s[i - 1]) + 1)
            return false;
        // A straight is judged by its last card, except that 2-3-4-5-6 is judged by its two,
        // giving key rank 13, the highest. A-2-3-4-5 has the five as key, rank 3, so it is the
        // lowest straight.
        key = CardFace(s[0]) == 2 ? s[0] : s[4];
      }
      const bool flush = std::all_of(s.begin(), s.end(), [&](uint8_t c) { return CardSuit(c) == CardSuit(s[0]); });
      type = flush ? ptStraightFlush : ptStraight;
    }
  } else {
    return false;
  }
  play.Type = type;
  play.KeyCard = key;
  play.KeyRank = static_cast<uint8_t>(CardRank(key));
  play.KeySuit = static_cast<uint8_t>(CardSuit(key));
  return true;
}

// T, K and U are the type, key rank and key suit on the table. Four of a kind and the straight
// flush come first because they may cross types; the remaining types must match T.
bool PokerBeats(const TPokerPlay &play, uint8_t T, uint8_t K, uint8_t U) {
  switch (play.Type) {
  case ptFour:
    // Loses only to a straight flush or to a higher four, so it goes on a free table and on the
    // four ordinary types whatever their rank.
    return !(T == ptStraightFlush || (T == ptFour && K > play.KeyRank));
  case ptStraightFlush:
    return !(T == ptStraightFlush && (K > play.KeyRank || (K == play.KeyRank && U > play.KeySuit)));
  case ptSingle:
  case ptPair:
  case ptStraight:
  case ptFullHouse:
    if (T == ptFree)
      return true;
    if (T != play.Type)
      return false;
    // A table rank of 0 accepts any play of the same type. On equal ranks the suit decides, except
    // for a full house: a pair of nines with the spade (4) goes on nines keyed by the heart (3),
    // but not the reverse.
    return K == 0 || play.KeyRank > K || (play.KeyRank == K && (play.Type == ptFullHouse || play.KeySuit >= U));
  default:
    return false;
  }
}

// The names stand in the order of TPokerType. A pass (7) is past the table and gives an empty
// string.
std::string PokerTypeName(uint8_t type) {
  static const char *const kNames[7] = {"随意", "单张", "一对", "顺子", "葫芦", "四条", "同花顺"};
  return type < 7 ? kNames[type] : std::string();
}

std::string PokerSuitName(uint8_t suit) {
  static const char *const kNames[5] = {"无", "梅花", "方块", "红心", "黑桃"};
  return suit < 5 ? kNames[suit] : std::string();
}

THob_Poker::THob_Poker() {
  LoadPictures();
  const bool simplified = IsSimplifiedText(false);
  {
    Tzu_MrgFile package(kHobPackage);
    auto button = [&](const std::string &name, int32_t x) {
      auto b = std::make_unique<TW_SGameBtn>(&package, name);
      b->SetBounds(static_cast<uint16_t>(PX + x), static_cast<uint16_t>(PY + 438), 55, 34);
      b->Mode = 2;
      return b;
    };
    PlayButton = button(simplified ? "Btn_porks" : "Btn_pork", 164);
    PlayButton->OnClick = [this] { PressPlay(); };
    PassButton = button("Btn_pass", 224);
    PassButton->OnClick = [this] { PressPass(); };
    ReselectButton = button(simplified ? "Btn_Recs" : "Btn_Rec", 284);
    ReselectButton->OnClick = [this] { ClearSelection(); };
    LeaveButton = button(simplified ? "Btn_bleaves" : "Btn_bleave", 344);
    LeaveButton->OnClick = [this] { PressLeave(); };
    const std::string s = simplified ? "s" : "";
    Wash = std::make_unique<THob_Ani>(package, "A_PWash", 12, 1);
    Wash->Mode = THob_Ani::kOnce;
    // The end of the shuffle animation tells the server that this client is ready for the cards.
    Wash->OnEnd = [this] { Send(189, Bytes({TableNo, 1})); };
    for (int32_t k = 1; k <= 4; ++k)
      Arrows[static_cast<size_t>(k)] = std::make_unique<THob_Ani>(package, Format("A_Arr%.d", k), 8, 1);
    WinAni = std::make_unique<THob_Ani>(package, "A_win" + s, 4, 1);
    Four = std::make_unique<THob_Ani>(package, "A_four" + s, 8, 1);
    Four2 = std::make_unique<THob_Ani>(package, "A_four2" + s, 53, 1);
    Same = std::make_unique<THob_Ani>(package, "A_same" + s, 8, 1);
    Same2 = std::make_unique<THob_Ani>(package, "A_same2" + s, 53, 1);
    for (THob_Ani *a : {Four.get(), Four2.get(), Same.get(), Same2.get()})
      a->Mode = THob_Ani::kSlideLeft;
  }
  // The confirmation window answers for the table that runs now.
  SetUpHobLeaveConfirm([] {
    // The table is looked up at each call instead of captured, so the callback holds no pointer to
    // a table that may be gone. With no table it sends nothing and returns false.
    THob_Poker *t = Hob_Poker.get();
    if (t)
      t->Send(190, Bytes({t->TableNo, 3}));
    return t != nullptr;
  });
  // The score window is a global of its own, so an existing one is kept and only a missing one is
  // built.
  if (!Hob_PScoreForm) {
    Hob_PScoreForm = std::make_unique<THob_PScoreForm>();
    Hob_PScoreForm->SetBounds(PX + 82, PY + 108, 370, 270);
    Hob_PScoreForm->CreateControls();
  }
  Feeling = std::make_unique<THob_Feeling>(1);
  Feeling->SetPosition(PX + 416, PY + 419);
  Feeling->Owner = [this](int32_t e) { SendCardEmotion(e); };
  Countdown = std::make_unique<THob_Num>(0);
  Countdown->SetBounds(PX + 267, PY + 243, 55, 55);
  Countdown->OnExpire = [this] { OnCardTurnExpired(); };
  TableNo = TableNumber();
  LayOutPlaces();
  // Has to follow the creation of the animations, because the reset switches WinAni off.
  ResetCardDeal();
}

THob_Poker::~THob_Poker() = default;

void THob_Poker::LoadPictures() {
  auto load = [](const std::string &name) { return LoadGamePicture(kHobPackage, name); };
  TableBack = load("F_back");
  Desk = load("F_Desk");
  SeatFrame = load("F_Head");
  Faces = load("F_poker");
  BigFaces = load("F_Bpoker");
  BackUp = load("F_porkU");
  BackLeft = load("F_porkL");
  BackRight = load("F_porkR");
  for (int32_t p = 1; p <= 18; ++p)
    Portraits[static_cast<size_t>(p)] = load(HobPortraitName(p));
}

// Places 13 strips per seat: seat 1 runs right, seat 2 up, seat 3 left and seat 4 down. The steps
// of 15 or 12 pixels are smaller than a card, so neighbours overlap and later cards cover earlier
// ones. These places serve both drawing and the hit test of the own hand.
void THob_Poker::LayOutPlaces() {
  for (int32_t s = 1; s <= 4; ++s) {
    THob_PokerMan &m = Seats[static_cast<size_t>(s)];
    const TPoint c = THob_ChessMJ::SeatCorner(s);
    const int32_t sx = c.X, sy = c.Y;
    for (int32_t j = 1; j <= 13; ++j) {
      int32_t x = 0, y = 0;
      switch (s) {
      case 1:
        x = sx + 60 + 15 * j, y = sy - 33;
        break;
      case 2:
        x = sx - 14, y = sy - 56 - 12 * j;
        break;
      case 3:
        x = sx - 71 - 15 * j, y = sy + 3;
        break;
      default:
        x = sx, y = sy + 88 + 12 * j;
        break;
      }
      m.Cards[static_cast<size_t>(j - 1)].Place = Bounds(x, y, 16, 90);
    }
    m.PortraitRect = {sx + 5, sy + 26, sx + 65, sy + 86};
    m.PurseRect = {sx, sy, sx + 40, sy + 25};
  }
}

int32_t THob_Poker::SeatOf(int32_t id) const { return HobSeatOf(Seats, id); }

// Every request starts with TableNo. Under 189 the next byte is 1 after the shuffle and 2 after
// the deal; under 190 it is 1 play, 2 pass, 3 leave, 4 play or pass shown, 5 own hand emptied; 192
// carries an emotion. Without a sender the request is silently dropped.
void THob_Poker::Send(uint8_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(sub, data);
}

// StartSeat is deliberately not reset: Result stores the winner there and the next Deal counts on
// from it.
void THob_Poker::ResetCardDeal() {
  CardsToDeal = 52;
  State = kIdle;
  DealEndPending = 1;
  TableType = TableKeyRank = TableKeySuit = 0;
  // The arrow is found through TurnSeat, so it must be stopped before TurnSeat is cleared, or it
  // would go on running.
  if (TurnSeat >= 1 && TurnSeat <= 4)
    Arrows[static_cast<size_t>(TurnSeat)]->Active = false;
  TurnSeat = 0;
  WinAni->Active = false;
  LeaderId = 0;
  MyTurn = 0;
  for (int32_t s = 1; s <= 4; ++s) {
    THob_PokerMan &m = Seats[static_cast<size_t>(s)];
    for (THob_PokerCard &c : m.Cards)
      c.Card = c.Selected = 0;
    m.Played.fill(0);
    m.PlayedCount = 0;
    m.CardCount = 13;
  }
}

std::vector<uint8_t> THob_Poker::SelectedCards() const {
  std::vector<uint8_t> v;
  for (const THob_PokerCard &c : Seats[1].Cards)
    if (c.Card && c.Selected)
      v.push_back(c.Card);
  return v;
}

void THob_Poker::ClearSelection() {
  for (THob_PokerCard &c : Seats[1].Cards)
    c.Selected = 0;
}

// Searches from the last card backwards, because strips are 16 wide at steps of 15 and the later
// card lies on top. The resting place is tested; the 10-pixel lift of a selected card exists only
// in the drawing.
void THob_Poker::ToggleCardAt(int32_t x, int32_t y) {
  auto &cards = Seats[1].Cards;
  int32_t last = -1;
  for (int32_t j = 12; j >= 0; --j)
    if (cards[static_cast<size_t>(j)].Card) {
      last = j;
      break;
    }
  for (int32_t j = last; j >= 0; --j) {
    THob_PokerCard &c = cards[static_cast<size_t>(j)];
    TRect r = c.Place;
    if (j == last)
      r.Right += 50; // the full face of the last card
    if (c.Card && r.Contains(x, y)) {
      c.Selected = !c.Selected;
      return;
    }
  }
}

// Checks the selection locally and sends it without touching the hand. Wrong counts and a missing
// three of clubs show a note and clear the selection; a combination that is invalid or too low
// returns silently and keeps it, so the player can adjust it.
void THob_Poker::PressPlay() {
  if (!MyTurn)
    return;
  const std::vector<uint8_t> sel = SelectedCards();
  if (sel.size() > 5) {
    SystemNote("错误牌组");
    ClearSelection();
    return;
  }
  const auto &cards = Seats[1].Cards;
  // Card 3 is the three of clubs: suit 1, face 3. This test comes before the one for three or four
  // cards, so its note wins when both apply, and it also answers an empty selection.
  const bool holdsThree = std::any_of(cards.begin(), cards.end(), [](const THob_PokerCard &c) { return c.Card == 3; });
  if (holdsThree && std::find(sel.begin(), sel.end(), 3) == sel.end()) {
    SystemNote("要先出梅花3");
    ClearSelection();
    return;
  }
  if (sel.size() == 3 || sel.size() == 4) {
    SystemNote("错误牌组");
    ClearSelection();
    return;
  }
  if (sel.empty())
    return;
  TPokerPlay play;
  if (!PokerEvaluate(sel, play) || !PokerBeats(play, TableType, TableKeyRank, TableKeySuit))
    return;
  // Layout: table number, action 1, type, then the card bytes in hand order.
  std::string data = Bytes({TableNo, 1, play.Type});
  data.append(sel.begin(), sel.end());
  Send(190, data);
  ClearSelection();
}

void THob_Poker::PressPass() { Send(190, Bytes({TableNo, 2})); }

// Only opens the confirmation and names the cost; the leave request is sent by the callback set in
// the constructor. The price is widened to 64 bits so that thirteen times it cannot overflow.
void THob_Poker::PressLeave() {
  if (Hob_MsgForm)
    Hob_MsgForm->Show();
  SystemNote("现在离开会损失" + IntToStr(int64_t{CardPrice} * 13) + "两");
}

// Acts for a player whose time ran out: passes when another player's cards are on the table,
// otherwise leads one card, since LeaderId is 0 before the first play and the own id when the lead
// has come back.
void THob_Poker::OnCardTurnExpired() {
  if (!MyTurn)
    return;
  const int32_t own = OwnRoleId();
  if (LeaderId != 0 && LeaderId != own) {
    Send(190, Bytes({TableNo, 2}));
    return;
  }
  // Finds the lowest card by rank, then suit. A held three of clubs has rank 1 and suit 1, so it
  // is always the one chosen and the opening rule is kept.
  uint8_t lowest = 0;
  for (const THob_PokerCard &c : Seats[1].Cards) {
    if (!c.Card)
      continue;
    if (!lowest || CardRank(c.Card) < CardRank(lowest) ||
        (CardRank(c.Card) == CardRank(lowest) && CardSuit(c.Card) < CardSuit(lowest)))
      lowest = c.Card;
  }
  if (lowest)
    Send(190, Bytes({TableNo, 1, ptSingle, lowest}));
}

void THob_Poker::SendCardEmotion(int32_t emotion) {
  if (emotion < 1 || emotion > 8)
    return;
  // Bubble 9 is the one Play shows for a pass. While it is active for seat 2, the own emotion is
  // dropped, not queued.
  const THob_Ani *pass2 = Feeling->Bubble(2, 9);
  if (pass2 && pass2->Active)
    return;
  Send(192, Bytes({TableNo, static_cast<uint8_t>(emotion)}));
  Feeling->ShowBubble(1, emotion);
}

// ---- the server ----

void THob_Poker::PlayerOut(int32_t id, uint8_t reason) { ShowPlayerOut(HobLeaverName(Hob_Poker.get(), id), reason); }

// Reads records of 26 bytes: 16 for the four ids, 4 turn seconds, 1 label kind, 4 card price, 1
// table number. When there are several, the last one counts; an empty payload seats the present
// ids again.
void THob_Poker::Seating(const std::string &q) {
  StartSeat = 1;
  std::array<int32_t, 4> ids = {Seats[1].PlayerId, Seats[2].PlayerId, Seats[3].PlayerId, Seats[4].PlayerId};
  for (std::size_t at = 0; at < q.size(); at += 26) {
    RequirePayload(q, at, 26);
    ids = ReadHobSeatIds(q, at, "a card-table seating without the own id");
    TurnSeconds = std::max(0, PayloadI32(q, at + 16));
    PurseLabelKind = PayloadU8(q, at + 20);
    CardPrice = PayloadI32(q, at + 21);
    TableNo = PayloadU8(q, at + 25);
  }
  SeatHobPlayers(Seats, ids);
}

// Phase 1 starts a deal, 2 opens play, 3 ends the game. The reset must precede the new State
// because it sets kIdle itself.
void THob_Poker::Phase(uint8_t phase) {
  switch (phase) {
  case 1:
    ResetCardDeal();
    State = kShuffling;
    if (!Wash->Active)
      Wash->Start(PX + 82, PY + 108, 150, 900);
    break;
  case 2:
    State = kPlaying;
    break;
  case 3:
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndMiniGame();
    SendLeaveNotice();
    break;
  default:
    break;
  }
}

// The first byte is the revealed card, the rest the own hand of up to 13. All bytes are decoded
// before any member changes, so a bad card throws and leaves the table as it was.
void THob_Poker::Deal(const std::string &q) {
  const uint8_t revealed = CardByte(q, 0);
  if (q.size() > 14)
    throw ERangeError("more than 13 cards dealt");
  std::vector<uint8_t> hand;
  for (std::size_t at = 1; at < q.size(); ++at)
    hand.push_back(CardByte(q, at));
  RevealedCard = revealed;
  // Moves the starting seat on by the revealed face minus one, modulo 4. With card 20 (face 7) the
  // shift is 6 % 4 = 2, so a start at seat 3 becomes (3 + 2 - 1) % 4 + 1 = 1.
  const int32_t b = ((revealed - 1) % 13) % 4;
  StartSeat = ((StartSeat + b - 1) % 4) + 1;
  std::sort(hand.begin(), hand.end(), FaceOrder);
  THob_PokerMan &own = Seats[1];
  // Slots beyond a shorter hand are set to 0, which removes cards left from before.
  for (size_t j = 0; j < 13; ++j) {
    own.Cards[j].Card = j < hand.size() ? hand[j] : 0;
    own.Cards[j].Selected = 0;
  }
  own.CardCount = static_cast<uint8_t>(hand.size());
  State = kRevealing;
  Stamp = zu_NowTime;
}

// Each id replaces the turn before it, so the last one stands. An id that is not seated leaves no
// arrow and no turn.
void THob_Poker::Turn(const std::string &q) {
  const int32_t own = OwnRoleId();
  for (std::size_t at = 0; at < q.size(); at += 4) {
    const int32_t seat = SeatOf(PayloadI32(q, at));
    if (TurnSeat >= 1 && TurnSeat <= 4)
      Arrows[static_cast<size_t>(TurnSeat)]->Active = false;
    TurnSeat = seat > 0 ? seat : 0;
    MyTurn = 0;
    if (seat < 1)
      continue;
    const TPoint c = THob_ChessMJ::SeatCorner(seat);
    static constexpr TPoint kPokerArrowMoves[5] = {{0, 0}, {15, -40}, {-40, 40}, {15, 90}, {71, 40}};
    Arrows[static_cast<size_t>(seat)]->Start(c.X + kPokerArrowMoves[seat].X, c.Y + kPokerArrowMoves[seat].Y, 100, 0);
    if (seat == 1) {
      MyTurn = 1;
      // The turn came back with nobody having played over the own cards, so any combination may be
      // led. The old key rank and suit can stay, because PokerBeats accepts a free table before
      // comparing them.
      if (LeaderId == own)
        TableType = ptFree;
      if (!Countdown->Active)
        Countdown->Start(TurnSeconds);
    }
  }
}

// The winner's id leads the payload, and the whole payload goes on to the score window. An unknown
// winner gets no animation and leaves StartSeat unchanged, but the result is still shown.
void THob_Poker::Result(const std::string &q) {
  const int32_t winner = SeatOf(PayloadI32(q, 0));
  if (winner >= 1) {
    StartSeat = winner;
    const TPoint p = THob_ChessMJ::ResultPosition(winner);
    WinAni->Start(p.X, p.Y, 200, 0);
  }
  State = kResult;
  MyTurn = 0;
  Countdown->Active = false;
  if (Hob_PScoreForm)
    Hob_PScoreForm->Open(q);
}

// Payload: id (4 bytes), type, bomb flag, key rank, key suit, then up to five cards from byte 8.
// Messages for ids that are not seated are ignored without an answer.
void THob_Poker::Play(const std::string &q) {
  const int32_t id = PayloadI32(q, 0);
  const uint8_t type = PayloadU8(q, 4);
  const uint8_t bomb = PayloadU8(q, 5);
  if (type > ptPass)
    throw ERangeError("card play type out of range");
  const int32_t seat = SeatOf(id);
  if (seat < 1)
    return;
  THob_PokerMan &m = Seats[static_cast<size_t>(seat)];
  if (seat == 1)
    Countdown->Active = false;
  // A pass clears only this seat's shown cards. LeaderId and the table combination stay, since the
  // next player still has to beat them.
  if (type == ptPass) {
    m.Played.fill(0);
    m.PlayedCount = 0;
    Send(190, Bytes({TableNo, 4}));
    Feeling->ShowBubble(seat, 9);
    return;
  }
  // Cards are decoded before the leader and table combination change, so a bad byte throws with
  // those still intact.
  std::vector<uint8_t> cards;
  for (std::size_t at = 8; at < q.size() && cards.size() < 5; ++at)
    cards.push_back(CardByte(q, at));
  const uint8_t keyRank = PayloadU8(q, 6), keySuit = PayloadU8(q, 7);
  LeaderId = id;
  TableType = type;
  if (type == ptFour || type == ptStraightFlush) {
    THob_Ani *slow = type == ptFour ? Four.get() : Same.get();
    THob_Ani *fast = type == ptFour ? Four2.get() : Same2.get();
    // The bomb byte selects one of two animations per type. Their limits lie 300 pixels (first)
    // and 270 pixels (second) left of the start.
    if (bomb == 0) {
      fast->SlideLimit = PX - 31;
      fast->Start(PX + 269, 120, 20, 2000);
    } else {
      slow->SlideLimit = PX + 59;
      slow->Start(PX + 329, 132, 100, 2000);
    }
  }
  TableKeyRank = keyRank;
  TableKeySuit = keySuit;
  m.Played.fill(0);
  for (size_t i = 0; i < cards.size(); ++i)
    m.Played[i] = cards[i];
  m.PlayedCount = static_cast<uint8_t>(cards.size());
  if (seat == 1) {
    auto &hand = m.Cards;
    for (uint8_t c : cards) {
      auto it = std::find_if(hand.begin(), hand.end(), [&](const THob_PokerCard &h) { return h.Card == c; });
      if (it == hand.end())
        continue;
      // Closes the gap by moving later cards one slot forward together with their selection: 5, 8,
      // 9 without 8 becomes 5, 9. The last slot is then emptied, or a full hand would show its
      // last card twice.
      for (auto next = it + 1; next != hand.end(); ++it, ++next) {
        it->Card = next->Card;
        it->Selected = next->Selected;
      }
      hand.back().Card = hand.back().Selected = 0;
    }
    Countdown->Active = false;
  }
  m.CardCount = static_cast<uint8_t>(std::max(0, m.CardCount - static_cast<int32_t>(cards.size())));
  ShowLastBig = 1;
  SeatOfLastPlay = seat;
  Stamp = zu_NowTime;
  // Confirms the play to the server. The code is 5 when it emptied the own hand and 4 otherwise,
  // so CardCount has to be reduced first.
  Send(190, Bytes({TableNo, static_cast<uint8_t>(seat == 1 && m.CardCount == 0 ? 5 : 4)}));
}

void THob_Poker::Emotions(const std::string &q) {
  ShowHobEmotions(
      q, [this](int32_t id) { return SeatOf(id); }, *Feeling);
}

void THob_Poker::HandleMessage(uint8_t sub, const std::string &q) {
  switch (sub) {
  case 199:
    Seating(q);
    break;
  case 200:
    Phase(PayloadU8(q, 0));
    break;
  case 201:
    ReadHobChips(Seats, q);
    break;
  case 202:
    Deal(q);
    break;
  case 203:
    Turn(q);
    break;
  case 204:
    Result(q);
    break;
  case 205:
    Play(q);
    break;
  case 206:
    Emotions(q);
    break;
  default:
    break;
  }
}

// Called both by the Step hook and at the start of Draw, so steps counted per call, such as the
// dealing, advance with each of them.
void THob_Poker::Tick() {
  switch (State) {
  case kRevealing:
    // The revealed card stays up for just over three seconds, measured from the Stamp set in Deal.
    if (TicksBetween(Stamp, zu_NowTime) > 3000)
      State = kDealing;
    break;
  case kDealing:
    if (CardsToDeal > 0)
      --CardsToDeal;
    // Reported once per deal, guarded by DealEndPending. State stays at kDealing until the
    // server's phase 2 arrives.
    if (CardsToDeal == 0 && DealEndPending) {
      Send(189, Bytes({TableNo, 2}));
      DealEndPending = 0;
    }
    break;
  case kPlaying:
    Countdown->Tick();
    break;
  case kResult:
    if (Hob_PScoreForm)
      Hob_PScoreForm->Tick();
    break;
  default:
    break;
  }
}

// ---- input ----

void THob_Poker::MouseDown(int32_t button, int32_t x, int32_t y) {
  if (button != 0)
    return;
  TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  // Controls under the pointer get the press first and end the handling, so a button or window
  // lying over the hand does not also toggle a card. Other hovered objects fall through to the
  // hand.
  if (hover) {
    for (TW_SGameBtn *b : {PlayButton.get(), PassButton.get(), ReselectButton.get(), LeaveButton.get()})
      if (hover == b) {
        b->Press(x, y);
        return;
      }
    if (Hob_MsgForm && Hob_MsgForm->PressButton(hover, x, y))
      return;
    if (Hob_PScoreForm && Hob_PScoreForm->PressButton(hover, x, y))
      return;
    if (Feeling->PressButton(hover, 0))
      return;
  }
  if (State == kPlaying)
    ToggleCardAt(x, y);
}

// ---- drawing ----

void THob_Poker::DrawCard(uint8_t card, bool big, int32_t x, int32_t y) {
  Tzu_PlainPic *work = SGameWorkPicture();
  const Tzu_Mem8bit *sheet = big ? BigFaces.get() : Faces.get();
  if (!work || !sheet || !PokerCard(card))
    return;
  // The big sheet has the same grid at double size. Small card 3 has column 2 and row 2, so it is
  // cut from (136, 180) to (204, 270).
  const int32_t w = big ? 2 * kCardW : kCardW, h = big ? 2 * kCardH : kCardH;
  const int32_t col = CardFace(card) - 1, row = kSuitRows[CardSuit(card)];
  work->DrawRect(x, y, *sheet, {col * w, row * h, (col + 1) * w, (row + 1) * h}, true);
}

void THob_Poker::DrawBoard() {
  DrawHobPicture(TableBack.get(), PX, PY);
  DrawHobPicture(Desk.get(), PX + 82, PY + 108);
  for (int32_t s = 1; s <= 4; ++s) {
    const THob_PokerMan &m = Seats[static_cast<size_t>(s)];
    const TPoint c = THob_ChessMJ::SeatCorner(s);
    DrawHobPicture(SeatFrame.get(), c.X, c.Y);
    if (m.Portrait >= 1 && m.Portrait <= 18)
      DrawHobPicture(Portraits[static_cast<size_t>(m.Portrait)].get(), m.PortraitRect.Left, m.PortraitRect.Top);
  }
  // Back pictures by seat: the upright one for 1 and 3, the sideways ones for 2 and 4.
  const Tzu_Mem8bit *backs[5] = {nullptr, BackUp.get(), BackRight.get(), BackUp.get(), BackLeft.get()};
  auto seatBacks = [&](int32_t s, int32_t n) {
    const THob_PokerMan &m = Seats[static_cast<size_t>(s)];
    for (int32_t j = 0; j < n && j < 13; ++j)
      DrawHobPicture(backs[s], m.Cards[static_cast<size_t>(j)].Place.Left, m.Cards[static_cast<size_t>(j)].Place.Top);
  };
  auto ownHand = [&] {
    for (const THob_PokerCard &c : Seats[1].Cards)
      if (c.Card)
        DrawCard(c.Card, false, c.Place.Left, c.Place.Top - (c.Selected ? 10 : 0));
  };
  switch (State) {
  case kShuffling:
    for (int32_t i = 1; i <= 4; ++i)
      DrawHobPicture(BackUp.get(), PX + 233, PY + 198 - i);
    break;
  case kRevealing:
    for (int32_t i = 1; i <= 3; ++i)
      DrawHobPicture(BackUp.get(), PX + 233, PY + 198 - i);
    DrawCard(static_cast<uint8_t>(RevealedCard), false, PX + 233, PY + 194);
    break;
  case kDealing: {
    const int32_t remaining = std::clamp(CardsToDeal, 0, 52);
    // Every 13 cards left raise the pile by one pixel, so it sinks in four steps as the deal goes
    // on.
    for (int32_t k = 0; k < remaining; ++k)
      DrawHobPicture(BackUp.get(), PX + 233, PY + 198 - k / 13);
    const int32_t dealt = 52 - remaining;
    std::array<int32_t, 5> shown{};
    for (int32_t i = 0; i < dealt; ++i) {
      // Cards go round one at a time from StartSeat. With StartSeat 3 and 5 cards dealt the seats
      // are 3, 4, 1, 2, 3, so seat 3 shows two backs and the others one.
      const int32_t seat = ((StartSeat - 1 + i) % 4) + 1;
      shown[static_cast<size_t>(seat)] = i / 4 + 1;
    }
    for (int32_t s = 1; s <= 4; ++s)
      seatBacks(s, shown[static_cast<size_t>(s)]);
    break;
  }
  case kPlaying:
    for (int32_t s = 2; s <= 4; ++s)
      seatBacks(s, Seats[static_cast<size_t>(s)].CardCount);
    for (int32_t s = 1; s <= 4; ++s) {
      // The latest play is left out here while it is shown enlarged further down, so it does not
      // appear twice.
      if (ShowLastBig && s == SeatOfLastPlay)
        continue;
      const THob_PokerMan &m = Seats[static_cast<size_t>(s)];
      const TPoint c = kPlayedCentres[s];
      // Half the width of the fan, which centres it: one card 68 / 2 = 34, two (68 + 14) / 2 = 41,
      // five (68 + 4 * 14) / 2 = 62. The enlarged fan below uses the doubled values.
      const int32_t start = m.PlayedCount == 1 ? 34 : m.PlayedCount == 2 ? 41 : 62;
      for (int32_t i = 0; i < m.PlayedCount; ++i)
        DrawCard(m.Played[static_cast<size_t>(i)], false, PX + c.X - start + 14 * i, PY + c.Y);
    }
    ownHand();
    // Drawn after the own hand so that it lies on top. Once a second has passed since Play, the
    // flag drops and the next drawing shows the cards small in their usual place.
    if (ShowLastBig && SeatOfLastPlay >= 1 && SeatOfLastPlay <= 4) {
      const THob_PokerMan &m = Seats[static_cast<size_t>(SeatOfLastPlay)];
      const TPoint c = kPlayedCentres[SeatOfLastPlay];
      const int32_t start = m.PlayedCount == 1 ? 68 : m.PlayedCount == 2 ? 82 : 124;
      for (int32_t i = 0; i < m.PlayedCount; ++i)
        DrawCard(m.Played[static_cast<size_t>(i)], true, PX + c.X - start + 28 * i, PY + c.Y - 50);
      if (TicksBetween(Stamp, zu_NowTime) > 1000)
        ShowLastBig = 0;
    }
    break;
  case kResult:
    for (int32_t s = 2; s <= 4; ++s)
      seatBacks(s, Seats[static_cast<size_t>(s)].CardCount);
    ownHand();
    break;
  default:
    break;
  }
}

void THob_Poker::DrawLabels() {
  DrawHobSeatLabels(Seats, PurseLabelKind);
  if (OwnGameMasterFlag()) {
    DrawTableText(0, 20, 180, 0, 0x0841, 0xFFE0, 120, 20, PokerTypeName(TableType), false);
    DrawTableText(0, 20, 200, 0, 0x0841, 0xFFE0, 120, 20, IntToStr(TableKeyRank), false);
    DrawTableText(0, 20, 220, 0, 0x0841, 0xFFE0, 120, 20, PokerSuitName(TableKeySuit), false);
  }
}

void THob_Poker::Draw() {
  Tick();
  // Tick can fire callbacks, and so can the controls run below. If one of them ends or replaces
  // the table, the rest of the frame must not be painted, hence this check is repeated after each
  // group.
  if (Hob_Poker.get() != this)
    return;
  Tzu_MenuHandler *handler = zu_MenuHandler.get();
  DrawBoard();
  Wash->Run(handler);
  for (TW_SGameBtn *b : {PlayButton.get(), PassButton.get(), ReselectButton.get(), LeaveButton.get()})
    if (handler)
      b->HitTest(*handler);
    else
      b->Render();
  if (Hob_Poker.get() != this)
    return;
  for (int32_t s = 1; s <= 4; ++s)
    Arrows[static_cast<size_t>(s)]->Run(handler);
  Countdown->Render(handler);
  // Later items cover earlier ones: result and bomb animations, then emotions, the score window,
  // and the leave confirmation over them.
  for (THob_Ani *a : {WinAni.get(), Four.get(), Four2.get(), Same.get(), Same2.get()})
    a->Run(handler);
  Feeling->Render(handler);
  if (Hob_PScoreForm)
    Hob_PScoreForm->Render(handler);
  if (Hob_Poker.get() != this)
    return;
  if (Hob_MsgForm)
    Hob_MsgForm->Render(handler);
  if (Hob_Poker.get() != this)
    return;
  DrawLabels();
  UpdateHobSeatHover(Seats);
}

void InstallPokerHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Poker);
  h.Create = [](const TMiniGameStart &) {
    DropRetiredTableObjects();
    Hob_Poker = std::make_unique<THob_Poker>();
  };
  h.Exists = [] { return Hob_Poker != nullptr; };
  // Retired objects are dropped before the table is entered, so one retired during that call is
  // still there when the call returns.
  h.Step = [] {
    DropRetiredTableObjects();
    if (Hob_Poker)
      Hob_Poker->Tick();
  };
  h.Draw = [] {
    if (Hob_Poker)
      Hob_Poker->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t x, int32_t y) {
    DropRetiredTableObjects();
    if (Hob_Poker)
      Hob_Poker->MouseDown(button, x, y);
  };
  // The table's windows go with it; a click of one of them may be what
  // ends the game, so they are freed later.
  h.Free = [] {
    RetireTableObject(std::move(Hob_Poker));
    RetireTableObject(std::move(Hob_MsgForm));
    RetireTableObject(std::move(Hob_PScoreForm));
  };
}

} // namespace zu
