/*
 * Runs the quiz contest in three windows: the question with its answers, the score menu and the
 * prize exchange. The functions at the end take server data and fill the first two; the score menu
 * hands its figures to the exchange and closes in its favour. Each window is reached through its
 * own global pointer, which its destructor clears, and takes focus and the modal lock again on
 * each frame it is drawn. Requests go out through Queue, and closing is guarded by a flag so that
 * it happens once.
 */
#include "features/events/tvex_stitchqa.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "res/tzu_dxsuritemdb.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_StitchQA *Vex_StitchQA = nullptr;
Tvex_Inquire_QA *Vex_Inquire_QA = nullptr;
Tvex_QA_Exchange *Vex_QA_Exchange = nullptr;

// The index is the prize tier and is shared with QuizPrizeItems, so both tables must keep the same
// order. Confirm sends the cost itself and not the index.
const std::array<uint16_t, 15> QuizPrizeCosts = {100,  300,  400,  500,  600,  700,  800, 900,
                                                 1000, 1100, 1200, 1300, 1500, 1600, 2000};
// Short rows are filled up with 0, which the drawing code treats as an empty slot. Items must stay
// at the front of a row, because slot 0 is previewed when nothing is hovered.
const std::array<std::array<uint16_t, 6>, 15> QuizPrizeItems = {{
    {48015, 48014},
    {58518},
    {58519},
    {28055, 28056},
    {31122},
    {58399},
    {44001, 44023, 44169},
    {28176},
    {58182, 63555},
    {28168, 28173},
    {28345},
    {40270},
    {63023},
    {63024},
    {28311},
}};

namespace {

using namespace formkit;

// Without a menu handler the mouse counts as lying at -1, -1.
int32_t MouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t MouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

constexpr std::array<const char *, 2> kScoreRows = {"1.「 查询答对题数与积分 」", "2.「 积分兑换奖品 」"};

std::string ItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

} // namespace

// ---- the question window --------------------------------------------------------------

Tvex_StitchQA::Tvex_StitchQA() {
  // The contest's own panel (no countdown), markers and leave button.
  TQuizPictureNames pictures;
  pictures.Background = "qcon01";
  pictures.Selected = "qcon03";
  pictures.Box = "qcon02";
  pictures.Leave = "qcon04";
  // The shared layout makes the confirm and leave buttons; this window attaches its own actions
  // and adds the close button, which gives up the contest.
  const TQuizWindowParts parts = LayOutQuizWindow(*this, pictures);
  SelectedPicture = parts.SelectedPicture;
  BoxPicture = parts.BoxPicture;
  ConfirmButton = parts.Confirm;
  ConfirmButton->OnClick = [this] { Confirm(); };
  LeaveButton = parts.Leave;
  LeaveButton->OnClick = [this] { Leave(); };
  CloseButton = MakeButton<Tzu_CloseButton>(this, 460, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { GiveUp(); };
}

// Cleared only when it still points here, so a newer window stays registered in the global.
Tvex_StitchQA::~Tvex_StitchQA() {
  if (Vex_StitchQA == this)
    Vex_StitchQA = nullptr;
}

// Reads the question and then the answers, each as a length byte followed by its text.
void Tvex_StitchQA::SetQuestion(const std::string &payload) {
  std::size_t at = 0;
  // A length byte and its text, of which at most `keep` bytes are kept.
  const auto next = [&](std::size_t keep) {
    // A payload that ends early leaves the remaining texts empty, so nothing of the previous
    // question stays behind.
    if (at >= payload.size())
      return std::string();
    // The length is cut to the bytes that follow it. Since at is below the size here, the
    // subtraction cannot wrap.
    const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(payload[at]), payload.size() - at - 1);
    std::string text = payload.substr(at + 1, std::min(n, keep));
    // Advances by the full length and not by the part kept: an answer of 40 bytes keeps 30 but
    // moves on by 41, so the next length byte is found.
    at += 1 + n;
    return text;
  };
  Question.Question = next(100);
  for (std::string &a : Question.Answers)
    a = next(30);
}

