/*
 * Turns clicks on headquarters objects into questions, server requests or a menu, and routes the
 * window manager's input to the layout layer. MakeHqModules creates one module per usable kind, so
 * placed objects of the same kind share a target. BindHqModuleHooks wraps the hooks already
 * installed: layout input is taken over only while the scene is in layout mode, and a clicked
 * module ends in Click. Captions are drawn separately, from the guardian beast's record and the
 * screen position the layer keeps.
 */
#include "features/trade/tdul_npcmodule.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "features/growth/tvex_zonecompound.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "gui/gui_hooks.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "platform/input.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"

namespace zu {

namespace {

// Click and, for the beasts, BeastName and LabelOffset switch over these same kinds. A kind added
// here alone gets a target whose click does nothing.
constexpr std::array<int32_t, 16> kUsableHqKinds = {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162};

// The cabinet's storage is asked for with 147/9: 0 for a locked cabinet,
// 1 for one without a lock; the layer remembers which one is in use.
void HqCabinet(bool locked) {
  // The remembered value and the sent byte run opposite ways: a locked cabinet is kept as 1 but
  // sent as 0, one without a lock is kept as 0 and sent as 1.
  if (Dul_KDraw)
    Dul_KDraw->objectInUse = locked ? 1 : 0;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(9, 0, std::string(1, locked ? '\0' : '\1'));
}

} // namespace

std::vector<std::unique_ptr<TDul_NPCModule>> MakeHqModules() {
  std::vector<std::unique_ptr<TDul_NPCModule>> modules;
  for (int32_t kind : kUsableHqKinds)
    modules.push_back(std::make_unique<TDul_NPCModule>(kind));
  return modules;
}

// The pointer stays owned by Modules; a kind without a module gives null.
TDul_NPCModule *TDul_KBuildingNPC::ModuleOfKind(int32_t kind) {
  for (const auto &m : Modules)
    if (m->Kind == kind)
      return m.get();
  return nullptr;
}

// Each hook moves the one installed before it into its own capture, so the handlers form a chain
// and the other editors keep working. Binding twice would nest this layer's handlers inside
// themselves.
void BindHqModuleHooks(GuiGameHooks &h) {
  const auto sceneKind = [] { return zu_SceneCtrl ? zu_SceneCtrl->Kind : 0; };
  // The scene kind is asked at every press, not at binding, so the same hook serves both modes. In
  // layout mode the press counts as used and the earlier handler is not called.
  h.buildingEditPress = [earlier = std::move(h.buildingEditPress), sceneKind](int32_t button, int32_t x, int32_t y) {
    if (sceneKind() != skHeadquartersLayout || !Dul_KDraw)
      return earlier && earlier(button, x, y);
    Dul_KDraw->EditPress(button);
    return true;
  };
  h.buildingEditRelease = [earlier = std::move(h.buildingEditRelease), sceneKind](int32_t button) {
    if (sceneKind() == skHeadquartersLayout && Dul_KDraw)
      Dul_KDraw->EditRelease(button);
    else if (earlier)
      earlier(button);
  };
  h.buildingEditKey = [earlier = std::move(h.buildingEditKey), sceneKind](uint16_t key) {
    if (sceneKind() != skHeadquartersLayout || !Dul_KDraw)
      return earlier && earlier(key);
    switch (key) {
    case VK_UP:
      Dul_KDraw->ScrollByKey(1);
      break;
    case VK_DOWN:
      Dul_KDraw->ScrollByKey(2);
      break;
    case VK_LEFT:
      Dul_KDraw->ScrollByKey(3);
      break;
    case VK_RIGHT:
      Dul_KDraw->ScrollByKey(4);
      break;
    // In layout mode other keys are reported as unused, without asking the earlier handler.
    default:
      return false;
    }
    return true;
  };
  // Unlike the presses, a mouse move goes to the layer and to the earlier handler as well, and the
  // plain headquarters map receives it too.
  h.buildingMouseMove = [earlier = std::move(h.buildingMouseMove), sceneKind](int32_t x, int32_t y) {
    const uint8_t kind = sceneKind();
    if ((kind == skHeadquartersMap || kind == skHeadquartersLayout) && Dul_KDraw)
      Dul_KDraw->SetMousePos(x, y);
    if (earlier)
      earlier(x, y);
  };
  // The earlier handler has the first say. The cast gives null for a null object or another class,
  // and the click is then left unused.
  h.worldObjectClick = [earlier = std::move(h.worldObjectClick)](TObject *object) {
    if (earlier && earlier(object))
      return true;
    auto *module = dynamic_cast<TDul_NPCModule *>(object);
    if (!module)
      return false;
    module->Click();
    return true;
  };
}

const char *TDul_NPCModule::BeastName(int32_t kind) {
  switch (kind) {
  case 93:
    return "玄武";
  case 94:
    return "朱雀";
  case 95:
    return "白虎";
  case 96:
    return "青龙";
  case 97:
    return "麒麟";
  case 160:
    return "战狼";
  case 161:
    return "圣鼎";
  case 162:
    return "灵蛇";
  default:
    return "";
  }
}

// Kinds 161, 160 and 162 share the rows of 95, 96 and 97. An unknown kind sets both offsets to 0
// before it returns false.
bool TDul_NPCModule::LabelOffset(int32_t kind, int32_t level, int32_t &dx, int32_t &dy) {
  static constexpr int16_t kOffsets[5][6][2] = {
      {{-60, -160}, {-47, -180}, {-47, -200}, {-47, -220}, {-47, -360}, {-47, -121}},
      {{-47, -286}, {-47, -341}, {-70, -331}, {-47, -331}, {-47, -331}, {-48, -241}},
      {{-70, -250}, {-70, -250}, {-60, -260}, {-60, -290}, {-60, -290}, {-9, -177}},
      {{-77, -281}, {-67, -301}, {-67, -321}, {-87, -340}, {-87, -341}, {-42, -244}},
      {{-65, -241}, {-85, -261}, {-65, -261}, {-65, -281}, {-115, -281}, {-37, -192}}};
  int32_t row = -1;
  switch (kind) {
  case 93:
    row = 0;
    break;
  case 94:
    row = 1;
    break;
  case 95:
  case 161:
    row = 2;
    break;
  case 96:
  case 160:
    row = 3;
    break;
  case 97:
  case 162:
    row = 4;
    break;
  default:
    dx = dy = 0;
    return false;
  }
  // Levels 1 to 5 use columns 0 to 4. Kind 96 at level 3 reads row 3, column 2, which is -67,
  // -321.
  const int32_t column = level >= 1 && level <= 5 ? level - 1 : 5;
  dx = kOffsets[row][column][0];
  dy = kOffsets[row][column][1];
  return true;
}

void TDul_NPCModule::DrawLabel() {
  if (!Dul_KDraw || !ScenePicture || !TextRenderer)
    return;
  const THolyBeast *beast = TDul_KBuildingNPC::GuardianBeastRecord(Kind);
  if (!beast)
    return;
  // The beast's state is its branch (0 not upgraded); a beast whose state
  // is 0 takes the last column.
  const uint8_t state = beast->Branch;
  int32_t dx = 0, dy = 0;
  // With branch 0 the level is passed as 0, so the last column is used whatever level the record
  // holds.
  LabelOffset(Kind, state != 0 ? beast->Level : 0, dx, dy);
  uint16_t colour = 0;
  bool small = false;
  // The branch picks the colour, and branch 0 alone uses the smaller text call. A branch above 3
  // draws no caption.
  switch (state) {
  case 0:
    colour = 0xFFE0, small = true;
    break;
  case 1:
    colour = 0xF800;
    break;
  case 2:
    colour = 0xFFFF;
    break;
  case 3:
    colour = 0x001F;
    break;
  default:
    return;
  }
  const int32_t x = Dul_KDraw->BeastScreenX + dx, y = Dul_KDraw->BeastScreenY + dy;
  if (small)
    TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, 200, 0, BeastName(Kind), *ScenePicture, true);
  else
    TextRenderer->DrawTextLargeToPicture(x, y, 0, colour, 0, 200, 0, BeastName(Kind), *ScenePicture, true);
}

void TDul_NPCModule::Click() {
  switch (Kind) {
  case 3:
  case 33:
  case 34:
  case 35:
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "是否要休息？", [](bool yes, int32_t) {
        // The answer comes later, so the sender is checked again at that point. Answering no sends
        // nothing.
        if (yes && zu_MsgSender)
          zu_MsgSender->SendCategory148Command(6, 0, 0, std::string());
      });
    break;
  case 72:
  case 80:
    HqCabinet(true);
    break;
  case 73:
  case 74:
    HqCabinet(false);
    break;
  case 93:
  case 94:
  case 95:
  case 96:
  case 97:
  case 160:
  case 161:
  case 162:
    OpenWorkshopMenu(static_cast<uint16_t>(Kind));
    break;
  default:
    break;
  }
}

} // namespace zu
