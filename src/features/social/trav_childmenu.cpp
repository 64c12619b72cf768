/*
 * Builds, fills and paints the window for the player's own child, one page per instance.
 * OpenChildMenu creates the object, its constructor builds the controls of the chosen page, and
 * ShowPage then copies the child manager's data into texts, lists and the load figures that later
 * limit checks use. On the equipment page a right-click sends a request, and ApplyEquip and
 * ApplyUnequip move the item between the grids, guided by the source page and cell kept in
 * EquipPage and EquipCell. The manager and the child can both be absent, so the drawing code falls
 * back to empty texts and zeros. Closing goes through Close, which runs once per window.
 */
#include "features/social/trav_childmenu.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tzu_randompath.h"
#include "features/services/tvex_faceoffform.h"
#include "features/social/trav_school_kit.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_listunit.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_ChildMenu *Rav_ChildMenu = nullptr;

// The order matters: DrawPageTexts takes its page titles from here by index, 2 for selling, 4 for
// placing and 10 for taking out.
const std::array<const char *, 12> ChildCommandNames{"小孩状况", "装备物品", "贩卖物品", "练习技能",
                                                     "放置物品", "更改名字", "技能列表", "购买物品",
                                                     "战斗辅助", "保留资源", "取出物品", "更换保姆"};

namespace {

using namespace formkit;

// Least distance in zu_NowTime between two equipment requests. EquipFromBag and UnequipSlot share
// it, so putting on and taking off hold each other back.
constexpr uint32_t kChildEquipGate = 500;

// The equipment cells: (slot, x, y) of cells 0..7.
constexpr std::array<std::array<int32_t, 3>, 8> kChildEquipCells{{{1, 318, 126},
                                                                  {2, 367, 129},
                                                                  {3, 375, 217},
                                                                  {4, 321, 246},
                                                                  {6, 323, 185},
                                                                  {7, 395, 174},
                                                                  {8, 394, 257},
                                                                  {9, 388, 297}}};

TRav_ChildManager *CmChildren() { return Rav_ChildManager.get(); }

void CmChildLine(const std::string &text) { SystemNote(text); }

// A time that MenuGameTimeText rejects with ERangeError becomes an empty text, so a bad birth time
// leaves one blank line instead of stopping ShowPage halfway.
std::string CmChildGameDate(int32_t quarters) {
  try {
    return MenuGameTimeText(quarters);
  } catch (const ERangeError &) {
    return std::string();
  }
}

} // namespace

// The larger item is tested first, so a child carrying both gets 300 and not 500; the two do not
// add up. Without a manager the result is 50.
int32_t TRav_ChildMenu::LoadCapacity() {
  const TRav_ChildManager *m = CmChildren();
  if (m && m->CountBagItem(58413, 200) > 0)
    return 300;
  if (m && m->CountBagItem(58415, 200) > 0)
    return 200;
  return 50;
}

// The entry limit follows the load capacity: 58, 208 or 308 entries for capacities of 50, 200 and
// 300.
int32_t TRav_ChildMenu::ChildEntryLimit() { return LoadCapacity() + 8; }

// Slot 5 has no cell, so slots above it move down by one: slot 4 gives cell 3, slot 6 gives 5 - 1
// = 4 and slot 9 gives 7. Slot 5 itself would also give 4, so callers must not pass it.
int32_t TRav_ChildMenu::CellOfSlot(int32_t slot) {
  const int32_t cell = slot - 1;
  return cell > 4 ? cell - 1 : cell;
}

// Builds the controls of one page group; the pointers of the other groups stay null, so code for
// another page must not use them. The page is not checked here: a value above 6 builds the check
// lists, and OpenChildMenu does the range check.
TRav_ChildMenu::TRav_ChildMenu(uint8_t page) : Page(page) {
  SetBounds(240, 30, 523, 458);
  SetBorderWidth(0);
  CloseButton = MakeButton<Tzu_CloseButton>(this, 435, 67, 16, 16, "cls002");
  // The button must not hide the window by itself; its click goes to Close, which also ends the
  // window's life.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  if (page <= 2)
    BuildStatusPages();
  else if (page == 3)
    BuildEquipPage();
  else if (page <= 6)
    BuildTransferPages();
  else
    BuildListPages();
}

TRav_ChildMenu::~TRav_ChildMenu() {
  // Clears the global just when it still points at this object, so destroying one window cannot
  // wipe the pointer to another.
  if (Rav_ChildMenu == this)
    Rav_ChildMenu = nullptr;
}

