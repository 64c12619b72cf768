// The timed festival quiz: multiple-choice questions from the scrambled quiz
// files beside the client, with a countdown; the server names the questions
// (in the ten-question quiz the client draws them) and judges the answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

// One 225-byte question record of a quiz file: the question and four
// answers, the first of them the right one.
struct TQuizRec {
  static constexpr std::size_t kSize = 225;
  std::string Question;
  std::array<std::string, 4> Answers;
};

// Reads a quiz file below the data root ("dat\stitch.dat" ...): a 32-bit
// count, then the records whose text bytes are combined by XOR with the
// file's byte. The count is trusted only as far as the file's size goes.
// False when the file is missing or shorter than its count header.
bool ReadQuizFile(const std::string &name, std::vector<TQuizRec> &records);
// The XOR byte of a quiz file; it comes with the quiz files (dat\QuizKeys.ini,
// section [Keys], the file name as the key), 0 when none is given.
uint8_t QuizFileKey(const std::string &name);
// The file name of a quiz kind (1 .. 7), empty for a kind without one.
std::string QuizFileName(int32_t kind);

// What the festival quiz and the quiz contest's question window share: the
// window, the question and its four answer rows, and the rows' click areas.
// Each window names its own pictures: the festival quiz's panel carries its
// countdown's caption, and the contest's answers, in the small font, stand
// level with smaller markers.
struct TQuizPictureNames {
  const char *Background = "ash006";
  const char *Selected = "ash010";
  const char *Box = "ash009";
  const char *Confirm = "Buy002";
  const char *Leave = "Buy003";
};
struct TQuizWindowParts {
  int32_t SelectedPicture = -1;
  int32_t BoxPicture = -1;
  Tzu_Button *Confirm = nullptr; // left
  Tzu_Button *Leave = nullptr;   // right
};
TQuizWindowParts LayOutQuizWindow(Tzu_Form &w, const TQuizPictureNames &pictures);
// The question in the large font, then the four answers in `answerFont`.
void DrawQuizTexts(const Tzu_Form &w, const std::string &question, const std::array<std::string, 4> &answers,
                   uint8_t answerFont);
// The four answer markers, the selected row's one highlighted.
void DrawQuizMarkers(const Tzu_Form &w, int32_t selectedRow, int32_t selectedPicture, int32_t boxPicture);
// The answer row 0..3 whose click area holds the screen point, else -1.
int32_t QuizRowAt(const Tzu_Form &w, int32_t x, int32_t y);

class TRav_StitchQA : public Tzu_Form {
public:
  TRav_StitchQA();
  ~TRav_StitchQA() override;

  // Reads the quiz file of the kind and picks the questions that the data
  // names. When no question can be shown (a missing or short file, a
  // question number outside it, a slot code list of the wrong length, too
  // few usable records) the give-up request is sent and the window closes.
  void LoadQuestions(int32_t kind, const std::string &data);
  // The display row 1..4 of the right answer for a slot code 1..10, else 0.
  int32_t AnswerPosition(int32_t code) const;
  void ArrangeAnswers(int32_t question, int32_t w);
  static void DescrambleText(std::string &text, uint8_t key);
  void OkClick();
  void CancelClick();
  void CloseQuiz();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  uint8_t QuestionIndex = 0;
  uint8_t SecondsLeft = 0;
  uint8_t QuizKind = 0;
  uint32_t LastSecondTick = 0;
  int32_t SelectedPicture = -1; // "ash010"
  int32_t BoxPicture = -1;      // "ash009"
  uint8_t SelectedRow = 10;     // 0..3, 10 none
  std::vector<int32_t> Positions;
  std::vector<TQuizRec> Questions;

private:
  // The choice byte: the selected row + 1, or 11 for none.
  uint8_t Choice() const { return SelectedRow <= 3 ? static_cast<uint8_t>(SelectedRow + 1) : 11; }
  bool PickQuestions(const std::vector<TQuizRec> &records, int32_t questionNumber);
  void SendGiveUp();
  bool closed_ = false;
};

extern TRav_StitchQA *Rav_StitchQA;

// Opens the quiz window of a kind with the data after the sub-code: created,
// registered and loaded. Nothing happens while a quiz window is open.
void OpenFestivalQuiz(int32_t kind, const std::string &data);

} // namespace zu
