/*
 * Draws the house window for the keeper and the item cells that this window shares with the two
 * stall windows. The house command first refreshes the plot state in mox_homeHandle, checks the
 * keeper and then opens the window. Render rebuilds the furniture list from bag 3 before it
 * renders the children, so the cells read a fresh list through Entry. A cell holds no item of its
 * own: the first byte of the handle's ImageContext picks the source, 1 for this window's list, 2
 * for the buy offers and 3 for the chosen purchases. Buttons and stall clicks store a mode on the
 * handle before they open a menu, question or input.
 */
#include "features/homes/tmox_homeattform.h"

#include "features/trade/tvex_kdraw.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "features/homes/tmox_chandleryform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_pickupform.h"
#include "features/homes/tmox_regraterform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no window exists; the destructor and Close go through this pointer, and the cells
// test it before they read the list.
Tmox_homeAttForm *mox_homeAttForm = nullptr;

namespace {

// Indexed by item id minus 49501, so the order of the entries matters: item 49503 is at index 2
// and belongs to group 8.
constexpr uint8_t kFurnitureGroups[22] = {1,  2,  8,  7,  22, 3,  4,  6,  5,  19, 18,
                                          12, 11, 20, 21, 14, 13, 16, 15, 10, 9,  17};

const char *Variant(const char *name, const char *simplified) { return IsSimplifiedText(false) ? simplified : name; }

// Without a handle the context is {0, 0}, which matches no source, so the cells come out empty.
std::array<uint8_t, 2> Context() { return mox_homeHandle ? mox_homeHandle->ImageContext : std::array<uint8_t, 2>{}; }

void SetContext(uint8_t c) {
  if (mox_homeHandle)
    mox_homeHandle->ImageContext = {c, 1};
}

// The buy offer a cell was clicked on, held by the handle for the question
// that follows.
void HoldBuyOffer(Tmox_homeHandle &h, const TBuyOffer &o) {
  h.BuySlot = o.slotNumber;
  h.BuyItemId = o.itemId;
  h.BuyName = o.name;
  h.BuyCount = o.quantity;
  h.BuyTotal = o.amount;
}

} // namespace

// The range check guards the table index; the 0 for other items also serves RebuildFurnitureList
// as the test for what is furniture.
uint8_t FurnitureGroupOfItem(uint16_t itemId) {
  if (itemId < 49501 || itemId > 49522)
    return 0;
  return kFurnitureGroups[itemId - 49501];
}

// ---- Tmox_FurnitureItemImage ----

Tmox_FurnitureItemImage::Tmox_FurnitureItemImage(Tzu_GrBasic *owner, int32_t column, int32_t row)
    : Tzu_Image(owner), Column(column), Row(row) {}

// The same cell class serves two grids. The house window has 4 columns and scrolls, so with
// FirstRow 2 the cell at row 1, column 3 shows list index (2 + 1) * 4 + 3 = 15. The stall windows
// have 2 columns and 12 fixed slots, so row 5, column 1 is slot 11. An index past the end or a
// missing window leaves the result zeroed, and item id 0 means an empty cell.
Tmox_FurnitureItemImage::Shown Tmox_FurnitureItemImage::Entry() const {
  Shown s;
  const auto c = Context();
  const std::size_t slot = static_cast<std::size_t>(Row * 2 + Column);
  if (c[0] == 1 && mox_homeAttForm) {
    const int32_t i = (mox_homeAttForm->FirstRow + Row) * 4 + Column;
    if (i >= 0 && i < static_cast<int32_t>(mox_homeAttForm->Furniture.size()) && i < Tmox_homeAttForm::kMaxFurniture) {
      const TFurnitureEntry &e = mox_homeAttForm->Furniture[static_cast<std::size_t>(i)];
      s = {e.itemId, static_cast<uint16_t>(e.value), e.quality, static_cast<int32_t>(e.extra)};
    }
  } else if (c[0] == 2 && mox_RegraterForm && slot < 12) {
    const TBuyOffer &o = mox_RegraterForm->Slots[slot];
    s = {o.itemId, o.value, o.extra, o.price};
  } else if (c[0] == 3 && mox_Chandlery_BuyerForm && slot < 12) {
    const TStallGoods &g = mox_Chandlery_BuyerForm->Purchases[slot];
    s = {g.itemId, g.value, g.quality, g.price};
  }
  return s;
}

// Looks the entry up anew at each paint, so a changed list or context shows without any notice to
// the cell. An empty cell returns before the icon and the hover hint, and ShownValue and
// ShownExtra then keep their last values.
void Tmox_FurnitureItemImage::Paint() {
  const Shown s = Entry();
  Empty = s.itemId == 0;
  if (Empty)
    return;
  ShownValue = s.value;
  ShownExtra = static_cast<uint32_t>(s.extra);
  const TPoint o = Origin();
  GuiCanvas().DrawItemIcon(o.X + Left, o.Y + Top, true, s.itemId);
  if (Hover.Due(false))
    ShowItemInfo(s.itemId, s.value, s.quality, o.X + Left, o.Y + Top, s.extra);
}

