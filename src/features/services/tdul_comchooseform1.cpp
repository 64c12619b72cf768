// The crafting category chooser and its drop-down list.
#include "features/services/tdul_comchooseform1.h"

#include "base/code_sets.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/system/zu_formkit.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// The one chooser currently open, or null. The drop-down list reaches its form through it, and the
// destructor and both closing clicks clear it.
TDul_ComChooseForm1 *ComChooseForm1Ref = nullptr;

namespace {

// The order matters: a name's row is also the index of its code in CategoryCodes. Each name list
// serves two code groups: weapons 0 and 4, armour 1 and 3, jewels 2 and 5.
const char *const kWeaponKinds[] = {"刀", "剑", "杖", "枪", "鞭", "搏击武器"};
const char *const kArmourKinds[] = {"帽", "衣", "披风", "护腕", "鞋"};
const char *const kJewelKinds[] = {"戒子", "项炼"};

} // namespace

// ---- the drop-down list ----

void TDul_ListBox2::Paint() {
  const TRect r = ScreenRect();
  GuiCanvas().DrawPicture(Picture, true, r.Left, r.Top);
}

// Draws nothing while the list is closed. The rows come in two steps, the unselected ones first
// and the selected one last in its own colours.
void TDul_ListBox2::Render(Tzu_MenuHandler &handler) {
  const TDul_ComChooseForm1 *chooser = ComChooseForm1Ref;
  if (!chooser || !chooser->ListOpen)
    return;
  Paint();
  const TRect r = ScreenRect();
  TGuiCanvas &c = GuiCanvas();
  const int32_t x = r.Left + 20;
  // Rows start 15 below the list's top; with the glyph height of 18 set by the chooser, row 2
  // begins at 51.
  const auto rowTop = [&](int32_t i) { return r.Top + 15 + i * GlyphHeight; };
  for (int32_t i = 0; i < ItemCount(); ++i) {
    if (i == Selected)
      continue;
    const std::string &text = Items[static_cast<std::size_t>(i)];
    const int32_t w = static_cast<int32_t>(text.size()) * GlyphWidth;
    // Only the text itself reacts to the mouse, not the full width of the row. Half-open bounds
    // keep two neighbouring rows from lighting up together.
    const bool hover =
        handler.MouseX >= x && handler.MouseX < x + w && handler.MouseY >= rowTop(i) && handler.MouseY < rowTop(i + 1);
    c.DrawText(kFontSmall, x, rowTop(i), 0, hover ? 0x07E0 : 0xF800, 0, Width, GlyphHeight, text, true);
  }
  if (Selected >= 0 && Selected < ItemCount())
    c.DrawText(kFontSmall, x, rowTop(Selected), 0, 0xFFE0, 0x001F, Width, GlyphHeight,
               Items[static_cast<std::size_t>(Selected)], false);
  if (handler.MouseX >= r.Left + 20 && handler.MouseX < r.Left + Width + 20 && handler.MouseY >= r.Top &&
      handler.MouseY < r.Top + Height)
    handler.Hover = this;
}

// The base class handles the press first, and Selected is read only afterwards. A valid row sets
// the category code and the caption together, then closes the list; a press without one leaves it
// open.
void TDul_ListBox2::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_ListBox::LeftDown(shift, x, y);
  TDul_ComChooseForm1 *chooser = ComChooseForm1Ref;
  if (!chooser || Selected < 0 || Selected > 10 || Selected >= ItemCount())
    return;
  chooser->ChosenCategory = chooser->CodeOfRow(Selected);
  if (chooser->CategoryLabel)
    chooser->CategoryLabel->SetCaption(Items[static_cast<std::size_t>(Selected)]);
  chooser->ListOpen = 0;
}

// ---- the chooser ----

TDul_ComChooseForm1::TDul_ComChooseForm1() {
  // The table is needed from here on. CancelClick releases it, whereas OkClick keeps it while the
  // second chooser takes over.
  EnsureComPosTable();
  TGuiCanvas &c = GuiCanvas();
  SetBounds(350, 150, 0, 0);
  SetBorderWidth(0);
  Picture = c.PictureIndex("ivt002");
  Visible = false;
  Enabled = true;
  const bool simplified = IsSimplifiedText(false);

  // Created first: the form draws its children from the last added to the
  // first, so the open list lies over the buttons and takes their clicks.
  CategoryList = new TDul_ListBox2(this);
  CategoryList->AutoSize = false;
  CategoryList->SetBounds(41, 72, 98, 100);
  CategoryList->GlyphHeight = 18;
  CategoryList->Picture = c.PictureIndex("ivt006");
  CategoryList->Visible = CategoryList->Enabled = true;

  CategoryLabel = new Tzu_Label(this);
  CategoryLabel->SetAutoSize(false);
  CategoryLabel->SetBounds(44, 51, 98, 18);
  CategoryLabel->Visible = CategoryLabel->Enabled = true;

  formkit::PlaceShownButtons(this, {{&DropButton, 148, 50, 17, 20, "ivt005"},
                                    {&OkButton, 46, 93, 48, 20, simplified ? "ivt003s" : "ivt003"},
                                    {&CancelButton, 115, 93, 48, 20, simplified ? "ivt004s" : "ivt004"}});
  DropButton->OnClick = [this] { DropClick(); };
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton->OnClick = [this] { CancelClick(); };

  InitCategoryCodes();
  // Starting values until FillCategories recognises a tool; 25 is the first code of group 1.
  GroupKind = 0;
  ChosenCategory = 25;
  ListOpen = 0;
}

TDul_ComChooseForm1::~TDul_ComChooseForm1() {
  // The closing clicks clear the global before the queued free runs, so a new chooser may stand
  // there by now; the comparison keeps this destructor from wiping it.
  if (ComChooseForm1Ref == this)
    ComChooseForm1Ref = nullptr;
}

