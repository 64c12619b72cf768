// The ship control panel's drawing, hover texts and keys.
#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_allotwork.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "items/windows/trav_bonus.h"
#include "platform/input.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

namespace {

// Each value is an index into pics_, so the order here has to agree with the order in which that
// array is filled. The unscoped enum converts to an index without a cast.
enum PanelPic : std::size_t {
  kBackground,
  kMark77,
  kCompass,
  kShipCompass,
  kSail,
  kPendingSail,
  kWind,
  kCover,
  kLabels,
  kGroups,
  kPlace,
  kSailFrames,
  kFlash,
  kSteerCover,
  kConfirmCover,
  kConfirm,
  kConfirmBlink,
  kLabelsSimplified,
};

// Both tables are offsets from the panel's top left corner. Render uses the icon points as the
// corners of 18 by 18 hit boxes and the hint points, 20 pixels lower, for the name of the group
// under the mouse.
constexpr TPoint kPanelGroupIcons[5] = {{245, 35}, {267, 35}, {289, 35}, {480, 35}, {502, 35}};
constexpr TPoint kPanelGroupHints[5] = {{244, 55}, {267, 55}, {291, 55}, {480, 55}, {504, 55}};

} // namespace

// Runs from Paint, so the animations advance only while the panel is being drawn. Each timer moves
// at most one step per call, however long the gap since the last paint.
void TRav_CtrlBoat::Animate() {
  const uint32_t now = zu_NowTime;
  if (TicksBetween(AnimateTime, now) > 350) {
    // Frames count from 1: the compass runs 1, 2, 3, 1 and the wind 1 to 4. A value outside the
    // range, such as a starting 0, goes to 1. Both share AnimateTime and so step together.
    CompassFrame = CompassFrame >= 3 || CompassFrame < 1 ? 1 : CompassFrame + 1;
    WindFrame = WindFrame >= 4 || WindFrame < 1 ? 1 : WindFrame + 1;
    AnimateTime = now;
  }
  if (Flashing) {
    // Waits in milliseconds for flash frames 0 to 4. Frame 0 is a lead-in of 100 that Paint does
    // not draw; frame 4 is held for 250, then the flash ends and resets. An out-of-range frame
    // takes the last wait and is ended by the same test if it is above 4.
    static constexpr uint32_t kSteps[5] = {100, 100, 100, 150, 250};
    const uint32_t wait = kSteps[FlashFrame >= 0 && FlashFrame <= 4 ? FlashFrame : 4];
    if (TicksBetween(FlashTime, now) > wait) {
      FlashTime = now;
      if (FlashFrame >= 4) {
        Flashing = 0;
        FlashFrame = 0;
        FlashInterval = 100;
      } else {
        ++FlashFrame;
      }
    }
  }
  // While a sail setting awaits confirmation, the confirm button swaps between its two pictures
  // about every 200 milliseconds.
  if (SettingPending && TicksBetween(BlinkTime, now) > 200) {
    BlinkOn = BlinkOn ? 0 : 1;
    ConfirmButton->Picture = pics_[BlinkOn ? kConfirmBlink : kConfirm];
    BlinkTime = now;
  }
}

