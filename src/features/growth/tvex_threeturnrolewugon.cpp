/*
 * Lets the player pick at most one art per column for automatic practice and sends the picks to
 * the server. Fill copies the role's qualifying arts into parallel lists per column and preselects
 * what zu_CommandForm->AutoPracticeArts holds; clicks then change only the selection indexes.
 * Confirm turns the indexes back into art ids, stores them in the command form and queues the
 * request, so the next opening starts from them. The lists are a snapshot taken at construction,
 * and drawing, hit tests and selections share the same row index into them.
 */
#include "features/growth/tvex_threeturnrolewugon.h"

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TVex_ThreeTurnRoleWugon> Vex_ThreeTurnRoleWugon;

namespace {
namespace threeturn {

// An art is listed once the role's level in it reaches listedFrom; the same art at a lower level
// is left out of the column.
struct TTableArt {
  uint16_t id;
  int32_t listedFrom;
};

// Column A lists its twelfth to eighteenth arts from level 350, the others
// from 342.
constexpr TTableArt kUnique[] = {{5500, 342}, {5501, 342}, {5504, 342}, {5502, 342}, {5510, 342},
                                 {5507, 342}, {5522, 342}, {5524, 342}, {5526, 342}, {5525, 342},
                                 {5527, 342}, {5509, 350}, {5503, 350}, {5521, 350}, {5516, 350},
                                 {5523, 350}, {5528, 350}, {5505, 350}, {5529, 342}};
constexpr TTableArt kInner[] = {{4023, 138}, {4024, 138}, {4025, 138}, {4026, 138}, {4027, 138}, {4028, 138},
                                {4029, 138}, {4030, 138}, {4031, 138}, {4027, 138}, {3843, 138}, {2202, 138}};
constexpr TTableArt kParry[] = {{3827, 270}, {4010, 270}, {4018, 270}, {4019, 270},
                                {4020, 270}, {4021, 270}, {4247, 270}};

// Horizontal offsets from Left: a row's hit box runs from kColumnX to kColumnEnd, and kLevelEnd is
// the right edge to which the level digits are aligned.
constexpr int32_t kColumnX[3] = {20, 208, 396};
constexpr int32_t kColumnEnd[3] = {184, 372, 560};
constexpr int32_t kLevelEnd[3] = {186, 372, 560};
// Levels at which an art can no longer be picked. Paint prints the same three numbers as fixed
// text, so a change here needs one there too.
constexpr int32_t kLimits[3] = {500, 250, 400};

// The listing level of an art in a column's table, -1 when it stands not
// in it (an art named twice is found once).
int32_t ListedFrom(std::size_t column, uint16_t id) {
  // Generic because the three tables have different lengths. The -1 must be tested before a level
  // is compared with it, since every level would pass.
  const auto find = [id](const auto &table) {
    for (const TTableArt &a : table)
      if (a.id == id)
        return a.listedFrom;
    return -1;
  };
  switch (column) {
  case 0:
    return find(kUnique);
  case 1:
    return find(kInner);
  default:
    return find(kParry);
  }
}

// A back colour of 0 also sets the last DrawText argument, so plain text passes 0 and highlighted
// text a real colour.
void Put(int32_t x, int32_t y, int32_t width, uint16_t colour, uint16_t back, const std::string &text) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, colour, back, width, 16, text, back == 0);
}

} // namespace threeturn
} // namespace

