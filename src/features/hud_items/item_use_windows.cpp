// Items that are keys to a window of another feature: the choice lists, the
// shared service list filled from the bags, the prompts and the feature
// windows. The item side prepares the window with what the item decides and
// hands over; the window's own handlers finish the action.
#include <algorithm>
#include <string>
#include <vector>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "features/events/tvex_showmap.h"
#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tty_faceoffform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/hud_items/item_use_windows.h"
#include "features/lottery/tfob_laba.h"
#include "features/lottery/trav_treasure.h"
#include "features/services/storage_lists.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_goldstoveform.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_vibank.h"
#include "features/social/trav_orgwindows.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/lists/zu_listwindow.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"
#include "items/windows/thob_logoutstudy.h"
#include "items/windows/thob_normalform.h"
#include "items/windows/trav_bonus.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Room of the lists: the weapon list of 37159..37161 holds 500 lines, the
// grade and hole lists 255, the list of 37300 300 and the doubling list
// 200. Entries beyond the room are left out (the bags hold 515 each).
constexpr size_t kWeaponListRoom = 500;
// Shared by the grade and hole lists, the hole list of 58513 and the restore list.
constexpr size_t kGradeListRoom = 255;
constexpr size_t kSpecialListRoom = 300;
constexpr size_t kDoublingListRoom = 200;

const char *const kNoUseInBattle = "战斗中不能使用此物品";

// A missing own figure counts as not being in a team.
bool OwnInTeam() {
  const Tzu_Man *own = items::OwnMan();
  return own && own->Team;
}

// The entries of a bag that are in use.
template <class F> void ForEachEntry(int32_t bag, F f) {
  // The stored count is clamped to 0..kBagEntries, so a wrong count cannot lead the loop past the
  // array.
  const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    // The callback gets a reference into the live bag, so it must not add, remove or move entries
    // while the loop runs.
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    // Empty entries can lie between used ones and are skipped. A list line's number is therefore
    // not the entry's index in the bag.
    if (e.ItemId != 0)
      f(e);
  }
}

// The shared list set up for an item: bounds, picture and title. A list
// that shows is closed first, so the new one is laid out afresh.
TRav_Form *PrepareList(int32_t left, int32_t top, int32_t width, int32_t height, const char *picture,
                       const std::string &title) {
  // Null means there is no shared form; each opener tests for it and gives up before touching
  // colours or lines.
  if (!Rav_Form)
    return nullptr;
  TRav_Form &f = *Rav_Form;
  // Rav_Form is one window shared by all these lists. Closing comes before the new values are
  // written, so the old list's closing cannot disturb them.
  if (f.Visible)
    f.CloseWindow();
  f.SetBounds(left, top, width, height);
  f.Background = picture;
  f.Title = title;
  return &f;
}

// A line that stands for a bag entry: its name, and its triple beside it.
void AddEntryLine(TRav_Form &f, const TRoleItemEntry &e) {
  // One line and one element in each of the three vectors are added together, so the same index
  // describes the same entry in all four. HoverShowsTooltip depends on this.
  f.AddLine(ItemRecordOf(e.ItemId).name());
  f.LineValues.push_back(e.ItemId);
  f.LineValues2.push_back(e.Value);
  f.LineValues3.push_back(e.Extra);
}

// The hovered line shows its item's tooltip at a fixed place.
void HoverShowsTooltip(TRav_Form &f, int32_t x, int32_t y) {
  // The handler outlives this call, so it copies x and y and goes through the global Rav_Form
  // again instead of keeping f.
  f.OnHover = [x, y](int32_t row) {
    // Hover rows are checked as counting from 0, while the choose handlers that check their row
    // accept 1 up to the number of lines.
    if (!Rav_Form || row < 0 || row >= static_cast<int32_t>(Rav_Form->LineValues.size()))
      return;
    ShowItemInfo(static_cast<uint16_t>(Rav_Form->LineValues[row]), static_cast<uint16_t>(Rav_Form->LineValues2[row]),
                 static_cast<uint8_t>(Rav_Form->LineValues3[row]), x, y, -1);
  };
}

// The scrolled list of the manual-list layout (mode 2, 20-pixel lines from
// 58).
void ShowScrolled(TRav_Form &f) {
  // Called once the lines are in. The first line starts at 58 and the second at 78.
  f.ShowList(2);
  f.SetLineHeight(20);
  f.SetFirstLineTop(58);
}

// The choose handlers receive only a row, and u is gone by then, so the id, value and quality are
// kept in the command form until the choice is made.
void SetPendingItem(const TBagUse &u) {
  if (!zu_CommandForm)
    return;
  zu_CommandForm->UsedItemId = u.itemId;
  zu_CommandForm->UsedItemValue = u.value;
  zu_CommandForm->UsedItemQuality = u.quality;
}

