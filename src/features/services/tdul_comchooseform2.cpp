// The crafting window: layout, opening, paging, the details of the selected
// recipe and closing.
#include "features/services/tdul_comchooseform2.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Runs the life of the crafting window: OpenCraftWindow makes or reuses it, OpenCategory fills its
// rows, and the closing paths clear ComChooseForm2Ref before the window is queued for freeing.
// RecipeIds ties the parts together: entry i belongs to list row i and a zero id ends the list,
// and row counting, paging, product extras and descriptions rest on that. Details are built when
// DescribeRow meets a new absolute row, and SelectedRecipeId then holds the recipe that
// SelectedRecord turns into a record number.
TDul_ComChooseForm2 *ComChooseForm2Ref = nullptr;
uint32_t CraftActionTime = 0;

namespace {

// The names of the eleven base life skills by number 0..10.
const char *const kBaseSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                         "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};

// The resource names that building recipes show for their material codes.
const char *BuildingResourceName(uint16_t code) {
  switch (code) {
  case 36001:
    return "金钱";
  case 44007:
    return "石头";
  case 44014:
    return "钢铁";
  case 44156:
    return "木材";
  case 44157:
    return "炭火";
  default:
    return nullptr;
  }
}

// A number outside 0..10 is shown as digits, so an unexpected skill id cannot index past the
// table.
std::string BaseName(int32_t number) {
  return number >= 0 && number <= 10 ? kBaseSkillNames[number] : IntToStr(number);
}

// The shown name of a required skill and the separator before its level.
std::string SkillText(int32_t id, uint16_t level) {
  std::string name;
  std::string separator = " ";
  // The bounds are tested from the highest down because each test is open upwards. Dividing by ten
  // drops the last digit and the subtraction leaves the base number: 250050 gives 25005 - 25000 =
  // 5, 采矿.
  if (id >= 250000) {
    name = "三阶" + BaseName(id / 10 - 25000);
  } else if (id >= 200000) {
    // For 210030 the series is 21 and 21003 - 21000 = 3, so the text is 进阶裁缝(日) and the level.
    // Series 20 and 24 keep the plain space as separator.
    const int32_t series = id / 10000; // 20..24
    name = "进阶" + BaseName(id / 10 - series * 1000);
    if (series == 21)
      separator = "(日)";
    else if (series == 22)
      separator = "(月)";
    else if (series == 23)
      separator = "(星)";
  } else if (id >= 190000) {
    name = BaseName(id / 10 - 19000);
  } else if (id == 1906) {
    name = "慈悲疗法";
  } else if (id == 1905) {
    name = "回春妙手";
  } else if (id == 100081) {
    name = "基本毒术";
  } else if (id == 100091) {
    name = "基本医术";
  } else {
    // A martial art or another skill without a fixed name: its number.
    name = IntToStr(id);
  }
  return name + separator + IntToStr(level);
}

const char *ButtonPicture(const char *plain, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : plain;
}

} // namespace

TDul_ComChooseForm2::TDul_ComChooseForm2() {
  // The table is made before anything can look up a recipe; the destructor holds the matching
  // release.
  EnsureComPosTable();
  TGuiCanvas &c = GuiCanvas();
  SetBounds(290, 64, 0, 0);
  Picture = c.PictureIndex("Get003");
  SetBorderWidth(0);
  Visible = false;
  Enabled = true;

  RecipeList = new TDul_ListBox3(this);
  RecipeList->SetBounds(40, 44, 180, 260);
  RecipeList->SetRowHeight(18);
  RecipeList->SetAutoSize(false);
  RecipeList->Visible = RecipeList->Enabled = true;
  DetailList = new TDul_ListBox4(this);
  DetailList->SetBounds(180, 154, 200, 150);
  DetailList->SetRowHeight(18);
  DetailList->SetAutoSize(false);
  DetailList->Visible = DetailList->Enabled = true;

  // The button members go in by address and are filled here, so the OnClick assignments must come
  // after this call. The text mode is read once, at construction, to pick the pictures.
  formkit::PlaceShownButtons(this, {{&MakeButton, 96, 327, 48, 20, ButtonPicture("ivt003", "ivt003s")},
                                    {&AutoButton, 178, 327, 48, 20, ButtonPicture("ato001", "ato001s")},
                                    {&CloseButton, 260, 327, 48, 20, ButtonPicture("ivt004", "ivt004s")},
                                    {&PageUpButton, 357, 43, 17, 20, "Scr001"},
                                    {&PageDownButton, 357, 305, 17, 20, "Scr002"}});
  MakeButton->OnClick = [this] { MakeClick(); };
  AutoButton->OnClick = [this] { AutoRepeatClick(); };
  CloseButton->OnClick = [this] { CloseClick(); };
  PageUpButton->OnClick = [this] { PageUpClick(); };
  PageDownButton->OnClick = [this] { PageDownClick(); };
}

