/*
 * Sorts the own character's martial arts into lists by category and shows each non-empty list as a
 * page with a tab, a scrolled column of labels and a highlight on the arts in use.
 * RebuildSkillLists does the sorting and must run again when the arts change; turning pages and
 * scrolling only redraw from its results. Lists, Counts and SelectedArt are indexed by list, but
 * ScrollOffset and SelectedPos by page, and PageMap leads from page to list. Clicking an art
 * updates the highlight at once and sends the choice to the server.
 */
#include "features/growth/tzu_wugonform.h"

#include <algorithm>

#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "battle/engine/weapon_pages.h"
#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "hud/tzu_cardbutton.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_contest.h"

namespace zu {

std::unique_ptr<Tzu_WugonForm> zu_WugonForm;

namespace {

struct ListLook {
  const char *name;
  const char *page;
  const char *tab;
  bool simplifiedVariant; // the tab has an "s" variant for simplified text
};

// Indexed by list number, which is an art's category minus 1: category 1 is the first row.
// Changing the order of the rows would put wrong names and pictures on the pages.
constexpr ListLook kListLooks[Tzu_WugonForm::kLists] = {
    {"刀法", "wug001", "wug021", true},     {"枪法", "wug002", "wug022", true},
    {"剑法", "wug003", "wug023", true},     {"鞭法", "wug004", "wug024", true},
    {"棍法", "wug005", "wug025", true},     {"内功", "wug009", "wug029", true},
    {"刺术", "wug010", "wug030", true},     {"轻功", "wug011", "wug031", true},
    {"毒术", "wug012", "wug032", true},     {"医术", "wug013", "wug033", true},
    {"阵法", "wug015", "wug035", true},     {"搏击格斗", "wug006", "wug026", true},
    {"闪躲纵跃", "wug007", "wug027", true}, {"拆招卸力", "wug008", "wug028", true},
    {"暗器", "wug014", "wug034", true},     {"特殊技巧", "wug009", "wuspec", false},
    {"绝学", "wug036", "wuonly", false},
};

// Both ends count. These arts are equipped in the slots of ordinary categories but are shown on a
// list of their own.
bool IsUniqueArt(int32_t id) { return id >= 5500 && id <= 5529; }

int32_t PagePicture(int32_t list) { return GuiCanvas().PictureIndex(kListLooks[list].page); }

// For simplified text "wug021" becomes "wug021s"; the rows flagged false keep one picture for both
// scripts.
int32_t TabPicture(int32_t list) {
  const ListLook &l = kListLooks[list];
  return GuiCanvas().PictureIndex(l.simplifiedVariant && IsSimplifiedText(false) ? std::string(l.tab) + "s" : l.tab);
}

void ShowWidget(Tzu_GrBasic *w, bool shown) {
  if (w)
    w->SetVisible(shown);
}

} // namespace

Tzu_WugonForm::Tzu_WugonForm() {
  SetBounds(150, 30, 523, 458);
  emptyPicture_ = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "frm002s" : "frm002");
  markerPicture_ = GuiCanvas().PictureIndex("wug041");
  Picture = emptyPicture_;
  for (int32_t t = 0; t < kTabs; ++t) {
    auto *b = formkit::MakeButton<Tzu_CardButton>(this, 92, 133 + 24 * t, 24, 24, "wug021");
    // The ID is the tab's place on the strip, not its page; TabClicked adds FirstTab to get the
    // page.
    b->ID = t;
    b->SetHasHint(true);
    b->SetEnabled(true);
    b->OnCard = [this](int32_t id, int32_t) { TabClicked(id); };
    Tabs[static_cast<std::size_t>(t)] = b;
  }
  const auto arrow = [this](int32_t x, int32_t y, int32_t w, int32_t h, const char *picture,
                            void (Tzu_WugonForm::*f)()) {
    auto *b = formkit::MakeButton<Tzu_Button>(this, x, y, w, h, picture);
    b->SetEnabled(true);
    // f is copied into the handler because the parameter is gone by the time of a click.
    b->OnClick = [this, f] { (this->*f)(); };
    return b;
  };
  TabsUpArrow = arrow(92, 117, 24, 16, "arr003", &Tzu_WugonForm::TabsUp);
  TabsDownArrow = arrow(92, 373, 24, 16, "arr004", &Tzu_WugonForm::TabsDown);
  PrevArrow = arrow(150, 100, 36, 20, "arr201", &Tzu_WugonForm::PrevPage);
  NextArrow = arrow(380, 100, 36, 20, "arr202", &Tzu_WugonForm::NextPage);
  for (int32_t k = 0; k < kLabels; ++k) {
    auto *l = new Tzu_WugonLabel(this);
    l->SetBounds(300, 180 + 30 * k, 200, 15);
    l->ID = k;
    l->SetEnabled(true);
    l->MarkerPicture = markerPicture_;
    l->OnPick = [this](int32_t id, int32_t) { ArtClicked(id); };
    Labels[static_cast<std::size_t>(k)] = l;
  }
  ListUpArrow = arrow(408, 150, 12, 12, "arr005", &Tzu_WugonForm::ListUp);
  ListDownArrow = arrow(408, 330, 12, 12, "arr006", &Tzu_WugonForm::ListDown);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 432, 70, 16, 16, "cls002");
  CloseButton->SetEnabled(true);
  CloseButton->OnClick = [this] { CloseClicked(); };
  // Comes last because it hides widgets created above. The window stays empty until the first
  // RebuildSkillLists.
  ShowEmpty();
}