// Only the quality is written; the pending id and value keep what they held before.
void SetPendingQuality(const TBagUse &u) {
  if (zu_CommandForm)
    zu_CommandForm->UsedItemQuality = u.quality;
}

// ---- the service lists of part one ----

// Weapons and equipment a refining stone of variant 0..2 may work on.
bool RefinableWeapon(const TRoleItemEntry &e, int32_t bag) {
  const uint16_t id = e.ItemId;
  bool listed = false;
  // Bag 1 has six blocks of three ids, 20 apart: 34361..34363, 34381..34383, up to 34461..34463.
  // Bag 2 has twenty-one blocks of eight, from 34481..34488 to 34881..34888. The loops stop at the
  // first match.
  if (bag == 1) {
    for (int32_t k = 0; k <= 5 && !listed; ++k)
      listed = id >= 34361 + 20 * k && id <= 34363 + 20 * k;
  } else {
    for (int32_t k = 0; k <= 20 && !listed; ++k)
      listed = id >= 34481 + 20 * k && id <= 34488 + 20 * k;
  }
  const ItemTableRecord &r = ItemRecordOf(id);
  // The listed ids pass whatever their table record says; any other item needs storage class 11
  // and a listed grade that is not zero.
  return listed || (r.storageClass() == 11 && r.listedGrade() != 0);
}

void OpenRefiningList(const TBagUse &u) {
  TRav_Form *f = PrepareList(280, 120, 340, 290, "child02", "请选择武器装备");
  if (!f)
    return;
  const int32_t variant = u.itemId - 37159;
  // Each variant looks at its own four bits of the entry's value, at shift 4, 8 or 12. Item 37160
  // is variant 1 with shift 8, so a value of 0x0300 yields 3 and is listed, while 0x0030 yields 0
  // and is left out.
  const int32_t shift = 4 + 4 * variant;
  f->TitleColor = 31;
  f->LineColor = 2113;
  f->LineX = 50;
  f->Aux1 = u.itemId; // the list's source
  for (int32_t bag = 1; bag <= 2; ++bag)
    ForEachEntry(bag, [&](const TRoleItemEntry &e) {
      if (f->Lines.size() < kWeaponListRoom && RefinableWeapon(e, bag) && ((e.Value >> shift) & 15) != 0) {
        // The key is the index the new line is about to get, so this must come before
        // AddEntryLine, which makes Lines longer.
        f->ItemEntries[static_cast<long>(f->Lines.size())] = {e.ItemId, e.Value, e.Extra};
        AddEntryLine(*f, e);
      }
    });
  f->OnHover = [](int32_t index) {
    if (Rav_Form)
      Rav_Form->EquipmentHover(index);
  };
  f->OnChoose = [](int32_t row) {
    // The chosen row counts from 1, and a row outside the lines is dropped here before it reaches
    // the form.
    if (Rav_Form && row >= 1 && row <= static_cast<int32_t>(Rav_Form->Lines.size()))
      Rav_Form->EquipmentChoose(row);
  };
  // The inventory stays open behind this list, unlike with the grade and hole lists.
  ShowScrolled(*f);
}

// The grade lists of 37395..37401 and the hole list of 37402.
void OpenGradeList(const TBagUse &u) {
  // Item 37402 shares the list with the grade items but differs in title, filter and handlers.
  const bool holes = u.itemId == 37402;
  TRav_Form *f = PrepareList(280, 140, 326, 295, "cwugon2", holes ? "请选择要加洞装备" : "请选择武器装备");
  if (!f)
    return;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  f->Aux1 = u.itemId;
  // 37395 gives grade 1 and 37401 gives grade 7. The hole variant never compares this number.
  const int32_t grade = u.itemId - 37394;
  for (int32_t bag = 1; bag <= 2; ++bag)
    ForEachEntry(bag, [&](const TRoleItemEntry &e) {
      int32_t set = 0;
      // EquipmentGradeOf needs the second argument for its set output, which is not used here. The
      // hole list takes each entry whose grade is not 0, the grade lists only those of the item's
      // own grade.
      const int32_t g = EquipmentGradeOf(e.ItemId, set);
      if (f->Lines.size() < kGradeListRoom && (holes ? g != 0 : g == grade))
        AddEntryLine(*f, e);
    });
  if (holes) {
    // Replaces the item id stored above: for the hole list Aux1 is a picture index, for the grade
    // lists it stays the item id.
    f->Aux1 = GuiCanvas().PictureIndex("add004");
    f->OnChoose = [](int32_t row) {
      if (Rav_Form)
        Rav_Form->DrillHole(row);
    };
    f->OnHover = [](int32_t index) {
      if (Rav_Form)
        Rav_Form->ShowHoleInfo(index);
    };
  } else {
    HoverShowsTooltip(*f, 80, 210);
    f->OnChoose = [](int32_t row) {
      if (Rav_Form)
        Rav_Form->SwapStoneClass(row);
    };
  }
  // Reached only when the shared form exists; the early return above leaves the inventory open.
  u.CloseInventory();
  ShowScrolled(*f);
}

