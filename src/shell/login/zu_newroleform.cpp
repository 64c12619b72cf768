/*
 * Runs role creation in two phases selected by mapPhase: the map takes one left press, then the
 * panel is painted and its widgets become usable. Button and slider handlers change plain fields
 * such as values, figure and the enabled flags, and each panel paint copies those fields into the
 * widgets before drawing. OK tests the texts as they would be sent, then the free points, and then
 * asks the stage controller to check the name. The role record is built separately from the same
 * fields, so they must still hold the player's choices when it is called.
 */
#include "shell/login/zu_newroleform.h"

#include <cmath>

#include "base/le.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/zu_datepops.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "shell/login/zu_loginform.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/tform1.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"

namespace zu {

std::unique_ptr<Tzu_NewRoleForm> zu_NewRoleForm;

namespace {

// Left positions of the slider thumbs in window coordinates. Both tracks are 52 pixels long, and
// the constructor gives the sliders the same limits.
constexpr int32_t kFigureStart = 499, kFigureEnd = 551;
constexpr int32_t kPortraitStart = 338, kPortraitEnd = 390;

// Look numbers form two sets, one counted from 1 and one from 128. The number itself tells its
// set, so no separate flag is kept.
int32_t Lowest(uint8_t look) { return look >= 128 ? 128 : 1; }
int32_t FigureMax(uint8_t look) { return look >= 128 ? 134 : 8; }
int32_t PortraitMax(uint8_t look) { return look >= 128 ? 132 : 4; }

// Maps a look number linearly onto a track, rounding down: figure 4 in the range 1 to 8 gives 499
// + 52 * 3 / 7 = 521. max must differ from lowest, or the division fails.
int32_t ThumbFor(int32_t value, int32_t lowest, int32_t max, int32_t start, int32_t end) {
  return start + (end - start) * (value - lowest) / (max - lowest);
}

struct StartPlace {
  int32_t x, y, radius;
  uint16_t map;
};
// The order fixes the place numbers 1 to 4 of StartPlaceAt and must match the highlight pictures
// in Paint. The first map, 1305, is also the default of startMap.
constexpr StartPlace kPlaces[4] = {
    {125, 121, 30, 1305}, {120, 522, 30, 3304}, {742, 87, 50, 2802}, {747, 457, 50, 8105}};

// Zero is tested by itself because the string view below ends before its terminator, so find would
// not report it.
bool IsRefusedNameByte(uint8_t c) {
  if (c == 0 || c == ' ')
    return true;
  static constexpr std::string_view kRefused = "!#$%&()+/<=?[\\]{}";
  return kRefused.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

bool RoleTextBasicRule(const std::string &text) {
  if (text.empty())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint8_t>(text[i]);
    // Skipping the second byte matters because it may lie in the ASCII range and must not be
    // judged as a character. A lead byte at the very end just ends the loop.
    if (c >= 0x80) {
      ++i;
      continue;
    }
    if (c <= 32)
      return false;
  }
  return true;
}

// Walks the text by characters, one or two bytes at a time. An empty text passes, so emptiness has
// to be refused by RoleTextBasicRule.
bool RoleNameCharRule(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x80) {
      // A lead byte without its second byte is refused here, before text[i + 1] is read.
      if (i + 1 >= text.size())
        return false;
      auto t = static_cast<uint8_t>(text[i + 1]);
      if (IsBlankCode(2, c, t) || !IsBig5Pair(text.substr(i, 2)))
        return false;
      // Further codes are refused even when they are valid pairs: all with lead byte A1 or FA, and
      // parts of the C7 and C8 rows. C7 40 gets past this test, while C7 A1 does not.
      if ((c == 0xC7 && t >= 0x89) || (c == 0xC8 && t >= 0x2B && t <= 0xD3) || c == 0xA1 || c == 0xFA)
        return false;
      i += 2;
    } else {
      if (IsRefusedNameByte(c))
        return false;
      ++i;
    }
  }
  return true;
}

bool TypedNameCharRule(std::string_view text, TextCode code) { return RoleNameCharRule(Big5FormOf(text, code)); }

std::string RoleTextForSending(const std::string &typed) { return TypedTextToServer(typed, kRoleTextForm); }

