// Drawing a raised child: the body with the role sprites (reduced on
// 16-pixel maps), the costume, the spinning fade effect, the work mark and
// the name plate.
#include <algorithm>

#include "base/clock.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Both ends of the range count. While the own character is there, DrawBody draws no child on scene
// kinds 1, 6 and 8, and DrawNamePlate draws no name.
bool OwnOnSpecialScenes() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Scene >= 17011 && own->Scene <= 17090;
}

// Frame `frame` of a strip of w x h frames scaled into dw x dh at (x, y),
// colour 0 transparent.
void ScaledStripFrame(int32_t index, int32_t frame, int32_t w, int32_t h, int32_t x, int32_t y, int32_t d) {
  // An index of -1 stands for a picture that was not found and draws nothing.
  if (index < 0 || !zu_CachePicDB || !ScenePicture || !zu_CachePicDB->LoadPicture(index))
    return;
  Tzu_PlainPic &pic = *ScenePicture;
  for (int32_t j = 0; j < d; ++j) {
    const int32_t ty = y + j;
    if (ty < 0 || ty >= pic.Height)
      continue;
    for (int32_t i = 0; i < d; ++i) {
      const int32_t tx = x + i;
      if (tx < 0 || tx >= pic.Width)
        continue;
      // Picks the nearest source pixel; frames lie side by side in the strip. For 64 pixels drawn
      // as 32, column 5 of frame 2 reads column 2 * 64 + 10 = 138.
      const uint16_t c = zu_CachePicDB->GetPixel(index, frame * w + i * w / d, j * h / d);
      if (c != 0)
        pic.Row(ty)[tx] = c;
    }
  }
}

void PlateName(int32_t x, int32_t y, const std::string &name) {
  if (!TextRenderer || !ScenePicture || name.empty())
    return;
  TextRenderer->DrawTextToPicture(x, y, 0, 0xFFE0, 0, 200, 15, name, *ScenePicture, true);
}

} // namespace

void TRav_ChildMan::Draw(int32_t vx, int32_t vy) {
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  // A child in a vehicle or aboard is drawn on the map only in cart view, and on deck only in ship
  // view; in other views it is not drawn here.
  if ((VehicleNo == 0 && Aboard == 0) || CartViewActive())
    DrawBody(vx, vy);
  else if (ShipViewActive())
    DrawAboard(vx, vy);
}

void TRav_ChildMan::DrawBody(int32_t vx, int32_t vy) {
  // Farming is driven from drawing, so its timer is looked at only in frames where this child's
  // body is drawn while standing.
  if (Anim == 0)
    UpdateFarming();
  int32_t pose = 7;
  // A leap shows pose 1 for LeapPoseTime ms and pose 7 afterwards. The maximum with 0 matters: a
  // negative time cast to unsigned would be huge and hold pose 1 throughout.
  if (Anim == 4)
    pose = TicksBetween(StepStartTime, zu_NowTime) <= static_cast<uint32_t>(std::max(LeapPoseTime, 0)) ? 1 : 7;
  else if (Anim == 1)
    pose = 1;
  const int32_t light = EquipLook[2].itemId == 27068 && WorldGamePeriod() < 3 ? 10 : 0;
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  const int32_t sx = X - vx, sy = Y - vy;
  const bool canDraw = mainrole && ScenePicture;
  const auto role = [&](bool reduced, int32_t tint) {
    if (!canDraw)
      return;
    if (reduced)
      mainrole->DrawRoleReduced(sx, sy, this, Look, pose, Facing, Frame, look, *ScenePicture, tint, 0, 1, 1, 0, 0);
    else
      mainrole->DrawRole(sx, sy, this, Look, pose, Facing, Frame, look, *ScenePicture, tint, 0, 1, 1, 0, 0);
  };
  const auto twoCases = [&](bool reduced) {
    // A fade comes before a costume: the child shows its own look, tinted by FadeLevel, under the
    // effect.
    if (FadeOn & 2) {
      role(reduced, FadeLevel);
      DrawFadeEffect(vx, vy);
    } else if (CostumeOn) {
      if (reduced)
        DrawCostumeReduced(vx, vy, light, look, pose);
      else
        DrawCostume(vx, vy, light, look, pose);
    } else {
      role(reduced, light);
    }
  };
  const int32_t kind = WorldSceneKind();
  if (kind == 0) {
    // In a vehicle a child with State 0 that is not fading skips the reduced drawing, and appears
    // at full size in cart view only.
    if ((FadeOn & 2) || VehicleNo == 0 || State != 0) {
      twoCases(true);
    } else if (CartViewActive()) {
      if (CostumeOn)
        DrawCostume(vx, vy, light, look, pose);
      else
        role(false, light);
    }
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (!OwnOnSpecialScenes())
      twoCases(WorldSmallFigures());
  }
}

