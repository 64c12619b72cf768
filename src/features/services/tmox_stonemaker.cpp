// The crystal refining furnace.
#include "features/services/tmox_stonemaker.h"

#include <initializer_list>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "text/textmode.h"

namespace zu {

// Runs a timed refining of up to three items dropped from a bag view into slots. Each slot's drop
// query checks the item and notes its id and quality in SlotItems and SlotQualities, which Refine
// tests before it starts. RefineStart is the shared state: 0 means idle, and another value blocks
// a second start and the return of items. Paint drives the run through Animate, so the end is
// noticed while the window is drawn, and FinishRefine then sends the ids and clears the slots.
// Closing the window during a run finishes it at once.
Tmox_StoneMaker *mox_StoneMaker = nullptr;

namespace {

// Both ends belong to the range, so 36031..36040 covers ten ids and equal ends stand for a single
// id.
struct TRefineRange {
  uint16_t first, last;
};

// The items each slot takes.
const std::initializer_list<TRefineRange> kRefineFirst = {{36031, 36040}};
const std::initializer_list<TRefineRange> kRefineSecond = {{36051, 36060}};
// Includes the ranges of the first two slots: 36035 fits the first and the third. Gaps count as
// well, so 44023 is refused although 44022 and 44025 are taken.
const std::initializer_list<TRefineRange> kRefineThird = {
    {36031, 36040}, {36051, 36060}, {44015, 44022}, {44025, 44041}, {44068, 44068},
    {44070, 44070}, {44157, 44161}, {44168, 44168}, {44170, 44170}, {59201, 59230},
    {59234, 59264}, {59267, 59297}, {59401, 59430}, {59434, 59463}, {59467, 59496}};

bool InRefineRanges(uint16_t id, const std::initializer_list<TRefineRange> &ranges) {
  for (const TRefineRange &r : ranges)
    if (id >= r.first && id <= r.last)
      return true;
  return false;
}

// The three slots differ in position and caption here; the constructor attaches their drop and
// right-click handlers.
TRav_Grid *MakeRefineSlot(Tmox_StoneMaker *owner, int32_t x, const char *caption) {
  auto *g = new TRav_Grid(owner);
  g->SetBounds(x, 135, 44, 44);
  g->SetBackgroundPicture("itmcell");
  g->Build(1, 1, 2, 0);
  g->Caption = caption;
  g->NoSwap = true;
  return g;
}

// A sprite that can't be loaded becomes nullptr, which Animate skips.
std::unique_ptr<Tzu_Mem8bit> LoadRefineSprite(Tzu_MrgFile &package, const char *name) {
  auto sprite = std::make_unique<Tzu_Mem8bit>();
  if (!sprite->LoadSpriteFromMrg(package, name))
    return nullptr;
  return sprite;
}

} // namespace

Tmox_StoneMaker::Tmox_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  Picture = GuiCanvas().PictureIndex("MDan1");
  Visible = true;
  Enabled = true;
  RefineButton = new Tzu_Button(this);
  RefineButton->Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "MDanB_s" : "MDanB");
  RefineButton->SetBounds(320, 254, 112, 36);
  RefineButton->Visible = RefineButton->Enabled = true;
  RefineButton->OnClick = [this] { Refine(); };
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->SetBounds(490, 10, 16, 16);
  CloseButton->Visible = CloseButton->Enabled = true;
  CloseButton->OnClick = [this] { CloseAndFree(); };

  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(24, 48, 232, 168);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(0, 0, 0, 0);
  BagGrid->Caption = "RefineBag";
  BagGrid->FillFromRole();
  // Refuses every drop on the bag view. Pieces come back from a slot by a right click, which also
  // clears the slot's notes.
  BagGrid->OnDropQuery = [](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t, const std::string &) {
    return RefuseDrop(id, value, quality);
  };
  FirstSlot = MakeRefineSlot(this, 281, "RefineFirst");
  SecondSlot = MakeRefineSlot(this, 354, "RefineSecond");
  ThirdSlot = MakeRefineSlot(this, 429, "RefineThird");
  FirstSlot->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t quality, uint8_t, uint16_t, const std::string &) {
    return AcceptFirst(id, quality);
  };
  SecondSlot->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t quality, uint8_t, uint16_t, const std::string &) {
    return AcceptSecond(id, quality);
  };
  ThirdSlot->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t quality, uint8_t, uint16_t, const std::string &) {
    return AcceptThird(id, quality);
  };
  FirstSlot->OnCellRightClick = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { ReturnFirst(); };
  SecondSlot->OnCellRightClick = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { ReturnSecond(); };
  ThirdSlot->OnCellRightClick = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { ReturnThird(); };

  // The package is opened for the two reads only; without it the furnace
  // works without its animation.
  if (FileExists(DataRoot + "pic/ItemNpc5.mrg") || FileExists(DataRoot + "pic\\ItemNpc5.mrg")) {
    Tzu_MrgFile package("pic\\ItemNpc5.mrg");
    Sprites[0] = LoadRefineSprite(package, "DanFire");
    Sprites[1] = LoadRefineSprite(package, "DanSmoke");
  }
}

