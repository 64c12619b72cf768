/*
 * Runs the headquarters layout window, the store list and the cabinet menu. A layout message from
 * the server sets the owned counts, stages the floor and switches the scene into layout mode; the
 * window then chooses kinds and modes that the map layer acts on. The counts live in the layer's
 * three catalogue lists, and the window takes from them or returns to them as pieces are placed.
 * Leaving goes through EndLayout, after which the layout is either sent or dropped for the floor's
 * own objects. Altar scenes also save and load presets, weighed against the owned material.
 */
#include "features/trade/tdul_zoneworkform.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "gui/gui_canvas.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_chooseform.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "text/typed_text.h"

namespace zu {

// The three window pointers are null while no such window is in use. Each destructor clears its
// own pointer only if it still points to that window, so a late deletion cannot wipe out a newer
// one.
TDul_ZoneWorkForm *Dul_ZoneWorkForm = nullptr;
TDul_ZoneStoreForm *Dul_ZoneStoreForm = nullptr;
TDul_BoxSelectMenu *Dul_BoxSelectMenu = nullptr;

namespace {

// Fills up to a width in bytes so that the list columns line up; a longer text is kept whole.
std::string HqPadded(const std::string &text, std::size_t width) {
  std::string s = text;
  if (s.size() < width)
    s.resize(width, ' ');
  return s;
}

void HqSetSceneKind(uint8_t kind) {
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = kind;
}

// The three lists one after the other, as the balances count them.
template <class F> void HqEachEntry(F &&f) {
  if (!Dul_KDraw)
    return;
  // The index runs on through all three lists and is the place in Balance. ShowMaterialBalance
  // works out its starting offset from the same order, so the two must be changed together.
  int32_t i = 0;
  for (TDulKindEntry &e : Dul_KDraw->Courtyard)
    f(i++, e);
  for (TDulKindEntry &e : Dul_KDraw->Hall)
    f(i++, e);
  for (TDulKindEntry &e : Dul_KDraw->Altar)
    f(i++, e);
}

// Kinds 75 and 77 have no count of their own here: they are counted under 76 and 78.
int32_t HqCountedKind(int32_t kind) { return kind == 75 ? 76 : kind == 77 ? 78 : kind; }

} // namespace

// ---- TDul_ZoneWorkForm ----

TDul_ZoneWorkForm::TDul_ZoneWorkForm() {
  // Settled once, before the buttons are made, since it chooses their pictures; the click handlers
  // read it later.
  AltarScene = TDul_KDraw::IsAltarScene(TDul_KDraw::CurrentScene());
  // The title strip sets the list and the buttons 14 pixels lower than in
  // the home's layout window; the window, as tall as the sheet they share,
  // still reaches below its lowest button (client 240 + 20), so a click
  // beside the buttons lands on the window and not on the hall behind.
  SetBounds(660, 70, 140, 276);
  TitleHeight = 14;
  Picture = GuiCanvas().PictureIndex("Mox001");
  List = new TDul_ListBox5(this);
  List->SetBounds(10, 0, 250, 180);
  // The list shows a page of ten rows in the box it is given: grown with
  // every row of the catalogue it would lie over the window's buttons and
  // take their clicks.
  List->SetAutoSize(false);
  List->SetRowHeight(18);
  UpButton = formkit::MakeButton<Tzu_Button>(this, 119, 200, 17, 20, "Scr001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 119, 220, 17, 20, "Scr002");
  DownButton->OnClick = [this] { ScrollDown(); };
  const bool simplified = IsSimplifiedText(false);
  struct HqButtonSpec {
    int32_t x, y, w;
    const char *picture, *altarPicture;
  };
  static const HqButtonSpec kSpecs[5] = {{5, 200, 57, "Mox002", "Mox002"},
                                         {62, 200, 57, "Mox003", "Btn_AR"},
                                         {5, 220, 57, "Mox004", "Mox004"},
                                         {62, 220, 57, "Mox005", "Btn_AL"},
                                         {5, 240, 130, "Mox006", "Mox006"}};
  for (std::size_t i = 0; i < 5; ++i) {
    // With simplified text an s is appended to either name, so the second button is Mox003s
    // normally and Btn_ARs in an altar scene.
    const std::string picture =
        std::string(AltarScene ? kSpecs[i].altarPicture : kSpecs[i].picture) + (simplified ? "s" : "");
    TextButtons[i] = formkit::MakeButton<Tzu_Button>(this, kSpecs[i].x, kSpecs[i].y, kSpecs[i].w, 20, picture.c_str());
  }
  TextButtons[0]->OnClick = [this] { FinishLayout(); };
  // The same button saves a preset in altar scenes and undoes elsewhere.
  TextButtons[1]->OnClick = [this] {
    if (AltarScene)
      OpenPresetDialog(true);
    else if (Dul_KDraw)
      Dul_KDraw->UndoToSnapshot();
  };
  TextButtons[2]->OnClick = [this] {
    // While the choose dialog is open the mode must not change, because State then tells whether a
    // preset is being saved or loaded.
    if (W_ChooseForm)
      return;
    State = 1;
    if (Dul_KDraw)
      Dul_KDraw->CursorActive = 1;
  };
  TextButtons[3]->OnClick = [this] {
    if (AltarScene) {
      OpenPresetDialog(false);
      return;
    }
    State = 2;
    if (Dul_KDraw)
      Dul_KDraw->CursorActive = 1;
  };
  TextButtons[4]->OnClick = [] {
    if (W_ChooseForm || !Dul_KDraw)
      return;
    // The grid is rebuilt before the overlay is switched, so the marks match the current layout
    // when they appear.
    Dul_KDraw->RebuildEditGrid();
    Dul_KDraw->GridOverlay = Dul_KDraw->GridOverlay ? 0 : 1;
  };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 123, 0, 17, 17, "cls002");
  // The click handler takes the whole window down through CancelLayout, so the button must not
  // merely hide its owner.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] {
    if (!W_ChooseForm)
      CancelLayout();
  };
  if (AltarScene) {
    UpButton->SetVisible(false);
    DownButton->SetVisible(false);
  }
  Refresh();
  Presets.Load();
}