void TRav_ChildMenu::BuildStatusPages() {
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("inf007");
  MapPicture = c.PictureIndex("inf003");
  MarkerPicture = c.PictureIndex("inf006");
  Path = std::make_unique<Tzu_RandomPath>();
  Path->Speed = 0.004f;
  Path->Start();
  // The arrows exist on page 2 alone, so NextView, PreviousView and ShowPage may touch them there
  // and nowhere else.
  if (Page == 2) {
    LeftArrow = MakeButton<Tzu_Button>(this, 267, 95, 36, 20, "arr201");
    LeftArrow->OnClick = [this] { PreviousView(); };
    RightArrow = MakeButton<Tzu_Button>(this, 340, 95, 36, 20, "arr202");
    RightArrow->OnClick = [this] { NextView(); };
    LeftArrow->Visible = false;
    RightArrow->Visible = true;
  }
}

void TRav_ChildMenu::BuildEquipPage() {
  Background = GuiCanvas().PictureIndex("frm004");
  SourceGrid = new TRav_Grid(this);
  SourceGrid->SetBounds(76, 159, 202, 185);
  SourceGrid->BuildForChild();
  SourceGrid->NoDrag = true;
  SourceGrid->Visible = true;
  // The grid reports quality before the cell while EquipFromBag takes the cell before quality, so
  // the two arguments swap places here.
  SourceGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
    EquipFromBag(id, value, cell, extra);
  };
  // Each equipment cell is a grid of its own with a single place. Its index i is the cell number
  // ApplyEquip and ApplyUnequip expect, while the caption and the Equipment lookup use the slot
  // number from the table: i = 4 is slot 6.
  for (std::size_t i = 0; i < EquipCells.size(); ++i) {
    auto *cell = new TRav_Grid(this);
    cell->SetBounds(kChildEquipCells[i][1], kChildEquipCells[i][2], 36, 36);
    cell->Build(1, 1, 2, 0);
    cell->NoDrag = true;
    cell->Visible = true;
    cell->SetCaption(IntToStr(kChildEquipCells[i][0]));
    cell->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cellIndex, int32_t) {
      UnequipSlot(id, value, cellIndex, extra);
    };
    if (const TRav_ChildManager *m = CmChildren()) {
      const TChildEquipSlot &slot = m->Equipment[kChildEquipCells[i][0]];
      if (slot.ItemId != 0)
        cell->AppendItemToPage(1, slot.ItemId, slot.Value, slot.Quality, 0);
    }
    EquipCells[i] = cell;
  }
}

// Must run after the constructor, since it fills the controls built there. The texts are taken
// once, so later changes in the manager do not reach them while the window is open.
void TRav_ChildMenu::ShowPage() {
  const TRav_ChildManager *m = CmChildren();
  const TRav_ChildMan *child = m ? m->OwnChild : nullptr;
  const uint8_t look = child ? child->GetLook() : 0;
  // A look above 127 is the female range and its portrait number is the look less 127: 129 gives
  // hgd102, while a look of 2 gives hbd102. Without a child the look is 0, which takes the male
  // branch.
  if (look > 127) {
    SexText = "女";
    Portrait = GuiCanvas().PictureIndex("hgd10" + IntToStr(look - 127));
  } else {
    SexText = "男";
    Portrait = GuiCanvas().PictureIndex("hbd10" + IntToStr(look));
  }
  if (m && Page == 1) {
    BirthdayText = CmChildGameDate(m->BirthTime);
    // The second parent is compared first, so if both parent ids equal the guardian's, the second
    // name is shown. A guardian who is neither parent leaves the text empty.
    GuardianText = m->GuardianId == m->SecondParentId  ? m->SecondParentName
                   : m->GuardianId == m->FirstParentId ? m->FirstParentName
                                                       : std::string();
    EntriesText = IntToStr(m->CountBagEntries());
    LoadText = IntToStr(m->TotalBagWeight()) + "/" + IntToStr(LoadCapacity());
  }
  if (m && Page == 2) {
    KeptNames.clear();
    PickedNames.clear();
    // The manager's lists are counted from 1 and a zero is an empty place. Empty places are
    // skipped, so the shown names close up.
    for (long i = 1; i <= 10; ++i) {
      if (m->KeepList[i] != 0)
        KeptNames.push_back(ItemRecordOf(m->KeepList[i]).name());
      if (m->PickList[i] != 0)
        PickedNames.push_back(ItemRecordOf(m->PickList[i]).name());
    }
  }
  // Records the receiving side's load and entries before anything is moved: the child's on page 5,
  // the player's on page 6. WouldOverload and OnMoveCount add the listed items to these figures,
  // so they must not be refreshed while items stand in the list.
  if (Page == 5) {
    LoadAtOpen = m ? m->TotalBagWeight() : 0;
    EntriesAtOpen = m ? m->CountBagEntries() : 0;
  } else if (Page == 6) {
    LoadAtOpen = zu_Role ? zu_Role->CarriedWeight : 0;
    EntriesAtOpen = zu_Role ? zu_Role->CountAllItems() : 0;
  }
  if (Page == 7 || Page == 9)
    FillResourceTab();
  else if (Page == 8)
    FillPickList();
  Focus(this);
  Modal(true, this);
  if (Page == 2) {
    // The skills open on their first view.
    View = 1;
    LeftArrow->Visible = false;
    RightArrow->Visible = true;
  }
}

