/*
 * Shows the own character's boarded pets one page at a time and sends the request to claim the one
 * shown. Page serves as the pet's slot number, from 1 to 5, and the pet is read from the role
 * again at each use, so the window keeps no copy of its values. Opening resets the page, the count
 * and the figure before the window takes focus. Fee, tameness and mood are worked out here from
 * the days boarded, and claiming closes the window whether or not the request was sent.
 */
#include "features/pets/tty_petlistform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

Tty_PetListForm *ty_PetListForm = nullptr;

namespace {

using namespace formkit;

// Game time counts quarters: 96 to a day, 30 days to a month, 12 months to a year, so a year has
// 360 days.
constexpr uint32_t kQuartersPerYear = 34560, kQuartersPerMonth = 2880, kQuartersPerDay = 96;
constexpr const char *kPeriodNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
constexpr uint16_t kPetListLabel = 0xFFE0, kPetListValue = 0xFFFF;

// The figure's offset from its place, per figure id.
TPoint PetListFigureOffset(int32_t figure) {
  static constexpr int32_t kOffsets[18][2] = {{0, -3},   {2, 5},   {6, 7},  {7, 11},  {0, 1},  {4, 2},
                                              {8, -10},  {4, -26}, {5, 0},  {6, 16},  {2, 23}, {8, -10},
                                              {-3, -12}, {4, -10}, {2, 18}, {2, -13}, {5, -3}, {5, 10}};
  // Ids 20501 to 20518 map to table places 0 to 17; other figures are drawn without an offset.
  if (figure < 20501 || figure > 20518)
    return {0, 0};
  const auto &o = kOffsets[figure - 20501];
  return {o[0], o[1]};
}

// Slots count from 1. A non-null result only means that the slot number is valid: the slot may
// still be empty, which Present tells.
const TRolePet *PetOfSlot(int32_t slot) {
  if (!zu_Role || slot < 1 || slot > 5)
    return nullptr;
  return &zu_Role->Pets[slot];
}

} // namespace

// Years count from 0, months and days from 1. For t = 37540 the year is 1, the 2980 quarters left
// give month 2, and 37540 % 2880 = 100 gives day 2. Taking the day straight from t works because a
// year is a whole number of months.
TGameDate GameTimeToDate(uint32_t t) {
  TGameDate d;
  d.Year = static_cast<int32_t>(t / kQuartersPerYear);
  // Times from 256 * 34560 = 8847360 on throw, and the exception passes through GameTimeText and
  // DaysBoarded to their callers.
  if (d.Year >= 256)
    throw ERangeError("game year " + std::to_string(d.Year));
  d.Month = static_cast<int32_t>(t % kQuartersPerYear / kQuartersPerMonth) + 1;
  d.Day = static_cast<int32_t>(t % kQuartersPerMonth / kQuartersPerDay) + 1;
  return d;
}

std::string TwoDigitText(int32_t n) { return (n < 10 ? " " : "") + IntToStr(n); }

std::string GameTimeText(uint32_t t, int32_t mode) {
  const TGameDate d = GameTimeToDate(t);
  const int32_t quarterOfDay = static_cast<int32_t>(t % kQuartersPerDay);
  // A day has 12 periods of 8 quarters: quarter 77 of the day is period 9, quarter 5, written
  // 酉时5刻. Both count from 0.
  const int32_t period = quarterOfDay / 8, quarter = quarterOfDay % 8;
  const std::string monthDay = TwoDigitText(d.Month) + "月" + TwoDigitText(d.Day) + "日";
  switch (mode) {
  case 1:
    return monthDay;
  case 2:
    return IntToStr(d.Year);
  case 3:
    return TwoDigitText(d.Month);
  case 4:
    return TwoDigitText(d.Day);
  case 5:
    return TwoDigitText(period);
  case 6:
    return TwoDigitText(quarter);
  default:
    return monthDay + kPeriodNames[period] + "时" + IntToStr(quarter) + "刻";
  }
}

// Subtracts the dates with borrowing and ignores the time of day. From year 1, month 12, day 28 to
// year 2, month 1, day 3, the day becomes 33 and the month 0, then the month 12 and the year 1,
// which leaves 5 days. Days must come first, since their borrow can force one from the year.
int32_t DaysBoarded(uint32_t boarded, uint32_t now) {
  const TGameDate b = GameTimeToDate(boarded);
  TGameDate n = GameTimeToDate(now);
  if (n.Day < b.Day) {
    n.Day += 30;
    n.Month -= 1;
  }
  if (n.Month < b.Month) {
    n.Month += 12;
    n.Year -= 1;
  }
  // After the borrowing, a boarding date later than now always shows up as a smaller year, so this
  // one test covers later days and months too.
  if (n.Year < b.Year)
    return -1;
  return (n.Year - b.Year) * 360 + (n.Month - b.Month) * 30 + (n.Day - b.Day);
}

