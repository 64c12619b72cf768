// The martial-arts window: the own character's arts sorted onto pages by
// category, where the player chooses each category's art for fights. Its
// lists are also read by the battle's hot keys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CardButton;
class Tzu_CloseButton;
class Tzu_WugonLabel;

class Tzu_WugonForm : public Tzu_Form {
public:
  static constexpr int32_t kLists = 17;
  static constexpr int32_t kListRoom = 50;
  static constexpr int32_t kSpecialList = 15;
  static constexpr int32_t kUniqueList = 16;
  static constexpr int32_t kTabs = 10;
  static constexpr int32_t kLabels = 5;

  Tzu_WugonForm();
  ~Tzu_WugonForm() override;

  // Rebuilds lists, pages, selections, tabs, arrows and labels from the own
  // character.
  void RebuildSkillLists();
  // The own-character slot of a unique art (5500..5529), 255 for none.
  static uint8_t UniqueArtSlot(int32_t id);
  // The list of the wielded weapon's kind during a battle (the fist page
  // without a weapon).
  static int32_t WeaponList();

  // The art of a list at a position (0-based) and the list's count. A
  // position at or beyond the count gives 0 (no art).
  uint16_t ArtAt(int32_t list, int32_t position) const;
  int32_t CountOf(int32_t list) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

  void TabClicked(int32_t tag);
  void TabsUp();
  void TabsDown();
  void PrevPage();
  void NextPage();
  void ListUp();
  void ListDown();
  void ArtClicked(int32_t k);
  void CloseClicked();

  // State, readable by tests and the battle.
  std::array<std::array<uint16_t, kListRoom>, kLists> Lists{};
  std::array<uint8_t, kLists> Counts{};
  std::array<int32_t, kLists> PageMap{};
  int32_t PageCount = 0;
  std::array<uint8_t, kLists> SelectedPos{};
  std::array<uint8_t, kLists> ScrollOffset{};
  int32_t CurrentPage = 0;
  int32_t FirstTab = 0;
  std::array<uint16_t, kLists> SelectedArt{};
  std::vector<uint16_t> ActiveUniqueMarks;
  std::vector<std::string> Captions;

  std::array<Tzu_CardButton *, kTabs> Tabs{};
  std::array<Tzu_WugonLabel *, kLabels> Labels{};
  Tzu_Button *TabsUpArrow = nullptr;
  Tzu_Button *TabsDownArrow = nullptr;
  Tzu_Button *PrevArrow = nullptr;
  Tzu_Button *NextArrow = nullptr;
  Tzu_Button *ListUpArrow = nullptr;
  Tzu_Button *ListDownArrow = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  // The list shown on the current page, -1 without pages.
  int32_t CurrentList() const;

private:
  void Append(int32_t list, uint16_t art);
  void MarkActiveUniqueArts();
  void UpdatePageArrows();
  void UpdateListArrows();
  void RefreshTabs();
  void FindSelections();
  void BuildCaptions();
  void UpdateLabels();
  // Picture, pressed tabs, captions, list arrows and labels of a page
  // change.
  void ShowCurrentPage();
  void ShowEmpty();

  int32_t emptyPicture_ = -1;
  int32_t markerPicture_ = -1;
};

extern std::unique_ptr<Tzu_WugonForm> zu_WugonForm;

// The martial-arts window, when it exists, rebuilds its lists.
void RebuildWugonLists();

} // namespace zu
