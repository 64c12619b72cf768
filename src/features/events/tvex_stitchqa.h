// The quiz contest ("「智力大挑战活动」"): the question window the server
// fills one question at a time (and with the results at the end), the score
// window of the command menu, and the prize exchange priced in score points.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/lottery/trav_stitchqa.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;

extern const std::array<uint16_t, 15> QuizPrizeCosts;
extern const std::array<std::array<uint16_t, 6>, 15> QuizPrizeItems;

class Tvex_StitchQA : public Tzu_Form {
public:
  Tvex_StitchQA();
  ~Tvex_StitchQA() override;

  // A question: a length byte and the question, then four answers.
  void SetQuestion(const std::string &payload);
  // The results: right and wrong answers of this event, the total right.
  void ShowResults(uint16_t right, uint16_t wrong, int32_t totalRight);
  void Confirm();
  void Leave();
  void GiveUp();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_Button *ConfirmButton = nullptr, *LeaveButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  int32_t SelectedPicture = -1, BoxPicture = -1;
  int8_t SelectedAnswer = 10;
  uint8_t Summary = 0;
  TQuizRec Question;

private:
  bool closed_ = false;
};

class Tvex_Inquire_QA : public Tzu_Form {
public:
  Tvex_Inquire_QA();
  ~Tvex_Inquire_QA() override;
  void ShowModal();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t ScorePage = 0;
  int32_t Answered = 0;
  int32_t Score = 0;

private:
  int32_t RowAt(int32_t x, int32_t y, int32_t top) const;
  bool closed_ = false;
};

class Tvex_QA_Exchange : public Tzu_Form {
public:
  Tvex_QA_Exchange();
  ~Tvex_QA_Exchange() override;

  void SetScore(int32_t answered, int32_t score);
  static bool IsAllDigits(const std::string &text);
  void DrawItemPreview(int32_t index);
  // The count from the editor, checked against the score (each frame).
  void CheckCount();
  void Confirm();
  void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  int32_t Answered = 0, Score = 0, Total = 0;
  uint8_t SelectedTier = 0;
  Tzu_Editor *CountEditor = nullptr;
  uint16_t Count = 0;

private:
  bool closed_ = false;
};

extern Tvex_StitchQA *Vex_StitchQA;
extern Tvex_Inquire_QA *Vex_Inquire_QA;
extern Tvex_QA_Exchange *Vex_QA_Exchange;

// Message 50's quiz replies, decoded by the handler.
void ShowContestQuestion(const std::string &payload);                        // 12
void ShowContestResults(uint16_t right, uint16_t wrong, int32_t totalRight); // 14
void ShowContestScore(int32_t answered, int32_t score);                      // 15
// The command menu's score command.
void OpenQuizScore();

} // namespace zu