void TRav_ChildMenu::Close() {
  // A second call is ignored, so the window is not handed to CloseAndFreeWindow twice.
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_ChildMenu);
}

// ---- page 3 ----

void TRav_ChildMenu::EquipFromBag(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  // EquipSent tells a first request from a later one. Without it LastEquipTime's initial 0 would
  // block requests while zu_NowTime is still below 500.
  if (EquipSent && zu_NowTime - LastEquipTime < kChildEquipGate)
    return;
  TRav_ChildManager *m = CmChildren();
  // This item opens the style picker instead of being worn. The look is read before Close, and
  // after it the code uses locals alone, because the window may no longer be usable; the same
  // order holds for the other Close calls below.
  if (itemId == 40759) {
    const TRav_ChildMan *child = m ? m->OwnChild : nullptr;
    const uint8_t look = child ? child->GetLook() : 0;
    Close();
    OpenChildStylePicker(look, child ? child->GetSex() : 0, 2);
    return;
  }
  const uint8_t category = ItemRecordOf(itemId).category();
  if (category >= 1 && category <= 9) {
    // The request carries id, value, quality and category in that order; UnequipSlot builds the
    // same layout for command 11.
    std::string data;
    PutU16LE(data, itemId);
    PutU16LE(data, value);
    data += static_cast<char>(quality);
    data += static_cast<char>(category);
    if (zu_MsgSender)
      zu_MsgSender->SendChildCommand(10, data);
    if (m)
      m->MarkBagEntry(itemId, value, 18, quality);
    LastEquipTime = zu_NowTime;
    EquipSent = true;
    // Remembers where the item came from for ApplyEquip. The page is stored counted from 1,
    // because 0 means that no source is noted.
    EquipPage = static_cast<uint8_t>(SourceGrid ? SourceGrid->CurrentPage() + 1 : 1);
    EquipCell = static_cast<uint8_t>(cell);
  }
  // Tested apart from the category above, so an item can pass both blocks.
  if (itemId == 58011) {
    Close();
    // The length 2 is given because the text holds a zero byte, at which a plain C string would
    // end.
    if (zu_MsgSender)
      zu_MsgSender->SendRequest152Sub176(std::string("\x01\x00", 2) + static_cast<char>(quality));
    if (m)
      m->FindBagItem(1, itemId, quality, value);
  } else if (itemId >= 58012 && itemId <= 58016) {
    // The quality is kept in a global because the list window opened next receives just the kind,
    // 1 to 5 for items 58012 to 58016, and the number 10.
    ChildDisguiseQuality = quality;
    Close();
    OpenDisguiseList(itemId - 58011, 10);
  }
}

// Checks that the child can take the item back into its bag and sends the request; the cell itself
// is emptied by ApplyUnequip.
void TRav_ChildMenu::UnequipSlot(uint16_t itemId, uint16_t value, int32_t, uint8_t quality) {
  if (itemId == 0 || (EquipSent && zu_NowTime - LastEquipTime < kChildEquipGate))
    return;
  const TRav_ChildManager *m = CmChildren();
  const ItemTableRecord &r = ItemRecordOf(itemId);
  // Reaching the capacity exactly is allowed: with 50, a load of 47 takes a weight of 3 but not of
  // 4.
  if (LoadCapacity() < (m ? m->TotalBagWeight() : 0) + r.weight()) {
    CmChildLine("负重不足");
    return;
  }
  if ((m ? m->CountBagEntries() : 0) + 1 > LoadCapacity() + 8) {
    CmChildLine("空间不足");
    return;
  }
  const uint8_t category = r.category();
  if (category < 1 || category > 9)
    return;
  std::string data;
  PutU16LE(data, itemId);
  PutU16LE(data, value);
  data += static_cast<char>(quality);
  data += static_cast<char>(category);
  if (zu_MsgSender)
    zu_MsgSender->SendChildCommand(11, data);
  LastEquipTime = zu_NowTime;
  EquipSent = true;
}

