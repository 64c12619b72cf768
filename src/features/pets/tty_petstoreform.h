// The pet shop: its stock, kept from the first shop window on, and the window
// in which the player picks a pet by its small picture, sees its figure and
// price, and buys it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/pets/tty_petfigure.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_ScrollButton;
class Tty_PetItemImage;

class Tty_PetStore {
public:
  static constexpr int32_t kCapacity = 100;
  struct TEntry {
    uint16_t ItemId = 0;
    int16_t Value = 0;
    uint8_t Quality = 0;
    int32_t Price = 0;
  };

  int32_t FirstValue = 0;
  int32_t Count = 0;
  std::array<TEntry, kCapacity> Stock{};
  std::array<uint8_t, 4> Marks{};
  int32_t PendingQueue = 0; // 1-based bag entry index, 0 when empty
  uint8_t Flag1 = 0, Flag2 = 1, Flag3 = 1;
  uint8_t Bag = 0;
  int32_t MarkValue = 0;
  int32_t PendingCount = 0;
  int32_t Further1 = 0, Further2 = 0;

  // 0 for kinds of bag 1, 1 for bag 2, 2 for bag 3, 4 for '*', 3 otherwise.
  static uint8_t BagOfKind(uint8_t kind);
  void Clear();
  // False (and nothing added) when the stock is full.
  bool Add(uint16_t itemId, int16_t value, uint8_t quality, int32_t price);
  void ClearMarks();
  // Takes the queued bag entry index and clears bit 0x10 of its entry's
  // state in the stock's bag.
  void PopPending();
  void ClearPending();
};

// The shared stock, created by the first pet shop window.
extern std::unique_ptr<Tty_PetStore> ty_PetStore;

class Tty_PetStoreForm : public Tzu_Form {
public:
  static constexpr int32_t kSpeciesCount = 14;
  static const std::array<int32_t, kSpeciesCount> kSpecies;

  Tty_PetStoreForm();
  ~Tty_PetStoreForm() override;

  int32_t TopRow = 0;
  int32_t RowCount = 0;
  uint8_t VisibleRows = 4;
  uint8_t Selection = 0; // 0 none, else stock index + 1
  int32_t FigureId = 0;
  uint16_t FrameDelay = 150;
  TPetFigureAnim Anim;
  uint8_t Direction = 5;
  uint32_t Price = 0;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *RowUpButton = nullptr;
  Tzu_Button *RowDownButton = nullptr;
  Tzu_ScrollButton *RowThumb = nullptr;
  Tzu_Button *BuyButton = nullptr;
  Tzu_Button *ClearButton = nullptr;
  Tzu_FixedLabel *MoneyLabel = nullptr;
  Tzu_FixedLabel *PriceLabel = nullptr;
  std::array<Tty_PetItemImage *, 20> Cells{};

  void Open();
  void Close();
  void ResetState();
  void FillStock();
  // A click on the stock cell of that index; a cell without a pet does
  // nothing.
  void SelectEntry(int32_t index);
  // The code a 1-based stock position is bought by.
  static int32_t CodeOfSelection(int32_t s);
  void BuyClick();
  void ClearClick();
  void RowUpClick();
  void RowDownClick();
  void RowThumbMoved();
  void PlaceRowThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tty_PetStoreForm *ty_PetStoreForm;

// What the pet shop's openers (NPC effect 38 and the NPC service list) do
// once their refusals passed: the shop created and registered on first use,
// then opened.
void OpenPetStore();

} // namespace zu
