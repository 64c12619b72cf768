/*
 * Moves one cart along its path, paints it with its caption and answers clicks on it. The manager
 * sets position, waypoints and Moving; after that MoveStep works out the place between start and
 * target from elapsed time and fetches further points through NextPoint, NextPointOfSegment and
 * BeginStep. When a segment has no more points, Moving falls to 0, and EndOfSegment adjusts
 * cursor, view and weather if the player rides this cart. TryBoardOrAlight checks a click in a
 * fixed order, and the first check that fails answers it. Boarding and alighting are only asked
 * for here; seats change when the manager handles a message.
 */
#include "features/sea/trav_cart.h"

#include <cmath>
#include <cstdlib>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pstring.h"
#include "features/lottery/trav_casino.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/trav_cartmanager.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "hud/tzu_cardbutton.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/zu_graph.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Borders of the eight 45-degree sectors: tan 22.5 degrees.
constexpr double kCartSectorTangent = 0.41421;

// Weather and flag are set from the same scene number so that they agree. The inside view passes
// 7; EndOfSegment passes the current scene to go back to the outside weather.
void ApplyCartWeather(uint16_t scene) {
  ApplySceneWeather(scene);
  if (W_WeatherManager)
    W_WeatherManager->SceneFlag = SceneHasWeather(scene) ? 1 : 0;
}

} // namespace

// Screen y grows downwards, so dy < 0 means up. A step of (10, 4) faces 6, since 4 <= 10 *
// 0.41421; (10, 5) passes that border and becomes the diagonal 5.
uint8_t StageFacingOfStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  if (dx == 0 && dy == 0)
    return 4;
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  if (ax <= ay * kCartSectorTangent)
    return dy < 0 ? 0 : 4;
  if (ay <= ax * kCartSectorTangent)
    return dx < 0 ? 2 : 6;
  if (dx < 0)
    return dy < 0 ? 1 : 3;
  return dy < 0 ? 7 : 5;
}

// Starting from the current time makes the first frame wait a full FrameInterval.
TRav_Cart::TRav_Cart() { AnimClock = zu_NowTime; }

// MoveStep covers Speed / 2000 pixels per tick, so 700 means 0.35. Line must be set before this is
// called.
void TRav_Cart::SetLineLook() {
  if (Line == 1 || Line == 2) {
    Figure = 42104;
    Speed = 700;
  } else if (Line == 3 || Line == 4) {
    Figure = 42106;
    Speed = 850;
  } else if (Line == 5 || Line == 6) {
    Figure = 20605;
    Speed = 600;
  }
}

int32_t TRav_Cart::OccupiedSeats() const {
  int32_t n = 0;
  for (int s = 1; s <= kCartSeats; ++s)
    if (Seats[static_cast<std::size_t>(s)] != 0)
      ++n;
  return n;
}

// Empty seats hold 0, so asking for role id 0 finds the first empty seat. Callers must not use the
// result as an index without allowing for 21, one past the last seat.
uint8_t TRav_Cart::SeatOf(int32_t roleId) const {
  for (int s = 1; s <= kCartSeats; ++s)
    if (Seats[static_cast<std::size_t>(s)] == roleId)
      return static_cast<uint8_t>(s);
  return 21;
}

// ---- movement ----

int TRav_Cart::SegmentOfPair() const { return CartSegmentOfPair(Line, FromWaypoint, ToWaypoint); }

// A point holds x in its low and y in its high 16 bits: 0x00C80064 is (100, 200). The old target
// has to be copied to the start before it is overwritten; the path then continues exactly from the
// point reached, whatever the last frame computed.
void TRav_Cart::BeginStep(uint32_t packedPoint) {
  X = TargetX;
  Y = TargetY;
  StartX = TargetX;
  StartY = TargetY;
  TargetX = static_cast<int32_t>(packedPoint & 0xFFFF);
  TargetY = static_cast<int32_t>(packedPoint >> 16);
  Facing = StageFacingOfStep(StartX, StartY, TargetX, TargetY);
  StepClock = zu_NowTime;
}

