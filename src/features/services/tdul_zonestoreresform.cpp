/*
 * Shows a shop window in which the player sets amounts of four materials and orders them in one
 * message. Each plus or minus button runs Step, which changes one amount and recomputes
 * OrderTotal; Paint shows both, and Buy compares the total with the money carried before it sends
 * the bytes built by OrderGroups. ActiveMaterialForm is the shared handle to the window:
 * OpenMaterialStore fills it, and both Close and FreeMaterialStore take the window out of the form
 * system before it is freed.
 */
#include "features/services/tdul_zonestoreresform.h"

#include <cstdint>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

TDul_ZoneStoreResForm *ActiveMaterialForm = nullptr;

namespace {

// Unit prices of stone, charcoal, steel and wood.
constexpr uint8_t kMaterialPrices[4] = {1, 1, 1, 1};
// Material codes on the wire.
constexpr uint8_t kStoneCode = 2, kCharcoalCode = 4, kSteelCode = 3, kWoodCode = 1;

} // namespace

TDul_ZoneStoreResForm::TDul_ZoneStoreResForm() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add010");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  BuyButton = formkit::MakeButton<Tzu_Button>(this, 95, 280, 56, 30, "Buy002");
  BuyButton->OnClick = [this] { Buy(); };
  // Builds the two buttons of one row; the member pointers let one lambda serve all four
  // materials. Paint puts the amount at x 140, between the buttons at 120 and 200.
  const auto pair = [this](int32_t y, Tzu_Button *&more, Tzu_Button *&less, void (TDul_ZoneStoreResForm::*up)(),
                           void (TDul_ZoneStoreResForm::*down)()) {
    more = formkit::MakeButton<Tzu_Button>(this, 120, y, 12, 12, "scr007");
    more->OnClick = [this, up] { (this->*up)(); };
    less = formkit::MakeButton<Tzu_Button>(this, 200, y, 12, 12, "scr008");
    less->OnClick = [this, down] { (this->*down)(); };
  };
  pair(33, StoneMore, StoneLess, &TDul_ZoneStoreResForm::StoneUp, &TDul_ZoneStoreResForm::StoneDown);
  pair(53, CharcoalMore, CharcoalLess, &TDul_ZoneStoreResForm::CharcoalUp, &TDul_ZoneStoreResForm::CharcoalDown);
  pair(73, SteelMore, SteelLess, &TDul_ZoneStoreResForm::SteelUp, &TDul_ZoneStoreResForm::SteelDown);
  pair(93, WoodMore, WoodLess, &TDul_ZoneStoreResForm::WoodUp, &TDul_ZoneStoreResForm::WoodDown);
  for (int32_t i = 0; i < Children.Count(); ++i)
    Children.Get(i)->SetEnabled(true);
  SetVisible(true);
}

TDul_ZoneStoreResForm::~TDul_ZoneStoreResForm() {
  if (ActiveMaterialForm == this)
    ActiveMaterialForm = nullptr;
}

void TDul_ZoneStoreResForm::ShowModal() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Taking the amount by reference lets the eight Up and Down methods share this code. A step down
// from 0 gives -10000, which is set back to 0.
void TDul_ZoneStoreResForm::Step(int32_t &amount, int32_t by) {
  amount += by;
  if (amount < 0)
    amount = 0;
  ComputeTotal();
}

// Has to run after a change of any amount, because Buy and Paint read the stored OrderTotal. With
// every price at 1, 20000 stone and 10000 wood give 30000.
void TDul_ZoneStoreResForm::ComputeTotal() {
  const int64_t total = int64_t{kMaterialPrices[0]} * StoneAmount + int64_t{kMaterialPrices[1]} * CharcoalAmount +
                        int64_t{kMaterialPrices[2]} * SteelAmount + int64_t{kMaterialPrices[3]} * WoodAmount;
  OrderTotal = static_cast<int32_t>(total);
}

std::string TDul_ZoneStoreResForm::OrderGroups() const {
  std::string d;
  // Appends five bytes, the code and then the amount with its low byte first: 20000 stone becomes
  // 02 20 4E 00 00. A material with amount 0 is left out, so an order of nothing gives an empty
  // string.
  const auto group = [&d](uint8_t code, int32_t amount) {
    if (amount == 0)
      return;
    d += static_cast<char>(code);
    PutU32LE(d, static_cast<uint32_t>(amount));
  };
  group(kStoneCode, StoneAmount);
  group(kCharcoalCode, CharcoalAmount);
  group(kSteelCode, SteelAmount);
  group(kWoodCode, WoodAmount);
  return d;
}

void TDul_ZoneStoreResForm::Buy() {
  // Without an own character the money counts as 0, so a total above 0 is refused. A refusal keeps
  // the window open with its amounts, which can then be lowered.
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  if (OrderTotal >= 0 && money < static_cast<uint32_t>(OrderTotal)) {
    SystemNote("金钱不足");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(15, 0, OrderGroups());
  Close();
}

void TDul_ZoneStoreResForm::Close() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  // Cleared before the free is queued, so that an OpenMaterialStore call in between builds a new
  // window instead of reusing this one. The free is queued because Close runs inside the click
  // handler of a button that belongs to this window.
  if (ActiveMaterialForm == this)
    ActiveMaterialForm = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::QueueFree(this); // frees this window: nothing may follow
}

void TDul_ZoneStoreResForm::Paint() {
  GuiCanvas().DrawPicture(Picture, false, Left, Top);
  const auto put = [this](int32_t x, int32_t y, uint16_t colour, const std::string &text) {
    formkit::PutText(kFontSmall, Left + x, Top + y, 0, colour, 0, 200, 20, text);
  };
  put(20, 15, 0x07FF, "材料   价格      数量");
  // Names, prices and amounts are matched by index alone, so all three must keep the order stone,
  // charcoal, steel, wood.
  static const char *const kNames[4] = {"石头", "炭火", "钢铁", "木材"};
  const int32_t amounts[4] = {StoneAmount, CharcoalAmount, SteelAmount, WoodAmount};
  for (int32_t row = 0; row < 4; ++row) {
    put(20, 40 + 20 * row, 0xFFE0, kNames[row]);
    put(85, 40 + 20 * row, 0xFFFF, IntToStr(kMaterialPrices[row]));
    put(140, 40 + 20 * row, 0xFFFF, IntToStr(amounts[row]));
  }
  put(20, 130, 0x07FF, "总价:  " + IntToStr(OrderTotal));
  put(20, 160, 0x07FF, "身上金钱:  " + Format("%u", zu_Role ? zu_Role->Money : 0u));
}

void TDul_ZoneStoreResForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Painted before the base class renders, so that what the base draws lies on top of the picture.
  Paint();
  Tzu_Form::Render(handler);
}

void OpenMaterialStore() {
  // A window that is still open is reused together with the amounts already chosen in it.
  if (!ActiveMaterialForm)
    ActiveMaterialForm = new TDul_ZoneStoreResForm();
  ActiveMaterialForm->SetVisible(true);
  ActiveMaterialForm->ShowModal();
  formkit::Register(ActiveMaterialForm);
}

void FreeMaterialStore() {
  if (!ActiveMaterialForm)
    return;
  TDul_ZoneStoreResForm *w = ActiveMaterialForm;
  // The window is deleted at once here, so it must leave the modal state and the form list first.
  // Its destructor then resets ActiveMaterialForm.
  formkit::Modal(false, w);
  formkit::Unregister(w);
  delete w;
}

} // namespace zu
