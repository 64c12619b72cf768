/*
 * Shows the holy beast of the headquarters scene the player is in and lets it be fed items or
 * money. The beast window copies the record when built and draws name, level, experience bar and
 * animated figure; a click on its feeding plate replaces it with the item window. That window
 * lists suitable food from the bag and asks for an amount through the shared text form, while the
 * money window reads its own editor. Both end in a queued request starting with byte 155, and the
 * beast's record is not changed here.
 */
#include "features/growth/tvex_newholy.h"

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/holy_beasts.h"
#include "data/tables/zu_hqcities.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "res/tmainrole.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Null when the window is not open. Callbacks and openers test these pointers, so each Close
// clears its own before the window is queued for freeing.
Tvex_NewHoly *vex_NewHoly = nullptr;
Tvex_HolyGrowItem *vex_HolyGrowItem = nullptr;
TInputEditForm *InputEditForm = nullptr;

namespace {

using namespace formkit;

void HolyNote(const std::string &text, uint8_t colour = 0) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

// The beast of each headquarters among the five beasts (1 玄武 .. 5 青龙).
constexpr std::array<int32_t, 8> kBeastOfHeadquarters = {1, 2, 3, 4, 5, 5, 3, 4};
// Indexed by the beast number - 1, not by the headquarters.
constexpr std::array<const char *, 5> kHolyBeastNames = {"玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽", "青龙圣兽"};

// The divisor is the experience that two pixels of the bar stand for; the hover text gives the
// level's range.
struct THolyLevelScale {
  int32_t divisor;
  const char *hover;
};
// Each divisor makes the level's top fill the bar: 1500 / 13 and 7500 / 65 both give 115, doubled
// 230, which is cut to 229. The 0 of level 5 is not used as a divisor, because HolyBeastBarWidth
// returns earlier for that level.
constexpr std::array<THolyLevelScale, 5> kHolyLevelScale = {{{13, "0                     1500"},
                                                             {65, "0                     7500"},
                                                             {652, "0                    75000"},
                                                             {3260, "0                   375000"},
                                                             {0, "375000"}}};
constexpr int32_t kHolyFullBar = 229;
constexpr int32_t kHolyTopExperience = 375000;

// The figure's foot point: the horizontal offset from the base and the
// screen row.
struct THolyFootPoint {
  int32_t dx, y;
};
constexpr int32_t kHolyFigureBaseX = 60;

// The tests run from top to bottom, and ids left out of the first range are caught by a later
// list: 44005 skips the first and gets row 370 from the second. Paint adds kHolyFigureBaseX to dx,
// so 320 becomes screen column 380.
THolyFootPoint HolyFootPointOf(int32_t id) {
  auto in = [id](std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  if (in({41391, 41393, 41394, 41396}) || (id >= 44001 && id <= 44014 && !in({44005, 44010, 44011})))
    return {320, 340};
  if (in({41392, 41395, 44005, 44010, 44011, 44015}))
    return {320, 370};
  if (id >= 44022 && id <= 44030)
    return {280, 430};
  if (in({44031, 44035, 44036, 44040, 44041, 44045, 44046, 44048, 44049, 44051, 44053, 44054, 44056, 44058, 44059}))
    return {320, 400};
  if (in({44032, 44037, 44042, 44050, 44055}) || (id >= 44060 && id <= 44075))
    return {350, 400};
  if (in({44033, 44038, 44043}))
    return {340, 420};
  if (in({44034, 44039, 44044}))
    return {330, 420};
  if (in({44047, 44052, 44057}))
    return {340, 400};
  // The figures the table leaves out stand where most beasts stand.
  return {320, 400};
}

// Levels 1 to 10 get a Chinese numeral; 0 and anything above 10 are written in plain digits.
std::string HolyChineseLevel(uint8_t level) {
  static constexpr std::array<const char *, 10> kDigits = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return level >= 1 && level <= 10 ? kDigits[level - 1u] : IntToStr(level);
}

const char *HolySimplified(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The free comes last, after modal state and registration are given up, and is queued because
// Close can run inside a click handler of the window's own button.
void HolyFreeWindow(Tzu_Form *w) {
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

} // namespace

int32_t HeadquartersOfScene(int32_t scene) {
  // Zero stands for no headquarters, and callers test for it.
  if (scene < 9601 || scene > 9613)
    return 0;
  // Thirteen scenes share eight headquarters: 9601 to 9605 give 1 to 5, and 9606 to 9613 give 1 to
  // 8. So 9601 and 9606 are both headquarters 1.
  const int32_t z = scene % 9600;
  return z > 5 ? z - 5 : z;
}

int32_t OwnHeadquarters() { return HeadquartersOfScene(OwnSceneNumber()); }

// Two lookups, headquarters to beast and beast to name: headquarters 6 has beast 5, the last name
// in the list.
std::string HolyBeastName(int32_t headquarters) {
  if (headquarters < 1 || headquarters > 8)
    return std::string();
  return kHolyBeastNames[static_cast<std::size_t>(kBeastOfHeadquarters[static_cast<std::size_t>(headquarters - 1)] -
                                                  1)];
}

int32_t HolyBeastAppearance(int32_t headquarters, uint8_t branch, uint8_t level) {
  if (headquarters < 1 || headquarters > 8)
    return 0;
  const int32_t beast = kBeastOfHeadquarters[static_cast<std::size_t>(headquarters - 1)];
  // An unbranched beast has one young figure; each branch five figures,
  // one per level.
  if (branch == 0 || branch > 3)
    return 41390 + beast;
  // The clamp keeps the figure among the five of its branch, even for level 0 or above 5.
  const int32_t step = std::clamp<int32_t>(level, 1, 5);
  // Fifteen figures per beast, five per branch: beast 3, branch 2, level 4 gives 44000 + 30 + 5 +
  // 4 = 44039.
  return 44000 + 15 * (beast - 1) + 5 * (branch - 1) + step;
}

// The division is done before the doubling, so the bar grows two pixels at a time: level 2 with
// 3700 gives 56 steps and width 112. Levels outside 1 to 5 get no bar.
int32_t HolyBeastBarWidth(uint8_t level, int32_t experience) {
  if (level == 5)
    return kHolyFullBar;
  int32_t w = 0;
  if (experience > 0 && level >= 1 && level <= 4)
    w = 2 * (experience / kHolyLevelScale[level - 1u].divisor);
  return w > 228 ? kHolyFullBar : w;
}

// An item with index 0 is not in the table and is refused before its record is read.
bool IsHolyBeastFood(uint16_t itemId, int32_t headquarters) {
  if (headquarters < 1 || headquarters > 8 || !zu_ItemTable || itemId == 0 || ItemIndexOf(itemId) == 0)
    return false;
  const int32_t group = ItemRecordOf(itemId).i32(134);
  const uint8_t branch = StageHolyBeasts[static_cast<std::size_t>(headquarters - 1)].Branch;
  // Group 8004 suits every branch, the others just their own: a beast of branch 2 takes 8002 and
  // 8004.
  return group == 8000 + branch || group == 8004;
}

// ---- the beast window ----

Tvex_NewHoly::Tvex_NewHoly() {
  SetBounds(160, 60, 522, 397);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("market01");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 470, 10, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->Visible = CloseButton->Enabled = true;
  Headquarters = OwnHeadquarters();
  // A snapshot: later changes to the stage's record do not show until the window is opened again.
  // Outside a headquarters the fields keep their initial values.
  if (Headquarters >= 1) {
    const THolyBeast &b = StageHolyBeasts[static_cast<std::size_t>(Headquarters - 1)];
    Branch = b.Branch;
    Level = b.Level;
    Experience = b.Experience;
    Appearance = b.Appearance;
  }
  // 44016 to 44030 are the branched figures of beast 2; they change frames at half the speed of
  // the others.
  FrameInterval = Appearance >= 44016 && Appearance <= 44030 ? 200 : 100;
  FrameTime = zu_NowTime;
}

Tvex_NewHoly::~Tvex_NewHoly() {
  // A newer window may already be in the pointer by the time a closed one is destroyed.
  if (vex_NewHoly == this)
    vex_NewHoly = nullptr;
}

void Tvex_NewHoly::Show() {
  Focus(this);
  Modal(true, this);
}

void Tvex_NewHoly::Close() {
  if (vex_NewHoly == this)
    vex_NewHoly = nullptr;
  HolyFreeWindow(this);
}

void Tvex_NewHoly::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  // Ten frames, 0 to 9, one step per paint at most.
  if (TicksBetween(FrameTime, zu_NowTime) > FrameInterval) {
    Frame = Frame >= 9 ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameTime = zu_NowTime;
  }
  const int32_t w = BarWidth();
  // Level 5 shows the top value whatever the record held.
  if (Level == 5)
    Experience = kHolyTopExperience;
  const auto large = [&canvas](int32_t x, int32_t y, const std::string &text) {
    canvas.DrawText(kFontLarge, x, y, 0, 0xF800, 0, 200, 12, text, true);
  };
  large(Left + 280, Top + 70, HeadquartersCityName(Headquarters));
  large(Left + 280, Top + 100, HolyBeastName(Headquarters));
  large(Left + 280, Top + 130, std::string("等级") + "：" + HolyChineseLevel(Level) + "级");
  // This plate covers 400 to 486 by 400 to 430 on the screen, the same rectangle LeftDown tests;
  // move both together.
  canvas.DrawPictureRect(canvas.PictureIndex("lote01"), true, TRect{86, 0, 172, 30}, 400, 400);
  canvas.DrawText(kFontLarge, 410, 402, 1, 0xFE04, 0, 200, 18, "喂 养", true);
  canvas.DrawPicture(canvas.PictureIndex("gstove1"), true, 400, 340);
  if (w > 0)
    canvas.DrawPictureRect(canvas.PictureIndex("gstove2"), true, TRect{0, 0, w, 26}, 406, 346);
  canvas.DrawText(kFontSmall, 486, 326, 0, 0x07E0, 0, 200, 12, "Exp:" + IntToStr(Experience), true);
  // Appearance 0 means there is no figure to draw.
  if (mainrole && GuiTarget() && Appearance != 0) {
    const THolyFootPoint p = HolyFootPointOf(Appearance);
    mainrole->DrawFigureToSurface(kHolyFigureBaseX + p.dx, p.y, Appearance, 3, 4, Frame, *GuiTarget(),
                                  TRect{0, 0, 800, 600}, 0);
  }
}

void Tvex_NewHoly::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  Show();
  // The level test keeps the table index valid; the rectangle lies over the full length of the
  // experience bar.
  if (Level >= 1 && Level <= 5 && PtInRectXY({406, 346, 634, 371}, handler.MouseX, handler.MouseY))
    GuiCanvas().DrawText(kFontSmall, 406, 380, 0, 0x001F, 0, 300, 12, kHolyLevelScale[Level - 1u].hover, true);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Only the feeding plate reacts. The item window is made first, then this one closes.
void Tvex_NewHoly::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!PtInRectXY({400, 400, 486, 430}, x, y))
    return;
  formkit::EnsureWindow(vex_HolyGrowItem);
  Close();
}

