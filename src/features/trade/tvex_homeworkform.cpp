/*
 * Runs the furnishing of a player's house and the list of stored furniture. StartHomeLayout opens
 * the work window, loads stock and locked pieces and switches the scene to the layout kind. The
 * stock counts live in VEX_KDraw->Groups, and the window's list only mirrors them through Refresh.
 * A layout ends either in FinishLayout, which sends it, or in CancelLayout, which reloads the
 * floor; both pass through EndLayout. The server's verdict then arrives in ApplyHomeLayoutResult,
 * which commits the staged layout or puts the scene's pieces back.
 */
#include "features/trade/tvex_homeworkform.h"

#include "base/pstring.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/gui_canvas.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

TVEX_HomeWorkForm *VEX_HomeWorkForm = nullptr;
TVEX_HomeStoreForm *VEX_HomeStoreForm = nullptr;

namespace {

// House scenes are those numbered 23000..23999 and 24000..24999, as the integer division drops the
// last three digits.
bool HomeSceneIsHouse() {
  const int32_t s = TVEX_KDraw::CurrentScene();
  return s / 1000 == 23 || s / 1000 == 24;
}

void HomeSetSceneKind(uint8_t kind) {
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = kind;
}

// Pads with spaces up to width bytes and never shortens, so a longer text pushes the columns after
// it to the right.
std::string HomePadded(const std::string &text, std::size_t width) {
  std::string s = text;
  if (s.size() < width)
    s.resize(width, ' ');
  return s;
}

} // namespace

// ---- TVEX_HomeWorkForm ----

TVEX_HomeWorkForm::TVEX_HomeWorkForm() {
  // As tall as the headquarters' layout window, whose sheet it shares: a
  // click on the sheet below the buttons lands on the window and places no
  // piece on the floor behind.
  SetBounds(660, 70, 140, 276);
  Picture = GuiCanvas().PictureIndex("Mox001");
  List = new TVEX_ListBox5(this);
  // The list keeps its place: grown with its rows (it is refilled at every
  // store change) it would lie over the buttons below and take their
  // presses.
  List->AutoSize = false;
  List->SetBounds(10, 0, 250, 180);
  // The list shows a page of ten rows in the box it is given: grown with
  // every row of the catalogue it would lie over the window's buttons and
  // take their clicks.
  List->SetAutoSize(false);
  List->SetRowHeight(18);
  UpButton = formkit::MakeButton<Tzu_Button>(this, 119, 200, 17, 20, "Scr001");
  UpButton->OnClick = [this] { ScrollPage(-1); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 119, 220, 17, 20, "Scr002");
  DownButton->OnClick = [this] { ScrollPage(1); };
  const bool simplified = IsSimplifiedText(false);
  struct HomeButtonSpec {
    int32_t x, y, w;
    const char *picture;
  };
  static const HomeButtonSpec kSpecs[5] = {{5, 200, 57, "Mox002"},
                                           {62, 200, 57, "Mox003"},
                                           {5, 220, 57, "Mox004"},
                                           {62, 220, 57, "Mox005"},
                                           {5, 240, 130, "Mox006"}};
  for (std::size_t i = 0; i < 5; ++i) {
    // Simplified text uses the same picture names with an s added, such as Mox002s for Mox002.
    const std::string picture = std::string(kSpecs[i].picture) + (simplified ? "s" : "");
    TextButtons[i] = formkit::MakeButton<Tzu_Button>(this, kSpecs[i].x, kSpecs[i].y, kSpecs[i].w, 20, picture.c_str());
  }
  TextButtons[0]->OnClick = [this] { AskFinish(); };
  TextButtons[1]->OnClick = [] {
    if (VEX_KDraw)
      VEX_KDraw->UndoToSnapshot();
  };
  // This button and the next differ only in the State they set; both also switch placement on, so
  // that the mode takes effect on the floor.
  TextButtons[2]->OnClick = [this] {
    State = 1;
    if (VEX_KDraw)
      VEX_KDraw->PlacementActive = 1;
  };
  TextButtons[3]->OnClick = [this] {
    State = 2;
    if (VEX_KDraw)
      VEX_KDraw->PlacementActive = 1;
  };
  TextButtons[4]->OnClick = [] {
    if (!VEX_KDraw)
      return;
    // The grid is rebuilt before the overlay flag flips, so the overlay does not come up with a
    // grid from before the last changes.
    VEX_KDraw->RebuildEditGrid();
    VEX_KDraw->GridOverlay = VEX_KDraw->GridOverlay ? 0 : 1;
  };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 123, 0, 17, 17, "cls002");
  // The click handler itself takes the window down and queues its release, so the button must not
  // hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CancelLayout(); };
}

