// Drawing a character: the body composed by the sprite bank, and the
// overlays the map view's later passes draw over every character.
#include <algorithm>

#include "base/clock.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

uint8_t StateOf(const Tzu_Man &m) { return m.StateFlags & 0x3F; }

} // namespace

void Tzu_Man::Draw(int32_t vx, int32_t vy) {
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  if ((VehicleNo == 0 && InVehicle == 0)) {
    DrawBody(vx, vy);
  } else if (ShipViewActive()) {
    DrawBodyAboard(vx, vy);
  }
  // TODO(TQI_KFManager.LoadSkillEffect): the martial-art effect's frame.
  if (SkillEffectOn)
    SkillEffectOn = TicksBetween(SkillEffectStart, zu_NowTime) < SkillEffectDuration ? 1 : 0;
}

void Tzu_Man::DrawBody(int32_t vx, int32_t vy) {
  if (AppearDelay == 1 && !IsOwn()) {
    if (TicksBetween(AppearedAt, zu_NowTime) < 2000)
      return;
    AppearDelay = 0;
    AppearedAt = 0;
  }
  if (StateOf(*this) == 10 || HideBody || !mainrole || !ScenePicture)
    return;
  int32_t shape = GetShape();
  if (RoleId >= 100 && RoleId <= 400)
    shape = 250;
  int32_t pose = 7;
  if (Anim == 1)
    pose = 1;
  else if (Anim == 4)
    pose = TicksBetween(StepStartTime, zu_NowTime) <= static_cast<uint32_t>(std::max(LeapPoseTime, 0)) ? 1 : 7;
  if (Riding) {
    pose = pose == 1 ? 8 : 9;
  } else if (ActionPose) {
    pose = 4;
    if (Frame == 7)
      ActionPose = 0;
  }
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  const uint16_t school = Player ? Player->schoolId : 0;
  if ((school == 10 && SchoolLookVariant != 1) || (school == 19 && SchoolLookVariant != 2))
    look[0] = 65534; // hidden
  // TODO(Tmainrole.DrawRole): the head mark above the head; TODO(ManDrawSpecial):
  // the special look, four-rank forms and the skill leap.
  const int32_t kind = WorldSceneKind();
  const int32_t sx = X - vx, sy = Y - vy;
  const bool lifted = (EffectBits & 2) != 0;
  if (kind == 0) {
    mainrole->DrawRoleReduced(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1, lifted ? 4 : 0,
                              lifted ? LiftHeight : 0);
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (WorldSmallFigures())
      mainrole->DrawRoleReduced(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1,
                                lifted ? 4 : 0, lifted ? LiftHeight : 0);
    else
      mainrole->DrawRole(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1, lifted ? 5 : 0,
                         lifted ? LiftHeight : 0);
  }
  DrawLight();
}

void Tzu_Man::DrawBodyAboard(int32_t vx, int32_t vy) {
  if (StateOf(*this) == 10 || WorldSceneKind() != 0 || !mainrole || !ScenePicture)
    return;
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  const bool lifted = (EffectBits & 2) != 0;
  mainrole->DrawRole(DeckX - vx, DeckY - vy, this, GetShape(), Anim == 1 ? 1 : 7, Facing, Frame, look, *ScenePicture, 0,
                     0, 1, 1, lifted ? 5 : 0, lifted ? LiftHeight : 0);
}

void Tzu_Man::DrawLight() {
  if (LightKind == 0)
    return;
  // TODO(Tzu_SceneCtrl): the four glow pictures merged into the light map.
}

void Tzu_Man::DrawStateIcon(int32_t, int32_t) {
  // TODO(Tzu_Man.DrawStateIcon): the state icons over the head.
}

void Tzu_Man::DrawSpeech(int32_t vx, int32_t vy) {
  if (!BubbleShown || BubbleText.empty() || StateOf(*this) == 10 || !TextRenderer || !ScenePicture)
    return;
  // TODO(Tzu_Man.DrawSpeech): the bubble picture behind the text.
  const int32_t bx = X + BubbleOffsetX - vx, by = Y + BubbleOffsetY - vy;
  TextRenderer->DrawTextToPicture(bx + 6, by + 26, 0, 0xFFFF, 0, 168, 18, BubbleText, *ScenePicture, true);
}

void Tzu_Man::DrawEffects(int32_t, int32_t) {
  // TODO(Tzu_Man.DrawEffects): the effect pictures, lift-off plate and emote.
}

void Tzu_Man::DrawNamePlate(int32_t vx, int32_t vy) {
  if (HideBody || StateOf(*this) == 10 || StateFlags == 14 || VehicleNo != 0 || Aboard != 0 || !TextRenderer ||
      !ScenePicture)
    return;
  // TODO(Tzu_Man.DrawNamePlate): the school, organisation and title lines.
  const std::string name = GetDisplayName();
  const int32_t width = TextRenderer->TextWidth(name, 0);
  const uint16_t colour = KillValue > 0 ? 0xF800 : 0xFFFF;
  TextRenderer->DrawTextToPicture(X - vx - width / 2, Y - vy - 100, 0, colour, 0, 200, 15, name, *ScenePicture, true);
}

void Tzu_Man::DrawLateOverlay(int32_t, int32_t) {
  // TODO(Tzu_Man.DrawFightIcon): the fight icon.
}

} // namespace zu
