// The pet trade: the player whose pet follows him (side 1) hands it over,
// the other player (side 2) offers money and items for it. The server runs
// the trade; the window shows what it reports and sends the players'
// actions. Items are chosen in the item choice window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/pets/rty_itemtype.h"
#include "features/pets/tty_petfigure.h"
#include "gui/widgets/tzu_form.h"
#include "world/role/zu_role.h"

namespace zu {

class Tzu_Button;
class Tzu_FixedLabel;
class Tzu_ScrollButton;
class Tty_ItemSelectForm;
class Tty_PetItemImage;

class Tty_PetTradeForm : public Tzu_Form {
public:
  static constexpr int32_t kListCapacity = 350;
  struct TOfferList {
    std::array<Rty_ItemType, kListCapacity> Entries{};
    int32_t Count = 0;
    void Clear() {
      Entries.fill({});
      Count = 0;
    }
  };

  Tty_PetTradeForm();
  ~Tty_PetTradeForm() override;

  Tzu_Button *CloseButton = nullptr, *PageLeftButton = nullptr, *PageRightButton = nullptr, *ConfirmButton = nullptr,
             *UnconfirmButton = nullptr, *MoneyButton = nullptr, *ItemsButton = nullptr, *RowUpButton = nullptr,
             *RowDownButton = nullptr;
  Tzu_ScrollButton *PageThumb = nullptr;
  Tzu_ScrollButton *RowThumb = nullptr;
  Tzu_FixedLabel *MoneyLabel = nullptr;
  int32_t TrackPicture = -1;
  int32_t TopRow = 0;
  int32_t RowCount = 0;
  int32_t VisibleRows = 6;
  std::array<Tty_PetItemImage *, 12> Cells{};
  uint8_t Page = 1, PageCount = 3;
  int32_t FigureId = 0;
  uint16_t FrameDelay = 150;
  TPetFigureAnim Anim;
  uint8_t Direction = 5;
  std::string OwnerName, OtherName;
  uint8_t Side = 0; // 1 the own character owns the pet, 2 it is the other player
  uint32_t Money = 0;
  TOfferList Items;
  TOfferList Pets;
  TRolePet Pet;
  Tty_ItemSelectForm *ItemSelectForm = nullptr; // created on first use, owned here
  uint8_t TradePending = 0;
  uint8_t Editable = 1;

  void Open(uint8_t side);
  void ResetState();
  void Close();
  // The values of the opening message and both names.
  void SetPetInfo(int32_t species, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue, uint8_t learning,
                  uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t mood, uint8_t health, uint8_t growthPoints,
                  const std::string &ownerName, const std::string &otherName);
  void OfferOwnPet();
  // False when the list had no free place.
  bool AddOffer(uint16_t itemId, uint16_t value, uint8_t quality);
  void RemoveOffer(uint16_t itemId, uint16_t value, uint8_t quality);
  void SetMoney(uint32_t amount);
  void CompleteTrade();
  void CancelTrade();
  // A right click on an offer cell: only a cell that shows an item asks
  // for it back.
  void WithdrawEntry(int32_t index);
  // The first reserved (state 21) entry holding the item returns to state
  // 0; its index, -1 when none was reserved.
  static int32_t ReleaseReservedItem(uint16_t itemId, uint16_t value, uint8_t quality);
  void UpdateRows();

  void CloseClick();
  void ConfirmClick();
  void UnconfirmClick();
  void MoneyClick();
  void MoneyEntered(bool ok, int32_t amount);
  void ItemsClick();
  void PageLeftClick();
  void PageRightClick();
  void PlacePageThumb();
  void PageThumbMoved();
  void RowUpClick();
  void RowDownClick();
  void PlaceRowThumb();
  void RowThumbMoved();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tty_PetTradeForm *ty_PetTradeForm;

// The pet trade command's target pick: the character under the mouse.
void PetTradeTargetPicked();

} // namespace zu
