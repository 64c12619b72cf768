/*
 * Runs a multiple-choice quiz window from the message that opens it to the reply that ends it.
 * LoadQuestions turns the message into the rows of the right answers and reads the records for the
 * kind; PickQuestions and ArrangeAnswers then choose the questions and order their answers to fit
 * those rows. OkClick judges the ten-question quiz itself, while the other kinds just report the
 * chosen row. Paint runs the countdown, and running out of time takes the same path as cancelling.
 * Replies go out before CloseQuiz, which clears Positions and may free the window.
 */
#include "features/lottery/trav_stitchqa.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "features/lottery/quiz_answer_row.h"
#include "features/lottery/trav_festivalgames.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "res/zu_file.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_StitchQA *Rav_StitchQA = nullptr;

namespace {

using namespace formkit;

constexpr std::array<int32_t, 4> kAnswerY = {150, 185, 220, 258};
// The ten-question quiz draws among the first records of its file.
constexpr int32_t kDrawRecords = 60;
constexpr int32_t kTenQuestions = 10;

bool IsSpecialAnswer(const std::string &a) { return a == "以上皆非" || a == "以上皆是"; }

// A length byte and a field of `width` bytes; a length beyond the field is
// cut to it.
std::string FieldText(const char *at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(at[0]), width);
  return std::string(at + 1, n);
}

int32_t SecondsOf(int32_t kind) { return kind == 1 ? 15 : kind == 2 ? 10 : 20; }

// The sub-code of the answer request of kinds 3, 5, 6 and 7.
int32_t Sub152Of(int32_t kind) {
  switch (kind) {
  case 3:
    return 93;
  case 5:
    return 172;
  case 6:
    return 178;
  case 7:
    return 180;
  default:
    return 0;
  }
}

} // namespace

// An unknown kind gives an empty name, which ReadQuizFile refuses, so LoadQuestions ends by giving
// up.
std::string QuizFileName(int32_t kind) {
  switch (kind) {
  case 1:
    return "stitch.dat";
  case 2:
    return "lightQAs.dat";
  case 3:
    return "PumpkinQA.dat";
  case 5:
    return "LoverQA.dat";
  case 6:
    return "MedFall.dat";
  case 7:
    return "Mirel.dat";
  default:
    return std::string();
  }
}

uint8_t QuizFileKey(const std::string &name) {
  const TIniFile keys(DataRoot + "dat\\QuizKeys.ini");
  return static_cast<uint8_t>(keys.ReadInteger("Keys", name, 0) & 0xFF);
}

bool ReadQuizFile(const std::string &name, std::vector<TQuizRec> &records) {
  records.clear();
  std::string bytes;
  if (name.empty() || !ReadWholeFile(DataRoot + "dat\\" + name, bytes) || bytes.size() < 4)
    return false;
  const uint32_t count = GetU32LE(bytes.data());
  // Only the records that are really there are read, whatever the count says.
  const std::size_t whole = (bytes.size() - 4) / TQuizRec::kSize;
  const std::size_t n = std::min<std::size_t>(count, whole);
  const uint8_t key = QuizFileKey(name);
  records.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char *r = bytes.data() + 4 + i * TQuizRec::kSize;
    TQuizRec &q = records[i];
    // The question takes 101 bytes with its length byte and each answer 31, so the answers start
    // at 101, 132, 163 and 194. The length bytes are read as they stand; only the text goes
    // through DescrambleText.
    q.Question = FieldText(r, 100);
    for (std::size_t a = 0; a < 4; ++a)
      q.Answers[a] = FieldText(r + 101 + 31 * a, 30);
    TRav_StitchQA::DescrambleText(q.Question, key);
    for (std::string &a : q.Answers)
      TRav_StitchQA::DescrambleText(a, key);
  }
  return true;
}

void TRav_StitchQA::DescrambleText(std::string &text, uint8_t key) {
  for (char &c : text)
    c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

TQuizWindowParts LayOutQuizWindow(Tzu_Form &w, const TQuizPictureNames &pictures) {
  w.SetBounds(180, 60, 500, 400);
  w.SetBorderWidth(8);
  w.UseFrameStyle3();
  TQuizWindowParts parts;
  w.Picture = GuiCanvas().PictureIndex(pictures.Background);
  parts.SelectedPicture = GuiCanvas().PictureIndex(pictures.Selected);
  parts.BoxPicture = GuiCanvas().PictureIndex(pictures.Box);
  parts.Confirm = MakeButton<Tzu_Button>(&w, 110, 315, 56, 30, pictures.Confirm);
  parts.Leave = MakeButton<Tzu_Button>(&w, 300, 315, 56, 30, pictures.Leave);
  return parts;
}

void DrawQuizTexts(const Tzu_Form &w, const std::string &question, const std::array<std::string, 4> &answers,
                   uint8_t answerFont) {
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontLarge, w.Left + 25, w.Top + 40, 0, 0x0841, 0, 476, 32, question, true);
  for (std::size_t i = 0; i < 4; ++i)
    c.DrawText(answerFont, w.Left + 76, w.Top + kAnswerY[i], 0, 0x0841, 0, 476, 18, answers[i], true);
}