Tty_PetListForm::Tty_PetListForm() {
  SetBounds(100, 60, 599, 422);
  picture_ = GuiCanvas().PictureIndex("alf001");
  CloseButton = formkit::MakeShownButton<Tzu_CloseButton>(this, 552, 30, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Modal(false, this); };
  struct Place {
    Tzu_Button **button;
    int32_t x, y, w, h;
    const char *picture;
  };
  const Place places[] = {{&ClaimButton, 165, 350, 56, 30, "saf001"},
                          {&CancelButton, 365, 350, 56, 30, "saf002"},
                          {&PrevButton, 30, 310, 25, 25, "map011"},
                          {&NextButton, 545, 310, 25, 25, "map012"}};
  // The loop fills the button members through their addresses, so the click handlers can only be
  // set after it.
  for (const Place &p : places) {
    *p.button = MakeButton<Tzu_Button>(this, p.x, p.y, p.w, p.h, p.picture);
    (*p.button)->Visible = true;
    (*p.button)->Enabled = true;
  }
  ClaimButton->OnClick = [this] { ClaimClick(); };
  CancelButton->OnClick = [this] { CancelClick(); };
  PrevButton->OnClick = [this] { PrevClick(); };
  NextButton->OnClick = [this] { NextClick(); };
}

Tty_PetListForm::~Tty_PetListForm() {
  // Clears the global only when it points to this window, so destroying another instance leaves it
  // valid.
  if (ty_PetListForm == this)
    ty_PetListForm = nullptr;
}

void Tty_PetListForm::ResetState() {
  Page = 1;
  Count = 0;
  for (int32_t k = 1; k <= 5; ++k)
    if (const TRolePet *pet = PetOfSlot(k); pet && pet->Present == 1)
      ++Count;
  const TRolePet *first = PetOfSlot(1);
  FigureId = first && first->Present != 0 ? Tzu_Role::PetSpeciesToFigure(first->Species) : 0;
  FrameDelay = 150;
  Anim = TPetFigureAnim{};
  Anim.LastStep = zu_NowTime;
  Direction = 5;
}

void Tty_PetListForm::Open() {
  ResetState();
  Focus(this);
  Modal(true, this);
}

void Tty_PetListForm::Close() {
  Modal(false, this);
  QueueHide(this);
}

// Gives -1 both for a slot without data and for a boarding date after today; the fee and the gains
// pass that -1 on.
int32_t Tty_PetListForm::ShownDays() const {
  const TRolePet *pet = PetOfSlot(Page);
  if (!pet)
    return -1;
  return DaysBoarded(static_cast<uint32_t>(pet->BoardingTime), GameKe);
}

// Ten per day boarded: 7 days cost 70, and a pet claimed on the day it was boarded costs 0.
int32_t Tty_PetListForm::ClaimFee() const {
  const int32_t days = ShownDays();
  return days < 0 ? -1 : days * 10;
}

int32_t Tty_PetListForm::TamenessGain() const {
  const int32_t days = ShownDays();
  return days < 0 ? -1 : std::min(days, 50);
}

int32_t Tty_PetListForm::MoodGain() const {
  const int32_t days = ShownDays();
  return days < 0 ? -1 : std::min(days, 65);
}

int32_t Tty_PetListForm::ShownTameness() const {
  const TRolePet *pet = PetOfSlot(Page);
  if (!pet)
    return 0;
  // The gain only lifts tameness up to 50: 45 with 10 days shows 50, while 60 stays 60 however
  // long the pet was boarded.
  if (pet->Tameness > 49)
    return pet->Tameness;
  // A boarding time after the current day gains nothing.
  return std::min(pet->Tameness + std::max(TamenessGain(), 0), 50);
}

int32_t Tty_PetListForm::ShownMood() const {
  const TRolePet *pet = PetOfSlot(Page);
  if (!pet)
    return 0;
  // Works like tameness with a limit of 65: 60 with 3 days shows 63, with 20 days 65.
  if (pet->Mood > 64)
    return pet->Mood;
  return std::min(pet->Mood + std::max(MoodGain(), 0), 65);
}