TDul_ZoneWorkForm::~TDul_ZoneWorkForm() {
  if (Dul_ZoneWorkForm == this)
    Dul_ZoneWorkForm = nullptr;
}

// Scenes 9606 to 9613 map to entries 0 to 7; another scene gets an empty name.
const char *TDul_ZoneWorkForm::AltarName(int32_t scene) {
  static const char *const kNames[8] = {"破军", "贪狼", "天魁", "艮山", "巽风", "坎水", "离火", "震雷"};
  return scene >= 9606 && scene <= 9613 ? kNames[scene - 9606] : "";
}

void TDul_ZoneWorkForm::ScrollUp() { PageNumber = std::max(0, PageNumber - 1); }

void TDul_ZoneWorkForm::ScrollDown() { ++PageNumber; }

void TDul_ZoneWorkForm::Refresh() {
  if (!List || !Dul_KDraw)
    return;
  // Clearing the list could lose the chosen row, so it is kept and put back once the rows are
  // refilled.
  const int32_t selected = List->Selected;
  List->Clear();
  int32_t n = 0;
  const TDulKindEntry *entries = Dul_KDraw->CurrentList(n);
  const int32_t list = TDul_KDraw::ListOfScene(TDul_KDraw::CurrentScene());
  for (int32_t i = 0; i < n; ++i)
    List->AddItem(HqPadded(TDul_KDraw::EntryName(list, i), 12) + IntToStr(entries[i].Owned));
  List->Selected = selected;
}

