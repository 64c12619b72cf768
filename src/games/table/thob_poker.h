// The four-seat climbing card table (game 56): thirteen cards each from one
// pack, the three of clubs must be in a play while it is held, and every
// play must beat the one on the table with a combination of its type (four
// of a kind and a straight flush beat the other types). The server deals,
// keeps the turn and settles; the table checks the own play before sending
// it, plays by itself when the turn time runs out and shows the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/table/hob_kit.h"
#include "games/table/thob_seats.h"
#include "platform/rect.h"

namespace zu {

class THob_Feeling;
class THob_Num;
class TW_SGameBtn;
class Tzu_Mem8bit;

// Cards 1..52: face rank 1 ace .. 13 king, suits 1 clubs .. 4 spades.
inline bool PokerCard(int32_t c) { return c >= 1 && c <= 52; }
inline int32_t CardFace(int32_t c) { return (c - 1) % 13 + 1; }
inline int32_t CardSuit(int32_t c) { return (c - 1) / 13 + 1; }
// The playing rank: threes lowest (1), aces 12, twos highest (13).
inline int32_t CardRank(int32_t c) { return (CardFace(c) + 10) % 13 + 1; }

enum TPokerType : uint8_t {
  ptFree = 0,
  ptSingle = 1,
  ptPair = 2,
  ptStraight = 3,
  ptFullHouse = 4,
  ptFour = 5,
  ptStraightFlush = 6,
  ptPass = 7
};

struct TPokerPlay {
  uint8_t Type = ptFree;
  uint8_t KeyCard = 0;
  uint8_t KeyRank = 0;
  uint8_t KeySuit = 0;
};

// The combination of one, two or five cards; false when they form none.
bool PokerEvaluate(const std::vector<uint8_t> &cards, TPokerPlay &play);
// Whether the combination may be played on the table's (type, key rank,
// key suit); type 0 is a free lead.
bool PokerBeats(const TPokerPlay &play, uint8_t tableType, uint8_t keyRank, uint8_t keySuit);
// The names shown by the game-master overlay.
std::string PokerTypeName(uint8_t type);
std::string PokerSuitName(uint8_t suit);

struct THob_PokerCard {
  uint8_t Card = 0;
  TRect Place{};
  uint8_t Selected = 0;
};

struct THob_PokerMan : THob_SeatMan {
  std::array<THob_PokerCard, 13> Cards{};
  std::array<uint8_t, 5> Played{};
  uint8_t PlayedCount = 0;
  uint8_t CardCount = 13;
};

class THob_Poker {
public:
  enum : uint8_t { kIdle = 0, kShuffling = 1, kDealing = 2, kPlaying = 3, kResult = 4, kRevealing = 5 };
  static constexpr int32_t kOriginX = 265, kOriginY = 0;

  THob_Poker();
  ~THob_Poker();
  THob_Poker(const THob_Poker &) = delete;
  THob_Poker &operator=(const THob_Poker &) = delete;

  std::unique_ptr<TW_SGameBtn> PlayButton, PassButton, ReselectButton, LeaveButton;
  std::unique_ptr<Tzu_Mem8bit> TableBack, Desk, SeatFrame, Faces, BigFaces, BackUp, BackLeft, BackRight;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 19> Portraits{};
  std::unique_ptr<THob_Ani> Wash, WinAni, Four, Four2, Same, Same2;
  std::array<std::unique_ptr<THob_Ani>, 5> Arrows{};
  std::unique_ptr<THob_Num> Countdown;
  std::unique_ptr<THob_Feeling> Feeling;

  uint8_t State = kIdle;
  int32_t StartSeat = 1;
  uint8_t TableNo = 0;
  uint8_t MyTurn = 0;
  uint32_t Stamp = 0;
  int32_t TurnSeconds = 0;
  uint8_t ShowLastBig = 0;
  int32_t LeaderId = 0;
  int32_t CardsToDeal = 52;
  std::array<THob_PokerMan, 5> Seats{}; // 1..4, seat 1 the own
  uint8_t PurseLabelKind = 0;
  int32_t CardPrice = 0;
  uint8_t DealEndPending = 1;
  uint8_t TableKeyRank = 0, TableKeySuit = 0, TableType = 0;
  int32_t RevealedCard = 0;
  int32_t TurnSeat = 0;
  int32_t SeatOfLastPlay = 0;

  // ---- the host ----
  void Tick();
  void Draw();
  void MouseDown(int32_t button, int32_t x, int32_t y);

  // ---- the server: message 184 sub-codes 199..206, payload after the sub-code ----
  void HandleMessage(uint8_t sub, const std::string &q);
  static void PlayerOut(int32_t id, uint8_t reason);

  int32_t SeatOf(int32_t id) const;
  void ResetCardDeal();
  // The own selected cards in hand order.
  std::vector<uint8_t> SelectedCards() const;
  void ClearSelection();
  // A press at (x, y) over the own hand.
  void ToggleCardAt(int32_t x, int32_t y);
  void PressPlay();
  void PressPass();
  void PressLeave();
  void OnCardTurnExpired();
  void SendCardEmotion(int32_t emotion);
  void Send(uint8_t sub, const std::string &data);

private:
  void LoadPictures();
  void LayOutPlaces();
  void Seating(const std::string &q);
  void Phase(uint8_t phase);
  void Deal(const std::string &q);
  void Turn(const std::string &q);
  void Result(const std::string &q);
  void Play(const std::string &q);
  void Emotions(const std::string &q);
  void DrawCard(uint8_t card, bool big, int32_t x, int32_t y);
  void DrawBoard();
  void DrawLabels();
};

extern std::unique_ptr<THob_Poker> Hob_Poker;

void InstallPokerHooks();

} // namespace zu