Tzu_WugonForm::~Tzu_WugonForm() = default;

// The equipment slot a unique art occupies, needed to take the art off again; 255 means no slot,
// and ArtClicked then sends nothing.
uint8_t Tzu_WugonForm::UniqueArtSlot(int32_t id) {
  switch (id) {
  case 5500:
  case 5502:
  case 5504:
  case 5508:
  case 5511:
  case 5513:
  case 5515:
  case 5518:
  case 5523:
  case 5524:
  case 5525:
  case 5527:
  case 5529:
    return 11;
  case 5501:
  case 5503:
  case 5505:
  case 5512:
  case 5514:
  case 5516:
  case 5526:
    return 2;
  case 5507:
  case 5517:
    return 0;
  case 5509:
  case 5519:
  case 5528:
    return 3;
  case 5510:
  case 5520:
  case 5521:
    return 4;
  case 5522:
    return 1;
  default:
    return 255;
  }
}

// The list that belongs to the weapon in hand. Without a character or a weapon, kind 0 is used and
// WeaponKindOf is not asked.
int32_t Tzu_WugonForm::WeaponList() {
  const uint16_t weapon = zu_Role ? zu_Role->Worn[6].ItemId : 0;
  return WeaponKindPage(weapon == 0 ? 0 : TRO_Fight::WeaponKindOf(weapon));
}

// Returns 0, which stands for no art, for a list or position out of range, so callers may probe
// positions freely.
uint16_t Tzu_WugonForm::ArtAt(int32_t list, int32_t position) const {
  if (list < 0 || list >= kLists || position < 0 || position >= Counts[static_cast<std::size_t>(list)])
    return 0;
  return Lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(position)];
}

int32_t Tzu_WugonForm::CountOf(int32_t list) const {
  return list >= 0 && list < kLists ? Counts[static_cast<std::size_t>(list)] : 0;
}

// Gives -1 when CurrentPage names no page, as after ShowEmpty. Callers must test for this before
// using the result as an index.
int32_t Tzu_WugonForm::CurrentList() const {
  return CurrentPage >= 0 && CurrentPage < PageCount ? PageMap[static_cast<std::size_t>(CurrentPage)] : -1;
}

void Tzu_WugonForm::Append(int32_t list, uint16_t art) {
  uint8_t &n = Counts[static_cast<std::size_t>(list)];
  if (n < kListRoom) // an art naming a category twice could overfill a list
    Lists[static_cast<std::size_t>(list)][n++] = art;
}

// PageCount 0 makes CurrentList return -1, which turns paging, scrolling and clicks on arts into
// no-ops. CurrentPage, FirstTab and the scroll offsets are kept, and the next rebuild checks them
// against the new pages.
void Tzu_WugonForm::ShowEmpty() {
  Picture = emptyPicture_;
  PageCount = 0;
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(TabsUpArrow), static_cast<Tzu_GrBasic *>(TabsDownArrow),
                         static_cast<Tzu_GrBasic *>(PrevArrow), static_cast<Tzu_GrBasic *>(NextArrow),
                         static_cast<Tzu_GrBasic *>(ListUpArrow), static_cast<Tzu_GrBasic *>(ListDownArrow)})
    ShowWidget(w, false);
  for (Tzu_CardButton *t : Tabs)
    ShowWidget(t, false);
  for (Tzu_WugonLabel *l : Labels)
    ShowWidget(l, false);
}