Tmox_StoneMaker::~Tmox_StoneMaker() {
  // Compared first, because a newer window may already stand in the global while this one waits to
  // be freed.
  if (mox_StoneMaker == this)
    mox_StoneMaker = nullptr;
}

// Without the menu handler the window is made visible but gets neither focus nor the modal state.
void Tmox_StoneMaker::ShowModal() {
  SetVisible(true);
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void Tmox_StoneMaker::CloseAndFree() {
  // Ends a running refine before the window goes: the ids are sent without waiting for the time to
  // run out, and the cursor leaves its command mode.
  if (RefineStart != 0)
    FinishRefine();
  // Cleared before the window is queued, so opening the furnace again creates a new one and does
  // not show one about to be freed.
  if (mox_StoneMaker == this)
    mox_StoneMaker = nullptr;
  formkit::CloseAndQueueFree(this);
}

bool Tmox_StoneMaker::SlotAccepts(int32_t slot, uint16_t itemId) {
  switch (slot) {
  case 0:
    return InRefineRanges(itemId, kRefineFirst);
  case 1:
    return InRefineRanges(itemId, kRefineSecond);
  case 2:
    return InRefineRanges(itemId, kRefineThird);
  default:
    return false;
  }
}

// Any number other than 0 and 1 gives the third slot, so callers must pass 0..2. SlotAccepts, by
// contrast, refuses unknown numbers.
TRav_Grid *Tmox_StoneMaker::SlotGrid(int32_t slot) const {
  return slot == 0 ? FirstSlot : slot == 1 ? SecondSlot : ThirdSlot;
}

// Answers the drop query and notes the item in the same step. A refused item leaves the earlier
// notes untouched, so they go on matching the piece already in the slot.
bool Tmox_StoneMaker::AcceptSlot(int32_t slot, uint16_t itemId, uint16_t quality) {
  if (!SlotAccepts(slot, itemId)) {
    SystemNote("该栏位无法放置此物品");
    return false;
  }
  SlotItems[static_cast<std::size_t>(slot)] = itemId;
  SlotQualities[static_cast<std::size_t>(slot)] = quality;
  return true;
}

bool Tmox_StoneMaker::RefuseDrop(uint16_t, uint16_t, uint8_t) { return false; }

bool Tmox_StoneMaker::AcceptFirst(uint16_t itemId, uint16_t quality) { return AcceptSlot(0, itemId, quality); }
bool Tmox_StoneMaker::AcceptSecond(uint16_t itemId, uint16_t quality) { return AcceptSlot(1, itemId, quality); }
bool Tmox_StoneMaker::AcceptThird(uint16_t itemId, uint16_t quality) { return AcceptSlot(2, itemId, quality); }

void Tmox_StoneMaker::ReturnSlot(int32_t slot) {
  // The slot's items are the server's once the refine started.
  if (RefineStart != 0)
    return;
  TRav_Grid *grid = SlotGrid(slot);
  TGridCell *cell = grid->Cell(0, 0);
  if (!cell || cell->itemId == 0)
    return;
  // A copy, because the removal below changes the cell that the pointer refers to while the values
  // are still needed for the bag view.
  const TGridCell item = *cell;
  grid->RemoveItem(item.itemId, item.value, item.extra, 1, -1);
  BagGrid->AddItem(item.itemId, item.value, item.extra, 0, 1);
  // Without this Refine would still take the emptied slot for filled, and FinishRefine would send
  // its id.
  SlotItems[static_cast<std::size_t>(slot)] = 0;
  SlotQualities[static_cast<std::size_t>(slot)] = 0;
}

void Tmox_StoneMaker::RefreshBag() {
  // The bag view is filled anew from the bag; a piece that stands in a slot
  // is still in the bag until the server takes it, so the view leaves one
  // matching piece out for each filled slot.
  BagGrid->FillFromRole();
  for (int32_t slot = 0; slot < 3; ++slot) {
    const TGridCell *held = SlotGrid(slot)->Cell(0, 0);
    if (!held || held->itemId == 0)
      continue;
    // Ends both loops at the first match, so each filled slot hides one piece. With three like
    // pieces in the bag and one in a slot, the view shows two; with two in slots, it shows one.
    bool left = false;
    for (int32_t page = 0; page < BagGrid->PageCount() && !left; ++page)
      for (int32_t i = 0; i < BagGrid->CellCount(page) && !left; ++i)
        if (const TGridCell *c = BagGrid->Cell(page, i);
            c && c->itemId == held->itemId && c->value == held->value && c->extra == held->extra) {
          // RemoveItem gets the page counted from 1 here, while Cell and CellCount count from 0.
          BagGrid->RemoveItem(held->itemId, held->value, held->extra, page + 1, i);
          left = true;
        }
  }
}

// Starts the run; the ids themselves follow in FinishRefine. The first two slots must be filled,
// the third may stay empty.
void Tmox_StoneMaker::Refine() {
  if (RefineStart != 0)
    return;
  if (SlotItems[0] == 0 || SlotItems[1] == 0) {
    SystemNote("晶炼资料不足喔");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendStoneMakerOpen();
  // Hidden for the length of the run and shown again by FinishRefine.
  RefineButton->Visible = false;
  // 0 marks the idle furnace; a clock of 0 starts one tick later.
  FrameTime = RefineStart = zu_NowTime != 0 ? zu_NowTime : 1;
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(kCursorSlot, "cursor\\cur40_02.ani");
    zu_Cursor->SetShape(kCursorSlot);
    // Stays on until FinishRefine switches it off, so every way of ending a run must go through
    // there.
    zu_Cursor->SetCommandMode(true);
  }
}

// Ends a run from Animate or from closing. The ids must be packed before the slots are cleared, or
// three zeros would be sent.
void Tmox_StoneMaker::FinishRefine() {
  std::string ids;
  // Two bytes for each slot, low byte first, 6 in all: 36031 is 0x8CBF and goes as BF 8C. An empty
  // third slot is sent as 0, which keeps the positions fixed.
  for (uint16_t id : SlotItems)
    PutU16LE(ids, id);
  if (zu_MsgSender)
    zu_MsgSender->SendStoneMakerCommand(ids);
  if (zu_Cursor)
    zu_Cursor->SetCommandMode(false);
  // Back to idle, so that Refine and the right clicks on the slots work again.
  RefineStart = 0;
  RefineButton->Visible = true;
  for (int32_t slot = 0; slot < 3; ++slot)
    if (TGridCell *cell = SlotGrid(slot)->Cell(0, 0); cell && cell->itemId != 0)
      SlotGrid(slot)->RemoveItem(cell->itemId, cell->value, cell->extra, 1, -1);
  SlotItems = {};
  SlotQualities = {};
}

void Tmox_StoneMaker::Animate() {
  // Tested before the frames, so no further picture is drawn once the run has ended.
  if (zu_NowTime - RefineStart > kRefineMs) {
    FinishRefine();
    return;
  }
  if (zu_NowTime - FrameTime > kFrameMs) {
    // Set to the current time, so a late paint moves the animation on by one frame and does not
    // catch up on missed ones.
    FrameTime = zu_NowTime;
    // Both pictures step together but wrap at their own lengths; after frame kFireFrames - 1 the
    // fire returns to 0.
    FireFrame = static_cast<uint8_t>((FireFrame + 1) % kFireFrames);
    SmokeFrame = static_cast<uint8_t>((SmokeFrame + 1) % kSmokeFrames);
  }
  // The frames lie below one another in the sprite: frame 2 reaches from 2 x kFireHeight to 3 x
  // kFireHeight.
  FireRect = {0, FireFrame * kFireHeight, kFireWidth, FireFrame * kFireHeight + kFireHeight};
  SmokeRect = {0, SmokeFrame * kSmokeHeight, kSmokeWidth, SmokeFrame * kSmokeHeight + kSmokeHeight};
  TGuiCanvas &canvas = GuiCanvas();
  // A missing sprite leaves its picture out, while the timing above runs on unchanged.
  if (Sprites[0])
    canvas.DrawMemPicture(*Sprites[0], FireRect, Left + 320, Top + 210, true);
  // Starts 30 pixels above the window's top edge.
  if (Sprites[1])
    canvas.DrawMemPicture(*Sprites[1], SmokeRect, Left + 240, Top - 30, true);
}

// The order is the layering: background, grids, then the animation over them. When the run ends in
// this call, the slots are already drawn, so they appear empty from the next paint.
void Tmox_StoneMaker::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (TRav_Grid *g : {BagGrid, FirstSlot, SecondSlot, ThirdSlot})
    g->Paint();
  if (RefineStart != 0)
    Animate();
}

void Tmox_StoneMaker::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Registers the window once, when it is created; a further call brings the existing one back with
// its slots as they are.
void OpenStoneMaker() {
  if (!mox_StoneMaker) {
    mox_StoneMaker = new Tmox_StoneMaker();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(mox_StoneMaker);
  }
  mox_StoneMaker->ShowModal();
}

} // namespace zu
