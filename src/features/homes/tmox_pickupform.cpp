/*
 * Shows the numbered menu of a plot or house and the window that answers a rent or sale offer, and
 * turns clicks into server requests, further windows or a refusal in the message line. The menu
 * takes its mode from the plot state, which must hold it before the window is built; one table of
 * layouts and one row list then serve both drawing and hit testing. An offer stores its trade kind
 * in the plot state first, and the answer window reads it again whenever it draws or replies, so
 * the kind must not change while that window is open.
 */
#include "features/homes/tmox_pickupform.h"

#include <vector>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tmox_PickUpForm *mox_PickUpForm = nullptr;
Tmox_TradeAnsForm *mox_TradeAnsForm = nullptr;

namespace {

// Placement of one menu mode: row n, counted from 0, is drawn at startY + n * step. choices stays
// empty for mode 4, whose rows come from the plot state.
struct MenuLayout {
  const char *title;
  int32_t titleX, titleWrap;
  int32_t choiceX, startY, step;
  std::vector<const char *> choices;
};

const MenuLayout &LayoutOf(uint8_t mode) {
  static const MenuLayout kModes[6] = {
      {"请选择授权方式", 33, 168, 18, 45, 25, {"1. 授权给组织所有人", "2. 输入被授权人姓名", "3. 查看授权名单"}},
      {"请选择取消授权方式",
       27,
       216,
       10,
       42,
       25,
       {"1. 取消授权给组织所有人", "2. 输入取消被授权人姓名", "3. 取消全部授权人(不含组织)", "4. 查看授权名单"}},
      {"请选择想放置的招牌",
       21,
       216,
       10,
       45,
       23,
       {"1. 门派招牌", "2. 武器店招牌", "3. 杂货店招牌", "4. 防具店招牌", "5. 木工所招牌", "6. 食堂招牌",
        "7. 不放置招牌"}},
      {"请选择家俱授权使用方式",
       21,
       264,
       10,
       45,
       23,
       {"1. 输入被授权人姓名", "2. 输入取消被授权人姓名", "3. 授权给组织所有人", "4. 取消授权给组织所有人",
        "5. 取消全部授权人使用", "6. 查看授权名单"}},
      {"请点选欲缴纳房税之房子", 33, 264, 18, 45, 25, {}},
      {"请点选要如何处理此空地",
       33,
       264,
       18,
       45,
       25,
       {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税", "4. 我要卖掉此空地给他人"}},
  };
  // A mode above 5 falls back to layout 0, which keeps the index inside the table.
  return kModes[mode <= 5 ? mode : 0];
}

uint8_t MenuModeNow() { return mox_homeHandle ? mox_homeHandle->MenuMode : 0; }

// The rows of the menu: (choice, text) in drawing order.
std::vector<std::pair<int32_t, std::string>> MenuRows(const Tmox_PickUpForm &form) {
  std::vector<std::pair<int32_t, std::string>> rows;
  const uint8_t mode = MenuModeNow();
  if (mode == 4) {
    if (!mox_homeHandle)
      return rows;
    // Plots without a house are skipped but keep their slot number, so a choice can index OwnPlots
    // directly. If only slots 0 and 2 have houses, they are drawn at 45 and 95 with a blank line
    // at 70.
    for (int32_t i = 0; i < form.OwnPlotCount && i < kOwnPlotSlots; ++i) {
      const Rmox_EmptySpace &p = mox_homeHandle->OwnPlots[static_cast<std::size_t>(i)];
      if (p.houseType != 0)
        rows.emplace_back(i, p.address);
    }
    return rows;
  }
  const MenuLayout &l = LayoutOf(mode);
  for (std::size_t i = 0; i < l.choices.size(); ++i)
    rows.emplace_back(static_cast<int32_t>(i + 1), l.choices[i]);
  return rows;
}

// The row offset of a choice: its slot in mode 4, its place otherwise.
int32_t RowIndex(uint8_t mode, int32_t choice) { return mode == 4 ? choice : choice - 1; }

// Translates the layout class of a house type into the code sent with a tax payment: class 7 goes
// out as 4, and a class not listed here as 1.
uint8_t HouseClassCode(int32_t type) {
  switch (HouseLayoutClass(type)) {
  case 1:
    return 3;
  case 4:
    return 2;
  case 5:
    return 5;
  case 7:
    return 4;
  default:
    return 1;
  }
}

// A house deed (item 40840) names a house scene; true when it is a house of
// the plot.
bool DeedOfPlot(uint16_t value, uint16_t plotScene, uint8_t plotNumber) {
  uint16_t scene = 0;
  uint8_t plot = 0;
  // The range test comes first, so PlotOfHouseScene is asked only about values inside the two
  // ranges; 24000 lies in neither. Its outputs are compared only after it has returned true.
  const bool house = (value >= 23001 && value <= 23999) || (value >= 24001 && value <= 24999);
  return house && PlotOfHouseScene(value, scene, plot) && scene == plotScene && plot == plotNumber;
}

bool FieldBattleRuns() { return RO_Fight != nullptr; }

} // namespace

// ---- Tmox_PickUpForm ----

Tmox_PickUpForm::Tmox_PickUpForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  // Read once for the background and the close button, while title and rows read the mode at each
  // drawing. Modes 2 and 3 need the tall form: the seventh row of mode 2 starts at 45 + 6 * 23 =
  // 183, below the 156 where the button sits otherwise.
  const uint8_t mode = MenuModeNow();
  const bool tall = mode == 2 || mode == 3;
  Picture = GuiCanvas().PictureIndex(tall ? "add002" : "add003");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, tall ? 90 : 80, tall ? 198 : 156, 48, 20,
                                                     IsSimplifiedText(false) ? "flw003s" : "flw003");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

Tmox_PickUpForm::~Tmox_PickUpForm() {
  if (mox_PickUpForm == this)
    mox_PickUpForm = nullptr;
}

void Tmox_PickUpForm::ShowModal() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_PickUpForm::Close() {
  // PayHouseTax reads this flag, so it has to run before Close.
  if (zu_CommandForm)
    zu_CommandForm->HousePickFlag = 0;
  formkit::CloseAndFreeWindow(this, mox_PickUpForm);
}

// Hit bands follow the drawn rows: choice 3 of mode 2 has offset 2 * 23 = 46 and covers 91 to 107,
// the 16 pixels of its text. The right edge is 12 pixels per byte of text, measured from the
// window's edge. click matters only in mode 5, where the band for a click starts at 42 instead of
// 45.
int32_t Tmox_PickUpForm::ChoiceAt(int32_t x, int32_t y, bool click) const {
  const uint8_t mode = MenuModeNow();
  const MenuLayout &l = LayoutOf(mode);
  const int32_t start = (mode == 1 || (mode == 5 && click)) ? 42 : 45;
  for (const auto &[choice, text] : MenuRows(*this)) {
    const int32_t offset = RowIndex(mode, choice) * l.step;
    const TRect r =
        Rect(Left + 18, Top + offset + start, Left + 12 * static_cast<int32_t>(text.size()), Top + offset + 61);
    if (r.Contains(x, y))
      return choice;
  }
  return -1;
}

void Tmox_PickUpForm::LeftDown(TShiftState, int32_t x, int32_t y) { Choose(ChoiceAt(x, y, true)); }

// Acts on one choice of the current mode. Requests are skipped when there is no message sender,
// but the menu still closes. Most branches close the menu themselves, so after Close they work
// only with locals and the plot state.
void Tmox_PickUpForm::Choose(int32_t choice) {
  if (!mox_homeHandle)
    return;
  Tmox_homeHandle &h = *mox_homeHandle;
  Tzu_MsgSender *ms = zu_MsgSender.get();
  const uint8_t mode = h.MenuMode;
  const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  std::string data;
  if (choice < 0) {
    // A click beside the choices closes only the furniture menu; elsewhere
    // it does nothing.
    if (mode == 3)
      Close();
    return;
  }
  // InputMode has to be stored before OpenHouseInput, which opens the window in the mode held
  // there. h refers to the plot state, not to this window, so it stays usable after Close.
  auto openInput = [this, &h](uint8_t inputMode) {
    h.InputMode = inputMode;
    Close();
    OpenHouseInput();
  };
  switch (mode) {
  case 0:
    if (choice == 1) {
      Close();
      // An even scene number counts as the second floor, so 23002 is refused and 23001 goes on to
      // the organisation check. Without a scene controller scene is 0, which is even and refused
      // as well.
      if (scene % 2 == 0)
        SystemNote("2楼无法授权给组织");
      else if (!zu_Role || zu_Role->GetOrgId() == 0)
        SystemNote("你并无任何组织 无法使用此指令");
      else if (ms)
        ms->SendLandCommand8(1);
    } else if (choice == 2) {
      openInput(2);
    } else if (choice == 3) {
      if (ms)
        ms->SendLandCommand(7, {});
      Close();
    }
    return;
  case 1:
    if (choice == 1) {
      Close();
      if (ms)
        ms->SendLandCommand8(2);
    } else if (choice == 2) {
      openInput(2);
    } else if (choice == 3) {
      Close();
      if (ms)
        ms->SendLandCommand(6, {});
    } else if (choice == 4) {
      if (ms)
        ms->SendLandCommand(7, {});
      Close();
    }
    return;
  case 2:
    if (choice >= 1 && choice <= 6) {
      // Signboards are stored from 0, so choices 1 to 6 become 0 to 5; the text is then typed in
      // the input window.
      h.SelectedSignboard = static_cast<uint8_t>(choice - 1);
      openInput(4);
    } else if (choice == 7) {
      // Choosing no signboard needs no text, so the request goes out at once with a single 0 byte
      // as its data.
      h.SelectedSignboard = 6;
      h.InputMode = 4;
      Close();
      PutU8(data, 0);
      if (ms)
        ms->SendLandInput(9, data);
    }
    return;
  case 3:
    if (choice == 1 || choice == 2) {
      h.FurnitureAuthChoice = static_cast<uint8_t>(choice);
      openInput(2);
      return;
    }
    // These choices need no typed name and become a short byte string: a request kind, the
    // furniture slot and, for the organisation, 1 to grant or 2 to withdraw. Withdrawing it for
    // slot 5 sends 9, 5, 2.
    if (choice == 3 || choice == 4)
      data = formkit::Bytes({9, h.SelectedFurnitureSlot, choice == 3 ? 1 : 2});
    else if (choice == 5)
      data = formkit::Bytes({13, h.SelectedFurnitureSlot});
    else if (choice == 6)
      data = formkit::Bytes({10, h.SelectedFurnitureSlot});
    if (!data.empty() && ms)
      ms->SendHomeRequest157(data);
    Close();
    return;
  case 4:
    // Must come before Close, which resets the HousePickFlag that the payment depends on.
    PayHouseTax(choice);
    Close();
    return;
  case 5:
    if (choice == 1) {
      // Copied and captured by value because the answer arrives after this menu has closed, when
      // another plot may have been clicked. For the same reason the callback tests zu_MsgSender
      // again instead of using ms. Scene 300 with plot 5 is sent as bytes 44, 1, 5.
      const uint16_t plotScene = h.ClickedScene;
      const uint8_t plot = h.ClickedPlot;
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(0, "你确定要卖掉此空地吗?", [plotScene, plot](bool ok, int32_t) {
          if (!ok || !zu_MsgSender)
            return;
          std::string d;
          PutU16LE(d, plotScene);
          PutU8(d, plot);
          zu_MsgSender->SendLandRequest25(d);
        });
      Close();
    } else if (choice == 2) {
      h.OpenHousePurchase();
      Close();
    } else if (choice == 3) {
      // Rows count from 1. Row 0 means no plot row, and the test below then refuses the payment,
      // although the tax computed for it is 0.
      const uint32_t tax = h.ClickedRow >= 1 ? PlotTableRow(h.ClickedRow).landTax : 0;
      if (zu_Role && h.ClickedRow >= 1 && zu_Role->Money >= tax) {
        PutU16LE(data, h.ClickedScene);
        PutU8(data, h.ClickedPlot);
        if (ms)
          ms->SendLandCommand(30, data);
      } else {
        SystemNote("你的金钱不足, 缴税失败");
      }
      Close();
    } else if (choice == 4) {
      openInput(7);
    }
    return;
  default:
    return;
  }
}

// Pays the tax of the house in one own-plot slot, either once or, with a voucher and the pick flag
// set, through the voucher path that asks for twelve times the tax. Both paths send command 15
// with the same five bytes: item 40840, the first house scene and the class code. Money is only
// checked here, not deducted.
void Tmox_PickUpForm::PayHouseTax(int32_t slot) {
  if (!mox_homeHandle || !zu_Role || slot < 0 || slot >= kOwnPlotSlots)
    return;
  const Rmox_EmptySpace &p = mox_homeHandle->OwnPlots[static_cast<std::size_t>(slot)];
  const Rmox_HomeStyle *style = HomeStyleOf(p.houseType);
  // 64 bits keep 12 * tax from overflowing; a house type without a style counts as tax 0.
  const uint64_t tax = style ? style->houseTax : 0;
  std::string data;
  PutU16LE(data, 40840);
  PutU16LE(data, p.houseScenes[0]);
  PutU8(data, HouseClassCode(p.houseType));
  const bool voucherFlag = zu_CommandForm && zu_CommandForm->HousePickFlag != 0;
  int32_t voucher = -1;
  // The loop does not stop at the voucher, because the deed may lie behind it in the bag. The
  // first voucher found is the one used; the deed is looked for only when the pick flag is set.
  for (int32_t i = 0; i < zu_Role->UsedCount[3] && i < kBagEntries; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[3][i];
    if (voucherFlag && e.ItemId == 40840 && DeedOfPlot(e.Value, p.scene, p.plotNumber))
      DeedFlag = true;
    if (voucher < 0 && e.ItemId == 63063)
      voucher = i;
  }
  const uint64_t money = zu_Role->Money;
  if (voucher < 0 || !voucherFlag) {
    if (money > tax) {
      if (zu_MsgSender)
        zu_MsgSender->SendLandCommand(15, data);
    } else {
      SystemNote("你的金钱不足, 缴税失败");
    }
    return;
  }
  // A tax of 300 needs at least 3600 here. A missing deed is then taken to mean that the loan is
  // still running, and nothing is sent.
  if (money < 12 * tax) {
    SystemNote("你的金钱不足, 缴税失败");
  } else if (!DeedFlag) {
    SystemNote("房贷尚未缴完前 不用缴税");
  } else {
    // The voucher is used up by its own request, sent ahead of the tax command.
    zu_Role->SendUseItem(3, voucher, 0);
    if (zu_MsgSender)
      zu_MsgSender->SendLandCommand(15, data);
  }
}

void Tmox_PickUpForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const uint8_t mode = MenuModeNow();
  const MenuLayout &l = LayoutOf(mode);
  formkit::DrawAt(*this, l.titleX, 20, l.title, 0x001F, l.titleWrap, 12);
}

