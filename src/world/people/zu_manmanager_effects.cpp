// Short effects on characters (the item-hit and skill-hit effects of the sea
// ammunition, the mark effect of the registry) and the lift-off of a couple:
// one character takes the pose, the partner joins, both circle and rise,
// and both come down again.
#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "gui/manager/tzu_cursor.h"
#include "world/map/zu_projection.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The character of a slot; a slot outside the table raises ERangeError, an
// empty one gives nil.
Tzu_Man *SlotMan(const Tzu_ManManager &m, int32_t slot) {
  if (slot < 0 || slot >= Tzu_ManManager::kSlots)
    throw ERangeError("character slot " + IntToStr(slot) + " outside 0..2799");
  return m.GetMan(slot);
}

// The own role's vital that a lift-off lasts on, in seconds: the first
// vital / 50, the third for shapes 128 and above.
int32_t OwnLiftSeconds(const Tzu_Man &own) {
  if (!zu_Role)
    return 0;
  return (own.GetShape() >= 128 ? zu_Role->Shen : zu_Role->Jing) / 50;
}

// The common start of the three timed effects.
void StartEffect(Tzu_Man &m, uint8_t bit, int32_t variant) {
  m.EffectBits |= bit;
  m.EffectCounter = 0;
  m.EffectStartedAt = zu_NowTime;
  m.EffectSteps = 0;
  m.EffectKind = static_cast<uint8_t>(variant);
}

} // namespace

void Tzu_ManManager::StartItemHitEffect(int32_t slot) {
  if (!ItemHitLoaded) {
    LoadManPicture("pic\\ItemNpc1.mrg", "year9201", EffectPictures[4]);
    LoadManPicture("pic\\ItemNpc1.mrg", "year9202", EffectPictures[5]);
    ItemHitLoaded = true;
  }
  Tzu_Man *m = SlotMan(*this, slot);
  if (!m)
    return;
  StartEffect(*m, 1, EffectVariant);
  if (EffectVariant == 1) {
    m->EffectRise = 125;
    m->EffectFrameTime = 250;
  } else {
    m->EffectRise = 100;
    m->EffectFrameTime = 180;
  }
  m->EffectDuration = 15000;
}

void Tzu_ManManager::StartSkillHitEffect(int32_t slot) {
  if (!SkillHitLoaded) {
    LoadManPicture("pic\\KongFu.mrg", "029", EffectPictures[0]);
    LoadManPicture("pic\\KongFu.mrg", "076", EffectPictures[1]);
    LoadManPicture("pic\\KongFu.mrg", "086", EffectPictures[2]);
    LoadManPicture("pic\\KongFu3.mrg", "187", EffectPictures[3]);
    SkillHitLoaded = true;
  }
  Tzu_Man *m = SlotMan(*this, slot);
  if (!m)
    return;
  StartEffect(*m, 16, EffectVariant);
  // Other variants keep the rise and frame time of the previous effect.
  if (EffectVariant >= 1 && EffectVariant <= 4) {
    m->EffectRise = 0;
    m->EffectFrameTime = 80;
  }
  m->EffectDuration = 10000;
}

void Tzu_ManManager::StartMarkEffect(int32_t roleId) {
  if (MarkEffectPicture.Width <= 0)
    LoadManPicture("pic\\KongFu3.mrg", "199", MarkEffectPicture);
  Tzu_Man *m = FindMan(roleId);
  if (!m)
    return;
  StartEffect(*m, 4, EffectVariant);
  m->EffectRise = 0;
  m->EffectFrameTime = 180;
  m->EffectDuration = 15000;
}

void Tzu_ManManager::StopMarkEffect(int32_t slot) {
  if (Tzu_Man *m = SlotMan(*this, slot))
    m->EffectBits &= static_cast<uint8_t>(~4u);
}

void Tzu_ManManager::ComputeLiftPoints(int32_t slot, int32_t x, int32_t y) {
  Tzu_Man *m = SlotMan(*this, slot);
  if (!m)
    return;
  const TMapPoint g = UnprojectToGround(static_cast<float>(x), static_cast<float>(y));
  const int32_t gx = static_cast<int32_t>(g.x), gy = static_cast<int32_t>(g.y);
  // Counter-clockwise from the top at distance 30; 21 on the diagonals.
  static constexpr int32_t kAround[8][2] = {{0, -30}, {-21, -21}, {-30, 0}, {-21, 21},
                                            {0, 30},  {21, 21},   {30, 0},  {21, -21}};
  for (size_t i = 0; i < 8; ++i) {
    const TMapPoint p =
        ProjectToMap(static_cast<float>(gx + kAround[i][0]), static_cast<float>(gy + kAround[i][1]), 0.0f);
    const int32_t px = static_cast<int32_t>(p.x), py = static_cast<int32_t>(p.y);
    if (px < 0 || px > 65535 || py < 0 || py > 65535)
      throw ERangeError("lift-off point outside 0..65535");
    m->LiftPoints[i] = TLiftPoint{static_cast<uint16_t>(px), static_cast<uint16_t>(py)};
  }
}

