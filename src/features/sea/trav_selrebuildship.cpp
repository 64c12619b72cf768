/*
 * Shows a list of the player's ships and carries out one action on the ship that is clicked.
 * WindowMode, set once in FillAndOpen, selects the record layout, the heading and what LeftDown
 * does. Each accepted record adds one entry to every parallel list, so one index describes one
 * ship, while SelectedRow counts from 1. Most actions send a message and close at once; modes 4
 * and 7 ask first and finish in OnSellAnswer or OnPriceEntered, which depend on SelectedRow
 * staying set.
 */
#include <utility>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"

namespace zu {

using namespace sailing;

std::unique_ptr<TRav_SelReBuildShip> Rav_SelReBuildShip;

namespace {

const char *ChoiceActionWord(uint8_t mode) {
  switch (mode) {
  case 1:
    return "改造";
  case 2:
    return "启航";
  case 3:
    return "补给";
  case 4:
  case 7:
    return "变卖";
  case 5:
    return "修理";
  case 6:
    return "装霹雳弹";
  default:
    return "";
  }
}

void SetPendingShipValue(int32_t v) {
  if (zu_CommandForm)
    zu_CommandForm->PendingShipValue = v;
}

} // namespace

// A new window is built each time, which matters because FillAndOpen appends to the lists without
// clearing them.
void OpenShipChoice(uint8_t mode, const std::string &payload) {
  TRav_SelReBuildShip::CloseAndFree();
  Rav_SelReBuildShip = std::make_unique<TRav_SelReBuildShip>();
  formkit::Register(Rav_SelReBuildShip.get());
  Rav_SelReBuildShip->FillAndOpen(mode, payload);
}

TRav_SelReBuildShip::TRav_SelReBuildShip() {
  SetBounds(300, 144, 254, 240);
  SetBorderWidth(8);
  UseFrameStyle2();
  background_ = Canvas().PictureIndex("ash002");
  Picture = background_;
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(219, 3, 16, 16);
  CloseButton->Picture = Canvas().PictureIndex("cls002");
  // The click handler does the closing, so the button is told not to hide its owner itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  Enabled = true;
  SetVisible(true);
}

TRav_SelReBuildShip::~TRav_SelReBuildShip() = default;

// Modes 1 and 6 send no ship byte and end each record with a damage byte. The others start with
// the ship byte, and modes 4, 5 and 7 end with a 32-bit amount. A four-letter name in single bytes
// thus makes a 7-byte record in mode 2 and an 11-byte one in mode 4.
void TRav_SelReBuildShip::FillAndOpen(uint8_t mode, const std::string &payload) {
  WindowMode = mode;
  ByteReader r(payload);
  while (r.remaining() > 0) {
    int32_t shipByte = 0;
    if (mode != 1 && mode != 6)
      shipByte = r.u8();
    const uint8_t kind = r.u8();
    const uint8_t n = r.u8();
    std::string name = r.bytes(n);
    int32_t damaged = 0, money = 0;
    if (mode == 1 || mode == 6)
      damaged = r.u8();
    else if (mode == 4 || mode == 5 || mode == 7)
      money = r.i32();
    // Checked before anything is stored, so a cut-off record or an unknown kind ends the list
    // without leaving the parallel lists at different lengths.
    if (!r.ok() || kind < 1 || kind > 8)
      break;
    Kinds.push_back(kind);
    KindNames.push_back(ShipKindName(kind));
    ShipNames.push_back(std::move(name));
    ShipBytes.push_back(shipByte);
    DamagedFlags.push_back(damaged);
    RepairCosts.push_back(mode == 5 ? money : 0);
    ValueTexts.push_back(mode == 4 || mode == 7 ? "价值:" + IntToStr(money) + " 两" : std::string());
  }
  Title = std::string("请选择要") + ChoiceActionWord(mode) + "的船只";
  if (mode == 7 && Rav_Form)
    Rav_Form->LineValues.clear();
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_SelReBuildShip::CloseAndFree() {
  if (!Rav_SelReBuildShip)
    return;
  TRav_SelReBuildShip *w = Rav_SelReBuildShip.release();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::QueueFree(w);
}

// Rows are 25 apart but only 16 high, so a click in the gap between two names selects nothing. The
// second row starts at Top + 105. Render repeats this geometry, and the two must match or the
// highlight and the click will disagree.
int32_t TRav_SelReBuildShip::RowAt(int32_t x, int32_t y) const {
  for (std::size_t i = 0; i < ShipNames.size(); ++i) {
    const int32_t top = Top + 80 + 25 * static_cast<int32_t>(i);
    if (Within(x, y, Left + 17, top, Left + 264, top + 16))
      return static_cast<int32_t>(i) + 1;
  }
  return -1;
}

void TRav_SelReBuildShip::LeftDown(TShiftState, int32_t x, int32_t y) {
  // Cleared first, so a click that misses every row leaves no old choice for a later answer to act
  // on.
  SelectedRow = -1;
  const int32_t row = RowAt(x, y);
  if (row < 1)
    return;
  SelectedRow = row;
  const std::size_t i = static_cast<std::size_t>(row - 1);
  const int32_t kind = Kinds[i];
  const int32_t shipByte = ShipBytes[i];
  switch (WindowMode) {
  case 1:
    // These two refusals leave the window open for another choice, whereas too little money closes
    // it.
    if (kind == 7) {
      SystemNote("幽灵船不能改造");
      return;
    }
    if (DamagedFlags[i] == 1) {
      SystemNote("待修复，修理好才能改造");
      return;
    }
    if (OwnMoney() < 10000) {
      SystemNote("改造费要一万元，身上钱不够");
    } else {
      SendShip(10, U8(row));
      SetPendingShipValue(OwnRole());
      EnsureBuildShip();
    }
    CloseAndFree();
    return;
  case 2:
  case 3:
    // The ship byte from the payload identifies the ship here; modes 1, 6 and 7 send the row
    // number instead, so the list order must stay as received.
    SendShip(WindowMode == 2 ? 12 : 25, U8(shipByte));
    SetPendingShipValue(kind);
    CloseAndFree();
    return;
  case 4:
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "你的船" + ValueTexts[i] + "，确定要卖吗？", [](bool ok, int32_t tag) {
        if (Rav_SelReBuildShip)
          Rav_SelReBuildShip->OnSellAnswer(ok, tag);
      });
    return;
  case 5:
    // The window closes after a refusal as well as after the request is sent.
    if (kind == 7)
      SystemNote("幽灵船不能修复");
    else if (OwnMoney() < static_cast<uint32_t>(RepairCosts[i]))
      SystemNote("修理费要" + IntToStr(RepairCosts[i]));
    else
      SendShip(45, U8(shipByte));
    CloseAndFree();
    return;
  case 6:
    if (kind == 7)
      SystemNote("幽灵船不能补给弹药");
    else if (kind == 8)
      SystemNote("爆炸船不能补给弹药");
    else
      SendShip(53, U8(row));
    CloseAndFree();
    return;
  case 7:
    if (kind > 3) {
      SystemNote("此等级的船不能寄卖");
      return;
    }
    if (zu_TextInputForm) {
      // The input form is shared, so its length limit is narrowed to 8 for this question and put
      // back to 16 in OnPriceEntered. The highest accepted price, 12000000, has exactly 8 digits.
      if (zu_TextInputForm->Editor)
        zu_TextInputForm->Editor->SetMaxLength(8);
      zu_TextInputForm->AskNumber("请输入要卖" + KindNames[i] + "_" + ShipNames[i] + "」号的价钱", 0,
                                  [](bool ok, int32_t number) {
                                    if (Rav_SelReBuildShip)
                                      Rav_SelReBuildShip->OnPriceEntered(ok, number);
                                  });
    }
    return;
  default:
    return;
  }
}

// The row is checked again because the answer comes after the click. Declining makes this window
// modal again so another ship can be picked.
void TRav_SelReBuildShip::OnSellAnswer(bool ok, int32_t) {
  if (ok && SelectedRow >= 1 && SelectedRow <= static_cast<int32_t>(ShipBytes.size())) {
    SendShip(28, U8(ShipBytes[static_cast<std::size_t>(SelectedRow - 1)]));
    CloseAndFree();
    return;
  }
  formkit::Modal(true, this);
}

// The editor limit is restored before the answer is judged, so cancelling restores it too. A price
// from 0 to 12000000 is sent with the row; anything else confirmed gives a note, and the list
// stays open.
void TRav_SelReBuildShip::OnPriceEntered(bool ok, int32_t number) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  if (ok && number >= 0 && number <= 12000000 && SelectedRow >= 1) {
    SendShip(65, U8(SelectedRow) + I32(number));
    CloseAndFree();
    return;
  }
  if (ok)
    SystemNote("金额不正确");
  formkit::Modal(true, this);
}