void Tmox_PickUpForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const uint8_t mode = MenuModeNow();
  const MenuLayout &l = LayoutOf(mode);
  // Worked out once per frame from the same rows that are drawn below; -1 matches no choice, so
  // nothing is highlighted.
  const int32_t hovered = ChoiceAt(handler.MouseX, handler.MouseY, false);
  for (const auto &[choice, text] : MenuRows(*this)) {
    const int32_t y = l.startY + RowIndex(mode, choice) * l.step;
    formkit::DrawAt(*this, l.choiceX, y, text, choice == hovered ? 0xF800 : 0x001F,
                    12 * static_cast<int32_t>(text.size()), 16);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenPlotMenu(int32_t ownPlots, int32_t ownHouses) {
  formkit::EnsureWindow(mox_PickUpForm).OwnPlotCount = ownPlots;
  mox_PickUpForm->OwnHouseCount = ownHouses;
  mox_PickUpForm->ShowModal();
}

// ---- Tmox_TradeAnsForm ----

Tmox_TradeAnsForm::Tmox_TradeAnsForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add001");
  const bool s = IsSimplifiedText(false);
  AcceptButton = formkit::MakeButton<Tzu_Button>(this, 24, 150, 48, 20, s ? "flw002s" : "flw002");
  AcceptButton->OnClick = [this] { Accept(); };
  RefuseButton = formkit::MakeButton<Tzu_Button>(this, 106, 150, 48, 20, s ? "flw003s" : "flw003");
  RefuseButton->OnClick = [this] { Refuse(); };
}

