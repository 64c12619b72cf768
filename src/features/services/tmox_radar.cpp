/*
 * Runs two windows: a radar that guides the player to a resource area, and a list of authorised
 * workers that can start the pick of another one. Readings enter through ShowRadarReading, which
 * reuses an open radar, and Paint then works out the sweep, the sounds and which buttons can be
 * used. The answers to claim or give up carry the area of the latest reading. Both windows hang on
 * raw global pointers, which are cleared on closing and again by the destructors.
 */
#include "features/services/tmox_radar.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "data/zu_sound.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"

namespace zu {

Tmox_Radar *mox_Radar = nullptr;
Tmox_PermitWorkerForm *mox_PermitWorkerForm = nullptr;

namespace {

// These values index Pictures, so their order must match the names loaded in the constructor.
enum RadarPicture { kDial = 0, kSweepRed, kSweepGreen, kSweepYellow, kClaimGrey, kGiveUpGrey };

struct TRadarSweep {
  RadarPicture picture;
  uint32_t framePeriod;
  const char *beep;
  uint32_t beepPeriod;
  bool guard;
};

// By distance, 0 (the resource is here) to 5 (far).
constexpr TRadarSweep kRadarSweeps[6] = {
    {kSweepRed, 50, "radars1", 80, false},     {kSweepRed, 80, "radars1", 400, true},
    {kSweepYellow, 160, "radars2", 800, true}, {kSweepYellow, 200, "radars3", 1000, true},
    {kSweepGreen, 280, "radars4", 1500, true}, {kSweepGreen, 330, "radars5", 2000, true}};

// Where the mark of direction 1..8 stands inside the radar.
constexpr int32_t kRadarMarks[8][2] = {{28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}};

// The dial strip holds the centre picture as frame 0 and the direction marks as frames 1 to 8,
// each 41 wide.
constexpr int32_t kDialFrame = 41, kSweepWidth = 93, kSweepHeight = 94;

} // namespace

Tmox_Radar::Tmox_Radar() {
  SetBounds(690, 344, 101, 102);
  TGuiCanvas &c = GuiCanvas();
  Picture = c.PictureIndex("radar");
  const char *const names[6] = {"radar01", "radarR", "radarG", "radarY", "UnApp", "UnCan"};
  for (std::size_t i = 0; i < Pictures.size(); ++i)
    Pictures[i] = c.PictureIndex(names[i]);
  const bool simplified = IsSimplifiedText(0);
  ClaimButton = formkit::MakeButton<Tzu_Button>(this, 0, 102, 40, 20, simplified ? "AppRes_s" : "AppRes");
  ClaimButton->OnClick = [this] { Claim(); };
  GiveUpButton = formkit::MakeButton<Tzu_Button>(this, 60, 102, 40, 20, simplified ? "CanSer_s" : "CanSer");
  GiveUpButton->OnClick = [this] { GiveUp(); };
  ClaimButton->SetEnabled(true);
  GiveUpButton->SetEnabled(true);
  SetVisible(true);
}

Tmox_Radar::~Tmox_Radar() {
  // CloseAndFree clears the pointer before the queued freeing, so a newer radar may already stand
  // there; only this window's own entry may be cleared.
  if (mox_Radar == this)
    mox_Radar = nullptr;
}

void Tmox_Radar::Open(uint8_t direction) {
  // Direction 3 cuts columns 123 to 163 from the strip and places them at (55, 29). A value
  // outside 1..8 leaves the previous mark in place.
  if (direction >= 1 && direction <= 8) {
    DirectionRect = {direction * kDialFrame, 0, direction * kDialFrame + kDialFrame, kDialFrame};
    DirectionX = kRadarMarks[direction - 1][0];
    DirectionY = kRadarMarks[direction - 1][1];
  }
  formkit::Focus(this);
  formkit::Modal(false, this);
  // Paint shows them again when they may be used.
  ClaimButton->SetVisible(false);
  GiveUpButton->SetVisible(false);
}

namespace {
// 160/2: the area, then 1 to claim it or 2 to give up the search.
void SendRadarAnswer(uint16_t area, uint8_t answer) {
  if (!zu_MsgSender)
    return;
  // Area low byte first, then the answer: claiming area 300 (0x012C) sends 2C 01 01.
  std::string d;
  PutU16LE(d, area);
  d += static_cast<char>(answer);
  zu_MsgSender->SendRadarCommand(d);
}
} // namespace

// Only sends the request; the window stays open until one of the close functions ends it.
void Tmox_Radar::Claim() { SendRadarAnswer(AreaId, 1); }

void Tmox_Radar::GiveUp() { SendRadarAnswer(AreaId, 2); }

// Clearing the pointer first lets a reading that arrives before the queued freeing get a window of
// its own.
void Tmox_Radar::CloseAndFree() {
  if (mox_Radar == this)
    mox_Radar = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::QueueFree(this); // frees this window: nothing may follow
}

void Tmox_Radar::DrawSweep(int32_t picture, uint32_t period) {
  // Six frames run in a loop, 5 going back to 0. Frame 2 covers columns 186 to 278 of the strip.
  if (zu_NowTime - FrameTime > period) {
    FrameTime = zu_NowTime;
    SweepFrame = SweepFrame >= 5 ? 0 : static_cast<uint8_t>(SweepFrame + 1);
  }
  const TRect src{SweepFrame * kSweepWidth, 0, SweepFrame * kSweepWidth + kSweepWidth, kSweepHeight};
  GuiCanvas().DrawPictureRect(picture, true, src, Left + 4, Top + 4);
}

void Tmox_Radar::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // Claiming is possible only at distance 0; otherwise a grey picture takes the button's place.
  if (Distance != 0) {
    c.DrawPicture(Pictures[kClaimGrey], true, Left, Top + 102);
    ClaimButton->SetVisible(false);
  } else {
    ClaimButton->SetVisible(true);
  }
  // Giving up is open at once at distance 0, otherwise only after the waiting time. Each new
  // reading sets OpenTime and so starts the wait again.
  if (Distance != 0 && zu_NowTime - OpenTime <= kGiveUpAfterMs) {
    c.DrawPicture(Pictures[kGiveUpGrey], true, Left + 60, Top + 102);
    GiveUpButton->SetVisible(false);
  } else {
    GiveUpButton->SetVisible(true);
  }
  // The opening flashes come first, and the return holds back sweep and sound until they are done.
  // The direction mark is drawn only in the frame where 400 ms have passed, so it blinks.
  if (SweepCount < kOpeningFlashes) {
    c.DrawPictureRect(Pictures[kDial], true, {0, 0, kDialFrame, kDialFrame}, Left + 29, Top + 31);
    if (zu_NowTime - FrameTime > 400) {
      // BeepTime moves along with each flash, so the first beep waits its full period after the
      // last one.
      FrameTime = BeepTime = zu_NowTime;
      ++SweepCount;
      c.DrawPictureRect(Pictures[kDial], true, DirectionRect, Left + DirectionX, Top + DirectionY);
    }
    return;
  }
  // Distance is checked when a reading arrives; the far row covers the rest.
  const TRadarSweep &s = kRadarSweeps[Distance <= 5 ? Distance : 5];
  // The row for distance 2, for instance, turns the yellow sweep every 160 ms and beeps every 800
  // ms.
  DrawSweep(Pictures[s.picture], s.framePeriod);
  if (zu_NowTime - BeepTime > s.beepPeriod) {
    PlaySoundEffect(s.beep, s.guard);
    BeepTime = zu_NowTime;
  }
}