// ---- the item feeding window ----

Tvex_HolyGrowItem::Tvex_HolyGrowItem() {
  SetBounds(277, 24, 483, 363);
  Visible = true;
  Picture = GuiCanvas().PictureIndex("psn001");
  CloseButton = MakeButton<Tzu_Button>(this, 200, 385, 70, 30, "advskl01");
  CloseButton->OnClick = [this] { Close(); };
  CloseButton->Visible = CloseButton->Enabled = true;
  ItemGrid = new TRav_Grid(this);
  ItemGrid->SetBounds(64, 131, 272, 50);
  ItemGrid->Build(0, 0, 0, 0);
  ItemGrid->Visible = ItemGrid->Enabled = true;
  // The food lies on the fourth page; the window opens on it, its tab
  // marked.
  ItemGrid->ShowPage(3);
  // An empty cell reports id 0. Id and value together identify the kind of item that AskAmount
  // counts.
  ItemGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t, uint8_t, int32_t, int32_t) {
    if (id != 0)
      AskAmount(id, value);
  };
}

Tvex_HolyGrowItem::~Tvex_HolyGrowItem() {
  if (vex_HolyGrowItem == this)
    vex_HolyGrowItem = nullptr;
}

// Rebuilds the food page from the bag and empties the other pages. Index 3 is the page
// PutItemInPage is given as 4.
void Tvex_HolyGrowItem::FillGrid() {
  for (std::size_t p = 0; p < ItemGrid->PageCells.size(); ++p)
    if (p != 3)
      ItemGrid->PageCells[p].clear();
  const int32_t z = OwnHeadquarters();
  if (z < 1 || ItemGrid->PageCells.size() < 4)
    return;
  ItemGrid->PageCells[3].clear();
  if (!zu_Role)
    return;
  const auto &bag = zu_Role->Bags[4];
  // Capped at the bag's size, so a larger count cannot lead the loop past its entries.
  const int32_t used = std::min<int32_t>(zu_Role->UsedCount[4], kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = bag[i];
    if (e.ItemId != 0 && IsHolyBeastFood(e.ItemId, z))
      ItemGrid->PutItemInPage(4, e.ItemId, e.Value, e.Extra, e.State);
  }
}