// PointCounter is the 1-based number of the last point taken, so 0 means that points[0] comes
// next. The cap keeps the int8_t from wrapping to a negative number. An empty segment goes
// straight to EndOfSegment.
bool TRav_Cart::NextPointOfSegment(int segment) {
  const std::vector<uint32_t> &points = CartTables.Segment(Line, segment);
  if (PointCounter < 127)
    ++PointCounter;
  if (PointCounter >= 1 && PointCounter <= static_cast<int>(points.size())) {
    BeginStep(points[static_cast<std::size_t>(PointCounter - 1)]);
    return true;
  }
  EndOfSegment();
  return false;
}

bool TRav_Cart::NextPoint() {
  const int segment = SegmentOfPair();
  // A pair without a segment stops the cart without EndOfSegment, so no map change is awaited.
  if (segment == 0)
    return false;
  return NextPointOfSegment(segment);
}

void TRav_Cart::EndOfSegment() {
  // An id of 0 means that the player rides nothing. Other carts simply stop, because everything
  // below changes the player's own screen.
  if (OwnRidingCart() == 0 || OwnRidingCart() != CartId)
    return;
  // 1. A segment that ends at a map edge: the map-change cursor while the
  // next map is awaited.
  const std::vector<uint8_t> &stations = CartStationWaypoints(Line);
  bool atStation = false;
  for (uint8_t w : stations)
    atStation = atStation || w == ToWaypoint;
  if (!atStation) {
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(55, "cursor\\cur40_02.ani");
      zu_Cursor->SetShape(55);
      zu_Cursor->SetCommandMode(true);
    }
    if (zu_SceneCtrl) {
      zu_SceneCtrl->ChangeTime = zu_NowTime;
      zu_SceneCtrl->WaitingReady = 1;
    }
  }
  // 2.
  if (Line == 1 || Line == 2) {
    if (Rav_CartManager)
      Rav_CartManager->Rolling = 0;
  } else if (Line == 3 || Line == 4) {
    if (Rav_CartManager) {
      Rav_CartManager->InsideView = 0;
      Rav_CartManager->LeaveInsideView();
    }
    HideCartButtons();
  }
  // 3.
  ApplyCartWeather(static_cast<uint16_t>(WorldSceneNumber()));
}

// The position is always worked out from the start point and StepClock, never added up, so uneven
// frames build up no error. From (100, 100) to (200, 100) at Speed 700, 200 ticks give 100 * 700 *
// 200 / (100 * 2000) = 70, hence X = 170.
void TRav_Cart::MoveStep() {
  const uint32_t now = zu_NowTime;
  if (Moving) {
    // 64 bits are needed because dx * Speed * elapsed soon passes the 32-bit range: 2000 * 850 *
    // 2000 is 3.4 billion.
    int64_t dx = static_cast<int64_t>(TargetX) - StartX, dy = static_cast<int64_t>(TargetY) - StartY;
    bool step = true;
    // Placing a cart leaves start and target equal, so its first frame arrives here to fetch a
    // point. This also keeps a length of 0 out of the division below.
    if (dx == 0 && dy == 0) {
      if (!NextPoint()) {
        Moving = 0;
        return;
      }
      dx = static_cast<int64_t>(TargetX) - StartX;
      dy = static_cast<int64_t>(TargetY) - StartY;
      // A point that coincides with the last one is taken again next frame.
      step = dx != 0 || dy != 0;
    }
    // Taken after a step begun in this frame, which then starts at its start.
    const int64_t elapsed = static_cast<int64_t>(TicksBetween(StepClock, now));
    if (step) {
      const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      const double k = length * 2000.0;
      int32_t x = static_cast<int32_t>(std::trunc(static_cast<double>(dx * Speed * elapsed) / k + StartX));
      const int32_t y = static_cast<int32_t>(std::trunc(static_cast<double>(dy * Speed * elapsed) / k + StartY));
      // Keeps x + y even: (170, 101) becomes (171, 101). The clamp below may still replace either
      // coordinate with its target.
      if ((x + y) % 2 != 0)
        ++x;
      X = x;
      Y = y;
    }
    // 4. The own ride carries the camera and the own character.
    if (OwnRidingCart() != 0 && OwnRidingCart() == CartId && Rav_CartManager) {
      if (!Rav_CartManager->InsideView) {
        if (zu_MapCtrl) {
          zu_MapCtrl->ViewX = X - 400;
          zu_MapCtrl->ViewY = Y - 270;
        }
        if (Tzu_Man *own = OwnManOnMap()) {
          own->X = X;
          own->Y = Y;
        }
      }
      // Kept current during the inside view too, because LeaveInsideView puts camera and character
      // back at this place.
      Rav_CartManager->OwnCartX = X;
      Rav_CartManager->OwnCartY = Y;
    }
    // 5. Never past the target.
    if ((StartX <= TargetX && TargetX <= X) || (X <= TargetX && TargetX <= StartX))
      X = TargetX;
    // The axes are clamped separately. On a horizontal step StartY equals TargetY, so Y always
    // lands on its target and X alone decides the arrival.
    if ((StartY <= TargetY && TargetY <= Y) || (Y <= TargetY && TargetY <= StartY))
      Y = TargetY;
    // 6.
    if (X == TargetX && Y == TargetY && !NextPoint())
      Moving = 0;
  }
  // 7.
  if (FrameInterval != 0 && TicksBetween(AnimClock, now) > FrameInterval) {
    // Restarting from now advances one frame at most per call, even after a long pause. A standing
    // cart is animated as well.
    AnimClock = now;
    Frame = static_cast<uint8_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
  }
}