void Tmox_Radar::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Paint sets the visibility of both buttons, so it must run before the children are rendered.
  Paint();
  RenderChildren(handler);
}

Tmox_PermitWorkerForm::Tmox_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add003");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 205, 0, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  OkButton = formkit::MakeButton<Tzu_Button>(this, 88, 158, 48, 20, IsSimplifiedText(0) ? "home03s" : "home03");
  OkButton->OnClick = [this] { AuthoriseOne(); };
  CloseButton->SetEnabled(true);
  OkButton->SetEnabled(true);
  SetVisible(true);
}

Tmox_PermitWorkerForm::~Tmox_PermitWorkerForm() {
  if (mox_PermitWorkerForm == this)
    mox_PermitWorkerForm = nullptr;
}

void Tmox_PermitWorkerForm::ShowModal() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_PermitWorkerForm::CloseAndFree() {
  WorkerNames.clear();
  if (mox_PermitWorkerForm == this)
    mox_PermitWorkerForm = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::QueueFree(this); // frees this window: nothing may follow
}

void Tmox_PermitWorkerForm::AuthoriseOne() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // A player in a team gets only the note; the target pick is not started.
  if (own && own->Team != nullptr) {
    SystemNote("组队中 无法授权");
  } else if (zu_Cursor) {
    zu_Cursor->SetShape(6);
    // The window closes right after this, so the callback captures nothing of it and goes through
    // the skill window's global pointer, testing it when the target is picked.
    zu_Cursor->BeginTargetPick([] {
      if (mox_HighLevelSkill)
        mox_HighLevelSkill->AuthoriseClickedPlayer();
    });
  }
  CloseAndFree();
}