// Works in a fixed order: clear, read the equipped arts, sort the learned ones, number the pages,
// then bring the page, tabs and highlights into line. Each later step reads what the earlier ones
// stored.
void Tzu_WugonForm::RebuildSkillLists() {
  // Entries past the counts are cleared too: the battle's hot keys read
  // the lists by position.
  for (auto &list : Lists)
    list.fill(0);
  Counts.fill(0);
  if (!zu_Role || zu_Role->SkillCount == 0 || !QI_KFManager) {
    ShowEmpty();
    return;
  }
  const Tzu_Role &r = *zu_Role;
  const TQI_KFManager &arts = *QI_KFManager;
  SelectedArt.fill(0);
  for (int32_t j = 0; j <= 14; ++j) {
    const uint16_t art = r.EquippedArts[j];
    if (IsUniqueArt(art)) {
      // A unique art leaves its slot's own list without a selection. With 5501 in slot 2,
      // SelectedArt[2] is 0 and the unique list gets 5501. If several are equipped the last one
      // stays here, while MarkActiveUniqueArts records them all.
      SelectedArt[static_cast<std::size_t>(j)] = 0;
      SelectedArt[kUniqueList] = art;
    } else {
      SelectedArt[static_cast<std::size_t>(j)] = art;
    }
  }
  for (const TRoleSkill &s : r.Skills) {
    // Empty entries and arts the tables do not know are left out. Since id 0 is never listed, a
    // SelectedArt of 0 matches nothing in FindSelections.
    const int32_t b = s.ArtId;
    if (b == 0 || arts.FindSkillAttrIndex(b) == -1)
      continue;
    std::array<int32_t, 3> categories{};
    // Below 10000 an art has a table record with up to three categories. From 10000 on it has one
    // category of its own and is also filed under 14, which is list 13.
    if (b < 10000) {
      if (const TKFAtrRec *rec = arts.FindSkillAttr(b))
        categories = {rec->categories[0], rec->categories[1], rec->categories[2]};
    } else {
      categories = {arts.GetCreatedArtCategory(b), 14, 0};
    }
    const uint8_t type = arts.GetSkillType(b);
    // Group 1 replaces the categories: such an art goes to the unique list and to none of the
    // category lists.
    if (arts.GetSkillGroup(b) == 1) {
      Append(kUniqueList, static_cast<uint16_t>(b));
    } else {
      for (int32_t c : categories) {
        if (c < 1 || c > 15)
          continue;
        // The arts kept out of category 6 here are the same ones that the test after this loop
        // puts on the special list. An art of type 3 with categories 1 and 6 thus lands on list 0
        // and on the special list.
        if (c == 6 && (b == 2203 || b == 4032 || type == 3))
          continue;
        Append(c - 1, static_cast<uint16_t>(b));
      }
    }
    // An addition, not an alternative: an art of type 1 or 4 stands here as well as on its other
    // lists.
    if (type == 1 || type == 3 || type == 4 || b == 2203 || b == 4032)
      Append(kSpecialList, static_cast<uint16_t>(b));
  }
  // Pages number only the lists that hold something. If just lists 0, 5 and 8 do, PageMap starts
  // 0, 5, 8 and page 1 shows list 5. The same page number can therefore mean another list after a
  // rebuild.
  PageCount = 0;
  for (int32_t l = 0; l < kLists; ++l)
    if (Counts[static_cast<std::size_t>(l)] != 0)
      PageMap[static_cast<std::size_t>(PageCount++)] = l;
  if (PageCount == 0) { // arts, but none the tables know: shown as no arts
    ShowEmpty();
    return;
  }
  // Needs the finished unique list, and must precede FindSelections, whose label update reads the
  // marks.
  MarkActiveUniqueArts();
  if (CurrentPage >= PageCount)
    CurrentPage = 0;
  // Moves the strip of ten tabs just far enough to include the current page. With page 12 open and
  // FirstTab 0, FirstTab becomes 3 and the strip covers pages 3 to 12; with 13 pages the down
  // arrow is then hidden.
  if (CurrentPage < FirstTab)
    FirstTab = CurrentPage;
  if (FirstTab < CurrentPage - 9)
    FirstTab = CurrentPage - 9;
  if (PageCount > 10) {
    ShowWidget(TabsUpArrow, FirstTab != 0);
    ShowWidget(TabsDownArrow, PageCount != FirstTab + 10);
  } else {
    ShowWidget(TabsUpArrow, false);
    ShowWidget(TabsDownArrow, false);
  }
  UpdatePageArrows();
  Picture = PagePicture(CurrentList());
  // Visibility is set before RefreshTabs, which passes over hidden tabs.
  for (int32_t t = 0; t < kTabs; ++t)
    ShowWidget(Tabs[static_cast<std::size_t>(t)], t < PageCount);
  RefreshTabs();
  FindSelections();
}

