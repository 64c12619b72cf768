/*
 * Lets the player choose a famous fighter and queues the choice for the server. Open makes sure
 * the window exists and passes side and scenario to ShowScenario, which opens it modal. RoleInRow
 * maps the rows of the current page to role numbers, and both drawing and clicking go through it,
 * so the picture and the hit test agree. LeftDown changes Page and Selected, Render shows them,
 * and Confirm sends Selected and closes the window.
 */
#include "features/events/teminentfight_selectnpc.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "battle/engine/eminent_fight.h"
#include "features/events/tvex_famous.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"

namespace zu {

TEminentFight_SelectNpc *EminentFight_SelectNpc = nullptr;

namespace {

void DrawEminentText(uint8_t font, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t line,
                     const std::string &text) {
  GuiCanvas().DrawText(font, x, y, 0, colour, 0, width, line, text, true);
}

} // namespace

TEminentFight_SelectNpc::TEminentFight_SelectNpc() {
  // The window parts are built by the shared helper; confirm needs this window, while cancel goes
  // through the static close and the global.
  const famous::TPickWindowParts p = famous::BuildPickWindow(
      *this, [this] { Confirm(); }, [] { CloseAndFree(); });
  background_ = p.background;
  up_ = p.up;
  down_ = p.down;
  ConfirmButton = p.confirm;
  CancelButton = p.cancel;
  CreateTime = StepTime = zu_NowTime;
}

TEminentFight_SelectNpc::~TEminentFight_SelectNpc() {
  if (EminentFight_SelectNpc == this)
    EminentFight_SelectNpc = nullptr;
}

void TEminentFight_SelectNpc::Open(uint8_t side, uint8_t scenario) {
  formkit::EnsureWindow(EminentFight_SelectNpc);
  // Scenario 1 lists only roles 22 and 23, so the selection has to start on one of them.
  if (scenario == 1)
    EminentFight_SelectNpc->Selected = 22;
  EminentFight_SelectNpc->ShowScenario(side, scenario);
}

void TEminentFight_SelectNpc::ShowScenario(uint8_t side, uint8_t scenario) {
  Side = side;
  Scenario = scenario;
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Scenario 0 spreads 21 roles over pages of 9, 9 and 3: page 2 row 4 is role 13, page 3 row 3 is
// role 21. Scenario 1 gives 22 and 23 for rows 1 and 2. The valid rows are contiguous, so callers
// may stop at the first 0.
int32_t TEminentFight_SelectNpc::RoleInRow(int32_t i) const {
  if (Scenario == 1)
    return i >= 1 && i <= 2 ? 21 + i : 0;
  const int32_t rows = Page == 3 ? 3 : 9;
  return i >= 1 && i <= rows ? (Page - 1) * 9 + i : 0;
}

void TEminentFight_SelectNpc::Confirm() {
  if (Selected == 0)
    return;
  if (Scenario == 1) {
    // Roles 22 and 23 go out as 41 and 42; Side is not sent in this scenario.
    formkit::Queue(formkit::Bytes({0x9B, 0x1A, Selected + 19, 0x01, 0x02}));
    SystemNote(std::string("您扮演 ") + EminentRole(Selected).Name);
  } else {
    formkit::Queue(formkit::Bytes({0x9B, 0x1A, Selected, Side, 0x01}));
    // Side 2 names the second group, every other value the first.
    SystemNote(std::string("加入了《") + kEminentGroupNames[Side == 2 ? 1 : 0] + "》");
  }
  CloseAndFree();
}

void TEminentFight_SelectNpc::CloseAndFree() { formkit::CloseModalAndFreeGlobal(EminentFight_SelectNpc); }

void TEminentFight_SelectNpc::Paint() {
  GuiCanvas().DrawPicture(background_, true, Left, Top);
  famous::DrawArrows(up_, down_);
  DrawEminentText(kFontSmall, 586, 155, 0xFFFF, 40, 12, std::to_string(Page) + (Scenario == 1 ? "/1" : "/3"));
}

void TEminentFight_SelectNpc::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (Scenario == 1)
    DrawEminentText(kFontLarge, Left + 120, Top + 35, 0xFFE0, 384, 20,
                    std::string(kEminentContestName) + " - " + EminentRole(22).Name + "," + EminentRole(23).Name +
                        " vs " + kEminentBrideName);
  else
    DrawEminentText(kFontLarge, Left + 180, Top + 50, 0xFFE0, 240, 20,
                    std::string(kEminentGroupNames[0]) + " VS " + kEminentGroupNames[1]);
  DrawEminentText(kFontSmall, Left + 420, Top + 60, 0x07E0, 240, 20, "(请选择欲扮演的角色)");
  if (Selected != 0) {
    const Eminent_Fight &sel = EminentRole(Selected);
    const std::string name = sel.Name;
    // The width grows with the bytes of the name, not with its characters.
    DrawEminentText(kFontLarge, 390, 170, 0x07E0, 12 * static_cast<int32_t>(name.size()), 20, name);
    DrawEminentText(kFontLarge, 460, 340, 0xFD55, 200, 20, sel.MartialArt);
    DrawEminentText(kFontSmall, 400, 320, 0xFD55, 96, 20, "比武特技");
  }
  for (int32_t i = 1; i <= 9; ++i) {
    const int32_t role = RoleInRow(i);
    if (role == 0)
      break;
    const Eminent_Fight &r = EminentRole(role);
    const std::string name = r.Name;
    const bool hover = famous::OnRow(*this, i, name, handler.MouseX, handler.MouseY);
    DrawEminentText(kFontSmall, Left + 80, Top + 80 + 25 * i, hover || role == Selected ? 0xF800 : 0xFFE0,
                    16 * static_cast<int32_t>(name.size()), 12, name);
    DrawEminentText(kFontSmall, Left + 190, Top + 80 + 25 * i, 0xFFFF, 100, 12, EminentRoleTypeText(r.RoleType));
  }
  DrawEminentText(kFontSmall, Left + 182, Top + 90, 0xFD55, 128, 12, "人物类型");
  if (Selected != 0) {
    const Eminent_Fight &sel = EminentRole(Selected);
    famous::StepFigure(StepTime, Frame);
    famous::DrawFigure(sel.FigureId, Frame);
    DrawEminentText(kFontSmall, 460, 370, 0xFFFF, 200, 20, "HP:" + std::to_string(sel.HitPoints));
    DrawEminentText(kFontSmall, 530, 370, 0x07E0, 200, 20,
                    "攻距:" + std::to_string(sel.AttackRange) + "速度:" + std::to_string(sel.Speed));
  }
  // Set before the children are rendered, so that a child claiming the mouse during its own
  // rendering has the last word.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TEminentFight_SelectNpc::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Scenario == 1) {
    Page = 1;
  } else {
    // Paging wraps both ways: down from 3 gives 1, up from 1 gives 3. Selected is kept, so a role
    // can stay chosen while its page is not shown.
    if (famous::OnDownArrow(x, y))
      Page = Page >= 3 ? 1 : static_cast<uint8_t>(Page + 1);
    if (famous::OnUpArrow(x, y))
      Page = Page <= 1 ? 3 : static_cast<uint8_t>(Page - 1);
  }
  // Runs after the paging above, so the rows are tested against the new page.
  for (int32_t i = 1; i <= 9; ++i) {
    const int32_t role = RoleInRow(i);
    if (role == 0)
      break;
    if (famous::OnRow(*this, i, EminentRole(role).Name, x, y))
      Selected = static_cast<uint8_t>(role);
  }
}

} // namespace zu