void OpenSpecialClassList(const TBagUse &u) {
  // The title comes from the item's table record, so u.record must be set before this is called.
  TRav_Form *f = PrepareList(302, 228, 300, 254, "add007", u.record->name());
  if (!f)
    return;
  f->TitleColor = 1397;
  f->TitleLarge = true;
  f->LineColor = 31;
  f->Aux1 = u.itemId;
  ForEachEntry(1, [&](const TRoleItemEntry &e) {
    if (f->Lines.size() < kSpecialListRoom && SpecialItemClassOf(e.ItemId) == 2) {
      // These keys start at kTipBase, unlike the refining list's, which start at 0. As there, the
      // entry is stored before its line is added, so that the index fits.
      f->ItemEntries[TRav_Form::kTipBase + static_cast<long>(f->Lines.size())] = {e.ItemId, e.Value, e.Extra};
      AddEntryLine(*f, e);
    }
  });
  f->OnChoose = [](int32_t row) {
    if (Rav_Form && row >= 1 && row <= static_cast<int32_t>(Rav_Form->Lines.size()))
      Rav_Form->SlotListChoose(row);
  };
  f->OnHover = [](int32_t index) {
    if (Rav_Form)
      Rav_Form->SlotListHover(index);
  };
  f->ShowList(2);
  f->SetLineHeight(20);
  f->SetFirstLineTop(18);
  f->ItemTips = true;
  f->TipLine = -1;
  f->TipPending = false;
}

// Six separate blocks of five ids each. OpenAncientWeaponLines uses this to turn away other
// weapons before it searches the attribute records.
bool IsAncientWeapon(uint16_t id) {
  return InRanges(id, {{18120, 18124}, {11180, 11184}, {14095, 14099}, {12181, 12185}, {15119, 15123}, {13105, 13109}});
}

} // namespace

// This list does not go through PrepareList, so it closes a visible one itself. The result is the
// form's own, or false when there is no form.
bool OpenGuardianGodList(bool levels) {
  if (!Rav_Form)
    return false;
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();
  return levels ? Rav_Form->GuardianLevelList() : Rav_Form->GuardianOfferingList();
}

// Returns true only when the list was opened. A wrong weapon gets a system line and false, just as
// a missing role or form gives false.
bool OpenAncientWeaponLines() {
  if (!zu_Role)
    return false;
  const uint16_t weapon = zu_Role->Worn[6].ItemId;
  if (!IsAncientWeapon(weapon)) {
    items::SystemLine("尚未装备上古武器");
    return false;
  }
  TRav_Form *f = PrepareList(280, 120, 130, 238, "add005", "上古武器属性");
  if (!f)
    return false;
  f->TitleColor = 2113;
  f->TitleY = 30;
  f->LineColor = 31;
  // Searches records 1 to 40 for the worn weapon and stops at the first match, which gives two
  // lines, one per attribute. If no record matches, the list still opens, without lines.
  for (int32_t slot = 1; slot <= 40; ++slot) {
    if (WeaponAttrRecord(slot).itemId != weapon)
      continue;
    for (int32_t attribute = 1; attribute <= 2; ++attribute) {
      std::string text;
      WeaponAttrText(slot, attribute, text);
      f->AddLine(text);
    }
    break;
  }
  f->OnChoose = [](int32_t line) {
    if (Rav_Form)
      Rav_Form->AncientAttributeChoose(line);
  };
  f->ShowList(1);
  // The list stays up after a choice, so several lines can be picked in turn.
  f->CloseOnChoose = false;
  f->LineX = 25;
  f->SetLineHeight(39);
  f->SetFirstLineTop(76);
  return true;
}

namespace {

// ---- the service lists of part two ----

void OpenHoleEquipmentList(const TBagUse &u) {
  // Looks like the hole list of 37402 but chooses entries by storage class and listed grade from
  // the item table, not by EquipmentGradeOf, and hands the choice to DrillHoleByTable.
  TRav_Form *f = PrepareList(280, 140, 295, 326, "cwugon2", "请选择要加洞装备");
  if (!f)
    return;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  for (int32_t bag = 1; bag <= 2; ++bag)
    ForEachEntry(bag, [&](const TRoleItemEntry &e) {
      const ItemTableRecord &r = ItemRecordOf(e.ItemId);
      if (f->Lines.size() < kGradeListRoom && r.storageClass() == 11 && r.listedGrade() != 0)
        AddEntryLine(*f, e);
    });
  f->Aux1 = GuiCanvas().PictureIndex("add004");
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->DrillHoleByTable(row);
  };
  f->OnHover = [](int32_t index) {
    if (Rav_Form)
      Rav_Form->ShowHoleInfo(index);
  };
  u.CloseInventory();
  ShowScrolled(*f);
}