void TDul_ZoneWorkForm::SelectRow(int32_t row) {
  if (!Dul_KDraw)
    return;
  int32_t n = 0;
  const TDulKindEntry *entries = Dul_KDraw->CurrentList(n);
  if (row < 0 || row >= n)
    return;
  const TDulKindEntry &e = entries[row];
  TDul_KDraw &k = *Dul_KDraw;
  // Choosing the entry already in hand changes nothing, so a variant the player has turned to is
  // not reset to the entry's own kind.
  if (e.Kind == k.EntryKind && k.CurrentKind != 0)
    return;
  // An entry with nothing left empties the hand instead of keeping the previous piece selected.
  if (e.Owned <= 0) {
    k.SelectObjectKind(0);
    return;
  }
  k.SelectObjectKind(e.Kind);
  k.CursorActive = 1;
}

// Sets the count in every list that has the kind, not just the list of the current scene. Counts
// are kept in 16 bits, so 40000 is stored as 32767.
void TDul_ZoneWorkForm::SetOwnedCount(int32_t kind, int32_t count) {
  const int32_t counted = HqCountedKind(kind);
  HqEachEntry([&](int32_t, TDulKindEntry &e) {
    if (e.Kind == counted)
      e.Owned = static_cast<int16_t>(std::clamp(count, -32768, 32767));
  });
  Refresh();
}

// Takes one piece from the current scene's list and returns true only if one was there.
// PlaceCurrentKindAt calls it before adding the record, so the count never drops below 0 here.
bool TDul_ZoneWorkForm::TakeFromStore(int32_t kind) {
  if (!Dul_KDraw)
    return false;
  int32_t n = 0;
  TDulKindEntry *entries = Dul_KDraw->CurrentList(n);
  const int32_t counted = HqCountedKind(kind);
  for (int32_t i = 0; i < n; ++i)
    if (entries[i].Kind == counted && entries[i].Owned > 0) {
      --entries[i].Owned;
      Refresh();
      return true;
    }
  return false;
}

// Raises the count but leaves the shown rows as they are; PlaceCurrentKindAt refreshes the window
// itself after a refused record.
void TDul_ZoneWorkForm::ReturnToStore(int32_t kind) {
  if (!Dul_KDraw)
    return;
  // A variant goes back to the entry that covers it.
  const int32_t base = Dul_KDraw->BaseKindOf(HqCountedKind(kind));
  const int32_t counted = base != 0 ? base : HqCountedKind(kind);
  int32_t n = 0;
  TDulKindEntry *entries = Dul_KDraw->CurrentList(n);
  for (int32_t i = 0; i < n; ++i)
    if (entries[i].Kind == counted) {
      ++entries[i].Owned;
      return;
    }
}

// This runs from the window's own buttons, so the window is queued for release instead of being
// deleted under the running handler. Clearing the pointer lets a new layout open at once, and the
// changed scene kind stops the hooks from sending input to the editor.
void TDul_ZoneWorkForm::EndLayout() {
  formkit::Unregister(this);
  if (Dul_ZoneWorkForm == this)
    Dul_ZoneWorkForm = nullptr;
  formkit::QueueFree(this);
  HqSetSceneKind(skHeadquartersMap);
}

// With the window pointer gone EditMode already reads 0. The working table is not touched by
// EndLayout, so it can still be sent as the last step.
void TDul_ZoneWorkForm::FinishLayout() {
  EndLayout();
  if (!Dul_KDraw)
    return;
  Dul_KDraw->RebuildEditGrid();
  Dul_KDraw->CursorActive = 0;
  Dul_KDraw->SelectObjectKind(0);
  Dul_KDraw->SendLayout();
}

