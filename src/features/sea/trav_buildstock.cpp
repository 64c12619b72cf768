/*
 * Turns clicks on the bottom bar into moves of the shown pages, entries and slot rows, and draws
 * the time bars and mouse hints. Those positions live in Rav_BuildShip, so the handlers that use
 * it test that it exists and that no part is being dragged before they move anything. Render calls
 * Paint, and Paint calls RunTimeBars, so the work clocks advance as the bar is drawn. A full time
 * bar is reported to the server or just dropped, depending on whose client this is.
 */
#include <algorithm>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

TRav_BuildStock *Rav_BuildStock = nullptr;

namespace {

// Index 0 belongs to work position 1; the constructor copies these to TimeBarRects[1] to [4].
constexpr TRect kStockTimeBarRects[4] = {
    {732, 136, 794, 148}, {732, 241, 794, 253}, {732, 346, 794, 358}, {732, 446, 794, 458}};

Tzu_Button *Arrow(TRav_BuildStock *bar, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture,
                  std::function<void()> click) {
  auto *b = formkit::MakeButton<Tzu_Button>(bar, x, y, w, h, picture);
  b->OnClick = std::move(click);
  b->SetVisible(true);
  return b;
}

void StockHint(int32_t x, int32_t y, const std::string &text, int32_t width, uint16_t back = 0x001F,
               uint16_t colour = 0xFFFF, int32_t line = 16) {
  formkit::PutText(kFontSmall, x, y, 0, colour, back, width, line, text, false);
}

// The range or defence line of a part code.
std::string RangeLine(uint16_t code) {
  if (code == 20)
    return "射程：长程";
  if (code == 21 || code == 22)
    return "射程：中程";
  if (code == 23 || code == 24)
    return "射程：短程";
  // Codes 40 to 44 map to SupplyItemNames[3] to [7], so 42 takes index 5. Code 45 below names both
  // ends, 3 and 7. Other codes give an empty text, for which DrawPartLines uses no row.
  if (code >= 40 && code <= 44)
    return std::string("防御：") + SupplyItemNames[static_cast<std::size_t>(code - 37)];
  if (code == 45)
    return std::string("防御：") + SupplyItemNames[3] + "," + SupplyItemNames[7];
  return {};
}

// Selection is nonzero while a part is dragged. The arrows then do nothing, so the tabs and rows
// stay still under the held part. Without a model this answers false, so callers test the model as
// well.
bool Dragging() { return Rav_BuildShip && Rav_BuildShip->Selection != 0; }

// A row of the stock bar: the member holding its first shown slot, the
// first slot it may start at, the last, how many it shows and how it shows
// them.
struct TStockRow {
  uint8_t TRav_BuildShip::*first;
  uint8_t lowest, highest, shown;
  void (TRav_BuildShip::*show)(uint8_t first);
};
// The highest start leaves a full row: 23 + 5 - 1 = 27, just before the lower row begins at 28.
constexpr TStockRow kMiddleRow{&TRav_BuildShip::MiddleFirst, 13, 23, 5, &TRav_BuildShip::ShowMiddleRow};
// Here 39 + 4 - 1 = 42, the last ship slot.
constexpr TStockRow kLowerRow{&TRav_BuildShip::LowerFirst, 28, 39, 4, &TRav_BuildShip::ShowLowerRow};

// Steps a row by one slot (step -1 or 1). At its end, or before a closed
// slot, the pressed arrow hides; else the opposite arrow shows again.
void StepStockRow(const TStockRow &row, int32_t step, Tzu_Button *pressed, Tzu_Button *opposite) {
  if (Dragging() || !Rav_BuildShip)
    return;
  TRav_BuildShip &m = *Rav_BuildShip;
  const uint8_t first = m.*row.first;
  // Going right looks at the slot just past the shown ones: with first 13 and five shown, that is
  // slot 18. The test against highest must come first, since from 39 the lower row would read slot
  // 43, outside the array.
  const bool atEnd = step < 0 ? first <= row.lowest : first >= row.highest || !m.Slots[first + row.shown].Used;
  if (atEnd) {
    pressed->SetVisible(false);
    return;
  }
  // A step in one direction makes room for a step back, so this is where an arrow hidden at the
  // row's end returns.
  opposite->SetVisible(true);
  (m.*row.show)(static_cast<uint8_t>(first + step));
}

} // namespace