std::string RoleNamesRefusal(const std::string &nameTyped, const std::string &nickTyped,
                             const std::function<bool(const std::string &)> &forbidden) {
  // Each rule reads the text in the code set it was made for: the byte rules
  // the Big5 form, the reserved name and the forbidden words the GBK form.
  const std::string name = RoleTextForSending(nameTyped);
  // Both texts are converted first, so the rules judge the bytes that would be sent and not the
  // raw entries.
  const std::string nick = RoleTextForSending(nickTyped);
  const TextCode sent = ServerTextCode(kRoleTextForm);
  const std::string gbkName = GbkFormOf(name, sent);
  // The tests stop at the first failure, so the forbidden-word callback runs last and may be left
  // empty. The nickname skips the reserved-name and character rules, but gets the basic rule and
  // the word check.
  bool refused = !RoleTextBasicRule(name) || !RoleTextBasicRule(nick) || Trim(gbkName) == "系统" ||
                 !TypedNameCharRule(name, sent) ||
                 (forbidden && (forbidden(gbkName) || forbidden(GbkFormOf(nick, sent))));
  return refused ? "请输入正确玩家姓名及外号" : std::string();
}

namespace {
Tzu_Button *MakeButton(Tzu_Form *owner, int32_t x, int32_t y, int32_t w, int32_t h, int32_t picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = picture;
  return b;
}
} // namespace

Tzu_NewRoleForm::Tzu_NewRoleForm() {
  const bool simplified = IsSimplifiedText(false);
  SetBounds(46, 10, 707, 579);
  Picture = ModePicture("frm016");
  MapPicture = ModePicture("map006");
  auto &canvas = GuiCanvas();
  // Buttons 0 to 6 are the plus column and 7 to 13 the minus column, with the row as ID. Button 9
  // gets ID 2 and stands at 265, 259. SyncButtons relies on this offset of 7.
  for (int i = 0; i < 14; ++i) {
    auto *b = new Tzu_AddButton(this);
    b->SetBounds(i < 7 ? 234 : 265, 191 + 34 * (i % 7), 15, 15);
    b->Picture = canvas.PictureIndex(i < 7 ? "new005" : "new006");
    b->ID = i % 7;
    if (i < 7)
      b->OnClickId = [this](int32_t id) { PlusClick(id); };
    else
      b->OnClickId = [this](int32_t id) { MinusClick(id); };
    AddButtons[static_cast<std::size_t>(i)] = b;
  }
  SetAButton = MakeButton(this, 313, 378, 40, 40, canvas.PictureIndex(simplified ? "new001s" : "add021"));
  SetAButton->OnClick = [this] { SetAClick(); };
  SetBButton = MakeButton(this, 400, 378, 40, 40, canvas.PictureIndex(simplified ? "new002s" : "add022"));
  SetBButton->OnClick = [this] { SetBClick(); };
  OKButton = MakeButton(this, 522, 457, 80, 28, canvas.PictureIndex(simplified ? "new004s" : "add024"));
  OKButton->OnClick = [this] { OkClick(); };
  RerollButton = MakeButton(this, 154, 468, 52, 28, canvas.PictureIndex(simplified ? "new003s" : "add023"));
  RerollButton->OnClick = [this] { RerollClick(); };
  FigurePrevButton = MakeButton(this, 474, 374, 20, 18, canvas.PictureIndex("new007"));
  FigurePrevButton->OnClick = [this] { FigurePrev(); };
  FigureNextButton = MakeButton(this, 577, 374, 20, 16, canvas.PictureIndex("new008"));
  FigureNextButton->OnClick = [this] { FigureNext(); };
  PortraitPrevButton = MakeButton(this, 313, 343, 20, 18, canvas.PictureIndex("new007"));
  PortraitPrevButton->OnClick = [this] { PortraitPrev(); };
  PortraitNextButton = MakeButton(this, 416, 343, 20, 18, canvas.PictureIndex("new008"));
  PortraitNextButton->OnClick = [this] { PortraitNext(); };
  MonthButton = MakeButton(this, 190, 157, 18, 20, canvas.PictureIndex("new010"));
  MonthButton->OnClick = [] {
    if (zu_MonthPop)
      zu_MonthPop->PopupAt(0, 0);
  };
  DayButton = MakeButton(this, 309, 157, 18, 20, canvas.PictureIndex("new010"));
  DayButton->OnClick = [] {
    if (zu_DatePop)
      zu_DatePop->PopupAt(0, 0);
  };
  // Captures by reference, which is enough because the lambda is called only inside this
  // constructor.
  auto slider = [&](int32_t left, int32_t top, int32_t lo, int32_t hi) {
    auto *s = new Tzu_ScrollButton(this);
    s->SetBounds(left, top, 24, 20);
    s->Picture = canvas.PictureIndex("new009");
    s->Axis = 0;
    s->SetMinPos(lo);
    s->SetMaxPos(hi);
    return s;
  };
  FigureSlider = slider(499, 373, kFigureStart, kFigureEnd);
  FigureSlider->OnMove = [this] { FigureSliderMove(FigureSlider->Left); };
  // On release the thumb snaps from where it was dropped to the exact position of the chosen
  // figure. Dropped at 520 it means figure 3, whose own position is 513.
  FigureSlider->OnRelease = [this] {
    FigureSlider->SetLeft(figureThumb = ThumbFor(figure, Lowest(figure), FigureMax(figure), kFigureStart, kFigureEnd));
  };
  PortraitSlider = slider(338, 342, kPortraitStart, kPortraitEnd);
  PortraitSlider->OnMove = [this] { PortraitSliderMove(PortraitSlider->Left); };
  PortraitSlider->OnRelease = [this] {
    PortraitSlider->SetLeft(
        portraitThumb = ThumbFor(portrait, Lowest(portrait), PortraitMax(portrait), kPortraitStart, kPortraitEnd));
  };
  NameEntry = new Tzu_Editor(this);
  NicknameEntry = new Tzu_Editor(this);
  for (Tzu_Editor *e : {NameEntry, NicknameEntry}) {
    e->SetBounds(177, e == NameEntry ? 85 : 119, 150, 20);
    e->SetMaxLength(static_cast<int32_t>(kEntryMax));
    e->CaretPicture = canvas.PictureIndex("crt007");
    e->SetFontColor(0xFFE0);
    // Enter and Tab share one handler, since with two entries moving on and moving back are the
    // same step.
    e->OnEnter = [this](uint16_t &, TShiftState) { EnterKey(); };
    e->OnTab = [this](uint16_t &, TShiftState) { EnterKey(); };
  }
  // Comes last and fills the attributes from the stage controller, or with zeros when there is
  // none.
  ResetAttributes();
}

