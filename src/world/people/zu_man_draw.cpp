// Drawing a character: the body composed by the sprite bank, and the
// overlays the map view's later passes draw over every character.
#include <algorithm>

#include "base/battle_clock.h"
#include "base/clock.h"
#include "res/pixels.h"
#include "res/startup_pictures.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/man_links.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// A rider of a scheduled cart is drawn in its seat in the inside view; a
// character in any other vehicle is not drawn at its own place.
bool AtItsPlace(const Tzu_Man &m) {
  return (m.VehicleNo == 0 && m.InVehicle == 0) || (m.VehicleNo != 0 && CartViewActive());
}

// Whether the body is drawn this frame: at its place, not hidden, and not
// another character that appeared less than 2 s ago.
bool BodyShows(const Tzu_Man &m) {
  return AtItsPlace(m) && m.State() != 10 &&
         !(m.AppearDelay == 1 && !m.IsOwn() && TicksBetween(m.AppearedAt, zu_NowTime) < 2000);
}

// Whether the body is drawn on the deck in the ship view.
bool BodyShowsAboard(const Tzu_Man &m) { return m.State() != 10 && WorldSceneKind() == 0 && mainrole && ScenePicture; }

} // namespace

void Tzu_Man::Draw(int32_t vx, int32_t vy) {
  // The hit test's mouse point is the frame's (Tzu_SceneCtrl::StepBeforeDraw).
  if (AtItsPlace(*this)) {
    DrawBody(vx, vy);
  } else if (ShipViewActive()) {
    DrawBodyAboard(vx, vy);
  }
  // On the race map the own character brings its route's next checkpoint
  // and the riders at the start line, once a frame; their wave and gallop
  // step around the drawing (StepBeforeDraw, StepAfterDraw).
  if (IsOwn() && zu_Role && zu_Role->SpritesShown != 0) {
    zu_Role->DrawAspect(vx, vy);
    zu_Role->DrawEffectSprites(vx, vy);
  }
  // The martial-art effect on the character: one frame at its point, at
  // normal speed; keyed unless it aims at a target. The frame steps after
  // the drawing (StepSkillEffect).
  if (SkillEffectOn && ManLinks().drawSkillEffectFrame && SkillEffectHandle >= 0) {
    int32_t px = 0, py = 0;
    SkillEffectPoint(vx, vy, px, py);
    ManLinks().drawSkillEffectFrame(px, py, SkillEffectHandle, SkillEffectTarget == 0);
  }
}

void Tzu_Man::SkillEffectPoint(int32_t vx, int32_t vy, int32_t &px, int32_t &py) const {
  const bool onCart = IsOwn() && zu_Role && zu_Role->RidingCart != 0;
  px = X + SkillEffectX - (onCart ? 0 : vx);
  py = Y + SkillEffectY - (onCart ? 0 : vy);
}

void Tzu_Man::StepSkillEffect(int32_t vx, int32_t vy) {
  if (!SkillEffectOn || !ManLinks().stepSkillEffectFrame || SkillEffectHandle < 0)
    return;
  int32_t px = 0, py = 0;
  SkillEffectPoint(vx, vy, px, py);
  ManLinks().stepSkillEffectFrame(px, py, SkillEffectHandle, SkillEffectTarget == 0);
}

