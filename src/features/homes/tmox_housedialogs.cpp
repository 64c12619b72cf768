/*
 * Puts yes/no questions and one-line inputs for land and house dealings before the player and
 * turns the answers into server requests. The caller sets QuestionMode or InputMode and the
 * matching selections in mox_homeHandle, then calls OpenHouseQuestion or OpenHouseInput. Painting
 * and confirming both switch on that same mode, so text and request stay in step only while the
 * shared state is left alone. Renting out and selling a plot chain two input windows, a name and
 * then a price, with the chosen id kept in mox_homeHandle between them.
 */
#include "features/homes/tmox_housedialogs.h"

#include <vector>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_regraterform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tmox_OkCancelForm *mox_OkCancelForm = nullptr;
Tmox_InPutForm *mox_InPutForm = nullptr;

namespace {

const char *SimplifiedName(const char *plain, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : plain;
}

// Names and signboard texts are converted here before they are sent; the player lookup in modes 0
// and 7 uses the typed text as it stands.
std::string HouseText(const std::string &typed) { return TypedTextToServer(typed, TypedTextForm::Big5); }

// Without an own role this gives 0, so a plot or loan with a price above zero is refused.
uint32_t OwnMoney() { return zu_Role ? zu_Role->Money : 0; }

Tzu_Button *DialogButton(Tzu_GrBasic *owner, int32_t x, int32_t y, bool confirm) {
  return formkit::MakeButton<Tzu_Button>(
      owner, x, y, 48, 20, confirm ? SimplifiedName("flw002", "flw002s") : SimplifiedName("flw003", "flw003s"));
}

struct QuestionLine {
  int32_t x, y;
  std::string text;
};

// Builds the lines anew at each paint from the live selections. A mode without a case yields an
// empty list and leaves the picture bare.
std::vector<QuestionLine> QuestionLines(const Tmox_homeHandle &h) {
  switch (h.QuestionMode) {
  case 0: {
    // Row 0 means no plot was clicked, so the table is read for rows 1 to 384 and the question
    // otherwise shows a blank address and price 0.
    const bool row = h.ClickedRow >= 1 && h.ClickedRow <= kPlotTableRows;
    const std::string address = row ? PlotTableRow(h.ClickedRow).address : std::string();
    const uint32_t price = row ? PlotTableRow(h.ClickedRow).landPrice : 0;
    return {{12, 15, address}, {55, 45, "此地价" + IntToStr(int64_t{price}) + " 两"}, {53, 76, "欲购买请点选确定"}};
  }
  case 2:
    return {{40, 15, "贷款期数6期"},
            {35, 40, "第" + IntToStr(int64_t{h.InstalmentsLeft}) + "期" + IntToStr(int64_t{h.LoanAmount}) + " 两"},
            {31, 65, "欲缴纳请点选确定"}};
  case 3:
    return {{20, 15, "收购品名: " + h.BuyName},
            {20, 40, "收购数量: " + IntToStr(int64_t{h.BuyCount})},
            {20, 65, "收购总额: " + IntToStr(int64_t{h.BuyTotal})}};
  case 4:
    return {{28, 32, "你确定要取消收购"}, {40, 65, h.BuyName}};
  case 5:
    return {{28, 32, "你确定要取消贩卖"}, {40, 65, h.SellName}};
  default:
    return {};
  }
}

struct InputPrompt {
  int32_t x, wrap;
  const char *text;
};

InputPrompt PromptOf(const Tmox_homeHandle &h) {
  switch (h.InputMode) {
  case 0:
    return {33, 192, "请输入租贷人姓名"};
  // Mode 2 serves both granting and cancelling a permission. Menu mode 1, or menu mode 3 with
  // furniture choice 2, asks whom to cancel; the remaining combinations ask whom to authorise.
  // Confirm picks its request from the same two fields.
  case 2:
    if (h.MenuMode == 1 || (h.MenuMode == 3 && h.FurnitureAuthChoice == 2))
      return {11, 264, "请输入取消被授权人姓名"};
    return {27, 216, "请输入被授权人姓名"};
  case 3:
    return {40, 192, "请输入欲租贷价钱"};
  case 4:
    return {40, 168, "请输入招牌名称"};
  case 5:
    return {40, 192, "请输入欲卖出价钱"};
  case 6:
    return {40, 168, "请设定使用价钱"};
  case 7:
    return {33, 168, "请输入买家姓名"};
  case 8:
    return {33, 192, "请输入欲售出价钱"};
  default:
    return {0, 0, ""};
  }
}

// The id of a known player with this name, or -1.
int32_t KnownPlayerId(const std::string &name) {
  if (!zu_PlayerManager)
    return -1;
  // A name that leads to no player record becomes -1, which Confirm treats as unknown or offline.
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name));
  return p ? p->roleId : -1;
}

