/*
 * Animates, draws and answers clicks on objects placed on the map, with the Kind byte choosing the
 * branch in each step. Run advances the frame counters against zu_NowTime and leaves source
 * rectangles that the drawing code cuts from picture strips. Draw paints the body and DrawOverlay
 * adds lights, numbers and stall signs. Pictures, the light pattern and the area layouts are
 * shared through Rav_ItemNpcManager, and a missing picture is skipped. Click leaves the object's
 * own fields alone and turns a valid click into a request to the server.
 */
#include "features/sea/trav_itemnpc.h"

#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/trav_barbecue.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_radar.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "res/startup_pictures.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The wish tree's 39 light offsets from its origin.
constexpr std::array<std::array<int16_t, 2>, 39> kLightOffsets = {
    {{89, 1},    {99, 38},   {81, 44},   {116, 62}, {106, 72},  {93, 84},   {76, 89},   {60, 99},
     {131, 88},  {116, 103}, {104, 115}, {88, 123}, {66, 130},  {48, 135},  {35, 143},  {147, 133},
     {129, 143}, {114, 159}, {89, 171},  {66, 177}, {41, 181},  {17, 183},  {165, 164}, {142, 180},
     {122, 195}, {92, 208},  {63, 217},  {38, 223}, {11, 230},  {179, 210}, {158, 224}, {135, 235},
     {99, 250},  {73, 258},  {42, 261},  {14, 265}, {193, 247}, {173, 264}, {141, 274}}};

const Tzu_Mem8bit *Pic(const std::string &name) {
  return Rav_ItemNpcManager ? Rav_ItemNpcManager->Picture(name) : nullptr;
}

// Passing the object and the mouse position along lets the picture code test the mouse against
// this object while drawing; a null picture is skipped.
void DrawHit(TObject *self, const Tzu_MemSur *pic, int32_t x, int32_t y) {
  if (pic && ScenePicture)
    ScenePicture->DrawWithHitTest(self, WorldMouseX(), WorldMouseY(), x, y, *pic, true);
}

void DrawRectHit(TObject *self, const Tzu_MemSur *pic, int32_t x, int32_t y, const TRect &r) {
  if (pic && ScenePicture)
    ScenePicture->DrawRectWithHitTest(self, WorldMouseX(), WorldMouseY(), x, y, *pic, r, true);
}

void Text(int32_t x, int32_t y, uint16_t colour, int32_t lineHeight, const std::string &text, bool large = false) {
  if (!TextRenderer || !ScenePicture)
    return;
  if (large)
    TextRenderer->DrawTextLargeToPicture(x, y, 0, colour, 0, 200, lineHeight, text, *ScenePicture, true);
  else
    TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, 200, lineHeight, text, *ScenePicture, true);
}

const char *const kGrillNames[] = {"gempty", "gother", "gfish", "gchick", "gpig"};

// The payload is the id alone, as four little-endian bytes.
void SendWithId(int32_t sub, int32_t id) {
  if (!zu_MsgSender)
    return;
  std::string d;
  PutI32LE(d, id);
  zu_MsgSender->SendCategory152Command(sub, d);
}

} // namespace

int32_t OwnDistanceTo(int32_t x, int32_t y) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  // The huge value makes a distance limit fail when there is no own character, so Click answers
  // that the fire is too far away.
  if (!own)
    return 0x7FFFFFFF;
  const double dx = own->GetX() - x, dy = own->GetY() - y;
  // The fraction is cut off: offsets of 60 and 80 give 100, and so would a true distance of 100.9.
  // Click accepts both, since it refuses above 100.
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

TRav_ItemNpc::TRav_ItemNpc(uint8_t kind) : Kind(kind) {
  switch (kind) {
  case mokCampfire:
    FrameInterval = 120, FrameCount = 4, SecondFrameCount = 6, Stage = 2;
    break;
  case mokWishTree:
    FrameInterval = 150, FrameCount = 2;
    break;
  case mokSandCastle:
    FrameInterval = 80, FrameCount = 13, SecondFrameCount = 13;
    break;
  case mokWorkArea:
    FrameInterval = 160, FrameCount = 5;
    break;
  case mokStall:
    TextColour = 0xF800;
    break;
  default:
    break;
  }
}

