// The drawing device's events and the 20 ms frame.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/clock.h"
#include "base/datetime.h"
#include "base/pstring.h"
#include "data/session/frame_clock.h"
#include "data/settings/config.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/tqi_gmform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_demand.h"
#include "platform/loop.h"
#include "platform/screen_rest.h"
#include "platform/system.h"
#include "res/scene_clip.h"
#include "res/zu_graph.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/tping.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/cache_levels.h"
#include "shell/startup/tform1.h"

namespace zu {

uint8_t MemoryLevel = 0;
uint8_t VideoLevel = 0;

TForm1::TForm1() {
  GameWindowSwitches = &switches;
  CreateDevice();
}

TForm1::~TForm1() {
  if (GameWindowSwitches == &switches)
    GameWindowSwitches = nullptr;
}

void TForm1::CreateDevice() {
  DXDraw1 = std::make_unique<TDXDraw>();
  DXDraw1->OnInitialize = [this] { DXDraw1Initialize(); };
  DXDraw1->OnFinalize = [this] { DXDraw1Finalize(); };
  DXDraw1->OnInitializeSurface = [this] { DXDraw1InitializeSurface(); };
  DXDraw1->OnFinalizeSurface = [this] { DXDraw1FinalizeSurface(); };
  DXTimer1 = std::make_unique<TDXTimer>();
  DXTimer1->Interval = 20;
  DXTimer1->SetEnabled(false);
  DXTimer1->OnTimer = [this](int32_t) { DXTimer1Timer(); };
}

void TForm1::StartDevice() {
  if (!DXDraw1)
    CreateDevice();
  DXDraw1->SetFullScreen(fullScreenMode);
  DXDraw1->SetCaption(caption);
  DXDraw1->Initialize();
}

void TForm1::FinishDevice() {
  if (DXDraw1 && DXDraw1->Initialized())
    DXDraw1->Finalize();
}

bool TForm1::DeviceInitialized() const { return DXDraw1 && DXDraw1->Initialized(); }

void TForm1::SwapUpdater() {
  try {
    static const char *const Markers[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                          "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
    const std::string folder = ClientFolder();
    for (const char *name : Markers)
      if (!FileExists(folder + "ftp\\" + name + ".bmp"))
        return;
    const std::string fresh = folder + "Update.b97";
    const std::string old = folder + "Update.exe";
    if (!FileExists(fresh))
      return;
    // One atomic rename replaces the old updater; when it fails both files
    // stay as they were.
    RenameFile(fresh, old);
  } catch (...) {
  }
}

void TForm1::DXDraw1Initialize() {
  SwapUpdater();
  DXTimer1->SetEnabled(true);
  if (!firstDeviceInitPending)
    return;
  // The back surface is RGB565; a 5-5-5 display does not occur here.
  Display555 = false;
  MemoryLevel = MemoryLevelOf(GlobalMemoryStatus().TotalPhys / 1024);
  if (GameWindowHooks.createLongLivedObjects)
    GameWindowHooks.createLongLivedObjects(MemoryLevel);
}

void TForm1::DXDraw1InitializeSurface() {
  VideoLevel = VideoLevelOf(VideoMemoryFree() / 1024);
  if (GameWindowHooks.createSurfaceObjects)
    GameWindowHooks.createSurfaceObjects(MemoryLevel, VideoLevel);
  if (firstDeviceInitPending) {
    const bool stageCreated = static_cast<bool>(GameWindowHooks.createGuiAndStage);
    if (stageCreated)
      GameWindowHooks.createGuiAndStage();
    firstDeviceInitPending = false;
    // The stage entered just now has loaded its pictures onto this device:
    // restoring them would decode the same files a second time.
    if (stageCreated)
      return;
  }
  // A stage picture that cannot be restored leaves that picture out; the
  // device itself is ready.
  try {
    if (GameWindowHooks.restoreStageSurfaces)
      GameWindowHooks.restoreStageSurfaces();
  } catch (const std::exception &e) {
    WriteErrorLog(std::string("restore stage pictures: ") + e.what());
  }
}

void TForm1::DXDraw1FinalizeSurface() {
  if (GameWindowHooks.freeSurfaceObjects)
    GameWindowHooks.freeSurfaceObjects();
}

namespace {
bool Call(const std::function<bool()> &f) { return f && f(); }
void Call(const std::function<void()> &f) {
  if (f)
    f();
}
} // namespace

namespace {
// The smallest rectangle holding every pixel in which two frames of one
// size differ; empty when they are alike (or of other sizes).
TRect DifferingRect(const SurfaceView &a, const SurfaceView &b) {
  if (a.width != b.width || a.height != b.height)
    return {};
  int32_t top = -1, bottom = -1, left = a.width, right = -1;
  for (int32_t y = 0; y < a.height; ++y) {
    const uint16_t *p = a.row(y), *q = b.row(y);
    if (std::memcmp(p, q, static_cast<size_t>(a.width) * 2) == 0)
      continue;
    if (top < 0)
      top = y;
    bottom = y;
    for (int32_t x = 0; x < a.width; ++x)
      if (p[x] != q[x]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  }
  return top < 0 ? TRect{} : TRect{left, top, right + 1, bottom + 1};
}

// A frame that would have rested, composed all the same: it must show what
// the screen already shows.
void CheckRestedFrame(TDXDraw &display, uint64_t frame) {
  ++FrameRest.restedFrames;
  // Only read: the kept frame offers its pixels through the one view.
  const SurfaceView a = display.Surface()->View();
  const SurfaceView b = const_cast<TDirectDrawSurface &>(display.LastFrame()).View();
  // The rectangle that differs, which names what changed untold.
  const TRect differ = DifferingRect(a, b);
  if (differ.IsEmpty())
    return;
  ++FrameRest.untoldChanges;
  WriteErrorLog(Format("frame %d: the screen changed while at rest (stage %d), columns %d..%d, rows %d..%d",
                       static_cast<int32_t>(frame), GameWindowHooks.currentStage ? GameWindowHooks.currentStage() : -1,
                       differ.Left, differ.Right - 1, differ.Top, differ.Bottom - 1));
}
} // namespace

namespace {
// The frame's composition: the whole (with the stage's and the windows'
// frame steps between and after, unless only compared), or only the
// rectangles the world's changed pieces cover (false, nothing shown yet,
// when the whole must be composed), checked against the whole.
void ComposeWhole(TDXDraw &display, bool frameSteps) {
  // Every window paints and tells its timed looks again.
  ClearScreenChangeTimes();
  Call(FrameRestHooks.compositionBegins);
  // A stage that composes the whole frame overwrites the clear anyway.
  if (!Call(FrameRestHooks.stageCoversFrame))
    display.Surface()->Fill(0);
  Call(GameWindowHooks.stageDraw);
  Call(FrameRestHooks.compositionEnded);
  if (frameSteps)
    Call(FrameRestHooks.afterStageCompose);
  Call(GameWindowHooks.paintWindows);
  if (frameSteps)
    Call(FrameRestHooks.afterWindows);
}

bool ComposeInPart(TDXDraw &display, std::vector<TRect> &parts) {
  TDirectDrawSurface &back = *display.Surface();
  Call(FrameRestHooks.compositionBegins);
  // Each rectangle is composed as the whole frame would be, its stage and
  // its windows, with every draw kept inside it. What a changed piece now
  // covers beyond them (moved farther than foreseen) is composed after;
  // anything still missed composes the whole.
  static std::vector<TRect> composed, missing;
  composed.clear();
  for (int round = 0; round < 2 && !parts.empty(); ++round) {
    for (const TRect &r : parts) {
      ScenePictureClip = &r;
      back.SetClipRect(r);
      Call(GameWindowHooks.stageDraw);
      // A stage that could not keep inside the rectangle let the clip go.
      const bool kept = ScenePictureClip != nullptr;
      ScenePictureClip = nullptr;
      if (kept) {
        FramePartRect = &r;
        Call(GameWindowHooks.paintWindows);
        FramePartRect = nullptr;
      }
      back.ResetClipRect();
      if (!kept)
        return false;
      composed.push_back(r);
    }
    missing.clear();
    if (FrameRestHooks.uncoveredRects)
      FrameRestHooks.uncoveredRects(composed, missing);
    parts.swap(missing);
  }
  if (!parts.empty())
    return false;
  parts = composed;
  Call(FrameRestHooks.compositionEnded);
  return true;
}

// A frame whose pixels nothing reads (frames composed on demand) runs all
// that its composition runs, the pictures' use and ageing, the hover and
// the windows' steps included, with every write to the frame clipped away:
// the scene composes as in part with nothing to compose (the figures'
// hover test still looks at the whole frame), the windows and the battle
// paint into an empty clip. Nothing is shown.
void ComposeUnseen(TDXDraw &display) {
  static const TRect nothing{};
  TDirectDrawSurface &back = *display.Surface();
  back.SetClipRect(nothing);
  ClearScreenChangeTimes();
  Call(FrameRestHooks.compositionBegins);
  ScenePictureClip = &nothing;
  Call(GameWindowHooks.stageDraw);
  ScenePictureClip = nullptr;
  Call(FrameRestHooks.compositionEnded);
  // Whatever the stage did with the clip, the windows draw into none.
  back.SetClipRect(nothing);
  Call(FrameRestHooks.afterStageCompose);
  Call(GameWindowHooks.paintWindows);
  Call(FrameRestHooks.afterWindows);
  Call(GameWindowHooks.agePictures);
  Call(GameWindowHooks.paintBattle);
  back.ResetClipRect();
}

// A frame ran unseen since the last one shown: the frame shown is stale, and
// the next one wanted composes whole.
bool gShownStale = false;

bool CheckPartComposedFrame(TDXDraw &display, const std::vector<TRect> &parts, uint64_t frame) {
  // The frame composed in part against the whole composed after it, which
  // then stands.
  static TDirectDrawSurface inPart;
  TDirectDrawSurface &back = *display.Surface();
  if (inPart.Width() != back.Width() || inPart.Height() != back.Height())
    inPart.SetSize(back.Width(), back.Height());
  inPart.Draw(0, 0, back, false);
  // The whole frame finds the hovered object afresh, as after the hover's
  // step: it must find the one the frame composed in part found.
  TObject *const hoverInPart = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (zu_MenuHandler)
    zu_MenuHandler->Hover = nullptr;
  ComposeWhole(display, false);
  if (zu_MenuHandler && zu_MenuHandler->Hover != hoverInPart) {
    ++FrameRest.missedParts;
    WriteErrorLog(Format("frame %d: the frame composed in part found another hovered object than the whole frame",
                         static_cast<int32_t>(frame)));
    return false;
  }
  const TRect differ = DifferingRect(back.View(), inPart.View());
  if (differ.IsEmpty())
    return true;
  ++FrameRest.missedParts;
  std::string composed;
  for (const TRect &r : parts)
    composed += Format(" (%d,%d)-(%d,%d)", r.Left, r.Top, r.Right, r.Bottom);
  WriteErrorLog(Format("frame %d: the frame composed in part missed a change, columns %d..%d, rows %d..%d; composed:",
                       static_cast<int32_t>(frame), differ.Left, differ.Right - 1, differ.Top, differ.Bottom - 1) +
                composed);
  return false;
}
} // namespace

bool WindowsCoverArea(const TRect &area) {
  TDXDraw *display = TDXDraw::Current();
  TDirectDrawSurface *back = display ? display->Surface() : nullptr;
  if (!back || !GameWindowHooks.paintWindows)
    return false;
  const TRect r = IntersectRect(area, back->ClientRect());
  if (r.IsEmpty())
    return true;
  // The frame shown, to be put back; the windows over black.
  static TDirectDrawSurface shown, overBlack;
  for (TDirectDrawSurface *s : {&shown, &overBlack})
    if (s->Width() != r.Width() || s->Height() != r.Height())
      s->SetSize(r.Width(), r.Height());
  shown.Draw(0, 0, r, *back, false);
  back->SetClipRect(r);
  FramePartRect = &r;
  back->FillRect(r, 0x0000);
  GameWindowHooks.paintWindows();
  overBlack.Draw(0, 0, r, *back, false);
  back->FillRect(r, 0xFFFF);
  GameWindowHooks.paintWindows();
  FramePartRect = nullptr;
  const SurfaceView v = back->View(), black = overBlack.View();
  bool covered = true;
  for (int32_t y = 0; y < r.Height() && covered; ++y)
    covered = std::memcmp(black.row(y), v.row(r.Top + y) + r.Left, static_cast<size_t>(r.Width()) * 2) == 0;
  back->Draw(r.Left, r.Top, TRect{0, 0, r.Width(), r.Height()}, shown, false);
  back->ResetClipRect();
  return covered;
}

void TForm1::TransferRelogin() {
  if (!zu_Commute)
    return;
  if (zu_Commute->useSecondSocket && !reloginDone && zu_Commute->gameSocket2 && !zu_Commute->gameSocket2->Active()) {
    zu_Commute->ResetForTransfer();
    Call(GameWindowHooks.resetRequestCounters);
    const std::string account = GameWindowHooks.ownRoleIdText ? GameWindowHooks.ownRoleIdText() : std::string();
    if (GameWindowHooks.connectAndLogin)
      GameWindowHooks.connectAndLogin(account, TransferPassword);
    reloginDone = true;
  }
  if (zu_Commute->transferPending) {
    zu_Commute->useSecondSocket = true;
    zu_Commute->transferPending = false;
  }
}

void TForm1::DXTimer1Timer() {
  // 1-3. clocks and keep-alive
  zu_NowTime = FrameClockFrom(Now(), ClockEpoch);
  const uint32_t frameStart = zu_NowTime;
  ++frameCount;
  ++rateFrames_;
  if (zu_NowTime - rateStart_ >= 1000) {
    frameRate = rateFrames_;
    rateFrames_ = 0;
    rateStart_ = zu_NowTime;
  }
  if (Ping)
    Ping->Tick();
  AdvanceServerClock(zu_NowTime);
  // 4-5. the one re-login after a transfer to another server
  TransferRelogin();
  // 6-7. game-master repeat, the stage's step
  GameMasterRepeat();
  Call(GameWindowHooks.gmRepeat);
  Call(GameWindowHooks.stageStep);
  // 8. drawing
  const bool canDraw = DeviceInitialized();
  if (!fullScreenMode && !canDraw) {
    StartDevice();
    return;
  }
  if (appActive && canDraw && Call(GameWindowHooks.stageStepRan)) {
    // 8a. What the screen shows steps, drawn or not; then a screen at rest
    // is shown as it stands: the frame's logic ran above, the cursor still
    // steps.
    Call(FrameRestHooks.beforeFrame);
    // On the test's clock a frame nothing will read rests or runs unseen.
    const bool wanted = FrameWanted(GetTickCount() + DXTimer1->Interval);
    if (wanted && gShownStale) {
      MarkScreenChanged();
      gShownStale = false;
    }
    const bool rest = FrameMayRest(zu_NowTime);
    if (rest && (!FrameRest.checking || !wanted)) {
      ++FrameRest.restedFrames;
      Call(FrameRestHooks.afterStageCompose);
      Call(FrameRestHooks.afterWindows);
      Call(GameWindowHooks.afterFlip);
      return;
    }
    if (!wanted) {
      Call(FrameRestHooks.beforeCompose);
      ComposeUnseen(*DXDraw1);
      gShownStale = true;
      Call(GameWindowHooks.afterFlip);
      PaceBattleFrame(frameStart);
      return;
    }
    ++FrameRest.composedFrames;
    // Only before a composition: the hover step forgets the hovered control,
    // which the windows' painting finds again, so a resting screen keeps the
    // one its last drawing found and a click still reaches it.
    Call(FrameRestHooks.beforeCompose);
    static std::vector<TRect> parts;
    const bool partsFound = !rest && FrameRest.enabled && FrameRest.partsEnabled && !FrameRest.toldChange &&
                            FrameRestHooks.changedRects && FrameRestHooks.changedRects(parts);
    const bool inPart = partsFound && ComposeInPart(*DXDraw1, parts);
    if (partsFound && !inPart)
      FrameRest.wholeCause = wcClip;
    FrameRest.lastInPart = inPart;
    bool shownInPart = inPart;
    if (inPart) {
      ++FrameRest.partFrames;
      if (FrameRest.checking)
        shownInPart = CheckPartComposedFrame(*DXDraw1, parts, frameCount);
      Call(FrameRestHooks.afterStageCompose);
      Call(FrameRestHooks.afterWindows);
    } else {
      if (!rest)
        ++FrameRest.wholeBy[FrameRest.wholeCause];
      ComposeWhole(*DXDraw1, true);
    }
    Call(GameWindowHooks.agePictures);
    Call(GameWindowHooks.paintBattle);
    if (GameMasterFlag || Call(GameWindowHooks.isGameMaster))
      DrawDebugOverlay();
    if (rest)
      CheckRestedFrame(*DXDraw1, frameCount);
    // A frame composed in part (or composed whole after it alike) differs
    // from the last one only in its rectangles.
    if (shownInPart)
      DXDraw1->Flip(parts);
    else
      DXDraw1->Flip();
    Call(GameWindowHooks.afterFlip);
    PaceBattleFrame(frameStart);
  } else if (Call(GameWindowHooks.fieldBattleScene)) {
    Call(GameWindowHooks.battleStepWithoutDrawing);
  }
}

void TForm1::PaceBattleFrame(uint32_t frameStart) {
  if (Call(GameWindowHooks.fieldBattleScene) && Call(GameWindowHooks.syncBattleMode)) {
    const uint32_t spent = FrameClockFrom(Now(), ClockEpoch) - frameStart;
    if (spent < 25)
      Sleep(25 - spent);
  }
}

void TForm1::GameMasterRepeat() {
  if (!GameMasterFlag)
    return;
  if (!gmTimerRunning) {
    gmTimerStart = zu_NowTime;
    gmTimerRunning = true;
  }
  if (gmRepeatEnabled != 1 || !QI_GMForm)
    return;
  if (QI_GMForm->repeatMinutes <= 0) {
    gmRepeatState = 0;
    return;
  }
  const uint32_t interval = static_cast<uint32_t>(QI_GMForm->repeatMinutes) * 60000u;
  if (TicksPassed(gmTimerStart, zu_NowTime, interval)) {
    gmTimerStart = zu_NowTime;
    if (zu_MsgSender)
      zu_MsgSender->SendGmCommand(QI_GMForm->storedValue, 15);
  }
}

void TForm1::DrawDebugOverlay() {
  // Red, as the overlay was always written.
  DXDraw1->Surface()->TextOut(20, 20, IntToStr(frameRate), RGB565(255, 0, 0));
  Call(GameWindowHooks.drawDebugOverlay);
}

} // namespace zu