TDul_ComChooseForm2::~TDul_ComChooseForm2() {
  ReleaseComPosTable();
  // Closing clears the reference before the queued free happens, so by now it may point to a newer
  // window; the comparison keeps that one registered.
  if (ComChooseForm2Ref == this)
    ComChooseForm2Ref = nullptr;
}

void TDul_ComChooseForm2::OpenCategory(int32_t code) {
  // The full code is kept here, while the fill works on its low 16 bits. The extras come last
  // because they are looked up from the ids the fill has just stored.
  CategoryCode = code;
  FillRecipeList(static_cast<uint16_t>(code));
  ComputeProductExtras();
}

int32_t TDul_ComChooseForm2::RowCount() const {
  int32_t n = 0;
  // A full list of 256 rows has no zero to end it, so the bound is tested before the array is
  // read.
  while (n < kMaxRows && RecipeIds[static_cast<std::size_t>(n)] != 0)
    ++n;
  return n;
}

void TDul_ComChooseForm2::ComputeProductExtras() {
  // Stops at the end of the list; entries beyond it keep what an earlier category left there and
  // mean nothing.
  for (int32_t i = 0; i < kMaxRows && RecipeIds[static_cast<std::size_t>(i)] != 0; ++i)
    ProductExtras[static_cast<std::size_t>(i)] = ItemRecordOf(RecipeIds[static_cast<std::size_t>(i)]).maxDurability();
}

void TDul_ComChooseForm2::AddRecipeRow(int32_t itemIndex, uint16_t recipeId, int32_t &row) {
  if (row < 0 || row >= kMaxRows)
    return;
  // The name is looked up by table index, whereas the stored id is the recipe's, so the two
  // arguments must not be swapped.
  AddFixedRow(ItemRecordAt(itemIndex).name(), recipeId, row);
}

void TDul_ComChooseForm2::AddFixedRow(const std::string &text, uint16_t recipeId, int32_t &row) {
  if (row < 0 || row >= kMaxRows)
    return;
  // Text and id are added together and the counter moves only then, which keeps list row i and
  // RecipeIds[i] on the same recipe. This relies on a cleared list and a counter that started at
  // 0.
  RecipeList->AddItem(text);
  RecipeIds[static_cast<std::size_t>(row)] = recipeId;
  ++row;
}

void TDul_ComChooseForm2::ShowRecipeDetails(uint16_t recipeId) {
  SelectedRecipeId = recipeId;
  const TDul_ComPos &table = EnsureComPosTable();
  // A copy is taken, so the shown recipe does not depend on the table staying loaded.
  RecipeCopy = table.Record(table.RecordNumberOf(recipeId));
  DetailList->Clear();
  DetailList->AddItem(IntToStr(RecipeCopy.Level) + " 级");
  // Only within this id range are codes such as 44007 read as building resources; elsewhere, and
  // for codes without a resource name, the item table supplies the text.
  const bool building = recipeId >= 49001 && recipeId <= 49499;
  // The first slot with count 0 ends the materials. The heading stands on the first line and ten
  // spaces indent the others; the skills below follow the same pattern, ended by level 0.
  for (int k = 0; k < 5 && RecipeCopy.Materials[k].Count != 0; ++k) {
    const TComPosRecipeRec::TMaterial &m = RecipeCopy.Materials[k];
    std::string text;
    const char *resource = building ? BuildingResourceName(m.ItemId) : nullptr;
    if (resource)
      text = resource;
    else
      text = Copy(ItemRecordOf(m.ItemId).name(), 1, 64);
    text += "x" + IntToStr(m.Count);
    DetailList->AddItem((k == 0 ? std::string("需要原料: ") : std::string(10, ' ')) + text);
  }
  for (int k = 0; k < 2 && RecipeCopy.Skills[k].Level != 0; ++k)
    DetailList->AddItem((k == 0 ? std::string("需要技能: ") : std::string(10, ' ')) +
                        SkillText(RecipeCopy.Skills[k].SkillId, RecipeCopy.Skills[k].Level));
  if (RecipeCopy.GroupCode != 0 && RecipeCopy.OrgRank != 0)
    DetailList->AddItem("组织位阶: " + IntToStr(RecipeCopy.OrgRank));
}

