/*
 * Draws the hero battle's panel along the bottom of the screen and its tips. OpenHeroBattleScreen
 * creates and registers the one form; CloseHeroBattleScreen clears the seats and destroys it. On
 * each visible Render, Paint reads the seat numbered shownSeat from HeroSeats and draws its
 * values, bars and items, then the child controls follow, then DrawTips lays the mouse tips on
 * top. Command and skill buttons appear when the shown seat is the own hero's, and learnMode swaps
 * them for the learning row. Positions are mostly fixed screen coordinates, so the rectangles in
 * DrawTips must move with the drawing they belong to.
 */
#include "features/events/herobattle/tvex_warkind_19_form.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "items/inventory/tzu_iteminfoform.h"

namespace zu {

Tvex_Warkind_19_Form *vex_Warkind_19_Form = nullptr;

namespace {

const char *const kPanelPictures[18] = {"Dota54", "Dota57",  "Dota58",  "war19_02", "war19_04", "war19_03",
                                        "Dota50", "Dota114", "Dota53",  "Dota51",   "Dota55",   "Dota56",
                                        "Dota52", "Dota49",  "Dota113", "war19_05", "Dota112",  "Dota116"};
// The values index PanelPictures, which is filled from entry k - 1 of the name table: kDamage is 2
// and loads "Dota57". Both lists must change in step.
enum Pic : int32_t {
  kClass1 = 1,
  kDamage,
  kArmor,
  kExpBar,
  kLifeBar,
  kManaBar,
  kAttack,
  kMove,
  kStop,
  kAbilities,
  kClass2,
  kClass3,
  kLearnAll,
  kCooldown,
  kLearnCancel,
  kMinimapFrame,
  kMinimap,
  kReady
};

const char *const kStatLabels[6] = {"伤害:", "装甲:", "力量:", "灵活:", "智慧:", "状态:"};
const char *const kCommandNames[4] = {"攻击", "移动", "停止", "英雄能力"};
const char *const kCommandKeys[4] = {"A", "W", "B", "O"};
const char *const kCommandTexts[4] = {
    "普攻。如果你指定攻击一个部队，你的部队会忽视其他敌方部队，并攻击指定部队直到目标摧毁为止。",
    "号令你的部队前往指定地区，并忽略敌方部队与攻击。",
    "停止目前的命令。不管你的部队先前得到什么命令，都可以让它们停下来。",
    "打开能力选单，让你分派尚未使用的点数，到英雄们的能力上面。"};
const char *const kSkillKeys[4] = {"S", "D", "F", "G"};

TGuiCanvas &C() { return GuiCanvas(); }

void Text(int32_t x, int32_t y, const std::string &s, uint16_t colour, int32_t width = 192) {
  C().DrawText(kFontSmall, x, y, 0, colour, 0, width, 15, s, true);
}

// Characters of a text, a double-byte character counting one.
int32_t CharCount(const std::string &s) {
  // A byte of 0x81 or more takes the next one with it: the bytes 41 B9 A5 count 2. A lead byte at
  // the very end still counts one.
  int32_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i, ++n)
    if (static_cast<uint8_t>(s[i]) >= 0x81)
      ++i;
  return n;
}

// The filled width of a bar of 185 pixels.
int32_t BarWidth(int64_t value, int64_t maximum, bool fullWhenOver) {
  // Comes before the zero test, so a value of 5 against a maximum of 0 fills the bar when the flag
  // is set.
  if (fullWhenOver && value > maximum)
    return 185;
  if (maximum <= 0)
    return 0;
  // Multiplying first keeps the fraction, and 64 bits keep the product from overflowing: 50 of 200
  // gives 9250 / 200 = 46 pixels. Negative values clamp to 0.
  return static_cast<int32_t>(std::clamp<int64_t>(185 * value / maximum, 0, 185));
}

void Bar(int32_t picture, int32_t x, int32_t y, int32_t w) {
  // Takes the rightmost w columns of the picture: a width of 46 copies columns 139 to 184 to x, so
  // the picture's right end forms the tip of the bar.
  if (w > 0)
    C().DrawPictureRect(picture, true, {185 - w, 0, 185, 17}, x, y);
}

// The skill description of a skill id by the map group (the client's text
// tables; ids outside a table have none).
std::string SkillDescription(int32_t scene, int32_t skillId);

} // namespace