namespace {
template <bool Reduced>
void CostumeForm(TRav_ChildMan &c, int32_t vx, int32_t vy, int32_t light, std::array<uint16_t, 3> &look, int32_t pose) {
  if (!mainrole || !ScenePicture)
    return;
  const int32_t sx = c.X - vx, sy = c.Y - vy;
  const int32_t figure = c.CostumeFigure;
  int32_t body = c.Look;
  // Costumes in the 41000s and 43000s give way to the child's own Look in pose 1: 41007 / 1000 is
  // 41. In other poses such a figure goes through the branch for numbers above 10000.
  if (!(pose == 1 && (figure / 1000 == 41 || figure / 1000 == 43))) {
    if (figure > 10000) {
      // Figures above 10000 use pose 2 where roles use 7, and are drawn without the equipment
      // looks. Lower numbers take the place of the role's body and keep the looks.
      const int32_t p = pose == 7 ? 2 : pose;
      if (Reduced)
        mainrole->DrawFigureReduced(sx, sy, &c, figure, p, c.Facing, c.Frame, *ScenePicture, light, 0, 1, 1, 0, 0);
      else
        mainrole->DrawFigure(sx, sy, &c, figure, p, c.Facing, c.Frame, *ScenePicture, light, 0, 1, 1, 0, 0);
      return;
    }
    body = figure;
  }
  if (Reduced)
    mainrole->DrawRoleReduced(sx, sy, &c, body, pose, c.Facing, c.Frame, look, *ScenePicture, light, 0, 1, 1, 0, 0);
  else
    mainrole->DrawRole(sx, sy, &c, body, pose, c.Facing, c.Frame, look, *ScenePicture, light, 0, 1, 1, 0, 0);
}
} // namespace

void TRav_ChildMan::DrawCostume(int32_t vx, int32_t vy, int32_t light, std::array<uint16_t, 3> &look, int32_t pose) {
  CostumeForm<false>(*this, vx, vy, light, look, pose);
}

void TRav_ChildMan::DrawCostumeReduced(int32_t vx, int32_t vy, int32_t light, std::array<uint16_t, 3> &look,
                                       int32_t pose) {
  CostumeForm<true>(*this, vx, vy, light, look, pose);
}

// Uses the deck position, and draws neither costume nor fade. Scene kinds other than 0 draw
// nothing.
void TRav_ChildMan::DrawAboard(int32_t vx, int32_t vy) {
  if (WorldSceneKind() != 0 || !mainrole || !ScenePicture)
    return;
  const int32_t light = EquipLook[2].itemId == 27068 && WorldGamePeriod() < 3 ? 10 : 0;
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  mainrole->DrawRole(DeckX - vx, DeckY - vy, this, Look, Anim == 1 ? 1 : 7, Facing, Frame, look, *ScenePicture, light,
                     0, 1, 1, 0, 0);
}

void TRav_ChildMan::DrawFadeEffect(int32_t vx, int32_t vy) {
  TRav_ChildManager *m = Rav_ChildManager.get();
  if (!m || !ScenePicture)
    return;
  // Ticks 0 to 14 show the glow, whose frames are 200 rows high: tick 3 uses rows 600 to 800.
  // Ticks 15 to 23 show the wind in frames of 120 rows: tick 20 is frame 5, also from row 600.
  // UpdateFade resets the tick at 24, so neither strip is read past these frames.
  if (FadeTick <= 14) {
    if (m->GlowPicture && m->GlowPicture->Width > 0)
      ScenePicture->DrawRectAdditive(X - vx - 100, Y - vy - 150, *m->GlowPicture,
                                     TRect{0, 200 * FadeTick, 200, 200 * FadeTick + 200}, true);
  } else if (FadeTick <= 23) {
    const int32_t f = FadeTick - 15;
    if (m->WindPicture && m->WindPicture->Width > 0)
      ScenePicture->DrawRectAdditive(X - vx - 60, Y - vy - 60, *m->WindPicture, TRect{0, 120 * f, 120, 120 * f + 120},
                                     true);
  }
}

void TRav_ChildMan::DrawWorkMark(int32_t vx, int32_t vy) {
  // The state is also the index of the icon, so only 1 to 4 have a mark.
  if (State < 1 || State > 4)
    return;
  // The three frames advance here, so the mark stands still while it is not drawn.
  if (TicksBetween(MarkAt, zu_NowTime) > 240) {
    MarkAt = zu_NowTime;
    if (++MarkFrame >= 3)
      MarkFrame = 0;
  }
  // "anm001", "anm014", "anm008", "anm012" by state.
  const int32_t picture = zu_ManManager ? zu_ManManager->StateIcons.at(static_cast<size_t>(State)) : -1;
  const int32_t kind = WorldSceneKind();
  // The 64-pixel frame is drawn at 32 on kind 0 and at 48 on the others. The shift left is half of
  // that size, which centres the mark on X.
  if (kind == 0)
    ScaledStripFrame(picture, MarkFrame, 64, 64, X - vx - 16, Y - vy - 120, 32);
  else if (kind == 1 || kind == 6 || kind == 8)
    ScaledStripFrame(picture, MarkFrame, 64, 64, X - vx - 24, Y - vy - 150, 48);
}

void TRav_ChildMan::DrawNamePlate() {
  if (OwnOnSpecialScenes() || VehicleNo != 0 || !zu_MapCtrl)
    return;
  const bool deck = ShipViewActive();
  // In ship view the plate must follow the deck position, because X, Y do not move with the child
  // there.
  const int32_t x = (deck ? DeckX : X) - zu_MapCtrl->ViewX - 40;
  const int32_t y = (deck ? DeckY : Y) - zu_MapCtrl->ViewY - 118;
  PlateName(x, y + 28, Name);
}

void TRav_ChildMan::DrawNamePlateInVehicle() {
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  // Below 501 the position is used without subtracting the view's origin; from 501 on it is taken
  // as a map position. With X = 400 and ViewX = 300 the plate starts at 360 or at 60.
  const int32_t x = VehicleNo < 501 ? X - 40 : X - vx - 40;
  const int32_t y = VehicleNo < 501 ? Y - 118 : Y - vy - 118;
  PlateName(x, y + 18, Name);
}

} // namespace zu