// Reuses the question layout for the totals. The summary flag makes Confirm close the window
// instead of sending an answer, and stops Paint from drawing the answer markers.
void Tvex_StitchQA::ShowResults(uint16_t right, uint16_t wrong, int32_t totalRight) {
  Summary = 1;
  const int32_t answered = right + wrong;
  Question.Question = "「智力大挑战活动结束」";
  // The rate is a whole percentage rounded down: 2 right and 1 wrong give 66. With nothing
  // answered the divisor becomes 1, so the rate is 0 instead of a division by zero.
  Question.Answers = {"累计答对" + IntToStr(totalRight) + "题", "本次活动一共答对" + IntToStr(right) + "题",
                      "本次活动一共答错" + IntToStr(wrong) + "题",
                      "本次活动答对率" + IntToStr(right * 100 / (answered == 0 ? 1 : answered)) + "_"};
}

void Tvex_StitchQA::Confirm() {
  if (Summary) {
    CloseAndFree();
    return;
  }
  // Answers are numbered from 1 in the request but from 0 in SelectedAnswer.
  Queue(std::string{char(0x31), char(0x09), static_cast<char>(SelectedAnswer + 1)});
  // The next question shows the window again; the modal lock stays with it.
  SetVisible(false);
}

// Leaving is refused with a note while the contest runs; giving up goes through the close button.
void Tvex_StitchQA::Leave() { SystemNote("「智力大挑战活动尚未结束」"); }

// The server is told first, then the role's contest mark is cleared and the window closed.
void Tvex_StitchQA::GiveUp() {
  Queue(std::string{char(0x31), char(0x20)});
  SystemNote("结束「智力大挑战活动」");
  if (zu_Role)
    zu_Role->QuizChallenge = 0;
  CloseAndFree();
}

void Tvex_StitchQA::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_StitchQA);
}

void Tvex_StitchQA::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  DrawQuizTexts(*this, Question.Question, Question.Answers, kFontSmall);
  const int32_t mx = MouseX(), my = MouseY();
  // The warning appears when the mouse comes near the close button at 460, 5, before it can be
  // clicked by mistake.
  if (mx >= Left + 370 && mx <= Left + 570 && my >= Top - 30 && my <= Top + 80)
    PutText(kFontSmall, Left + 360, Top + 33, 0, 0xFFFF, 0xF800, 250, 18, "若点选 「 X 」,即视同放弃比赛！", false);
  if (!Summary)
    DrawQuizMarkers(*this, SelectedAnswer, SelectedPicture, BoxPicture);
}

// A hidden window returns before Focus and Modal, so between two questions it does not claim them
// again.
void Tvex_StitchQA::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  Focus(ConfirmButton);
  Modal(true, this);
  if (Bounds(Left, Top, Width, Height).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_StitchQA::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A negative row means the click hit no answer, and the earlier selection stays.
  if (const int32_t row = QuizRowAt(*this, x, y); row >= 0)
    SelectedAnswer = static_cast<int8_t>(row);
}

// ---- the score window -----------------------------------------------------------------

Tvex_Inquire_QA::Tvex_Inquire_QA() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("ash002");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
  // Asked for once, on creation. The figures arrive later through ShowContestScore, which needs
  // this window to exist still.
  Queue(std::string{char(0x31), char(0x0A)});
}

Tvex_Inquire_QA::~Tvex_Inquire_QA() {
  if (Vex_Inquire_QA == this)
    Vex_Inquire_QA = nullptr;
}

void Tvex_Inquire_QA::ShowModal() {
  Focus(this);
  Modal(true, this);
}

void Tvex_Inquire_QA::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_Inquire_QA);
}

// Returns 1 or 2, or 0 for none. With top 42 the rows cover 42 to 61 and 67 to 86, so they cannot
// both match.
int32_t Tvex_Inquire_QA::RowAt(int32_t x, int32_t y, int32_t top) const {
  int32_t hit = 0;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t len = static_cast<int32_t>(std::string(kScoreRows[static_cast<std::size_t>(i)]).size());
    if (x >= Left + 18 && x <= Left + 12 * len && y >= Top + top + 25 * i && y <= Top + 61 + 25 * i)
      hit = i + 1;
  }
  return hit;
}