// The 243 manuals a combining item offers, in the list's order.
std::vector<uint16_t> CombinableManuals() {
  std::vector<uint16_t> ids;
  // Both ends of a range are included.
  auto add = [&ids](int32_t from, int32_t to) {
    for (int32_t id = from; id <= to; ++id)
      ids.push_back(static_cast<uint16_t>(id));
  };
  // The ranges add up to 160 + 39 + 5 + 12 + 1 + 26 = 243 ids. 57861 is left out, which is why the
  // first run is split in two.
  add(57701, 57860);
  add(57862, 57900);
  add(33553, 33557);
  add(33624, 33635);
  add(33742, 33742);
  add(33788, 33813);
  return ids;
}

// True ends the use here, which is what each refusal needs. False, after the list is shown, lets
// the generic path run as well.
bool OpenCombineList(TBagUse &u) {
  if (items::InBattle()) {
    u.Refuse(kNoUseInBattle);
    return true;
  }
  // A missing skill object gets the same refusal as too few books, so the list is never offered
  // without it.
  if (!mox_HighLevelSkill || !mox_HighLevelSkill->HasTwentyOfSeries57()) {
    u.Refuse("你身上要有20本以上的秘本才能换宝典");
    return true;
  }
  SetPendingItem(u);
  TRav_Form *f = PrepareList(280, 140, 295, 326, "cwugon2", "选 择 欲 合 定 的 宝 典");
  if (!f)
    return true;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  // The same vector fills the skill object's combineList and the lines below, so row and id agree
  // on both sides. Reordering or filtering one of them alone would pair a chosen name with another
  // manual.
  const std::vector<uint16_t> ids = CombinableManuals();
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->combineList = ids;
  for (uint16_t id : ids) {
    f->AddLine(ItemRecordOf(id).name());
    // These lines are offers, not bag entries, so they have an id but no value or quality beside
    // it.
    f->LineValues.push_back(id);
  }
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->ChooseTreasureToCompose(row);
  };
  ShowScrolled(*f);
  return false; // the inventory stays open and the generic path runs
}

bool RestorableManual(const TRoleItemEntry &e) {
  // A manual in this group is decided here by Extra of 5 or more: one with 4 is refused and never
  // reaches the lower limit of 3, which belongs to 57001..57499. The ranges differ from the
  // combining list's: 57861 is included, 33742 is not.
  if (InRanges(e.ItemId, {{33553, 33557}, {33624, 33635}, {33788, 33813}, {57701, 57900}}))
    return e.Extra >= 5;
  return InRanges(e.ItemId, {{57001, 57499}}) && e.Extra >= 3;
}

void OpenRestoreList(const TBagUse &u) {
  if (items::InBattle()) {
    u.Refuse(kNoUseInBattle);
    return;
  }
  SetPendingItem(u);
  TRav_Form *f = PrepareList(280, 140, 295, 326, "cwugon2", "选择欲还原的宝典或秘本");
  if (!f)
    return;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  ForEachEntry(3, [&](const TRoleItemEntry &e) {
    if (f->Lines.size() < kGradeListRoom && RestorableManual(e)) {
      // Stored under the coming line's index, so it must run before AddEntryLine.
      f->SlotItems[static_cast<long>(f->Lines.size())] = e.ItemId;
      AddEntryLine(*f, e);
    }
  });
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->ChooseBookToRestore(row);
  };
  u.CloseInventory();
  ShowScrolled(*f);
}

void OpenDoublingList(const TBagUse &u) {
  if (items::InBattle()) {
    u.Refuse(kNoUseInBattle);
    return;
  }
  TRav_Form *f = PrepareList(280, 140, 295, 326, "cwugon2", "请选择加倍原料");
  if (!f)
    return;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  // The duplicate test below searches LineValues, so ids left from an earlier list would wrongly
  // hide materials.
  f->LineValues.clear();
  ForEachEntry(4, [&](const TRoleItemEntry &e) {
    // An entry is skipped when the list is full, when its kind is not 34, or when its id already
    // has a line. Entries with ids A, A and B thus give two lines, however the stacks are spread
    // over the bag.
    if (f->Lines.size() >= kDoublingListRoom || ItemRecordOf(e.ItemId).kind() != 34 ||
        std::find(f->LineValues.begin(), f->LineValues.end(), e.ItemId) != f->LineValues.end())
      return;
    f->SlotItems[static_cast<long>(f->Lines.size())] = e.ItemId;
    f->AddLine(ItemRecordOf(e.ItemId).name());
    // Only the id is kept, since one line may stand for several entries with different values and
    // qualities.
    f->LineValues.push_back(e.ItemId);
  });
  f->OnChoose = [](int32_t row) {
    if (Rav_Form && row >= 1 && row <= static_cast<int32_t>(Rav_Form->Lines.size()))
      Rav_Form->ChooseMaterialToDouble(row);
  };
  u.CloseInventory();
  ShowScrolled(*f);
}