// A selectedRow outside 0..3 marks no row; OkClick uses 10 for that after a right answer.
void DrawQuizMarkers(const Tzu_Form &w, int32_t selectedRow, int32_t selectedPicture, int32_t boxPicture) {
  for (int32_t i = 0; i < 4; ++i)
    GuiCanvas().DrawPicture(i == selectedRow ? selectedPicture : boxPicture, true, w.Left + 38, w.Top + 155 + 35 * i);
}

// The bands repeat every 35 pixels but leave a gap: offsets 150..182 are row 0, 185..217 are row
// 1, and 183 or 184 gives -1.
int32_t QuizRowAt(const Tzu_Form &w, int32_t x, int32_t y) {
  for (int32_t i = 0; i < 4; ++i)
    if (x >= w.Left + 38 && x <= w.Left + 550 && y >= w.Top + 150 + 35 * i && y <= w.Top + 182 + 35 * i)
      return i;
  return -1;
}

TRav_StitchQA::TRav_StitchQA() {
  // Its cancel gives the quiz up: its own button says so.
  TQuizPictureNames pictures;
  pictures.Leave = "fqz001";
  const TQuizWindowParts parts = LayOutQuizWindow(*this, pictures);
  SelectedPicture = parts.SelectedPicture;
  BoxPicture = parts.BoxPicture;
  OkButton = parts.Confirm;
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = parts.Leave;
  CancelButton->OnClick = [this] { CancelClick(); };
}

// The check keeps a window that is no longer the current one from clearing the pointer.
TRav_StitchQA::~TRav_StitchQA() {
  if (Rav_StitchQA == this)
    Rav_StitchQA = nullptr;
}

// The row for a code depends on the player's values at this moment, with Money left out for kind
// 2. LoadQuestions stores the result, so a later change of Money does not move the answer while
// the quiz is open.
int32_t TRav_StitchQA::AnswerPosition(int32_t code) const {
  int64_t seed = 0;
  if (zu_Role) {
    seed = static_cast<int64_t>(zu_Role->JingMax) + zu_Role->QiMax + zu_Role->ShenMax;
    if (QuizKind != 2)
      seed += zu_Role->Money;
  }
  return QuizAnswerRow(seed, code);
}

// Stored answer 1 is the right one. It goes to row w, which must be 1..4, and the other three fill
// the remaining rows in the sequence of `order`, which holds 1-based answer numbers. Kind 5 with w
// = 2 uses {4, 2, 3}, so the rows show answers 4, 1, 2, 3.
void TRav_StitchQA::ArrangeAnswers(int32_t question, int32_t w) {
  SecondsLeft = static_cast<uint8_t>(SecondsOf(QuizKind));
  TQuizRec &q = Questions[static_cast<std::size_t>(question)];
  const std::array<std::string, 4> stored = q.Answers;
  std::array<int32_t, 3> order{2, 3, 4};
  // A special fourth answer comes last among the wrong ones, so with w below 4 it stays in the
  // bottom row.
  if (IsSpecialAnswer(stored[3])) {
    order = {3, 2, 4};
  } else if (QuizKind == 5) {
    static constexpr std::array<std::array<int32_t, 3>, 4> kFixed = {{{2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}}};
    order = kFixed[static_cast<std::size_t>(w - 1)];
  } else {
    for (int32_t i = 2; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(Random(i + 1))]);
  }
  std::array<std::string, 4> rows;
  rows[static_cast<std::size_t>(w - 1)] = stored[0];
  std::size_t next = 0;
  for (std::size_t r = 0; r < 4; ++r)
    if (static_cast<int32_t>(r) != w - 1)
      rows[r] = stored[static_cast<std::size_t>(order[next++] - 1)];
  q.Answers = rows;
  LastSecondTick = zu_NowTime;
}