void Tmox_FurnitureItemImage::Render(Tzu_MenuHandler &handler) { RenderWidget(handler); }

void Tmox_FurnitureItemImage::MouseEnter() { Hover.Enter(); }

void Tmox_FurnitureItemImage::MouseLeave() { Hover.Leave(); }

// In context 1 a click picks furniture to place in the house; in context 2 it answers a buy offer,
// which is for visitors and refused to the keeper. In context 3 a left click does nothing.
void Tmox_FurnitureItemImage::LeftDown(TShiftState, int32_t, int32_t) {
  if (!mox_homeHandle)
    return;
  Tmox_homeHandle &h = *mox_homeHandle;
  const auto c = Context();
  if (c[0] == 1) {
    Selected = true;
    // The group must be read before Close below, since Entry needs the window's list. An empty
    // cell gives group 0.
    ChosenGroup = FurnitureGroupOfItem(Entry().itemId);
    if (VEX_KDraw)
      VEX_KDraw->RequestLayoutEdit(static_cast<uint8_t>(ChosenGroup));
    // Close comes last because the window owns this cell; no member is touched after it.
    if (mox_homeAttForm)
      mox_homeAttForm->Close();
    return;
  }
  if (c[0] != 2 || !mox_RegraterForm)
    return;
  if (h.IsKeeper()) {
    SystemNote("你是收购摊主人 无法点选此栏位左键");
    return;
  }
  // The mode and the offer are stored before the question opens. An empty slot stores its zeroed
  // offer too, but opens no question.
  h.QuestionMode = 3;
  const TBuyOffer &o = mox_RegraterForm->Slots[static_cast<std::size_t>(Row * 2 + Column)];
  HoldBuyOffer(h, o);
  if (o.itemId != 0)
    OpenHouseQuestion();
}

// The keeper's counterpart of the left click on a buy offer. Here the question opens for an empty
// slot as well, with item id 0 held by the handle.
void Tmox_FurnitureItemImage::RightDown(TShiftState, int32_t, int32_t) {
  if (!mox_homeHandle || Context()[0] != 2 || !mox_RegraterForm)
    return;
  Tmox_homeHandle &h = *mox_homeHandle;
  if (!h.IsKeeper()) {
    SystemNote("你不是收购摊主人 无法点选此栏位右键");
    return;
  }
  h.QuestionMode = 4;
  const TBuyOffer &o = mox_RegraterForm->Slots[static_cast<std::size_t>(Row * 2 + Column)];
  HoldBuyOffer(h, o);
  OpenHouseQuestion();
}

// ---- Tmox_homeAttForm ----