TRav_BuildStock::TRav_BuildStock() {
  SetBorderWidth(0);
  SetBounds(0, 480, 800, 120);
  Picture = -1;
  LeaveButton = Arrow(this, 3, 8, 55, 26, "seaf21", [this] { LeaveShipyard(); });
  ChatEditor = seachat::MakeChatLine(this, 246, 12);
  ChatEditor->SetVisible(true);
  ChatFramePicture = Canvas().PictureIndex("seaf33");
  DiscardPicture = Canvas().PictureIndex("seaf31");
  HoverPicture = Canvas().PictureIndex("seaf22");
  SelectPicture = Canvas().PictureIndex("seaf23");
  ChannelListButton = Arrow(this, 153, 12, 20, 20, "btn001", [this] { OpenChannelPop(); });
  ChannelButton = new TRav_DlgButton(this);
  ChannelButton->SetBounds(173, 13, 76, 20);
  // The channel button keeps a pointer to the editor, so the editor has to be made before it.
  ChannelButton->ChatEditor = ChatEditor;
  ChannelButton->SetVisible(true);
  PageLeftButton = Arrow(this, 23, 74, 28, 28, "seaf29", [this] { PageLeft(); });
  PageRightButton = Arrow(this, 658, 74, 28, 28, "seaf30", [this] { PageRight(); });
  // The row arrows belong to the bar but sit above it in the scene: -88 from the bar's top at 480
  // is screen row 392.
  MiddleLeftButton = Arrow(this, 136, -88, 16, 16, "seaf27", [this] { MiddleRowLeft(); });
  MiddleRightButton = Arrow(this, 552, -88, 16, 16, "seaf28", [this] { MiddleRowRight(); });
  LowerLeftButton = Arrow(this, 166, -32, 16, 16, "seaf27", [this] { LowerRowLeft(); });
  LowerRightButton = Arrow(this, 509, -32, 16, 16, "seaf28", [this] { LowerRowRight(); });
  PreviousEntryButton = Arrow(this, 62, 72, 10, 11, "seaf25", [this] { PreviousEntry(); });
  NextEntryButton = Arrow(this, 62, 89, 10, 11, "seaf26", [this] { NextEntry(); });
  for (int32_t p = 1; p <= 4; ++p)
    TimeBarRects[static_cast<std::size_t>(p)] = kStockTimeBarRects[p - 1];
  ShownEntry = 1;
  ChannelPop = new TRav_ChannelPop(1);
  // The popup is registered as a form of its own, so both Close and the destructor have to
  // unregister and delete it.
  formkit::Register(ChannelPop);
  Enabled = true;
  SetVisible(true);
}

TRav_BuildStock::~TRav_BuildStock() {
  // Clears the global only if it still points here; after Close it may already be null or hold a
  // newer bar.
  if (Rav_BuildStock == this)
    Rav_BuildStock = nullptr;
  if (ChannelPop) {
    formkit::Unregister(ChannelPop);
    delete ChannelPop;
  }
}

// Takes the bar out of use at once but leaves freeing the form to the queue. The global is cleared
// first, so code that looks for the bar no longer finds it while it waits to be freed.
void TRav_BuildStock::Close() {
  TRav_BuildStock *bar = Rav_BuildStock;
  if (!bar)
    return;
  Rav_BuildStock = nullptr;
  for (auto &t : bar->TimeBars)
    t.reset();
  if (bar->ChannelPop) {
    formkit::Unregister(bar->ChannelPop);
    delete bar->ChannelPop;
    // The destructor runs later and tests this pointer; without the null it would delete the popup
    // a second time.
    bar->ChannelPop = nullptr;
  }
  formkit::Modal(false, bar);
  formkit::Hide(bar);
  formkit::QueueFree(bar);
}

void TRav_BuildStock::FocusEditor() { formkit::Focus(ChatEditor); }

void TRav_BuildStock::HideLowerArrowsForKindOne() {
  if (Rav_BuildShip && Rav_BuildShip->ShipKind == 1) {
    LowerLeftButton->SetVisible(false);
    LowerRightButton->SetVisible(false);
  }
}

// Replaces a bar already running at the position. FinishSent is cleared too, or the end of the new
// work would not be reported for a hired worker.
void TRav_BuildStock::StartTimeBar(int32_t position) {
  if (position < 1 || position > 4)
    return;
  const auto k = static_cast<std::size_t>(position);
  TimeBars[k] = std::make_unique<TRav_TimeBar>();
  TimeBars[k]->Start(3, TRect{0, 0, 48, 6}, TimeBarRects[k], 31, 21, 120);
  FinishSent[k] = 0;
}