// Animate and ComputePower come first because the frames and the power bar below use their
// results. The rest is painted back to front, so the order of the calls decides what covers what.
void TRav_CtrlBoat::Paint() {
  Animate();
  ComputePower();
  const int32_t x0 = Left, y0 = Top;
  const auto rect = [&](std::size_t pic, const TRect &src, int32_t x, int32_t y) {
    Canvas().DrawPictureRect(pics_[pic], true, src, x0 + x, y0 + y);
  };
  Canvas().DrawPicture(pics_[kBackground], true, x0, y0);
  Canvas().DrawPicture(pics_[kMark77], true, x0 + 556, y0 + 36);
  Canvas().DrawPicture(pics_[kMark77], true, x0 + 586, y0 + 36);
  if (OwnMastWorker) {
    // Frames and codes are one-based while the strips start at 0, so values below 1 are raised to
    // 1 to keep the source rectangle from going negative. Code 3 cuts x from 152 to 228.
    const int32_t cf = CompassFrame >= 1 ? CompassFrame : 1;
    rect(kCompass, {76 * (cf - 1), 0, 76 * cf, 76}, 358, 33);
    const int32_t code = CompassCode >= 1 ? CompassCode : 1;
    rect(kShipCompass, {76 * (code - 1), 0, 76 * code, 76}, 358, 33);
    // Sail pictures lie eight to a row. Setting 8 is the last of the upper row, x 532 to 608;
    // setting 9 starts the lower row at x 0, y 76.
    const auto sail = [](int32_t s) -> TRect {
      return s <= 8 ? TRect{76 * (s - 1), 0, 76 * s, 76} : TRect{76 * (s - 9), 76, 76 * (s - 8), 152};
    };
    if (!Furled) {
      rect(kSail, sail(ConfirmedSetting), 358, 33);
      if (SettingPending)
        rect(kPendingSail, sail(PendingSetting), 358, 33);
    }
    // Sector 8 draws no wind. Otherwise the sector picks the row and the frame the column: sector
    // 2 with frame 3 cuts x 152 to 228, y 152 to 227.
    if (WindSector != 8) {
      const int32_t wf = WindFrame >= 1 ? WindFrame : 1;
      rect(kWind, {76 * (wf - 1), 76 * WindSector, 76 * wf, 76 * WindSector + 75}, 358, 33);
    }
  } else {
    rect(kCover, {0, 92, 75, 169}, 358, 33);
  }
  const std::size_t labels = IsSimplifiedText(false) ? kLabelsSimplified : kLabels;
  static constexpr TPoint kLabelPlaces[4] = {{680, 45}, {687, 68}, {695, 91}, {699, 112}};
  for (int32_t i = 0; i < 4; ++i)
    rect(labels, {0, 16 * i, 101, 16 * i + 14}, kLabelPlaces[i].X, kLabelPlaces[i].Y);
  rect(labels, {0, 64, 102, 78}, 23, 39);
  const int32_t counters[4] = {ShownProvisions, AmmunitionTotal, ShownSailors, StatusValue};
  static constexpr TPoint kCounterPlaces[4] = {{723, 45}, {727, 68}, {736, 91}, {740, 113}};
  for (int32_t i = 0; i < 4; ++i)
    Canvas().DrawText(kFontSmall, x0 + kCounterPlaces[i].X, y0 + kCounterPlaces[i].Y, 0, 0xFFE0, 0, 80, 15,
                      IntToStr(counters[i]), true);
  // The first four icons come from one vertical strip of 18 pixel cells; the fifth has a picture
  // of its own, drawn after the loop.
  for (int32_t i = 0; i < 4; ++i)
    rect(kGroups, {0, 18 * i, 18, 18 * i + 18}, kPanelGroupIcons[i == 3 ? 3 : i].X + (i == 2 ? 2 : 0), 35);
  Canvas().DrawPicture(pics_[kPlace], true, x0 + 504, y0 + 35);
  // The bar is 69 pixels long when full. Multiplying before dividing keeps the fraction in integer
  // arithmetic: 50 of 200 gives 3450 / 200 = 17 pixels. The clamp stops it from overrunning its
  // frame, and the test for 0 prevents a division by zero.
  if (MaxDurability != 0)
    rect(kCover, {74, 132, 74 + 69 * std::clamp(ShownDurability, 0, MaxDurability) / MaxDurability, 139}, 712, 142);
  if (MaxPower > 0)
    rect(kCover, {74, 126, 74 + 69 * std::clamp(Power, 0, MaxPower) / MaxPower, 133}, 592, 142);
  if (ReloadBar) {
    ReloadBar->Advance();
    rect(kCover, ReloadBar->Filled, ReloadBar->FrameRect.Left, ReloadBar->FrameRect.Top);
  }
  if (AmmunitionReady)
    rect(kCover, AmmunitionFrame, 36, 109);
  static constexpr TPoint kMastPlaces[4] = {{182, 37}, {213, 37}, {557, 37}, {588, 37}};
  // MastList is read from index 1 to 4, while kMastPlaces starts at 0, hence i - 1. A mast without
  // a role or a job gets no picture.
  for (long i = 1; i <= 4; ++i) {
    const int32_t f = MastList[i].Job;
    if (MastList[i].RoleId == 0 || f == 0)
      continue;
    // Eight jobs to a row, each cell 22 by 23: job 8 starts at x 154 in the upper row, job 9 at 22
    // * 9 - 198 = 0 in the lower one.
    const TRect src = f <= 8 ? TRect{22 * f - 22, 0, 22 * f, 23} : TRect{22 * f - 198, 23, 22 * f - 176, 46};
    rect(kSailFrames, src, kMastPlaces[i - 1].X, kMastPlaces[i - 1].Y);
  }
  if (Flashing && FlashFrame >= 1)
    Canvas().DrawPictureRect(pics_[kFlash], true, {86 * (FlashFrame - 1), 0, 86 * FlashFrame, 83}, 120, 377);
}