// The furniture names of one line: each name a length byte and its bytes.
std::string NameList(const std::string &text) {
  std::string out;
  std::size_t start = 0;
  // Splits at commas: "A,BC" becomes 1, A, 2, B, C. Empty pieces are kept, so "A," ends with a
  // zero length byte.
  for (;;) {
    const std::size_t comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // The length must fit its single byte, so the name is cut before the length is written.
    if (name.size() > 255)
      name.resize(255);
    PutU8(out, static_cast<uint8_t>(name.size()));
    out += name;
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return out;
}

} // namespace

// Accepts plain digits with a value from 0 to 2147483647; signs, spaces and empty text fail. On
// failure `out` keeps its old value.
bool ParseHousePrice(const std::string &text, uint32_t &out) {
  if (text.empty() || text.size() > 10)
    return false;
  // Ten digits can reach 9999999999, which overflows 32 bits, so the sum runs in 64 bits and the
  // range is tested afterwards. 2147483648 passes the length test and is rejected there.
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > 0x7FFFFFFFu)
    return false;
  out = static_cast<uint32_t>(v);
  return true;
}

// ---- Tmox_OkCancelForm ----

Tmox_OkCancelForm::Tmox_OkCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  // The mode is read once, at construction, for the picture and button places. It must therefore
  // be set before the window is created; a later change would alter the text but not the layout.
  const bool buy = mox_homeHandle && mox_homeHandle->QuestionMode == 0;
  Picture = GuiCanvas().PictureIndex(buy ? "add006" : "add004");
  ConfirmButton = DialogButton(this, buy ? 36 : 30, buy ? 96 : 89, true);
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = DialogButton(this, buy ? 142 : 112, buy ? 96 : 89, false);
  CancelButton->OnClick = [this] { Close(); };
}

Tmox_OkCancelForm::~Tmox_OkCancelForm() {
  // Clears the global only if it still points here, so destroying an older window cannot drop the
  // pointer to a newer one.
  if (mox_OkCancelForm == this)
    mox_OkCancelForm = nullptr;
}

void Tmox_OkCancelForm::Open() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_OkCancelForm::Close() { formkit::CloseAndFreeWindow(this, mox_OkCancelForm); }

void Tmox_OkCancelForm::Confirm() {
  if (!mox_homeHandle)
    return Close();
  Tmox_homeHandle &h = *mox_homeHandle;
  Tzu_MsgSender *ms = zu_MsgSender.get();
  std::string data;
  switch (h.QuestionMode) {
  case 0: {
    // The plot limit is tested before the money, and the row test comes first in its condition so
    // that row 0 never reaches the price lookup. Refused or sent, the question closes.
    if (h.HasMaxPlots())
      SystemNote("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地");
    else if (h.ClickedRow < 1 || OwnMoney() < PlotTableRow(h.ClickedRow).landPrice)
      SystemNote("你的金钱不足, 购买失败");
    else if (ms) {
      PutU16LE(data, h.ClickedScene);
      PutU8(data, h.ClickedPlot);
      ms->SendLandAnswer1(data);
    }
    return Close();
  }
  case 2:
    // Having exactly the loan amount is enough. Unlike the plot purchase, a refusal leaves the
    // question open.
    if (OwnMoney() < h.LoanAmount) {
      SystemNote("你的金钱不足, 缴贷失败");
      return;
    }
    if (ms)
      ms->SendLandConfirm(13, {});
    return Close();
  case 3:
    // Modes 3 and 4 send the same buying slot; the request number, 19 to go through with the
    // purchase or 18 to cancel it, tells them apart.
    PutU8(data, h.BuySlot);
    if (ms)
      ms->SendLandConfirm(19, data);
    Close();
    if (mox_RegraterForm)
      mox_RegraterForm->CloseAndFree();
    return;
  case 4:
    PutU8(data, h.BuySlot);
    if (ms)
      ms->SendLandConfirm(18, data);
    return Close();
  case 5: {
    if (zu_Role) {
      const int64_t weight = zu_ItemTable ? ItemRecordOf(h.SellItemId).weight() : 0;
      // Cancelling a sale needs room in the bag. Reaching the load limit exactly already counts as
      // full: weight 40 on top of 960 carried is refused at a limit of 1000, as is a bag with 300
      // entries.
      if (weight + zu_Role->GetCarriedWeight() >= zu_Role->GetMaxLoad() || zu_Role->CountBagEntries(false) >= 300) {
        SystemNote("空间或负重不足");
        return;
      }
    }
    PutU8(data, h.SellSlot);
    if (ms)
      ms->SendLandConfirm(22, data);
    return Close();
  }
  default:
    return Close();
  }
}