// Drops the bar and its sent mark but leaves the model alone; RemoveTimeBar is the one that also
// resets the position's animation.
void TRav_BuildStock::FreeTimeBar(int32_t position) {
  if (position < 1 || position > 4)
    return;
  TimeBars[static_cast<std::size_t>(position)].reset();
  FinishSent[static_cast<std::size_t>(position)] = 0;
}

// ---- arrows ----

void TRav_BuildStock::PageLeft() {
  if (Dragging() || !Rav_BuildShip)
    return;
  TRav_BuildShip &m = *Rav_BuildShip;
  if (m.FirstPage < 2) {
    PageLeftButton->SetVisible(false);
  } else {
    PageRightButton->SetVisible(true);
    --m.FirstPage;
    m.ShowPages(m.FirstPage);
  }
  // The selected tab keeps its number while the page under it changes: tab 3 showed page 4 at
  // FirstPage 2 and shows page 3 at FirstPage 1. ShownEntry must therefore be read again.
  if (m.SelectedPage != 0)
    ShownEntry = m.CurrentEntry[std::min<int32_t>(m.FirstPage + m.SelectedPage - 1, kStockPages)];
}

void TRav_BuildStock::PageRight() {
  if (Dragging() || !Rav_BuildShip)
    return;
  TRav_BuildShip &m = *Rav_BuildShip;
  // Seven tabs show twelve pages, so 6 is the last start (pages 6 to 12).
  if (m.FirstPage > 5) {
    PageRightButton->SetVisible(false);
  } else {
    PageLeftButton->SetVisible(true);
    ++m.FirstPage;
    m.ShowPages(m.FirstPage);
  }
  if (m.SelectedPage != 0)
    ShownEntry = m.CurrentEntry[std::min<int32_t>(m.FirstPage + m.SelectedPage - 1, kStockPages)];
}

void TRav_BuildStock::PreviousEntry() {
  if (Dragging() || !Rav_BuildShip || Rav_BuildShip->SelectedPage == 0)
    return;
  TRav_BuildShip &m = *Rav_BuildShip;
  const int32_t page = m.FirstPage + m.SelectedPage - 1;
  if (page > kStockPages)
    return;
  // Covers the first entry and also 0, which stands for no current entry.
  if (m.CurrentEntry[page] < 2) {
    PreviousEntryButton->SetVisible(false);
  } else {
    NextEntryButton->SetVisible(true);
    --m.CurrentEntry[page];
    // Only the selected tab's picture has changed, so the other tabs need no reload.
    m.LoadPicture(m.PagePictures[m.SelectedPage], m.Stock[page][m.CurrentEntry[page]].Picture);
  }
  ShownEntry = m.CurrentEntry[page];
}

void TRav_BuildStock::NextEntry() {
  if (Dragging() || !Rav_BuildShip || Rav_BuildShip->SelectedPage == 0)
    return;
  TRav_BuildShip &m = *Rav_BuildShip;
  const int32_t page = m.FirstPage + m.SelectedPage - 1;
  if (page > kStockPages)
    return;
  const int32_t e = m.CurrentEntry[page];
  // The first entry with code 0 ends a page, so this relies on stock entries lying without gaps.
  // The limit is tested before e + 1 is read, which keeps the index at 50 or below.
  if (e >= 1 && e < kStockEntries && m.Stock[page][e + 1].Code != 0) {
    PreviousEntryButton->SetVisible(true);
    ++m.CurrentEntry[page];
    m.LoadPicture(m.PagePictures[m.SelectedPage], m.Stock[page][m.CurrentEntry[page]].Picture);
  } else {
    NextEntryButton->SetVisible(false);
  }
  ShownEntry = m.CurrentEntry[page];
}

void TRav_BuildStock::MiddleRowLeft() { StepStockRow(kMiddleRow, -1, MiddleLeftButton, MiddleRightButton); }

void TRav_BuildStock::MiddleRowRight() { StepStockRow(kMiddleRow, 1, MiddleRightButton, MiddleLeftButton); }

void TRav_BuildStock::LowerRowLeft() { StepStockRow(kLowerRow, -1, LowerLeftButton, LowerRightButton); }