bool TRav_StitchQA::PickQuestions(const std::vector<TQuizRec> &records, int32_t questionNumber) {
  Questions.clear();
  if (QuizKind == 1) {
    if (Positions.size() != kTenQuestions || static_cast<int32_t>(records.size()) < kDrawRecords)
      return false;
    // An "all of the above" or "none of the above" answer belongs in the bottom row. If it is the
    // right answer, the position must be 4; if it is the stored fourth answer and wrong, position
    // 4 is excluded because the right answer would push it up.
    const auto acceptable = [&](const TQuizRec &r, int32_t p) {
      const bool first = IsSpecialAnswer(Trim(r.Answers[0])), last = IsSpecialAnswer(Trim(r.Answers[3]));
      if (first)
        return p == 4;
      if (last)
        return p != 4;
      return true;
    };
    std::array<bool, kDrawRecords> taken{};
    for (int32_t q = 0; q < kTenQuestions; ++q) {
      const int32_t p = Positions[static_cast<std::size_t>(q)];
      // The draw goes on only while some record can still be taken, so it
      // always ends.
      std::vector<int32_t> candidates;
      for (int32_t r = 0; r < kDrawRecords; ++r)
        if (!taken[static_cast<std::size_t>(r)] && acceptable(records[static_cast<std::size_t>(r)], p))
          candidates.push_back(r);
      if (candidates.empty())
        return false;
      int32_t r = Random(kDrawRecords);
      // After 1000 failed redraws the pick comes from the candidates, each of which passes the
      // loop's test, so even a single remaining fit is found.
      for (int32_t tries = 0;
           taken[static_cast<std::size_t>(r)] || !acceptable(records[static_cast<std::size_t>(r)], p); ++tries)
        r = tries < 1000 ? Random(kDrawRecords)
                         : candidates[static_cast<std::size_t>(Random(static_cast<int32_t>(candidates.size())))];
      taken[static_cast<std::size_t>(r)] = true;
      Questions.push_back(records[static_cast<std::size_t>(r)]);
    }
  } else {
    if (Positions.size() != 1 || questionNumber < 1 || questionNumber > static_cast<int32_t>(records.size()))
      return false;
    Questions.push_back(records[static_cast<std::size_t>(questionNumber - 1)]);
  }
  // ArrangeAnswers indexes with the position minus 1, so the range is checked first. Kind 5 in
  // particular takes its position straight from the message.
  for (int32_t p : Positions)
    if (p < 1 || p > 4)
      return false;
  for (std::size_t i = 0; i < Questions.size(); ++i)
    ArrangeAnswers(static_cast<int32_t>(i), Positions[i]);
  return true;
}

// For kinds 1 and 2 each byte of data is the code of one position. The other kinds carry a 16-bit
// question number, low byte first, and a third byte: 2C 01 02 means question 300 and the value 2,
// which kind 5 uses as the row itself. Shorter data leaves Positions empty, and PickQuestions then
// refuses.
void TRav_StitchQA::LoadQuestions(int32_t kind, const std::string &data) {
  QuizKind = static_cast<uint8_t>(kind);
  if (kind == 2 && Rav_GuessLightHandler)
    Rav_GuessLightHandler->RiddleOpen = true;
  Positions.clear();
  int32_t questionNumber = 0;
  if (kind == 1 || kind == 2) {
    for (char b : data)
      Positions.push_back(AnswerPosition(static_cast<uint8_t>(b)));
  } else if (data.size() >= 3) {
    questionNumber = GetU16LE(data.data());
    const uint8_t third = static_cast<uint8_t>(data[2]);
    Positions.push_back(kind == 5 ? third : AnswerPosition(third));
  }
  // For kind 2 the question number comes from the current lantern, not from the message. Without a
  // lantern in range it stays 0, which PickQuestions rejects.
  if (kind == 2 && Rav_GuessLightHandler) {
    const uint8_t lantern = Rav_GuessLightHandler->CurrentLantern;
    if (lantern >= 1 && lantern <= TRav_GuessLightHandler::kLanterns)
      questionNumber = Rav_GuessLightHandler->Lanterns[lantern - 1]->RiddleNumber;
  }
  std::vector<TQuizRec> records;
  const bool read = ReadQuizFile(QuizFileName(kind), records);
  if (!read || !PickQuestions(records, questionNumber)) {
    // Nothing to ask: the server hears that the player gave up rather than
    // waiting on a window without questions.
    CancelClick();
    return;
  }
  Focus(OkButton);
  Modal(true, this);
}

// For kind 1 the reply holds one zero per position, so this has to run before CloseQuiz clears
// Positions. Kinds 3, 5, 6 and 7 report 5, which is none of the four rows.
void TRav_StitchQA::SendGiveUp() {
  if (!zu_MsgSender)
    return;
  switch (QuizKind) {
  case 1:
    zu_MsgSender->SendCategory148Command(14, 0, 0, std::string(Positions.size(), '\0'));
    break;
  case 2:
    zu_MsgSender->SendCategory148Command(16, 0, Rav_GuessLightHandler ? Rav_GuessLightHandler->CurrentLantern : 0,
                                         std::string(1, '\0'));
    break;
  default:
    if (const int32_t sub = Sub152Of(QuizKind))
      zu_MsgSender->SendCategory152Command(sub, std::string(1, '\x05'));
    break;
  }
}