TRav_ItemNpc::~TRav_ItemNpc() = default;

// ---- per frame ----

void TRav_ItemNpc::Run() {
  const uint32_t now = zu_NowTime;
  switch (Kind) {
  case mokCampfire:
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps past
    // zero.
    if (now - FrameTick > FrameInterval) {
      Frame = static_cast<uint16_t>((Frame + 1) % FrameCount);
      SecondFrame = static_cast<uint16_t>((SecondFrame + 1) % 6);
      FrameTick = now;
    }
    // The big fire uses cells 96 high, the smaller two 48. Frame 2 cuts x from 192 to 288. With
    // state 255 the old rectangle stays, which does no harm because Draw skips the fire then.
    if (State == 0)
      FrameRect = TRect{96 * Frame, 0, 96 * Frame + 96, 96};
    else if (State == 1 || State == 2)
      FrameRect = TRect{96 * Frame, 0, 96 * Frame + 96, 48};
    SecondRect = TRect{144 * SecondFrame, 0, 144 * SecondFrame + 144, 144};
    break;
  case mokWishTree:
    // ValueChange counts seconds here. At 300 both blinking and counting stop, and the drawing
    // passes test the same limit to leave out glow and lights.
    if (ValueChange >= 300)
      break;
    if (now - FrameTick > FrameInterval) {
      // The pattern changes when the frame count wraps, so with two frames it holds for two
      // intervals: about 300 ms normally and about 80 ms during the chase.
      if (++Frame >= FrameCount) {
        Frame = 0;
        if (Rav_ItemNpcManager && Rav_ItemNpcManager->ChaseOn) {
          Rav_ItemNpcManager->AdvanceLightChase();
          FrameInterval = 40;
        } else if (Rav_ItemNpcManager) {
          Rav_ItemNpcManager->NewLightPattern();
          FrameInterval = 150;
        }
      }
      FrameTick = now;
    }
    // The seconds have their own tick, so the switch between 40 and 150 ms frames cannot disturb
    // the lifetime.
    if (now - SecondTick > 1000) {
      ++ValueChange;
      SecondTick = now;
    }
    break;
  case mokSandCastle:
    if (now - FrameTick > 80) {
      if (EffectOn) {
        Frame = static_cast<uint16_t>(Frame + 1 >= FrameCount ? 0 : Frame + 1);
        // For a castle SecondFrameCount counts effect steps while Frame loops through the strip;
        // the step that reaches 22 ends the effect and the castle.
        if (++SecondFrameCount >= 22) {
          EffectOn = 0, Frame = 0, SecondFrameCount = 0;
          // The castle is done: it leaves the map (this object is freed).
          if (Rav_ItemNpcManager)
            Rav_ItemNpcManager->RemoveObject(Id, mokSandCastle);
          // No member may be read after the removal, so the step must end here.
          return;
        }
        FrameRect = TRect{0, 150 * Frame, 150, 150 * Frame + 150};
        FrameTick = now;
      }
      if (ValueChange != 0 && ChangeTicks < 255) {
        // Each step lifts the floating number by one pixel. Starting from 0, the 41st step clears
        // both fields, which hides the number after a little over three seconds.
        if (++ChangeTicks > 40)
          ChangeTicks = 0, ValueChange = 0;
        FrameTick = now;
      }
    }
    break;
  case mokWorkArea:
    if (now - FrameTick > FrameInterval) {
      Frame = static_cast<uint16_t>((Frame + 1) % 5);
      FrameTick = now;
    }
    break;
  default:
    break;
  }
}

// ---- first pass ----

const Tzu_MemSur *TRav_ItemNpc::FirePicture() const {
  switch (State) {
  case 0:
    return Pic("bfire");
  case 1:
    return Pic("mfire");
  case 2:
    return Pic("sfire");
  default:
    return nullptr;
  }
}

