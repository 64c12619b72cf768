/*
 * Runs two dice tables, one where a single player stakes money on 26 betting areas and one where a
 * party shares a pool. Each table is a state machine: clicks send requests, the incoming-event
 * methods store what was reported, and Draw both paints and moves the time-driven states forward,
 * so a table that is not drawn stands still. Both live in a global owning pointer that their own
 * leave and close paths reset, so code after such a call may touch locals and globals but no
 * members. For the same reason the prompt callbacks look the table up again through its global.
 */
#include "games/tqi_dicehandle.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/vextime.h"
#include "gui/colours.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_DiceHandle> QI_DiceHandle;
std::unique_ptr<TQI_MultiDiceHandle> QI_MultiDiceHandle;

namespace {

constexpr uint16_t kYellow = 0xFFE0;
constexpr int32_t kMaxAreaBet = 10000;

struct TAreaSpec {
  int32_t l, t, r, b, odds;
};
// The position in this list is the area number that BetData sends and lastBets is indexed by, so
// rows must not be reordered. No two rectangles overlap, so a point belongs to one area at most.
// The last column is what the hover text shows as the odds, 200 appearing as 1:200.
constexpr TAreaSpec kAreaSpecs[TQI_DiceHandle::kAreas] = {
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60},  {393, 162, 457, 198, 30},  {460, 162, 524, 198, 20},
    {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},   {395, 202, 460, 241, 7},   {464, 202, 529, 241, 7},
    {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},   {392, 245, 463, 287, 8},   {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30},  {392, 292, 463, 338, 60},  {469, 292, 540, 338, 200},
    {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
    {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},   {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1},
};

int64_t OwnMoney() { return zu_Role ? int64_t{zu_Role->Money} : 0; }
// Does nothing without a role, in which case OwnMoney reads 0. The 64-bit argument lets callers
// add and subtract freely; the result is then held to 0..INT32_MAX, so an overdraft ends at 0
// instead of wrapping to a huge unsigned amount.
void SetOwnMoney(int64_t v) {
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

// A picture that is null or has no width is skipped, so callers pass their pointers on unchecked.
void DrawDicePicture(const Tzu_Mem8bit *picture, int32_t x, int32_t y) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && picture && picture->Width > 0)
    work->Draw(x, y, *picture, true);
}

void DrawDiceButton(const TDiceButton &b) {
  DrawDicePicture(b.Pressed ? b.Down.get() : b.Normal.get(), b.Rect.Left, b.Rect.Top);
}

// Shown for 1,500 ms after 500 ms hidden, over and over.
bool BlinkShown(uint32_t mark) { return TicksBetween(mark, zu_NowTime) % 2000 >= 500; }

void DiceLine(const std::string &text) { SystemNote(text); }

std::unique_ptr<Tzu_Mem8bit> DicePicture(const char *package, const std::string &entry) {
  return LoadGamePicture(package, entry);
}

void MakeButton(TDiceButton &b, TRect rect, const char *normalPackage, const std::string &normal,
                const std::string &down) {
  b.Rect = rect;
  b.Normal = DicePicture(normalPackage, normal);
  b.Down = DicePicture(normalPackage, down);
}

} // namespace

// Serves both to ask the question and, in MouseDown, to recognise that the open dialog is this
// one, so both uses must share the same text.
constexpr const char *kAgainQuestion = "要再试一下手气吗";

// Takes the scene kind as an argument because its callers have already destroyed the table that
// held it.
void RestoreAfterDiceTable(uint8_t savedSceneKind) {
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = savedSceneKind;
  if (zu_MenuHandler)
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(zu_ControlForm.get()), static_cast<Tzu_GrBasic *>(zu_NoteForm)})
      if (w)
        zu_MenuHandler->QueueShow(w);
  QueueHudWindows(true);
}

// Reads the leader flag of the player's own figure. The party table's OwnIsCaptain instead
// compares the role in seat 0, so the two can differ when the seats were filled under another
// leader.
bool OwnLeadsParty() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->IsTeamLeader;
}

// ---- TQI_DiceHandle ----