void TRav_BuildStock::LowerRowRight() { StepStockRow(kLowerRow, 1, LowerRightButton, LowerLeftButton); }

// ---- leaving and work ----

void TRav_BuildStock::LeaveShipyard() {
  // Only the captain may ask to leave, and not while the part-making window is open. This just
  // sends the request; the scene and the bar are not closed here.
  if (Rav_DoShipItem || !Rav_BuildShip || !Rav_BuildShip->IsCaptain())
    return;
  SendShip(7, U8(Rav_BuildShip->ShipNumber));
}

void TRav_BuildStock::SendWorkFinished(int32_t position) {
  if (Rav_BuildShip)
    SendShip(4, U8(Rav_BuildShip->ShipNumber) + U8(position));
}

// Resets the animation and frees the bar, leaving the part and maker in Work as they are.
// CaptainWork is cleared only when the captain himself held this position.
void TRav_BuildStock::RemoveTimeBar(int32_t position) {
  if (Rav_BuildShip) {
    TRav_BuildShip &m = *Rav_BuildShip;
    m.Stage[position] = 0;
    m.Frame[position] = 0;
    m.StageTime[position] = 0;
    if (m.CaptainWork == position)
      m.CaptainWork = 0;
  }
  FreeTimeBar(position);
}

// A work position's bar (kind 3): its frame at the position's bar
// rectangle, the part filled so far inside it.
void TRav_BuildStock::DrawTimeBar(const TRav_TimeBar &bar) {
  // The frame goes first so that the filled part lies over it; a bar with nothing filled yet shows
  // the frame alone.
  Canvas().DrawPicture(bar.Picture2, true, bar.FrameRect.Left, bar.FrameRect.Top);
  if (bar.Filled.Right > bar.Filled.Left)
    Canvas().DrawPictureRect(bar.Picture1, true, bar.Filled, bar.FrameRect.Left + 6, bar.FrameRect.Top + 3);
}

void TRav_BuildStock::RunTimeBars() {
  if (!Rav_BuildShip)
    return;
  const std::string ownName = OwnRoleName();
  for (int32_t p = 1; p <= 4; ++p) {
    const auto k = static_cast<std::size_t>(p);
    if (!TimeBars[k])
      continue;
    TimeBars[k]->Advance();
    DrawTimeBar(*TimeBars[k]);
    if (!TimeBars[k]->Finished)
      continue;
    // The captain's client reports each full bar, whoever did the work, and drops it at once, so
    // it is sent only once.
    if (Rav_BuildShip->IsCaptain()) {
      // Sent before the bar is removed, while the position's state is still in place.
      SendWorkFinished(p);
      RemoveTimeBar(p);
    } else if (!ownName.empty() && ownName == Rav_BuildShip->Work[p].Maker) {
      // A hired worker's full bar asks once; it stays until the server ends
      // the work.
      if (!FinishSent[k]) {
        SendWorkFinished(p);
        FinishSent[k] = 1;
      }
      return;
    } else {
      // A player who is neither captain nor maker only loses the bar and sends nothing. The test
      // for an empty own name above keeps a client without a name from matching a position without
      // a maker.
      RemoveTimeBar(p);
    }
  }
}

// ---- chat ----

void TRav_BuildStock::OpenChannelPop() {
  if (ChannelPop)
    ChannelPop->PopupAt(0, 0);
}

void TRav_BuildStock::SetChannel(int32_t index) {
  seachat::SetBothChannels(*ChannelButton, index);
  FocusEditor();
}

void TRav_BuildStock::SelectChannel(int32_t index) { seachat::SelectChannel(*ChannelButton, *ChatEditor, index); }

void TRav_BuildStock::SetTalkTargetByName(const std::string &name) {
  int32_t id = 0;
  // For a name that cannot be noted as a target, both the channel and the old whisper target stay
  // as they were.
  if (!NoteTalkTargetByName(name, 3, id))
    return;
  if (zu_ControlForm)
    zu_ControlForm->WhisperTarget = id;
  SetChannel(chWhisper);
}

// ---- input and drawing ----

void TRav_BuildStock::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Rav_BuildShip)
    Rav_BuildShip->PressShipArea(x, y);
}

