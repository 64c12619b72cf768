/*
 * Shows recorded arts as a scrollable modal list, in one window held by a global pointer.
 * ShowRecordedArts builds and registers the window, then Open splits the byte string into the
 * parallel lists names and levels and resets the scroll state. Render draws the slice that starts
 * at FirstRow and LeftDown picks from the same slice; both use InRow, so the highlighted row is
 * the one a press selects. CloseAndFree empties the lists and gives up the window.
 */
#include "features/growth/trav_recordwugon.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_RecordWugon> Rav_RecordWugon;

namespace {
namespace record {

constexpr int32_t kThumbMin = 58, kThumbMax = 260;

void Put(int32_t x, int32_t y, int32_t width, uint16_t colour, const std::string &text) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, colour, 0, width, 16, text, true);
}

} // namespace record
} // namespace

TRav_RecordWugon::TRav_RecordWugon() {
  SetBounds(290, 85, 270, 350);
  Picture = GuiCanvas().PictureIndex("ash001");
  VisibleRows = kRows;
  CloseButton->SetBounds(233, 0, 16, 16);
  UpButton->SetBounds(237, 40, 12, 12);
  UpButton->Picture = GuiCanvas().PictureIndex("scr007");
  DownButton->SetBounds(237, 278, 12, 12);
  DownButton->Picture = GuiCanvas().PictureIndex("scr008");
  Thumb->SetBounds(238, record::kThumbMin, 10, 10);
  Thumb->Picture = GuiCanvas().PictureIndex("scr005");
  Thumb->SetMinPos(record::kThumbMin);
  Thumb->SetMaxPos(record::kThumbMax);
  // The base class must already have created these four widgets: the constructor only places them
  // and switches them on.
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(UpButton),
                         static_cast<Tzu_GrBasic *>(DownButton), static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

TRav_RecordWugon::~TRav_RecordWugon() = default;

void TRav_RecordWugon::Open(const std::string &rec) {
  names.clear();
  levels.clear();
  std::string unknown;
  for (std::size_t at = 0; at + 4 <= rec.size(); at += 4) {
    const uint16_t id = GetU16LE(rec.data() + at);
    const uint16_t level = GetU16LE(rec.data() + at + 2);
    if (zu_Role && zu_Role->HasSkill(id)) {
      names.push_back(QI_KFManager ? QI_KFManager->GetSkillName(id) : IntToStr(id));
      levels.push_back(level);
    } else {
      PutU16LE(unknown, id);
    }
  }
  if (!unknown.empty() && zu_MsgSender)
    zu_MsgSender->SendCategory152Command(181, unknown);
  RowCount = static_cast<int32_t>(names.size());
  FirstRow = 0;
  Selected = -1;
  UpdateThumb();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_RecordWugon::CloseAndFree() {
  names.clear();
  levels.clear();
  formkit::CloseAndFreeWindow(this, Rav_RecordWugon); // frees this window: nothing may follow
}

// Row r starts 70 + 21 * r below the window's top and is 16 high, so row 2 covers 112 to 127. The
// 5 pixels between two rows belong to neither, and a press there selects nothing.
bool TRav_RecordWugon::InRow(int32_t r, int32_t x, int32_t y) const {
  const int32_t top = Top + 70 + 21 * r;
  return x >= Left + 15 && x <= Left + 224 && y >= top && y < top + 16;
}

void TRav_RecordWugon::LeftDown(TShiftState, int32_t x, int32_t y) {
  // Limits the rows to entries that exist: 4 entries from FirstRow 0 give 4 rows, 13 give kRows.
  // Selected therefore stays a valid index into the lists.
  const int32_t shown = std::min(RowCount - FirstRow, kRows);
  for (int32_t r = 0; r < shown; ++r)
    if (InRow(r, x, y)) {
      Selected = FirstRow + r;
      return;
    }
}

void TRav_RecordWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const int32_t track = c.PictureIndex("scr004");
  c.DrawPictureRect(track, true, Rect(0, 0, 10, 40), Left + 246, Top + 65);
  // The second slice starts at 105, just where the first one, 40 high from 65, ends, so the track
  // shows no gap.
  c.DrawPictureRect(track, true, Rect(0, 120, 10, 296), Left + 246, Top + 105);
  c.DrawText(kFontLarge, Left + 55, Top + 15, 0, 0x001F, 0, 200, 30, "目前武功记录", true);
  record::Put(Left + 192, Top + 47, 64, 0x001F, "等级");
}

void TRav_RecordWugon::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t shown = std::min(RowCount - FirstRow, kRows);
  for (int32_t r = 0; r < shown; ++r) {
    // Open fills names and levels in step, so one index serves both.
    const auto at = static_cast<std::size_t>(FirstRow + r);
    const int32_t y = Top + 70 + 21 * r;
    const std::string level = IntToStr(levels[at]);
    const uint16_t colour = InRow(r, handler.MouseX, handler.MouseY) || FirstRow + r == Selected ? 0xFFE0 : 0x0015;
    record::Put(Left + 15, y, 144, colour, names[at]);
    // Right-aligns the level by counting 8 pixels a digit: "120" starts at 224 - 24 = 200.
    record::Put(Left + 224 - 8 * static_cast<int32_t>(level.size()), y, 90, colour, level);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void ShowRecordedArts(const std::string &rec) {
  // While a window is open, a further record is dropped and not merged into the list.
  if (Rav_RecordWugon)
    return;
  if (rec.empty()) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("目前没有任何武功记录", 0);
    return;
  }
  Rav_RecordWugon = std::make_unique<TRav_RecordWugon>();
  formkit::Register(Rav_RecordWugon.get());
  Rav_RecordWugon->Open(rec);
}

} // namespace zu