// Tells the server with 147/7 and puts the floor's own objects back into the layer, dropping what
// was edited in the working table.
void TDul_ZoneWorkForm::CancelLayout() {
  EndLayout();
  if (Dul_KDraw) {
    Dul_KDraw->CursorActive = 0;
    Dul_KDraw->SelectObjectKind(0);
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(7, 0, std::string());
  GetKBuildingNPC().LoadFloorIntoLayer();
}

// ---- the altar presets ----

void TDul_ZoneWorkForm::OpenPresetDialog(bool save) {
  // Presets exist for altar scenes only, and a second dialog is not opened over the first.
  if (!AltarScene || W_ChooseForm)
    return;
  // State 4 means saving and 5 loading; ChoosePresetSlot and ApplyPresetChoice branch on it.
  // ChosenSlot stays -1 until a row is picked, so confirming without a choice applies nothing.
  State = save ? 4 : 5;
  ChosenSlot = -1;
  if (Dul_KDraw)
    Dul_KDraw->CursorActive = 0;
  const int32_t scene = TDul_KDraw::CurrentScene();
  TW_ChooseForm &choose = TW_ChooseForm::EnsureInstance();
  // The answer arrives later, when the window may be gone. The handler therefore keeps no pointer
  // to it and looks at the global again. Giving up a load refreshes the list, which may be showing
  // the balance instead of the owned counts.
  choose.Ask(std::string(save ? "储存总坛布置:" : "读取总坛布置:") + AltarName(scene), [save](uint8_t ok, int32_t) {
    if (!Dul_ZoneWorkForm)
      return;
    if (ok && Dul_ZoneWorkForm->ChosenSlot >= 0)
      Dul_ZoneWorkForm->ApplyPresetChoice();
    else if (!save)
      Dul_ZoneWorkForm->Refresh();
  });
  choose.Setup(save ? 1 : 2, [](int32_t slot) {
    if (Dul_ZoneWorkForm)
      Dul_ZoneWorkForm->ChoosePresetSlot(slot);
  });
}

void TDul_ZoneWorkForm::ChoosePresetSlot(int32_t slot) {
  const int32_t altar = TDul_AltarPresets::AltarOfScene(TDul_KDraw::CurrentScene());
  // Five slots are offered; the file's other five are never chosen.
  if (altar < 0 || slot < 0 || slot >= 5)
    return;
  ChosenSlot = slot;
  const std::string &stored = Presets.Name(altar, slot);
  // Saving only offers the slot's old name for editing. Loading goes on to show the name and what
  // the preset would leave in the store.
  if (State == 4) {
    if (W_ChooseForm && W_ChooseForm->Entry)
      W_ChooseForm->Entry->SetText(ServerTextToShown(stored, TypedTextForm::Big5));
    return;
  }
  if (W_ChooseForm && W_ChooseForm->ColouredLabel) {
    // The name is kept as it was saved, in Big5: the label gets it back as
    // the editor does, or its pairs are read as GB2312 and drawn as other
    // characters or blanks.
    const std::string shown = ServerTextToShown(stored, TypedTextForm::Big5);
    Tzu_Label &label = *W_ChooseForm->ColouredLabel;
    label.SetCaption(shown);
    // Centres the name on 127 at eight pixels a byte: ten bytes start at 127 - 40 = 87.
    label.SetBounds(127 - 4 * static_cast<int32_t>(shown.size()), label.Top, label.Width, label.Height);
  }
  ComputeMaterialBalance();
  ShowMaterialBalance();
}

// Works out what would be left after loading: owned, plus the pieces now in the working table,
// minus those the preset needs. With 3 owned, 2 placed and 6 needed the result is -1, which
// ApplyPresetChoice refuses.
void TDul_ZoneWorkForm::ComputeMaterialBalance() {
  const int32_t altar = TDul_AltarPresets::AltarOfScene(TDul_KDraw::CurrentScene());
  Balance.fill(0);
  HqEachEntry([&](int32_t i, TDulKindEntry &e) { Balance[static_cast<std::size_t>(i)] = e.Owned; });
  const auto adjust = [this](int32_t kind, int32_t delta) {
    HqEachEntry([&](int32_t i, TDulKindEntry &e) {
      // Kind 0 marks an empty record or preset place and must not match an entry.
      if (kind != 0 && e.Kind == kind)
        Balance[static_cast<std::size_t>(i)] = static_cast<int16_t>(Balance[static_cast<std::size_t>(i)] + delta);
    });
  };
  if (Dul_KBuildingNPC)
    for (const TFurnitureRec &r : Dul_KBuildingNPC->Working)
      adjust(r.Kind, 1);
  if (altar >= 0 && ChosenSlot >= 0)
    for (int32_t i = 0; i < TDul_AltarPresets::kObjects; ++i)
      adjust(Presets.Object(altar, ChosenSlot, i).Kind, -1);
}

void TDul_ZoneWorkForm::ShowMaterialBalance() {
  if (!List || !Dul_KDraw)
    return;
  List->Clear();
  const int32_t list = TDul_KDraw::ListOfScene(TDul_KDraw::CurrentScene());
  // Balance holds the lists one after the other, so the current list starts behind the ones before
  // it.
  const int32_t first = list == 0   ? 0
                        : list == 1 ? TDul_KDraw::kCourtyardEntries
                                    : TDul_KDraw::kCourtyardEntries + TDul_KDraw::kHallEntries;
  int32_t n = 0;
  // Called for the count only; the returned entries are not needed.
  Dul_KDraw->CurrentList(n);
  for (int32_t i = 0; i < n; ++i)
    List->AddItem(HqPadded(TDul_KDraw::EntryName(list, i), 12) +
                  IntToStr(Balance[static_cast<std::size_t>(first + i)]));
}

// Saving copies the savable pieces into the chosen slot; loading replaces the working table with
// the slot's objects. Both end by finishing the layout, which sends the working table to the
// server.
void TDul_ZoneWorkForm::ApplyPresetChoice() {
  const int32_t altar = TDul_AltarPresets::AltarOfScene(TDul_KDraw::CurrentScene());
  if (altar < 0 || ChosenSlot < 0 || !Dul_KDraw || !Dul_KBuildingNPC)
    return;
  TDul_KBuildingNPC &b = *Dul_KBuildingNPC;
  if (State == 4) {
    int32_t n = 0;
    // The slot is emptied first, or a smaller layout would keep the last objects of the one stored
    // before.
    for (int32_t i = 0; i < TDul_AltarPresets::kObjects; ++i)
      Presets.Object(altar, ChosenSlot, i) = {};
    for (int32_t s = 0; s < TDul_KBuildingNPC::kRecords; ++s) {
      if (!Dul_KDraw->IsSavablePiece(s))
        continue;
      const TFurnitureRec &r = b.Working[static_cast<std::size_t>(s)];
      // The place advances only for savable pieces, so they are stored without gaps and their
      // slots are not kept.
      Presets.Object(altar, ChosenSlot, n++) = {static_cast<int16_t>(r.Kind), static_cast<int16_t>(r.X),
                                                static_cast<int16_t>(r.Y)};
    }
    std::string name = W_ChooseForm && W_ChooseForm->Entry ? W_ChooseForm->Entry->Text : std::string();
    name = TypedTextToServer(name, TypedTextForm::Big5);
    Presets.SetName(altar, ChosenSlot, name);
    Presets.Save();
    FinishLayout();
    return;
  }
  ComputeMaterialBalance();
  // One entry below zero in any list refuses the whole preset. The working table has not been
  // changed yet, so the player can go on editing.
  if (std::any_of(Balance.begin(), Balance.end(), [](int16_t v) { return v < 0; })) {
    Refresh();
    SystemNote("原料不够");
    return;
  }
  for (int32_t s = 0; s < TDul_KBuildingNPC::kRecords; ++s) {
    const TDul_AltarPresets::TPresetObject &o = Presets.Object(altar, ChosenSlot, s);
    TFurnitureRec &r = b.Working[static_cast<std::size_t>(s)];
    // Each record is reset and given only kind and cell, which is what SendLayout packs. Empty
    // preset places carry kind 0 and thereby clear old records.
    r = TFurnitureRec{};
    r.Kind = static_cast<uint16_t>(o.Kind);
    r.X = static_cast<uint16_t>(o.X);
    r.Y = static_cast<uint16_t>(o.Y);
  }
  FinishLayout();
}

void TDul_ZoneWorkForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ZoneWorkForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TDul_ZoneStoreForm ----

TDul_ZoneStoreForm::TDul_ZoneStoreForm() {
  SetBounds(67, 68, 580, 340);
  Picture = GuiCanvas().PictureIndex("alf001");
  List = new TDul_ListBox6(this);
  List->SetBounds(120, 100, 350, 100);
  // The list shows a page of ten rows in the box it is given: grown with
  // every row of the catalogue it would lie over the window's buttons and
  // take their clicks.
  List->SetAutoSize(false);
  UpButton = formkit::MakeButton<Tzu_Button>(this, 516, 85, 17, 20, "Scr001");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 516, 305, 17, 20, "Scr002");
  DownButton->OnClick = [this] { ScrollDown(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 559, 25, 17, 17, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
}

TDul_ZoneStoreForm::~TDul_ZoneStoreForm() {
  if (Dul_ZoneStoreForm == this)
    Dul_ZoneStoreForm = nullptr;
}

// Takes the first place whose kind is 0. When the table is full the entry is dropped silently.
void TDul_ZoneStoreForm::AddEntry(int32_t kind, int32_t owned, int32_t placed) {
  for (TStoreEntry &e : Entries)
    if (e.Kind == 0) {
      e = {kind, owned, placed};
      return;
    }
}

// The altar list is searched first, then the courtyard and the named part of the hall, so a kind
// found in several takes its altar name. Refresh leaves out kinds that get no name.
std::string TDul_ZoneStoreForm::ObjectNameOfKind(int32_t kind) {
  if (!Dul_KDraw)
    return "";
  const int32_t counted = HqCountedKind(kind);
  for (int32_t i = 0; i < TDul_KDraw::kAltarEntries; ++i)
    if (Dul_KDraw->Altar[static_cast<std::size_t>(i)].Kind == counted)
      return TDul_KDraw::EntryName(2, i);
  for (int32_t i = 0; i < TDul_KDraw::kCourtyardEntries; ++i)
    if (Dul_KDraw->Courtyard[static_cast<std::size_t>(i)].Kind == counted)
      return TDul_KDraw::EntryName(0, i);
  for (int32_t i = 0; i < TDul_KDraw::kHallNamed; ++i)
    if (Dul_KDraw->Hall[static_cast<std::size_t>(i)].Kind == counted)
      return TDul_KDraw::EntryName(1, i);
  return "";
}

void TDul_ZoneStoreForm::Refresh() {
  if (!List)
    return;
  List->Clear();
  for (const TStoreEntry &e : Entries) {
    if (e.Kind == 0)
      continue;
    const std::string name = ObjectNameOfKind(e.Kind);
    if (name.empty())
      continue;
    // The last column is what can still be placed: 10 owned with 3 placed shows 10 and 7.
    List->AddItem(HqPadded(name, 20) + HqPadded(IntToStr(e.Owned), 14) + IntToStr(e.Owned - e.Placed));
  }
}

void TDul_ZoneStoreForm::Close() {
  formkit::Unregister(this);
  if (Dul_ZoneStoreForm == this)
    Dul_ZoneStoreForm = nullptr;
  formkit::QueueFree(this);
}

void TDul_ZoneStoreForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_ZoneStoreForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TDul_BoxSelectMenu ----

TDul_BoxSelectMenu::TDul_BoxSelectMenu(int32_t x, int32_t y) {
  SetBounds(x, y, 120, 90);
  Picture = GuiCanvas().PictureIndex("ivt006");
  List = new TDul_ListBox7(this);
  List->SetBounds(20, 20, 80, 54);
  List->SetRowHeight(18);
  for (const char *row : {"储存物品", "领取物品", "取消"})
    List->AddItem(row);
}

TDul_BoxSelectMenu::~TDul_BoxSelectMenu() {
  if (Dul_BoxSelectMenu == this)
    Dul_BoxSelectMenu = nullptr;
}

void TDul_BoxSelectMenu::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TDul_BoxSelectMenu::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the server's layout messages ----

void StartHeadquartersLayout(const std::vector<std::pair<uint8_t, uint16_t>> &owned) {
  if (!Dul_KDraw)
    return;
  // A repeated message reuses the open window and just brings its counts up to date.
  if (!Dul_ZoneWorkForm) {
    Dul_ZoneWorkForm = new TDul_ZoneWorkForm();
    formkit::Register(Dul_ZoneWorkForm);
    Dul_ZoneWorkForm->SetVisible(true);
  }
  for (const auto &[kind, count] : owned)
    Dul_ZoneWorkForm->SetOwnedCount(kind, count);
  // The floor has to be staged before the snapshot below is taken, so that undo returns to the
  // floor as it was when editing began.
  GetKBuildingNPC().StageCurrentFloor();
  // Layout mode is entered only from the headquarters map; in another scene the kind is left
  // alone.
  if (zu_SceneCtrl && zu_SceneCtrl->Kind == skHeadquartersMap)
    HqSetSceneKind(skHeadquartersLayout);
  Dul_KDraw->SelectObjectKind(0);
  GetKBuildingNPC().TakeSnapshot();
  Dul_ZoneWorkForm->Refresh();
}

void OpenHeadquartersStore(uint16_t scene, const std::vector<std::array<uint16_t, 3>> &entries) {
  // An answer for a scene the player has already left is ignored.
  if (scene != TDul_KDraw::CurrentScene())
    return;
  // The entries are taken only when the window is created. If it is already open the new ones are
  // not read and the existing rows are just redrawn.
  if (!Dul_ZoneStoreForm) {
    Dul_ZoneStoreForm = new TDul_ZoneStoreForm();
    // The altar scenes list only what their altars use.
    const bool altar = TDul_KDraw::IsAltarScene(scene);
    for (const auto &e : entries) {
      const uint16_t k = e[0];
      const bool skipped =
          k == 2 || k == 12 || k == 13 || k == 42 || k == 75 || k == 76 || k == 79 || (k >= 81 && k <= 90);
      if (altar && skipped)
        continue;
      Dul_ZoneStoreForm->AddEntry(k, e[1], e[2]);
    }
    formkit::Register(Dul_ZoneStoreForm);
    Dul_ZoneStoreForm->SetVisible(true);
  }
  Dul_ZoneStoreForm->Refresh();
}

void OpenHeadquartersBoxMenu() {
  // Each answer brings a fresh menu; the one before it goes.
  if (Dul_BoxSelectMenu) {
    // The window is unregistered before it is deleted, so the manager is not left holding a dead
    // pointer. The destructor then clears the global.
    formkit::Unregister(Dul_BoxSelectMenu);
    delete Dul_BoxSelectMenu;
  }
  const int32_t x = zu_MenuHandler ? zu_MenuHandler->MouseX : 300;
  const int32_t y = zu_MenuHandler ? zu_MenuHandler->MouseY : 250;
  // The menu is 120 by 90, so limits of 680 and 510 keep its right and lower edges within 800 by
  // 600.
  Dul_BoxSelectMenu = new TDul_BoxSelectMenu(std::min(x, 680), std::min(y, 510));
  formkit::Register(Dul_BoxSelectMenu);
  Dul_BoxSelectMenu->SetVisible(true);
}

} // namespace zu