// Counts the bag entries with this id and value, one each: three matches offer 1..3. Count and
// item are kept in the window, because the answer brings back just the amount.
void Tvex_HolyGrowItem::AskAmount(uint16_t itemId, uint16_t value) {
  if (!zu_Role || !zu_TextInputForm)
    return;
  int32_t count = 0;
  const int32_t used = std::min<int32_t>(zu_Role->UsedCount[4], kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[4][i];
    count += e.ItemId == itemId && e.Value == value;
  }
  PromptCount = count;
  FedItem = itemId;
  const std::string name = zu_ItemTable ? ItemRecordOf(itemId).name() : std::string();
  // The callback goes through the global pointer, so an answer that arrives after the window has
  // closed is dropped.
  zu_TextInputForm->AskNumber(std::string("请输入要喂养「") + name + "」" + "物品的数量" + "(1.." + IntToStr(count) +
                                  ")",
                              0, [](bool ok, int32_t amount) {
                                if (vex_HolyGrowItem)
                                  vex_HolyGrowItem->AmountEntered(ok, amount);
                              });
  // The editor belongs to the shared text form; AmountEntered sets its length back to 16.
  if (zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(5);
  // Stops Render altogether, so this window does not take the modal state away from the prompt.
  PromptOpen = 1;
}

void Tvex_HolyGrowItem::AmountEntered(bool ok, int32_t amount) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  // PromptCount is the bound shown in the prompt: with three matching entries 4 is refused.
  if (amount < 1 || amount > PromptCount) {
    HolyNote("请输入正确数量");
  } else if (ok) {
    std::string request = Bytes({155, 34});
    // Item and amount go as two bytes each, low byte first: an amount of 300 becomes 44, 1.
    request.push_back(static_cast<char>(FedItem & 0xFF));
    request.push_back(static_cast<char>(FedItem >> 8));
    request.push_back(static_cast<char>(amount & 0xFF));
    request.push_back(static_cast<char>((amount >> 8) & 0xFF));
    Queue(request);
    Close();
    return;
  }
  // Reached when nothing was sent; the window draws again and another item can be picked.
  PromptOpen = 0;
}