const Tzu_MemSur *TRav_ItemNpc::GrillPicture() const {
  // The range test guards the five-entry table; content 4, for example, selects index 3, "gchick".
  return SubKind >= 1 && SubKind <= 5 ? Pic(kGrillNames[SubKind - 1]) : nullptr;
}

void TRav_ItemNpc::Draw(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  switch (Kind) {
  case mokCampfire: {
    if (State != 255) {
      // Smaller fires are 48 pixels high and drawn 48 lower, so their lower edge meets that of the
      // big fire at sy + 96.
      DrawRectHit(this, FirePicture(), sx, State == 0 ? sy : sy + 48, FrameRect);
      const int32_t period = WorldGamePeriod();
      // The glow appears in periods up to 2 and from 10 on, so it is left out in periods 3 to 9.
      if (period <= 2 || period >= 10)
        DrawNightGlow(Stage, sx + 45, sy + 60);
    }
    // A grill content outside 1..5 shows no grill.
    if (SubKind != 255)
      DrawRectHit(this, GrillPicture(), sx - 20, sy - 30, SecondRect);
    break;
  }
  case mokWishTree:
    DrawHit(this, Pic("XMasTree"), sx, sy);
    if (ValueChange < 300)
      DrawNightGlow(3, sx + 105, sy + 310);
    DrawHit(this, Pic("snowpm5"), sx - 80, sy + 210);
    DrawHit(this, Pic("snowpm4"), sx + 160, sy + 210);
    break;
  case mokSandCastle:
    // Stages 1 and 2 share picture 1, and each later stage uses its number less one: look 2 at
    // stage 6 draws "ksand25".
    if (SubKind >= 1 && SubKind <= 3 && Stage >= 1 && Stage <= 6)
      DrawHit(this, Pic("ksand" + IntToStr(SubKind) + IntToStr(Stage == 1 ? 1 : Stage - 1)), sx, sy);
    break;
  case mokWorkArea: {
    // A layout row holds two x,y offsets. The modulo keeps the row within 0 to 5, and without the
    // manager zero offsets put all three copies on one spot.
    const auto &d =
        Rav_ItemNpcManager ? Rav_ItemNpcManager->AreaLayout[LayoutRow % 6] : std::array<int16_t, 4>{0, 0, 0, 0};
    // Draws the picture at the origin and at both offsets; a null rectangle means the whole
    // picture.
    const auto three = [&](const Tzu_MemSur *pic, const TRect *r) {
      for (const auto &[px, py] : {std::pair{sx, sy}, std::pair{sx + d[0], sy + d[1]}, std::pair{sx + d[2], sy + d[3]}})
        r ? DrawRectHit(this, pic, px, py, *r) : DrawHit(this, pic, px, py);
    };
    static const char *const kTrees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
    static const char *const kFish[] = {"yfish", "rfish", "bfish", "yfish", "rfish"};
    static const char *const kOre[] = {"sun", "moon", "star"};
    static const char *const kSeeds[] = {"rSeed", "ySeed", "bSeed"};
    if (State == 1 && SubKind >= 1 && SubKind <= 6) {
      DrawHit(this, Pic(kTrees[SubKind - 1]), sx, sy);
    } else if (State == 2) {
      // Frame selects both the strip and the cell within it: frame 2 takes "bfish" from y 192 to
      // 288.
      const TRect r{0, 96 * Frame, 48, 96 * Frame + 96};
      three(Pic(kFish[Frame % 5]), &r);
    } else if (State == 3 && SubKind >= 1 && SubKind <= 3) {
      const TRect r{0, 48 * Frame, 96, 48 * Frame + 48};
      three(Pic(kOre[SubKind - 1]), &r);
    } else if (State == 4 && SubKind >= 1 && SubKind <= 3) {
      three(Pic(kSeeds[SubKind - 1]), nullptr);
    }
    break;
  }
  case mokStall:
    if (ScenePicture) {
      // The look number is padded to two digits, so look 3 becomes "Vendor03". A sign at 0,0
      // counts as not placed.
      if (const Tzu_Mem8bit *look = Pic(Format("Vendor%.2d", SubKind)))
        ScenePicture->Draw(sx, sy, *look, true);
      if (const Tzu_Mem8bit *sign = Pic("Vendor22"); sign && (SignX != 0 || SignY != 0))
        ScenePicture->Draw(SignX - viewX, SignY - viewY, *sign, true);
    }
    break;
  default:
    break;
  }
}

