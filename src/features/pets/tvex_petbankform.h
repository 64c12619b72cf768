// The pet backpack window: one of the player's four bags beside the pet's
// backpack of 4 x 25 cells. A press on an item moves it to the other side at
// once in the client's own model; OK tells the server every move in two
// requests, Cancel takes the moves back. The money window beside it
// deposits silver with the pet or withdraws it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/pets/rty_itemtype.h"
#include "features/pets/tty_petfigure.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ScrollBar;
class Tzu_TabButton;
class Tty_PetItemImage;

class Tvex_PetBankForm : public Tzu_Form {
public:
  static constexpr int32_t kPages = 4, kRows = 25, kCapacity = kPages * kRows;
  static constexpr uint16_t kBackpackItem = 58205;

  Tvex_PetBankForm();
  ~Tvex_PetBankForm() override;

  std::array<int32_t, 4> TopRow{}; // bags 1..4 at 0..3
  std::array<int32_t, 4> ScrollMax{};
  int32_t PetTopRow = 0; // 0..19
  // The pet's cells by column (page) and row.
  std::array<std::array<Rty_ItemType, kRows>, kPages> Storage{};
  int32_t PetItemCount = 0;
  int32_t PetLoad = 0;
  int32_t CarriedWeight = 0;
  std::vector<Rty_ItemType> ToPet, FromPet;
  uint8_t Withdraw = 0, Deposit = 1;
  int32_t PetMoney = 0;
  int32_t FigureId = 0;
  uint8_t Health = 0, Emotion = 0;
  TPetFigureAnim Anim;
  uint8_t Direction = 0;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::array<Tzu_TabButton *, 4> Tabs{};
  std::array<Tty_PetItemImage *, 20> BagCells{};
  std::array<Tty_PetItemImage *, 24> PetCells{};
  Tzu_ScrollBar *BagScroll = nullptr;
  Tzu_ScrollBar *PetScroll = nullptr;

  int32_t CurrentBag() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  int32_t TopRowOf(int32_t bag) const { return bag >= 1 && bag <= 4 ? TopRow[static_cast<std::size_t>(bag - 1)] : 0; }
  // True when a pet cell holds the item (the pet backpack item above all).
  bool HoldsItem(uint16_t itemId) const;

  void Open();
  void LoadPetBag();
  void TabClick();
  void UpdateBagScroll();
  void BagScrolled();
  void PetScrolled();
  void ReadPetValues();
  // The pet's load capacity: the selected pet's (stamina + strength) div 6,
  // 20 more while it carries the pet backpack.
  int32_t PetCapacity() const;
  // A released press on a cell: a bag cell moves its entry to the pet, a
  // pet cell its item to the player.
  void CellReleased(Tty_PetItemImage *cell);
  void MoveToPet(int32_t bag, int32_t index);
  void AddToPet(const Rty_ItemType &item);
  void MoveToPlayer(int32_t column, int32_t row);
  // Moves there and back again (same item id, value and quality) cancel
  // out.
  void DropMatchingMoves();
  void OkClick();
  void UndoMoves();
  void CancelClick();
  void CloseClick();
  // Empties the lists, releases the modal lock, unregisters and frees.
  void Release();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tvex_InputEditForm : public Tzu_Form {
public:
  static constexpr int32_t kPetMoneyLimit = 1000000;

  Tvex_InputEditForm();
  ~Tvex_InputEditForm() override;

  Tzu_Editor *Editor = nullptr;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CloseButton = nullptr;
  int32_t WithdrawX = 330, DepositX = 420;

  // The most the own character may carry after a withdrawal.
  static int64_t PlayerMoneyLimit();
  void OkClick();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

extern Tvex_PetBankForm *vex_PetBankForm;
extern Tvex_InputEditForm *vex_InputEditForm;

// The pet window's backpack button: the window created, registered and
// shown when none is open.
void OpenPetBank();
// True when the cells of the open pet backpack window hold item 58205.
bool PetBagHasBackpack();

} // namespace zu