// Each group lists its codes in the row order of its names. Unused rows stay 0 from the reset.
void TDul_ComChooseForm1::InitCategoryCodes() {
  CategoryCodes = {};
  const auto set = [this](int group, std::initializer_list<uint8_t> codes) {
    std::size_t i = 0;
    for (uint8_t code : codes)
      CategoryCodes[static_cast<std::size_t>(group)][i++] = code;
  };
  set(0, {11, 12, 13, 14, 15, 18});
  set(1, {25, 27, 20, 22, 26});
  set(2, {23, 24});
  set(3, {107, 108, 109, 110, 111});
  set(4, {101, 102, 103, 104, 105, 106});
  set(5, {112, 113});
}

// A group number above 5 falls back to group 2. A row outside 0..10 returns the current category,
// so the choice stays as it was. In group 1, row 2 gives 20.
uint8_t TDul_ComChooseForm1::CodeOfRow(int32_t row) const {
  const std::size_t group = GroupKind <= 5 && GroupKind != 2 ? GroupKind : 2;
  if (row < 0 || row > 10)
    return ChosenCategory;
  return CategoryCodes[group][static_cast<std::size_t>(row)];
}

// The tool code decides the group, and with it the names, the codes and the first caption. Tool
// 45286 falls in 45285..45287, so it gets group 1 with the armour names and code 25. A tool that
// fits no branch leaves the list empty and the previous group and category unchanged.
void TDul_ComChooseForm1::FillCategories(uint16_t tool) {
  CategoryList->Clear();
  const auto fill = [this](uint8_t group, auto &names, const char *label) {
    GroupKind = group;
    for (const char *name : names)
      CategoryList->AddItem(name);
    // Row 0 is preselected to match the caption, so pressing OK without opening the list uses the
    // category shown.
    ChosenCategory = CategoryCodes[group][0];
    CategoryLabel->SetCaption(label);
  };
  // Used by the two weapon groups only; CancelClick sets the work kind back to 0.
  const auto setWorkKind = [] {
    if (zu_Role)
      zu_Role->WorkKind = 8;
  };
  if (tool == 41002 || InRange(tool, 45236, 45238) || InRange(tool, 45291, 45293) || InRange(tool, 45343, 45345)) {
    fill(0, kWeaponKinds, "刀");
    setWorkKind();
  } else if (tool == 45006 || InRange(tool, 45230, 45232) || InRange(tool, 45285, 45287) ||
             InRange(tool, 45337, 45339)) {
    fill(1, kArmourKinds, "帽");
  } else if (InRange(tool, 45245, 45247) || InRange(tool, 45299, 45301) || InRange(tool, 45351, 45353)) {
    fill(2, kJewelKinds, "戒子");
  } else if (OneOf(tool, {45415, 45435})) {
    fill(3, kArmourKinds, "帽");
  } else if (OneOf(tool, {45417, 45437})) {
    fill(4, kWeaponKinds, "刀");
    setWorkKind();
  } else if (OneOf(tool, {45420, 45440})) {
    fill(5, kJewelKinds, "戒子");
  }
}

void TDul_ComChooseForm1::DropClick() { ListOpen = ListOpen ? 0 : 1; }

// Hands the chosen category to the second chooser, creating and registering it if none stands.
// OpenCategory runs before the window is queued to show, so it appears already filled.
void TDul_ComChooseForm1::OkClick() {
  const uint8_t category = ChosenCategory;
  if (!ComChooseForm2Ref) {
    ComChooseForm2Ref = new TDul_ComChooseForm2();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(ComChooseForm2Ref);
  }
  TDul_ComChooseForm2 *w = ComChooseForm2Ref;
  w->OpenCategory(category);
  if (ComChooseForm1Ref == this)
    ComChooseForm1Ref = nullptr;
  if (zu_MenuHandler) {
    // Queued instead of deleted here because this code runs inside the click handler of a button
    // that belongs to this form.
    zu_MenuHandler->QueueFree(this);
    zu_MenuHandler->QueueShow(w);
  } else {
    w->Visible = true;
  }
}

// Abandons crafting altogether: besides closing the form it gives up the composition table,
// refreshes the cursor's shortcut slot and ends the work kind. OkClick does none of these, since
// the work goes on in the second chooser.
void TDul_ComChooseForm1::CancelClick() {
  ReleaseComPosTable();
  ListOpen = 0;
  if (ComChooseForm1Ref == this)
    ComChooseForm1Ref = nullptr;
  if (zu_MenuHandler)
    zu_MenuHandler->QueueFree(this);
  if (zu_Role && zu_Cursor)
    zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
  if (zu_Role)
    zu_Role->WorkKind = 0;
}

void TDul_ComChooseForm1::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ComChooseForm1::Render(Tzu_MenuHandler &handler) {
  // A work tool in use (or refused) keeps the crafting windows out of sight.
  if (!ToolUseFlag)
    RenderShapedWindow(handler);
}

// A chooser that already stands is refilled for the new tool rather than built again, so it is
// registered with the menu handler only when created.
void OpenCraftCategoryChooser(uint16_t toolCode) {
  if (!ComChooseForm1Ref) {
    ComChooseForm1Ref = new TDul_ComChooseForm1();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(ComChooseForm1Ref);
  }
  // Has to come before showing, because the constructor leaves the category list empty.
  ComChooseForm1Ref->FillCategories(toolCode);
  if (zu_MenuHandler)
    zu_MenuHandler->QueueShow(ComChooseForm1Ref);
  else
    ComChooseForm1Ref->Visible = true;
}

} // namespace zu