void TRav_ItemNpc::DrawNightGlow(int32_t size, int32_t centreX, int32_t centreY) {
  if (size < 1 || size > 4)
    return;
  // Size 1 to 4 maps to index 0 to 3, and odd and even frames alternate between two masks, which
  // makes the glow flicker.
  const Tzu_PlainPic &mask = LightMasks[static_cast<std::size_t>(size - 1)][Frame % 2];
  StampLightMask(mask, centreX, centreY, false);
}

// ---- second pass ----

void TRav_ItemNpc::DrawOverlay(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  switch (Kind) {
  case mokWishTree:
    if (ValueChange < 300)
      DrawWishTreeLights(sx, sy);
    break;
  case mokSandCastle:
    DrawSandCastleOverlay(sx, sy);
    break;
  case mokStall:
    DrawStallSign(viewX, viewY);
    break;
  default:
    break;
  }
}

void TRav_ItemNpc::DrawWishTreeLights(int32_t sx, int32_t sy) {
  if (!ScenePicture || !Rav_ItemNpcManager)
    return;
  // Light 1 is kept out of the pattern: it blinks with the frame and is drawn additively at the
  // table's first offset.
  if (Frame != 0)
    if (const Tzu_Mem8bit *first = Pic("TL01"))
      ScenePicture->DrawAdditive(sx + 89, sy + 1, *first, true);
  for (int32_t n = 2; n <= 39; ++n) {
    const auto &lit = Rav_ItemNpcManager->LitLights;
    if (std::find(lit.begin(), lit.end(), n) == lit.end())
      continue;
    if (const Tzu_Mem8bit *light = Pic(Format("TL%.2d", n))) {
      // Light numbers start at 1 and the table at 0, so light 2 draws "TL02" at offset 99,38.
      const auto &o = kLightOffsets[static_cast<std::size_t>(n - 1)];
      ScenePicture->Draw(sx + o[0], sy + o[1], *light, true);
    }
  }
}

void TRav_ItemNpc::DrawSandCastleOverlay(int32_t sx, int32_t sy) {
  if (ValueChange != 0) {
    const int32_t y = sy + 70 - ChangeTicks;
    // Gains from 20 up get the large font and smaller gains the normal one. A loss needs no added
    // sign, as the negative number brings its own.
    if (ValueChange >= 20)
      Text(sx + 57, y, 0x07FF, 20, "+" + IntToStr(ValueChange), true);
    else if (ValueChange > 0)
      Text(sx + 57, y, 0x07E0, 20, "+" + IntToStr(ValueChange));
    else
      Text(sx + 57, y, 0xF800, 20, IntToStr(ValueChange));
  }
  if (EffectOn && ScenePicture)
    for (const char *n : {"012", "374", "014"})
      if (const Tzu_Mem8bit *strip = Pic(n))
        ScenePicture->DrawRectAdditive(sx + 80, sy + 40, *strip, FrameRect, true);
}

void TRav_ItemNpc::StepAdvertisement(uint32_t now) {
  if (now - AdTick <= 3000)
    return;
  AdTick = now;
  AdIndex = AdIndex > 3 ? 0 : static_cast<uint8_t>(AdIndex + 1);
  if (!AdLines[AdIndex].empty())
    return;
  for (uint8_t i = AdIndex; i <= 4; ++i)
    if (!AdLines[i].empty()) {
      AdIndex = i;
      return;
    }
  for (uint8_t i = 0; i <= 4; ++i)
    if (!AdLines[i].empty()) {
      AdIndex = i;
      return;
    }
}