void OpenBindingList(const TBagUse &u) {
  if (items::InBattle()) {
    u.Refuse(kNoUseInBattle);
    return;
  }
  SetPendingItem(u);
  TRav_Form *f = PrepareList(300, 200, 194, 133, "add009", "请选择要装订的书类");
  if (!f)
    return;
  f->TitleColor = 31;
  f->LineColor = 2113;
  f->LineX = 25;
  f->AddLine("1.秘本");
  f->AddLine("2.宝典");
  // The handler gets only the row, so the order of the two lines above decides what a choice
  // means.
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->ChooseBookKind(row);
  };
  u.CloseInventory();
  // Mode 1 with its own spacing instead of ShowScrolled: the two lines start at 56 and 86.
  f->ShowList(1);
  f->SetFirstLineTop(56);
  f->SetLineHeight(30);
}

void OpenProfessionList(const TBagUse &u) {
  TRav_Form *f = PrepareList(280, 140, 295, 326, "cwugon2", "职业种类");
  if (!f)
    return;
  f->TitleColor = 2113;
  f->TitleY = 42;
  f->LineColor = 31;
  // ProfessionChoose receives only the row, so the order of these eleven names is part of the
  // contract; moving one changes what its row stands for.
  for (const char *name : {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"})
    f->AddLine(name);
  f->Aux3 = u.index; // the entry the chosen profession's tools come from
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->ProfessionChoose(row);
  };
  u.CloseInventory();
  ShowScrolled(*f);
}

void OpenOwlList() {
  TRav_Form *f = PrepareList(300, 200, 194, 195, "add001", "寻找资源");
  if (!f)
    return;
  f->TitleColor = 1397;
  f->TitleLarge = true;
  f->TitleY = 22;
  f->LineColor = 31;
  f->LineX = 15;
  for (const char *line : {"1. 雄黄", "2. 中华彩晶", "3. 暴风石", "4. 召回"})
    f->AddLine(line);
  // The function is set directly, without the Rav_Form test that the lambdas of the other lists
  // make. The inventory stays open with this list.
  f->OnChoose = ChooseOwlErrand;
  f->ShowList(1);
  f->SetLineHeight(26);
  f->SetFirstLineTop(58);
}

// For openers that are given a bare quality and not a TBagUse, as the teleport list and the travel
// prompt are.
void SetPendingQuality(uint8_t quality) {
  if (zu_CommandForm)
    zu_CommandForm->UsedItemQuality = quality;
}

} // namespace

// True means the list is up. A missing role, a refused teleport or a missing form gives false, and
// nothing pending has been changed by then.
bool OpenMemoryTeleportList(uint16_t itemId, uint8_t quality) {
  if (!zu_Role || !zu_Role->CanUseTeleportItem())
    return false;
  TRav_Form *f = PrepareList(300, 200, 196, 144, "add004", "乾坤诀");
  if (!f)
    return false;
  f->TitleColor = 1344;
  f->TitleLarge = true;
  f->LineColor = 31;
  f->LineX = 40;
  f->AddLine("1.记忆此地");
  f->AddLine("2.使用乾坤诀");
  f->OnChoose = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->OnMemoryTeleportChosen(row);
  };
  f->ShowList(1);
  // The pending item is split over two forms: the quality goes to the command form, the id to the
  // control form. Both are set only after the list has opened, so a failed attempt leaves them
  // alone.
  SetPendingQuality(quality);
  if (zu_ControlForm)
    zu_ControlForm->PendingItemId = itemId;
  return true;
}

bool AskTravelPlace(uint16_t itemId, uint8_t quality) {
  if (!zu_Role)
    return false;
  // The scroll still works in its own battle scene.
  const bool scrollInBattle = itemId == 58117 && items::SceneNumber() == 1624 && items::InBattle();
  // The teleport check is skipped only for item 58117 during a battle in scene 1624; the same
  // scroll in any other scene, and item 48022 everywhere, must pass it.
  if (!scrollInBattle && !zu_Role->CanUseTeleportItem())
    return false;
  // Item 58117 and the other travel items have different answer handlers, so the id decides here
  // which one finishes the journey. The pending values are stored below, once the prompt is up.
  OpenNamePrompt(5)->AskText("请选择欲到达之地点", itemId == 58117 ? OnTravelPlaceChosen1 : OnTravelPlaceChosen3);
  SetPendingQuality(quality);
  if (zu_ControlForm)
    zu_ControlForm->PendingItemId = itemId;
  return true;
}

void AskHuntTarget(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!zu_Role)
    return;
  // The triple is kept on the role because the name prompt's callback gets only the answer and the
  // name.
  zu_Role->PendingItemId = itemId;
  zu_Role->PendingItemValue = value;
  zu_Role->PendingItemExtra = quality;
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("输入要追杀的玩家名字", [](bool ok, const std::string &name) {
      // A no is passed on too, so HuntNameEntered has to check ok before it uses the name.
      if (zu_CommandForm)
        zu_CommandForm->HuntNameEntered(ok, name);
    });
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
}