TVex_ThreeTurnRoleWugon::TVex_ThreeTurnRoleWugon() {
  SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  UseFrameStyle1();
  Picture = GuiCanvas().PictureIndex("ash005");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 565, 0, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  ConfirmButton = formkit::MakeButton<Tzu_Button>(this, 500, 345, 70, 30, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(ConfirmButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  // The lists are filled here and nowhere else in the window's life; opening a window that already
  // exists does not refresh them.
  Fill();
}

TVex_ThreeTurnRoleWugon::~TVex_ThreeTurnRoleWugon() = default;

int32_t TVex_ThreeTurnRoleWugon::ChoiceLimit(std::size_t column) { return threeturn::kLimits[column]; }

// Rebuilds the columns and selections from the role, or leaves them empty when there is no role.
// The order within a column is that of the role's skills, not that of the table.
void TVex_ThreeTurnRoleWugon::Fill() {
  for (TColumn &c : columns)
    c = TColumn{};
  selections.fill(kNone);
  if (!zu_Role)
    return;
  const Tzu_Role &r = *zu_Role;
  for (const TRoleSkill &s : r.Skills) {
    if (s.ArtId == 0)
      continue;
    // Arts barred after castration are dropped before the table lookup, so they can be neither
    // shown nor preselected.
    if (r.SelfCastrated == 1 && TRav_DrillWugon::IsForbiddenAfterCastration(s.ArtId))
      continue;
    for (std::size_t col = 0; col < 3; ++col) {
      const int32_t from = threeturn::ListedFrom(col, s.ArtId);
      if (from < 0 || s.Level < from)
        continue;
      TColumn &c = columns[col];
      // The size before the push is the index this art is about to get: with two arts already
      // listed, it becomes row 2. The bound keeps a preselected index below kNone, which would
      // otherwise read as no choice.
      if (zu_CommandForm && zu_CommandForm->AutoPracticeArts[col] == s.ArtId && c.artIds.size() < kNone)
        selections[col] = static_cast<uint8_t>(c.artIds.size());
      c.names.push_back(QI_KFManager ? QI_KFManager->GetSkillName(s.ArtId) : IntToStr(s.ArtId));
      c.artIds.push_back(s.ArtId);
      c.levels.push_back(s.Level);
    }
  }
}

void TVex_ThreeTurnRoleWugon::KeepModal() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Both edges count as inside. With Left 150 and Top 60, row 2 of column 1 covers x 358 to 522 and
// y 170 to 186; row 3 starts at y 190, so a click at 187 to 189 hits neither.
bool TVex_ThreeTurnRoleWugon::InRow(std::size_t column, int32_t row, int32_t x, int32_t y) const {
  const int32_t top = Top + 70 + 20 * row;
  return x >= Left + threeturn::kColumnX[column] && x <= Left + threeturn::kColumnEnd[column] && y >= top &&
         y <= top + 16;
}

// An index at or past the end of the list gives 0, which is how kNone turns into no art. A column
// above 2 throws through at().
uint16_t TVex_ThreeTurnRoleWugon::Chosen(std::size_t column) const {
  const TColumn &c = columns.at(column);
  const uint8_t s = selections.at(column);
  return s < c.artIds.size() ? c.artIds[s] : 0;
}

// The first row under the pointer takes the click and ends the search. A click outside the rows
// changes nothing.
void TVex_ThreeTurnRoleWugon::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (std::size_t col = 0; col < 3; ++col) {
    const TColumn &c = columns[col];
    for (std::size_t row = 0; row < c.artIds.size(); ++row) {
      if (!InRow(col, static_cast<int32_t>(row), x, y))
        continue;
      // The limit comes first, so an art at or above it gets only the note and leaves the column's
      // selection as it was. In column 1, level 249 can be picked and level 250 cannot.
      if (c.levels[row] >= ChoiceLimit(col)) {
        if (zu_NoteForm)
          zu_NoteForm->AddSystemLine("该武功等级已达上限..", 0);
      } else if (selections[col] < c.artIds.size() && c.artIds[selections[col]] == c.artIds[row]) {
        // A second click on the chosen art withdraws the choice, and Confirm then sends 0 for the
        // column.
        selections[col] = kNone;
      } else {
        selections[col] = static_cast<uint8_t>(row);
      }
      return;
    }
  }
}

// Writes the two command bytes and then three little-endian art ids in column order, with 0 for an
// empty column, so the server can tell the columns apart by position. The command form is updated
// at once, without waiting for an answer.
void TVex_ThreeTurnRoleWugon::Confirm() {
  std::string request = formkit::Bytes({49, 91});
  for (std::size_t col = 0; col < 3; ++col) {
    const uint16_t art = Chosen(col);
    PutU16LE(request, art);
    if (zu_CommandForm)
      zu_CommandForm->AutoPracticeArts[col] = art;
  }
  formkit::Queue(request);
  Close();
}

// Empties the lists that Chosen reads, so Confirm must build its request before calling this.
void TVex_ThreeTurnRoleWugon::Close() {
  for (TColumn &c : columns)
    c = TColumn{};
  formkit::CloseAndFreeWindow(this, Vex_ThreeTurnRoleWugon);
  // The window is gone (queued): the self-practice window follows.
  OpenDrillWugon();
}

void TVex_ThreeTurnRoleWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Picture, true, Rect(0, 0, Width - 200, Height), Left, Top);
  c.DrawPictureRect(Picture, true, Rect(300, 0, 550, Height), Left + 400, Top);
  c.DrawText(kFontLarge, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, "领悟武功设定", true);
  const char *headers[3] = {"绝学:", "绝内:", "格档武功:"};
  const char *limits[3] = {"LV500", "LV250", "LV400"};
  for (int32_t i = 0; i < 3; ++i) {
    threeturn::Put(Left + 20 + 185 * i, Top + 50, 200, 0x0841, 0, headers[i]);
    threeturn::Put(Left + 150 + 185 * i, Top + 50, 200, 0xF800, 0, limits[i]);
  }
  threeturn::Put(280, 420, 704, 0xFFFF, 0x07E0, "＊ 三种类型武功,请各选一套设定为「自动修习」");
}

