// The game's side of the frame's rest: which screens may rest, and the look
// of the screen that a resting frame compares with the last drawn one.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/datetime.h"
#include "battle/engine/tro_menu.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_importantmes.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_grbasic.h"
#include "hud/chat/noteform_state_notices.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "hud/system/tzu_sysform.h"
#include "net/zu_commute.h"
#include "platform/input_script.h"
#include "platform/screen_rest.h"
#include "res/scene_clip.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "scene/zu_world_rest.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/zu_stage.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// The chat window draws from its lines and its scrolling system line, which
// the look below follows, but steps its link's hint and the raised skill's
// notice as it paints, and repeats the quick-spending and doubling notices
// on the clock: while any of those runs the screen composes.
bool FrameRestChatQuiet(const Tzu_NoteForm &n) {
  if (n.LinkHovered || n.TooltipArmed)
    return false;
  if (zu_CommandForm && zu_CommandForm->quickPointSpending != 0)
    return false;
  if (const Tmox_HighLevelSkill *h = mox_HighLevelSkill.get();
      h && (h->raisedSkill != 0 || h->actionCounter != 0 || (h->doublingState >= 1 && h->doublingState <= 4)))
    return false;
  return true;
}

// The windows a resting screen may show, while they are quiet: each is
// drawn only from its own fields and its parts' (entries, buttons), which
// input, received messages and the window's own changes alter, and its
// timed looks (the caret, a pressed button's frame, a hint) tell when they
// come; what it steps as it paints (a scrolling line, a hover animation, a
// sliding row) keeps the screen composing while it runs. A screen showing
// any other window composes every frame.
bool FrameRestWindowQuiet(const Tzu_GrBasic &w) {
  if (typeid(w) == typeid(Tzu_LoginForm))
    return true;
  if (typeid(w) == typeid(Tzu_NoteForm))
    return FrameRestChatQuiet(static_cast<const Tzu_NoteForm &>(w));
  if (typeid(w) == typeid(Tzu_NoteForm2))
    return static_cast<const Tzu_NoteForm2 &>(w).SystemQueue.empty();
  if (typeid(w) == typeid(Tzu_SysButton)) {
    const auto &b = static_cast<const Tzu_SysButton &>(w);
    return !b.Hovering && b.Frame != 2 && b.SlideOffset == (b.SlideAway ? Tzu_SysButton::kSlideMin : 0);
  }
  // The money coins are drag buttons that stand aside in a battle; the
  // battle composes every frame anyway.
  if (const auto *d = dynamic_cast<const Tzu_DragButton *>(&w))
    return d->State != 1;
  // The notice marquee scrolls in the frame's step; its place on the line
  // is in the look.
  if (typeid(w) == typeid(Tmox_ImportantMes))
    return true;
  // The control bar's clock and calendar are in the look; a battle's
  // counters and timers run as it paints.
  if (typeid(w) == typeid(Tzu_ControlForm))
    return !CurrentBattle().exists;
  return false;
}

// What the control bar shows from the clocks: the local time's minute and
// the scene's calendar.
uint64_t FrameRestClockLook() {
  const TimeParts t = DecodeTime(Now());
  GameCalendar cal;
  const bool calendar = CurrentGameCalendar(cal);
  uint64_t look = static_cast<uint64_t>(t.hour) * 60 + static_cast<uint64_t>(t.min);
  if (calendar)
    look = RestLookMix(look, static_cast<uint64_t>(cal.year) << 40 | static_cast<uint64_t>(cal.monthIndex) << 32 |
                                 static_cast<uint64_t>(cal.dayIndex) << 16 | static_cast<uint64_t>(cal.period) << 8 |
                                 static_cast<uint64_t>(cal.quarter));
  return look;
}

uint64_t gFrameRestLook = 0;
uint64_t gFrameRestWorldLook = 0;
uint64_t gFrameRestLineLook = 0;
uint64_t gFrameRestMarqueeLook = 0;
bool gFrameRestLookKnown = false;
// The last look found the world's screen quiet with only the world's own
// pieces, the chat's system line or the notice marquee changed: the frame
// may be composed in part, with the bands of the lines that scrolled.
bool gFrameRestPartsOnly = false;
// The last look found the world's screen quiet and only the world's own
// pieces or the scrolling lines changed, if anything: a timed look with an
// area (a caret's blink) may then be composed in part.
bool gFrameRestMayPart = false;
std::vector<TRect> gFrameRestScrolledLines;

// Room around a line's band for glyphs reaching above or below the line.
constexpr int32_t kLineBandMargin = 4;

