// The pet's life-skill errands: the trading window in which the player
// chooses goods to buy, items of the pet's backpack to sell, deposit,
// repair or deliver, or names a friend to find, and sends the pet on its
// way; and the errands' prices and texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/pets/rty_itemtype.h"
#include "features/social/trav_invitations.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ScrollBar;
class Tty_PetItemImage;

// The buying cost (1.1 x price) and the selling proceeds (0.7 x price),
// each rounded to the nearest whole number, halves to the even one.
int64_t PetErrandBuyCost(int64_t price);
int64_t PetErrandSaleProceeds(int64_t price);

// The outcome texts of a request kind 1..6 ("" for others).
const char *PetErrandSuccessText(int32_t kind);
const char *PetErrandFailureText(int32_t kind);

class Tmox_SearchFriPop;

class Tvex_PetLifeSkillForm : public Tzu_Form {
public:
  static constexpr int32_t kColumns = 3, kCatalogueRows = 80, kRows = 34, kShownRows = 6;
  static constexpr int32_t kMaxChosen = 100;
  static constexpr int64_t kPetMoneyLimit = 1000000;
  using TCatalogue = std::array<std::array<Rty_ItemType, kCatalogueRows>, kColumns>;
  using TList = std::array<std::array<Rty_ItemType, kRows>, kColumns>;

  Tvex_PetLifeSkillForm();
  ~Tvex_PetLifeSkillForm() override;

  uint8_t Mode = 0;
  std::array<uint8_t, 6> HasSkill{};
  TCatalogue Catalogue{};
  TList LeftList{}, Chosen{};
  int32_t LeftCount = 0, ChosenCount = 0, Load = 0;
  uint32_t PetMoney = 0, MoneyTotal = 0;
  int32_t LeftTop = 0, RightTop = 0;
  // Whether the mode shows the name editor and the friend button; showing
  // the window shows every child, so the render applies them again.
  bool NameShown = false, FriendShown = false;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SendButton = nullptr, *CancelButton = nullptr, *PrevModeButton = nullptr, *NextModeButton = nullptr,
             *FriendButton = nullptr;
  Tzu_Editor *NameEditor = nullptr;
  std::array<std::array<Tty_PetItemImage *, kShownRows>, kColumns> LeftCells{}, RightCells{};
  Tzu_ScrollBar *LeftScroll = nullptr, *RightScroll = nullptr;

  void Open();
  void Close();
  void SetupMode();
  void LoadPetBag();
  void FillCatalogue();
  void AddToCatalogue(const Rty_ItemType &entry);
  void AddToChosen(const Rty_ItemType &entry);
  void PutBackLeft(const Rty_ItemType &entry);
  static bool IsSellable(uint16_t itemId);
  // A cell released after a drag: grid 0 the left list, 1 the chosen list.
  void CellReleased(int32_t grid, int32_t column, int32_t row);
  void SendClick();
  void CancelClick() { Close(); }
  void PrevModeClick();
  void NextModeClick();
  void ClearLists();
  void KeepOneActiveSkill();
  void ResetLeftScroll();
  void ResetRightScroll();
  void SetFriendName(const std::string &name);
  // The friend button: a fresh drop-down of the friend names at (405, 100);
  // a pick (index into the names) fills the name editor.
  void FriendButtonClick();
  void PickFriend(int32_t index);
  Tmox_SearchFriPop *FriendPop = nullptr;
  // The entry a cell shows (nullptr for none).
  const Rty_ItemType *CellEntry(int32_t grid, int32_t column, int32_t row) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  // The item data of the chosen list: 5 bytes an item.
  std::string ChosenItemData() const;
  void StartErrand(int32_t skill);
  int32_t picture_ = -1, editorFrame_ = -1, modeIcons_ = -1;
};

// The friend-name drop-down of the trading window: the invitation card's
// drop-down reporting its pick to this window.
class Tmox_SearchFriPop : public TRav_InvitPop {};

extern Tvex_PetLifeSkillForm *vex_PetLifeSkillForm;

// The pet skill window's errand: the trading window created (opened with
// the focus and the modal lock) and shown when none exists. The friend
// button stays hidden unless the pet's deliver or find skill is active.
void OpenPetLifeSkillForm();

} // namespace zu