Tzu_NewRoleForm::~Tzu_NewRoleForm() {
  // If the form is deleted directly, the global pointer still owns it; release() clears the
  // pointer without a second delete. After a reset() the global already holds its new value and
  // the test is false.
  if (zu_NewRoleForm.get() == this)
    zu_NewRoleForm.release();
}

// Carries the logical state over to the widgets. Paint calls it on the panel, so the handlers need
// not touch the buttons themselves.
void Tzu_NewRoleForm::SyncButtons() {
  for (std::size_t i = 0; i < 7; ++i) {
    if (AddButtons[i])
      AddButtons[i]->SetAddEnabled(plusEnabled[i]);
    if (AddButtons[i + 7])
      AddButtons[i + 7]->SetAddEnabled(minusEnabled[i]);
  }
  // During a drag the thumb's position belongs to the mouse, so the stored one is not written
  // back.
  if (FigureSlider && !FigureSlider->Dragging)
    FigureSlider->SetLeft(figureThumb);
  if (PortraitSlider && !PortraitSlider->Dragging)
    PortraitSlider->SetLeft(portraitThumb);
  // One null test stands for all four arrows, which the constructor creates together.
  if (FigurePrevButton) {
    FigurePrevButton->SetEnabled(figurePrevEnabled);
    FigureNextButton->SetEnabled(figureNextEnabled);
    PortraitPrevButton->SetEnabled(portraitPrevEnabled);
    PortraitNextButton->SetEnabled(portraitNextEnabled);
  }
}

int32_t Tzu_NewRoleForm::BirthMonth() const { return zu_MonthPop ? zu_MonthPop->ID : birthMonth; }
int32_t Tzu_NewRoleForm::BirthDay() const { return zu_DatePop ? zu_DatePop->ID : birthDay; }

int32_t Tzu_NewRoleForm::GetCursor() {
  if (mapPhase && zu_MenuHandler)
    return MapCursorAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
  return 0;
}