void TRav_BuildStock::Paint() {
  if (!Rav_BuildShip)
    return;
  const TRav_BuildShip &m = *Rav_BuildShip;
  if (ChatEditor->Visible) {
    Canvas().DrawPicture(ChatFramePicture, true, Left + 152, Top + 10);
    const std::string kind = ShipKindName(m.ShipKind);
    // Centres the text in 112 pixels, counting 8 for each byte: 8 bytes are 64 wide, which leaves
    // 24 on the left and starts at 166.
    formkit::PutText(kFontSmall, 142 + (112 - 8 * static_cast<int32_t>(kind.size())) / 2, 342, 0, 0x0015, 0, 300, 20,
                     kind);
  }
  formkit::PutText(kFontSmall, 75 + (138 - 8 * static_cast<int32_t>(m.ShipName.size())) / 2, 19, 0, 0xFFE0, 0, 300, 20,
                   m.ShipName);
  RunTimeBars();
  // RunTimeBars may have sent commands, so the model is tested again before m, a reference to it,
  // is read.
  if (!Rav_BuildShip)
    return;
  // The names start at rows 148, 253, 358 and 463, at or just below the lower edge of each time
  // bar.
  for (int32_t n = 1; n <= 4; ++n)
    if (m.Work[n].Code != 0)
      StockHint(730, 105 * n + 43, m.Work[n].Maker, 128, 0x0540);
}

// Writes one text row for each known fact and moves y down 20 as it goes. It uses the model
// without a test, so callers must have made sure that it exists.
void TRav_BuildStock::DrawPartLines(const TRav_BuildPart &part, int32_t x, int32_t y, int32_t entryNumber) {
  const TRav_BuildShip &m = *Rav_BuildShip;
  StockHint(x, y, part.Name, 200);
  y += 20;
  StockHint(x, y, "耐久度：" + IntToStr(part.Durability), 200);
  y += 20;
  const TShipPartRec *rec = m.PartRecord(part.Code);
  std::string range = RangeLine(part.Code);
  if (rec) {
    if (rec->Load != 0) {
      StockHint(x, y, "置入量：" + IntToStr(rec->Load), 200);
      y += 20;
    }
    // A load of 0 takes no row, but a power of 0 still takes an empty one. With both at 0 the name
    // is at y, the durability at y + 20 and the range at y + 60.
    StockHint(x, y, rec->Power != 0 ? "影响动力：" + IntToStr(rec->Power) : std::string(), 200);
    y += 20;
  }
  if (!range.empty()) {
    StockHint(x, y, range, 200);
    y += 20;
  }
  if (entryNumber > 0)
    StockHint(x, y, IntToStr(entryNumber), 24, 0x0540);
}

void TRav_BuildStock::DrawEntryHint(int32_t tab, int32_t mx, int32_t my) {
  const TRav_BuildShip &m = *Rav_BuildShip;
  const int32_t page = m.FirstPage + tab - 1;
  if (page > kStockPages)
    return;
  const uint8_t e = m.CurrentEntry[page];
  if (e < 1 || e > kStockEntries || m.Stock[page][e].Code == 0)
    return;
  // The entry number is given only for the selected tab, since ShownEntry follows that tab alone;
  // 0 leaves the number out.
  DrawPartLines(m.Stock[page][e], mx + 15, my - 40, tab == m.SelectedPage ? ShownEntry : 0);
}

void TRav_BuildStock::DrawSlotHint(int32_t rect, int32_t mx, int32_t my) {
  const TRav_BuildShip &m = *Rav_BuildShip;
  // The rectangle number is not the slot number: the middle and lower rectangles show whichever
  // slots their rows have been moved to.
  const int32_t slot = m.SlotOfRect(rect);
  if (slot < 1 || slot > kBuildSlots)
    return;
  // Slot 13 has a fixed label, tested before the code so that it shows even when the slot holds no
  // part.
  if (slot == 13) {
    StockHint(mx + 15, my - 40, "舰长室", 200);
    return;
  }
  if (m.Slots[slot].Code == 0)
    return;
  DrawPartLines(m.Slots[slot], mx + 15, my - 40, 0);
}