TVEX_HomeWorkForm::~TVEX_HomeWorkForm() {
  // The release is queued, so a new window may already be in place when this runs; its pointer
  // must not be wiped.
  if (VEX_HomeWorkForm == this)
    VEX_HomeWorkForm = nullptr;
}

// Stops at page 0 and drops the selected row, which belonged to the page just left.
void TVEX_HomeWorkForm::ScrollPage(int32_t delta) {
  PageNumber = std::max(0, PageNumber + delta);
  if (List)
    List->Selected = -1;
}

// Takes a group counted from 0, while AddStoreCount takes one counted from 1. Does nothing outside
// a house scene.
void TVEX_HomeWorkForm::SelectGroup(int32_t group) {
  if (!VEX_KDraw || !HomeSceneIsHouse() || group < 0 || group >= TVEX_KDraw::kGroups)
    return;
  TVEX_KDraw &k = *VEX_KDraw;
  const TFurnitureKindGroup &g = k.Groups[static_cast<std::size_t>(group)];
  // Choosing the group already in hand changes nothing, so the current Variant survives; going on
  // would reset it to 0.
  if (k.GroupFirstKind == g.FirstKind && k.CurrentKind != 0)
    return;
  // A group with nothing in store clears the choice (kind 0) instead of offering a piece that
  // cannot be placed.
  if (g.InStore <= 0) {
    k.SelectFurnitureKind(0);
    return;
  }
  k.PlacementActive = 1;
  k.SelectFurnitureKind(g.FirstKind);
  k.Variant = 0;
}

// Groups count from 1 here, so group 1 goes to Groups[0]. The count is added to the stock, not
// set.
void TVEX_HomeWorkForm::AddStoreCount(int32_t group, int32_t count) {
  if (!VEX_KDraw || group < 1 || group > TVEX_KDraw::kGroups)
    return;
  VEX_KDraw->Groups[static_cast<std::size_t>(group - 1)].InStore += count;
  Refresh();
}

// Remembers a piece IsDeletable must refuse. Once the fixed table is full, further pieces are
// ignored.
void TVEX_HomeWorkForm::AddLockedPiece(int32_t kind, int32_t x, int32_t y) {
  if (LockedCount >= static_cast<int32_t>(Locked.size()))
    return;
  Locked[static_cast<std::size_t>(LockedCount++)] = {static_cast<int16_t>(kind), x, y};
}

// A piece is locked only when kind and both coordinates match, so another piece of the same kind
// elsewhere stays deletable.
bool TVEX_HomeWorkForm::IsDeletable(int32_t kind, int32_t x, int32_t y) const {
  for (int32_t i = 0; i < LockedCount; ++i) {
    const TLockedPiece &p = Locked[static_cast<std::size_t>(i)];
    if (p.Kind == kind && p.X == x && p.Y == y)
      return false;
  }
  return true;
}

// Takes one piece, or returns false and changes nothing when the kind has no group or its stock is
// used up. This keeps InStore from falling below zero.
bool TVEX_HomeWorkForm::TakeFromStore(int32_t kind) {
  const int32_t g = TVEX_KDraw::GroupOfKind(kind);
  if (!VEX_KDraw || g < 0 || VEX_KDraw->Groups[static_cast<std::size_t>(g)].InStore <= 0)
    return false;
  --VEX_KDraw->Groups[static_cast<std::size_t>(g)].InStore;
  Refresh();
  return true;
}

