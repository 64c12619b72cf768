/*
 * Reads a list of children from a payload and either shows them one at a time with an animated
 * figure, or passes those of stage 5 to a list window. ShowChild prepares the texts and sets up
 * the figure for the child at Current. Paint calls Animate, which moves the figure through its
 * states by comparing zu_NowTime with stored clocks, while ChooseNextMove supplies the targets.
 * Visit times come separately through SetVisitTimes and are matched by child id, so they may
 * arrive before or after a child is shown.
 */
#include "features/social/trav_viewchild.h"

#include <bit>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "features/social/trav_school_kit.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_listunit.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "res/tmainrole.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_ViewChild *Rav_ViewChild = nullptr;

namespace {

using namespace formkit;

constexpr std::array<std::array<int16_t, 2>, 6> kStageOneWaypoints{
    {{50, 175}, {181, 175}, {50, 252}, {181, 252}, {50, 326}, {181, 326}}};

std::string VcVisitDate(double t) {
  const DateParts d = DecodeDate(t);
  const TimeParts h = DecodeTime(t);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%u/%u/%u,%02u:%02u", d.year, d.month, d.day, h.hour, h.min);
  return buf;
}

// 16 counts as 100 %, and the division drops the remainder: 8 gives 50 % and 5 gives 31 %.
std::string VcIntimacyText(uint8_t sixteenths) { return IntToStr(sixteenths * 100 / 16) + " %"; }

} // namespace

TRav_ViewChild::TRav_ViewChild() {
  SetBounds(180, 70, 500, 399);
  SetBorderWidth(0);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("clrball3");
  PanelPicture = c.PictureIndex("clrball4");
  FramePicture = c.PictureIndex("lote02");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 474, 9, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  PrevButton = MakeButton<Tzu_Button>(this, 50, 320, 25, 25, "map011");
  PrevButton->OnClick = [this] { ShowPrevious(); };
  NextButton = MakeButton<Tzu_Button>(this, 160, 320, 25, 25, "map012");
  NextButton->OnClick = [this] { ShowNext(); };
}

TRav_ViewChild::~TRav_ViewChild() {
  if (Rav_ViewChild == this)
    Rav_ViewChild = nullptr;
}

bool TRav_ViewChild::Open(uint8_t choice, const std::string &payload) {
  std::vector<TChildRecord> records;
  // An empty payload counts as a list of none and leads to the message chosen below.
  if (!payload.empty()) {
    const std::size_t count = static_cast<uint8_t>(payload[0]);
    // The records must all be there: a cut list closes without a line.
    if (1 + count * kRecordSize > payload.size()) {
      Close();
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // The fields read span bytes 0 to 62: three names of a length byte and up to 16 bytes start
      // at 10, 27 and 44, and the two intimacies follow at 61 and 62.
      const std::string r = payload.substr(1 + i * kRecordSize, kRecordSize);
      const auto *b = reinterpret_cast<const uint8_t *>(r.data());
      TChildRecord c;
      c.Id = GetU16LE(b);
      c.Guardian = b[2];
      c.Sex = b[3];
      c.Stage = b[4];
      c.ListFlag = b[5];
      c.Birthday = GetU32LE(b + 6);
      c.Name = schoolkit::ShortAt(r, 10, 16);
      c.Father = schoolkit::ShortAt(r, 27, 16);
      c.Mother = schoolkit::ShortAt(r, 44, 16);
      c.FatherIntimacy = b[61];
      c.MotherIntimacy = b[62];
      records.push_back(c);
    }
  }
  const char *none = choice == 1 ? "目前没有未成年小孩可以探视" : "目前没有成年小孩可以领回";
  if (choice == 1) {
    // Here a child of stage 5 is left out only when both intimacies reach 16: with 16 and 12 it
    // becomes stage 4 and stays on the list. The other choice below takes stage 5 as it came.
    for (TChildRecord &c : records)
      if (c.Stage == 5 && (c.FatherIntimacy < 16 || c.MotherIntimacy < 16))
        c.Stage = 4;
    for (const TChildRecord &c : records)
      if (c.Stage != 5)
        Children.push_back(c);
    if (Children.empty()) {
      SystemNote(none);
      Close();
      return false;
    }
    Current = 0;
    ShowChild();
    Focus(this);
    Modal(true, this);
    PrevButton->Visible = false;
    NextButton->Visible = Children.size() > 1;
    return true;
  }
  std::string text;
  // Each entry is a flag, an id and a name, each led by the separator: a set flag and id 7 give
  // @#@1@#@7@#@ and then the name.
  for (const TChildRecord &c : records)
    if (c.Stage == 5)
      text += "@#@" + std::string(c.ListFlag ? "1" : "0") + "@#@" + IntToStr(c.Id) + "@#@" + c.Name;
  if (text.empty())
    SystemNote(none);
  Close();
  if (!text.empty())
    OpenListWindowForReply(255, 117, text);
  return false;
}