void TRav_StitchQA::OkClick() {
  if (closed_)
    return;
  if (QuizKind == 1) {
    if (QuestionIndex < Positions.size() && Positions[QuestionIndex] == SelectedRow + 1) {
      ++QuestionIndex;
      // Row 10 selects nothing, so confirming the next question without a choice counts as wrong:
      // 10 + 1 matches no position. The 15 seconds below must agree with SecondsOf(1).
      SelectedRow = 10;
      SecondsLeft = 15;
      if (QuestionIndex >= Questions.size()) {
        std::string bytes;
        for (int32_t p : Positions)
          bytes.push_back(static_cast<char>(p));
        if (zu_MsgSender)
          zu_MsgSender->SendCategory148Command(14, 0, 0, bytes);
        CloseQuiz();
      }
      return;
    }
    // A wrong answer ends the quiz, but the reply keeps its full length: a miss on question 4
    // sends three positions and seven zeros.
    std::string bytes;
    for (std::size_t i = 0; i < Positions.size(); ++i)
      bytes.push_back(static_cast<char>(i < QuestionIndex ? Positions[i] : 0));
    if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(14, 0, 0, bytes);
    CloseQuiz();
    return;
  }
  if (zu_MsgSender) {
    if (QuizKind == 2)
      zu_MsgSender->SendCategory148Command(16, 0, Rav_GuessLightHandler ? Rav_GuessLightHandler->CurrentLantern : 0,
                                           std::string(1, static_cast<char>(Choice())));
    else if (const int32_t sub = Sub152Of(QuizKind))
      zu_MsgSender->SendCategory152Command(sub, std::string(1, static_cast<char>(Choice())));
  }
  CloseQuiz();
}

void TRav_StitchQA::CancelClick() {
  if (closed_)
    return;
  SendGiveUp();
  CloseQuiz();
}

// Every ending comes through here, and closed_ lets the teardown run only once. RiddleOpen is
// reset to match LoadQuestions. Callers must not use the window afterwards.
void TRav_StitchQA::CloseQuiz() {
  if (closed_)
    return;
  closed_ = true;
  if (QuizKind == 2 && Rav_GuessLightHandler)
    Rav_GuessLightHandler->RiddleOpen = false;
  Positions.clear();
  formkit::CloseAndFreeWindow(this, Rav_StitchQA);
}

void TRav_StitchQA::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  DrawQuizMarkers(*this, SelectedRow, SelectedPicture, BoxPicture);
  if (QuestionIndex < Questions.size()) {
    const TQuizRec &q = Questions[QuestionIndex];
    DrawQuizTexts(*this, IntToStr(QuestionIndex + 1) + "." + q.Question, q.Answers, kFontLarge);
  }
  // Takes off at most one second per paint and measures the next from now, so slow frames stretch
  // the time instead of skipping seconds. The test for more than 0 keeps the byte from wrapping to
  // 255.
  if (TicksBetween(LastSecondTick, zu_NowTime) > 1000 && SecondsLeft > 0) {
    --SecondsLeft;
    LastSecondTick = zu_NowTime;
  }
  if (SecondsLeft == 0 && !closed_) {
    SystemNote("时间到！请多加练习...");
    CancelClick(); // the window may be gone after this
    return;
  }
  c.DrawText(kFontSmall, Left + 430, Top + 20, 0, 0xF800, 0, 348, 18, IntToStr(SecondsLeft), true);
}

void TRav_StitchQA::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void TRav_StitchQA::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click outside the rows keeps the earlier choice.
  if (const int32_t row = QuizRowAt(*this, x, y); row >= 0)
    SelectedRow = static_cast<uint8_t>(row);
}

void OpenFestivalQuiz(int32_t kind, const std::string &data) {
  // A second quiz message while one is open would lose the first window.
  if (Rav_StitchQA)
    return;
  // The global is set before LoadQuestions because that call may already close the window, and
  // CloseQuiz hands Rav_StitchQA to the closing helper. For the same reason nothing uses quiz
  // after the call.
  Rav_StitchQA = new TRav_StitchQA();
  TRav_StitchQA *quiz = Rav_StitchQA;
  Register(quiz);
  quiz->LoadQuestions(kind, data);
}

} // namespace zu