Tmox_homeAttForm::Tmox_homeAttForm() {
  SetBounds(135, 58, 535, 421);
  Picture = GuiCanvas().PictureIndex("pad001");
  HousePicture = GuiCanvas().PictureIndex("home07");
  // One row per command button. The actions are plain function pointers, so they capture nothing
  // and reach the state through the globals.
  struct ButtonSpec {
    const char *plain, *simplified;
    int32_t x, y, simplifiedY, w, h;
    void (*action)();
  };
  // The actions use mox_homeHandle without a test of their own; the OnClick wrapper below tests it
  // before it calls them. A new row can rely on that, but an action called from elsewhere can't.
  static const ButtonSpec kButtons[] = {
      {"home01", "home01s", 72, 364, 364, 56, 20,
       [] {
         mox_homeHandle->InputMode = 0;
         OpenHouseInput();
       }},
      {"home02", "home02s", 138, 364, 364, 56, 20,
       [] {
         if (zu_OKCancelForm)
           zu_OKCancelForm->AskWithTag(0, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)",
                                       [](bool ok, int32_t) {
                                         if (ok && zu_MsgSender)
                                           zu_MsgSender->SendLandRequest3();
                                       });
       }},
      {"home03", "home03s", 205, 364, 364, 56, 20,
       [] {
         mox_homeHandle->MenuMode = 0;
         OpenPlotMenu();
       }},
      {"home04", "home04s", 280, 364, 364, 56, 20,
       [] {
         mox_homeHandle->MenuMode = 1;
         OpenPlotMenu();
       }},
      {"home06", "home06s", 419, 364, 362, 48, 20,
       [] {
         mox_homeHandle->QuestionMode = 2;
         OpenHouseQuestion();
       }},
      {"home08", "home08s", 351, 362, 362, 56, 20,
       [] {
         mox_homeHandle->MenuMode = 2;
         OpenPlotMenu();
       }},
      {"Market14", "Market15", 172, 390, 390, 56, 20,
       [] {
         if (zu_MsgSender)
           zu_MsgSender->SendLandRequest10(formkit::Bytes({1}));
       }},
      {"home09", "home09s", 314, 390, 390, 56, 20,
       [] {
         if (zu_MsgSender)
           zu_MsgSender->SendLandRequest10(formkit::Bytes({2}));
       }},
  };
  const bool s = IsSimplifiedText(false);
  // The text mode is read once here, so the pictures and heights of the buttons stay as they were
  // when the window was built.
  for (const ButtonSpec &b : kButtons) {
    auto *button =
        formkit::MakeButton<Tzu_Button>(this, b.x, s ? b.simplifiedY : b.y, b.w, b.h, Variant(b.plain, b.simplified));
    auto action = b.action;
    button->OnClick = [action] {
      if (mox_homeHandle)
        action();
    };
  }
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 463, 36, 16, 16, "cls002");
  // The button must not hide the window by itself, because Close also has to free it and clear the
  // global pointer.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  formkit::MakeButton<Tzu_Button>(this, 222, 226, 16, 20, "pad002")->OnClick = [this] { ScrollUp(); };
  formkit::MakeButton<Tzu_Button>(this, 222, 323, 16, 20, "pad003")->OnClick = [this] { ScrollDown(); };
  formkit::MakeButton<Tzu_Button>(this, 269, 322, 21, 18, "pad004")->OnClick = [this] { PrevPage(); };
  formkit::MakeButton<Tzu_Button>(this, 465, 322, 21, 18, "pad005")->OnClick = [this] { NextPage(); };
  VThumb = formkit::MakeButton<Tzu_ScrollButton>(this, 218, 250, 10, 10, "scr003");
  VThumb->Axis = 1;
  // The track 250 to 305 is repeated in PlaceThumb; change both together.
  VThumb->SetMinPos(250);
  VThumb->SetMaxPos(305);
  HThumb = formkit::MakeButton<Tzu_ScrollButton>(this, 293, 320, 10, 10, "scr003");
  HThumb->Axis = 0;
  HThumb->SetMinPos(293);
  HThumb->SetMaxPos(448);
  // Images is filled row by row, r * 4 + c, the same order in which Entry maps cells to the
  // furniture list.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      auto *img = new Tmox_FurnitureItemImage(this, c, r);
      img->SetBounds(58 + 40 * c, 225 + 40 * r, 36, 36);
      img->SetVisible(true);
      Images[static_cast<std::size_t>(r * 4 + c)] = img;
    }
  // Points the shared cells at this window's furniture list. The context belongs to the handle,
  // not to the window, so it applies to all cells of this class at once.
  SetContext(1);
}

// Clears the global only if it still points here, so destroying an old window can't drop a newer
// one.
Tmox_homeAttForm::~Tmox_homeAttForm() {
  if (mox_homeAttForm == this)
    mox_homeAttForm = nullptr;
}

void Tmox_homeAttForm::Open() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_homeAttForm::Close() { formkit::CloseAndFreeWindow(this, mox_homeAttForm); }

// Throws rather than drops the entry; RebuildFurnitureList tests the size first and so never meets
// the throw.
void Tmox_homeAttForm::AddFurniture(uint16_t itemId, int16_t value, uint8_t quality, uint32_t extra) {
  if (Furniture.size() >= kMaxFurniture)
    throw ERangeError("furniture list full");
  Furniture.push_back({itemId, value, quality, extra});
}

// Keeps the furniture among the used entries of bag 3, in bag order, and stops adding at
// kMaxFurniture. The casts to the entry's types keep the bits, and Entry casts them back.
void Tmox_homeAttForm::RebuildFurnitureList() {
  Furniture.clear();
  if (zu_Role)
    for (int32_t i = 0; i < zu_Role->UsedCount[3] && i < kBagEntries; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (FurnitureGroupOfItem(e.ItemId) != 0 && Furniture.size() < kMaxFurniture)
        AddFurniture(e.ItemId, static_cast<int16_t>(e.Value), e.Extra, static_cast<uint32_t>(e.ListPrice));
    }
  const int32_t n = static_cast<int32_t>(Furniture.size());
  VisibleRows = 3;
  // Two rows are added to the filled ones so that the last filled row can scroll to the top. Nine
  // items give 2 + 2 + 1 = 5 rows, so FirstRow goes up to 2, the row of the ninth item.
  Rows = n / 4 + 2 + (n % 4 != 0 ? 1 : 0);
  // Pulls the view back when items have left the bag. With no items Rows is 2 and the difference
  // is -1, hence the floor of 0.
  if (FirstRow > Rows - VisibleRows)
    FirstRow = std::max(0, Rows - VisibleRows);
}