void TRav_ItemNpc::DrawStallSign(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  // A stall-name switch would show the owner's name over every stall; no
  // setting or control-bar button keeps one, so the name shows on hover.
  if (AdCount == 0 || sx < -200 || sx > 1000 || sy < -120 || sy > 720)
    return;
  const bool left = sx < 400;
  // Stalls left of x 400 get their bubble to the right, others get it shifted left. At sx 300 the
  // bubble starts at 440 and the text at 462; at sx 500 they start at 490 and 500.
  const int32_t tx = left ? sx + 37 : sx - 125;
  const int32_t bx = left ? tx - 22 + 125 : tx - 10 + 125;
  const int32_t kind = WorldSceneKind();
  const int32_t by = kind == 0 ? sy - 140 : kind == 1 ? sy - 155 : sy;
  if (ScenePicture && zu_CachePicDB) {
    const int32_t bubble = zu_CachePicDB->IndexOfName(left ? "vendor04" : "vendor03");
    if (bubble >= 0)
      zu_CachePicDB->DrawToPicture(bubble, *ScenePicture, bx, by, true);
  }
  // Stepping happens after the visibility test, so this call does not advance the lines of a stall
  // out of view.
  StepAdvertisement(zu_NowTime);
  if (TextRenderer && ScenePicture)
    TextRenderer->DrawTextToPicture(tx + 125, by + 15, 0, TextColour, 0, 100, 25, AdLines[AdIndex], *ScenePicture,
                                    true);
}

void TRav_ItemNpc::DrawHoverText(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  switch (Kind) {
  case mokCampfire:
    Text(sx + 25, sy + 90, 0xFFE0, 20, "营火堆");
    if (zu_Cursor && zu_Cursor->Shape == 51)
      zu_Cursor->SetShape(52);
    break;
  case mokWishTree:
    Text(sx + 70, sy + 330, 0xFFE0, 20, "圣诞许愿树");
    break;
  case mokSandCastle:
    Text(sx + 24, sy + 85, 0xF81F, 20, Label);
    Text(sx + 24, sy + 105, 0xFFE0, 20, "完成度:" + IntToStr(State) + "%");
    break;
  case mokWorkArea:
    Text(sx + 32, sy + 25, 0xFFE0, 20, Label);
    break;
  case mokStall:
    Text(sx + 110, sy - 70, 0xFFE0, 15, OwnerName + " " + "的摊位");
    break;
  default:
    break;
  }
}

// ---- clicks ----

void TRav_ItemNpc::Click() {
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  const int32_t viewX = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, viewY = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  const int32_t sx = X - viewX, sy = Y - viewY;
  const int32_t shape = zu_Cursor ? zu_Cursor->Shape : 0;
  switch (Kind) {
  case mokCampfire:
    // The grill picture reaches beyond the fire, so the click is tested again against the 96-pixel
    // square of the fire itself.
    if (mx < sx || mx >= sx + 96 || my < sy || my >= sy + 96)
      return;
    if (OwnDistanceTo(AnchorX, AnchorY) > 100) {
      SystemNote("距离太远");
      return;
    }
    // A fire without a grill, or an already open roasting window, sends nothing. The id is
    // remembered in the command form alongside the request.
    if (!Rav_Barbecue && SubKind != 255 && SubKind != 0) {
      SendWithId(0x12, Id);
      if (zu_CommandForm)
        zu_CommandForm->PendingObjectId = Id;
    }
    break;
  case mokWishTree:
    if (shape == 58 && zu_MsgSender && zu_CommandForm)
      zu_MsgSender->SendCategory152Command(0xA2, zu_CommandForm->RememberedName);
    break;
  case mokSandCastle:
    if (shape != 102)
      return;
    // Slot 255 means that the cursor's item did not come from a shortcut, so there is nothing to
    // clear.
    if (zu_Cursor && zu_Cursor->ShortcutSlot != 255 && zu_Role)
      zu_Role->ClearShortcutSlot(zu_Cursor->ShortcutSlot);
    SendWithId(0x5B, Id);
    break;
  case mokWorkArea:
    ClickWorkArea();
    break;
  default:
    break;
  }
}