void TRav_BuildStock::Render(Tzu_MenuHandler &handler) {
  if (!Visible || !Rav_BuildShip)
    return;
  Paint();
  // Paint runs the time bars, so the model has to be tested again before the reference is taken.
  if (!Rav_BuildShip)
    return;
  const TRav_BuildShip &m = *Rav_BuildShip;
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  if (TRav_BuildShip::InDiscardArea(mx, my)) {
    // The discard picture appears only during a drag, while the label below shows whenever the
    // mouse is over the area.
    if (m.Selection != 0)
      Canvas().DrawPicture(DiscardPicture, true, 716, 540);
    StockHint(748, 564, "丢弃", 100, 0xFFE0, 0x0841, 20);
  }
  if (m.SelectedPage >= 1 && m.SelectedPage <= 7) {
    const TRect &r = m.PageRects[static_cast<std::size_t>(m.SelectedPage - 1)];
    Canvas().DrawPicture(SelectPicture, true, r.Left, r.Top);
  }
  // Set before the children are rendered, so a child that sets Hover as well replaces the bar.
  if (Within(mx, my, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
  // Hints are held back during a making and during a drag. The tests run in the order work
  // position, tab, slot, and the first hit wins; a miss is -1, hence the tests for 1 or more.
  if (!m.Making && m.Selection == 0) {
    if (const int32_t w = m.WorkAt(mx, my); w >= 1) {
      const std::string &name = m.Work[w].Name;
      // Shifted left by the text's width, 8 pixels for each byte, so that it ends at the mouse: a
      // name of 10 bytes starts 80 pixels to the left.
      StockHint(mx - 8 * static_cast<int32_t>(name.size()), my - 20, name, 200);
      // Only a free position is highlighted; a busy one just shows the name of its part.
      if (m.Work[w].Code == 0) {
        const TRect &r = m.WorkRects[static_cast<std::size_t>(w - 1)];
        Canvas().DrawPicture(HoverPicture, true, r.Left, r.Top);
      }
    } else if (const int32_t tab = m.PageAt(mx, my); tab >= 1) {
      const int32_t page = m.FirstPage + tab - 1;
      const uint8_t e = page <= kStockPages ? m.CurrentEntry[page] : 0;
      if (e >= 1 && e <= kStockEntries && m.Stock[page][e].Code != 0) {
        const TRect &r = m.PageRects[static_cast<std::size_t>(tab - 1)];
        Canvas().DrawPicture(HoverPicture, true, r.Left, r.Top);
      }
      DrawEntryHint(tab, mx, my);
    } else if (const int32_t r = m.SlotRectAt(mx, my); r >= 1) {
      const int32_t slot = m.SlotOfRect(r);
      if (slot >= 1 && slot <= kBuildSlots && m.Slots[slot].Code != 0) {
        const TRect &rr = m.SlotRects[static_cast<std::size_t>(r - 1)];
        Canvas().DrawPicture(HoverPicture, true, rr.Left, rr.Top);
      }
      DrawSlotHint(r, mx, my);
    }
  }
  // The key hints repeat button positions from the constructor by hand: the button at 62, 72 sized
  // 10 by 11 becomes 62 to 72 by 72 to 83. Whoever moves a button must change its area here too.
  const int32_t bl = Left, bt = Top;
  if (Within(mx, my, bl + 62, bt + 72, bl + 72, bt + 83))
    StockHint(mx + 15, my, "快键 按「↑」", 200, 0xFFE0, 0x0841, 20);
  else if (Within(mx, my, bl + 62, bt + 89, bl + 72, bt + 100))
    StockHint(mx + 15, my, "快键 按「↓」", 200, 0xFFE0, 0x0841, 20);
  else if (Within(mx, my, bl + 23, bt + 74, bl + 51, bt + 108))
    StockHint(mx + 15, my, "快键 按「←」", 200, 0xFFE0, 0x0841, 20);
  else if (Within(mx, my, bl + 658, bt + 74, bl + 686, bt + 108))
    StockHint(mx + 15, my, "快键 按「→」", 200, 0xFFE0, 0x0841, 20);
  // Drawn last so that the drag marks lie over the buttons and hints. Selections 101 to 121 stand
  // for the 21 slot rectangles: 113 marks SlotRects[12], the first of the middle row. Other
  // selections get only the picture at the mouse.
  if (m.Selection != 0) {
    if (m.Selection >= 101 && m.Selection <= 121) {
      const TRect &r = m.SlotRects[static_cast<std::size_t>(m.Selection - 101)];
      Canvas().DrawPicture(SelectPicture, true, r.Left, r.Top);
    }
    Canvas().DrawPicture(HoverPicture, true, mx - 30, my - 30);
  }
}

} // namespace zu
