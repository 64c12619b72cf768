/*
 * Paints a row of 38-pixel cells from the own group, then finds the cell under the mouse. Render
 * first copies leader and members into a fixed array, whose index gives each cell's place, and
 * draws portraits, health bars and order marks from it. A second pass over the same array sets the
 * handler's Hover and the Hint text that ShowHint later prints beside the mouse. Fighter data
 * comes through optional link callbacks, and an unset one simply means no bar or mark.
 */
#include "scene/tdul_grouppicform.h"

#include <algorithm>
#include <array>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "res/tzu_cachepicdb.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<TDul_GroupPicForm> Dul_GroupPicForm;

namespace {

constexpr int32_t kCell = 38;
constexpr int32_t kBarMax = 36;

// The head portrait of a look: looks from 128 on take the second set.
int32_t PortraitOf(uint8_t look) {
  if (!zu_CachePicDB)
    return -1;
  const int32_t set = look >= 128 ? 1 : 0;
  // Both sets number their pictures from 1 to 16: look 128 becomes index 1 of the second set and
  // 143 index 16, while look 0 or 144 falls outside and yields -1.
  const int32_t index = look >= 128 ? look - 127 : look;
  if (index < 1 || index > 16)
    return -1;
  return zu_CachePicDB->GetFacePicture(set, 2, index);
}

// The team in strip order: the leader, then the further members.
int32_t TeamCells(const Tzu_Group &g, std::array<Tzu_Man *, 7> &cells) {
  // The return value is the last index in use, not the number of people, so callers loop up to and
  // including it. The array has room for the leader and six others, which kMaxMembers must not
  // exceed.
  cells.fill(nullptr);
  cells[0] = g.Leader;
  const int32_t further = std::clamp<int32_t>(g.Count, 0, Tzu_Group::kMaxMembers);
  for (int32_t j = 0; j < further; ++j)
    cells[static_cast<size_t>(j + 1)] = g.Members[static_cast<size_t>(j)];
  return further;
}

// In battle kind 14 on map 1739700 the first four marked fighters carry the
// order mark.
bool IsMarkedFighter(int32_t roleId) {
  int32_t warKind = 0, battleMap = 0;
  if (roleId == 0 || !BattleLinks().fight || !BattleLinks().fight(warKind, battleMap) || warKind != 14 ||
      battleMap != 1739700)
    return false;
  return SceneLinks().fighterMarked && SceneLinks().fighterMarked(roleId);
}

} // namespace

TDul_GroupPicForm::TDul_GroupPicForm() {
  Left = 0;
  Top = 0;
  HasHint = true;
}

int32_t TDul_GroupPicForm::HealthBarWidth(int32_t roleId) {
  const std::optional<std::pair<int32_t, int32_t>> life =
      SceneLinks().fighterLife ? SceneLinks().fighterLife(roleId) : std::nullopt;
  int64_t width = 0;
  // 64 bits: a large life times 36 does not fit 32.
  if (life)
    width = int64_t{life->first} * kBarMax / (int64_t{life->second} + 1);
  return static_cast<int32_t>(std::min<int64_t>(width, kBarMax));
}

uint16_t TDul_GroupPicForm::HealthBarColour(int32_t width) {
  if (width >= 27)
    return 0x07E0;
  if (width >= 10)
    return 0xFFE0;
  return 0xF800;
}

void TDul_GroupPicForm::Render(Tzu_MenuHandler &handler) {
  if (!zu_GroupManager || !zu_GroupManager->OwnGroup)
    return;
  std::array<Tzu_Man *, 7> cells{};
  const int32_t further = TeamCells(*zu_GroupManager->OwnGroup, cells);
  TGuiCanvas &canvas = GuiCanvas();
  for (int32_t j = 0; j <= further; ++j) {
    Tzu_Man *m = cells[static_cast<size_t>(j)];
    // An empty place is skipped without closing the gap, so portraits and the mouse test below
    // agree on positions.
    if (!m)
      continue;
    const int32_t x = kCell * j;
    canvas.DrawPicture(PortraitOf(m->GetLook()), false, x + 2, 2);
    if (WorldSceneKind() != 2)
      continue;
    const int32_t w = HealthBarWidth(m->RoleId);
    // A width of 0 or less draws no bar, which also covers a role without a fighter.
    if (w > 0)
      canvas.FillRect(TRect{x + 2, 40, x + 2 + w, 44}, HealthBarColour(w));
    if (IsMarkedFighter(m->RoleId))
      canvas.DrawText(kFontSmall, x + 20, 21, 1, 0xF800, 0, 16, 15, "令", true);
  }
  for (int32_t j = 0; j <= further; ++j) {
    // The second cell spans x 40 to 76, leaving two pixels between neighbours.
    const TRect r{kCell * j + 2, 2, kCell * (j + 1), 38};
    if (!r.Contains(handler.MouseX, handler.MouseY))
      continue;
    handler.Hover = this;
    if (Tzu_Man *m = cells[static_cast<size_t>(j)])
      Hint = m->GetName();
    break;
  }
}

void TDul_GroupPicForm::ShowHint() {
  if (!zu_MenuHandler)
    return;
  GuiCanvas().DrawText(kFontSmall, zu_MenuHandler->MouseX + 10, zu_MenuHandler->MouseY + 20, 0, 0xFFE0, 0, 160, 15,
                       Hint, true);
}

} // namespace zu