// The counterpart of TakeFromStore: one piece back into its kind's group. A kind without a group
// is ignored.
void TVEX_HomeWorkForm::ReturnToStore(int32_t kind) {
  const int32_t g = TVEX_KDraw::GroupOfKind(kind);
  if (VEX_KDraw && g >= 0)
    ++VEX_KDraw->Groups[static_cast<std::size_t>(g)].InStore;
}

void TVEX_HomeWorkForm::Refresh() {
  if (!List || !VEX_KDraw || !HomeSceneIsHouse())
    return;
  // Saved because the list is emptied and rebuilt; the groups keep their order, so the same row
  // number still means the same group.
  const int32_t selected = List->Selected;
  List->Clear();
  for (int32_t g = 0; g < TVEX_KDraw::kGroups; ++g)
    List->AddItem(HomePadded(TVEX_KDraw::GroupName(g), 12) +
                  IntToStr(VEX_KDraw->Groups[static_cast<std::size_t>(g)].InStore));
  List->Selected = selected;
}

void TVEX_HomeWorkForm::AskFinish() {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(0, "警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？", [](bool yes, int32_t) {
    // The window may be closed before the question is answered, so the answer looks it up again
    // through the global pointer.
    if (yes && VEX_HomeWorkForm)
      VEX_HomeWorkForm->FinishLayout();
  });
}

// The shared end of both ways out. It runs from the window's own button or dialog, so the window
// is only queued for release; deleting it here would destroy a button whose click is still
// running. The global pointer is cleared at once, so a new layout can open its own window.
void TVEX_HomeWorkForm::EndLayout() {
  formkit::Unregister(this);
  if (VEX_HomeWorkForm == this)
    VEX_HomeWorkForm = nullptr;
  formkit::QueueFree(this);
  HomeSetSceneKind(skHouseMap);
}

// After EndLayout it works only on VEX_KDraw, never on the window. The grid is rebuilt and
// placement switched off before the layout is sent.
void TVEX_HomeWorkForm::FinishLayout() {
  EndLayout();
  if (!VEX_KDraw)
    return;
  VEX_KDraw->RebuildEditGrid();
  VEX_KDraw->PlacementActive = 0;
  VEX_KDraw->SendLayout();
}

// Gives the layout up: stall counts and placement are reset, the server is told that furnishing
// has ended, and the floor is loaded again to replace the pieces on show.
void TVEX_HomeWorkForm::CancelLayout() {
  if (VEX_KDraw) {
    VEX_KDraw->BuyingStalls = VEX_KDraw->SellingStalls = 0;
    VEX_KDraw->PlacementActive = 0;
  }
  EndLayout();
  if (zu_MsgSender)
    zu_MsgSender->SendFurnishEnd();
  if (VEX_KBuildingNPC)
    VEX_KBuildingNPC->LoadFloorIntoLayer();
}

void TVEX_HomeWorkForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TVEX_HomeWorkForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TVEX_HomeStoreForm ----