Tmox_TradeAnsForm::~Tmox_TradeAnsForm() {
  if (mox_TradeAnsForm == this)
    mox_TradeAnsForm = nullptr;
}

// For a rent offer scene is a house scene, so SetPlotOfHouseScene must run before CurrentScene and
// CurrentPlot are read for the address. For a sale scene and plot number name the plot directly.
void Tmox_TradeAnsForm::Show(uint16_t scene, uint32_t ownerId, uint8_t plotNumber, uint32_t price) {
  const bool rent = !mox_homeHandle || mox_homeHandle->TradeKind == 0;
  Scene = scene;
  OwnerId = ownerId;
  Price = price;
  PlotNumber = rent ? 0 : plotNumber;
  if (rent && mox_homeHandle) {
    mox_homeHandle->SetPlotOfHouseScene(scene);
    Address = PlotAddress(mox_homeHandle->CurrentScene, mox_homeHandle->CurrentPlot);
  } else {
    Address = PlotAddress(scene, plotNumber);
  }
  const Tzu_Player *p = zu_PlayerManager
                            ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(static_cast<int32_t>(ownerId)))
                            : nullptr;
  // An owner who is not among the known players leaves the name blank; the answer still works,
  // since it carries OwnerId.
  OwnerName = p ? p->GetName() : std::string();
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Repeats the offer's own values with the answer, 1 to accept and 2 to refuse. Rent sends 11 bytes
// as kind 12; a sale adds the plot number after the scene, making 12 bytes as kind 27.
void Tmox_TradeAnsForm::SendAnswer(uint8_t answer) {
  if (!zu_MsgSender)
    return;
  const bool rent = !mox_homeHandle || mox_homeHandle->TradeKind == 0;
  std::string data;
  PutU16LE(data, Scene);
  if (!rent)
    PutU8(data, PlotNumber);
  PutU32LE(data, OwnerId);
  PutU32LE(data, Price);
  PutU8(data, answer);
  zu_MsgSender->SendLandTradeAnswer(rent ? 12 : 27, data);
}