TQI_DiceHandle::TQI_DiceHandle() {
  const bool simplified = IsSimplifiedText(false);
  Background = LoadGameBackground("pic\\GambleBG.mrg", simplified ? "DiceBG1s" : "DiceBG", 800, 600);
  // Pictures are stored under their face or frame number 1 to 6, so a die value indexes Faces
  // directly and slot 0 stays empty.
  for (int32_t i = 1; i <= 6; ++i) {
    Faces[static_cast<size_t>(i)] = DicePicture(kGamble1, "Dice" + IntToStr(i));
    CupFrames[static_cast<size_t>(i)] = DicePicture(kGamble1, "Cup" + IntToStr(i));
  }
  Cup = DicePicture(kGamble1, "Cup");
  CupBase = DicePicture(kGamble1, "CupBase");
  Chip = DicePicture(kGamble1, "5o");
  MakeButton(Buttons[kBet], {120, 400, 258, 443}, kGamble1, simplified ? "BtnDice1bs" : "BtnDice1a",
             simplified ? "BtnDice1as" : "BtnDice1b");
  MakeButton(Buttons[kRepeat], {310, 400, 448, 443}, kGamble1, simplified ? "BtnDice2bs" : "BtnDice2a",
             simplified ? "BtnDice2as" : "BtnDice2b");
  MakeButton(Buttons[kLeave], {510, 400, 648, 443}, kGamble1, simplified ? "Leaveas" : "Leavea",
             simplified ? "Leavebs" : "Leaveb");
  for (int i = 0; i < kAreas; ++i) {
    const TAreaSpec &s = kAreaSpecs[i];
    Areas[static_cast<size_t>(i)].Rect = {s.l, s.t, s.r, s.b};
    Areas[static_cast<size_t>(i)].Odds = s.odds;
  }
  ShakeMark = BlinkMark = zu_NowTime;
}

TQI_DiceHandle::~TQI_DiceHandle() = default;

int32_t TQI_DiceHandle::AreaAt(int32_t x, int32_t y) const {
  for (int i = 0; i < kAreas; ++i)
    if (Areas[static_cast<size_t>(i)].Rect.Contains(x, y))
      return i;
  return -1;
}

// Each area with a bet adds its number as one character and then its packed amount; empty areas
// are left out. Area 0 adds a zero character, so the result must be handled by its length and not
// as a C string. The cap at 65535 keeps a larger amount from wrapping in the 16-bit cast, where
// 70000 would become 4464.
std::string TQI_DiceHandle::BetData() const {
  std::string d;
  for (int i = 0; i < kAreas; ++i) {
    const int32_t bet = Areas[static_cast<size_t>(i)].Bet;
    if (bet <= 0)
      continue;
    d += static_cast<char>(i);
    d += DicePackInt16LE(static_cast<uint16_t>(std::min(bet, 65535)));
  }
  return d;
}

// Moves the area's whole bet back to the player's money and keeps totalBet equal to the sum of the
// bets. An area without a bet is left unchanged.
void TQI_DiceHandle::GiveBack(TDiceArea &a) {
  SetOwnMoney(OwnMoney() + a.Bet);
  totalBet -= a.Bet;
  a.Bet = 0;
}

// The position is kept in every state because Draw places the hover text beside it, but the hover
// flags change only while betting.
void TQI_DiceHandle::MouseMove(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  if (state == kBetting)
    for (TDiceArea &a : Areas)
      a.Hovered = a.Rect.Contains(x, y);
}

void TQI_DiceHandle::MouseUp() {
  Buttons[kBet].Pressed = false;
  Buttons[kRepeat].Pressed = false;
}