void Tvex_Inquire_QA::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Picture, true, Rect(0, 0, Width, Height - 140), Left, Top);
  // With a height of 240 the upper 100 rows are followed directly by the last 10, so the panel
  // looks 110 pixels high.
  c.DrawPictureRect(Picture, true, Rect(0, Height - 10, Width, Height), Left, Top + 100);
}

void Tvex_Inquire_QA::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  ShowModal();
  // Once row 1 has been chosen the figures replace the menu. They are read from the fields on each
  // frame, so a late reply still shows up.
  if (ScorePage) {
    const std::string answered = "目前累计答对题数：" + IntToStr(Answered) + "题";
    const std::string score = "目前累计积分：" + IntToStr(Score) + "分";
    PutText(kFontSmall, Left + 18, Top + 45, 0, 0x001F, 0x07E0, 12 * static_cast<int32_t>(answered.size()), 16,
            answered, false);
    PutText(kFontSmall, Left + 18, Top + 70, 0, 0x001F, 0x07E0, 12 * static_cast<int32_t>(score.size()), 16, score,
            false);
  } else {
    PutText(kFontSmall, Left + 55, Top + 20, 0, 0x001F, 0, 216, 12, "积分查询及奖品兑换");
    // The hover area starts at 45 and the click area at 42, so a click slightly above the text
    // still counts.
    const int32_t lit = RowAt(handler.MouseX, handler.MouseY, 45);
    for (int32_t i = 0; i < 2; ++i) {
      const std::string row = kScoreRows[static_cast<std::size_t>(i)];
      const bool on = lit == i + 1;
      PutText(kFontSmall, Left + 18, Top + 45 + 25 * i, 0, on ? 0x001F : 0x0841, on ? 0x07E0 : 0,
              12 * static_cast<int32_t>(row.size()), 16, row, !on);
    }
  }
  if (Bounds(Left, Top, Width, Height).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_Inquire_QA::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The score page has no rows to click, and a window already closing must not open an exchange.
  if (ScorePage || closed_)
    return;
  const int32_t row = RowAt(x, y, 42);
  if (row == 1) {
    ScorePage = 1;
  } else if (row == 2 && !Vex_QA_Exchange) {
    // An exchange that is already open is left alone. The new one is registered and given the
    // figures before this window closes, because it keeps its own copy of them.
    Vex_QA_Exchange = new Tvex_QA_Exchange();
    Register(Vex_QA_Exchange);
    Vex_QA_Exchange->SetScore(Answered, Score);
    // Its drawing takes the focus and the modal lock every frame, but only
    // once it is shown: it shows in this window's place.
    Focus(Vex_QA_Exchange->CountEditor);
    Modal(true, Vex_QA_Exchange);
    CloseAndFree();
  }
}

// ---- the prize exchange ---------------------------------------------------------------