TVEX_HomeStoreForm::TVEX_HomeStoreForm() {
  SetBounds(67, 68, 580, 340);
  Picture = GuiCanvas().PictureIndex("alf001");
  List = new TVEX_ListBox6(this);
  List->AutoSize = false;
  List->SetBounds(120, 100, 350, 100);
  // The list shows a page of ten rows in the box it is given: grown with
  // every row of the catalogue it would lie over the window's buttons and
  // take their clicks.
  List->SetAutoSize(false);
  UpButton = formkit::MakeButton<Tzu_Button>(this, 516, 85, 17, 20, "Scr001");
  UpButton->OnClick = [this] { PageNumber = std::max(0, PageNumber - 1); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 516, 305, 17, 20, "Scr002");
  DownButton->OnClick = [this] { ++PageNumber; };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 559, 25, 17, 17, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

TVEX_HomeStoreForm::~TVEX_HomeStoreForm() {
  if (VEX_HomeStoreForm == this)
    VEX_HomeStoreForm = nullptr;
}

// FirstKind 0 marks a free entry, and the first free one is taken with no piece placed yet. With
// all entries in use the call does nothing.
void TVEX_HomeStoreForm::AddEntry(int32_t firstKind, int32_t count) {
  for (TStoreEntry &e : Entries)
    if (e.FirstKind == 0) {
      e = {firstKind, count, 0};
      return;
    }
}

void TVEX_HomeStoreForm::Refresh() {
  if (!List)
    return;
  List->Clear();
  for (const TStoreEntry &e : Entries) {
    if (e.FirstKind == 0)
      continue;
    const std::string name = TVEX_KDraw::GroupName(TVEX_KDraw::GroupOfKind(e.FirstKind));
    if (name.empty())
      continue;
    // The columns are name, total and what is left to place: a count of 5 with 2 placed shows 5
    // and 3.
    List->AddItem(HomePadded(name, 20) + HomePadded(IntToStr(e.Count), 14) +
                  HomePadded(IntToStr(e.Count - e.Placed), 14));
  }
}

// Takes the same steps as EndLayout, as it too is called from one of the window's own buttons, but
// leaves the scene kind alone.
void TVEX_HomeStoreForm::Close() {
  formkit::Unregister(this);
  if (VEX_HomeStoreForm == this)
    VEX_HomeStoreForm = nullptr;
  formkit::QueueFree(this);
}

// The list draws its own column header.
void TVEX_HomeStoreForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TVEX_HomeStoreForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the server's layout messages ----

void StartHomeLayout(const std::vector<THomeStoreCount> &store, const std::vector<THomeLockedSlot> &locked) {
  if (!VEX_KDraw || !VEX_KBuildingNPC)
    return;
  // A window still open is used again, so at most one layout window exists.
  if (!VEX_HomeWorkForm) {
    VEX_HomeWorkForm = new TVEX_HomeWorkForm();
    formkit::Register(VEX_HomeWorkForm);
    VEX_HomeWorkForm->SetVisible(true);
  }
  TVEX_HomeWorkForm &w = *VEX_HomeWorkForm;
  VEX_KBuildingNPC->CountPlacedPieces();
  for (const THomeStoreCount &s : store)
    w.AddStoreCount(s.Group, s.Count);
  // The locked list is emptied first; otherwise pieces from an earlier start would stay
  // undeletable.
  w.ClearLocked();
  // The server counts slots from 1 and the records from 0, so slot 1 reads Record(0).
  for (const THomeLockedSlot &l : locked)
    w.AddLockedPiece(VEX_KBuildingNPC->Record(l.Slot - 1).Kind, l.X, l.Y);
  VEX_KBuildingNPC->StageCurrentFloor();
  // Only a plain house map switches to the layout kind; in any other scene the kind stays as it
  // is.
  if (zu_SceneCtrl && zu_SceneCtrl->Kind == skHouseMap)
    HomeSetSceneKind(skHomeLayout);
  VEX_KDraw->SelectFurnitureKind(0);
  VEX_KBuildingNPC->TakeSnapshot();
  w.Refresh();
  SystemNote("警告!重新布置或搬移,家俱授权使用名单需重新设定");
}

// Acts on 1 (accepted) and 2 (refused); other results do nothing. The notes appear even when the
// building layer is gone.
void ApplyHomeLayoutResult(uint8_t result) {
  if (result == 1) {
    SystemNote("布置玩家的家成功");
    if (VEX_KBuildingNPC)
      VEX_KBuildingNPC->CommitStagedLayout();
  } else if (result == 2) {
    SystemNote("布置玩家的家失败");
    // The refused layout leaves the scene's own pieces on show again.
    if (VEX_KBuildingNPC)
      VEX_KBuildingNPC->LoadFloorIntoLayer();
  }
}

void OpenHomeStore(const std::vector<std::pair<uint8_t, uint16_t>> &entries) {
  // The entries given are used only for a new window; one already open just redraws those it has.
  if (VEX_HomeStoreForm) {
    VEX_HomeStoreForm->Refresh();
    return;
  }
  VEX_HomeStoreForm = new TVEX_HomeStoreForm();
  // Entries go in before the window is shown, and the Refresh at the end turns them into rows.
  for (const auto &[firstKind, count] : entries)
    VEX_HomeStoreForm->AddEntry(firstKind, count);
  formkit::Register(VEX_HomeStoreForm);
  VEX_HomeStoreForm->SetVisible(true);
  VEX_HomeStoreForm->Refresh();
}

} // namespace zu