// Multiplies before dividing to keep the integer steps fine: 5 rows with FirstRow 1 give 250 + 55
// * 1 / 2 = 277. The test also keeps the divisor above zero.
void Tmox_homeAttForm::PlaceThumb() {
  if (Rows > VisibleRows)
    VThumb->SetTop(250 + (305 - 250) * FirstRow / (Rows - VisibleRows));
}

void Tmox_homeAttForm::ScrollUp() {
  if (FirstRow >= 1)
    --FirstRow;
  PlaceThumb();
}

// Rows comes from the last rebuild; before the first Render it is 0 and the view can't move.
void Tmox_homeAttForm::ScrollDown() {
  if (FirstRow < Rows - VisibleRows)
    ++FirstRow;
  PlaceThumb();
}

// Page stays within 1..PageCount, and the thumb goes back to the left end of its track on either
// page button.
void Tmox_homeAttForm::PrevPage() {
  Page = std::max(1, Page - 1);
  HThumb->SetLeft(293);
}

void Tmox_homeAttForm::NextPage() {
  Page = std::min(PageCount, Page + 1);
  HThumb->SetLeft(293);
}

void Tmox_homeAttForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_homeAttForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const Tmox_homeHandle *h = mox_homeHandle.get();
  const int32_t t = h ? h->CurrentType : 0;
  if (t >= 1) {
    // The house pictures lie on one sheet, seven in a row, 170 by 113 pixels each. Type 9 is in
    // row 1, whose first type is 8, so its cell starts at (170, 113). Type 0 draws no picture.
    const int32_t row = t <= 7 ? 0 : t <= 14 ? 1 : 2;
    const int32_t first = row == 0 ? 1 : row == 1 ? 8 : 15;
    GuiCanvas().DrawPictureRect(HousePicture, true, Bounds(170 * (t - first), 113 * row, 170, 113), 192, 120);
  }
  // Must run before RenderChildren, which paints the cells from this list.
  RebuildFurnitureList();
  formkit::DrawAt(*this, 124, 22, "欲布置家请在家具图形上按下滑鼠左键", 0x0015, 408, 12);
  const std::string own = zu_Role ? zu_Role->GetName() : std::string();
  const std::string home = own + "的家";
  // Centres the title in 168 pixels at 14 pixels a byte: 8 bytes start at 79 + (168 - 112) / 2 =
  // 107. More than 12 bytes start left of 79.
  GuiCanvas().DrawText(kFontSmall, Left + 79 + (168 - 14 * static_cast<int32_t>(home.size())) / 2, Top + 194, 1, 0x07FF,
                       0, 300, 24, home, true);
  if (h) {
    const auto label = [this](int32_t y, const char *text) { formkit::DrawAt(*this, 280, y, text, 0xFFE0, 200, 12); };
    const auto value = [this](int32_t x, int32_t y, const std::string &text) {
      formkit::DrawAt(*this, x, y, text, 0xFFFF, 200, 12);
    };
    label(75, "房主");
    value(385, 75, own);
    label(105, "家的种类");
    value(385, 105, h->TypeName);
    label(135, "家的住址");
    value(310, 155, h->Address);
    label(185, "房屋总价");
    value(385, 185, IntToStr(int64_t{h->TotalPrice}) + " 两");
    label(215, "房屋税金");
    value(385, 215, IntToStr(int64_t{h->HouseTax}) + " 两");
    label(245, "房屋贷款金额");
    value(385, 245, IntToStr(int64_t{h->LoanAmount}) + " 两");
    label(275, "贷款期数剩");
    value(385, 275, IntToStr(int64_t{h->InstalmentsLeft}) + "期");
  }
  // The window claims the hover before its children are rendered, which leaves the children the
  // later say.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void RunHouseAttributeCommand() {
  const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  // These bounds are the scenes HouseSceneOfPlot can give: plot 23 of 21009 has 23945 and 23946,
  // plot 22 of 22006 has 24643 and 24644.
  const bool inHouse = (scene > 23000 && scene < 23947) || (scene > 24000 && scene < 24645);
  if (!inHouse || !mox_homeHandle) {
    SystemNote("目前你不在家里面或没有任何房子 无法使用此指令");
    return;
  }
  Tmox_homeHandle &h = *mox_homeHandle;
  // Must come before IsKeeper, which judges by the owner and tenant that this call copies from the
  // plot record.
  h.SelectPlotOfScene();
  if (!h.IsKeeper()) {
    SystemNote(h.CurrentTenant != 0 ? "此屋已出租...你不是租贷人 无法使用此指令" : "你不是屋主 无法使用此指令");
    return;
  }
  formkit::EnsureWindow(mox_homeAttForm).Open();
}

} // namespace zu