// Keeps one mark per position of the unique list: the art's id when it is equipped, else 0.
// Several can be set at once, because unique arts may sit in different slots, so one selected
// position would not do. ArtClicked turns the stored id back into a slot.
void Tzu_WugonForm::MarkActiveUniqueArts() {
  ActiveUniqueMarks.assign(Counts[kUniqueList], 0);
  if (!zu_Role)
    return;
  for (int32_t j = 0; j <= 14; ++j) {
    const uint16_t art = zu_Role->EquippedArts[j];
    if (!IsUniqueArt(art))
      continue;
    for (std::size_t i = 0; i < ActiveUniqueMarks.size(); ++i)
      if (Lists[kUniqueList][i] == art)
        ActiveUniqueMarks[i] = art;
  }
}

// Paging does not wrap around, so the arrow at either end is hidden, and both are when there is at
// most one page.
void Tzu_WugonForm::UpdatePageArrows() {
  if (PageCount <= 1) {
    ShowWidget(PrevArrow, false);
    ShowWidget(NextArrow, false);
  } else if (CurrentPage == 0) {
    ShowWidget(PrevArrow, false);
    ShowWidget(NextArrow, true);
  } else if (PageCount == CurrentPage + 1) {
    ShowWidget(PrevArrow, true);
    ShowWidget(NextArrow, false);
  } else {
    ShowWidget(PrevArrow, true);
    ShowWidget(NextArrow, true);
  }
}

// The offset is that of the current page. The list is at its bottom when offset + kLabels equals
// the count; a list that fits on the labels shows no arrows.
void Tzu_WugonForm::UpdateListArrows() {
  const int32_t list = CurrentList();
  const int32_t count = CountOf(list);
  const int32_t offset = list < 0 ? 0 : ScrollOffset[static_cast<std::size_t>(CurrentPage)];
  if (count <= kLabels) {
    ShowWidget(ListUpArrow, false);
    ShowWidget(ListDownArrow, false);
  } else if (offset == 0) {
    ShowWidget(ListUpArrow, false);
    ShowWidget(ListDownArrow, true);
  } else if (count == offset + kLabels) {
    ShowWidget(ListUpArrow, true);
    ShowWidget(ListDownArrow, false);
  } else {
    ShowWidget(ListUpArrow, true);
    ShowWidget(ListDownArrow, true);
  }
}

void Tzu_WugonForm::RefreshTabs() {
  for (int32_t t = 0; t < kTabs; ++t) {
    Tzu_CardButton *b = Tabs[static_cast<std::size_t>(t)];
    // The page this tab stands for at the present scroll of the strip; State 1 marks the open one.
    const int32_t q = FirstTab + t;
    if (!b->Visible || q >= PageCount)
      continue;
    const int32_t list = PageMap[static_cast<std::size_t>(q)];
    b->Picture = TabPicture(list);
    b->SetHint(kListLooks[list].name);
    b->State = q == CurrentPage ? 1 : 0;
  }
}

// Looks up each page's selected art and stores its position plus 1, leaving 0 for none: an art at
// position 3 is stored as 4. UpdateLabels and ArtClicked use the same numbering.
void Tzu_WugonForm::FindSelections() {
  SelectedPos.fill(0);
  for (int32_t p = 0; p < PageCount; ++p) {
    const int32_t list = PageMap[static_cast<std::size_t>(p)];
    const int32_t count = Counts[static_cast<std::size_t>(list)];
    for (int32_t i = 0; i < count; ++i)
      if (Lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)] ==
          SelectedArt[static_cast<std::size_t>(list)]) {
        SelectedPos[static_cast<std::size_t>(p)] = static_cast<uint8_t>(i + 1);
        break;
      }
    // An offset too large for the new list would leave labels blank at the end, so the page
    // returns to its top. For a list shorter than the labels the bound is negative and the offset
    // is 0 again.
    if (ScrollOffset[static_cast<std::size_t>(p)] > count - kLabels)
      ScrollOffset[static_cast<std::size_t>(p)] = 0;
  }
  // Captions come first because UpdateLabels reads them.
  BuildCaptions();
  UpdateListArrows();
  UpdateLabels();
}

