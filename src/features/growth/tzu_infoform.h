// The character attribute window: eleven pages in one frame, turned with
// two arrows (basics, attributes, relations, partners, resistance points,
// life skills, advanced skills, basic martial arts with the conditions, and
// the third-tier skills), the portrait and the body figure with its
// wandering condition marker. It only reads the own character: the labels
// change on Refresh, the portrait, the figure and two texts follow live.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/growth/info_frame.h"

namespace zu {

class Tzu_FixedLabel;
class Tzu_RandomPath;
class Tzu_AddButton;
class TRav_ScrollBar;

// Pages 0..10; the last page is 9, or 10 when the character has a
// third-tier skill.
class Tzu_InfoForm : public TInfoFrame {
public:
  static constexpr int32_t kPages = 11;

  Tzu_InfoForm();
  ~Tzu_InfoForm() override;

  uint8_t AdvancedMode = 0; // pages of advanced skills: 0, 1 or 2

  TRav_ScrollBar *ScrollBar = nullptr;

  // Fills every label from the own character, then shows the page.
  void Refresh();
  // The pages of advanced skills the character lacks are passed over.
  void PrevPage() override;
  void NextPage() override;
  void ShowPage() override;
  // Whether the own value of a rule kind (1 killing aura, 3 PK value, 4 good
  // and evil) breaks the school's rule; false for other schools and kinds.
  static bool IsSchoolRuleBroken(int32_t schoolId, int32_t kind);
  // The text of one status code (see Refresh).
  std::string StatusText(int32_t code) const;

  // The four status lines of page 9.
  std::array<Tzu_FixedLabel *, 4> StatusLines{};

  // Showing the frame shows every child; the window then hides again what
  // belongs to the other pages.
  void SetVisible(bool visible) override;
  void Paint() override;

private:
  void BuildGrid(int32_t page);
  void FillRelations();
  void FillGrids();
  void BuildStatusList();

  // Pages 5..10: per row the name, level and value labels.
  struct GridRow {
    Tzu_FixedLabel *name = nullptr, *level = nullptr, *value = nullptr;
  };
  std::array<std::vector<GridRow>, kPages> grids_;
  std::array<int32_t, 9> bodyPictures_{};
};

extern std::unique_ptr<Tzu_InfoForm> zu_InfoForm;

// What the special-form attribute window shares with this one: the basic
// page's values as (caption, text) (the carried weight is stored back), the
// organisation's name, rank and title (false while the organisation is not
// in the table: the labels stay), and the status codes and their texts with
// the window's own two resistance texts.
std::vector<std::pair<std::string, std::string>> InfoBasicTexts();
bool InfoOrgTexts(std::array<std::string, 3> &texts);
std::vector<int32_t> InfoStatusList(bool generalPoison, bool itemPoison);
std::string InfoStatusText(int32_t code, const std::string &generalPoison, const std::string &itemPoison);

// The portrait, one step of the wander path and the body figure with its
// wandering condition marker, at the attribute window's places relative to
// `window`; the special-form window and the special-skill window share it.
void PaintCharacterFigure(const Tzu_GrBasic &window, Tzu_RandomPath &path);

// The attribute windows' place of the own portrait in the portrait table:
// the table by sex (1 or 2), the row and number by the look of the own
// figure and the portrait number; table -1 when there is none. Its row of
// small heads differs from the dialogue window's large faces.
struct TInfoPortraitSlot {
  int32_t table = -1, row = 0, number = 0;
};
TInfoPortraitSlot InfoPortraitSlot(int32_t sex, int32_t look, int32_t portrait);

// The deduct buttons of the resistance page (entries 1..5 of six) and the
// weapon-point button of page 3; the page painters reach them.
extern std::array<Tzu_AddButton *, 6> InfoDeductButtons;
extern Tzu_AddButton *InfoWeaponPointButton;

} // namespace zu