void Tvex_HolyGrowItem::Close() {
  if (vex_HolyGrowItem == this)
    vex_HolyGrowItem = nullptr;
  HolyFreeWindow(this);
}

void Tvex_HolyGrowItem::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  // Refilling on each paint keeps the page in step with the bag.
  if (OwnHeadquarters() >= 1)
    FillGrid();
  ItemGrid->Paint();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawPictureRect(Picture, true, TRect{100, 34, 260, 130}, 374, 344);
  canvas.DrawText(kFontLarge, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "圣兽喂养", true);
}

void Tvex_HolyGrowItem::Render(Tzu_MenuHandler &handler) {
  if (PromptOpen || !Visible)
    return;
  Paint();
  Modal(true, this);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- the money feeding window ----

TInputEditForm::TInputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add004");
  Editor = MakeEditor<Tzu_Editor>(this, 18, 45, 140, 32, "yes003", 5);
  Editor->SetInputMode(1);
  // Enter does the same as the OK button.
  Editor->OnEnter = [this](uint16_t &, TShiftState) { Confirm(); };
  OKButton = MakeButton<Tzu_Button>(this, 30, 102, 48, 20, HolySimplified("flw002", "flw002s"));
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 112, 102, 48, 20, HolySimplified("flw003", "flw003s"));
  CancelButton->OnClick = [this] { Close(); };
  for (Tzu_GrBasic *c : {static_cast<Tzu_GrBasic *>(Editor), static_cast<Tzu_GrBasic *>(OKButton),
                         static_cast<Tzu_GrBasic *>(CancelButton)})
    c->Visible = c->Enabled = true;
}