void Tzu_Man::StepBeforeDraw() {
  // The race's pennant waves on before it is drawn with the own character.
  if (IsOwn() && zu_Role && zu_Role->SpritesShown != 0)
    zu_Role->StepAspect();
  // The skill effect's script is found (and read the first time) before it
  // is drawn.
  SkillEffectHandle = -1;
  if (SkillEffectOn && ManLinks().loadSkillEffect)
    SkillEffectHandle = ManLinks().loadSkillEffect(static_cast<int32_t>(SkillEffectId));
  // The burst under a drawn body and the overhead effects of the overlay
  // pass each take one step of the effect's frames when it is due.
  const uint32_t since = TicksBetween(EffectStartedAt, zu_NowTime);
  const auto advance = [&](int32_t wrapAfter) {
    if (EffectFrameTime > 0 && static_cast<uint64_t>(EffectFrameTime) * static_cast<uint32_t>(EffectSteps) < since) {
      ++EffectSteps;
      EffectCounter = EffectCounter >= wrapAfter ? 0 : static_cast<uint8_t>(EffectCounter + 1);
    }
  };
  // The delay of a character that appeared ends once it is over.
  if (AppearDelay == 1 && TicksBetween(AppearedAt, zu_NowTime) >= 2000) {
    AppearDelay = 0;
    AppearedAt = 0;
  }
  if (BodyShows(*this) && (EffectBits & 4))
    advance(12);
  const int32_t kind = WorldSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8)
    return;
  if (EffectBits & 1) {
    if (since > 15000)
      EffectBits &= static_cast<uint8_t>(~1);
    else
      advance(14);
  }
  if (EffectBits & 16) {
    if (since > 10000)
      EffectBits &= static_cast<uint8_t>(~16);
    else
      advance(EffectKind == 3 ? 15 : EffectKind == 4 ? 13 : 9);
  }
}

void Tzu_Man::StepHeadMark() {
  // The mark of the body drawn at its place, or on the deck in the ship
  // view, as the drawing would have chosen it.
  bool aboard = false;
  if (AtItsPlace(*this)) {
    if (!BodyShows(*this))
      return;
  } else if (ShipViewActive()) {
    if (!BodyShowsAboard(*this))
      return;
    aboard = true;
  } else {
    return;
  }
  HeadMark = ChooseHeadMark(aboard);
  if (!aboard && Mark21)
    HeadMark = 21;
  if (!aboard && Mark22)
    HeadMark = 22;
  if (EquipLook[2].itemId == 27068 && WorldGamePeriod() <= 2)
    HeadMark = 10;
}

void Tzu_Man::StepAfterDraw() {
  // What was drawn of the character this frame runs out after it: the head
  // mark's turn, the action pose after its last frame.
  StepHeadMark();
  if (AtItsPlace(*this) && BodyShows(*this) && !Riding && ActionPose && Frame == 7)
    ActionPose = 0;
  if (IsOwn() && zu_Role && zu_Role->SpritesShown != 0)
    zu_Role->StepEffectSprites();
  if (IsOwn() && zu_Role && BodyShows(*this))
    zu_Role->CheckTimedPills(Scene, BattleNow());
  if (SkillEffectOn)
    SkillEffectOn = TicksBetween(SkillEffectStart, zu_NowTime) < SkillEffectDuration ? 1 : 0;
}

