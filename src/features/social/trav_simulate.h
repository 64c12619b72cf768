// The school help pages: a small book read from dat\Simulate.dat. Each page
// has a title and up to five numbered choices that lead to another page or
// end the walk; an example pop-up and notes on school trainees go with it.
// The closing message hands over to the command menu's guide command.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class TRav_Simulate;

class TRav_SimulatePop : public Tzu_PopForm {
public:
  explicit TRav_SimulatePop(TRav_Simulate *pages);
  TRav_Simulate *Pages = nullptr;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}
};

class TRav_MessageForm : public Tzu_Form {
public:
  TRav_MessageForm();
  ~TRav_MessageForm() override;
  std::string Text;
  Tzu_Button *OkButton = nullptr;
  void Show(const std::string &text);
  void OkClick();
  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  bool closed_ = false;
};

class TRav_Simulate : public Tzu_Form {
public:
  static constexpr std::size_t kPageSize = 1799;

  struct TPage {
    std::string Title;
    std::array<std::string, 5> Choices{};
    std::array<uint8_t, 5> Links{};
    std::string Example;
  };

  TRav_Simulate();
  ~TRav_Simulate() override;

  std::vector<TPage> Pages;
  int16_t Current = 0;
  std::vector<int16_t> History{0};
  std::array<uint8_t, 5> Shown{};
  std::array<uint16_t, 5> ChoiceTop{};
  std::array<uint8_t, 5> ChoiceRows{};
  std::array<std::string, 4> ExampleParts{};
  std::array<int32_t, 4> ExampleTops{};
  std::string FinalText;
  TRav_SimulatePop *Pop = nullptr;
  int32_t Background = -1, BoxPicture = -1;

  // Reads the pages and lays out page 0; focused and modal. A missing or
  // broken file shows a line and closes the window (false).
  bool Open();
  // The pages of the file's bytes; a page count or size that does not fit
  // the bytes leaves no pages.
  static std::vector<TPage> ParsePages(const std::string &bytes);
  bool LoadPages();
  void Layout();
  void ParseExample(const std::string &example);
  // The choice (1..5) whose box holds the screen point, 0 for none.
  int32_t ChoiceAt(int32_t x, int32_t y) const;
  void ClickChoice(int32_t i);
  void BackClick();
  void ExampleClick();
  void CloseWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  bool closed_ = false;
};

extern TRav_Simulate *Rav_Simulate;
extern TRav_MessageForm *Rav_MessageForm;
// What the help pages lead to once their closing message is confirmed: 1
// taking apprentices, 2 becoming one, 3 the own-school window; kept for the
// command menu.
extern uint8_t PendingGuideCommand;
// Carries out the pending guide command (it stays set).
void ContinueGuideCommand();

// The command menu's and the news window's way in: the window opens on page
// 0 unless it is open already, and the guide command is set (0 leaves the
// command menu's as it was).
void OpenSimulate(uint8_t guideCommand);

} // namespace zu