// The band the chat's system line draws in: from the window's text column
// on its line, as wide as its characters and the window (it reaches beyond
// the window's own bounds).
TRect FrameRestSystemLineBand(const Tzu_NoteForm &n) {
  const int32_t x = n.Left + n.TextLeft, y = n.Top + n.SystemLineTop;
  return {x - kLineBandMargin, y - kLineBandMargin, x + n.CharsPerLine * 8 + n.Width + kLineBandMargin,
          y + n.LineHeight + kLineBandMargin};
}

// The band the notice marquee draws in, on the line its layout puts it
// (empty when it draws nothing there).
TRect FrameRestMarqueeBand(const Tmox_ImportantMes &m) {
  const uint8_t layout = zu_ControlForm ? zu_ControlForm->ChatViewState : 0;
  int32_t y = 0;
  if (layout == 0 && zu_NoteForm2)
    y = zu_NoteForm2->Top - 32 + m.TextY;
  else if (layout == 1)
    y = m.TextY + 568;
  else
    return {};
  const int32_t x = m.Left - 74 + m.TextX;
  return {x - kLineBandMargin, y - kLineBandMargin, x + m.VisibleChars * 8 + m.Width + kLineBandMargin,
          y + m.LineHeight + kLineBandMargin};
}

// The windows' extents found since the frame's look was taken or its hover
// stepped: a frame composed in part asks each window's for every rectangle.
std::vector<std::pair<const Tzu_GrBasic *, TRect>> gFrameRestExtents;

// The windows and everything else but the world look as in the last frame,
// and are quiet: what they cover of the world is what they covered then.
bool gFrameRestWindowsSteady = false;

// The areas of the world the steady windows were found to cover or not,
// while the look and the count of told changes stay what they were.
struct TFrameRestCover {
  uint64_t look = 0;
  uint64_t changes = 0;
  std::vector<std::pair<TRect, bool>> areas;
};
TFrameRestCover gFrameRestCover;

bool FrameRestAreaHidden(const TRect &area) {
  if (!gFrameRestWindowsSteady)
    return false;
  TFrameRestCover &c = gFrameRestCover;
  if (c.look != gFrameRestLook || c.changes != ScreenChangeCount()) {
    c.look = gFrameRestLook;
    c.changes = ScreenChangeCount();
    c.areas.clear();
  }
  for (const auto &[a, covered] : c.areas)
    if (a == area)
      return covered;
  const bool covered = WindowsCoverArea(area);
  c.areas.emplace_back(area, covered);
  return covered;
}