// The scene kind is copied first since the reset destroys this object. Everything after the reset
// works on the local copy and on globals.
void TQI_DiceHandle::Leave() {
  const uint8_t kind = savedSceneKind;
  if (zu_MsgSender)
    zu_MsgSender->SendDiceCommand(0);
  QI_DiceHandle.reset(); // this table is gone from here on
  RestoreAfterDiceTable(kind);
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

void TQI_DiceHandle::MouseDown(int32_t button, int32_t x, int32_t y) {
  // Any button other than 0 takes back the bet under the pointer while betting and does nothing
  // else.
  if (button != 0) {
    if (state == kBetting)
      for (TDiceArea &a : Areas)
        if (a.Rect.Contains(x, y))
          GiveBack(a);
    return;
  }
  if (PromptOpen)
    return;
  if (Buttons[kLeave].Rect.Contains(x, y)) {
    // Bets were already deducted when placed, so leaving returns them. In kResult the money is
    // already the reported final amount and a refund would count the bets twice; in kAsked
    // totalBet is 0, so the addition changes nothing.
    if (state != kResult) {
      SetOwnMoney(OwnMoney() + totalBet);
      totalBet = 0;
    }
    Buttons[kLeave].Pressed = true;
    // Read before Leave, because state is a member and is gone afterwards.
    const bool asking = state == kAsked;
    Leave(); // the table is gone from here on
    // The question whether to throw again goes with the table; answered "no"
    // it finds no table to play on.
    if (asking && zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->Question == kAgainQuestion)
      zu_OKCancelForm->ModalCancel();
    return;
  }
  if (state != kBetting)
    return;
  if (Buttons[kBet].Rect.Contains(x, y)) {
    if (totalBet <= 0)
      return;
    Buttons[kBet].Pressed = true;
    if (zu_MsgSender)
      zu_MsgSender->SendDiceBet(BetData());
    // Remembers the bets just sent, area by area, for the repeat button in a later round.
    for (int i = 0; i < kAreas; ++i)
      lastBets[static_cast<size_t>(i)] = Areas[static_cast<size_t>(i)].Bet;
    return;
  }
  if (Buttons[kRepeat].Rect.Contains(x, y)) {
    // Allowed once per round, and a bet typed in by hand uses it up as well; PlayAgain makes it
    // available again.
    if (RepeatUsed)
      return;
    RepeatUsed = true;
    Buttons[kRepeat].Pressed = true;
    // Current bets are refunded and cleared first, so the old ones are measured against the full
    // money.
    SetOwnMoney(OwnMoney() + totalBet);
    totalBet = 0;
    for (TDiceArea &a : Areas)
      a.Bet = 0;
    for (int i = 0; i < kAreas; ++i) {
      const int32_t last = lastBets[static_cast<size_t>(i)];
      // Each old bet is checked against what is left at that point, and one that no longer fits is
      // skipped without ending the loop. With 500 in hand and old bets of 400, 300 and 50, the 400
      // is placed, the 300 is skipped with 100 left, and the 50 is placed, leaving 50.
      if (last == 0 || last > OwnMoney())
        continue;
      Areas[static_cast<size_t>(i)].Bet = last;
      totalBet += last;
      SetOwnMoney(OwnMoney() - last);
    }
    return;
  }
  const int32_t area = AreaAt(x, y);
  if (area < 0)
    return;
  SelectedArea = area;
  // Blocks further left clicks, including the leave button, until BetEntered clears it.
  PromptOpen = true;
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入下注金额", 0, [](bool ok, int32_t amount) {
      if (QI_DiceHandle)
        QI_DiceHandle->BetEntered(ok, amount);
    });
}

// Answer of the amount prompt for SelectedArea. The amount replaces the area's earlier bet; a
// cancelled, unaffordable, too large or non-positive entry leaves that bet as it was.
void TQI_DiceHandle::BetEntered(bool ok, int32_t amount) {
  PromptOpen = false;
  if (!ok || SelectedArea < 0 || SelectedArea >= kAreas)
    return;
  TDiceArea &a = Areas[static_cast<size_t>(SelectedArea)];
  if (amount > OwnMoney())
    return;
  if (amount > kMaxAreaBet || a.Bet > kMaxAreaBet) {
    DiceLine("每次下注不可超过一万元");
    return;
  }
  if (amount < 1)
    return;
  RepeatUsed = true;
  // The old bet has to go back before the new one is written, or its money would be lost and
  // totalBet would count it still.
  GiveBack(a);
  a.Bet = amount;
  totalBet += amount;
  SetOwnMoney(OwnMoney() - amount);
}

// Needs totalBet as it stood when the dice fell, because the money on display already lacks the
// bets. Starting with 1000 and betting 100 shows 900; a reported 1100 gives 1100 - 900 - 100 = 100
// won, and a reported 900 gives -100. The money is overwritten last, since net is computed from
// the old value.
void TQI_DiceHandle::OnResult(int32_t d1, int32_t d2, int32_t d3, int32_t money) {
  state = kResult;
  dice = {d1, d2, d3};
  net = static_cast<int32_t>(std::clamp<int64_t>(int64_t{money} - OwnMoney() - totalBet, INT32_MIN, INT32_MAX));
  SetOwnMoney(money);
}