// True means refused. Schools 1 to 99 other than 19 are turned away: 18 is refused, 19 passes. 0
// passes too, also when it stands for a missing role, as does anything from 100 up.
bool RefuseOutsideMedicineSchool() {
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  if (school >= 1 && school <= 99 && school != 19) {
    items::SystemLine("此物品只有药王谷弟子才能使用");
    return true;
  }
  return false;
}

void OpenMedicineRecipeList() {
  // Level 80 is enough and 79 is not. A missing role ends in the same message as a low level.
  if (zu_Role && zu_Role->AdvSkills[9].Level >= 80)
    OpenListWindowForReply(255, 102, "");
  else
    items::SystemLine("基本医术必须80级以上");
}

namespace {

// ---- part one: choice lists and windows ----

bool UseWindowItemsPartOne(TBagUse &u) {
  // True means the item is dealt with, even if it was only refused; false passes it on to part two
  // and then to the generic path.
  const uint16_t id = u.itemId;
  const bool battle = items::InBattle();
  if (id >= 28299 && id <= 28305) {
    // The seven ids map to list kinds in order: 28299 to 37, up to 28305 to 43.
    OpenChoiceListByKind(0, static_cast<uint8_t>(37 + id - 28299), std::to_string(id));
    u.CloseInventory();
    return true;
  }
  if (id == 37136 || id == 37137) {
    // The list gets the entry's index as its text, not the item id that the block above passes.
    OpenChoiceListByKind(0, id == 37136 ? 27 : 28, std::to_string(u.index));
    u.CloseInventory();
    return true;
  }
  if ((id >= 37122 && id <= 37124) || id == 58521) {
    if (battle) {
      u.Refuse(kNoUseInBattle);
      return true;
    }
    if (id == 58521)
      OpenChoiceListByKind(0, 2, std::to_string(u.index));
    else
      OpenChoiceListByKind(0, 25, std::to_string(id));
    u.CloseInventory();
    return true;
  }
  if (id == 37509) {
    // The key value is stored before the list opens, so it is in place when a line is chosen.
    zu_Role->PendingKeyValue = 37509;
    OpenChoiceListByKind(0, 44, "");
    if (FOB_Laba)
      FOB_Laba->PendingEntry = u.index;
    u.CloseInventory();
    return true;
  }
  if (id >= 37159 && id <= 37161) {
    OpenRefiningList(u);
    return true;
  }
  if (id >= 37395 && id <= 37402) {
    OpenGradeList(u);
    return true;
  }
  if ((id >= 37407 && id <= 37417) || id == 37419 || (id >= 37512 && id <= 37515)) {
    if (Rav_Form)
      Rav_Form->ShowEquipmentChoice(id);
    u.CloseInventory();
    return true;
  }
  if (id == 37300) {
    // In battle the use ends without a list or a message; true still keeps the generic path from
    // running.
    if (!battle)
      OpenSpecialClassList(u);
    return true;
  }
  if (id == 37284 || id == 37338) {
    // The result is ignored, so the inventory closes even when no list could be opened.
    OpenGuardianGodList(id == 37338);
    u.CloseInventory();
    return true;
  }
  if (id == 44097) {
    OpenAncientWeaponLines();
    return true;
  }
  if (id == 37148) {
    OpenStallStocking(true);
    u.CloseInventory();
    return false; // the generic path goes on after the window opened
  }
  if (id >= 37309 && id <= 37313) {
    // The window asks for the elixir's state; on the contest server it does
    // not open.
    if (OpenElixirWindow())
      u.CloseInventory();
    // The item counts as dealt with either way; the inventory stays open when the window did not
    // open.
    return true;
  }
  if (id == 37368) {
    OpenLogoutStudy();
    u.CloseInventory();
    return true;
  }
  if (id == 40145) {
    // The entry is busy while the role holds it as the crafting tool; the
    // crafting window then owns the tool.
    TRoleItemEntry &e = zu_Role->Bags[u.bag][u.index];
    // Keeps the kListed bit, drops the other bits and sets 4. The role's work item is filled in
    // before the crafting window opens, so the window can find its tool there.
    e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 4);
    zu_Role->WorkItemId = id;
    zu_Role->WorkItemValue = u.value;
    zu_Role->WorkItemExtra = u.quality;
    OpenCraftWindow(40145);
    e.State = 0;
    u.CloseInventory();
    return true;
  }
  if ((id >= 40304 && id <= 40306) || (id >= 58509 && id <= 58512) || (id >= 40497 && id <= 40499)) {
    // An entry whose state is not 0 is already taken up elsewhere, so the use ends here without a
    // window or a message.
    if (u.state != 0)
      return true;
    u.CloseInventory();
    if (id >= 40497 && id <= 40499)
      OpenSkyLanternWindow(id);
    else
      OpenFlowerWindow(id);
    return true;
  }
  if (id == 40759) {
    // Item 40785 blocks the use whether it is carried or worn in slot 9, so both places are
    // checked.
    if (zu_Role->CountItem(40785) > 0 || zu_Role->Worn[9].ItemId == 40785) {
      u.Refuse("请先卸下盟主令牌");
      return true;
    }
    if (u.state != 0)
      return true;
    OpenFaceOffForm(1);
    u.CloseInventory();
    return true;
  }
  if (id == Tvex_ShowMap::kMazeMapItem) {
    // The maze map shows the maze's reached rooms; the world map is Ctrl+M's.
    Tvex_ShowMap::ShowView();
    u.CloseInventory();
    return true;
  }
  if (id == 63063) {
    // The flag is set before the request goes out, so it is in place whenever the house list
    // arrives.
    if (zu_CommandForm)
      zu_CommandForm->HousePickFlag = 1;
    if (zu_MsgSender)
      zu_MsgSender->SendHouseListRequest();
    if (mox_homeHandle)
      mox_homeHandle->HouseListPending = true;
    u.CloseInventory();
    return true;
  }
  // These items open nothing here: the inventory closes and false leaves the use itself to the
  // generic path.
  if (id == 28054 || id == 28164 || id == 28390) {
    u.CloseInventory();
    return false;
  }
  return false;
}