bool FrameRestScreenAtRest() {
  gFrameRestExtents.clear();
  // The news picture, the login window and the quiet world rest; role
  // creation shows its figure in motion.
  const bool world = zu_StageCtrl && zu_StageCtrl->currentStage == stWorld;
  bool quiet = zu_StageCtrl && zu_MenuHandler &&
               (zu_StageCtrl->currentStage == stNews || zu_StageCtrl->currentStage == stLogin ||
                (world && WorldScreenQuiet())) &&
               !GameMasterFlag && !(zu_Cursor && (zu_Cursor->Dragging || zu_Cursor->TimerArmed));
  uint64_t look = 0xCBF29CE484222325ull;
  if (zu_StageCtrl) {
    look = RestLookMix(look, zu_StageCtrl->currentStage);
    look = RestLookMix(look, reinterpret_cast<uintptr_t>(zu_StageCtrl->background.get()));
    look = RestLookMix(look, zu_StageCtrl->connecting);
    look = RestLookMix(look, zu_StageCtrl->roleDataAwaited);
    look = RestLookMix(look, zu_StageCtrl->loginAnswerAwaited);
  }
  look = RestLookMix(look, zu_Commute && zu_Commute->connected);
  // The scrolling lines, which each change only their window.
  uint64_t lineLook = 0, marqueeLook = 0;
  if (world) {
    look = RestLookMix(look, FrameRestClockLook());
    // The control bar's vitals, as it draws them.
    for (int32_t bar = 0; bar < 4; ++bar) {
      const VitalsPair v = OwnVitals(bar);
      look = RestLookMix(look, static_cast<uint64_t>(v.current));
      look = RestLookMix(look, static_cast<uint64_t>(v.maximum));
    }
    look = RestLookMix(look, static_cast<uint32_t>(OwnCondition(23)) | uint64_t{static_cast<uint32_t>(OwnCondition(27))}
                                                                           << 32);
    // The control bar shows the own figure's place.
    if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr)
      look = RestLookMix(look, static_cast<uint32_t>(own->X) | uint64_t{static_cast<uint32_t>(own->Y)} << 32);
    if (zu_NoteForm) {
      look = RestLookMix(look, static_cast<uint32_t>(zu_NoteForm->LineCount) |
                                   uint64_t{static_cast<uint32_t>(zu_NoteForm->TopLine)} << 32);
      // The system line shows its queue from its place; an entry leaves only
      // once scrolled out, and one comes at the queue's end.
      lineLook = RestLookMix(lineLook, static_cast<uint32_t>(zu_NoteForm->ScrollPos) |
                                           uint64_t{static_cast<uint32_t>(zu_NoteForm->SystemQueue.size())} << 32 |
                                           uint64_t{SystemLineSwitchOn()} << 63);
    }
    if (mox_ImportantMes)
      marqueeLook = RestLookMix(marqueeLook, static_cast<uint32_t>(mox_ImportantMes->ScrollPos) |
                                                 uint64_t{static_cast<uint32_t>(mox_ImportantMes->Queue.size())} << 32 |
                                                 uint64_t{mox_ImportantMes->Refilled} << 63);
    if (zu_NoteForm2)
      look = RestLookMix(look, static_cast<uint32_t>(zu_NoteForm2->LineCount) |
                                   uint64_t{static_cast<uint32_t>(zu_NoteForm2->TopLine)} << 32);
  }
  if (zu_LoginForm) {
    look = RestLookMix(look, zu_LoginForm->busy);
    look = RestLookMix(look, static_cast<uint64_t>(zu_LoginForm->pressCount));
    look = RestLookMix(look, zu_LoginForm->lastResult);
    look = RestLookMix(look, static_cast<uint64_t>(zu_LoginForm->focus));
  }
  if (zu_MenuHandler) {
    const Tzu_MenuHandler &m = *zu_MenuHandler;
    for (int32_t i = 0; i < m.Forms.Count(); ++i) {
      const Tzu_GrBasic *w = m.Forms.Get(i);
      if (!w || !w->Visible)
        continue;
      quiet = quiet && FrameRestWindowQuiet(*w);
      look = RestLookMix(look, reinterpret_cast<uintptr_t>(w));
      look = RestLookMix(look, static_cast<uint32_t>(w->Left) | uint64_t{static_cast<uint32_t>(w->Top)} << 32);
      look = RestLookMix(look, static_cast<uint32_t>(w->Width) | uint64_t{static_cast<uint32_t>(w->Height)} << 32);
    }
    look = RestLookMix(look, reinterpret_cast<uintptr_t>(m.Focus));
    look = RestLookMix(look, reinterpret_cast<uintptr_t>(m.Popup));
    look = RestLookMix(look, reinterpret_cast<uintptr_t>(m.Hover));
    look = RestLookMix(look, static_cast<uint32_t>(m.MouseX) | uint64_t{static_cast<uint32_t>(m.MouseY)} << 32);
  }
  const bool others = gFrameRestLookKnown && look == gFrameRestLook;
  // The windows paint as they did: what they cover of the world they still
  // cover.
  gFrameRestWindowsSteady = quiet && others;
  const uint64_t worldLook = world ? WorldScreenLook() : 0;
  const bool lineSame = lineLook == gFrameRestLineLook, marqueeSame = marqueeLook == gFrameRestMarqueeLook;
  const bool same = others && worldLook == gFrameRestWorldLook && lineSame && marqueeSame;
  gFrameRestMayPart = quiet && others && world;
  gFrameRestPartsOnly = gFrameRestMayPart && !same;
  if (!gFrameRestPartsOnly && !(quiet && same))
    FrameRest.wholeCause = !quiet ? wcBusy : !world ? wcOther : wcLook;
  gFrameRestScrolledLines.clear();
  if (!lineSame)
    gFrameRestScrolledLines.push_back(zu_NoteForm ? FrameRestSystemLineBand(*zu_NoteForm) : TRect{});
  if (!marqueeSame)
    gFrameRestScrolledLines.push_back(mox_ImportantMes ? FrameRestMarqueeBand(*mox_ImportantMes) : TRect{});
  gFrameRestLook = look;
  gFrameRestWorldLook = worldLook;
  gFrameRestLineLook = lineLook;
  gFrameRestMarqueeLook = marqueeLook;
  gFrameRestLookKnown = true;
  return quiet && same;
}

// A window's own rectangle and its parts', however deep.
TRect FrameRestWidgetRects(const Tzu_GrBasic &w) {
  TRect r = w.ScreenRect();
  for (int32_t i = 0; i < w.Children.Count(); ++i)
    if (const Tzu_GrBasic *child = w.Children.Get(i))
      r = UnionRect(r, FrameRestWidgetRects(*child));
  return r;
}

// Room around a window for what its pictures and outlined texts reach
// beyond its parts' rectangles.
constexpr int32_t kWindowMargin = 8;

