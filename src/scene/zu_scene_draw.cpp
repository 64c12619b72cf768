// The scene controller's two drawing passes, the frame composition of the
// world stage and the key routing to a running mini-game.
#include <optional>

#include "base/clock.h"
#include "data/session/stage_session.h"
#include "data/settings/config.h"
#include "data/zu_effect.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "platform/input.h"
#include "res/pixels.h"
#include "res/scene_clip.h"
#include "res/tselmem8bit.h"
#include "res/zu_graph.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_tables.h"
#include "scene/tparticlesystem.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "scene/zu_world_rest.h"
#include "world/children/trav_childman.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr int32_t kNeutralLight = 64;

// The value the whole light map held at the last light pass, or -1: an
// unchanged flat light is not filled again. Glows drawn into the map during
// a frame make that frame's pass find it uneven; a map replaced or written
// over between frames shows in its first and last words.
int32_t heldLight = -1;

bool LightMapHolds(int32_t level) {
  const auto v = static_cast<uint16_t>(level);
  return heldLight == v && LightMap->Pixels[0] == v && LightMap->Pixels[800 * 600 - 1] == v;
}

// The light level of this frame's scene; `dithered` for the checkered light
// of the blinded condition.
int32_t SceneLightLevel(int32_t kind, int32_t brightness, bool &dithered) {
  dithered = false;
  // The campaign, siege and hero battles are drawn unlit.
  const bool unlitBattle = BattleLinks().unlitBattle && BattleLinks().unlitBattle();
  if (kind == skMiniGame || kind == skLightEditor || kind == skLightShow || unlitBattle)
    return kNeutralLight;
  if (zu_Role && zu_Role->Conditions[9] != 0)
    dithered = true;
  return brightness;
}

} // namespace

void Tzu_SceneCtrl::Draw() {
  // 1.-2. The light picture of this frame.
  if (LightMap && LightMap->Pixels) {
    bool dithered = false;
    const int32_t level = SceneLightLevel(Kind, Brightness, dithered);
    if (dithered)
      FillRowsDiagonal800(LightMap->Pixels, Brightness, 600);
    else if (!LightMapHolds(level))
      FillRows800(LightMap->Pixels, static_cast<uint16_t>(level), 600);
    // Known again only once this frame's pass has looked at the map.
    heldLight = -1;
  }
  // 3. The timed effects' frame step is the frame's (StepBeforeDraw).
  // 4. The scenes that are not maps.
  switch (Kind) {
  case skFieldBattle:
    // The battle, the cooperation light effect and a forced weather over
    // them are drawn onto the display surface after the frame
    // (Draw(TDirectDrawSurface &)).
    return;
  case skMiniGame:
    DrawMiniGame();
    break;
  case skDiceTable:
    DrawDiceTable();
    break;
  case skShipBuilding:
  case skHeadquartersLayout:
  case skHomeLayout:
  case skLightEditor:
  case skLightShow:
    // The ship building, the two layouts, the light preview (which steps
    // after the frame, StepAfterDraw) and the light show.
    if (SceneKindTable(Kind).draw)
      SceneKindTable(Kind).draw();
    break;
  default:
    break;
  }
  // 5. The maps and the sea-zone editor.
  if (Kind == skMap16 || Kind == skScene20 || Kind == skHeadquartersMap || Kind == skHouseMap ||
      Kind == skSeaZoneEdit) {
    if (zu_MapCtrl)
      zu_MapCtrl->Draw();
    // The weather moved in the frame's step (StepBeforeDraw).
    if (W_WeatherManager)
      W_WeatherManager->DrawAll();
    if (W_PieceWeatherManager)
      W_PieceWeatherManager->DrawAll();
    // The JPEG frame player is a registered window: the window pass draws it.
    RunMapLayer(MapLayer::Props);
  }
}