// ---- part two ----

bool UseWindowItemsPartTwo(TBagUse &u) {
  const uint16_t id = u.itemId;
  const bool battle = items::InBattle();
  const int32_t scene = items::SceneNumber();
  switch (id) {
  case 58116:
  case 58136:
  case 58006:
    // An open bonus window is left as it is, but the item still counts as dealt with. The kinds
    // are 6 for 58116, 7 for 58136 and 5 for 58006.
    if (!Rav_Bonus)
      OpenBonusWindow(id == 58116 ? 6 : id == 58136 ? 7 : 5, "");
    u.CloseInventory();
    return true;
  case 58256:
    OpenGoldStoveNotes();
    u.CloseInventory();
    return true;
  case 58257:
    // A refusal returns true so that the generic path does not use the item after all; only a
    // window that was really asked for returns false.
    if (zu_Role->TradingLevel < 1) {
      u.Refuse("商道等级不足");
      return true;
    }
    OpenStallStocking(false);
    u.CloseInventory();
    return false; // the generic path goes on after the window opened
  case 58204:
    if (battle) {
      u.Refuse("战斗中不能使用");
      return true;
    }
    if (TRav_NpcTalk *talk = OpenNpcTalk(5, std::string(), 0)) {
      talk->ItemSlot = static_cast<uint8_t>(u.index);
      SetPendingQuality(u);
    }
    u.CloseInventory();
    return true;
  case 48012:
  case 48015:
    // The checks run in order, so a locked purse is reported before a forbidden scene. Battle
    // comes last and ends the use without a message.
    if (zu_Role->moneyLock == 1) {
      u.Refuse("钱装上锁，请开通手机锁");
      return true;
    }
    if (scene == 1744 || scene == 1755) {
      u.Refuse("特殊场景不能使用此物品");
      return true;
    }
    if (battle)
      return true;
    OpenVIBank();
    u.CloseInventory();
    return true;
  case 48018:
    SetPendingQuality(u);
    // A male character picks among the female leads, anyone else among the
    // male ones.
    OpenDisguiseList(zu_Role && zu_Role->Sex == 1 ? 200 : 100, 0);
    u.CloseInventory();
    return true;
  case 58100:
    // For this item the field holds the entry's index in the bag, not an item id.
    if (zu_CommandForm)
      zu_CommandForm->UsedItemId = static_cast<uint16_t>(u.index);
    {
      // This map always points at the same spot of sea zone 6.
      std::string location;
      // The location is six bytes, low byte first: 9806 is 0x264E and goes in as 4E 26, then 8736
      // as 20 22 and 2304 as 00 09. The order of the three calls is the order of the fields.
      PutU16LE(location, 9806);
      PutU16LE(location, 8736);
      PutU16LE(location, 2304);
      TRav_Treasure::Open(location, 1);
    }
    u.CloseInventory();
    return true;
  case 63011:
    OpenChoiceListByKind(0, 10, "");
    u.CloseInventory();
    return true;
  case 63036:
    // Quality and entry index travel in one text, split by "@": quality 3 in entry 12 gives
    // "3@12".
    OpenChoiceListByKind(0, 11, std::to_string(u.quality) + "@" + std::to_string(u.index));
    u.CloseInventory();
    return true;
  case 63534:
    if (OwnInTeam()) {
      u.Refuse("组队状态下不可使用此物品");
      return true;
    }
    OpenChoiceListByKind(0, 17, "");
    u.CloseInventory();
    return true;
  case 58276:
    if (battle) {
      u.Refuse(kNoUseInBattle);
      return true;
    }
    if (scene == 1744 || scene == 1755) {
      u.Refuse("特殊场景不能使用此物品");
      return true;
    }
    OpenListWindowForReply(255, 121, "");
    u.CloseInventory();
    return true;
  case 58098:
  case 58099: {
    // A refused use still closes the inventory and returns true. For 58098, the one of the two
    // that works as a crafting tool, the entry's state is cleared as well.
    if (RefuseOutsideMedicineSchool()) {
      u.CloseInventory();
      if (id == 58098)
        zu_Role->Bags[u.bag][u.index].State = 0;
      return true;
    }
    if (id == 58099) {
      OpenMedicineRecipeList();
      u.CloseInventory();
      return true;
    }
    TRoleItemEntry &e = zu_Role->Bags[u.bag][u.index];
    // The same steps as for 40145: mark the entry, fill in the role's work item, then open the
    // crafting window under the tool's id.
    e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 4);
    zu_Role->WorkItemId = id;
    zu_Role->WorkItemValue = u.value;
    zu_Role->WorkItemExtra = u.quality;
    OpenCraftWindow(58098);
    u.CloseInventory();
    e.State = 0;
    return true;
  }
  case 48021:
    // In battle this item is left to the generic path, unlike the items above that end the use
    // themselves.
    if (battle)
      return false;
    SetPendingQuality(u);
    if (zu_TextInputForm && zu_CommandForm)
      zu_TextInputForm->AskText("请输入要寻找的人", [](bool ok, const std::string &name) {
        if (zu_CommandForm)
          zu_CommandForm->AskPersonToFind(ok, name);
      });
    u.CloseInventory();
    return true;
  case 48036:
    AskHuntTarget(id, u.value, u.quality);
    u.CloseInventory();
    return true;
  case 48022:
  case 58117:
    // The opener's result is turned round: a failed prompt returns true to stop the use, while an
    // opened one returns false so that the generic path follows. 58118 works the same way.
    if (!AskTravelPlace(id, u.quality))
      return true;
    u.CloseInventory();
    return false; // the generic path goes on after the prompt
  case 58118:
    if (!OpenMemoryTeleportList(id, u.quality))
      return true;
    u.CloseInventory();
    return false; // the generic path goes on after the list
  case 58513:
    OpenHoleEquipmentList(u);
    return true;
  case 58520:
    return OpenCombineList(u);
  case 58522:
    OpenRestoreList(u);
    return true;
  case 58535:
    OpenDoublingList(u);
    return true;
  case 48024:
  case 48028:
    OpenBindingList(u);
    return true;
  case 48033:
    OpenProfessionList(u);
    return true;
  case 58384:
    OpenOwlList();
    return true;
  // Nothing is opened for these two; true simply keeps the generic path from running.
  case 58233:
  case 58494:
    return true;
  default:
    break;
  }
  if ((id >= 58184 && id <= 58194) || id == 64806 || id == 64807) {
    if (zu_ItemForm)
      zu_ItemForm->UseSchoolManualCopy(id);
    u.CloseInventory();
    return true;
  }
  if (id >= 58012 && id <= 58016) {
    SetPendingQuality(u);
    // 58012 to 58016 map to the list kinds 1 to 5.
    OpenDisguiseList(id - 58011, 0);
    u.CloseInventory();
    return true;
  }
  return false;
}

} // namespace