void Tmox_PermitWorkerForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_PermitWorkerForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  formkit::PutText(kFontSmall, Left + 63, Top + 22, 0, 0x001F, 0, 140, 16, "资源区授权人员");
  for (std::size_t i = 0; i < WorkerNames.size(); ++i) {
    const std::string &name = WorkerNames[i];
    // Names stand 33 pixels apart, the third at 116. The width allows 9 pixels per byte, so a name
    // of 4 bytes gets 36.
    formkit::PutText(kFontSmall, Left + 30, Top + 50 + 33 * static_cast<int32_t>(i), 0, 0x0841, 0,
                     static_cast<int32_t>(name.size()) * 9, 16, name);
  }
  RenderChildren(handler);
}

void ShowRadarReading(const TRadarReading &reading) {
  formkit::EnsureWindow(mox_Radar);
  Tmox_Radar &r = *mox_Radar;
  // The times, distance and area are renewed on each reading, even when the radar is already open,
  // so later answers name the new area.
  r.FrameTime = r.OpenTime = zu_NowTime;
  r.Distance = reading.distance;
  r.AreaId = reading.areaId;
  r.Open(reading.direction);
}

void CloseRadarOnOwnArea(int32_t ownerId, uint16_t areaId) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // Owner and area must both match: another player's claim, or an own area elsewhere, leaves the
  // radar open.
  if (mox_Radar && own && ownerId == own->RoleId && areaId == mox_Radar->AreaId)
    mox_Radar->CloseAndFree();
}

void CloseRadarOnListedAreas(const std::string &records) {
  // Records are 13 bytes, with the owner at byte 2 and the area at byte 6. An incomplete tail is
  // ignored, so 30 bytes hold two records. The pointer is tested in each round because the
  // previous record may have closed the radar.
  for (std::size_t at = 0; mox_Radar && at + 13 <= records.size(); at += 13)
    CloseRadarOnOwnArea(static_cast<int32_t>(GetU32LE(records.data() + at + 2)), GetU16LE(records.data() + at + 6));
}

void ShowAreaWorkerNames(const std::vector<std::string> &names) {
  formkit::EnsureWindow(mox_PermitWorkerForm);
  // A repeated list replaces the names shown, so no one is listed twice.
  mox_PermitWorkerForm->WorkerNames = names;
  mox_PermitWorkerForm->ShowModal();
}

void FreeRadarWindows() {
  // Deletes at once instead of queueing. The list copies both pointers before the loop, and the
  // destructors then clear the globals, so a second call finds nothing to free.
  for (Tzu_Form *w : {static_cast<Tzu_Form *>(mox_Radar), static_cast<Tzu_Form *>(mox_PermitWorkerForm)}) {
    if (!w)
      continue;
    formkit::Modal(false, w);
    formkit::Unregister(w);
    delete w;
  }
}

} // namespace zu