void Tzu_NewRoleForm::Paint() {
  auto &canvas = GuiCanvas();
  // The map is drawn from the screen origin and nothing of the panel is drawn or synchronised
  // until this phase ends.
  if (mapPhase) {
    canvas.DrawPicture(MapPicture, false, 0, 0);
    // Listed in the order of kPlaces, so place number p uses entry p - 1.
    static const struct {
      const char *picture;
      int32_t x, y;
    } kHighlights[4] = {{"map008", 94, 100}, {"map009", 86, 502}, {"map007", 679, 44}, {"home18", 685, 428}};
    if (zu_MenuHandler) {
      if (int p = StartPlaceAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY)) {
        const auto &h = kHighlights[p - 1];
        canvas.DrawPicture(canvas.PictureIndex(h.picture), false, h.x, h.y);
      }
    }
    return;
  }
  SyncButtons();
  canvas.DrawPicture(Picture, true, Left, Top);
  preview.Step(figure);
  // The preview figure faces the viewer and wears nothing.
  if (TDirectDrawSurface *target = GuiTarget(); target && mainrole) {
    std::array<uint16_t, 3> noEquipment{};
    mainrole->DrawRoleToSurface(580, 310, figure, preview.action, 4, preview.frame, noEquipment, *target, TRect{}, 0,
                                0);
  }
  canvas.DrawPicture(PortraitPicture(portrait), true, Left + 315, Top + 198);
  auto text = [&](int32_t x, int32_t y, const std::string &s) {
    canvas.DrawText(kFontSmall, Left + x, Top + y, 0, 0x0841, 0, 48, 20, s, true);
  };
  LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
  auto twoChars = [](int32_t v) { return (v < 10 ? " " : "") + std::to_string(v); };
  LANYU_STRING_INSERT_END
  text(159, 158, twoChars(BirthMonth()));
  text(278, 158, twoChars(BirthDay()));
  // The 34-pixel step matches the rows of the plus and minus buttons.
  for (int i = 0; i < 7; ++i)
    text(188, 190 + 34 * i, std::to_string(values[static_cast<std::size_t>(i)]));
  text(196, 428, std::to_string(freePoints));
}

void Tzu_NewRoleForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (mapPhase) {
    Paint();
    // Hover is set without a bounds test, because the map starts at 0, 0 while the window's own
    // bounds start at 46, 10.
    handler.Hover = this;
    return;
  }
  RenderWindow(handler);
}

void Tzu_NewRoleForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (mapPhase)
    MapLeftDown(x, y);
}

const std::string &Tzu_NewRoleForm::NameText() const { return NameEntry->Text; }
const std::string &Tzu_NewRoleForm::NicknameText() const { return NicknameEntry->Text; }

void Tzu_NewRoleForm::TypeName(const std::string &typed) {
  // With 15 bytes already entered, a two-byte character would make 17 and is dropped, while a
  // single-byte one still fits.
  NameEntry->SetText(AppendWithinLimit(NameEntry->Text, typed, kEntryMax));
}

void Tzu_NewRoleForm::TypeNickname(const std::string &typed) {
  NicknameEntry->SetText(AppendWithinLimit(NicknameEntry->Text, typed, kEntryMax));
}

void Tzu_NewRoleForm::FocusEntry(int entry) {
  // The field is set even without a menu handler, so EnterKey can still toggle from it.
  focus = entry;
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(entry == 0 ? NameEntry : NicknameEntry);
}

// The order of the tests decides when several flags are set: with flags 2 and 3 both on, the
// result is 12 and not 32.
int32_t Tzu_NewRoleForm::InitialFreePoints() {
  if (ServerKindFlag(2))
    return 12;
  if (ServerKindFlag(3))
    return 32;
  if (ServerKindFlag(4))
    return 15;
  if (ServerKindFlag(1))
    return 12;
  return 5;
}

void Tzu_NewRoleForm::ResetAttributes() {
  freePoints = InitialFreePoints();
  for (std::size_t i = 0; i < 7; ++i) {
    // The bases are kept beside the values as the floor below which MinusClick cannot go.
    bases[i] = zu_StageCtrl ? zu_StageCtrl->newRoleAttributes[i] : 0;
    values[i] = bases[i];
    minusEnabled[i] = false;
    plusEnabled[i] = true;
  }
  // Allows the next reroll request, which RerollClick holds back while one is pending.
  rerollPending = false;
}

// Only switches plus buttons off; MinusClick switches them on again. Once the last free point is
// spent, all seven go off.
void Tzu_NewRoleForm::RefreshPlusMinus() {
  for (std::size_t j = 0; j < 7; ++j) {
    if (values[j] >= kAttributeCap || freePoints <= 0)
      plusEnabled[j] = false;
  }
}

void Tzu_NewRoleForm::PlusClick(int i) {
  auto k = static_cast<std::size_t>(i);
  // A negative index turns into a huge unsigned number, so the one comparison with 7 covers both
  // ends.
  if (k >= 7 || !plusEnabled[k])
    return;
  // A point moves from freePoints to the value, so their sum stays the same between resets.
  // MinusClick does the reverse.
  values[k] += 1;
  freePoints -= 1;
  minusEnabled[k] = true;
  RefreshPlusMinus();
}