void TRav_SelReBuildShip::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  formkit::PutText(kFontSmall, Left + 50, Top + 25, 0, 0x0540, 0, 300, 20, Title);
  formkit::PutText(kFontSmall, Left + 50, Top + 50, 0, 0x0015, 0, 100, 20, "船类");
  formkit::PutText(kFontSmall, Left + 162, Top + 50, 0, 0x0015, 0, 100, 20, "船号");
}

// The background is painted first, then the rows over it, then the child controls. Hovering is
// worked out from the pointer at each call, so no highlight state is stored.
void TRav_SelReBuildShip::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  for (std::size_t i = 0; i < ShipNames.size(); ++i) {
    const int32_t y = Top + 80 + 25 * static_cast<int32_t>(i);
    const bool over = Within(handler.MouseX, handler.MouseY, Left + 17, y, Left + 264, y + 16);
    if (over) {
      formkit::PutText(kFontSmall, Left + 17, y, 0, 0x07FF, 0x001F, 128, 20, KindNames[i]);
      formkit::PutText(kFontSmall, Left + 112, y, 0, 0x07FF, 0x001F, 128, 20, ShipNames[i]);
      if (WindowMode == 4)
        formkit::PutText(kFontSmall, handler.MouseX + 20, handler.MouseY, 0, 0xFFFF, 0xF800, 128, 20, ValueTexts[i]);
    } else {
      formkit::PutText(kFontSmall, Left + 17, y, 0, 0x001F, 0, 128, 20, KindNames[i]);
      // The damage colour appears in mode 1 only, and not while the pointer is on the row.
      const bool damaged = WindowMode == 1 && DamagedFlags[i] == 1;
      formkit::PutText(kFontSmall, Left + 112, y, 0, damaged ? 0xF800 : 0x001F, 0, 128, 20, ShipNames[i]);
    }
  }
  if (Within(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
