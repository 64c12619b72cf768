// The organisation's rank chart and rules: the ranks window (names of the
// fifteen officer places), the rules window (fifteen rules, five a page,
// edited by the head) and the small rule editor. The two big windows are
// modal, lead to each other through the server and are freed when closed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_ModalButton;
class TRav_Label;
class TRav_Memo;

// A closing or editing callback: a flag (1 OK or an action, 0 closed) and a
// text.
using TOrgWindowCallback = std::function<void(uint8_t flag, const std::string &text)>;

// The rank chart's places (left, top) of its name labels 1..15, in the
// window: one of rank 1, two of rank 2, four of rank 3, eight of rank 4.
inline constexpr std::array<std::array<int32_t, 2>, 15> kOrgChartPlaces = {{{266, 128},
                                                                            {194, 198},
                                                                            {346, 198},
                                                                            {194, 268},
                                                                            {346, 268},
                                                                            {194, 294},
                                                                            {346, 294},
                                                                            {42, 366},
                                                                            {194, 366},
                                                                            {346, 366},
                                                                            {498, 366},
                                                                            {42, 392},
                                                                            {194, 392},
                                                                            {346, 392},
                                                                            {498, 392}}};

class Tzu_ViewOrgRankForm : public Tzu_Form {
public:
  struct TEntry {
    std::string DisplayName; // behind centring blanks
    uint8_t Rank = 0;
    std::string Note;
  };

  // Asks for the headquarters values the window shows.
  Tzu_ViewOrgRankForm();
  ~Tzu_ViewOrgRankForm() override;

  uint16_t HeaderValue1 = 0;
  int64_t HeaderValue2 = 0;
  uint16_t HeaderValue3 = 0;
  std::array<TEntry, 15> Entries{};
  uint8_t HoldsHeadquarters = 0;
  TOrgWindowCallback Callback;

  Tzu_FixedLabel *NameLabel = nullptr;
  std::array<Tzu_FixedLabel *, 3> HeaderLabels{};
  std::array<TRav_Label *, 15> ChartLabels{};
  Tzu_ModalButton *RulesButton = nullptr;
  Tzu_ModalButton *ChangeRankButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // (width - 8 n) / 2 when the text is narrower than the width, else 0.
  static int32_t CentreOffset(int32_t n, int32_t width);
  static std::string Blanks(int32_t pixels);
  // The entries (name, rank, note each) from a payload; at most 15, and an
  // entry cut short ends them.
  void ShowRanks(const std::string &entries, TOrgWindowCallback callback);
  void ViewRuleClick();
  void ChangeRankClick();
  void CloseClick();
  // The chart: each named entry in the first free label of its rank.
  void RebuildChart();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void Close(uint8_t flag, const std::string &text, bool tellDialogClosed);
  bool closed_ = false;
};

class Tzu_EditOrgRule : public Tzu_Form {
public:
  // Mode 1 draws the mark picture (the school's rules use it).
  explicit Tzu_EditOrgRule(uint8_t mode);
  ~Tzu_EditOrgRule() override;

  uint8_t Mode = 0;
  int32_t MarkPicture = -1;
  std::string RuleNumber; // the text before the first point
  bool Dragging = false;
  int32_t DragX = 0, DragY = 0;
  TOrgWindowCallback OkCallback;
  // The window that opened the editor gets the modal lock back.
  Tzu_GrBasic *Opener = nullptr;

  Tzu_ModalButton *OkButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;
  TRav_Memo *Entry = nullptr;

  // Loads "number.text", the text cut into lines of at most 30 bytes.
  void Edit(const std::string &text, TOrgWindowCallback callback, Tzu_GrBasic *opener);
  void OkClick();
  void CancelClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

private:
  void HandBack();
};

class Tzu_OrgRuleForm : public Tzu_Form {
public:
  struct TRule {
    std::string Line1; // "n." and the start of the rule
    std::string Line2;
  };

  Tzu_OrgRuleForm();
  ~Tzu_OrgRuleForm() override;

  std::array<TRule, 15> Rules{};
  std::string OrgName;
  uint8_t FirstRule = 1, LastRule = 5;
  uint8_t OwnRankFirst = 0;
  uint8_t EditMode = 0;
  uint8_t RulesChanged = 0;
  TOrgWindowCallback Callback;
  Tzu_EditOrgRule *Editor = nullptr;

  Tzu_ModalButton *RanksButton = nullptr;
  Tzu_Button *ModifyButton = nullptr;
  Tzu_Button *PrevButton = nullptr;
  Tzu_Button *NextButton = nullptr;
  std::array<Tzu_Button *, 5> EditButtons{};
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_FixedLabel *NameLabel = nullptr;

  // A rule text split into two display lines: below 50 bytes one line,
  // else 49 or 50 bytes (never half a character) and at most 50 more.
  static TRule SplitRule(const std::string &text);
  // Records of (number 1..15, length, text); a number outside 1..15 is
  // skipped and a record cut short ends them.
  void ShowRules(const std::string &records, TOrgWindowCallback callback);
  // Request 70's data: the fifteen rules in order, each its number, length
  // and text without the number.
  std::string RulesRequest() const;
  void ViewRankClick();
  void ModifyClick();
  void PrevPageClick();
  void NextPageClick();
  void EditClick(int32_t row);
  void RuleEdited(uint8_t flag, const std::string &text);
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  std::string TrimmedRule(int32_t number) const;
  void Close(uint8_t flag, const std::string &text, bool rateChecked);
  bool closed_ = false;
};

extern Tzu_ViewOrgRankForm *zu_ViewOrgRankForm;
extern Tzu_OrgRuleForm *zu_OrgRuleForm;

// Messages 88 and 89: the window opens unless it is open already.
void ShowOrgRanks(const std::string &payload);
void ShowOrgRules(const std::string &payload);
void FreeOrgRankWindows();

// The own rank as the chart gives it: the rank of the last officer pair
// holding the own role id, -1 when none.
int32_t OwnOrgChartRank();

} // namespace zu