// The skill descriptions of the four map groups are game content supplied
// with the client's fixed data; the one given here is the example text.
namespace {
std::string SkillDescription(int32_t scene, int32_t skillId) {
  if (HeroMapGroup(scene) == THeroMapGroup::B && skillId == 4131)
    return "攻击前方三格，并短暂封穴。";
  return std::string();
}
} // namespace

// Added to a status icon number, the base gives a level-one skill id, which DrawTips looks up:
// icon 3 in group C means 4149. 0 marks a map outside the four groups and turns that search off.
// HeroSkillPicture subtracts the same numbers.
int32_t HeroIconBase(int32_t scene) {
  switch (HeroMapGroup(scene)) {
  case THeroMapGroup::A:
    return 4078;
  case THeroMapGroup::B:
    return 4130;
  case THeroMapGroup::C:
    return 4146;
  case THeroMapGroup::D:
    return 4246;
  default:
    return 0;
  }
}

int32_t HeroSkillPicture(int32_t scene, int32_t s, int32_t levelOneId) {
  switch (HeroMapGroup(scene)) {
  case THeroMapGroup::A:
    return C().PictureIndex("Dota" + IntToStr(s - 4078));
  case THeroMapGroup::B:
    return C().PictureIndex("Dota_" + IntToStr(s - 4130));
  case THeroMapGroup::C:
    // Skill 4246 would give the number 100, but its picture is named with 00, as the hundredth
    // status icon is with "Dota4_00". Other ids use the plain difference: 4149 gives "Dota3_3".
    return C().PictureIndex(levelOneId == 4246 ? std::string("Dota3_00") : "Dota3_" + IntToStr(s - 4146));
  case THeroMapGroup::D:
    return C().PictureIndex("Dota5_" + IntToStr(s - 4246));
  default:
    return -1;
  }
}