void Tzu_Man::DrawBody(int32_t vx, int32_t vy) {
  if (!BodyShows(*this))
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
    pose = 4; // until frame 7 was drawn (StepAfterDraw)
  }
  if (zu_PlayerManager && zu_PlayerManager->allianceFormHolder != 0 && zu_PlayerManager->allianceFormHolder == RoleId)
    shape = (shape & 0x80) ? 131 : 5;
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  const uint16_t school = Player ? Player->schoolId : 0;
  if ((school == 10 && SchoolLookVariant != 1) || (school == 19 && SchoolLookVariant != 2))
    look[0] = 65534; // hidden
  // Head marks are not drawn: the sprite bank's role drawing takes no head
  // mark and no picture set of the marks is defined. The mark is chosen in
  // the frame's step after the drawing (StepAfterDraw) and kept in
  // HeadMark.
  const int32_t kind = WorldSceneKind();
  const int32_t sx = X - vx, sy = Y - vy;
  const bool lifted = (EffectBits & 2) != 0;
  const bool canDraw = mainrole && ScenePicture;
  // The body by the first matching rule; the reduced (three-quarter) sprites
  // on 16-pixel maps and while the small-figure switch is on.
  const auto drawChain = [&](bool reduced) {
    if (lifted)
      DrawLiftPictures(vx, vy);
    // A leaping character is drawn by its leap instead of its body.
    if (SkillLeapOn) {
      if (reduced)
        ManDrawSkillLeapReduced(*this, vx, vy);
      else
        ManDrawSkillLeap(*this, vx, vy);
      return;
    }
    // A transformed body, then a ranking body, come before the plain body.
    if (SpecialLook != 0 && SpecialLookId != 0) {
      if (reduced)
        ManDrawTransformedReduced(*this, vx, vy, pose);
      else
        ManDrawTransformed(*this, vx, vy, pose);
      return;
    }
    if (const int32_t place = RoleId >= 1 ? ManRankingPlace(*this, RoleId) : 0; place != 0) {
      ManDrawRankingBody(*this, vx, vy, place, reduced ? 1 : 0, pose);
      return;
    }
    if (!canDraw)
      return;
    if (reduced)
      mainrole->DrawRoleReduced(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1,
                                lifted ? 4 : 0, lifted ? LiftHeight : 0);
    else
      mainrole->DrawRole(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1, lifted ? 5 : 0,
                         lifted ? LiftHeight : 0);
  };
  if (kind == 1 || kind == 6 || kind == 8) {
    // On scenes 17011..17090 the three roles of the scene's role list would
    // be drawn as their fixed figures instead; neither the list nor the
    // figures are known, so every role draws as itself.
    if (!HideBody)
      drawChain(WorldSmallFigures());
  } else if (kind == 0 && !HideBody) {
    if (OwnRaceFlag()) {
      if (lifted)
        DrawLiftPictures(vx, vy);
      // The own racer's extras and the race-track extras are drawn once a
      // frame with the own character (Draw).
      const bool racerShape = (shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145);
      const int32_t listed = OwnRaceHorseKind(RoleId);
      const int32_t figure = racerShape    ? 20581
                             : listed >= 0 ? Tzu_Horse::FigureOfKind(static_cast<uint8_t>(listed))
                                           : 0;
      if (figure != 0 && canDraw) {
        if (racerShape)
          shape = (shape & 0x80) ? 128 : 1;
        const bool walking = pose == 1 || pose == 8;
        mainrole->DrawFigure(sx, sy, this, figure, walking ? 1 : 2, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
        mainrole->DrawRoleReduced(sx, sy - 20, this, shape, walking ? 8 : 9, Facing, Frame, look, *ScenePicture, 0, 0,
                                  1, 1, 0, 0);
      }
    } else if (VehicleNo != 0) {
      // Riders are seen only in the inside view of their vehicle.
      if (CartViewActive() && canDraw)
        mainrole->DrawRole(sx, sy, this, shape, pose, Facing, Frame, look, *ScenePicture, 0, 0, 1, 1, 0, 0);
    } else {
      if (IsOwn() && zu_ManManager && zu_ManManager->LeapMode)
        zu_ManManager->DrawLeapRange(vx, vy);
      drawChain(true);
    }
  }
  if (!HideBody && (kind == 0 || kind == 1 || kind == 6 || kind == 8)) {
    ManDrawCompanion(*this, vx, vy, pose);
    ManDrawCarriedFigure(*this, vx, vy, CarriedKind, pose);
    ManDrawAttachedFigure(*this, vx, vy, AttachedKind, pose);
  }
  DrawHolderPictures(vx, vy);
  ManDrawSkillAura(*this, vx, vy);
  ManDrawOverlays(*this, vx, vy);
  ManDrawHeadIcon(*this, vx, vy, HeadIconKind);
  if (EffectBits & 4)
    DrawBurst(vx, vy);
  DrawLight();
  // The figures of the burst and combo effect kinds and the sky-light part
  // are left out: which pictures they draw is not known.
  for (TSingleFlashPicDraw &overlay : FlashOverlays)
    overlay.Draw(X, Y, vx, vy);
}