// Clears the bets but not lastBets, so the repeat button can restore them. totalBet needs no reset
// here because Draw zeroed it when it asked the question.
void TQI_DiceHandle::PlayAgain(bool yes) {
  if (!yes) {
    Leave();
    return;
  }
  RepeatUsed = false;
  Frame = Cycles = CupOffset = 0;
  CupRaising = true;
  for (TDiceArea &a : Areas) {
    a.Bet = 0;
    a.Prompt = false;
  }
  state = kShaking;
  ShakeMark = zu_NowTime;
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

void TQI_DiceHandle::DrawCup(int32_t x, int32_t y, const Tzu_Mem8bit *picture) { DrawDicePicture(picture, x, y); }

void TQI_DiceHandle::DrawChips() {
  for (const TDiceArea &a : Areas)
    if (a.Bet > 0)
      DrawDicePicture(Chip.get(), (a.Rect.Left + a.Rect.Right) / 2 - 26, (a.Rect.Top + a.Rect.Bottom) / 2 - 20);
}

void TQI_DiceHandle::DrawDice() {
  static constexpr TPoint kSpots[3] = {{588, 95}, {565, 115}, {615, 120}};
  // DieFace is asked before the value is used as an index into Faces.
  for (size_t i = 0; i < 3; ++i)
    if (DieFace(dice[i]))
      DrawDicePicture(Faces[static_cast<size_t>(dice[i])].get(), kSpots[i].X, kSpots[i].Y);
}

void TQI_DiceHandle::DrawResultText() {
  // Widened to 64 bits before the sign is turned, because net may be INT32_MIN, whose negative
  // does not fit in 32 bits.
  const std::string text = net >= 0 ? "你赢了" + IntToStr(net) + "元" : "你输了" + IntToStr(-int64_t{net}) + "元";
  DrawTableText(2, 330, 90, 1, kYellow, 0, 400, 30, text);
}

void TQI_DiceHandle::Draw() {
  if (Tzu_PlainPic *work = SGameWorkPicture(); work && Background)
    work->Draw(0, 0, *Background, false);
  for (const TDiceButton &b : Buttons)
    DrawDiceButton(b);
  const uint32_t now = zu_NowTime;
  switch (state) {
  case kShaking:
    // The frame advances at most once per 100 ms. Starting from frame 0, steps 7, 13 and 19 wrap
    // back to 1 and raise Cycles, so a shake lasts 19 steps or about 1.9 seconds.
    if (TicksBetween(ShakeMark, now) >= 100) {
      ShakeMark = now;
      if (++Frame > 6) {
        Frame = 1;
        ++Cycles;
      }
    }
    if (Cycles >= 3) {
      // The resting cup is drawn in the very frame that ends the shake, so the cup does not vanish
      // for one frame.
      DrawCup(535, 85, CupBase.get());
      DrawCup(485, 5, Cup.get());
      state = kBetting;
      BlinkMark = now;
    } else {
      // Frame is still 0 until the first step is due; the clamp shows picture 1 for that time.
      DrawCup(486, 5, CupFrames[static_cast<size_t>(std::clamp(Frame, 1, 6))].get());
    }
    break;
  case kBetting:
    DrawCup(535, 85, CupBase.get());
    DrawCup(485, 5, Cup.get());
    DrawChips();
    if (!PromptOpen)
      for (const TDiceArea &a : Areas)
        if (a.Hovered) {
          DrawTableText(0, MouseX + 20, MouseY + 10, 1, 0xFFFF, 0, 200, 20, "倍    率:1:" + IntToStr(a.Odds));
          DrawTableText(0, MouseX + 20, MouseY + 30, 1, 0xFFFF, 0, 200, 20, "下注金额:" + IntToStr(a.Bet));
        }
    break;
  case kResult:
    DrawCup(535, 85, CupBase.get());
    DrawChips();
    DrawDice();
    // The cup rises 3 pixels per Draw call, not per time unit, and stops at -81 after 27 calls. It
    // is drawn after the dice, so it covers them until it has moved away.
    if (CupRaising) {
      CupOffset -= 3;
      if (CupOffset < -80) {
        CupRaising = false;
        RaisedMark = now;
      }
    }
    DrawCup(487, CupOffset + 5, Cup.get());
    // Two seconds after the cup has stopped the result appears and the question is asked. Changing
    // the state at once keeps the question from being asked again on the next frame.
    if (!CupRaising && TicksBetween(RaisedMark, now) >= 2000) {
      DrawResultText();
      state = kAsked;
      // The round is settled, so nothing may be left for the leave button to refund.
      totalBet = 0;
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(0, kAgainQuestion, [](bool ok, int32_t) {
          if (QI_DiceHandle)
            QI_DiceHandle->PlayAgain(ok);
        });
    }
    break;
  case kAsked:
    DrawCup(535, 85, CupBase.get());
    DrawChips();
    DrawDice();
    DrawCup(487, CupOffset + 5, Cup.get());
    DrawResultText();
    break;
  default:
    break;
  }
  // Tested after the switch, so a shake that ended in this frame already counts as betting; the
  // fresh BlinkMark then hides the prompt for its first half second.
  if (state == kBetting && BlinkShown(BlinkMark))
    DrawTableText(2, 330, 90, 0, kYellow, 0, 300, 30, "请 下 注");
  DrawTableText(0, 660, 344, 0, kYellow, 0, 140, 20, IntToStr(totalBet));
  DrawTableText(0, 660, 255, 0, kYellow, 0, 140, 20, IntToStr(OwnMoney()));
}

// ---- TQI_MultiDiceHandle ----

TQI_MultiDiceHandle::TQI_MultiDiceHandle() {
  const bool simplified = IsSimplifiedText(false);
  Background = LoadGameBackground("pic\\GambleB2.mrg", "BG2", 800, 600);
  MakeButton(Buttons[kConfirm], {140, 400, 278, 443}, kGamble2, simplified ? "Con1s" : "Con1",
             simplified ? "Con2s" : "Con2");
  MakeButton(Buttons[kThrow], {340, 400, 478, 443}, kGamble2, simplified ? "Throw1s" : "Throw1",
             simplified ? "Throw2s" : "Throw2");
  MakeButton(Buttons[kLeave], {540, 400, 678, 443}, kGamble1, simplified ? "Leaveas" : "Leavea",
             simplified ? "Leavebs" : "Leaveb");
  const char *const labels[6] = {simplified ? "Bets" : "Bet",     "Space", simplified ? "Totals" : "Total", "Space",
                                 simplified ? "Moneys" : "Money", "Space"};
  for (size_t i = 0; i < 6; ++i)
    Labels[i] = DicePicture(kGamble2, labels[i]);
  for (int32_t i = 0; i < 13; ++i)
    ThrowFrames[static_cast<size_t>(i)] = DicePicture(kGamble2, IntToStr(100 + i));
  for (int32_t i = 1; i <= 6; ++i)
    Faces[static_cast<size_t>(i)] = DicePicture(kGamble2, IntToStr(i));
  // ResetGame leaves state alone, so both places that call it choose 0 for the leader or 1 for a
  // member right after.
  ResetGame();
  state = OwnLeadsParty() ? 0 : 1;
  BlinkMark = AnimMark = zu_NowTime;
}

TQI_MultiDiceHandle::~TQI_MultiDiceHandle() = default;

// Prepares a round: the leader takes seat 0 and the members follow from seat 1. moneyBefore is
// taken here because the result text later compares against it. Without a party the seats stay
// empty.
void TQI_MultiDiceHandle::ResetGame() {
  moneyBefore = static_cast<int32_t>(OwnMoney());
  completionSent = false;
  seats = {};
  resultMoney = pool = stake = 0;
  dice = {1, 1};
  frame = 1;
  countdown = 1;
  const Tzu_Group *party = zu_GroupManager ? zu_GroupManager->OwnGroup : nullptr;
  if (!party)
    return;
  seats[0].roleId = party->Leader ? party->Leader->RoleId : 0;
  // Seat 0 is the leader's, which leaves kSeats - 1 places; the clamp keeps a longer member list
  // from running past the array.
  const int32_t n = std::clamp(party->Count, 0, kSeats - 1);
  for (int32_t i = 0; i < n; ++i)
    if (const Tzu_Man *m = party->Members[static_cast<size_t>(i)])
      seats[static_cast<size_t>(i + 1)].roleId = m->RoleId;
}

// Role 0 marks an empty seat, so a search for 0 finds the first empty seat and not a player.
int TQI_MultiDiceHandle::SeatOf(int32_t roleId) const {
  for (int i = 0; i < kSeats; ++i)
    if (seats[static_cast<std::size_t>(i)].roleId == roleId)
      return i;
  return -1;
}

// Closes the gap by moving later seats down and clearing the last. Seat 0 is refused, as is the -1
// that SeatOf gives for an unknown role.
void TQI_MultiDiceHandle::RemoveSeat(int seat) {
  if (seat < 1 || seat >= kSeats)
    return;
  for (int i = seat; i + 1 < kSeats; ++i)
    seats[static_cast<std::size_t>(i)] = seats[static_cast<std::size_t>(i + 1)];
  seats[kSeats - 1] = TDiceSeat{};
}

bool TQI_MultiDiceHandle::OwnIsCaptain() const { return seats[0].roleId != 0 && seats[0].roleId == OwnRoleId(); }

bool TQI_MultiDiceHandle::AnyMemberConfirmed() const {
  for (int i = 1; i < kSeats; ++i)
    if (seats[static_cast<size_t>(i)].roleId != 0 && seats[static_cast<size_t>(i)].confirmed)
      return true;
  return false;
}

// Every confirmation adds one stake to the pool, whoever sent it. With a stake of 100 the pool
// starts at 100 for the captain and reaches 300 after two members confirm. The player's own state
// moves on here and not when the button is pressed.
void TQI_MultiDiceHandle::Confirmed(int32_t id) {
  if (id == OwnRoleId() && state == 2)
    state = 3;
  if (const int s = SeatOf(id); s >= 0)
    seats[static_cast<size_t>(s)].confirmed = 1;
  pool = static_cast<int32_t>(std::clamp<int64_t>(int64_t{pool} + stake, 0, INT32_MAX));
}

// Returns false when the captain left: Close has then destroyed the table and the caller must not
// use it again. The test for 0 keeps an empty captain's seat from matching role 0.
bool TQI_MultiDiceHandle::PlayerLeft(int32_t id) {
  if (id != 0 && id == seats[0].roleId) {
    Close("队长结束赌局");
    return false;
  }
  RemoveSeat(SeatOf(id));
  return true;
}

// The total stored here is what lets the player's own animation in state 7 come to an end in Draw.
void TQI_MultiDiceHandle::Thrown(int32_t id, int32_t d1, int32_t d2) {
  state = id == OwnRoleId() ? 7 : 6;
  dice = {d1, d2};
  if (const int s = SeatOf(id); s >= 0)
    seats[static_cast<size_t>(s)].total = d1 + d2;
}

// Setting the stake counts as the captain's own confirmation, so the pool starts with one stake. A
// waiting member moves from 1 to 2 and has to confirm; the captain moves from 0 to 3 and waits for
// members.
void TQI_MultiDiceHandle::StakeSet(int32_t amount) {
  stake = pool = amount;
  seats[0].confirmed = 1;
  if (state == 1)
    state = 2;
  else if (state == 0)
    state = 3;
}

void TQI_MultiDiceHandle::ResultMoney(int32_t money) {
  resultMoney = money;
  SetOwnMoney(money);
}

void TQI_MultiDiceHandle::OwnTurn() {
  state = 5;
  countdown = 1;
  TurnMark = zu_NowTime;
}

void TQI_MultiDiceHandle::EnterState(uint8_t s) {
  state = s;
  // State 8 ends five seconds after this mark, so it must be entered through here to be timed
  // properly.
  if (s == 8)
    ResultMark = zu_NowTime;
}

// A refused change keeps the old stake. An accepted one restarts the pool at a single stake, that
// of the captain.
void TQI_MultiDiceHandle::StakeChanged(bool ok, int32_t amount) {
  if (!ok) {
    DiceLine("已有人确认赌注不可变更赌注");
    return;
  }
  stake = pool = amount;
  seats[0].confirmed = 1;
}

// The scene kind is copied out before the reset destroys this object; callers must return without
// touching members.
void TQI_MultiDiceHandle::Close(const std::string &line) {
  if (!line.empty())
    DiceLine(line);
  const uint8_t kind = savedSceneKind;
  QI_MultiDiceHandle.reset(); // this table is gone from here on
  RestoreAfterDiceTable(kind);
}

// A member who leaves the table also leaves the team, while the leader only ends the dice game.
// The role is read before the messages go out and the table closes.
void TQI_MultiDiceHandle::Leave() {
  const bool leads = OwnLeadsParty();
  Buttons[kLeave].Pressed = true;
  if (zu_MsgSender) {
    zu_MsgSender->SendDiceCommand(0);
    if (!leads)
      zu_MsgSender->SendLeaveTeam();
  }
  Close("");
}

// Enters state 7 without waiting for the dice; the animation loops until Thrown delivers them.
void TQI_MultiDiceHandle::Throw() {
  Buttons[kThrow].Pressed = true;
  if (zu_MsgSender)
    zu_MsgSender->SendPartyDiceCommand(3);
  state = 7;
}

void TQI_MultiDiceHandle::PressConfirm() {
  switch (state) {
  // In both states the captain may enter a stake, first in 0 and as a change in 3, as long as no
  // member has confirmed.
  case 0:
  case 3:
    Buttons[kConfirm].Pressed = true;
    if (!OwnIsCaptain())
      return;
    if (AnyMemberConfirmed()) {
      DiceLine("队员已确认赌注,不可变更赌注");
      return;
    }
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入下注金额", 0, [](bool ok, int32_t amount) {
        if (QI_MultiDiceHandle)
          QI_MultiDiceHandle->StakeEntered(ok, amount);
      });
    return;
  case 1:
    DiceLine("等待队长输入赌注");
    return;
  case 2:
    Buttons[kConfirm].Pressed = true;
    // Only the request is sent; state 2 lasts until Confirmed reports the player's own role.
    if (OwnMoney() < stake)
      DiceLine("钱不够");
    else if (zu_MsgSender)
      zu_MsgSender->SendPartyDiceCommand(2);
    return;
  case 4:
  case 6:
    Buttons[kConfirm].Pressed = true;
    DiceLine("赌局已开始");
    return;
  default:
    return;
  }
}