std::string TRav_ViewChild::ParentCall() const { return zu_Role && zu_Role->Sex == 1 ? "Pa..Pa.." : "Ma..Ma.."; }

void TRav_ViewChild::ShowChild() {
  const TChildRecord &c = Children.at(static_cast<std::size_t>(Current));
  const int32_t stage = c.Stage;
  // Stage 1 shares figure 10590. Stages 2 to 4 give 10594 to 10596 for sex 2 and 10591 to 10593
  // otherwise; Animate and ChooseNextMove go by these ids.
  if (c.Sex == 2)
    FigureId = stage == 1 ? 10590 : 10592 + stage;
  else
    FigureId = 10589 + stage;
  SexText = c.Sex == 1 ? "男" : c.Sex == 2 ? "女" : "";
  X = stage == 1 ? 120 : 115;
  Y = stage == 2 ? 270 : 260;
  if (stage == 1) {
    Waypoints = kStageOneWaypoints;
  } else if (stage == 2) {
    for (auto &w : Waypoints)
      w = {static_cast<int16_t>(55 + Random(430)), 417};
  }
  Speech = ParentCall();
  Pose = 1;
  Hidden = false;
  // Stage 4 keeps the old target, as Animate counts no turns for its figures and lets them go on
  // turning.
  SpinTarget = stage <= 2 ? 1 + Random(3) : stage == 3 ? 1 + Random(5) : SpinTarget;
  if (stage == 4) {
    if (c.Sex == 1) {
      Pose = 2;
      Speech = "我要做一位大侠";
    } else {
      Speech = "我是一个乖乖女";
    }
  }
  GuardianText = c.Guardian == 1 ? c.Mother : c.Father;
  // A birthday out of range leaves its line blank instead of breaking off the display.
  try {
    BirthdayText = MenuGameTimeText(c.Birthday);
  } catch (const ERangeError &) {
    BirthdayText.clear();
  }
  FatherIntimacyText = VcIntimacyText(c.FatherIntimacy);
  MotherIntimacyText = VcIntimacyText(c.MotherIntimacy);
  FatherVisitText = VisitTimeText(1, c.Id);
  MotherVisitText = VisitTimeText(2, c.Id);
  SpinDone = false;
  SpinCount = 0;
  PickRunPoints();
  FrameCounter = 0;
  State = kSpinning;
  LastWaypoint = 0;
  // The clocks start again from now, so time spent on the last child does not turn the new one at
  // once.
  SpinClock = FrameClock = zu_NowTime;
}

void TRav_ViewChild::ShowPrevious() {
  if (Current > 0) {
    --Current;
    ShowChild();
  }
  NextButton->Visible = true;
  if (Current == 0)
    PrevButton->Visible = false;
}

void TRav_ViewChild::ShowNext() {
  if (Current + 1 < static_cast<int32_t>(Children.size())) {
    ++Current;
    ShowChild();
  }
  PrevButton->Visible = true;
  if (Current + 1 >= static_cast<int32_t>(Children.size()))
    NextButton->Visible = false;
}

void TRav_ViewChild::SetVisitTimes(const std::string &payload) {
  if (!payload.empty()) {
    const std::size_t count = static_cast<uint8_t>(payload[0]);
    // Only whole records are read.
    const std::size_t whole = std::min(count, (payload.size() - 1) / kTimeRecordSize);
    // The new list replaces the old one; an empty payload keeps the old times and only refreshes
    // the texts.
    Visits.clear();
    for (std::size_t i = 0; i < whole; ++i) {
      const auto *b = reinterpret_cast<const uint8_t *>(payload.data() + 1 + i * kTimeRecordSize);
      TVisitTime v;
      v.Id = GetU16LE(b);
      v.Father = std::bit_cast<double>(GetU64LE(b + 2));
      v.Mother = std::bit_cast<double>(GetU64LE(b + 10));
      Visits.push_back(v);
    }
  }
  if (!Children.empty()) {
    const uint16_t id = Children.at(static_cast<std::size_t>(Current)).Id;
    FatherVisitText = VisitTimeText(1, id);
    MotherVisitText = VisitTimeText(2, id);
  }
}

std::string TRav_ViewChild::VisitTimeText(int32_t parent, uint16_t childId) const {
  for (const TVisitTime &v : Visits)
    if (v.Id == childId) {
      const double t = parent == 1 ? v.Father : v.Mother;
      // A time below 1.0 means no visit yet. An id not in the list gives an empty text instead, so
      // unknown and never stay apart.
      return t >= 1.0 ? VcVisitDate(t) : "没有探视过";
    }
  return std::string();
}

