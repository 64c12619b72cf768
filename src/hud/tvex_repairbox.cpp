/*
 * Runs two modal windows: one lists the bag items a repair box can mend, lets the player tick them
 * and sends the choice, the other shows a greeting card. OpenRepairBox creates and registers the
 * first, then calls Open before Fill, because Fill selects items by the repair class that Open
 * derives. Fill builds Entries, and LayOutPage derives from it the visible rows and the tick count
 * that clicks and drawing use. Each window is held in a raw global, which also serves as the test
 * that one is already up.
 */
#include "hud/tvex_repairbox.h"

#include <algorithm>

#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_RepairBox *vex_RepairBox = nullptr;
TVex_ReadBeatifyCard *Vex_ReadBeatifyCard = nullptr;

namespace {

// repairClass is the class looked for in bag 1; Fill looks for the next higher number in bag 2.
struct RepairBoxKind {
  uint16_t itemId;
  const char *name;
  uint16_t colour;
  int32_t repairClass;
};

constexpr std::array<RepairBoxKind, 7> kBoxes = {{
    {48030, "日 光 宝 盒", 0xFC00, 2101},
    {48031, "月 光 宝 盒", 0xFFFF, 2201},
    {48032, "星 光 宝 盒", 0xFF00, 2301},
    {48041, "冰 系 修 复 盒", 0xFFFF, 2501},
    {58536, "日 光 修 复 包", 0xFC00, 2101},
    {58537, "月 影 修 复 包", 0xFFFF, 2201},
    {58538, "星 河 修 复 包", 0xFF00, 2301},
}};

const RepairBoxKind *BoxKind(uint16_t id) {
  for (const RepairBoxKind &k : kBoxes)
    if (k.itemId == id)
      return &k;
  return nullptr;
}

// Row text starts 8 below the top of its click band, which RowAt places at 100; both use the same
// step of 27.
constexpr int32_t kRepairRowTop = 108;
constexpr int32_t kRepairRowStep = 27;

// Low byte first: 0x1234 is appended as 0x34, 0x12.
void PutU16(std::string &s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

using CardText = std::array<const char *, 7>;
const std::array<CardText, 6> kCards = {{
    {"很高兴能与您在澜屿中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", ""},
    {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", "",
     "愿您永远平安快乐", ""},
    {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在澜屿中", "与您共同迎接崭新的一年", "",
     "祝福您心想事成 事事顺利！", ""},
    {"虽然常常与您在澜屿中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", "",
     "愿您在未来的每一天", "事事都如意 样样都顺心"},
    {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
     "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心"},
    {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财", "", ""},
}};

} // namespace

// ---- Tvex_RepairBox ----

Tvex_RepairBox::Tvex_RepairBox() {
  SetBounds(90, 60, 640, 414);
  Picture = GuiCanvas().PictureIndex("market02");
  ListPicture = GuiCanvas().PictureIndex("market04");
  TickPicture = GuiCanvas().PictureIndex("seaf75");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 600, 20, 16, 16, "cls002");
  // Close takes the window away and frees it, so the button is not left to hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  PageUpButton = formkit::MakeButton<Tzu_Button>(this, 400, 105, 17, 20, "pad018");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = formkit::MakeButton<Tzu_Button>(this, 400, 352, 17, 20, "pad019");
  PageDownButton->OnClick = [this] { PageDown(); };
  RepairButton = formkit::MakeButton<Tzu_Button>(this, 475, 350, 56, 30, "saf001");
  RepairButton->OnClick = [this] { SendRepair(); };
}

Tvex_RepairBox::~Tvex_RepairBox() {
  if (vex_RepairBox == this)
    vex_RepairBox = nullptr;
}

// An unknown box gives 0, for which Fill lists nothing.
int32_t Tvex_RepairBox::RepairClassOf(uint16_t boxItemId) {
  const RepairBoxKind *k = BoxKind(boxItemId);
  return k ? k->repairClass : 0;
}

uint8_t Tvex_RepairBox::MaxDurabilityOf(uint16_t itemId) {
  return zu_ItemTable ? ItemRecordOf(itemId).maxDurability() : 0;
}

// The division drops the fraction: quality 2 of 3 shows 66.
std::string Tvex_RepairBox::QualityText(uint8_t quality, uint8_t maxDurability) {
  // An item without a durability has nothing to wear out: it shows whole.
  const int32_t percent = maxDurability == 0 ? 100 : quality * 100 / maxDurability;
  return IntToStr(percent) + "％";
}

// Grades by fifths of the maximum, multiplying instead of dividing so that nothing is rounded.
// With m = 50, q = 50 is the top word, 40 (200 >= 200) the second and 39 (195 >= 150) the third.
// Each test relies on the ones above having failed, so their order matters. The colour is handed
// back through the reference.
const char *Tvex_RepairBox::ConditionWord(uint8_t q, uint8_t m, uint16_t &colour) {
  const int32_t q5 = 5 * q;
  if (q == m || q5 >= 4 * m) {
    colour = 0x07FF;
    return q == m ? "极佳" : "佳";
  }
  if (q5 >= 3 * m) {
    colour = 0x07E0;
    return "良好";
  }
  if (q5 >= 2 * m) {
    colour = 0xFFFF;
    return "普通";
  }
  if (q5 >= m) {
    colour = 0xFFE0;
    return "不佳";
  }
  colour = 0xF800;
  return "快坏了";
}

void Tvex_RepairBox::Open(uint16_t boxItemId, uint8_t usesLeft) {
  BoxItemId = boxItemId;
  UsesLeft = usesLeft;
  RepairClass = RepairClassOf(boxItemId);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tvex_RepairBox::Fill() {
  // Index 0 holds a blank entry, so real items start at 1; the loops over Entries elsewhere skip
  // it.
  Entries.assign(1, RepairEntry{});
  if (zu_Role && RepairClass != 0) {
    for (int32_t bag = 1; bag <= 2; ++bag) {
      // Box 48030 has class 2101, so bag 1 is searched for 2101 and bag 2 for 2102.
      const int32_t wanted = RepairClass + (bag == 2 ? 1 : 0);
      for (int32_t i = 0; i < kBagEntries; ++i) {
        const TRoleItemEntry &e = zu_Role->Bags[bag][i];
        if (e.ItemId == 0 || !zu_ItemTable)
          continue;
        const ItemTableRecord &rec = ItemRecordOf(e.ItemId);
        if (rec.repairClass() != wanted)
          continue;
        RepairEntry r;
        r.itemId = e.ItemId;
        r.value = e.Value;
        r.quality = e.Extra;
        r.name = Copy(rec.name(), 1, 20);
        r.qualityText = QualityText(e.Extra, rec.maxDurability());
        Entries.push_back(std::move(r));
      }
    }
  }
  EntryCount = static_cast<int32_t>(Entries.size());
  // EntryCount includes the blank entry, so it is taken off before rounding up to whole pages. An
  // empty list still has one page.
  const int32_t n = EntryCount - 1;
  PageCount = std::max(1, (n + kRowsPerPage - 1) / kRowsPerPage);
  Page = 1;
  // PageView holds pointers into Entries, which the refill has made stale, so it must be rebuilt
  // before anything draws or clicks a row.
  LayOutPage();
}

void Tvex_RepairBox::PageUp() {
  if (Page > 1) {
    --Page;
    LayOutPage();
  }
}

void Tvex_RepairBox::PageDown() {
  if (Page < PageCount) {
    ++Page;
    LayOutPage();
  }
}

// Page 1 starts at index 1, and the last page may be shorter. Ticks live in Entries and are
// counted over the whole list, so they survive paging and those on other pages still count towards
// the limit.
void Tvex_RepairBox::LayOutPage() {
  PageView.clear();
  const int32_t first = (Page - 1) * kRowsPerPage + 1;
  for (int32_t i = first; i < first + kRowsPerPage && i < EntryCount; ++i)
    PageView.push_back(&Entries[static_cast<std::size_t>(i)]);
  TickedCount = 0;
  for (std::size_t i = 1; i < Entries.size(); ++i)
    TickedCount += Entries[i].ticked ? 1 : 0;
}

// Takes screen coordinates and returns a row from 1, or 0 outside the list. A point 130 below the
// window's top lies in 127..153 and is row 2.
int32_t Tvex_RepairBox::RowAt(int32_t x, int32_t y) const {
  const int32_t lx = x - Left, ly = y - Top;
  for (int32_t i = 1; i <= kRowsPerPage; ++i)
    if (lx >= 100 && lx < 390 && ly >= 100 + kRepairRowStep * (i - 1) && ly < 127 + kRepairRowStep * (i - 1))
      return i;
  return 0;
}

void Tvex_RepairBox::ClickRow(int32_t row) {
  // Refuses 0 from RowAt as well as the blank rows below a short page.
  if (row < 1 || row > static_cast<int32_t>(PageView.size()))
    return;
  RepairEntry &e = *PageView[static_cast<std::size_t>(row - 1)];
  if (!e.ticked) {
    // The limit applies only when ticking: with 3 uses left and 3 ticked, 4 > 3 refuses the next,
    // while unticking stays possible.
    if (TickedCount + 1 > UsesLeft) {
      SystemNote("修复数量已达上限");
      return;
    }
    if (e.quality == MaxDurabilityOf(e.itemId)) {
      SystemNote("此物品良率完整,无须修复");
      return;
    }
    e.ticked = 1;
  } else {
    e.ticked = 0;
  }
  // Recounts the ticks, which the next click's limit test reads.
  LayOutPage();
}

// Builds a 5-byte head (box id, a zero word, uses left) followed by 5 bytes for each ticked item
// (id, value, quality), so two items make 15 bytes. With nothing ticked the result is empty, which
// SendRepair takes as nothing to do; that is why the head is joined on last.
std::string Tvex_RepairBox::RepairData() const {
  std::string data;
  for (std::size_t i = 1; i < Entries.size(); ++i) {
    const RepairEntry &e = Entries[i];
    if (!e.ticked)
      continue;
    PutU16(data, e.itemId);
    PutU16(data, e.value);
    data += static_cast<char>(e.quality);
  }
  if (data.empty())
    return data;
  std::string head;
  PutU16(head, BoxItemId);
  PutU16(head, 0);
  head += static_cast<char>(UsesLeft);
  return head + data;
}

void Tvex_RepairBox::SendRepair() {
  const std::string data = RepairData();
  if (data.empty())
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendContestCommand(29, data);
  // Must stay the last step: without a window manager, Close deletes this object at once. The
  // window closes even if there was no sender.
  Close();
}

// The global is cleared at once although the freeing may wait for the next frame, so a new box can
// be opened in between.
void Tvex_RepairBox::Close() { formkit::CloseAndFreeWindow(this, vex_RepairBox); }

void Tvex_RepairBox::LeftDown(TShiftState, int32_t x, int32_t y) { ClickRow(RowAt(x, y)); }

void Tvex_RepairBox::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(ListPicture, true, Left + 100, Top + 100);
  const std::pair<int32_t, const char *> heads[] = {{95, "↓点选"}, {165, "物品"}, {288, "良率"}, {345, "状况"}};
  for (const auto &[x, text] : heads)
    formkit::DrawAt(*this, x, 80, text, 0xF800, 200, 12);
}

void Tvex_RepairBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  if (const RepairBoxKind *k = BoxKind(BoxItemId)) {
    // Boxes 48030 to 48032 have shorter names, which start 40 further right than the others.
    const int32_t x = BoxItemId >= 48030 && BoxItemId <= 48032 ? 250 : 210;
    c.DrawText(kFontLarge, Left + x, Top + 40, 1, k->colour, 0, 300, 20, k->name, true);
  }
  formkit::DrawAt(*this, 400, 50, "剩余使用次数:" + IntToStr(UsesLeft), 0x07E0, 200, 12);
  for (std::size_t i = 0; i < PageView.size(); ++i) {
    const RepairEntry &e = *PageView[i];
    const int32_t y = kRepairRowTop + kRepairRowStep * static_cast<int32_t>(i);
    formkit::DrawAt(*this, 135, y, e.name, 0xFFFF, 200, 12);
    formkit::DrawAt(*this, 288, y, e.qualityText, 0xFFFF, 200, 12);
    if (e.ticked)
      c.DrawPicture(TickPicture, true, Left + 105, Top + y);
    uint16_t colour = 0;
    const char *word = ConditionWord(e.quality, MaxDurabilityOf(e.itemId), colour);
    formkit::DrawAt(*this, 332, y, word, colour, 200, 12);
  }
  // The box keeps the focus and the modal lock while it is up.
  if (handler.Focus == nullptr || !Contains(handler.Focus))
    handler.SetFocus(this);
  if (handler.ModalForm != this)
    handler.SetModal(true, this);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Returns false and leaves the open window as it is when one is already up.
bool OpenRepairBox(uint16_t boxItemId, uint8_t usesLeft) {
  if (vex_RepairBox)
    return false;
  vex_RepairBox = new Tvex_RepairBox();
  formkit::Register(vex_RepairBox);
  vex_RepairBox->Open(boxItemId, usesLeft);
  vex_RepairBox->Fill();
  return true;
}

// ---- TVex_ReadBeatifyCard ----

TVex_ReadBeatifyCard::TVex_ReadBeatifyCard(uint8_t card) {
  SetBounds(250, 140, 376, 251);
  Picture = GuiCanvas().PictureIndex("Beatify");
  // A card number outside 1..6 picks one at random; Random(6) yields 0..5, hence the + 1.
  Card = card >= 1 && card <= 6 ? card : static_cast<uint8_t>(Random(6) + 1);
}

TVex_ReadBeatifyCard::~TVex_ReadBeatifyCard() {
  if (Vex_ReadBeatifyCard == this)
    Vex_ReadBeatifyCard = nullptr;
}

// Clamping keeps the index within the table: 0 gives the first card and 9 the sixth.
const std::array<const char *, 7> &TVex_ReadBeatifyCard::CardLines(uint8_t card) {
  return kCards.at(static_cast<std::size_t>(std::clamp<int32_t>(card, 1, 6) - 1));
}

void TVex_ReadBeatifyCard::Open() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TVex_ReadBeatifyCard::Close() { formkit::CloseAndFreeWindow(this, Vex_ReadBeatifyCard); }

// A left click at whatever position closes the card; the object may already be gone when Close
// returns.
void TVex_ReadBeatifyCard::LeftDown(TShiftState, int32_t, int32_t) { Close(); }

void TVex_ReadBeatifyCard::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const CardText &lines = CardLines(Card);
  // Rows are 22 apart, the first at 40 and the seventh at 172, above the signature at 200. A row
  // without text is not drawn but keeps its space.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (*lines[i])
      formkit::DrawAt(*this, 55, 18 + 22 * static_cast<int32_t>(i + 1), lines[i], 0xFFF2, 400, 20);
  formkit::DrawAt(*this, 230, 200, "澜屿逐风录敬贺", 0xFFF2, 200, 20);
}

void TVex_ReadBeatifyCard::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

bool OpenBeatifyCard() {
  if (Vex_ReadBeatifyCard)
    return false;
  Vex_ReadBeatifyCard = new TVex_ReadBeatifyCard();
  formkit::Register(Vex_ReadBeatifyCard);
  Vex_ReadBeatifyCard->Open();
  return true;
}

void FreeItemUseWindows() {
  // The list copies both pointers first, so a destructor clearing its global does not disturb the
  // loop. Each window leaves the register before it is deleted, so the window manager does not
  // keep a dead form there.
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(vex_RepairBox), static_cast<Tzu_GrBasic *>(Vex_ReadBeatifyCard)})
    if (w) {
      formkit::Unregister(w);
      delete w;
    }
  vex_RepairBox = nullptr;
  Vex_ReadBeatifyCard = nullptr;
}

} // namespace zu