Tvex_Warkind_19_Form::Tvex_Warkind_19_Form() {
  SetBorderWidth(0);
  SetBounds(0, 444, 800, 156);
  Background = C().PictureIndex("war19_01");
  Picture = Background;
  ChatEditor = new Tzu_Editor(this);
  ChatEditor->SetBounds(606, 136, 186, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->SetFontColor(0xFFFF);
  ChatEditor->OnEnter = [this](uint16_t &, TShiftState) { SendChatLine(); };
  ChatEditor->OnPageUp = [this](uint16_t &, TShiftState) { PreviousHistoryLine(); };
  ChatEditor->OnPageDown = [this](uint16_t &, TShiftState) { NextHistoryLine(); };
  ChannelListButton = new Tzu_Button(this);
  ChannelListButton->SetBounds(510, 136, 18, 18);
  ChannelListButton->Picture = C().PictureIndex("yu026");
  ChannelListButton->OnClick = [this] { OpenChannelPopup(); };
  ChannelButton = new Tzu_DlgButton(this);
  ChannelButton->SetBounds(528, 136, 76, 20);
  ChannelButton->ChatEditor = ChatEditor;
  ChannelButton->OnClick = [this] { ChannelButton->Click(); };
  ChannelButton->SetChannel(chNearby);
  // Pictures are looked up by name once, here, so that painting works with indices. PanelPictures
  // counts from 1, the name table from 0.
  for (long k = 1; k <= 18; ++k)
    PanelPictures[k] = C().PictureIndex(kPanelPictures[k - 1]);
  OverviewPictures[0] = C().PictureIndex("Dota_Jm");
  for (long k = 1; k <= 11; ++k)
    OverviewPictures[k] = C().PictureIndex("Dota_J" + IntToStr(static_cast<int32_t>(k)));
  // Icon n of group A is "Dota" plus 63 + n, so 1 is "Dota64" and 48 is "Dota111".
  for (long n = 1; n <= 48; ++n)
    IconsA[n] = C().PictureIndex("Dota" + IntToStr(static_cast<int32_t>(63 + n)));
  for (long n = 1; n <= 12; ++n)
    IconsB[n] = C().PictureIndex("Dota2_" + IntToStr(static_cast<int32_t>(n)));
  for (long n = 1; n <= 99; ++n)
    IconsC[n] = C().PictureIndex("Dota4_" + IntToStr(static_cast<int32_t>(n)));
  IconsC[100] = C().PictureIndex("Dota4_00");
  for (long n = 1; n <= 44; ++n)
    IconsD[n] = C().PictureIndex("Dota6_" + IntToStr(static_cast<int32_t>(n)));
  GroupPicture = C().PictureIndex("DotaGroup");
  lastChatTime = zu_NowTime;
  for (long k = 1; k <= 4; ++k)
    skillSlots[k] = TVex_SkillSlot{};
  for (long k = 1; k <= 7; ++k)
    teamMarks[k] = TVex_TeamMark{};
  Enabled = true;
  SetVisible(true);
}

Tvex_Warkind_19_Form::~Tvex_Warkind_19_Form() {
  if (vex_Warkind_19_Form == this)
    vex_Warkind_19_Form = nullptr;
}

Tvex_Warkind_19_Form *OpenHeroBattleScreen() {
  if (!vex_Warkind_19_Form) {
    vex_Warkind_19_Form = new Tvex_Warkind_19_Form();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(vex_Warkind_19_Form);
  }
  vex_Warkind_19_Form->SetVisible(true);
  // The panel stands where the control bar and the second message window
  // stood; that window would cover its item slots and take their clicks.
  ShowNoteForm2(false);
  return vex_Warkind_19_Form;
}

void CloseHeroBattleScreen() {
  // Runs before the null test, so the seats are cleared even when no panel exists.
  ClearHeroSeats();
  Tvex_Warkind_19_Form *w = vex_Warkind_19_Form;
  if (!w)
    return;
  // Cleared before the form is unregistered and deleted, so code called on the way finds no panel.
  // Unregistering comes before the delete because the handler would otherwise keep a dangling
  // pointer.
  vex_Warkind_19_Form = nullptr;
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(w);
  delete w;
}

bool Tvex_Warkind_19_Form::OwnHeroShown() const {
  // The range test guards the index, and the test against 0 keeps an empty seat from matching an
  // own role id of 0.
  return shownSeat >= 1 && shownSeat <= 14 && HeroSeats[shownSeat].roleId == HeroOwnRoleId() &&
         HeroSeats[shownSeat].roleId != 0;
}

// Has no range test of its own: Paint and Render return first while shownSeat is 0.
const TVex_HeroSeat &Tvex_Warkind_19_Form::ShownSeat() const { return HeroSeats[shownSeat]; }

void Tvex_Warkind_19_Form::DrawStats(const TVex_HeroSeat &seat) {
  // Puts a positive bonus 12 pixels per character to the right of x: the damage "12~20" has 5
  // characters, so from 276 its bonus starts at 336. Zero and negative bonuses show nothing.
  const auto bonus = [](int32_t x, int32_t y, const std::string &value, int16_t b) {
    if (b > 0)
      Text(x + 12 * CharCount(value), y, "+" + IntToStr(b), 0x07E0);
  };
  C().DrawPicture(PanelPictures[kDamage], true, 256, 488);
  Text(291, 490, kStatLabels[0], 0xFFE0);
  const std::string damage = IntToStr(seat.damageMin()) + "~" + IntToStr(seat.damageMax());
  Text(296, 506, damage, 0xFFFF);
  bonus(276, 506, damage, seat.bonus(TVex_HeroSeat::kDamageBonus));
  C().DrawPicture(PanelPictures[kArmor], true, 256, 528);
  Text(291, 530, kStatLabels[1], 0xFFE0);
  const std::string armor = IntToStr(seat.armor());
  Text(296, 546, armor, 0xFFFF);
  bonus(296, 546, armor, seat.bonus(TVex_HeroSeat::kArmorBonus));
  if (seat.heroKind() >= 1 && seat.heroKind() <= 51) {
    const uint8_t cls = DotaHeroClass(seat.heroKind());
    const int32_t pic = cls == 1   ? PanelPictures[kClass1]
                        : cls == 2 ? PanelPictures[kClass2]
                        : cls == 3 ? PanelPictures[kClass3]
                                   : -1;
    C().DrawPicture(pic, true, 392, 506);
  }
  const struct {
    int32_t y;
    uint16_t value;
    int offset;
  } attrs[3] = {{490, seat.strength(), TVex_HeroSeat::kStrengthBonus},
                {518, seat.agility(), TVex_HeroSeat::kAgilityBonus},
                {546, seat.intelligence(), TVex_HeroSeat::kIntelligenceBonus}};
  for (int k = 0; k < 3; ++k) {
    Text(428, attrs[k].y, kStatLabels[2 + k], 0xFFE0);
    const std::string v = IntToStr(attrs[k].value);
    Text(433, attrs[k].y + 14, v, 0xFFFF);
    bonus(433, attrs[k].y + 14, v, seat.bonus(attrs[k].offset));
  }
  Text(266, 572, kStatLabels[5], 0xFFFF);
  const int32_t scene = HeroOwnScene();
  for (long i = 1; i <= 12; ++i) {
    const int32_t n = statusIcons[i];
    // An empty place is skipped but keeps its gap, as x depends on i.
    if (n <= 0)
      continue;
    int32_t pic = -1;
    // The limits 48, 12, 100 and 44 are the last icon loaded for each group; a larger number gives
    // -1 instead of reading past the array.
    switch (HeroMapGroup(scene)) {
    case THeroMapGroup::A:
      pic = n <= 48 ? IconsA[n] : -1;
      break;
    case THeroMapGroup::B:
      pic = n <= 12 ? IconsB[n] : -1;
      break;
    case THeroMapGroup::C:
      pic = n <= 100 ? IconsC[n] : -1;
      break;
    case THeroMapGroup::D:
      pic = n <= 44 ? IconsD[n] : -1;
      break;
    default:
      break;
    }
    C().DrawPicture(pic, true, 275 + 14 * static_cast<int32_t>(i), 554);
  }
}

void Tvex_Warkind_19_Form::DrawButtons(const TVex_HeroSeat &seat) {
  const bool groupB = HeroMapGroup(HeroOwnScene()) == THeroMapGroup::B;
  if (learnMode == 0) {
    const int32_t pics[4] = {PanelPictures[kAttack], PanelPictures[kMove], PanelPictures[kStop],
                             PanelPictures[kAbilities]};
    // In group B the attack button is left out, and its gap stays so that the other three keep the
    // places DrawTips tests.
    for (int32_t j = 0; j < 4; ++j)
      if (!(j == 0 && groupB))
        C().DrawPicture(pics[j], true, 643 + 38 * j, 482);
    if (seat.freePoints() > 0)
      Text(781, 502, IntToStr(seat.freePoints()), 0xFFFF);
    for (long s = 1; s <= 4; ++s) {
      const TVex_SkillSlot &k = skillSlots[s];
      const int32_t x = 643 + 38 * static_cast<int32_t>(s - 1);
      if (k.learntLevel == 0 || k.picture == -1)
        continue;
      C().DrawPicture(k.picture, true, x, 530);
      // Skills of kind 2, and those of kind 1 with a cooldown, get a cooldown or ready picture on
      // top; the rest stay a plain icon.
      if (k.skillKind != 2 && !(k.skillKind == 1 && k.cooldown != 0))
        continue;
      // The ticks since the last use are compared with the cooldown times 1000, split into
      // sixteenths. A cooldown of 8 gives 8000 and steps of 500; 3200 ticks after the use, frame 6
      // is drawn from column 192. A lastUse of 0 counts as ready.
      const uint32_t cd = static_cast<uint32_t>(k.cooldown) * 1000;
      const uint32_t elapsed = TicksBetween(k.lastUse, zu_NowTime);
      if (k.lastUse != 0 && elapsed < cd && (cd >> 4) != 0) {
        const int32_t frame = static_cast<int32_t>(elapsed / (cd >> 4));
        C().DrawPictureRect(PanelPictures[kCooldown], true, {32 * frame, 0, 32 * frame + 36, 36}, x + 2, 528);
      } else {
        C().DrawPicture(PanelPictures[kReady], true, x, 529);
      }
    }
    return;
  }
  // In the learning row the skills move up to y 482, unlearnt ones included, and the lower row
  // holds the attribute bonus and cancel buttons.
  C().DrawPicture(PanelPictures[kLearnAll], true, 643, 530);
  C().DrawPicture(PanelPictures[kLearnCancel], true, 757, 530);
  for (long s = 1; s <= 4; ++s) {
    const TVex_SkillSlot &k = skillSlots[s];
    if (k.picture == -1)
      continue;
    const int32_t x = 643 + 38 * static_cast<int32_t>(s - 1);
    C().DrawPicture(k.picture, true, x, 482);
    // Frame 0 of the cooldown picture covers a skill the hero's level does not reach yet; DrawTips
    // adds its requirement lines on the same test.
    if (seat.level() < k.requiredLevel)
      C().DrawPictureRect(PanelPictures[kCooldown], true, {0, 0, 36, 36}, x, 480);
  }
}

void Tvex_Warkind_19_Form::Paint() {
  C().DrawPicture(Background, true, Left, Top);
  // Seat 0 means nobody is shown: the bare panel remains and HeroSeats is not read.
  if (shownSeat == 0)
    return;
  const TVex_HeroSeat &seat = ShownSeat();
  const int32_t scene = HeroOwnScene();
  const bool groupA = HeroMapGroup(scene) == THeroMapGroup::A;
  if (groupA) {
    C().DrawPicture(PanelPictures[kMinimapFrame], true, 718, 0);
    C().DrawPicture(PanelPictures[kMinimap], true, 729, 19);
  }
  C().DrawText(kFontSmall, 170, 484, 0, 0xFFFF, 0x0841, 200, 15, "英数", false);
  if (groupA)
    for (int32_t n = 1; n <= 7; ++n) {
      const TVex_TeamMark &m = teamMarks[n];
      // Mark n uses the nth 12-pixel column of the picture, so mark 3 takes columns 24 to 35; an
      // entry without a role id is skipped.
      if (m.roleId > 0)
        C().DrawPictureRect(GroupPicture, true, {12 * (n - 1), 0, 12 * n, 12}, m.screenX, m.screenY);
    }
  if (RO_Fight && RO_Fight->OnHeroFieldLot()) {
    C().DrawPicture(OverviewPictures[0], true, 607, 0);
    static const struct {
      int32_t scene, marker, x, y;
    } kMarkers[] = {{17164, 1, 630, 9},  {17165, 2, 669, 9},   {17166, 3, 708, 9},  {17167, 4, 747, 9},
                    {17129, 5, 615, 47}, {17168, 6, 688, 47},  {17128, 7, 763, 47}, {17169, 8, 630, 86},
                    {17170, 9, 669, 86}, {17171, 10, 708, 86}, {17172, 11, 747, 86}};
    for (const auto &m : kMarkers)
      if (m.scene == scene)
        C().DrawPicture(OverviewPictures[m.marker], true, m.x, m.y);
  }
  if (seat.roleId != HeroOwnRoleId())
    Text(250, 466, "(锁定观看)", 0xF800);
  const std::string hero = seat.heroKind() >= 1 && seat.heroKind() <= 51 ? DotaHeroName(seat.heroKind()) : "";
  C().DrawText(kFontSmall, 328, 466, 1, 0xFFFF, 0, 300, 15, hero + "  Lv:" + IntToStr(seat.level()), true);
  DrawStats(seat);
  Text(58, 485, IntToStr(seat.gold()), 0xFFE0);
  // The zero test is needed because BarWidth would fill the bar for any experience above a maximum
  // of 0.
  Bar(PanelPictures[kExpBar], 18, 512,
      seat.experienceNext() == 0 ? 0 : BarWidth(seat.experience(), seat.experienceNext(), true));
  Bar(PanelPictures[kLifeBar], 18, 540, BarWidth(seat.life(), seat.maxLife(), true));
  Bar(PanelPictures[kManaBar], 18, 566, BarWidth(seat.mana(), seat.maxMana(), true));
  // While the shop is open its sell list shows the same six slots; DrawTips drops their tips on
  // the same test.
  if (!Vex_DotaStore)
    for (int32_t s = 1; s <= 6; ++s) {
      const uint16_t item = seat.itemNumber(s);
      if (item == 0)
        continue;
      // Slots 1 to 3 stand at x 517, 553 and 589 in the upper row, 4 to 6 below them.
      const int32_t x = s <= 3 ? 481 + 36 * s : 481 + 36 * (s - 3);
      const int32_t y = s <= 3 ? 486 : 532;
      C().DrawItemIcon(x, y, true, item);
      // The count stands outlined in the slot's bottom-right corner, where
      // no icon colour can swallow it.
      if (const uint8_t n = seat.itemCount(s); n != 0) {
        const std::string count = IntToStr(n);
        const int32_t width = C().TextWidth(kFontSmall, count, true);
        C().DrawText(kFontSmall, x + 35 - width, y + 21, 1, 0xFFFF, 0x0841, 36, 15, count, true);
      }
    }
  // Another player's seat can be watched, but it gets no commands or buttons.
  if (OwnHeroShown()) {
    ArmCommand();
    DrawButtons(seat);
  }
}

void Tvex_Warkind_19_Form::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // PictureHitTest takes coordinates within the panel, hence the subtraction. A point inside the
  // bounds that misses the background picture does not claim the hover.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, mx, my) &&
      C().PictureHitTest(Background, mx - Left, my - Top))
    handler.Hover = this;
  RenderChildren(handler);
  if (shownSeat == 0)
    return;
  DrawTips(handler, ShownSeat());
}

