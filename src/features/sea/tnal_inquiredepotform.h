// The sea headquarters' depot: for each of the five facility items of the
// sea-zone defence, how many exist in all (placed in the sea zone and in
// stock) and how many are left in stock, on two pages of ten lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Label;

class TNAL_InquireDepotForm : public Tzu_Form {
public:
  // Rows 0..4: stock items 49053..49057, facility kinds 30, 40, 20, 50, 60.
  static constexpr std::array<const char *, 5> kNames = {"炮塔碉堡", "炮台", "水闸门", "大水雷", "小水雷"};
  static constexpr std::array<uint8_t, 5> kKinds = {30, 40, 20, 50, 60};

  struct TRow {
    uint16_t Placed = 0;
    uint16_t Stock = 0;
    uint16_t Total = 0;
  };

  TNAL_InquireDepotForm();
  ~TNAL_InquireDepotForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *PageUpButton = nullptr;
  Tzu_Button *PageDownButton = nullptr;
  Tzu_Label *Caption = nullptr;
  std::array<std::string, 20> Lines;
  uint8_t Page = 0;
  std::array<TRow, 5> Rows{};

  // The facilities of the stored list (count u16 and 9-byte records) per
  // kind.
  void CountPlaced(const std::string &layout);
  // 7-byte records: item id u16, three bytes not read, count u16.
  void SetStock(const std::string &payload);
  void BuildLines();
  void Open();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TNAL_InquireDepotForm *NAL_InquireDepotForm;

// The depot command: the window is created and registered when missing,
// then the stock is asked for (166/6).
void AskDepotStock();
// Message 194 sub-code 2 while the depot window is there: its stock, and
// the window opens. False without the window.
bool ShowDepotStock(const std::string &payload);

} // namespace zu