bool UseWindowItems(TBagUse &u) {
  // The role is checked once here; both parts use zu_Role without testing it in most branches, so
  // they must not be called directly.
  if (!zu_Role)
    return false;
  // Part two also sees the ids for which part one returned false on purpose, such as 37148. Those
  // ids must not get a case there, or their window step would be followed by a second one.
  return UseWindowItemsPartOne(u) || UseWindowItemsPartTwo(u);
}

void RegisterItemUseWindows() {
  RegisterItemUse("window items", [](TBagUse &u) { return UseWindowItems(u); });
  // Called by name, these openers give back their own result: true when the list or prompt came
  // up. Inside UseWindowItems the same success of the teleport list or the travel prompt gives
  // false, so the two ways in must not be swapped.
  RegisterItemUse("ancient weapon lines", [](TBagUse &) { return OpenAncientWeaponLines(); });
  RegisterItemUse("memory teleport", [](TBagUse &u) { return OpenMemoryTeleportList(u.itemId, u.quality); });
  RegisterItemUse("travel place", [](TBagUse &u) { return AskTravelPlace(u.itemId, u.quality); });
  RegisterItemUse("hunt target", [](TBagUse &u) {
    AskHuntTarget(u.itemId, u.value, u.quality);
    return true;
  });
  // True here means that the use was refused, so the caller has to stop on it.
  RegisterItemUse("medicine school refusal", [](TBagUse &) { return RefuseOutsideMedicineSchool(); });
  RegisterItemUse("medicine recipes", [](TBagUse &) {
    OpenMedicineRecipeList();
    return true;
  });
}

} // namespace zu
