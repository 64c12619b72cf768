/*
 * Runs two modal list windows over one shared scroll layout: a read-only list of names, and a
 * board of games whose clicked row starts a mini-game. A window fills Names and then calls Open,
 * which takes the row count from it, so Names has to be complete first. TopRow is the one scroll
 * state: the buttons and the thumb change it, and drawing and hit tests both add it to the row
 * index. Closing clears the window's global pointer and queues the window for freeing, so the next
 * opening builds a new one.
 */
#include "features/homes/tmox_houselists.h"

#include "base/errors.h"
#include "features/homes/tmox_homehandle.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

Tmox_PermitFriListForm *mox_PermitFriListForm = nullptr;
Tmox_Game_BoardForm *mox_Game_BoardForm = nullptr;

namespace {

// Both windows share one list layout whatever their height: the taller
// game window keeps the row-down button and the thumb's travel over the same
// track, clear of its 取消 button.
constexpr int32_t kListThumbTop = 78, kListThumbBottom = 300, kListDownTop = 318;

// The numbers in the labels skip 10 and 17, and GameAt turns a row into its number by the same two
// gaps, so adding or moving an entry means changing GameAt too.
const char *const kGameLabels[30] = {
    " 1. 喝酒",   " 2. 点穴",     " 3. 闪身",       " 4. 下楼梯",   " 5. 抓麻雀",     " 6. 切纸",
    " 7. 抓毒物", " 8. 骑飞鹰",   " 9. 幽谷刻大字", "11. 气功打鱼", "12. 采水果",     "13. 捉蜜蜂",
    "14. 接人",   "15. 游标逃跑", "16. 医病人",     "18. 打穴",     "19. 电流急急棒", "20. 对战方块",
    "21. 赌单双", "22. 寻找铁令", "23. 找小泥偶",   "24. 拼图",     "25. 抓麻雀2代",  "26. 切纸2代",
    "27. 刺苍蝇", "28. 比快刀",   "29. 比内力",     "30. 杀刺客",   "31. 过河",       "32. 找错误"};

} // namespace

// ---- the shared list layout ----