void TRav_ViewChild::PickRunPoints() {
  // Five of the ten draws are even, so both routes are equally likely. ChooseNextMove adds 50 to
  // each y, which puts the last point at 639, below the 399-high window.
  if ((1 + Random(10)) % 2 == 0)
    RunPoints = {{{30, 0}, {500, 0}, {550, 589}}};
  else
    RunPoints = {{{480, 0}, {0, 0}, {0, 589}}};
}

void TRav_ViewChild::ShowSpeech(const std::string &text) {
  Speech = text;
  SpeechShown = true;
  SpeechClock = zu_NowTime;
}

void TRav_ViewChild::StopAndAsk() {
  State = kAsking;
  Pose = 2;
  AskClock = zu_NowTime;
  if (FigureId == 10590)
    ShowSpeech("我要喝Ne..Ne..");
  else if (FigureId == 10591 || FigureId == 10594)
    ShowSpeech("我要学英文");
}

void TRav_ViewChild::ChooseNextMove() {
  const auto pickWaypoint = [this] {
    int32_t w = LastWaypoint;
    // Draws again until the number differs from the last, so the same waypoint is not picked twice
    // running; LastWaypoint 0 leaves all six open.
    while (w == LastWaypoint)
      w = 1 + Random(6);
    LastWaypoint = w;
    TargetX = Waypoints[static_cast<std::size_t>(w - 1)][0];
    TargetY = Waypoints[static_cast<std::size_t>(w - 1)][1];
  };
  if (FigureId == 10590) {
    // Figure 10590 makes five waypoint walks, then five free walks, the fifth of which sets
    // RunningOff. The next three calls run the legs of RunPoints and the fourth hides it. Walks
    // stays at 5, so after coming back it goes straight to free walks.
    if (Walks < 5) {
      pickWaypoint();
      ++Walks;
    } else if (!RunningOff) {
      TargetX = 11 + Random(480);
      TargetY = 61 + Random(379);
      if (++Wanders >= 5) {
        RunningOff = true;
        Wanders = 0;
      }
    } else {
      ++RunStep;
      if (RunStep >= 4) {
        RunningOff = false;
        Hidden = true;
        HideClock = zu_NowTime;
        State = kGone;
        return;
      }
      // The last leg is run at fifteen times the usual speed with a sound; the kGone state puts
      // Speed back to 100.
      if (RunStep == 3) {
        Speed = 1500;
        PlaySoundEffect("sg09", false);
      } else {
        Speed = 100;
      }
      TargetX = RunPoints[static_cast<std::size_t>(RunStep - 1)][0];
      TargetY = RunPoints[static_cast<std::size_t>(RunStep - 1)][1] + 50;
    }
  } else if (FigureId == 10591 || FigureId == 10594) {
    pickWaypoint();
  } else {
    return;
  }
  // Animate works out each position from this start point and clock, not step by step, so they
  // must be set together with a new target.
  StartX = X;
  StartY = Y;
  Facing = MenuDirection8(X, Y, TargetX, TargetY);
  Pose = 1;
  WalkClock = zu_NowTime;
}