// ---- drawing ----

void TRav_Cart::Paint(int32_t viewX, int32_t viewY) {
  if (WorldSceneKind() != 0)
    return;
  // The sprite's hit test looks for the mouse.
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  if (mainrole && ScenePicture)
    mainrole->DrawFigure(X - viewX, Y - viewY, this, Figure, Moving ? 1 : 2, Facing, Frame, *ScenePicture, 0, 0, 1, 1,
                         0, 0);
  // The countdown runs only while the cart is drawn.
  if (!Moving && AtStation == 1 && TicksBetween(CountdownTick, zu_NowTime) > 1000 && Countdown > 0) {
    // Reaching 0 does not start the cart; only the departure message does.
    --Countdown;
    CountdownTick = zu_NowTime;
  }
}

std::array<std::string, 4> TRav_Cart::CaptionLines() const {
  std::array<std::string, 4> lines;
  lines[0] = std::string(Line >= 1 && Line <= 6 ? CartLineNames[Line] : "") + "  第 " + IntToStr(Run) + " 班";
  const int g = TRav_CartManager::SequenceOfStation(Station, Line, MapStopCounter);
  const std::vector<const char *> &names = CartNextStationNames(Line);
  // An odd sequence 2i - 1 gives index i: sequence 3 picks names[2 - 0], the entry at index 2. An
  // unknown station has sequence 0 and picks index 0; an index past the list leaves the name
  // empty.
  const std::size_t at = static_cast<std::size_t>((g + 1) / 2);
  lines[1] = std::string("下一站：") + (at < names.size() ? names[at] : "");
  lines[2] = std::string(IsFerryLine(Line) ? "船内人数： " : "车内人数： ") + IntToStr(OccupiedSeats()) + " 人";
  if (AtStation == 1 && Countdown >= 0 && NotTerminal == 1)
    lines[3] = "约 " + IntToStr(Countdown) + " 秒过后出发";
  return lines;
}

void TRav_Cart::DrawCaption(int32_t viewX, int32_t viewY) {
  if (!TextRenderer || !ScenePicture)
    return;
  const std::array<std::string, 4> lines = CaptionLines();
  const int32_t x = X - viewX - 50, y = Y - viewY - 120;
  TextRenderer->DrawTextToPicture(x, y, 0, 0xFFE0, 0, 200, 15, lines[0], *ScenePicture, true);
  TextRenderer->DrawTextToPicture(x, y + 20, 0, 0xFFE0, 0, 160, 15, lines[1], *ScenePicture, true);
  TextRenderer->DrawTextToPicture(x, y + 40, 0, 0xFFE0, 0, 160, 15, lines[2], *ScenePicture, true);
  if (!lines[3].empty())
    TextRenderer->DrawTextToPicture(x, y + 60, 0, 0xFFFF, 0, 160, 15, lines[3], *ScenePicture, true);
}