void THouseListWindow::BuildLayout() {
  SetBorderWidth(8);
  UseFrameStyle2();
  TrackPicture = GuiCanvas().PictureIndex("scr004");
  UpButton = formkit::MakeButton<Tzu_Button>(this, 230, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 230, kListDownTop, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 231, kListThumbTop, kListThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void THouseListWindow::DrawTrack() {
  // Two slices of one picture, source rows 0 to 39 and 100 to 295: 85 + 40 = 125, so they join
  // without a gap and 60 source rows are left out.
  GuiCanvas().DrawPictureRect(TrackPicture, true, Rect(0, 0, 10, 40), Left + 239, Top + 85);
  GuiCanvas().DrawPictureRect(TrackPicture, true, Rect(0, 100, 10, 296), Left + 239, Top + 125);
}

void THouseListWindow::ScrollUp() {
  if (TopRow >= 1)
    --TopRow;
  PlaceThumb();
}

void THouseListWindow::ScrollDown() {
  if (TopRow < RowCount - kRows)
    ++TopRow;
  PlaceThumb();
}

// Inverse of PlaceThumb, rounding down. With 30 rows a thumb dragged to 200 gives 18 * 122 / 222 =
// 9, and on release PlaceThumb snaps it to 78 + 222 * 9 / 18 = 189.
void THouseListWindow::ThumbMoved() {
  if (RowCount > kRows)
    TopRow = (RowCount - kRows) * (Thumb->Top - kListThumbTop) / (kListThumbBottom - kListThumbTop);
}

void THouseListWindow::PlaceThumb() {
  // The test for a short list also guards the division: exactly 12 rows would divide by zero.
  Thumb->SetTop(RowCount <= kRows ? kListThumbTop
                                  : kListThumbTop + (kListThumbBottom - kListThumbTop) * TopRow / (RowCount - kRows));
}

void THouseListWindow::Open() {
  RowCount = static_cast<int32_t>(Names.size());
  VisibleRows = RowCount < TopRow + kRows ? RowCount : kRows;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void THouseListWindow::CloseAndFree() {
  Names.clear();
  formkit::Modal(false, this);
  formkit::Unregister(this);
  // Cleared now rather than left to the destructor, so an opening that comes before the queued
  // free makes a new window instead of reusing this one.
  ClearGlobal();
  formkit::QueueFree(this);
}

// ---- Tmox_PermitFriListForm ----

Tmox_PermitFriListForm::Tmox_PermitFriListForm() {
  SetBounds(290, 85, 260, 350);
  BuildLayout();
  Picture = GuiCanvas().PictureIndex("add010");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

// Called here because ClearGlobal is pure virtual in the base, whose own destructor could no
// longer reach this override.
Tmox_PermitFriListForm::~Tmox_PermitFriListForm() { ClearGlobal(); }

void Tmox_PermitFriListForm::ClearGlobal() {
  if (mox_PermitFriListForm == this)
    mox_PermitFriListForm = nullptr;
}

// Parses into a local vector and assigns only at the end, so a throw leaves the earlier list and
// flag as they were. Bytes 1, 2, 'A', 'B', 1, 'C' give OrgFlag 1 and the names AB and C; a flag
// byte alone gives an empty list.
void Tmox_PermitFriListForm::Fill(const std::string &payload) {
  if (payload.empty())
    throw ERangeError("name list without its flag");
  std::vector<std::string> names;
  for (std::size_t at = 1; at < payload.size();) {
    const std::size_t len = static_cast<uint8_t>(payload[at]);
    if (payload.size() - at - 1 < len)
      throw ERangeError("name cut short");
    names.push_back(payload.substr(at + 1, len));
    at += 1 + len;
  }
  OrgFlag = payload[0] == 1 ? 1 : 0;
  Names = std::move(names);
  TopRow = 0;
}

void Tmox_PermitFriListForm::ShowList() { Open(); }

void Tmox_PermitFriListForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawTrack();
  GuiCanvas().DrawText(kFontLarge, Left + 76, Top + 15, 0, 0x07FF, 0, 224, 20, "授权名单", true);
  const char *org = OrgFlag ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~";
  formkit::DrawAt(*this, 40, 50, org, 0xFFE0, 264, 0);
  formkit::DrawAt(*this, 18, 72, "授 权 人 姓 名", 0x07FF, 168, 0);
}

void Tmox_PermitFriListForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopRow + i;
    if (n >= 0 && n < static_cast<int32_t>(Names.size()))
      formkit::DrawAt(*this, 18, 92 + 21 * i, Names[static_cast<std::size_t>(n)], 0xFFFF, 128, 20);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Registration waits until Fill has succeeded: a window made for a bad payload is deleted again,
// an existing one stays with its old list, and the exception reaches the caller either way.
void ShowAuthorisedNames(const std::string &payload) {
  const bool created = !mox_PermitFriListForm;
  if (created)
    mox_PermitFriListForm = new Tmox_PermitFriListForm();
  try {
    mox_PermitFriListForm->Fill(payload);
  } catch (...) {
    if (created) {
      delete mox_PermitFriListForm;
      mox_PermitFriListForm = nullptr;
    }
    throw;
  }
  formkit::Register(mox_PermitFriListForm);
  mox_PermitFriListForm->ShowList();
}

// ---- Tmox_Game_BoardForm ----

Tmox_Game_BoardForm::Tmox_Game_BoardForm() {
  SetBounds(100, 50, 300, 400);
  BuildLayout();
  Picture = GuiCanvas().PictureIndex("ash004");
  CloseButton = formkit::MakeButton<Tzu_Button>(this, 220, 350, 48, 20, IsSimplifiedText(false) ? "flw003s" : "flw003");
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

Tmox_Game_BoardForm::~Tmox_Game_BoardForm() { ClearGlobal(); }

void Tmox_Game_BoardForm::ClearGlobal() {
  if (mox_Game_BoardForm == this)
    mox_Game_BoardForm = nullptr;
}

void Tmox_Game_BoardForm::ShowGameList() {
  Names.assign(std::begin(kGameLabels), std::end(kGameLabels));
  Open();
}

// Tests the same rectangle as Render, so the row picked is the one highlighted; change both
// together. With TopRow 5 the fifth visible row is n = 9, choice 10, and comes back as 11, the
// number in its label.
int32_t Tmox_Game_BoardForm::GameAt(int32_t x, int32_t y) const {
  int32_t choice = -1;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopRow + i;
    if (n < 0 || n >= static_cast<int32_t>(Names.size()))
      break;
    const int32_t w = 12 * static_cast<int32_t>(Names[static_cast<std::size_t>(n)].size());
    if (Rect(Left + 30, Top + 88 + 20 * i, Left + w, Top + 104 + 20 * i).Contains(x, y))
      choice = n + 1;
  }
  if (choice >= 10 && choice <= 15)
    return choice + 1;
  if (choice >= 16 && choice <= 30)
    return choice + 2;
  return choice;
}

void Tmox_Game_BoardForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawTrack();
}

void Tmox_Game_BoardForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  formkit::DrawAt(*this, 50, 30, "请 点 选 想 要 玩 的 游 戏", 0x001F, 312, 12);
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t n = TopRow + i;
    if (n < 0 || n >= static_cast<int32_t>(Names.size()))
      break;
    const std::string &label = Names[static_cast<std::size_t>(n)];
    const int32_t w = 12 * static_cast<int32_t>(label.size());
    const bool hot =
        Rect(Left + 30, Top + 88 + 20 * i, Left + w, Top + 104 + 20 * i).Contains(handler.MouseX, handler.MouseY);
    formkit::DrawAt(*this, 30, 88 + 20 * i, label, hot ? 0xF800 : 0x001F, w, 16);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// A click beside the rows leaves the board open; a hit closes it even when there is no scene
// controller to start the game.
void Tmox_Game_BoardForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t game = GameAt(x, y);
  if (game < 0)
    return;
  if (zu_SceneCtrl)
    zu_SceneCtrl->StartMiniGame(game);
  CloseAndFree();
}

void OpenGameBoard() {
  formkit::EnsureWindow(mox_Game_BoardForm).ShowGameList();
  if (mox_homeHandle)
    mox_homeHandle->GameBoard = true;
}

} // namespace zu