TInputEditForm::~TInputEditForm() {
  if (InputEditForm == this)
    InputEditForm = nullptr;
}

void TInputEditForm::Show() {
  // The editor gets the focus, not the form, so typing can start at once.
  Focus(Editor);
  Modal(true, this);
}

void TInputEditForm::Confirm() {
  const std::string text = Editor->Text;
  if (text.empty()) {
    HolyNote("请输入正确数字", 2);
    Focus(Editor);
    return;
  }
  // Only digits may reach std::stoi, which throws on text it cannot read; a minus sign is refused
  // here too. Text longer than nine digits skips the conversion and counts as 100000, which the
  // limit below rejects.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Editor->Clear();
    Focus(Editor);
    return;
  }
  // At most five digits: the editor takes no more.
  const int32_t value = text.size() <= 9 ? std::stoi(text) : 100000;
  // Zero sends nothing and leaves the window open without a note.
  if (value == 0)
    return;
  // 10000 is still accepted, 10001 is not.
  if (value > 10000) {
    HolyNote("喂养单位值不可大于 1 万", 2);
    Editor->Clear();
    Focus(Editor);
    return;
  }
  // The amount follows as four bytes, low byte first: 10000 becomes 16, 39, 0, 0.
  std::string request = Bytes({155, 32});
  for (int shift = 0; shift < 32; shift += 8)
    request.push_back(static_cast<char>((value >> shift) & 0xFF));
  Queue(request);
  Close();
}

void TInputEditForm::Close() {
  if (InputEditForm == this)
    InputEditForm = nullptr;
  HolyFreeWindow(this);
}

void TInputEditForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawText(kFontSmall, Left + 20, Top + 20, 0, 0x001F, 0, 240, 12, "请输入一单位喂养金额", true);
}

void TInputEditForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Claims the hover wherever the mouse is, unlike the other windows, which test their bounds
  // first.
  handler.Hover = this;
  RenderChildren(handler);
}

// ---- openers ----

void OpenHolyBeastWindow() { formkit::EnsureWindow(vex_NewHoly).Show(); }

void OpenHolyBeastMoneyWindow() {
  // An open window is left as it is, so text already typed is kept.
  if (InputEditForm)
    return;
  InputEditForm = new TInputEditForm();
  Register(InputEditForm);
  InputEditForm->Show();
}

void CloseHolyBeastWindow() {
  // Close clears the pointer itself, so a second call does nothing.
  if (vex_NewHoly)
    vex_NewHoly->Close();
}

} // namespace zu