uint8_t Tzu_Man::ChooseHeadMark(bool aboard) {
  std::array<uint8_t, 16> marks{};
  std::size_t n = 0;
  static constexpr std::array<std::array<uint8_t, 2>, 7> kFlagMarks{
      {{0, 2}, {1, 7}, {2, 3}, {3, 5}, {5, 1}, {6, 10}, {7, 4}}};
  for (const auto &fm : kFlagMarks)
    if (MarkFlags & (1u << fm[0]))
      marks[n++] = fm[1];
  if (StateFlags & 0x40)
    marks[n++] = 6;
  if (StateFlags & 0x80)
    marks[n++] = 9;
  if (!aboard) {
    static constexpr std::array<uint8_t, 7> kSecond{28, 24, 7, 1, 26, 27, 25};
    for (std::size_t i = 0; i < kSecond.size(); ++i)
      if (MarkFlags2[i])
        marks[n++] = kSecond[i];
  }
  uint8_t mark = 0;
  if (n == 1) {
    mark = marks[0];
  } else if (n >= 2) {
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i)
      if (marks[i] == MarkShown) {
        at = i;
        break;
      }
    if (MarkShown == 0 || at == n)
      mark = marks[0];
    else if (TicksBetween(MarkChangedAt, zu_NowTime) < 2001)
      mark = MarkShown;
    else
      mark = marks[(at + 1) % n];
  }
  if (mark != MarkShown) {
    MarkShown = mark;
    MarkChangedAt = zu_NowTime;
  }
  return mark;
}

void Tzu_Man::DrawHolderPictures(int32_t vx, int32_t vy) {
  if (!ScenePicture || !zu_ManManager)
    return;
  Tzu_ManManager &mm = *zu_ManManager;
  const int32_t kind = WorldSceneKind();
  const int32_t sx = X - vx, sy = Y - vy;
  const auto add = [&](const Tzu_MemSur &pic, int32_t frame, int32_t w, int32_t h, int32_t dx, int32_t dy) {
    if (pic.Width <= 0 || frame < 0)
      return;
    ScenePicture->DrawRectAdditive(sx + dx, sy + dy, pic, TRect{frame * w, 0, frame * w + w, h}, true);
  };
  const auto crown = [&] {
    if (kind == 0)
      add(mm.CrownSmall.Get(), mm.SixStep, 120, 135, -60, -110);
    else
      add(mm.CrownLarge.Get(), mm.SixStep, 160, 180, -80, -150);
  };
  const Tzu_PlayerManager *pm = zu_PlayerManager.get();
  const bool effectHolder = pm && RoleId != 0 && pm->IsEffectHolder(RoleId);
  if (pm && RoleId != 0 && pm->IsTitleHolder(RoleId) && !effectHolder) {
    crown();
  } else if (!effectHolder && ManWearsSpecialLook(*this)) {
    // The worn auras of special-look equipment, by the two look counters;
    // their frames stand one below the other (as the skill aura's).
    const auto stacked = [&](const Tzu_MemSur &pic, int32_t frame, int32_t size, int32_t dx, int32_t dy) {
      if (pic.Width > 0 && frame >= 0)
        ScenePicture->DrawRectAdditive(sx + dx, sy + dy, pic, TRect{0, frame * size, size, frame * size + size}, true);
    };
    stacked(mm.SinglePictures[0].Get(), AuraFrame1, 150, -75, -120);
    stacked(mm.SinglePictures[1].Get(), AuraFrame2, 200, -100, -150);
  }
  if (pm && RoleId != 0 && std::find(pm->markedRoles.begin(), pm->markedRoles.end(), RoleId) != pm->markedRoles.end())
    crown();
  if (Player && Player->eventCamp >= 4 && Player->eventCamp <= 10) {
    const int32_t camp = Player->eventCamp;
    const int32_t side = kind == 7 ? 210 : 200;
    add(mm.RingPictures[static_cast<std::size_t>(camp - 1)].Get(), RingFrames[camp], side, side, kind == 7 ? -102 : -75,
        -137);
  }
  if (effectHolder) {
    // The three holders' badges: full-size frames on 16-pixel maps, their own
    // sizes on the larger maps.
    struct TBadge {
      int32_t w, h, dx, dy;
    };
    static constexpr std::array<TBadge, 3> kSmallMap{
        {{240, 240, -120, -150}, {240, 240, -120, -170}, {102, 69, -50, -40}}};
    static constexpr std::array<TBadge, 3> kLargeMap{
        {{206, 210, -100, -150}, {178, 194, -90, -150}, {136, 92, -70, -50}}};
    for (std::size_t i = 0; i < 3; ++i)
      if (pm->effectHolders[i] == RoleId) {
        const TBadge &b = kind == 0 ? kSmallMap[i] : kLargeMap[i];
        add(mm.RankBadges[kind == 0 ? i : i + 3].Get(), mm.HolderFrames[i], b.w, b.h, b.dx, b.dy);
      }
  }
  if (zu_RankUnion && zu_RankUnion->headId > 0 && zu_RankUnion->headId == RoleId)
    add(mm.UnionMark.Get(), mm.UnionFrame, 200, 200, -100, -140);
}

