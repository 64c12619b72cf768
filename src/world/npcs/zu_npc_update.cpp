// An NPC's frame step (standing, walking, speech and chatter) and its
// drawing: the figure, the name plate, the speech bubble and the chatter
// line.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/pascal_random.h"
#include "data/tables/zu_npctable.h"
#include "res/scene_clip.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/npc_events.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Colours are 16-bit with five bits red, six green and five blue, so 0xF800 is full red and 0xFFE0
// is red plus green.
constexpr uint16_t kYellow = 0xFFE0, kGreen = 0x07E0, kCyan = 0x07FF, kRed = 0xF800, kWhite = 0xFFFF;

// Empty text is dropped here, which lets DrawName pass a blank title and DrawChatter a blank line
// without testing first.
void SceneText(int32_t x, int32_t y, uint16_t colour, int32_t maxWidth, const std::string &text) {
  if (!TextRenderer || !ScenePicture || text.empty())
    return;
  TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, maxWidth, 15, text, *ScenePicture, true);
}

// The cell of a map point is blocked for walking (16-pixel cells on kind 0,
// 20-pixel cells on kind 1).
bool PointBlocked(int32_t x, int32_t y) {
  // Only kind 1 uses the 20-pixel cells; all other kinds, 6 and 8 included, fall to the 16-pixel
  // test.
  const int32_t kind = WorldSceneKind();
  if (kind == 1)
    return IsCellBlocked20(x / 20, y / 20);
  return IsCellBlocked16(x / 16, y / 16);
}

// Whether the NPC-hiding state of the control bar is on. The city test that
// would set it is not defined for this client, so the bar never hides NPCs.
bool NpcsHidden() { return false; }

} // namespace

// Sets only the target; Update then records the starting point, the time and the facing that the
// walk needs.
void Tzu_NPC::PickWanderTarget() {
  if (WalkMode == 1) {
    // Mode 1 goes back and forth. An NPC stopped anywhere but exactly at home, for instance by a
    // blocked cell, heads home first.
    if (X == HomeX && Y == HomeY) {
      TargetX = SecondX;
      TargetY = SecondY;
    } else {
      TargetX = HomeX;
      TargetY = HomeY;
    }
    return;
  }
  const int32_t kind = WorldSceneKind();
  const bool wide = kind == 1 || kind == 6 || kind == 8;
  // The radius of the square around home. Mode 4 gives 150 on kind 0, 200 on kinds 1, 6 and 8, and
  // 75 elsewhere.
  int32_t r = 75;
  switch (WalkMode) {
  case 2:
    r = wide ? 100 : 75;
    break;
  case 3:
    r = kind == 0 ? 110 : wide ? 150 : 75;
    break;
  case 4:
    r = kind == 0 ? 150 : wide ? 200 : 75;
    break;
  case 5:
    r = kind == 0 ? 190 : wide ? 250 : 75;
    break;
  default:
    break;
  }
  // Random(2 * r) yields 0 to 2r - 1, so a radius of 75 moves the point by -75 to 74. Points left
  // of or above the map are held at 0.
  int32_t tx = std::max(0, HomeX + Random(2 * r) - r);
  int32_t ty = std::max(0, HomeY + Random(2 * r) - r);
  // Targets are given an even coordinate sum, the same rule Update applies to the steps of the
  // walk.
  if ((tx + ty) % 2 != 0)
    ++tx;
  if ((kind == 0 || kind == 1) && zu_MapCtrl) {
    // SnapToFreeCell works on 16-bit coordinates, so larger values are capped first; a plain cast
    // would wrap them to the other side of the map. If no free cell is found the random point
    // stands, and Update's blocked test ends the walk.
    uint16_t sx = static_cast<uint16_t>(std::min(tx, 65535));
    uint16_t sy = static_cast<uint16_t>(std::min(ty, 65535));
    if (zu_MapCtrl->SnapToFreeCell(sx, sy, 50)) {
      tx = sx;
      ty = sy;
    }
  } else if ((kind == 6 || kind == 8) && zu_MapCtrl) {
    if (!zu_MapCtrl->FindNearReachableDiamond(tx, ty, X, Y)) {
      // With no reachable point near the random one, the NPC walks home instead.
      tx = HomeX;
      ty = HomeY;
    }
  }
  TargetX = tx;
  TargetY = ty;
}

