/*
 * Spreads a fixed pool of points over the player's arts and sends the result as one request.
 * OpenAllocationWindow sets the kind, which fills the pool and asks the server for caps, and then
 * lists the arts; the caps arrive later through StoreAllocationCaps. A click on a row runs
 * LeftDown, a number prompt and AmountEntered, which moves points from the pool into the pending
 * record of that row. Confirm turns the pending records into bytes and Send queues them and closes
 * the window. The prompts answer through the global pointer, because the window can be freed while
 * they are open.
 */
#include "features/growth/tvex_drillwugon.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "battle/engine/tro_fight.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tvex_DrillWugon> vex_DrillWugon;

namespace {
namespace alloc {

constexpr int32_t kLeft = 230, kTop = 85, kWidth = 290, kHeight = 300;
// The thumb's top runs from 78 to 300 - 50 = 250, a travel of 172 pixels that ThumbMoved and
// PlaceThumb both convert to and from list rows.
constexpr int32_t kThumbMin = 78, kThumbMax = kHeight - 50;

// A row's index in the table is its kind. The sub-code becomes the second byte of the request, and
// the entry length caps what can be typed: it matches the digits of the pool, 5 for 10000 and 7
// for 2500000.
struct TKindRow {
  uint16_t itemId;
  const char *title;
  int32_t pool;
  uint8_t subCode;
  uint8_t entryLength;
  const char *usedName;
};

// Kind 0 (the sky manual) counts martial skill value with a 2-byte amount;
// the others proficiency with a 4-byte amount.
constexpr TKindRow kKinds[Tvex_DrillWugon::kKindCount] = {
    {58495, "武技天书", 10000, 14, 5, "武技天书(满)"},
    {63554, "武学全书", 2500000, 92, 7, "武学全书(满)"},
    {63576, "武学秘本", 400000, 94, 6, "武学秘本(满)"},
    {28285, "武曲周天丹(小)", 50000, 158, 5, "武曲周天丹(小)"},
    {28286, "武曲周天丹(中)", 500000, 159, 6, "武曲周天丹(中)"},
    {28287, "武曲周天丹(大)", 2000000, 160, 7, "武曲周天丹(大)"},
    {28288, "武曲周天丹(特大)", 5000000, 161, 7, "武曲周天丹(特大)"},
    {28309, "使用「究极周天丹」", 500000, 167, 6, "究极周天丹"},
    {28344, "使用「独尊周天丹」", 6500, 196, 4, "独尊周天丹"},
    {37849, "使用「百家武学秘本」", 2000000, 198, 7, "百家武学秘本"},
    {28348, "使用「旷世内功丹」", 5000000, 199, 7, "旷世内功丹"},
};

// Ids offered for kind 9, as the next table is for kind 10. The search is linear, so their order
// does not matter.
constexpr uint16_t kKind9Arts[] = {1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                   2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr uint16_t kKind10Arts[] = {1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                    2602, 3201, 3301, 3603, 3805, 3843, 3864};

void Note(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

void Put(uint8_t font, int32_t x, int32_t y, int32_t width, uint16_t colour, uint16_t back, const std::string &text) {
  GuiCanvas().DrawText(font, x, y, 0, colour, back, width, 16, text, back == 0);
}

// The number prompt's editor is shared, so a limit set for one entry stays until it is set again:
// LeftDown narrows it and AmountEntered widens it to 16.
void SetEditorLimit(int32_t bytes) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(bytes);
}

} // namespace alloc
} // namespace

Tvex_DrillWugon::Tvex_DrillWugon() {
  SetBounds(alloc::kLeft, alloc::kTop, alloc::kWidth, alloc::kHeight);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add011");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 337, 5, 16, 16, "cls002");
  // Close hides and frees the window itself, so the button must not hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  UpButton = formkit::MakeButton<Tzu_Button>(this, 344, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 344, alloc::kHeight - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  ConfirmButton =
      formkit::MakeButton<Tzu_Button>(this, 290, 260, 48, 20, IsSimplifiedText(false) ? "log011s" : "log011");
  ConfirmButton->OnClick = [this] { Confirm(); };
  Thumb = MakeListThumb(this, 345, alloc::kThumbMin, alloc::kThumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(UpButton),
                         static_cast<Tzu_GrBasic *>(DownButton), static_cast<Tzu_GrBasic *>(ConfirmButton),
                         static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

Tvex_DrillWugon::~Tvex_DrillWugon() = default;

bool Tvex_DrillWugon::IsAllocationArtListed(uint8_t k, uint16_t artId) {
  if (k == 9)
    return std::find(std::begin(alloc::kKind9Arts), std::end(alloc::kKind9Arts), artId) != std::end(alloc::kKind9Arts);
  if (k == 10)
    return std::find(std::begin(alloc::kKind10Arts), std::end(alloc::kKind10Arts), artId) !=
           std::end(alloc::kKind10Arts);
  return true;
}

// The range check guards the table lookup. Until the caps answer arrives, a new window has an
// empty cap table and CapLookup reports every art as at its limit.
void Tvex_DrillWugon::SetKind(uint8_t newKind) {
  if (newKind >= kKindCount)
    return;
  pool = alloc::kKinds[newKind].pool;
  formkit::Queue(formkit::Bytes({49, 16}));
  kind = newKind;
}

// The filter reads the kind, so SetKind has to run first. The thumb is placed after the fill
// because its position depends on the number of arts.
void Tvex_DrillWugon::Open() {
  Arts.Fill([this](const TRoleSkill &s) { return IsAllocationArtListed(kind, s.ArtId); });
  PlaceThumb();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tvex_DrillWugon::Close() {
  Arts.Clear();
  formkit::CloseAndFreeWindow(this, vex_DrillWugon); // frees this window: nothing may follow
}

void Tvex_DrillWugon::ScrollUp() {
  if (Arts.scrollOffset > 0)
    --Arts.scrollOffset;
  Arts.ClampScroll();
  PlaceThumb();
}

// With no more arts than rows the difference is zero or negative, so the offset does not grow.
void Tvex_DrillWugon::ScrollDown() {
  if (Arts.scrollOffset < Arts.count - kRows)
    ++Arts.scrollOffset;
  Arts.ClampScroll();
  PlaceThumb();
}

// Inverse of PlaceThumb. With 20 arts more than fit, a thumb at 164 is 86 of 172 pixels down and
// gives offset 20 * 86 / 172 = 10. A list that fits has nothing to scroll.
void Tvex_DrillWugon::ThumbMoved() {
  if (Arts.count <= kRows)
    return;
  Arts.scrollOffset = (Arts.count - kRows) * (Thumb->Top - alloc::kThumbMin) / (alloc::kThumbMax - alloc::kThumbMin);
  Arts.ClampScroll();
}

// A list that fits keeps the thumb at the top, which also avoids a division by zero. With 20 arts
// beyond the rows, offset 5 gives 78 + 172 * 5 / 20 = 121.
void Tvex_DrillWugon::PlaceThumb() {
  const int32_t pos = Arts.count <= kRows ? alloc::kThumbMin
                                          : alloc::kThumbMin + (alloc::kThumbMax - alloc::kThumbMin) *
                                                                   Arts.scrollOffset / (Arts.count - kRows);
  Thumb->SetTop(pos);
}

// Reads 8-byte records and ignores an incomplete tail: 20 bytes give two entries. Entries after
// the last record keep their former values. The record starts with the art id, but TCap holds it
// last, hence the order in the braces.
void Tvex_DrillWugon::StoreCaps(const std::string &records) {
  // Records past the table's 50 entries have nowhere to go: dropped.
  std::size_t entry = 0;
  for (std::size_t at = 0; at + 8 <= records.size() && entry < caps.size(); at += 8, ++entry) {
    const char *r = records.data() + at;
    caps[entry] = TCap{GetU16LE(r + 2), GetU32LE(r + 4), GetU16LE(r)};
  }
}

// The answer starts as "at limit", so id 0, an art without a cap and a level at or above the cap
// all refuse points. Id 0 is turned away first because unused entries carry it. With a cap level
// of 200, level 199 is one level short and 198 is not.
Tvex_DrillWugon::TCapAnswer Tvex_DrillWugon::CapLookup(uint16_t artId, int32_t level) const {
  TCapAnswer a;
  if (artId == 0)
    return a;
  for (const TCap &c : caps)
    if (c.artId == artId) {
      if (level >= c.level)
        return a;
      a.atLimit = false;
      a.ceiling = c.ceiling;
      a.oneLevelShort = c.level == level + 1;
      return a;
    }
  return a;
}

// Takes a click on an art: checks the player's state, picks the row, returns its earlier points to
// the pool, works out the most that may be entered and swaps the window for the number prompt.
void Tvex_DrillWugon::LeftDown(TShiftState, int32_t x, int32_t y) {
  Arts.selectedIndex = -1;
  if (zu_SceneCtrl && zu_SceneCtrl->Kind == skFieldBattle) {
    alloc::Note("战斗中不得执行本指令");
    return;
  }
  if (!zu_Role)
    return;
  if (zu_Role->Conditions[9] > 30) {
    alloc::Note("昏迷中......");
    return;
  }
  Arts.selectedIndex = Arts.RowAt(Left, Top, x, y);
  // The last test keeps the row inside the pending table, which is of fixed size whatever the
  // length of the list.
  if (Arts.selectedIndex < 0 || Arts.selectedIndex >= Arts.count || Arts.selectedIndex >= kCapCount) {
    Arts.selectedIndex = -1;
    return;
  }
  const auto row = static_cast<std::size_t>(Arts.selectedIndex);
  const uint16_t art = Arts.artIds[row];
  if (zu_Role->SelfCastrated == 1 && TRav_DrillWugon::IsForbiddenAfterCastration(art)) {
    alloc::Note("自宫者不能再自修此武功");
    return;
  }
  // The row's earlier amount returns before the pool is checked, so it can be given out again:
  // with 3000 of 10000 on this row, the pool goes from 7000 back to 10000. Cancelling the prompt
  // then leaves the row empty.
  allowed = 0;
  pool += pending[row].amount;
  pending[row] = TPending{};
  if (pool <= 0) {
    alloc::Note("已无剩余点数！");
    return;
  }
  const TCapAnswer cap = CapLookup(art, Arts.levels[row]);
  if (cap.atLimit) {
    alloc::Note("该武功等级已达上限..");
    return;
  }
  // One level below the cap, from level 190 on, the room is also bound by the ceiling. With 500
  // proficiency left, kinds 1 to 8 allow 501 points and kind 0, at 100 proficiency a point, allows
  // 500 / 100 + 1 = 6. Kinds 9 and 10 keep the whole pool.
  int64_t room = pool;
  if (cap.oneLevelShort && Arts.levels[row] >= 190) {
    const int64_t left = int64_t{cap.ceiling} - Arts.proficiencies[row];
    if (kind >= 1 && kind <= 8)
      room = left + 1;
    else if (kind == 0)
      room = left / 100 + 1;
  }
  // Bounding by the pool makes the value fit 32 bits. At 0 the prompt still opens, but
  // AmountEntered accepts no number.
  allowed = room <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(room, pool));
  formkit::Hide(this);
  alloc::SetEditorLimit(alloc::kKinds[kind].entryLength);
  const std::string prompt =
      std::string(kind == 0 ? "    请输入武技值    可输入点数:0.." : "    请输入熟练度    可输入点数:0..") +
      IntToStr(allowed);
  // The callback captures nothing and looks the window up again, so an answer that comes after the
  // window was freed is dropped.
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber(prompt, 0, [](bool ok, int32_t number) {
      if (vex_DrillWugon)
        vex_DrillWugon->AmountEntered(ok, number);
    });
}

// A cancelled prompt counts as -1 and ends in the same notice as a number out of range. Either way
// the window hidden by LeftDown comes back.
void Tvex_DrillWugon::AmountEntered(bool ok, int32_t number) {
  alloc::SetEditorLimit(16);
  const int32_t n = ok ? number : -1;
  if (Arts.selectedIndex >= 0 && Arts.selectedIndex < Arts.count && Arts.selectedIndex < kCapCount && n >= 1 &&
      n <= allowed) {
    const auto row = static_cast<std::size_t>(Arts.selectedIndex);
    pending[row] = TPending{Arts.artIds[row], n};
    pool -= n;
  } else {
    alloc::Note("请输入正确数量");
  }
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Writes the two header bytes, then one record per row with points. For kind 0, 300 points on art
// 1040 give 49, 14, 16, 4, 44, 1. The 2-byte amount holds because that kind's pool is 10000; other
// kinds use 6-byte records.
std::string Tvex_DrillWugon::BuildRequest() const {
  std::string body;
  for (const TPending &p : pending) {
    if (p.artId == 0 || p.amount <= 0)
      continue;
    PutU16LE(body, p.artId);
    if (kind == 0)
      PutU16LE(body, static_cast<uint16_t>(p.amount));
    else
      PutU32LE(body, static_cast<uint32_t>(p.amount));
  }
  if (body.empty())
    return body;
  return formkit::Bytes({49, alloc::kKinds[kind].subCode}) + body;
}

// Does nothing before points are given out. When some remain, the finished request travels through
// the question as its tag, so Send gets exactly the bytes built here.
void Tvex_DrillWugon::Confirm() {
  const std::string request = BuildRequest();
  if (request.empty())
    return;
  if (pool > 0) {
    formkit::Hide(this);
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTextTag(request, kind == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？",
                                      [](bool ok, const std::string &tag) {
                                        if (vex_DrillWugon)
                                          vex_DrillWugon->Send(ok, tag);
                                      });
    return;
  }
  Send(true, request);
}

// Shows the window again first, since the question hid it; a refusal returns there with the
// distribution intact. Otherwise the window closes even in a fight, where only a notice appears
// and nothing is queued.
void Tvex_DrillWugon::Send(bool ok, const std::string &request) {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
  if (!ok)
    return;
  if (RO_Fight) {
    alloc::Note("战斗中不能使用");
  } else {
    alloc::Note(std::string("使用「") + alloc::kKinds[kind].usedName + "」");
    formkit::Queue(request);
  }
  Close();
}

void Tvex_DrillWugon::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const int32_t W = alloc::kWidth, H = alloc::kHeight;
  // The 290-pixel picture is drawn in two pieces to cover 380: its first 280 columns, then its
  // last 100 from x 280 on. The buttons near x 340 lie on the second piece.
  c.DrawPictureRect(Picture, true, Rect(0, 0, W - 10, H), Left, Top);
  c.DrawPictureRect(Picture, true, Rect(W - 100, 0, W, H), Left + W - 10, Top);
  const int32_t track = c.PictureIndex("scr004");
  c.DrawPictureRect(track, true, Rect(0, 0, 10, 40), Left + 353, Top + 85);
  c.DrawPictureRect(track, true, Rect(0, 150, 10, 296), Left + 353, Top + 125);
  alloc::Put(kFontSmall, Left + 170, Top + 50, 96, 0xFFE0, 0, "等级/熟练度");
  alloc::Put(kFontSmall, Left + 10, Top + 50, 176, 0xFFE0, 0, "武功名称");
  alloc::Put(kFontSmall, Left + 245, Top + 30, 200, 0x07E0, 0, "剩余点数:" + IntToStr(pool));
  alloc::Put(kFontSmall, Left + 290, Top + 50, 176, 0xFFE0, 0, "已分配/点");
  if (kind <= 7)
    alloc::Put(kFontLarge, Left + 135, Top + 15, 128, 0x07FF, 0, alloc::kKinds[kind].title);
  else
    alloc::Put(kFontLarge, Left + 23, Top + 15, 240, 0x07FF, 0, alloc::kKinds[kind].title);
  alloc::Put(kFontSmall, Left + 10, Top + 270, 300, 0xFFFF, 0x0540,
             kind == 0 ? "※请选择要将武技值增加到那一套武功" : "※请选择要将「熟练度」增加到那一套武功");
  if (Visible)
    formkit::Modal(true, this);
}

void Tvex_DrillWugon::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  Arts.Draw(Left, Top, mx, my, [this](std::size_t at, int32_t y) {
    if (at < pending.size() && pending[at].amount != 0) {
      const std::string amount = IntToStr(pending[at].amount);
      // Aligns the amount to the right at x 342, counting 8 pixels a digit: "3000" starts at 342 -
      // 32 = 310.
      alloc::Put(kFontSmall, Left + 342 - 8 * static_cast<int32_t>(amount.size()), y, 88, 0xFFFF, 0x001F, amount);
    }
  });
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

int32_t AllocationKindOfItem(uint16_t itemId) {
  for (uint8_t k = 0; k < Tvex_DrillWugon::kKindCount; ++k)
    if (alloc::kKinds[k].itemId == itemId)
      return k;
  return -1;
}

// Reuses an open window. The kind is set before opening because the list is filtered by it.
void OpenAllocationWindow(uint8_t kind) {
  if (!vex_DrillWugon) {
    vex_DrillWugon = std::make_unique<Tvex_DrillWugon>();
    formkit::Register(vex_DrillWugon.get());
  }
  vex_DrillWugon->SetKind(kind);
  vex_DrillWugon->Open();
}

void StoreAllocationCaps(const std::string &records) {
  if (vex_DrillWugon)
    vex_DrillWugon->StoreCaps(records);
}

} // namespace zu