void Tmox_OkCancelForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (!mox_homeHandle)
    return;
  for (const QuestionLine &l : QuestionLines(*mox_homeHandle))
    formkit::DrawAt(*this, l.x, l.y, l.text, 0x001F, 180, 12);
}

void Tmox_OkCancelForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tmox_InPutForm ----

Tmox_InPutForm::Tmox_InPutForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add004");
  Editor = formkit::MakeEditor<Tzu_Editor>(this, 18, 45, 140, 32, "yes003", 32);
  // Enter takes the same path as the confirm button.
  Editor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  ConfirmButton = DialogButton(this, 30, 89, true);
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = DialogButton(this, 112, 89, false);
  CancelButton->OnClick = [this] { Close(); };
}

Tmox_InPutForm::~Tmox_InPutForm() {
  if (mox_InPutForm == this)
    mox_InPutForm = nullptr;
}

void Tmox_InPutForm::Open() {
  formkit::Focus(Editor);
  formkit::Modal(true, this);
}

void Tmox_InPutForm::CloseWindow() { formkit::CloseAndFreeWindow(this, mox_InPutForm); }

// Cancelling the signboard text with an empty editor still sends the chosen kind, without text.
// With text left in the editor, nothing is sent. Confirm calls CloseWindow instead, so this
// request does not follow its own.
void Tmox_InPutForm::Close() {
  if (mox_homeHandle && mox_homeHandle->InputMode == 4 && Editor->Text.empty() && zu_MsgSender) {
    std::string data;
    PutU8(data, static_cast<uint8_t>(mox_homeHandle->SelectedSignboard + 1));
    zu_MsgSender->SendLandInput(9, data);
  }
  CloseWindow();
}