// A hidden NPC is frozen entirely: its walk, speech and chatter stand still until it is shown
// again.
void Tzu_NPC::Update() {
  if (Shown == 0)
    return;
  const uint32_t now = zu_NowTime;
  // Left out: NPC 56666 of scene 2885 would take its look from the stage
  // controller's contest state 0..5, which no message the client knows
  // sets; it keeps its own look.
  if (AnimState == 0) {
    if (TicksBetween(FrameTime, now) > FrameDuration) {
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
      FrameTime = now;
    }
    // Wait counts from the end of the last walk, as each way of stopping sets StopTime. WalkMode 0
    // keeps the NPC in place.
    if (WalkMode != 0 && TicksBetween(StopTime, now) > static_cast<uint32_t>(Wait)) {
      PickWanderTarget();
      WalkStartX = X;
      WalkStartY = Y;
      // FrameTime now marks the start of the walk and must stay unchanged until it ends, so the
      // leg frames run on WalkFrameTime meanwhile.
      FrameTime = StopTime = WalkFrameTime = now;
      Facing = DirectionOfStep(X, Y, TargetX, TargetY);
      AnimState = 1;
    }
  } else {
    const int32_t dx = TargetX - WalkStartX, dy = TargetY - WalkStartY;
    // Nothing to walk. Leaving here also keeps the length d below from being zero when it divides.
    if (dx == 0 && dy == 0) {
      X = WalkStartX;
      Y = WalkStartY;
      StopTime = now;
      AnimState = 0;
    } else if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
      // A target 3000 or more pixels away on an axis is given up, and the wait starts anew.
      StopWalking();
      StopTime = now;
    } else {
      const float t = static_cast<float>(TicksBetween(FrameTime, now));
      const float d = std::sqrt(static_cast<float>(static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy));
      // The position is computed from the start each time, so rounding does not add up. The NPC
      // covers Speed * t / 2000 pixels: with Speed 200, 500 ms and a way of (300, 400), d is 500
      // and the offset is (30, 40), or 50 pixels.
      const float fx = static_cast<float>(WalkStartX) + static_cast<float>(dx) / 2000.0f * Speed * t / d;
      const float fy = static_cast<float>(WalkStartY) + static_cast<float>(dy) / 2000.0f * Speed * t / d;
      int32_t x = static_cast<int32_t>(std::trunc(fx));
      int32_t y = static_cast<int32_t>(std::trunc(fy));
      if ((x + y) % 2 != 0)
        ++x;
      // A late frame can overshoot; holding each axis at the target lets the exact comparison
      // below recognise the arrival.
      if ((dx > 0 && x > TargetX) || (dx < 0 && x < TargetX))
        x = TargetX;
      if ((dy > 0 && y > TargetY) || (dy < 0 && y < TargetY))
        y = TargetY;
      // Tested before X and Y are written, so the NPC stays on its last free point and picks a new
      // target after Wait.
      if (PointBlocked(x, y)) {
        StopWalking();
        StopTime = now;
      } else {
        X = x;
        Y = y;
        if (X == TargetX && Y == TargetY) {
          StopTime = now;
          AnimState = 0;
        }
      }
    }
    if (TicksBetween(WalkFrameTime, now) > FrameDuration) {
      Frame = static_cast<uint8_t>((Frame + 1) % 8);
      WalkFrameTime = now;
    }
  }
  if (SpeechOn != 0 && TicksBetween(SpeechStart, now) > 2000) {
    SpeechOn = 0;
    SpeechText.clear();
  }
  if (ChatterTextId != 0 && TicksBetween(ChatterTime, now) > 4000 && zu_NPCManager) {
    int32_t &index = zu_NPCManager->ChatterIndex;
    if (index > 9 || index < 0)
      index = 0;
    ChatterText = ChatterLines[static_cast<size_t>(index)];
    ChatterTime = now;
    ++index;
  }
}

// A new speech replaces the running one and restarts its 2000 ms in Update.
void Tzu_NPC::Say(const std::string &text) {
  SpeechText = text;
  SpeechOn = 1;
  SpeechStart = zu_NowTime;
  const int32_t ox = zu_MapCtrl ? zu_MapCtrl->ViewX : 0;
  // Right of screen column 400 the bubble shifts left, otherwise right. The side is fixed when
  // speaking starts and does not change as the view scrolls.
  SpeechOffsetX = X - ox > 400 ? -40 : 40;
  SpeechOffsetY = -200;
}