void TQI_MultiDiceHandle::PressThrow() {
  switch (state) {
  case 0:
    DiceLine("请先设定赌注");
    return;
  case 1:
    DiceLine("等待队长输入赌注");
    return;
  case 2:
    DiceLine("请先确认赌注");
    return;
  case 3:
    // The captain opens the round from state 3 without OwnTurn, and needs at least one confirmed
    // member. Later turns arrive as state 5.
    if (!OwnIsCaptain())
      return;
    if (!AnyMemberConfirmed()) {
      DiceLine("需有队员确认赌注");
      return;
    }
    Throw();
    return;
  case 5:
    Throw();
    return;
  default:
    return;
  }
}

void TQI_MultiDiceHandle::MouseDown(int32_t x, int32_t y) {
  if (Buttons[kLeave].Rect.Contains(x, y)) {
    // The leader may leave before a stake is set, while waiting for the first throw, or on the
    // result screen; other states refuse.
    if (OwnLeadsParty() && state != 0 && state != 3 && state != 8) {
      DiceLine("队长于赌局开始后不得离开赌局");
      return;
    }
    Leave();
    return;
  }
  if (Buttons[kConfirm].Rect.Contains(x, y))
    PressConfirm();
  else if (Buttons[kThrow].Rect.Contains(x, y))
    PressThrow();
}