void Tty_PetListForm::ClaimClick() {
  const int32_t fee = ClaimFee();
  // A fee of -1 skips the money check. It is tested first because the cast would turn it into
  // 4294967295, which no balance below that could meet.
  if (fee == -1 || (zu_Role && zu_Role->Money >= static_cast<uint32_t>(fee))) {
    if (zu_MsgSender)
      zu_MsgSender->SendClaimPetFromList(Page);
  } else {
    SystemNote("银两不足,无法领取Q宝");
  }
  Close();
}

void Tty_PetListForm::PrevClick() {
  if (Page > 1)
    --Page;
  if (const TRolePet *pet = PetOfSlot(Page))
    FigureId = Tzu_Role::PetSpeciesToFigure(pet->Species);
}

void Tty_PetListForm::NextClick() {
  // With no pets counted, Page stays 1. FigureId is held apart from the page, so each page change
  // must set it again.
  if (Page < Count)
    ++Page;
  if (const TRolePet *pet = PetOfSlot(Page))
    FigureId = Tzu_Role::PetSpeciesToFigure(pet->Species);
}

void Tty_PetListForm::DrawPetFigure() {
  const TRolePet *pet = PetOfSlot(Page);
  if (!pet || FigureId <= 0)
    return;
  FrameDelay = PetFrameDelay(pet->Health, pet->Emotion);
  Anim.Step(zu_NowTime, FrameDelay);
  const TPoint d = PetListFigureOffset(FigureId);
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function that draws the figure.
  zu::DrawPetFigure(Left + 370 + d.X, Top + 222 + d.Y, FigureId, Anim.Frame, Direction);
}

void Tty_PetListForm::Paint() {
  const TRolePet *pet = PetOfSlot(Page);
  // An empty slot draws nothing at all, not even the window's background.
  if (Page == 0 || !pet || pet->Present == 0)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  const int32_t n = static_cast<int32_t>(pet->Name.size());
  // Centres the name in a field of 168 pixels from x 290, at 14 pixels per byte: 6 bytes take 84,
  // so the text starts at 332. Names over 12 bytes begin left of the field.
  canvas.DrawText(kFontLarge, Left + 290 + (168 - 14 * n) / 2, Top + 275, 1, 0x07FF, 0, 24 * std::max(n, 1), 24,
                  pet->Name, true);
  DrawAt(*this, 206, 44, "请选择你要领取的Q宝", 0xFD55, 228);
  DrawAt(*this, 488, 90, IntToStr(Page) + "/" + IntToStr(Count), 0x07E0, 100);

  // The emotion row follows the mood after the boarding gain, not the pet's stored emotion.
  const int32_t mood = ShownMood();
  const uint8_t emotion = PetEmotionFromMood(mood);
  const struct {
    int32_t y;
    const char *label;
    std::string value;
    uint16_t colour;
  } rows[] = {{95, "驯服度", IntToStr(ShownTameness()), kPetListValue},
              {115, "成长值", IntToStr(pet->Growth), kPetListValue},
              {135, "饱食度", IntToStr(pet->Satiety), kPetListValue},
              {155, "疲劳值", IntToStr(pet->Fatigue), kPetListValue},
              {175, "学习力", IntToStr(pet->Learning), kPetListValue},
              {195, "力量", IntToStr(pet->Strength), kPetListValue},
              {215, "体能", IntToStr(pet->Stamina), kPetListValue},
              {235, "速度", IntToStr(pet->Speed), kPetListValue},
              {255, "情绪", PetEmotionText(emotion), PetEmotionColour(emotion)},
              {275, "状态", pet->Health == 1 ? "生病" : "正常", pet->Health == 1 ? colours::kRed : kPetListValue},
              {295, "成长点数", IntToStr(pet->GrowthPoints), kPetListValue}};
  for (const auto &r : rows) {
    const int32_t chars = static_cast<int32_t>(std::char_traits<char>::length(r.label)) / 2;
    DrawAt(*this, 80, r.y, r.label, kPetListLabel, 24 * chars);
    // The last row has the only label of four characters, so its value starts 20 pixels further
    // right.
    DrawAt(*this, r.y == 295 ? 160 : 140, r.y, r.value, r.colour, 120);
  }
  DrawAt(*this, 280, 95, "寄养时间", kPetListLabel, 96);
  DrawAt(*this, 360, 95, GameTimeText(static_cast<uint32_t>(pet->BoardingTime), 1), kPetListValue, 120);
  DrawAt(*this, 280, 115, "领取金额", kPetListLabel, 96);
  DrawAt(*this, 360, 115, IntToStr(ClaimFee()), kPetListValue, 120);
  DrawPetFigure();
}

void Tty_PetListForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenBoardedPets() { formkit::EnsureWindow(ty_PetListForm).Open(); }

} // namespace zu