// ---- clicks ----

bool TRav_Cart::HasFreeSeat() const {
  // A party must fit as a whole: with 17 seats taken 3 are free, and a party of 4 is refused.
  const int32_t free = kCartSeats - OccupiedSeats();
  if (free <= 0)
    return false;
  const Tzu_Man *own = OwnManOnMap();
  if (!own || !own->Team)
    return true;
  return free >= own->Team->Count;
}

void TRav_Cart::TryBoardOrAlight() {
  const Tzu_Man *own = OwnManOnMap();
  const uint16_t riding = OwnRidingCart();
  if (Rav_Casino) {
    SystemNote("请先离开娱乐场");
    return;
  }
  if (AtStation == 0 && Moving == 0) {
    SystemNote("还未靠站请稍候");
    return;
  }
  if (riding == 0 && Moving) {
    SystemNote("龙马公车，绝对安全");
    return;
  }
  if (own) {
    const double dx = static_cast<double>(own->X) - X, dy = static_cast<double>(own->Y) - Y;
    if (std::sqrt(dx * dx + dy * dy) > 500.0) {
      SystemNote("距离太远无法上车");
      return;
    }
  }
  if (Moving == 0 && AtStation == 1) {
    // Tested before riding, so riders also get the terminus note instead of the alighting
    // question.
    if (NotTerminal == 0) {
      SystemNote(IsFerryLine(Line) ? "此艘船已到终点站，请搭下一班" : "此班车已到终点站，请搭下一班");
      return;
    }
    if (riding != 0) {
      // The answer comes later, so the callback keeps no pointer to this cart; ConfirmAlight looks
      // the ride up again.
      if (riding == CartId && zu_OKCancelForm) {
        const bool ferry = riding / 100 == 5 || riding / 100 == 6;
        zu_OKCancelForm->AskWithTag(0, ferry ? "确定要在此站下船？" : "确定要在此站下车？", [](bool ok, int32_t) {
          if (Rav_CartManager)
            Rav_CartManager->ConfirmAlight(ok);
        });
      }
      return;
    }
    if ((zu_Role && zu_Role->CarriesRestrictedGoods()) || TRav_CartManager::PartyHasEscortCart()) {
      SystemNote("很抱歉，运镖不能搭马车");
      return;
    }
    if (own && own->Horse) {
      SystemNote("带马不能上马车");
      return;
    }
    if (!HasFreeSeat()) {
      SystemNote("座位已满");
      return;
    }
    if (Rav_CartManager && Rav_CartManager->BoardingPending)
      return;
    // Every pass serves every line, the fifth as well.
    bool holds = false;
    if (zu_Role) {
      for (uint16_t pass = 38101; pass <= 38105 && !holds; ++pass)
        holds = zu_Role->CompareItemCount(pass, 0, 1);
      holds = holds || zu_Role->CompareItemCount(static_cast<uint16_t>(38000 + Line), 0, 1);
    }
    if (!holds) {
      SystemNote("身上无此路线的车票");
      return;
    }
    if (!Rav_CartGoal)
      OpenCartGoal(CartId, Line, Station);
    return;
  }
  // The own moving cart: the inside view.
  if (riding != 0 && riding == CartId && Moving && AtStation == 0 && Rav_CartManager) {
    Rav_CartManager->Rolling = 1;
    Rav_CartManager->InsideView = 1;
    // Must precede SetFerryViewBounds, which centres the camera on the own character's seat.
    Rav_CartManager->SeatPassengersInside();
    if (IsFerryLine(Line)) {
      Rav_CartManager->SetFerryViewBounds(1);
      SetCartAlightCaption("下船");
    } else {
      SetCartAlightCaption("下车");
    }
    ShowCartButtons();
    if (Rav_CartManager->Rolling)
      ApplyCartWeather(7);
  }
}

} // namespace zu
