// The written rules (fifteen lines) and the five punishment rules of a
// player-founded school. The head (mode 1) edits both and sends them with
// OK; every other member (mode 2) pages through them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class Tzu_CloseButton;
class Tzu_EditOrgRule;
class Tzu_Editor;
class Tzu_FixedLabel;
class TRav_Editor;

// The punishment condition names, conditions 1..5.
extern const std::array<const char *, 5> FactionRuleItemNames;

class TRav_PunishPop : public Tzu_PopForm {
public:
  TRav_PunishPop();
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (0-based) under a screen point, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
};

class TRav_FactionRule : public Tzu_Form {
public:
  static constexpr std::size_t kDataSize = 1570, kPunishAt = 1515, kRuleRecord = 101, kPunishRecord = 11;

  struct TPunish {
    uint8_t Ticked = 0;
    uint8_t Code = 0;    // 2 or 3, 0 none
    uint8_t Minutes = 0; // 1..120, 0 none
  };

  explicit TRav_FactionRule(uint8_t mode);
  ~TRav_FactionRule() override;

  uint8_t Mode = 2;
  std::string Received = std::string(kDataSize, '\0');
  std::array<std::array<std::string, 2>, 15> Rows{};
  uint8_t FirstLine = 1, LastLine = 5;
  uint8_t PunishPage = 0, RuleEditing = 0, RulesChanged = 0;
  std::array<TPunish, 5> Punish{};
  uint8_t PopRow = 0; // the condition whose punishment is being chosen
  uint8_t ChosenCode = 0;
  std::vector<std::string> PunishList;
  std::string SchoolName;
  TRav_PunishPop *Pop = nullptr;
  Tzu_EditOrgRule *Editor = nullptr;
  uint8_t EditedLine = 0;

  Tzu_FixedLabel *NameLabel = nullptr;
  Tzu_Button *RulesTab = nullptr;
  Tzu_Button *PunishTab = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Button *PrevButton = nullptr;
  Tzu_Button *NextButton = nullptr;
  std::array<Tzu_Button *, 5> EditButtons{};
  std::array<Tzu_AddButton *, 5> AddButtons{};
  Tzu_CloseButton *CloseButton = nullptr;
  // PK lower/upper, kill aura lower/upper, good-evil lower/upper.
  std::array<Tzu_Editor *, 6> Fields{};
  int32_t Background = -1, TitlePicture = -1, TabStrip = -1, FramePicture = -1, BoxPicture = -1, TickedPicture = -1,
          UntickedPicture = -1;

  // The rule line split into its two shown rows (the first without the
  // number): below 50 bytes one row, else up to byte 50 (never half a
  // character) and the next 50 bytes.
  static std::array<std::string, 2> SplitLine(const std::string &text);
  // Rule line n (1..15) and condition k's record (1..5) of the received data.
  std::string ReceivedLine(int32_t n) const;
  std::string ReceivedPunish(int32_t k) const;

  void Fill(const std::string &payload);
  void SplitRules();
  void LoadPunishRows();
  void RulesTabClick();
  void PunishTabClick();
  void PrevPageClick();
  void NextPageClick();
  void EditLineClick(int32_t j);
  void LineEdited(bool ok, const std::string &text);
  void ToggleTick(int32_t k);
  void AddPunishClick(int32_t k);
  void PunishChosen(int32_t row);
  void MinutesEntered(bool ok, int32_t minutes);
  // Request 161/2's data.
  std::string ChangedLines() const;
  // The first refusal of the ticked rules' fields, empty when they pass.
  std::string ValidatePunishRows();
  void OkClick();
  void CancelClick();
  void CloseWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  std::string CurrentLine(int32_t n) const;
  int32_t FieldValue(int32_t field) const;
  bool closed_ = false;
};

extern TRav_FactionRule *Rav_FactionRule;

// Message 191 sub-code 6: a rules window already open is closed first, so
// the new one replaces it.
void OpenFactionRule(uint8_t mode, const std::string &payload);

} // namespace zu