TRect WindowExtentNow(const Tzu_GrBasic &w) {
  constexpr TRect kEverywhere{-32768, -32768, 32767, 32767};
  if (!FrameRestWindowQuiet(w))
    return kEverywhere;
  TRect r = FrameRestWidgetRects(w);
  // The scrolling lines reach beyond their windows. The chat window draws
  // its system line itself only over its background; without it the line is
  // drawn over every window, in every rectangle.
  if (typeid(w) == typeid(Tzu_NoteForm) && static_cast<const Tzu_NoteForm &>(w).BackgroundMode)
    r = UnionRect(r, FrameRestSystemLineBand(static_cast<const Tzu_NoteForm &>(w)));
  else if (typeid(w) == typeid(Tmox_ImportantMes))
    r = UnionRect(r, FrameRestMarqueeBand(static_cast<const Tmox_ImportantMes &>(w)));
  return {r.Left - kWindowMargin, r.Top - kWindowMargin, r.Right + kWindowMargin, r.Bottom + kWindowMargin};
}

} // namespace

TRect FrameRestWindowExtent(const Tzu_GrBasic &w) {
  for (const auto &[window, extent] : gFrameRestExtents)
    if (window == &w)
      return extent;
  const TRect extent = WindowExtentNow(w);
  gFrameRestExtents.emplace_back(&w, extent);
  return extent;
}

void BindFrameRestHooks() {
  WorldAreaHidden = FrameRestAreaHidden;
  FrameRestHooks.stageCoversFrame = [] {
    return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl && ScenePicture &&
           ScenePicture->Pixels && LightMap && LightMap->Pixels;
  };
  FrameRestHooks.screenAtRest = FrameRestScreenAtRest;
  FrameRestHooks.beforeCompose = [] {
    if (zu_MenuHandler)
      zu_MenuHandler->HoverStep();
    // Leaving and entering may change how a window paints.
    gFrameRestExtents.clear();
  };
  FrameRestHooks.afterWindows = [] {
    if (zu_NoteForm && zu_NoteForm->Visible)
      RepeatChatStateNotices(*zu_NoteForm);
  };
  FrameRestHooks.beforeFrame = [] {
    if (zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl)
      zu_SceneCtrl->StepBeforeDraw();
    // The notice marquee and the chat's system line scroll before the
    // windows paint them.
    if (mox_ImportantMes && mox_ImportantMes->StepsWithFrame())
      mox_ImportantMes->Step();
    if (zu_NoteForm && zu_MenuHandler &&
        zu_NoteForm->SystemLineStepsWithFrame(zu_MenuHandler->IsRegistered(zu_NoteForm)))
      zu_NoteForm->StepSystemLine();
    // The steward's talk panel closes a moment after a row's click.
    if (RO_Menu)
      RO_Menu->Step();
  };
  FrameRestHooks.changedRects = [](std::vector<TRect> &rects) {
    if (!gFrameRestMayPart)
      return false;
    if (!WorldChangedRects(rects)) {
      static constexpr TWholeCause kWorldCauses[] = {wcOther, wcOther, wcView, wcGround, wcNewPiece, wcLimits};
      FrameRest.wholeCause = kWorldCauses[static_cast<size_t>(LastWorldWhole())];
      return false;
    }
    for (const TRect &r : gFrameRestScrolledLines) {
      // A line with no band of its own: the whole is composed.
      if (r.IsEmpty()) {
        FrameRest.wholeCause = wcLine;
        return false;
      }
      AddComposedRect(rects, r);
    }
    for (const TRect &r : FrameRest.dueAreas)
      AddComposedRect(rects, r);
    if (!WithinComposedLimits(rects))
      FrameRest.wholeCause = wcLimits;
    return !rects.empty() && WithinComposedLimits(rects);
  };
  FrameRestHooks.uncoveredRects = WorldUncoveredRects;
  FrameRestHooks.compositionBegins = BeginWorldComposition;
  FrameRestHooks.compositionEnded = EndWorldComposition;
  FrameRestHooks.afterStageCompose = [] {
    if (zu_StageCtrl && zu_StageCtrl->currentStage == stWorld && zu_SceneCtrl)
      zu_SceneCtrl->StepAfterDraw();
  };
  // Scripts can wait until the screen rests ("wait rested").
  AddInputScriptState(
      "rested", [] { return FrameRest.lastRested; }, true);
  // ... and until a frame was composed in part ("wait inpart").
  AddInputScriptState(
      "inpart", [] { return FrameRest.lastInPart; }, true);
  // ... and until a frame composed in part had a follower's change in it
  // ("wait followerpart").
  AddInputScriptState(
      "followerpart", [] { return !FrameRest.lastRested && FrameRest.lastInPart && FollowerChangedInPart(); }, true);
  // ... and while the chat's system line scrolls ("wait linerested").
  AddInputScriptState(
      "linerested", [] { return FrameRest.lastRested && zu_NoteForm && !zu_NoteForm->SystemQueue.empty(); }, true);
}

} // namespace zu