void Tmox_TradeAnsForm::Accept() {
  // Too little money refuses before anything is sent; the money itself
  // changes only by the server's update.
  if (!zu_Role || zu_Role->Money < Price) {
    SystemNote("你的金钱不足, 购买失败");
    return;
  }
  const bool rent = !mox_homeHandle || mox_homeHandle->TradeKind == 0;
  // Taken before Close, since the window's fields should not be read once it is closed.
  const uint16_t scene = Scene;
  SendAnswer(1);
  Close();
  // For a rent the local plot table is updated at once, without waiting for a reply. Either of a
  // plot's two house scenes identifies it.
  if (rent && mox_homeHandle)
    for (Rmox_EmptySpace &r : mox_homeHandle->Plots)
      if (r.houseScenes[0] == scene || r.houseScenes[1] == scene) {
        r.tenantId = static_cast<uint32_t>(zu_Role->RoleId);
        r.instalmentsLeft = 0;
      }
}

void Tmox_TradeAnsForm::Refuse() {
  SendAnswer(2);
  Close();
}

void Tmox_TradeAnsForm::Close() { formkit::CloseAndFreeWindow(this, mox_TradeAnsForm); }

void Tmox_TradeAnsForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const bool rent = !mox_homeHandle || mox_homeHandle->TradeKind == 0;
  formkit::DrawAt(*this, 22, 18, "~房屋租卖确定表格~", 0x001F, 216, 12);
  formkit::DrawAt(*this, 15, 39, "房主", 0x001F, 216, 12);
  formkit::DrawAt(*this, 85, 39, OwnerName, 0x001F, 216, 12);
  // Widened to 64 bits so that a price above 2,147,483,647 is not printed as a negative number.
  const std::string price = IntToStr(int64_t{Price}) + " 两";
  if (rent) {
    formkit::DrawAt(*this, 15, 64, "地址", 0x001F, 216, 12);
    formkit::DrawAt(*this, 20, 85, Address, 0xF800, 216, 12);
    formkit::DrawAt(*this, 15, 108, "租卖价钱", 0x001F, 216, 12);
    formkit::DrawAt(*this, 85, 108, price, 0x001F, 216, 12);
    formkit::DrawAt(*this, 33, 136, "欲租贷请点选确定", 0x001F, 216, 12);
  } else {
    formkit::DrawAt(*this, 15, 64, "租卖价钱", 0x001F, 216, 12);
    formkit::DrawAt(*this, 85, 85, price, 0x001F, 216, 12);
    formkit::DrawAt(*this, 28, 136, "欲买此地请点选确定", 0x001F, 216, 12);
  }
}

void Tmox_TradeAnsForm::Render(Tzu_MenuHandler &handler) {
  // A battle that starts while the offer is open closes it without sending an answer; the return
  // keeps the closed window from being drawn.
  if (FieldBattleRuns()) {
    Close();
    return;
  }
  RenderWindow(handler);
}

void ShowHouseTradeOffer(uint8_t kind, uint16_t scene, uint32_t ownerId, uint8_t plotNumber, uint32_t price) {
  if (FieldBattleRuns() || !mox_homeHandle)
    return;
  // Stored before Show, which reads it to tell rent from sale. A new offer reuses a window that is
  // already open and replaces the values in it.
  mox_homeHandle->TradeKind = kind;
  formkit::EnsureWindow(mox_TradeAnsForm).Show(scene, ownerId, plotNumber, price);
}

void CloseHouseTradeOffer() {
  if (mox_TradeAnsForm)
    mox_TradeAnsForm->Close();
}

} // namespace zu