void Tzu_NewRoleForm::MinusClick(int i) {
  auto k = static_cast<std::size_t>(i);
  if (k >= 7 || !minusEnabled[k])
    return;
  values[k] -= 1;
  freePoints += 1;
  plusEnabled[k] = true;
  // All rows are checked, not just the clicked one: the returned point makes at least one free, so
  // every attribute below the cap can grow again.
  for (std::size_t j = 0; j < 7; ++j) {
    if (values[j] == bases[j])
      minusEnabled[j] = false;
    if (values[j] < kAttributeCap)
      plusEnabled[j] = true;
  }
}

void Tzu_NewRoleForm::RerollClick() {
  if (rerollPending)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendAttributeRoll(3);
  rerollPending = true;
}

int32_t Tzu_NewRoleForm::PortraitPicture(uint8_t portrait) {
  // Accepts 1 to 16 and 128 to 143. The second range is shifted to the same column numbers, so 128
  // becomes 1 and 143 becomes 16.
  if (!zu_CachePicDB || portrait == 0 || (portrait > 16 && portrait < 128) || portrait > 143)
    return -1;
  // Row 0 of the face table: set 0 for look set A, set 1 for set B.
  return portrait >= 128 ? zu_CachePicDB->GetFacePicture(1, 0, portrait - 127)
                         : zu_CachePicDB->GetFacePicture(0, 0, portrait);
}

// Derives the arrow states and the thumb from figure, so it has to run after each change of figure
// made outside the slider.
void Tzu_NewRoleForm::FigureButtons() {
  figurePrevEnabled = figure != Lowest(figure);
  figureNextEnabled = figure != FigureMax(figure);
  figureThumb = ThumbFor(figure, Lowest(figure), FigureMax(figure), kFigureStart, kFigureEnd);
}

void Tzu_NewRoleForm::PortraitButtons() {
  portraitPrevEnabled = portrait != Lowest(portrait);
  portraitNextEnabled = portrait != PortraitMax(portrait);
  portraitThumb = ThumbFor(portrait, Lowest(portrait), PortraitMax(portrait), kPortraitStart, kPortraitEnd);
}

void Tzu_NewRoleForm::FigurePrev() {
  if (!figurePrevEnabled)
    return;
  // Figures 5 and 131 are left out of the choice, so stepping back jumps from 6 to 4 and from 132
  // to 130. FigureNext makes the same jumps forward.
  figure = figure == 6 ? 4 : figure == 132 ? 130 : static_cast<uint8_t>(figure - 1);
  FigureButtons();
}

void Tzu_NewRoleForm::FigureNext() {
  if (!figureNextEnabled)
    return;
  figure = figure == 4 ? 6 : figure == 130 ? 132 : static_cast<uint8_t>(figure + 1);
  FigureButtons();
}

void Tzu_NewRoleForm::PortraitPrev() {
  if (!portraitPrevEnabled)
    return;
  portrait = static_cast<uint8_t>(portrait - 1);
  PortraitButtons();
}

void Tzu_NewRoleForm::PortraitNext() {
  if (!portraitNextEnabled)
    return;
  portrait = static_cast<uint8_t>(portrait + 1);
  PortraitButtons();
}

void Tzu_NewRoleForm::FigureSliderMove(int32_t thumb) {
  thumb = thumb < kFigureStart ? kFigureStart : thumb > kFigureEnd ? kFigureEnd : thumb;
  int32_t lo = Lowest(figure), hi = FigureMax(figure);
  // The inverse of ThumbFor, also rounding down, so the highest figure is reached only at the
  // track's right end: 550 gives 7 and 551 gives 8.
  int32_t v = lo + (thumb - kFigureStart) * (hi - lo) / (kFigureEnd - kFigureStart);
  // The slider can land on the numbers the arrows skip. Thumb 530 gives 1 + 31 * 7 / 52 = 5, which
  // becomes 4.
  if (v == 5)
    v = 4;
  if (v == 131)
    v = 130;
  figure = static_cast<uint8_t>(v);
  figurePrevEnabled = v != lo;
  figureNextEnabled = v != hi;
  // Keeps the clamped drag position and not the figure's exact one, so the thumb follows the mouse
  // smoothly until release.
  figureThumb = thumb;
}