void TVex_ThreeTurnRoleWugon::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Repeated every frame, so the window takes focus and modality back if another window claimed
  // them in between.
  KeepModal();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (std::size_t col = 0; col < 3; ++col) {
    const TColumn &c = columns[col];
    for (std::size_t row = 0; row < c.artIds.size(); ++row) {
      const int32_t x = Left + threeturn::kColumnX[col], y = Top + 70 + 20 * static_cast<int32_t>(row);
      const std::string level = IntToStr(c.levels[row]);
      // Right-aligns the level at 8 pixels a digit: in column 0 with Left 150, level 350 starts at
      // 150 + 186 - 24 = 312.
      const int32_t levelX = Left + threeturn::kLevelEnd[col] - 8 * static_cast<int32_t>(level.size());
      if (InRow(col, static_cast<int32_t>(row), mx, my)) {
        threeturn::Put(x, y, 192, 0xFFE0, 0xF800, c.names[row]);
        threeturn::Put(levelX, y, 40, 0xFFE0, 0xF800, level);
      } else {
        threeturn::Put(x, y, 192, 0x001F, 0, c.names[row]);
        threeturn::Put(levelX, y, 40, c.levels[row] < ChoiceLimit(col) ? 0x001F : 0xF800, 0, level);
      }
      // Drawn over the plain name, so a chosen row stays highlighted when the pointer is
      // elsewhere. An index of kNone matches no row of a shorter list.
      if (selections[col] == row)
        threeturn::Put(x, y, 192, 0xFFE0, 0xF800, c.names[row]);
    }
  }
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// Creates and registers the window only when none exists; otherwise the present one is shown again
// with its lists and selections untouched.
void OpenThreeTurnRoleWugon() {
  if (!Vex_ThreeTurnRoleWugon) {
    Vex_ThreeTurnRoleWugon = std::make_unique<TVex_ThreeTurnRoleWugon>();
    formkit::Register(Vex_ThreeTurnRoleWugon.get());
  }
  Vex_ThreeTurnRoleWugon->SetVisible(true);
  Vex_ThreeTurnRoleWugon->KeepModal();
}

// Updates only the command form. A window already open keeps its selections, because they were
// read when it was built.
void ApplyAutoPracticeArts(const std::string &payload) {
  // Three ids of two bytes each are needed. The check precedes the first write, so a short payload
  // leaves the old arts intact; bytes after the sixth are ignored.
  if (payload.size() < 6)
    throw ERangeError("automatic-practice arts");
  if (zu_CommandForm)
    for (std::size_t i = 0; i < 3; ++i)
      zu_CommandForm->AutoPracticeArts[i] = GetU16LE(payload.data() + 2 * i);
}

} // namespace zu