// Moves the equipped item from the source grid into its cell and returns whatever the cell held
// before. The cell is the index 0 to 7, as CellOfSlot gives it, not the slot number.
void TRav_ChildMenu::ApplyEquip(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  if (cell < 0 || cell >= static_cast<int32_t>(EquipCells.size()) || !SourceGrid)
    return;
  // If the remembered cell still holds this id, it is removed with the value and quality found
  // there. Otherwise the grid has changed since the click, and the item is removed by its own data
  // with -1 in place of a cell.
  if (EquipPage != 0) {
    if (TGridCell *c = SourceGrid->Cell(EquipPage - 1, EquipCell); c && c->itemId == itemId)
      SourceGrid->RemoveItem(itemId, c->value, c->extra, EquipPage, EquipCell);
    else
      SourceGrid->RemoveItem(itemId, value, quality, EquipPage, -1);
  }
  TRav_Grid &target = *EquipCells[static_cast<std::size_t>(cell)];
  if (TGridCell *old = target.Cell(0, 0); old && old->itemId != 0) {
    // Copied because old points into the cell that RemoveItem is about to change. The old item
    // goes to the page the new one came from, or, with no source noted, to its own page but at
    // least page 1.
    const TGridCell was = *old;
    target.RemoveItem(was.itemId, was.value, was.extra, 1, 0);
    SourceGrid->AppendItemToPage(EquipPage != 0 ? EquipPage : std::max(1, TRav_Grid::PageOfItem(was.itemId)),
                                 was.itemId, was.value, was.extra, 1);
  }
  target.AppendItemToPage(1, itemId, value, quality, 0);
  // Forgets the source, so a later call without a click of its own does not take an item off the
  // old page.
  EquipPage = 0;
  EquipCell = 0;
}

void TRav_ChildMenu::ApplyUnequip(int32_t cell) {
  if (cell < 0 || cell >= static_cast<int32_t>(EquipCells.size()) || !SourceGrid)
    return;
  TRav_Grid &target = *EquipCells[static_cast<std::size_t>(cell)];
  TGridCell *c = target.Cell(0, 0);
  if (!c || c->itemId == 0)
    return;
  const TGridCell was = *c;
  target.RemoveItem(was.itemId, was.value, was.extra, 1, 0);
  SourceGrid->AddItem(was.itemId, was.value, was.extra, 0, 1);
}

// ---- page 2 ----

void TRav_ChildMenu::NextView() {
  if (View >= 3)
    return;
  LeftArrow->Visible = true;
  ++View;
  if (View == 3)
    RightArrow->Visible = false;
}

void TRav_ChildMenu::PreviousView() {
  if (View <= 1)
    return;
  RightArrow->Visible = true;
  --View;
  if (View == 1)
    LeftArrow->Visible = false;
}

// ---- drawing ----