void TQI_MultiDiceHandle::MouseUp() {
  for (TDiceButton &b : Buttons)
    b.Pressed = false;
}

void TQI_MultiDiceHandle::StakeEntered(bool ok, int32_t amount) {
  if (!ok)
    return;
  // The state is checked again because it may have moved on while the prompt was open. Code 1 sets
  // the first stake and code 5 changes it. For a change the present stake counts as available:
  // with 400 in hand and a stake of 100, up to 500 is accepted.
  if (state == 0 && amount > 0 && amount <= OwnMoney()) {
    if (zu_MsgSender)
      zu_MsgSender->SendPartyDiceBet(1, amount);
    return;
  }
  if (state == 3 && amount > 0 && amount <= OwnMoney() + stake) {
    if (zu_MsgSender)
      zu_MsgSender->SendPartyDiceBet(5, amount);
    return;
  }
  DiceLine("设定赌注失败");
}

void TQI_MultiDiceHandle::Draw() {
  if (Tzu_PlainPic *work = SGameWorkPicture(); work && Background)
    work->Draw(0, 0, *Background, false);
  for (const TDiceButton &b : Buttons)
    DrawDiceButton(b);
  static constexpr TPoint kLabelSpots[6] = {{640, 50}, {640, 80}, {640, 150}, {640, 180}, {640, 250}, {640, 280}};
  for (size_t i = 0; i < 6; ++i)
    DrawDicePicture(Labels[i].get(), kLabelSpots[i].X, kLabelSpots[i].Y);
  const uint32_t now = zu_NowTime;
  auto drawDice = [&] {
    if (DieFace(dice[0]))
      DrawDicePicture(Faces[static_cast<size_t>(dice[0])].get(), 332, 207);
    if (DieFace(dice[1]))
      DrawDicePicture(Faces[static_cast<size_t>(dice[1])].get(), 394, 221);
  };
  switch (state) {
  case 4:
    drawDice();
    break;
  case 5:
    drawDice();
    // countdown goes up one step per elapsed second and stops at 15, and the text shows 15 minus
    // it. At 3.2 seconds it is 4 and 11 is shown; the display starts at 14 and reaches 0 after 14
    // seconds.
    if (countdown < 15 && TicksBetween(TurnMark, now) >= static_cast<uint32_t>(countdown) * 1000u)
      ++countdown;
    // After 15 seconds the throw is requested on the player's behalf, with the same command as the
    // button.
    if (TicksBetween(TurnMark, now) >= 15000) {
      if (zu_MsgSender)
        zu_MsgSender->SendPartyDiceCommand(3);
      state = 7;
    }
    break;
  case 6:
  case 7:
    DrawDicePicture(ThrowFrames[static_cast<size_t>(std::clamp(frame, 0, 12))].get(), 265, 0);
    if (TicksBetween(AnimMark, now) >= 50) {
      AnimMark = now;
      // Someone else's throw ends after one pass of the frames. The player's own repeats until a
      // total above 0 is stored for the seat, so a late reply merely lengthens the animation.
      if (++frame > 11) {
        frame = 0;
        if (state == 6) {
          state = 4;
        } else {
          const int s = SeatOf(OwnRoleId());
          if (s >= 0 && seats[static_cast<size_t>(s)].total > 0) {
            state = 4;
            // Reports the end of the player's own throw once per round; ResetGame clears the flag.
            if (!completionSent && zu_MsgSender) {
              zu_MsgSender->SendPartyDiceCommand(4);
              completionSent = true;
            }
          }
        }
      }
    }
    break;
  case 8:
    drawDice();
    if (TicksBetween(ResultMark, now) >= 5000) {
      ResetGame();
      state = OwnLeadsParty() ? 0 : 1;
    }
    break;
  default:
    break;
  }
  const Tzu_Group *party = zu_GroupManager ? zu_GroupManager->OwnGroup : nullptr;
  if (party) {
    DrawTableText(0, 655, 90, 0, kYellow, 0, 140, 20, IntToStr(stake));
    DrawTableText(0, 655, 190, 0, kYellow, 0, 140, 20, IntToStr(pool));
    DrawTableText(0, 655, 290, 0, kYellow, 0, 140, 20, IntToStr(OwnMoney()));
    for (int i = 0; i < kSeats; ++i) {
      const TDiceSeat &s = seats[static_cast<size_t>(i)];
      if (i > 0 && s.roleId == 0)
        continue;
      // Columns are 38 pixels apart: seat 0 at 8, seat 1 at 46, seat 2 at 84. Seat 0 is drawn even
      // when empty.
      const int32_t x = i == 0 ? 8 : 46 + 38 * (i - 1);
      DrawTableText(0, x, 40, 0, s.confirmed ? kYellow : colours::kRed, 0, 60, 20, IntToStr(s.total) + "点");
    }
  }
  struct TStep {
    const char *text;
    int32_t x;
  };
  static constexpr TStep kSteps[6] = {{"确认赌注后请掷骰子", 295}, {"等待队长输入赌注", 300}, {"请先确认赌注", 330},
                                      {"等待赌局开始", 330},       {"等待他人掷骰子", 325},   {"请 掷 骰 子", 330}};
  // kSteps has an entry for states 0 to 5 only, so this bound also protects the index.
  if (state <= 5 && BlinkShown(BlinkMark))
    DrawTableText(2, kSteps[state].x, 90, 0, kYellow, 0, 400, 30, kSteps[state].text);
  if (state == 5)
    DrawTableText(2, 330, 130, 0, kYellow, 0, 400, 30, "剩余时间: " + IntToStr(15 - countdown));
  if (state == 8) {
    const int s = SeatOf(OwnRoleId());
    std::string text;
    // Players without a confirmed seat just see that the round is over. A win shows the gain over
    // moneyBefore, so 1000 growing to 1200 reads 200, while a loss shows the stake. Unchanged
    // money leaves the line blank.
    if (s < 0 || !seats[static_cast<size_t>(s)].confirmed)
      text = "此赌局结束";
    else if (resultMoney > moneyBefore)
      text = "你赢了" + IntToStr(int64_t{resultMoney} - moneyBefore) + "元";
    else if (resultMoney < moneyBefore)
      text = "你输了" + IntToStr(stake) + "元";
    DrawTableText(2, 330, 90, 0, kYellow, 0, 400, 30, text);
  }
}

} // namespace zu