Tvex_QA_Exchange::Tvex_QA_Exchange() {
  SetBounds(150, 60, 500, 399);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("clrball3");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 470, 0, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
  ConfirmButton = MakeButton<Tzu_Button>(this, 400, 345, 70, 30, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CountEditor = MakeEditor<Tzu_Editor>(this, 82, 345, 80, 32, "", 4);
  // Starts at zero, so nothing can be exchanged until a count is entered.
  CountEditor->SetText("0");
}

Tvex_QA_Exchange::~Tvex_QA_Exchange() {
  if (Vex_QA_Exchange == this)
    Vex_QA_Exchange = nullptr;
}

void Tvex_QA_Exchange::SetScore(int32_t answered, int32_t score) {
  Answered = answered;
  Score = score;
}

// An empty text also passes, so CheckCount tests for that separately.
bool Tvex_QA_Exchange::IsAllDigits(const std::string &text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Turns the typed text into Count and Total. Paint calls it on each frame, so a change of text or
// tier takes effect with the next drawing.
void Tvex_QA_Exchange::CheckCount() {
  const std::string &text = CountEditor->Text;
  // An emptied field keeps the previous Count, which lets the player clear it and type anew;
  // Confirm refuses an empty text on its own.
  if (!text.empty()) {
    if (IsAllDigits(text)) {
      Count = static_cast<uint16_t>(StrToIntDef(text, 0));
    } else {
      Count = 0;
      Total = 0;
      CountEditor->SetText("0");
    }
  }
  Total = QuizPrizeCosts[SelectedTier] * Count;
  // A total above the score resets the count: 3 at a cost of 100 need 300, so a score of 250 sets
  // the field back to 0. A negative score allows no exchange either.
  if (Score < 0 || Score < Total) {
    Count = 0;
    Total = 0;
    CountEditor->SetText("0");
  }
}

void Tvex_QA_Exchange::DrawItemPreview(int32_t index) {
  // The remainders keep the index inside the six slots; Render passes 0 to 5, which they leave
  // unchanged.
  const uint16_t item = QuizPrizeItems[SelectedTier][static_cast<std::size_t>(index % 10) % 6];
  if (item == 0)
    return;
  if (zu_DXSurItemDB)
    zu_DXSurItemDB->DrawPreview(Left + 250, Top + 140, item);
  if (zu_ItemTable)
    PutText(kFontSmall, Left + 375, Top + 150, 1, 0xFFE0, 0, 112, 16, ItemRecordOf(item).description());
}

void Tvex_QA_Exchange::Confirm() {
  if (closed_)
    return;
  // Count comes from the last CheckCount, which has already matched it to the score. The text is
  // tested too, since clearing it leaves Count standing.
  if (Count == 0 || CountEditor->Text.empty()) {
    SystemNote("未选择需兑换的数量！");
    return;
  }
  // Cost and count follow as two bytes each, low byte first: 3 at a cost of 400 go out as 90 01 03
  // 00.
  std::string r{char(0x31), char(0x0B)};
  PutU16LE(r, QuizPrizeCosts[SelectedTier]);
  PutU16LE(r, Count);
  Queue(r);
  CloseAndFree();
}

void Tvex_QA_Exchange::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Vex_QA_Exchange);
}

void Tvex_QA_Exchange::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  PutText(kFontLarge, Left + 180, Top + 12, 1, 0xFC00, 0, 250, 30, "积分兑换选单");
  const int32_t radio = c.PictureIndex("ash007"), chosen = c.PictureIndex("ash008");
  for (int32_t t = 0; t < 15; ++t) {
    // Six tiers to a row: tier 8 is row 1, column 2, drawn at Left + 180, Top + 60. LeftDown uses
    // the same grid.
    const int32_t r = t / 6, col = t - 6 * r;
    const std::string price = IntToStr(QuizPrizeCosts[static_cast<std::size_t>(t)]);
    c.DrawPicture(radio, true, Left + 30 + 75 * col, Top + 40 + 20 * r);
    PutText(kFontSmall, Left + 45 + 75 * col, Top + 40 + 20 * r, 0, 0x001F, 0x07E0,
            20 * static_cast<int32_t>(price.size()), 16, price, false);
    if (t == SelectedTier)
      c.DrawPicture(chosen, true, Left + 30 + 75 * col, Top + 40 + 20 * r);
  }
  // Comes before the remaining score is printed, so that line matches the count just checked.
  CheckCount();
  c.DrawPictureRect(c.PictureIndex("Life05"), true, Rect(50, 5, 100, 21), 240, 420);
  PutText(kFontSmall, Left + 30, Top + 340, 0, 0x001F, 0x07E0, 350, 16,
          "目前累计积分：" + IntToStr(Score) + "  兑换后剩余：" + IntToStr(Score - Total), false);
  PutText(kFontSmall, Left + 30, Top + 360, 0, 0xFFFF, 0xF800, 30, 16, IntToStr(QuizPrizeCosts[SelectedTier]), false);
  PutText(kFontSmall, Left + 70, Top + 360, 0, 0x001F, 0, 30, 16, "X");
  PutText(kFontSmall, Left + 145, Top + 360, 0, 0x001F, 0, 30, 16, "份");
  // The two arrows are placed in screen coordinates, unlike the rest of the window, and LeftDown
  // tests them the same way. Moving the window means changing both places.
  c.DrawPictureRect(c.PictureIndex("lottery2"), true, Rect(0, 0, 11, 11), 320, 420);
  c.DrawPictureRect(c.PictureIndex("lottery3"), true, Rect(0, 0, 11, 11), 320, 432);
}

