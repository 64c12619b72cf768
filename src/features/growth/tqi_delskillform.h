// The forget-skill window: levels of the eleven life skills, whole graded
// life skills or whole martial arts are ticked on two tabs; OK hands the
// choice to the password confirmation, which sends request 106 (and one
// 160/5 per graded life skill) with the password and second code. The
// server's message 122 reports the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_TabButton;
class TRav_ScrollBar;

// The list of the forget window: rows with a check box each, and for the
// life-skill rows the number of levels to remove.
class TQI_DelSkillListBox : public Tzu_GrBasic {
public:
  static constexpr int32_t kMaxRows = 240;
  static constexpr int32_t kShownRows = 11;

  TQI_DelSkillListBox(Tzu_GrBasic *owner, std::function<void(int32_t)> callback, int32_t data);

  std::vector<std::string> rows;
  int32_t rowCount = 0;
  int32_t selection = -1;
  uint8_t fontSize = 0;
  int32_t glyphWidth = 8;
  int32_t lineHeight = 15;
  int32_t firstVisibleRow = 0;
  std::array<uint8_t, kMaxRows> ticked{};
  std::array<uint8_t, kMaxRows> levelsToRemove{};
  int32_t checkPicture = -1;
  std::function<void(int32_t)> onSelect;
  int32_t data = 0;

  void AddItem(const std::string &text);
  virtual void ClearItems();
  void SetFontSize(uint8_t code);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

class TQI_DelSKillForm : public Tzu_Form {
public:
  static constexpr int32_t kLifeSkills = 11;

  TQI_DelSKillForm();
  ~TQI_DelSKillForm() override;

  // 1 life-skill tab, 2 martial-art tab, 3 life-skill tab while the level
  // prompt is open and after OK.
  int32_t state = 1;
  std::vector<std::string> artNames;
  std::vector<std::string> lifeRows;
  std::vector<int32_t> gradedEntryIndexes;
  std::vector<std::string> gradedDeletions; // grade byte, kind byte
  std::string deletionPayload;
  int32_t lastClickedRow = -1;

  TQI_DelSkillListBox *ListBox = nullptr;
  TRav_ScrollBar *ScrollBar = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_TabButton *LifeTab = nullptr, *ArtTab = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  void Refresh();
  void FillLifeSkills();
  void LifeTabClicked();
  void ArtTabClicked();
  void OkClicked();
  void CloseAndFree();
  static void CompactSkillList();
  // The password window's confirmation: request 106 when something is
  // ticked, then one 160/5 per graded deletion; the window is freed.
  void SendDeletion(const std::string &password, const std::string &secondCode);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void RebuildArtNames();
};

// The number of levels a ticked life skill loses.
class Tmox_PickSkillPtForm : public Tzu_Form {
public:
  Tmox_PickSkillPtForm();
  ~Tmox_PickSkillPtForm() override;

  uint8_t chosen = 0;
  Tzu_Button *CancelButton = nullptr;

  void Open();
  void CloseAndFree();
  // The option (0..9) under a point relative to the window, -1 for none.
  int32_t OptionAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<TQI_DelSKillForm> QI_DelSKillForm;
extern std::unique_ptr<Tmox_PickSkillPtForm> mox_PickSkillPtForm;

// NPC service 17: the window is created, registered, shown and modal.
void OpenDelSkillForm();
// The password window's action 3.
void SendSkillDeletion(const std::string &password, const std::string &secondCode);

} // namespace zu