void TRav_ViewChild::Animate() {
  const uint32_t now = zu_NowTime;
  if (now - FrameClock > 80) {
    FrameClock = now;
    FrameCounter = FrameCounter >= 7 ? 0 : FrameCounter + 1;
  }
  if (SpeechShown && now - SpeechClock > 3000)
    SpeechShown = false;
  switch (State) {
  case kSpinning:
    if (now - SpinClock > 800) {
      SpinClock = now;
      Facing = Facing >= 7 ? 0 : Facing + 1;
      // A turn is counted only when Facing passes from 7 back to 0.
      if (Facing != 0)
        break;
      if ((FigureId == 10590 || FigureId == 10591 || FigureId == 10594) && !SpinDone) {
        if (++SpinCount >= SpinTarget) {
          SpinDone = true;
          ChooseNextMove();
          State = kWalking;
        }
      } else if (FigureId == 10592 || FigureId == 10595) {
        // These stage 3 figures never walk: after their last turn they rest facing 4, in a state
        // that Animate leaves alone.
        if (++SpinCount >= SpinTarget) {
          Pose = 2;
          State = kResting;
          Facing = 4;
          ShowSpeech("转得好累，不想转啦！");
        }
      }
    }
    break;
  case kAsking:
    if (now - AskClock > 3000) {
      Facing = 3 + Random(3);
      ChooseNextMove();
      State = kWalking;
      Speech = ParentCall();
    }
    break;
  case kWalking: {
    const int64_t dx = TargetX - StartX, dy = TargetY - StartY;
    // A target equal to the start counts as reached, which also keeps a zero distance out of the
    // division.
    bool over = dx == 0 && dy == 0;
    if (!over) {
      const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      const double t = static_cast<double>(now - WalkClock);
      // Speed 100 covers one pixel in 20 units of zu_NowTime: dx 120, dy 0 and 400 units give 120
      // * 100 * 400 / (120 * 2000) = 20 pixels.
      int32_t x = StartX + static_cast<int32_t>(dx * Speed * t / (distance * 2000));
      const int32_t y = StartY + static_cast<int32_t>(dy * Speed * t / (distance * 2000));
      if ((x + y) % 2 != 0)
        ++x;
      // The clamp stops the figure exactly at the target whichever way it goes, even after the
      // nudge to an even x + y, so the equality test below is met.
      X = dx >= 0 ? std::min(x, TargetX) : std::max(x, TargetX);
      Y = dy >= 0 ? std::min(y, TargetY) : std::max(y, TargetY);
      over = X == TargetX && Y == TargetY;
    }
    if (over) {
      // Draws 3, 6 and 9 of ten stop to ask, but not during a run, which goes on to its end
      // unbroken.
      if ((1 + Random(10)) % 3 == 0 && !RunningOff)
        StopAndAsk();
      else
        ChooseNextMove();
    }
    break;
  }
  case kGone:
    if (now - HideClock > 5000) {
      // RunStep must be 0 again, or the next run would end at its first step.
      RunStep = 0;
      Wanders = 0;
      RunningOff = false;
      Hidden = false;
      X = 120;
      Y = 260;
      Speed = 100;
      PickRunPoints();
      ChooseNextMove();
      State = kWalking;
      ShowSpeech("好好玩...");
    }
    break;
  default:
    break;
  }
}

void TRav_ViewChild::Close() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_ViewChild);
}

void TRav_ViewChild::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The box is measured from the figure's position. A click in it shows the current words again,
  // or for the first time after ShowChild, which sets them without showing them.
  if (TRect{Left + X - 50, Top + Y - 70, Left + X + 18, Top + Y - 25}.Contains(x, y))
    ShowSpeech(Speech);
}

void TRav_ViewChild::Paint() {
  // The animation advances only when the window is painted, and Render skips that while the window
  // is not visible.
  Animate();
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawPicture(PanelPicture, true, Left + 28, Top + 100);
  c.DrawPicture(FramePicture, true, Left + 225, Top + 45);
  static const char *const kLabels[10] = {"姓名:",
                                          "性别:",
                                          "生日:",
                                          "父亲名字:",
                                          "母亲名字:",
                                          "监护人:",
                                          "父亲对小孩的亲密度:",
                                          "母亲对小孩的亲密度:",
                                          "父亲上次探视时间:",
                                          "母亲上次探视时间:"};
  for (int32_t i = 0; i < 10; ++i)
    DrawAt(*this, 234, 60 + 25 * i, kLabels[i], 0x001F, 250, 30);
  if (Children.empty())
    return;
  const TChildRecord &ch = Children.at(static_cast<std::size_t>(Current));
  // The y values repeat the label rows at 60 + 25 * i, so a moved label needs its value moved too.
  const struct {
    int32_t x, y;
    const std::string &text;
  } values[] = {{276, 60, ch.Name},
                {276, 85, SexText},
                {276, 110, BirthdayText},
                {310, 135, ch.Father},
                {310, 160, ch.Mother},
                {298, 185, GuardianText},
                {394, 210, FatherIntimacyText},
                {394, 235, MotherIntimacyText},
                {370, 260, FatherVisitText},
                {370, 285, MotherVisitText}};
  for (const auto &v : values)
    DrawAt(*this, v.x, v.y, v.text, 0xFFFF, 250, 30);
}

void TRav_ViewChild::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (TRect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  // Drawn after the children, so the figure passes over the buttons and its words come out on top.
  if (!Hidden && mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(Left + X, Top + Y, FigureId, Pose, Facing, FrameCounter, *GuiTarget(),
                                  TRect{0, 0, 800, 600}, 0);
  if (SpeechShown)
    GuiCanvas().DrawText(kFontSmall, Left + X - 20, Top + Y - 100, 0, 0xFFFF, 0, 192, 16, Speech, true);
}

void OpenViewChild(uint8_t choice, const std::string &payload) {
  if (Rav_ViewChild)
    return;
  // The global is set before Open, which may close the window again at once. A payload that comes
  // while the window is open is dropped by the test above.
  Rav_ViewChild = new TRav_ViewChild();
  Register(Rav_ViewChild);
  Rav_ViewChild->Open(choice, payload);
}

} // namespace zu