void Tvex_QA_Exchange::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  int32_t shown = 0;
  bool over = false;
  for (int32_t i = 0; i < 6; ++i) {
    const uint16_t item = QuizPrizeItems[SelectedTier][static_cast<std::size_t>(i)];
    if (item == 0)
      continue;
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->DrawIcon(180, 195 + 36 * i, item, true);
    // "<<" and the name hold at most 66 characters.
    const std::string line = "<<" + ItemName(item).substr(0, 64) + ">>";
    PutText(kFontSmall, 217, 205 + 36 * i, 0, 0xF81F, 0, 300, 16, line);
    const int32_t len = static_cast<int32_t>(line.size());
    // The hover area runs from the icon to the end of the name, at 8 pixels per byte of the line.
    if (handler.MouseX >= 180 && handler.MouseX <= 232 + 8 * len && handler.MouseY >= 195 + 36 * i &&
        handler.MouseY <= 231 + 36 * i) {
      DrawItemPreview(i);
      over = true;
    }
    ++shown;
  }
  // With no item under the mouse the first one is previewed, so the panel is not left blank.
  if (!over && shown > 0)
    DrawItemPreview(0);
  // The editor takes the focus again on each frame, so typing reaches the count after a click
  // elsewhere.
  Focus(CountEditor);
  Modal(true, this);
  if (Bounds(Left, Top, Width, Height).Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tvex_QA_Exchange::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t t = 0; t < 15; ++t) {
    const int32_t r = t / 6, col = t - 6 * r;
    // Each hit box is 12 by 10 pixels at the corner of its radio mark; the price beside it does
    // not react.
    if (x >= Left + 30 + 75 * col && x <= Left + 41 + 75 * col && y >= Top + 40 + 20 * r && y <= Top + 49 + 20 * r)
      SelectedTier = static_cast<uint8_t>(t);
  }
  TGuiCanvas &c = GuiCanvas();
  // Taken from the text and not from Count, which may be older than the latest typing. An empty or
  // unreadable text counts as 0.
  const int32_t count = CountEditor->Text.empty() ? 0 : StrToIntDef(CountEditor->Text, 0);
  if (x >= 320 && x <= 331 && y >= 420 && y <= 431) {
    // Draws the pressed arrow at once; the next Paint puts the normal one back.
    c.DrawPictureRect(c.PictureIndex("lottery2"), true, Rect(11, 0, 22, 11), 320, 420);
    // The step is taken only if the score covers it: with a score of 1000 and a cost of 300, a
    // count of 3 stays, because 4 would need 1200.
    if ((count + 1) * QuizPrizeCosts[SelectedTier] <= Score) {
      Count = static_cast<uint16_t>(count + 1);
      CountEditor->SetText(IntToStr(Count));
    }
  } else if (x >= 320 && x <= 331 && y >= 432 && y <= 443) {
    c.DrawPictureRect(c.PictureIndex("lottery3"), true, Rect(11, 0, 22, 11), 320, 432);
    // Stops at zero, which also keeps the cast from wrapping.
    if (count > 0) {
      Count = static_cast<uint16_t>(count - 1);
      CountEditor->SetText(IntToStr(Count));
    }
  }
}

// ---- message 50 and the command menu ----------------------------------------------------

void ShowContestQuestion(const std::string &payload) {
  // Creates the window if needed and shows it again after Confirm has hidden it. The global is
  // therefore set when the question is filled in.
  formkit::EnsureWindow(Vex_StitchQA).SetVisible(true);
  Vex_StitchQA->SetQuestion(payload);
}

// Works even when no question window is open, since one is created for the totals.
void ShowContestResults(uint16_t right, uint16_t wrong, int32_t totalRight) {
  formkit::EnsureWindow(Vex_StitchQA).SetVisible(true);
  Vex_StitchQA->ShowResults(right, wrong, totalRight);
}

void ShowContestScore(int32_t answered, int32_t score) {
  // Figures that arrive after the score window has gone are dropped.
  if (!Vex_Inquire_QA)
    return;
  Vex_Inquire_QA->Answered = answered;
  Vex_Inquire_QA->Score = score;
}

// A window that is already open is reused, so no second score request is queued for it.
void OpenQuizScore() { formkit::EnsureWindow(Vex_Inquire_QA).ShowModal(); }

} // namespace zu