// Builds a caption for the whole list, not just the visible part, so that scrolling needs no
// rebuild. Entry i belongs to position i of the list; an art not found among the character's
// skills gets its name without a level.
void Tzu_WugonForm::BuildCaptions() {
  Captions.clear();
  const int32_t list = CurrentList();
  if (list < 0 || !QI_KFManager)
    return;
  for (int32_t i = 0; i < Counts[static_cast<std::size_t>(list)]; ++i) {
    const uint16_t b = Lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)];
    std::string caption = QI_KFManager->GetSkillName(b) + " ";
    if (zu_Role)
      for (const TRoleSkill &s : zu_Role->Skills)
        if (s.ArtId == b) {
          caption += IntToStr(s.Level) + "级";
          break;
        }
    Captions.push_back(caption);
  }
}

void Tzu_WugonForm::UpdateLabels() {
  const int32_t list = CurrentList();
  const int32_t count = CountOf(list);
  const int32_t s = list < 0 ? 0 : ScrollOffset[static_cast<std::size_t>(CurrentPage)];
  const int32_t sel = list < 0 ? 0 : SelectedPos[static_cast<std::size_t>(CurrentPage)];
  // Hot key hints appear only during a battle and on the list of the weapon in hand.
  const bool hints = RO_Fight && WeaponList() == list;
  for (int32_t k = 0; k < kLabels; ++k) {
    Tzu_WugonLabel *label = Labels[static_cast<std::size_t>(k)];
    const int32_t i = s + k;
    label->SetVisible(i < count);
    label->SetHint("");
    if (i >= count)
      continue;
    label->SetCaption(i < static_cast<int32_t>(Captions.size()) ? Captions[static_cast<std::size_t>(i)] : "");
    // The key number follows the position in the list, not the label: with offset 2 the first
    // label shows Ctrl+F3.
    if (hints)
      label->SetHint("Ctrl+F" + IntToStr(i + 1));
    // Three rules for the highlight: the special list is lit throughout, the unique list follows
    // its marks, and other lists have at most the one selected position.
    if (list == kSpecialList)
      label->SetSelected(true);
    else if (list == kUniqueList)
      label->SetSelected(i < static_cast<int32_t>(ActiveUniqueMarks.size()) &&
                         ActiveUniqueMarks[static_cast<std::size_t>(i)] != 0);
    else
      label->SetSelected(i + 1 == sel);
  }
}

// Enough after a change of page, as the lists and selections stay the same. Captions must be
// rebuilt here, since they hold only the current list.
void Tzu_WugonForm::ShowCurrentPage() {
  const int32_t list = CurrentList();
  if (list >= 0)
    Picture = PagePicture(list);
  RefreshTabs();
  UpdatePageArrows();
  BuildCaptions();
  UpdateListArrows();
  UpdateLabels();
}

// Tabs without a page are ignored, so CurrentPage stays within PageMap.
void Tzu_WugonForm::TabClicked(int32_t tag) {
  const int32_t page = FirstTab + tag;
  if (page < 0 || page >= PageCount)
    return;
  CurrentPage = page;
  ShowCurrentPage();
}

void Tzu_WugonForm::PrevPage() {
  if (CurrentPage <= 0)
    return;
  --CurrentPage;
  ShowCurrentPage();
}

void Tzu_WugonForm::NextPage() {
  if (CurrentPage + 1 >= PageCount)
    return;
  ++CurrentPage;
  ShowCurrentPage();
}

void Tzu_WugonForm::TabsUp() {
  if (FirstTab <= 0)
    return;
  --FirstTab;
  // Moving up can change which tabs have a page, so visibility is settled before RefreshTabs skips
  // the hidden ones.
  for (int32_t t = 0; t < kTabs; ++t)
    ShowWidget(Tabs[static_cast<std::size_t>(t)], FirstTab + t < PageCount);
  RefreshTabs();
  ShowWidget(TabsDownArrow, true);
  ShowWidget(TabsUpArrow, FirstTab != 0);
}