void Tvex_Warkind_19_Form::DrawTips(Tzu_MenuHandler &handler, const TVex_HeroSeat &seat) {
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  const auto tip = [&](const std::string &text, uint16_t back) {
    C().DrawText(kFontSmall, mx, my - 15, 0, 0xFFFF, back, 160, 15, text, false);
  };
  if (PtInRectXY({58, 482, 208, 499}, mx, my))
    tip("金" + IntToStr(seat.gold()), 0x0540);
  else if (PtInRectXY({18, 512, 205, 529}, mx, my))
    tip("经验值 " + IntToStr(seat.experience()) + "/" + IntToStr(seat.experienceNext()), 0xAD60);
  else if (PtInRectXY({18, 540, 205, 557}, mx, my))
    tip("气 " + IntToStr(seat.life()) + "/" + IntToStr(seat.maxLife()), 0xA800);
  else if (PtInRectXY({18, 566, 205, 583}, mx, my))
    tip("内力 " + IntToStr(seat.mana()) + "/" + IntToStr(seat.maxMana()), 0x0015);
  const int32_t base = HeroIconBase(HeroOwnScene());
  for (int32_t i = 1; i <= 12 && base != 0; ++i) {
    if (statusIcons[i] <= 0 || !PtInRectXY({293 + 14 * i, 574, 307 + 14 * i, 588}, mx, my))
      continue;
    // An icon number carries no name, so the level-one skills of 51 heroes, four each, are
    // searched for the id: icon 1 in group B looks for 4131.
    const int32_t wanted = statusIcons[i] + base;
    bool found = false;
    for (int32_t h = 1; h <= 51 && !found; ++h)
      for (int32_t s = 1; s <= 4 && !found; ++s) {
        const TVex_DotaSkillLevel k = DotaSkill(h, s, 1);
        if (k.skillId == wanted) {
          C().DrawText(kFontSmall, 293 + 14 * i, 552, 0, 0x001F, 0, 160, 15, k.name, true);
          found = true;
        }
      }
    if (found)
      break;
  }
  if (!Vex_DotaStore) {
    const int32_t slot = ItemSlotAt(mx, my);
    if (slot != 0 && seat.itemNumber(slot) != 0) {
      ShowItemTip(slot);
      lastTipSlot = static_cast<int16_t>(slot);
    }
    // Hides the item window once the mouse is outside the block of six slots.
    if (!PtInRectXY({516, 484, 621, 559}, mx, my) && zu_ItemInfoForm && zu_ItemInfoForm->Visible)
      zu_ItemInfoForm->SetVisible(false);
  }
  // The tips below belong to buttons drawn for the own hero alone, and their skill lookups are
  // made with kinds 1 to 51.
  if (!OwnHeroShown() || seat.heroKind() < 1 || seat.heroKind() > 51)
    return;
  const bool groupB = HeroMapGroup(HeroOwnScene()) == THeroMapGroup::B;
  // Each full 20 characters lift a tip by one line of 15 pixels: 45 characters give 2, so 30
  // pixels.
  const auto lines = [](const std::string &s) { return CharCount(s) / 20; };
  const auto body = [](int32_t y, const std::string &s) {
    C().DrawText(kFontSmall, 640, y, 0, 0xFFFF, 0x0540, 160, 15, s, false);
  };
  const auto title = [](int32_t y, const std::string &s, uint16_t colour = 0x001F) {
    C().DrawText(kFontSmall, 640, y, 0, colour, 0x0540, 160, 15, s, false);
  };
  const auto key = [](int32_t x, int32_t y, const std::string &s) {
    C().DrawText(kFontSmall, x, y, 0, 0xFFE0, 0x0540, 16, 15, s, true);
  };
  if (learnMode == 0) {
    for (int32_t j = 1; j <= 4; ++j) {
      if ((j == 1 && groupB) || !PtInRectXY({605 + 38 * j, 482, 643 + 38 * j, 520}, mx, my))
        continue;
      const std::string name = kCommandNames[j - 1];
      const int32_t r = lines(kCommandTexts[j - 1]);
      title(446 - 15 * r, name + "( )");
      // The key letter goes into the gap of "( )". At 8 pixels a byte, a name of 4 bytes ends at
      // 672 and its bracket at 680, which is 648 + 32. This needs the size in bytes, not
      // CharCount.
      key(648 + 8 * static_cast<int32_t>(name.size()), 446 - 15 * r, kCommandKeys[j - 1]);
      body(464 - 15 * r, kCommandTexts[j - 1]);
      return;
    }
    for (int32_t s = 1; s <= 4; ++s) {
      const TVex_SkillSlot &k = skillSlots[s];
      if (k.learntLevel == 0 || !PtInRectXY({605 + 38 * s, 530, 643 + 38 * s, 568}, mx, my))
        continue;
      const std::string desc = SkillDescription(HeroOwnScene(), k.skillId);
      const std::string text = k.skillKind == 1 ? "(被动技) " + desc : "范围" + IntToStr(k.skillRange) + " " + desc;
      const int32_t r = lines(text);
      const std::string name = DotaSkill(seat.heroKind(), s, 1).name;
      // A skill name over 20 characters takes a second line, so the title starts 15 pixels higher
      // and stays clear of the mana line.
      const int32_t ty = CharCount(name) <= 20 ? 431 - 15 * r : 416 - 15 * r;
      title(ty, name + "( )");
      key(648 + 8 * static_cast<int32_t>(name.size()), ty, kSkillKeys[s - 1]);
      title(446 - 15 * r, "内力:" + IntToStr(k.manaCost) + "  " + "等级" + ":" + IntToStr(k.learntLevel), 0xFFE0);
      body(464 - 15 * r, text);
      return;
    }
    return;
  }
  for (int32_t s = 1; s <= 4; ++s) {
    const TVex_SkillSlot &k = skillSlots[s];
    if (k.picture == -1 || !PtInRectXY({605 + 38 * s, 482, 643 + 38 * s, 520}, mx, my))
      continue;
    // An unlearnt skill has level 0 and shows the text of level 1.
    const std::string text = DotaNoteText(seat.heroKind(), s, std::max<int32_t>(1, k.learntLevel));
    const int32_t r = lines(text);
    const bool needs = seat.level() < k.requiredLevel;
    const std::string name = "学习 " + DotaSkill(seat.heroKind(), s, 1).name;
    // The two requirement lines need 30 pixels more: with r at 0 the title stands at 416, the
    // lines at 434 and 449, and the text at 464.
    const int32_t ty = 446 - 15 * r - (needs ? 30 : 0);
    title(ty, name + "( )");
    key(648 + 8 * static_cast<int32_t>(name.size()), ty, kSkillKeys[s - 1]);
    if (needs) {
      title(434 - 15 * r, "需求:", 0xFFE0);
      title(449 - 15 * r, " - 英雄等级: " + IntToStr(k.requiredLevel), 0xFFE0);
    }
    body(464 - 15 * r, text);
    return;
  }
  // Shown while a point is free to spend; the cancel tip has no such condition.
  if (seat.freePoints() > 0 && PtInRectXY({643, 530, 681, 568}, mx, my)) {
    title(446, "学习 属性加成( )");
    key(752, 446, "I");
    body(464, "永久的全能力+2");
  } else if (PtInRectXY({757, 530, 795, 568}, mx, my)) {
    title(416, "取消(   )");
    key(680, 416, "ESC");
    body(434, "放弃目前尚未执行的命令，并让你选择不同的命令。");
  }
}

} // namespace zu