// Takes screen coordinates, so callers working from panel offsets must add Left and Top
// themselves.
void TRav_CtrlBoat::DrawHint(int32_t x, int32_t y, const std::string &text, int32_t width) {
  Canvas().DrawText(kFontSmall, x, y, 0, 0x0841, 0xFFE0, width, 15, text, false);
}

void TRav_CtrlBoat::Render(Tzu_MenuHandler &handler) {
  const uint8_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  // Shots are drawn before the Visible test, so hiding the panel does not hide them.
  if (kind != skFieldBattle && kind != skSeaZoneEdit && Rav_BoatManager)
    Rav_BoatManager->DrawShots();
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  if (Rav_BoatManager)
    Rav_BoatManager->SetMousePos(mx, my);
  const int32_t rx = mx - Left, ry = my - Top;
  bool onIcons = false;
  for (int32_t i = 0; i < 5; ++i) {
    if (!Within(rx, ry, kPanelGroupIcons[i].X, kPanelGroupIcons[i].Y, kPanelGroupIcons[i].X + 18,
                kPanelGroupIcons[i].Y + 18))
      continue;
    onIcons = true;
    // The page is set as soon as an icon is touched, so the pop-up already has the right page when
    // it opens, and an open one follows the mouse from icon to icon.
    if (WorkerPop)
      WorkerPop->Page = static_cast<uint8_t>(i + 1);
    DrawHint(Left + kPanelGroupHints[i].X, Top + kPanelGroupHints[i].Y, GroupNames[static_cast<std::size_t>(i)]);
    // The first frame over an icon starts the clock; the pop-up opens once more than 400
    // milliseconds have passed. A frame with the mouse off all five icons clears CrewHover and the
    // wait begins again.
    if (!CrewHover) {
      CrewHover = 1;
      CrewHoverStart = zu_NowTime;
    } else if (TicksBetween(CrewHoverStart, zu_NowTime) > 400 && WorkerPop && !WorkerPop->Visible) {
      WorkerPop->PopupAt(WorkerPop->Left, WorkerPop->Top);
    }
  }
  if (!onIcons)
    CrewHover = 0;
  // These boxes are in screen coordinates, unlike the rx, ry tests, and would have to be changed
  // by hand if the panel moved.
  if (Within(mx, my, 583, 581, 668, 594))
    DrawHint(572, 561, "动力值 " + IntToStr(Power) + "/" + IntToStr(MaxPower), 300);
  if (Within(mx, my, 703, 581, 787, 594))
    DrawHint(647, 561, "耐久度 " + IntToStr(ShownDurability) + "/" + IntToStr(MaxDurability), 300);
  // Kinds 1 to 6 map to entries 3 to 8 of SupplyItemNames; the range test keeps the index inside
  // that stretch.
  if (Within(mx, my, 37, 552, 60, 573) && AmmunitionKind >= 1 && AmmunitionKind <= 6)
    DrawHint(26, 532, SupplyItemNames[static_cast<std::size_t>(AmmunitionKind + 2)]);
  // The top 30 pixels do not claim the mouse. The claim is made before RenderChildren so that a
  // button can still take the hover over, which the CommandButtons loop at the end depends on.
  if (Within(mx, my, Left, Top + 30, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
  if (OwnGunner) {
    if (Within(rx, ry, 77, 40, 123, 52))
      DrawHint(Left + 126, Top + 40, "按W→加,按S→减");
    if (Within(rx, ry, 7, 69, 40, 84))
      DrawHint(Left + 45, Top + 69, "快键按'C'");
    if (Within(rx, ry, 68, 69, 100, 84))
      DrawHint(Left + 105, Top + 69, "快键按空白键");
  } else {
    // Drawn after RenderChildren so that it lies over the gun controls of a player who is not the
    // gunner. The steering covers below work the same way.
    Canvas().DrawPictureRect(pics_[kCover], true, {0, 168, 103, 234}, Left, Top + 65);
  }
  if (OwnMastWorker) {
    if (Within(rx, ry, 307, 87, 327, 108))
      DrawHint(Left + 332, Top + 87, "快键按'A'");
    if (Within(rx, ry, 462, 89, 482, 110))
      DrawHint(Left + 486, Top + 89, "快键按'D'");
    if (Within(rx, ry, 282, 110, 302, 129))
      DrawHint(Left + 306, Top + 110, "快键按Enter");
  } else {
    Canvas().DrawPicture(pics_[kSteerCover], true, Left + 309, Top + 88);
    Canvas().DrawPicture(pics_[kSteerCover], true, Left + 463, Top + 89);
    Canvas().DrawPicture(pics_[kConfirmCover], true, Left + 284, Top + 109);
    Canvas().DrawPicture(pics_[kConfirmCover], true, Left + 489, Top + 112);
  }
  for (std::size_t i = 0; i < CommandButtons.size(); ++i) {
    const Tzu_AddButton *b = CommandButtons[i];
    if (handler.Hover != b)
      continue;
    // The first six buttons get their hint on top of the button, the others directly beneath it.
    // Drawing hints last keeps them above the covers.
    const TPoint at =
        i < 6 ? TPoint{Left + b->Left + 1, Top + b->Top + 2} : TPoint{Left + b->Left, Top + b->Top + b->Height};
    DrawHint(at.X, at.Y, b->Hint);
  }
}

void TRav_CtrlBoat::LeftDown(TShiftState, int32_t, int32_t) {}

// A and D act only while the panel has the focus; the function keys, Enter, Space and C act
// whenever the key reaches this method.
void TRav_CtrlBoat::KeyDown(uint16_t &key, TShiftState) {
  const bool focused = zu_MenuHandler && zu_MenuHandler->Focus == this;
  if ((key == 'A' || key == 'D') && focused) {
    StepSail(key == 'A' ? -1 : 1);
    return;
  }
  if (key >= VK_F1 && key <= VK_F6) {
    ExecuteCommand(key - VK_F1 + 1);
    return;
  }
  if (key == VK_RETURN) {
    ConfirmSailSetting();
    return;
  }
  if (key == VK_SPACE) {
    BeginAim();
    return;
  }
  if (key == 'C') {
    LoadGun();
    return;
  }
  // Elevation moves one step at a time and stops at 15 and 85: W turns 84 into 85 and then has no
  // effect. An empty field is left alone.
  if ((key == 'W' || key == 'S') && !ElevationEditor->Text.empty()) {
    const int32_t v = StrToIntDef(ElevationEditor->Text, 0);
    if (key == 'W' && v < 85)
      ElevationEditor->SetText(IntToStr(v + 1));
    else if (key == 'S' && v > 15)
      ElevationEditor->SetText(IntToStr(v - 1));
  }
  // The role's state byte 2 is not kept by this client; only the focused
  // panel hands ordinary keys on to its chat line.
  if (focused && zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

} // namespace zu