void Tzu_Man::DrawBodyAboard(int32_t vx, int32_t vy) {
  if (!BodyShowsAboard(*this))
    return;
  std::array<uint16_t, 3> look = {EquipLook[1].itemId, EquipLook[2].itemId, EquipLook[3].itemId};
  const bool lifted = (EffectBits & 2) != 0;
  mainrole->DrawRole(DeckX - vx, DeckY - vy, this, GetShape(), Anim == 1 ? 1 : 7, Facing, Frame, look, *ScenePicture, 0,
                     0, 1, 1, lifted ? 5 : 0, lifted ? LiftHeight : 0);
}

void Tzu_Man::DrawLight() {
  if (LightKind < 1 || LightKind > 4 || !LightMap || !LightMap->Pixels)
    return;
  // The glow of the kind in the frame of the character's frame parity,
  // centred on the character; the light map keeps the brighter of the two
  // values, so the dark around the character lifts.
  const Tzu_PlainPic &glow = LightMasks[static_cast<std::size_t>(LightKind - 1)][Frame % 2];
  if (glow.Width <= 0 || glow.Height <= 0 || !glow.Pixels)
    return;
  const int32_t w = glow.Width, h = glow.Height;
  const int32_t sx = X - (zu_MapCtrl ? zu_MapCtrl->ViewX : 0) - w / 2;
  const int32_t sy = Y - (zu_MapCtrl ? zu_MapCtrl->ViewY : 0) - h / 2;
  const int32_t left = std::max(0, sx), top = std::max(0, sy);
  const int32_t right = std::min(800, sx + w), bottom = std::min(600, sy + h);
  if (left >= right || top >= bottom)
    return;
  const TRect rect{left - sx, top - sy, right - sx, bottom - sy};
  NoteLightStamp(TRect{left, top, right, bottom},
                 BlendMax(glow.Pixels, LightMap->Pixels, rect, left, top, glow.Pitch, LightMap->Pitch));
}

void Tzu_Man::DrawLiftPictures(int32_t vx, int32_t vy) {
  if (LiftFrameTime > 0 && TicksBetween(LiftFrameAt, zu_NowTime) > LiftFrameTime) {
    LiftFrame = LiftFrame >= 14 ? 0 : static_cast<uint8_t>(LiftFrame + 1);
    LiftFrameAt = zu_NowTime;
  }
  ApplyLiftLanding();
  if (!LiftActive || LiftPictures != 1 || !ScenePicture || !zu_ManManager)
    return;
  const auto add = [&](const Tzu_Mem8bit &pic, int32_t x, int32_t y) {
    if (pic.Width > 0)
      ScenePicture->DrawRectAdditive(x, y, pic, TRect{LiftFrame * 180, 0, LiftFrame * 180 + 180, 180}, true);
  };
  add(zu_ManManager->LiftPicturesUpper, LiftAnchorX - vx - 120, Y - vy - 145);
  add(zu_ManManager->LiftPicturesLower, LiftAnchorX - vx - 120, LiftAnchorY - vy - 100);
}

void Tzu_Man::DrawBurst(int32_t vx, int32_t vy) {
  // Its frame steps in the frame's step (StepBeforeDraw).
  const int32_t kind = WorldSceneKind();
  if (!ScenePicture || !zu_ManManager || zu_ManManager->MarkEffectPicture.Width <= 0)
    return;
  int32_t dy = 0;
  if (kind == 0 || kind == 8)
    dy = -105;
  else if (kind == 1 || kind == 6)
    dy = -120;
  else
    return;
  ScenePicture->DrawRectAdditive(X - vx - 75, Y - vy + dy, zu_ManManager->MarkEffectPicture,
                                 TRect{EffectCounter * 150, 0, EffectCounter * 150 + 150, 150}, true);
}

} // namespace zu