void Tzu_WugonForm::TabsDown() {
  // Stops while the last tab still has a page; the tabs therefore stay filled and need no new
  // visibility.
  if (FirstTab + kTabs >= PageCount)
    return;
  ++FirstTab;
  RefreshTabs();
  ShowWidget(TabsUpArrow, true);
  ShowWidget(TabsDownArrow, PageCount != FirstTab + kTabs);
}

void Tzu_WugonForm::ListUp() {
  if (CurrentList() < 0 || ScrollOffset[static_cast<std::size_t>(CurrentPage)] == 0)
    return;
  --ScrollOffset[static_cast<std::size_t>(CurrentPage)];
  UpdateListArrows();
  UpdateLabels();
}

void Tzu_WugonForm::ListDown() {
  const int32_t list = CurrentList();
  // The offset ends at count - kLabels, the same limit FindSelections applies.
  if (list < 0 || ScrollOffset[static_cast<std::size_t>(CurrentPage)] + kLabels >= CountOf(list))
    return;
  ++ScrollOffset[static_cast<std::size_t>(CurrentPage)];
  UpdateListArrows();
  UpdateLabels();
}

// Chooses or drops the art on label k. The battle tests come before any change, so a refused click
// leaves the highlight alone. SelectedArt and ActiveUniqueMarks are not touched here; the next
// RebuildSkillLists takes both from the equipped arts.
void Tzu_WugonForm::ArtClicked(int32_t k) {
  if (!zu_Role || zu_Role->SkillCount == 0)
    return;
  const int32_t list = CurrentList();
  if (list < 0 || k < 0 || k >= kLabels)
    return;
  const int32_t i = ScrollOffset[static_cast<std::size_t>(CurrentPage)] + k;
  if (i >= CountOf(list))
    return;
  const uint16_t art = Lists[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)];
  if (RO_Fight && RO_Fight->WarKind == 9) {
    SystemNote("自创武功时不能换武功");
    return;
  }
  if (RO_Fight && RO_Fight->WarKind == 10 && !CanUseArtInContest(*zu_Role, art)) {
    SystemNote("门派竞技不可用此武功");
    return;
  }
  // The special list is for display; a click on it sends nothing.
  if (list == kSpecialList)
    return;
  uint8_t &sel = SelectedPos[static_cast<std::size_t>(CurrentPage)];
  Tzu_WugonLabel *label = Labels[static_cast<std::size_t>(k)];
  // A second click on the selected art drops it, sent as art 0 for this list. With offset 2 and
  // label 1, i is 3, and the art counts as selected when sel is 4.
  if (list != kUniqueList && sel == i + 1) {
    sel = 0;
    label->SetSelected(false);
    if (zu_MsgSender)
      zu_MsgSender->SendSelectWugon(list, 0);
    return;
  }
  if (list == kUniqueList && label->Selected) {
    sel = 0;
    label->SetSelected(false);
    // A unique art is taken off by the slot it occupies, not by the number of the list. A mark of
    // 0 yields slot 255 and no message.
    const uint16_t mark =
        i < static_cast<int32_t>(ActiveUniqueMarks.size()) ? ActiveUniqueMarks[static_cast<std::size_t>(i)] : 0;
    const uint8_t slot = UniqueArtSlot(mark);
    if (slot != 255 && zu_MsgSender)
      zu_MsgSender->SendSelectWugon(slot, 0);
    return;
  }
  sel = static_cast<uint8_t>(i + 1);
  // All labels are cleared first, so just the clicked one is lit.
  for (Tzu_WugonLabel *l : Labels)
    l->SetSelected(false);
  label->SetSelected(true);
  if (zu_MsgSender)
    zu_MsgSender->SendSelectWugon(list, art);
}

// Asks the battle to cancel its pending command; outside a battle this handler does nothing.
void Tzu_WugonForm::CloseClicked() {
  if (RO_Fight)
    RO_Fight->CancelPendingCommand();
}

void Tzu_WugonForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tzu_WugonForm::Render(Tzu_MenuHandler &handler) { RenderShapedWindow(handler); }

// Does nothing until the window exists, so callers need no test of their own.
void RebuildWugonLists() {
  if (zu_WugonForm)
    zu_WugonForm->RebuildSkillLists();
}

} // namespace zu