uint32_t TDul_ComChooseForm2::DescribeRow(int32_t absoluteRow) {
  // Rebuilds the details only on a change of row, so repeated calls for the same row cost nothing.
  // A row outside the array is described as recipe id 0.
  if (absoluteRow != DescribedRow) {
    DescribedRow = absoluteRow;
    const uint16_t id =
        absoluteRow >= 0 && absoluteRow < kMaxRows ? RecipeIds[static_cast<std::size_t>(absoluteRow)] : 0;
    ShowRecipeDetails(id);
  }
  return SelectedRecipeId;
}

void TDul_ComChooseForm2::PageDownClick() {
  const int32_t n = RowCount();
  // Finds the last page counted from 0: 29 rows give 29 / 14 = 2, while 28 rows give 2 with no
  // remainder and step back to 1. An empty list yields -1, so the page stays put.
  int32_t last = n / RowsPerPage;
  if (n % RowsPerPage == 0)
    --last;
  if (Page < last) {
    ++Page;
    // The selection counts from the top of the page, so keeping it would point to a different
    // recipe after the turn.
    RecipeList->Selected = -1;
  }
}

void TDul_ComChooseForm2::PageUpClick() {
  if (Page > 0) {
    RecipeList->Selected = -1;
    --Page;
  }
}

void TDul_ComChooseForm2::CloseClick() {
  ReleaseComPosTable();
  if (ComChooseForm2Ref == this)
    ComChooseForm2Ref = nullptr;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    // The free is queued because this runs inside the handler of a button that belongs to the
    // window.
    zu_MenuHandler->QueueFree(this);
  }
  if (zu_Role && zu_Cursor)
    zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
  // Besides closing, this ends the work itself: the role's work kind and the high-level skill's
  // updated record go back to 0, which CloseAfterCraft leaves alone.
  if (zu_Role)
    zu_Role->WorkKind = 0;
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->updatedRecord = 0;
}

void TDul_ComChooseForm2::CloseAfterCraft() {
  CraftActionTime = zu_NowTime;
  if (ComChooseForm2Ref == this)
    ComChooseForm2Ref = nullptr;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueFree(this);
  }
  if (zu_Role && zu_Cursor)
    zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
}

uint16_t TDul_ComChooseForm2::SelectedRecord() const {
  // The id is held in 32 bits; without the upper test the cast would turn 65537 into recipe 1.
  if (SelectedRecipeId == 0 || SelectedRecipeId > 65535)
    return 0;
  return EnsureComPosTable().RecordNumberOf(static_cast<uint16_t>(SelectedRecipeId));
}

void TDul_ComChooseForm2::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ComChooseForm2::Render(Tzu_MenuHandler &handler) {
  // A work tool in use (or refused) keeps the crafting windows out of sight.
  if (!Visible || ToolUseFlag)
    return;
  Paint();
  // The hit test wants coordinates relative to the window's corner, hence the subtraction of Left
  // and Top.
  if (GuiCanvas().PictureHitTest(Picture, handler.MouseX - Left, handler.MouseY - Top))
    handler.Hover = this;
  MakeButton->Render(handler);
  AutoButton->Render(handler);
  CloseButton->Render(handler);
  RecipeList->Render(handler);
  PageUpButton->Render(handler);
  PageDownButton->Render(handler);
  const int32_t r = RecipeList->Selected;
  if (r >= 0 && RowCount() >= r + Page * RowsPerPage)
    DetailList->Render(handler);
}

// ---- opening and closing from outside ----

void OpenCraftWindow(int32_t category) {
  // A window that is already open is refilled instead of replaced, so registration happens once
  // for each window.
  if (!ComChooseForm2Ref) {
    ComChooseForm2Ref = new TDul_ComChooseForm2();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(ComChooseForm2Ref);
  }
  TDul_ComChooseForm2 *w = ComChooseForm2Ref;
  w->OpenCategory(category);
  if (zu_MenuHandler)
    zu_MenuHandler->QueueShow(w);
  else
    w->Visible = true;
}

void CloseCraftWindowsForBattle() {
  if (TDul_ComChooseForm1 *chooser = ComChooseForm1Ref) {
    // Cleared before the free, so nothing reaches the chooser through the reference while it waits
    // in the queue. The crafting window below is handled alike, and also gives up its modal state.
    ComChooseForm1Ref = nullptr;
    if (zu_MenuHandler)
      zu_MenuHandler->QueueFree(chooser);
    else
      delete chooser;
  }
  if (TDul_ComChooseForm2 *w = ComChooseForm2Ref) {
    ComChooseForm2Ref = nullptr;
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, w);
      zu_MenuHandler->QueueFree(w);
    } else {
      delete w;
    }
  }
  ReleaseComPosTable();
  if (zu_Role && zu_Cursor)
    zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
}

} // namespace zu