void Tzu_NPC::Draw(int32_t ox, int32_t oy) {
  if (!mainrole || !ScenePicture)
    return;
  const int32_t kind = WorldSceneKind();
  const bool small = WorldSmallFigures();
  int32_t figure = Look;
  if (kind != 0 && !small) {
    if (NpcsHidden())
      return;
    // The golden pig hunt takes precedence over the ghost hunt. Each link is tested before its
    // call because calling an empty std::function throws. On kind 0 and with small figures the own
    // Look is kept.
    if (InRange(id, 60028, 60063) && NpcEvents().huntKind && NpcEvents().huntKind() == 3 && NpcEvents().huntShown &&
        NpcEvents().huntShown())
      figure = 20435;
    else if (NpcEvents().ghostHuntActive && NpcEvents().ghostHuntActive())
      figure = SecondLook;
  }
  const int32_t action = AnimState == 1 ? 1 : 2;
  const int32_t sx = X - ox, sy = Y - oy;
  if (kind == 0 || small)
    mainrole->DrawFigureReduced(sx, sy, this, figure, action, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  else
    mainrole->DrawFigure(sx, sy, this, figure, action, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  if (InBattle != 0)
    SceneText(sx - 40, sy - 60, kRed, 200, "战役进行中");
}

void Tzu_NPC::DrawName(int32_t ox, int32_t oy) {
  if (NpcsHidden())
    return;
  const int32_t a = X - ox - 40, b = Y - oy;
  std::string title;
  // Kinds 10..37 map to school names 0..27 and kinds 52..54 to 28..30. Other kinds leave the title
  // empty and nothing is drawn.
  if (InRange(Kind, 10, 37))
    title = SchoolNameOf(Kind - 10);
  else if (InRange(Kind, 52, 54))
    title = SchoolNameOf(Kind - 24);
  SceneText(a, b - 100, kGreen, 200, title);
  // Values from -350 to 350 inclusive are yellow; only beyond them does the name turn white or
  // cyan.
  const uint16_t colour = NameColour > 350 ? kWhite : NameColour < -350 ? kCyan : kYellow;
  std::string name = Name;
  if (InRange(id, 60028, 60063) && NpcEvents().huntShown && NpcEvents().huntShown() && NpcEvents().huntKind &&
      NpcEvents().huntKind() == 3)
    name = "黄金猪";
  else if (zu_Role && OwnIsGameMaster() && WorldLinks().listedGameMaster && WorldLinks().listedGameMaster(OwnRoleId()))
    name += std::to_string(id);
  SceneText(a, b - 82, colour, 200, name);
  // The name's rectangle makes the NPC the hovered object.
  const TRect nameHit{a, b - 82, a + 8 * static_cast<int32_t>(std::min<size_t>(name.size(), 4096)), b - 82 + 15};
  // The width is 8 pixels per byte of the name actually shown, so a replaced or lengthened name
  // changes the area too: 6 bytes give 48 pixels.
  SceneHitArea(nameHit);
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  if (mx >= nameHit.Left && mx < nameHit.Right && my >= nameHit.Top && my < nameHit.Bottom)
    ReportHoveredObject(this);
  // The range test also keeps the index into the six lines within 0..5.
  if (InRange(id, 56660, 56665)) {
    static const char *const kLines[] = {"适合实战10万玩家",  "适合实战500万玩家", "适合实战1千万玩家",
                                         "适合实战5千万玩家", "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
    SceneText(X - ox - 60, Y - oy - 60, kYellow, 200, kLines[id - 56660]);
  }
  // These are the ids for which DoSelect calls shuffleNpcPositions; a game master sees the Number
  // of each under its name.
  if (zu_Role && OwnIsGameMaster() && (id == 41073 || id == 41074 || id == 41231))
    SceneText(a, b - 64, kYellow, 200, "原先编号:" + std::to_string(Number));
  if (id == 41288) {
    // The contest statues: the place title and the winner's name over 38,
    // 39 and 36, the ranking union's name over 13, 14 and 37. The union's
    // rank after its name is left out: no record gives it.
    const int place = Number == 38 ? 0 : Number == 39 ? 1 : Number == 36 ? 2 : -1;
    // The order follows place 0, 1, 2, which is statue 38, 39, 36. Without a championName link the
    // title stands alone.
    static constexpr std::array<const char *, 3> kTitles = {"冠军", "亚军", "季军"};
    if (place >= 0)
      SceneText(a, b - 64, kYellow, 200,
                kTitles[static_cast<std::size_t>(place)] +
                    (WorldLinks().championName ? WorldLinks().championName(place) : std::string()));
    else if ((Number == 13 || Number == 14 || Number == 37) && zu_RankUnion && !zu_RankUnion->name.empty())
      SceneText(a, b - 64, kYellow, 200, zu_RankUnion->name);
  }
}

void Tzu_NPC::DrawSpeech(int32_t ox, int32_t oy) {
  if (SpeechOn == 0)
    return;
  // An NPC at screen column 500 got the offset -40 in Say, so its text starts at 500 - 40 + 20 =
  // 480.
  SceneText(X + SpeechOffsetX - ox + 20, Y + SpeechOffsetY - oy + 10, kYellow, 160, SpeechText);
}

void Tzu_NPC::DrawChatter(int32_t ox, int32_t oy) {
  SceneText(X - ox - 80, Y - oy - 170, kYellow, 160, ChatterText);
  // NPCs 56660..56665 would show the bar's counter of their place number;
  // the place tables are not defined, so that text is left out.
}

} // namespace zu
