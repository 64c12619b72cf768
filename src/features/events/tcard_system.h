// The card album: cards (items 16101..16500) belong to sets of up to
// fourteen. The window lists the sets, shows which cards of the selected set
// are placed, places a card from the bag (the server uses it up), claims a
// complete set's reward and lists the bonuses for numbers of completed sets.
// The sets come from dat\Rkcard1.dat, the bonuses from dat\Rkcard2.dat; the
// placed and claimed flags are the stage controller's, as the server tells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class TRav_ScrollBar;
class TScrollListBox;

struct TCardSetRec {
  static constexpr std::size_t kCards = 14;
  uint16_t SetId = 0;
  std::string Name;
  // Places 1..14 the cards, place 15 reward 1's item (at [0..14]).
  std::array<uint16_t, 15> Items{};
  uint8_t Reward1Count = 0;
  uint16_t Reward2Item = 0;
  uint8_t Reward2Count = 0;
  int32_t Money = 0;
  std::string Description;
};

struct TCardEffectRec {
  uint16_t Required = 0;
  uint8_t Attr1 = 0;
  uint16_t Value1 = 0;
  uint8_t Attr2 = 0;
  uint16_t Value2 = 0;
};

// An item cell of the album: set and reward cells (framed) and bag cells.
class TCard_ItemImage : public Tzu_Image {
public:
  explicit TCard_ItemImage(Tzu_GrBasic *owner);

  uint16_t ItemId = 0, Value = 0;
  uint8_t Quality = 0;
  int32_t EntryIndex = -1;
  int32_t X = 0, Y = 0; // screen position
  uint8_t BagCell = 0;
  uint8_t Framed = 0;
  TCellHover Hover;

  // Places the cell at a screen point (its hit box 36 x 36 there).
  void PlaceAt(int32_t x, int32_t y);
  void Empty();

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void DblClick() override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}
  void RightDown(TShiftState, int32_t, int32_t) override {}
  void MouseEnter() override;
  void MouseLeave() override;
};

class TCard_System : public Tzu_Form {
public:
  static constexpr std::size_t kSetBytes = 407, kEffectBytes = 10;
  static constexpr int32_t kBagCells = 300;
  static constexpr uint16_t kFirstCard = 16101, kLastCard = 16500;
  static constexpr int32_t kSetPage = 2, kEffectPage = 1;

  // Reads both files; throws when a file is damaged (the window is then not
  // made).
  TCard_System();
  ~TCard_System() override;

  std::vector<TCardSetRec> Sets;
  std::vector<TCardEffectRec> Effects;
  std::vector<TCard_ItemImage *> BagCells; // creation order
  std::vector<TCard_ItemImage *> BagOrder; // display order
  std::array<TCard_ItemImage *, 14> SetCells{};
  std::array<TCard_ItemImage *, 2> RewardCells{};
  int32_t Page = kSetPage;
  std::vector<int32_t> LineSets; // the set (index into Sets) behind each line
  TCard_ItemImage *LastCell = nullptr;
  TScrollListBox *SetList = nullptr, *EffectList = nullptr;
  TRav_ScrollBar *BagScroll = nullptr;
  Tzu_Editor *SearchEditor = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SetPageButton = nullptr, *EffectPageButton = nullptr, *ClaimButton = nullptr, *SearchButton = nullptr,
             *SortButton = nullptr;
  int32_t BagCardCount = 0;

  // Command 8031 and the card items: a new window, registered and opened
  // modal; a damaged file opens nothing.
  static void OpenNew();
  static std::vector<TCardSetRec> ParseSets(const std::string &bytes);
  static std::vector<TCardEffectRec> ParseEffects(const std::string &bytes);
  static std::string EffectLine(const TCardEffectRec &e);
  static const char *AttributeName(uint8_t attribute);
  void LoadTables();
  void Open();
  static void CloseAndFree();

  int32_t CardCount(std::size_t set) const;
  int32_t PlacedCount(std::size_t set) const;
  bool IsComplete(std::size_t set) const;
  int32_t CompletedSets() const;
  std::string SetLine(std::size_t set) const;
  // The set behind the selected line (line 0 when the selection lies outside
  // the list), -1 without sets.
  int32_t SelectedSet() const;
  void FillSetList(const std::vector<int32_t> &sets);
  void ScanCardBag();
  void ShowSetPage();
  void ShowEffectPage();
  void Search();
  void SortBag();
  void Claim();
  void PlaceCard(TCard_ItemImage *cell);

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState, int32_t, int32_t) override {}

private:
  void SetBagControlsVisible(bool visible);
  std::array<int32_t, 12> pictures_{};
};

extern TCard_System *Card_System;

} // namespace zu