void Tzu_SceneCtrl::DrawOverlays() {
  if (Kind != skMap16 && Kind != skScene20 && Kind != skHeadquartersMap && Kind != skHouseMap)
    return;
  if (zu_MapCtrl) {
    zu_MapCtrl->DrawOverlays();
    zu_MapCtrl->DrawCharacterLateOverlays();
  }
  // The town's plots and signboards and a hovered door's plate, a hovered
  // piece of furniture's group, a hovered guardian beast's caption.
  RunMapLayer(MapLayer::AfterOverlays);
  // The object under the mouse draws its own highlight. The ground item
  // under the mouse names itself in the map view's pass.
  // Inside a cart the passengers sit at the fixed drawing origin (0, 0).
  if (zu_MenuHandler && zu_MapCtrl) {
    const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
    TObject *hover = zu_MenuHandler->Hover;
    const TWorldPieceDrawing hovered(hover);
    const uint16_t riding = zu_Role ? zu_Role->RidingCart : 0;
    const bool cartInside = CartViewActive() && riding / 100 != 5 && riding / 100 != 6;
    if (auto *man = dynamic_cast<Tzu_Man *>(hover))
      man->VehicleNo != 0 && cartInside ? man->DrawNamePlate(0, 0) : man->DrawNamePlate(vx, vy);
    else if (FeatureLinks().drawHoveredCaption && FeatureLinks().drawHoveredCaption(hover, vx, vy)) {
      // A cart names itself (not from inside a cart).
    } else if (auto *npc = dynamic_cast<Tzu_NPC *>(hover))
      npc->DrawName(vx, vy);
    else if (auto *child = dynamic_cast<TRav_ChildMan *>(hover))
      child->VehicleNo != 0 ? child->DrawNamePlateInVehicle() : child->DrawNamePlate();
    else if (auto *hunter = dynamic_cast<Tzu_Hunter *>(hover))
      hunter->DrawNamePlate(vx, vy);
    else if (auto *car = dynamic_cast<Tzu_Car *>(hover))
      car->DrawName(vx, vy);
    else if (auto *pet = dynamic_cast<Tty_Pet *>(hover))
      pet->DrawName(vx, vy);
    else if (auto *horse = dynamic_cast<Tzu_Horse *>(hover))
      horse->DrawLabel(vx, vy);
  }
  // The ship shots (the ship control panel draws them while it is shown),
  // then the projectile manager's shots and effects.
  RunMapLayer(MapLayer::Shots);
  if (ParticleSystem && zu_MapCtrl)
    ParticleSystem->Draw(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
}

namespace {

// The rectangle `part` of the frame composed straight under the flat light
// `level`; false when a glow made the light uneven (the whole must then be
// lit). A glow no brighter than the light leaves the map flat (a lantern by
// day): the map, flat before, is then flat all over. The glows that reach
// the rectangle are all drawn, as a glow is part of its piece's extent.
bool ComposePart(Tzu_SceneCtrl &scene, uint16_t *back, int32_t backPitch, const TRect &part, int32_t level) {
  ScenePictureOnto onto(back, backPitch);
  FillRect565(back, part, 0, backPitch);
  const uint32_t stamps = LightMapStamps;
  LightMapStampedArea = TRect{};
  scene.Draw();
  if (LightMapStamps != stamps && !LightMapHoldsIn(LightMapStampedArea, static_cast<uint16_t>(level)))
    return false;
  LightFlatRect565(back, part, static_cast<uint16_t>(level), backPitch);
  heldLight = level;
  scene.DrawOverlays();
  return true;
}

} // namespace

void Tzu_SceneCtrl::ComposeFrame(uint16_t *back, int32_t backPitch) {
  if (!ScenePicture || !ScenePicture->Pixels || !LightMap || !LightMap->Pixels || !back)
    return;
  // The mouse point the figures' hit test looks at while they are drawn:
  // the same for every composition of one frame, and taken by a test that
  // composes without the client's frame step too.
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  // What the windows painted over a map in this frame hide whole (an open
  // inventory, say) is left out of its drawing.
  std::optional<TWindowCoverScope> cover;
  if (Kind == skMap16 || Kind == skScene20 || Kind == skHeadquartersMap || Kind == skHouseMap)
    cover.emplace(back);
  // Under a flat neutral light kept from the last pass the scene keeps its
  // colours: it is then drawn straight onto the back surface, which saves
  // copying every pixel, and lit there only where this frame's glows made
  // the map uneven.
  // A flat light of another value (dusk, a dim cave) is drawn the same way
  // and lit in place with its one value.
  bool dithered = false;
  const int32_t level = SceneLightLevel(Kind, Brightness, dithered);
  const bool straight =
      !Display555 && backPitch == 800 * 2 && Tint == 0 && !dithered && level >= 0 && LightMapHolds(level);
  // A frame composed in part draws only inside its rectangle, straight:
  // under another light the whole is composed (and the clip let go, which
  // tells the frame).
  if (const TRect *part = ScenePictureClip) {
    // A frame nobody sees composes nothing under any light: the scene is
    // drawn for what its drawing does beside the pixels (the figures' hit
    // test, the pictures it loads), every pixel clipped away. The light map
    // holds this frame's flat light unless a glow was stamped into it.
    if (part->IsEmpty()) {
      ScenePictureOnto onto(back, backPitch);
      const uint32_t stamps = LightMapStamps;
      Draw();
      if (LightMapStamps == stamps && !dithered && level >= 0)
        heldLight = level;
      DrawOverlays();
      return;
    }
    if (straight && ComposePart(*this, back, backPitch, *part, level))
      return;
    ScenePictureClip = nullptr;
  }
  if (straight) {
    ScenePictureOnto onto(back, backPitch);
    FillRows800(back, 0, 600);
    const uint32_t stamps = LightMapStamps;
    Draw();
    // Without a glow stamped this frame the map is as it was held: a flat
    // light of another value lights the scene without the map being read.
    if (LightMapStamps == stamps) {
      LightFlatInPlace565(back, static_cast<uint16_t>(level), 0, 600, backPitch);
      heldLight = level;
    } else if (LightInPlace565(back, LightMap->Pixels, 0, 600, backPitch))
      heldLight = LightMap->Pixels[0];
    DrawOverlays();
    return;
  }
  FillRows800(ScenePicture->Pixels, 0, 600);
  Draw();
  if (Display555)
    ApplyLightMap555(ScenePicture->Pixels, back, LightMap->Pixels, static_cast<uint16_t>(Tint), 600, backPitch);
  else if (ApplyLightMap565(ScenePicture->Pixels, back, LightMap->Pixels, static_cast<uint16_t>(Tint), 600, backPitch))
    heldLight = LightMap->Pixels[0];
  // The overlays (names, speech, markers) are drawn unlit straight onto the
  // back surface: for their duration the scene picture is a view of it.
  ScenePictureOnto onto(back, backPitch);
  DrawOverlays();
}

namespace {
// The needle game's chord key: Insert.
constexpr uint16_t kNeedleChordInsert = 45;
} // namespace

void Tzu_SceneCtrl::KeyDown(uint16_t &key, uint16_t shift) {
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const auto down = MiniGameHooks(k.Class).KeyDown;
  bool toGame = MiniGameActive && (k.Flags & mgKeyDown) != 0;
  if (MiniGame == 9 || MiniGame == 19)
    // The needle game's extra try (Shift+Alt+Ctrl with the chord key) is a
    // game-master tool: only with the server's game-master flag and the
    // tools switched on in the settings.
    toGame = toGame && GameMasterFlag && GmToolsEnabled && key == kNeedleChordInsert &&
             (shift & (ssShift | ssAlt | ssCtrl)) == (ssShift | ssAlt | ssCtrl);
  if (toGame && down)
    down(key, shift);
  if (key == 8 || key == 13 || key == 37 || key == 39) {
    if (zu_MenuHandler && zu_MenuHandler->Focus)
      if (auto *editor = dynamic_cast<Tzu_Editor *>(zu_MenuHandler->Focus))
        editor->KeyDown(key, shift);
  }
}

int32_t Tzu_SceneCtrl::KeyUp(uint16_t &key, uint16_t shift) {
  const TMiniGameKind &k = MiniGameKindOf(MiniGame);
  const auto up = MiniGameHooks(k.Class).KeyUp;
  if (MiniGameActive && (k.Flags & mgKeyUp) && up)
    up(key, shift);
  return MiniGameResult;
}

} // namespace zu