void TRav_ChildMenu::DrawPageTexts(Tzu_MenuHandler *) {
  const TRav_ChildManager *m = CmChildren();
  const TRav_ChildMan *child = m ? m->OwnChild : nullptr;
  const auto text = [this](int32_t x, int32_t y, const std::string &s, uint16_t colour) {
    DrawAt(*this, x, y, s, colour, 250, 30);
  };
  if (Page <= 2) {
    const std::string name = child ? child->GetName() : std::string();
    // Centres the name in 130 pixels at 8 per byte: 6 bytes give 72 + (130 - 48) / 2 = 113. The
    // cast to signed keeps a name above 16 bytes from wrapping round; it just starts further left.
    text(72 + (130 - 8 * static_cast<int32_t>(name.size())) / 2, 208, name, 0xFFFF);
  }
  if (Page == 1) {
    static const char *const kLabels[10] = {
        "姓名:",   "性别:",         "生日:",         "父亲名字:",     "母亲名字:",
        "监护人:", "身上物品数量:", "负重/负重Max:", "补气的最低值:", "补内力的最低值:"};
    for (int32_t i = 0; i < 10; ++i)
      text(215, 136 + 20 * i, kLabels[i], 0xFFE0);
    text(263, 136, child ? child->GetName() : std::string(), 0xFFFF);
    text(263, 156, SexText, 0xFFFF);
    text(263, 176, BirthdayText, 0xFFFF);
    text(295, 196, m ? m->FirstParentName : std::string(), 0xFFFF);
    text(295, 216, m ? m->SecondParentName : std::string(), 0xFFFF);
    text(279, 236, GuardianText, 0xFFFF);
    text(327, 256, EntriesText, 0xFFFF);
    text(335, 276, LoadText, 0xFFFF);
    text(327, 296, m ? IntToStr(m->DetailValue3) : std::string(), 0xFFFF);
    text(343, 316, m ? IntToStr(m->FeedThreshold) : std::string(), 0xFFFF);
  } else if (Page == 2) {
    if (View == 1) {
      text(215, 136, "一般技能  等级    熟练度", 0xFFE0);
      // This order must match Skills[1] to Skills[4]; it differs from the tab order of
      // ChildKeepResourceTable, where fishing comes last.
      static const char *const kWorks[4] = {"伐木", "捕鱼", "采矿", "农夫"};
      for (int32_t i = 0; i < 4; ++i) {
        text(231, 156 + 20 * i, kWorks[i], 0xFFE0);
        if (m) {
          const TChildSkill &s = m->Skills[i + 1];
          char buf[40];
          std::snprintf(buf, sizeof buf, "%3s%12s", IntToStr(s.Level).c_str(), IntToStr(s.Proficiency).c_str());
          text(304, 156 + 20 * i, buf, 0xFFFF);
        }
      }
    } else {
      const bool keep = View == 2;
      text(285, 136, keep ? "保留资源" : "设定捡取物品", 0xFFE0);
      const bool all = m && (keep ? m->KeepResourcesOn : m->PickAllOn);
      if (all) {
        text(230, 156, keep ? "全部保留" : "全部捡取", 0xFFFF);
      } else {
        const auto &names = keep ? KeptNames : PickedNames;
        // Nine names run down the left column, to y 316, and the tenth stands at the top of a
        // second column.
        for (std::size_t i = 0; i < names.size() && i < 10; ++i)
          text(i < 9 ? 215 : 327, i < 9 ? 156 + 20 * static_cast<int32_t>(i) : 156, names[i], 0xFFFF);
      }
    }
  } else if (Page == 3) {
    text(105, 345, "(请按滑鼠右键装备)", 0xFFE0);
  } else if (Page == 4) {
    DrawAt(*this, 200, 35, ChildCommandNames[2], 0x07FF, 250, 30, kFontLarge);
    text(354, 100, "欲卖物品", 0xFFFF);
  } else if (Page == 5) {
    DrawAt(*this, 265, 43, ChildCommandNames[4], 0x0015, 250, 30, kFontLarge);
    DrawAt(*this, 123, 75, "本身物品", 0x001F, 250, 30, kFontLarge);
    DrawAt(*this, 407, 75, "小孩", 0x001F, 250, 30, kFontLarge);
  } else if (Page == 6) {
    DrawAt(*this, 265, 43, ChildCommandNames[10], 0xA815, 250, 30, kFontLarge);
    DrawAt(*this, 123, 75, "小孩物品", 0xF81F, 250, 30, kFontLarge);
    DrawAt(*this, 407, 75, "本身", 0xF81F, 250, 30, kFontLarge);
  }
}

void TRav_ChildMenu::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  DrawPageTexts(nullptr);
  if (Page <= 2) {
    c.DrawPicture(Portrait, true, Left + 103, Top + 130);
    c.DrawPicture(MapPicture, true, Left + 86, Top + 239);
    if (Path) {
      Path->Step();
      int32_t x = 0, y = 0;
      Path->GetPoint(x, y);
      // The marker picture holds two frames of 12 by 12 side by side, and Frame picks one.
      c.DrawPictureRect(MarkerPicture, true, Path->Frame ? TRect{12, 0, 24, 12} : TRect{0, 0, 12, 12}, Left + 80 + x,
                        Top + 233 + y);
    }
  } else if (Page >= 4 && Page <= 6) {
    if (Page == 4) {
      c.DrawPicture(StripPicture, true, Left + 415, Top + 120);
    } else {
      c.DrawPicture(StripPicture, true, Left + 282, Top + 120);
      c.DrawPicture(StripPicture, true, Left + 538, Top + 120);
    }
  }
}

void OpenChildMenu(uint8_t page) {
  // One window at a time: a request while one is open is dropped, not queued, and the open window
  // keeps its page.
  if (Rav_ChildMenu || page < 1 || page > 9)
    return;
  // The global is set before ShowPage makes the window modal, since the dialog callbacks reach the
  // window through it.
  Rav_ChildMenu = new TRav_ChildMenu(page);
  Register(Rav_ChildMenu);
  Rav_ChildMenu->ShowPage();
}

} // namespace zu