void TRav_ItemNpc::ClickWorkArea() {
  const int32_t mx = WorldMouseX(), my = WorldMouseY();
  const int32_t viewX = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, viewY = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  // In an ore area the click must fall on an occupied spot. The view offset turns the mouse
  // position into the map position this test needs.
  if (State == 3 && !(Rav_ItemNpcManager && Rav_ItemNpcManager->IsSpotOccupied(mx + viewX, my + viewY, 21)))
    return;
  Tmox_HighLevelSkill *skill = mox_HighLevelSkill.get();
  if (!skill)
    return;
  const auto idle = [] {
    if (zu_Cursor)
      zu_Cursor->SetShape(0);
  };
  if (!Tmox_HighLevelSkill::InWorkRange(mx, my)) {
    SystemNote("距离太远，无法工作或授权");
    return idle();
  }
  if (!Tmox_HighLevelSkill::HasWorkEnergy()) {
    SystemNote("(精力不足)无法工作");
    return idle();
  }
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  const int32_t shape = zu_Cursor ? zu_Cursor->Shape : 0;
  const bool owner = Workers[0] == own;
  // Outside the area the owner authorised the character for, only the
  // owner works; inside it, a fitting tool readies the work.
  const bool toolFits = Tmox_HighLevelSkill::ToolMatchesWorkKind(static_cast<uint16_t>(OwnWorkToolId()), State);
  // Area 0 means no authorisation. A non-owner needs this very area to be authorised, while the
  // owner passes either way.
  if (zu_RoleWork.AuthorisedArea == 0 || zu_RoleWork.AuthorisedArea != Id) {
    if (!owner) {
      SystemNote("你无法在此资源区工作");
      return;
    }
  } else if (shape != 0 && toolFits) {
    skill->SetActionMode(0);
  }
  // The owner's plain click plants, or asks who may work the area.
  if (owner && shape == 0) {
    if (State == 4) {
      skill->SendWorkRequest(4, static_cast<uint16_t>(Id), 0, 0, 0);
    } else if (State == 2) {
      return;
    } else if (!mox_PermitWorkerForm) {
      // While the workers window is open its list stands; no new query.
      if (zu_CommandForm)
        zu_CommandForm->PendingObjectId = Id;
      if (zu_MsgSender) {
        std::string d;
        PutU16LE(d, static_cast<uint16_t>(Id));
        zu_MsgSender->SendWorkAreaQuery(d);
      }
    }
  } else if (owner) {
    // With a tool on the cursor the owner gets no further in a seed area; planting takes the plain
    // click above.
    if (State == 4)
      return;
    if (toolFits)
      skill->SetActionMode(0);
  }
  // A busy character stops here, before the timer is started and the work request below is sent.
  if (zu_Role && zu_Role->busy)
    return;
  // The scene's work timer starts with the work.
  if (zu_SceneCtrl) {
    zu_SceneCtrl->WorkStart = zu_NowTime;
    zu_SceneCtrl->WorkInProgress = 1;
  }
  skill->workKind = State;
  skill->areaId = static_cast<uint16_t>(Id);
  const uint16_t tool = static_cast<uint16_t>(OwnWorkToolId());
  // Value and quality start at zero, so the request carries defined numbers even if the bag search
  // leaves them unset.
  uint16_t value = 0;
  uint8_t quality = 0;
  Tmox_HighLevelSkill::FindToolInBag(tool, value, quality);
  skill->SendWorkRequest(State, static_cast<uint16_t>(Id), tool, value, quality);
}

void TRav_ItemNpc::UseCampfireTool() {
  if (Kind != mokCampfire || SubKind != 255)
    return;
  // A campfire's id is compared with the role id, so the owner is recognised without a separate
  // field. The outer test limits this to a fire that has no grill yet.
  if (zu_Role && zu_Role->RoleId == Id)
    SendWithId(0x11, Id);
  else
    SystemNote("不是自个儿的营火堆");
}

} // namespace zu