void Tmox_InPutForm::Confirm() {
  if (!mox_homeHandle)
    return CloseWindow();
  Tmox_homeHandle &h = *mox_homeHandle;
  Tzu_MsgSender *ms = zu_MsgSender.get();
  // Copied out of the editor because the window may be closed before the branch ends; after
  // CloseWindow the code works with locals and mox_homeHandle.
  const std::string text = Editor->Text;
  std::string data;
  uint32_t number = 0;
  switch (h.InputMode) {
  case 0:
  case 7: {
    const int32_t id = KnownPlayerId(text);
    if (id < 0) {
      CloseWindow();
      SystemNote("查无此人或此人不在线上");
      return;
    }
    // Only a sale refuses the player's own name; the renting branch has no such test.
    if (h.InputMode == 7 && Tmox_homeHandle::IsOwnRoleId(static_cast<uint32_t>(id))) {
      CloseWindow();
      SystemNote("输入错误 不能卖地给自己");
      return;
    }
    if (h.InputMode == 0)
      h.RenterId = static_cast<uint32_t>(id);
    else
      h.BuyerId = static_cast<uint32_t>(id);
    // Moves renting from 0 to 3 and selling from 7 to 8 before the next window opens, so that one
    // asks for the price. The id stored above is what the price step sends.
    h.InputMode = h.InputMode == 0 ? 3 : 8;
    CloseWindow();
    OpenHouseInput();
    return;
  }
  case 3:
    // An unreadable price leaves the window open without a note, here and in mode 8.
    if (!ParseHousePrice(text, number))
      return;
    h.RentPrice = number;
    PutU32LE(data, h.RenterId);
    PutU32LE(data, number);
    if (ms)
      ms->SendLandInput(11, data);
    return CloseWindow();
  case 8:
    if (!ParseHousePrice(text, number))
      return;
    h.SalePrice = number;
    // The sale request is 11 bytes: scene 2, plot 1, buyer 4, price 4. The rent request carries
    // just the tenant id and the price.
    PutU16LE(data, h.ClickedScene);
    PutU8(data, h.ClickedPlot);
    PutU32LE(data, h.BuyerId);
    PutU32LE(data, number);
    if (ms)
      ms->SendLandInput(26, data);
    return CloseWindow();
  case 2: {
    const std::string names = HouseText(text);
    if (h.MenuMode == 0 || h.MenuMode == 1) {
      CloseWindow();
      if (ms)
        ms->SendLandInput(h.MenuMode == 0 ? 4 : 5, names);
      return;
    }
    if (h.MenuMode == 3 && (h.FurnitureAuthChoice == 1 || h.FurnitureAuthChoice == 2)) {
      Editor->SetText(names);
      if (names.empty())
        return;
      // With choice 1, slot value 3 and "A,BC" the request is 11, 3, 1, A, 2, B, C; choice 2
      // starts with 12 instead.
      PutU8(data, h.FurnitureAuthChoice == 1 ? 11 : 12);
      PutU8(data, h.SelectedFurnitureSlot);
      data += NameList(names);
      CloseWindow();
      if (ms)
        ms->SendHomeRequest157(data);
    }
    return;
  }
  case 4:
    // Sixteen bytes match the eight Chinese characters named in the note, at two bytes each.
    // Longer text stays in the editor to be shortened.
    if (text.size() > 16) {
      SystemNote("输入错误 最多8个中文字");
      return;
    }
    PutU8(data, static_cast<uint8_t>(h.SelectedSignboard + 1));
    data += HouseText(text);
    if (ms)
      ms->SendLandInput(9, data);
    return CloseWindow();
  case 5:
    if (!ParseHousePrice(text, number)) {
      Editor->Clear();
      SystemNote("请输入正确数字");
      return;
    }
    // With at most 29 goods present, the position sent below lies between 1 and 30.
    if (h.GoodsCount >= 30) {
      SystemNote("贩卖摊已经超重 无法再放置东西");
      return;
    }
    // A price of exactly 6000000 passes. Going above it closes the window, while an unreadable
    // number clears the editor and lets the player retry.
    if (number > 6000000) {
      SystemNote("贩卖摊单一物品最多卖6百万");
      return CloseWindow();
    }
    PutU8(data, static_cast<uint8_t>(h.GoodsCount + 1));
    PutU16LE(data, h.SellItemId);
    PutU16LE(data, h.SellValue);
    PutU8(data, h.SellQuality);
    PutU32LE(data, number);
    if (ms)
      ms->SendLandInput(21, data);
    return CloseWindow();
  case 6:
    if (!ParseHousePrice(text, number)) {
      Editor->Clear();
      SystemNote("请输入正确数字");
      return;
    }
    PutU32LE(data, number);
    // The furniture group selects the request: 7 and 8 use 32, 22 uses 31, and another group sends
    // nothing. The slot selection is reset in each case.
    if (ms && (h.FurnitureGroup == 7 || h.FurnitureGroup == 8))
      ms->SendLandInput(32, data);
    else if (ms && h.FurnitureGroup == 22)
      ms->SendLandInput(31, data);
    h.SelectedFurnitureSlot = 0;
    return CloseWindow();
  default:
    return CloseWindow();
  }
}

void Tmox_InPutForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (!mox_homeHandle)
    return;
  const InputPrompt p = PromptOf(*mox_homeHandle);
  formkit::DrawAt(*this, p.x, 20, p.text, 0x001F, p.wrap, 12);
}

void Tmox_InPutForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// QuestionMode and the selections it uses must be in place before this call.
void OpenHouseQuestion() { formkit::EnsureWindow(mox_OkCancelForm).Open(); }

void OpenHouseInput() { formkit::EnsureWindow(mox_InPutForm).Open(); }

} // namespace zu