void Tzu_ManManager::StartLift(int32_t slot) {
  if (LiftPicturesUpper.Width <= 0) {
    LoadManPicture("pic\\ItemNpc1.mrg", "mLheart2", LiftPicturesUpper);
    LoadManPicture("pic\\ItemNpc1.mrg", "mLheart1", LiftPicturesLower);
  }
  Tzu_Man *m = SlotMan(*this, slot);
  if (!m)
    return;
  m->EffectBits |= 2;
  const int32_t cx = m->Aboard ? m->DeckX : m->X, cy = m->Aboard ? m->DeckY : m->Y;
  ComputeLiftPoints(slot, cx - 30, cy);
  m->X = m->LiftPoints[6].x;
  m->Y = m->LiftPoints[6].y;
  m->DestX = m->LiftPoints[7].x;
  m->DestY = m->LiftPoints[7].y;
  m->StepStartX = m->LiftAnchorX = cx;
  m->StepStartY = m->LiftAnchorY = cy;
  m->SetAnimation(6, 0, 8, 100);
  m->LiftFrame = 0;
  m->LiftStartedAt = zu_NowTime;
  m->LiftFrameTime = 100;
  m->LiftPoint = 7;
  m->Facing = 2;
  m->LiftHeight = 0;
  m->LiftSpeed = 255;
  m->LiftPictures = 1;
  m->LiftLanding = 0;
  m->LiftActive = 0;
  m->LiftFrameAt = zu_NowTime;
  m->StepStartTime = zu_NowTime;
  m->LiftDuration = m->IsOwn() ? OwnLiftSeconds(*m) : 10000;
}

void Tzu_ManManager::JoinLift(int32_t roleA, int32_t roleB) {
  int32_t slotA = IndexOfId(roleA), slotB = IndexOfId(roleB);
  Tzu_Man *leader = GetMan(slotA), *partner = GetMan(slotB);
  // A character cannot circle with itself: a pair that names one role twice
  // would put it into the pose and then move it as its own partner.
  if (!leader || !partner || leader == partner)
    return;
  // The one already in the pose leads; when neither is, a leads.
  const bool aLifts = (leader->EffectBits & 2) != 0, bLifts = (partner->EffectBits & 2) != 0;
  if (aLifts && bLifts)
    return;
  if (!aLifts && bLifts) {
    std::swap(leader, partner);
    std::swap(slotA, slotB);
  }
  if (!(leader->EffectBits & 2))
    StartLift(slotA);
  partner->LiftPoints = leader->LiftPoints;
  const TLiftPoint p2 = leader->LiftPoints[2], p3 = leader->LiftPoints[3];
  if (leader->InVehicle) {
    partner->DeckX = p2.x;
    partner->DeckY = p2.y;
  } else {
    partner->X = p2.x;
    partner->Y = p2.y;
  }
  partner->DestX = p3.x;
  partner->DestY = p3.y;
  partner->StepStartX = partner->LiftAnchorX = p2.x;
  partner->StepStartY = partner->LiftAnchorY = p2.y;
  partner->SetAnimation(6, 0, 8, 100);
  partner->LiftPictures = 0;
  partner->LiftFrame = 3;
  partner->LiftStartedAt = zu_NowTime;
  partner->LiftFrameTime = 60;
  partner->LiftPoint = 3;
  partner->Facing = 7;
  partner->LiftHeight = 0;
  partner->LiftSpeed = 255;
  if (partner->IsOwn()) {
    partner->LiftDuration = OwnLiftSeconds(*partner);
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(54, "cursor\\Cur25_02.ani");
      zu_Cursor->SetShape(54);
      zu_Cursor->SetCommandMode(true);
    }
  } else if (leader->IsOwn()) {
    partner->LiftDuration = leader->LiftDuration;
  } else {
    partner->LiftDuration = 10000;
  }
  const int32_t duration = std::min(leader->LiftDuration, partner->LiftDuration);
  leader->LiftDuration = partner->LiftDuration = duration;
  partner->LiftLanding = 0;
  partner->EffectBits |= 2;
  partner->LiftFrameAt = zu_NowTime;
  partner->StepStartTime = zu_NowTime;
  leader->LiftStartedAt = zu_NowTime;
  leader->LiftFrame = 0;
  leader->LiftFrameAt = zu_NowTime;
  leader->LiftActive = 1;
  partner->LiftActive = 1;
}

void Tzu_ManManager::EndLift(int32_t roleA, int32_t roleB) {
  bool bothLifting = true;
  for (int32_t id : {roleA, roleB}) {
    Tzu_Man *m = FindMan(id);
    if (!m || !(m->EffectBits & 2)) {
      bothLifting = false;
      continue;
    }
    const int32_t px = m->InVehicle ? m->DeckX : m->X, py = m->InVehicle ? m->DeckY : m->Y;
    m->StepStartX = m->DestX = px;
    m->StepStartY = py;
    m->DestY = py + m->LiftHeight;
    m->LiftSpeed = 101;
    m->LiftLanding = 1;
  }
  if (bothLifting)
    return;
  // One of the two was not lifting: both stop at once, a first.
  for (int32_t id : {roleA, roleB}) {
    Tzu_Man *m = FindMan(id);
    if (id == OwnRoleId()) {
      if (m && m->LiftActive && zu_Role)
        zu_Role->SetAttribute(m->GetShape() >= 128 ? 26 : 22, 0);
      if (zu_Cursor)
        zu_Cursor->Reset();
    }
    if (m)
      StopLift(IndexOfId(id));
  }
}

void Tzu_ManManager::StopLift(int32_t slot) {
  Tzu_Man *m = SlotMan(*this, slot);
  if (!m)
    return;
  m->EffectBits &= static_cast<uint8_t>(~2u);
  m->LiftAnchorX = m->LiftAnchorY = 0;
  m->LiftFrame = 0;
  m->LiftStartedAt = 0;
  m->LiftFrameTime = 0;
  m->LiftPoint = 0;
  m->LiftHeight = 0;
  m->LiftSpeed = 0;
  m->LiftDuration = 0;
  m->LiftLanding = 0;
  m->LiftActive = 0;
  m->LiftFrameAt = 0;
  m->LiftPictures = 0;
}

} // namespace zu