void Tzu_NewRoleForm::PortraitSliderMove(int32_t thumb) {
  thumb = thumb < kPortraitStart ? kPortraitStart : thumb > kPortraitEnd ? kPortraitEnd : thumb;
  int32_t lo = Lowest(portrait), hi = PortraitMax(portrait);
  // Portraits have no gaps, so the result is used as it is. In the lower set, thumb 355 still
  // gives portrait 1 and 356 gives 2.
  int32_t v = lo + (thumb - kPortraitStart) * (hi - lo) / (kPortraitEnd - kPortraitStart);
  portrait = static_cast<uint8_t>(v);
  portraitPrevEnabled = v != lo;
  portraitNextEnabled = v != hi;
  portraitThumb = thumb;
}

void Tzu_NewRoleForm::SetAClick() {
  // The portrait alone tells which set is active. This works because portrait and figure are
  // swapped together and every step keeps each within its set.
  if (portrait < 128)
    return;
  // The swap parks the current look in the other pair, so coming back to a set restores what was
  // chosen there.
  std::swap(portrait, otherPortrait);
  std::swap(figure, otherFigure);
  FigureButtons();
  PortraitButtons();
}

void Tzu_NewRoleForm::SetBClick() {
  if (portrait >= 128)
    return;
  std::swap(portrait, otherPortrait);
  std::swap(figure, otherFigure);
  FigureButtons();
  PortraitButtons();
}

int Tzu_NewRoleForm::StartPlaceAt(int32_t x, int32_t y) {
  for (int i = 0; i < 4; ++i) {
    double dx = x - kPlaces[i].x, dy = y - kPlaces[i].y;
    // The edge itself is outside: for the first place, 125, 150 is 29 away and counts, while 125,
    // 151 is exactly 30 away and does not.
    if (std::sqrt(dx * dx + dy * dy) < kPlaces[i].radius)
      return i + 1;
  }
  return 0;
}

void Tzu_NewRoleForm::MapLeftDown(int32_t x, int32_t y) {
  // Any press ends the phase, even one away from all places; startMap then keeps the value it had.
  mapPhase = false;
  if (int p = StartPlaceAt(x, y)) {
    startMap = kPlaces[p - 1].map;
    if (zu_Cursor)
      zu_Cursor->SetShape(0);
  }
}

void Tzu_NewRoleForm::OkClick() {
  // Blocks a second press once a name check has been requested.
  if (nameSent)
    return;
  std::string refusal = RoleNamesRefusal(NameText(), NicknameText(), [](const std::string &t) {
    return zu_StageCtrl && zu_StageCtrl->ContainsForbiddenWord(t);
  });
  if (!refusal.empty()) {
    StageMessageBox(refusal);
    return;
  }
  // Points are tested after the texts, so a player with both problems sees the name message first.
  if (freePoints > 0) {
    StageMessageBox("创建角色前,需要把属性点全部分配！");
    return;
  }
  nameSent = true;
  if (zu_StageCtrl)
    zu_StageCtrl->SendRoleNameCheck(RoleTextForSending(NameText()));
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, nullptr); // the input waits for the answer
}

// Layout: the map number, name and nickname each behind a length byte, seven attribute bytes, then
// portrait, figure, month and day. That is 15 bytes plus both texts, at most 47 with two full
// 16-byte entries.
std::string Tzu_NewRoleForm::BuildRoleRecord() const {
  const std::string name = RoleTextForSending(NameText());
  const std::string nick = RoleTextForSending(NicknameText());
  std::string r;
  // The low byte goes first: map 1305, or 0x0519, is written as 19 05.
  PutU16LE(r, startMap);
  // The entries hold at most 16 bytes and the conversion keeps the length, so
  // both lengths fit their byte; the check only guards the record's form.
  PutU8(r, static_cast<uint8_t>(name.size() > 255 ? 255 : name.size()));
  r += name.substr(0, 255);
  PutU8(r, static_cast<uint8_t>(nick.size() > 255 ? 255 : nick.size()));
  r += nick.substr(0, 255);
  for (int32_t v : values)
    PutU8(r, static_cast<uint8_t>(v));
  // The portrait precedes the figure; both bytes also carry the look set, since numbers from 128
  // belong to the second one.
  PutU8(r, portrait);
  PutU8(r, figure);
  PutU8(r, static_cast<uint8_t>(BirthMonth()));
  PutU8(r, static_cast<uint8_t>(BirthDay()));
  return r;
}

} // namespace zu
