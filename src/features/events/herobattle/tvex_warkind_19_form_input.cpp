// The hero-battle screen's input: the command buttons and their keys, the
// skill buttons, the learning mode, item use and dropping, the status icons
// and the battle command it arms for the own fighter every frame.
#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "battle/tro.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/rules/zu_battlechecks.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

// Turns clicks and keys into a command mode for the own fighter and into numbered requests. Panel
// buttons, keys and field clicks set commandMode, castSlot, teleportSlot and learnMode; ArmCommand
// reads the mode on each frame and writes the matching command into RO_Fight. Skill slots are
// filled from the shown seat and must be loaded before a skill is chosen, so switching seats
// reloads them. Learning, using, dropping and picking up are only requested here: seat data is
// read, not changed.
bool Warkind19FormInputIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void Warkind19FormInputLine(const std::string &text) { PrintSystemLine(text, 0); }

bool GroupB() { return HeroMapGroup(HeroOwnScene()) == THeroMapGroup::B; }

} // namespace

bool Tvex_Warkind_19_Form::InSafeArea(bool click, bool withMessage) const {
  if (!RO_Fight)
    return false;
  const Human &own = RO_Fight->Players[0];
  const int32_t row = own.CellY, col = own.CellX;
  switch (HeroOwnScene()) {
  case 17128:
    return row == 27 && Warkind19FormInputIn(col, 59, 63);
  case 17129:
    return row == 88 && Warkind19FormInputIn(col, 54, 58);
  case 17339:
    // Only this map treats clicks and keys differently. At row 100, column 10 a click is refused,
    // while a key press is allowed because the cell lies outside the two zones below.
    if (click) {
      if (row >= 98) {
        if (withMessage)
          Warkind19FormInputLine("安全区域范围攻击无效");
        return true;
      }
      return false;
    }
    return (row == 112 && Warkind19FormInputIn(col, 63, 69)) ||
           (Warkind19FormInputIn(row, 106, 112) && Warkind19FormInputIn(col, 57, 75));
  default:
    return false;
  }
}

// Slots 1 to 3 are the upper row, 4 to 6 the lower, and 0 means no slot. For j = 2 the columns run
// from 553 to 589: y = 500 gives slot 2, y = 540 gives slot 5.
int32_t Tvex_Warkind_19_Form::ItemSlotAt(int32_t x, int32_t y) const {
  for (int32_t j = 1; j <= 3; ++j) {
    if (PtInRectXY({481 + 36 * j, 486, 517 + 36 * j, 522}, x, y))
      return j;
    if (PtInRectXY({481 + 36 * j, 532, 517 + 36 * j, 568}, x, y))
      return j + 3;
  }
  return 0;
}

void Tvex_Warkind_19_Form::ClearRangeMarks() {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // GridMax is the last valid index, not the count, so both loops include it.
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      BattleCell &cell = f.Cell(r, c);
      cell.MoveMark = cell.SkillMark = cell.AreaMark = 0;
    }
  f.RangeShown = 0;
}

// Leaves commandMode alone; the callers set it before or after, depending on which mode the field
// click should see.
void Tvex_Warkind_19_Form::Cancel(int32_t x, int32_t y) {
  ClearRangeMarks();
  if (RO_Fight)
    RO_Fight->HandleFieldClick(x, y, 1);
}

void Tvex_Warkind_19_Form::ArmCommand() {
  // OwnHeroShown() also guards ShownSeat() below, which throws for seat 0. While another hero is
  // being watched nothing is armed.
  if (!RO_Fight || !OwnHeroShown())
    return;
  TRO_Fight &f = *RO_Fight;
  const TVex_HeroSeat &seat = ShownSeat();
  // A seat without a hero (the lobby's random choice) has no command.
  if (seat.heroKind() < 1 || seat.heroKind() > 51)
    return;
  switch (commandMode) {
  case 1:
    // A busy hero gets no new attack; commandMode stays 1, so a later frame tries again.
    if (f.HeroBusy != 0)
      return;
    f.HeroCommand.Armed = 1;
    f.CurrentCommand.PendingPath[0] = 3;
    f.HeroCommand.SkillId = 801201;
    f.HeroCommand.TargetKind = 8;
    f.HeroCommand.Range = DotaAttackRange(seat.heroKind());
    f.HeroCommand.Area = 1;
    f.RunPendingCommand(1);
    return;
  case 3: {
    if (castSlot < 1 || castSlot > 4 || f.HeroBusy != 0)
      return;
    const TVex_SkillSlot &k = skillSlots[castSlot];
    // The area: none for the skills that strike one cell, else the learnt
    // level's. The frame arms nothing for a level or an area the tables
    // cannot give (the drawing step must not fail on outside data).
    int32_t area = 0;
    if (k.skillId != 4110 && k.skillId != 4126 && k.skillId != 4089 && k.skillId != 4091 && k.skillId != 4062) {
      area = k.areaSize;
      if (area < 0 || area > 255)
        return;
    }
    f.HeroCommand.Armed = 1;
    f.CurrentCommand.PendingPath[0] = 3;
    // The command number is the skill id times 100 plus 1: skill 4089 becomes 408901.
    // FieldLeftClick and CheckSkillTarget compare with this form, and dividing by 100 gives the id
    // back.
    f.HeroCommand.SkillId = k.skillId * 100 + 1;
    switch (k.targetKind) {
    case 2:
      f.HeroCommand.TargetKind = 1;
      break;
    case 3:
      f.HeroCommand.TargetKind = 8;
      break;
    case 0:
    case 1:
      f.HeroCommand.TargetKind = 4;
      break;
    default:
      break;
    }
    f.HeroCommand.Range = k.skillRange;
    // The cast cannot lose anything, since an area outside 0 to 255 has already returned above.
    f.HeroCommand.Area = static_cast<uint8_t>(area);
    f.RunPendingCommand(1);
    return;
  }
  // Moving uses path value 1 instead of 3 and, unlike attack and cast, does not wait for HeroBusy.
  case 0:
    f.CurrentCommand.PendingPath[0] = 1;
    f.RunPendingCommand(1);
    return;
  default:
    return;
  }
}

void Tvex_Warkind_19_Form::Attack(int32_t x, int32_t y) {
  // Keys pass 0, 0, which is how InSafeArea learns that this was not a click. Pressing attack
  // again while already in attack mode changes nothing.
  if (!RO_Fight || commandMode == 1 || GroupB() || InSafeArea(x != 0 || y != 0, true))
    return;
  // The old command is cancelled before the new one is filled in. The values below match those
  // ArmCommand writes on the following frames.
  Cancel(x, y);
  TRO_Fight &f = *RO_Fight;
  f.CurrentCommand.PendingPath[0] = 3;
  f.HeroCommand.SkillId = 801201;
  f.HeroCommand.TargetKind = 8;
  f.HeroCommand.Range = DotaAttackRange(ShownSeat().heroKind());
  f.HeroCommand.Area = 1;
  commandMode = 1;
  f.RunPendingCommand(1);
}

void Tvex_Warkind_19_Form::Move(int32_t x, int32_t y) {
  if (!RO_Fight)
    return;
  // The mode is idle while Cancel handles the field click, so SelectsOnField() answers true during
  // it; move mode starts only afterwards.
  commandMode = 2;
  Cancel(x, y);
  commandMode = 0;
}

void Tvex_Warkind_19_Form::Stop(int32_t x, int32_t y) {
  if (!RO_Fight || commandMode == 2)
    return;
  Cancel(x, y);
  commandMode = 2;
}

void Tvex_Warkind_19_Form::OpenAbilities() {
  if (ShownSeat().freePoints() == 0)
    return;
  for (int32_t s = 1; s <= 4; ++s)
    LoadSkillLevel(s, std::max<int32_t>(1, skillSlots[s].learntLevel));
  learnMode = 1;
}

void Tvex_Warkind_19_Form::ChooseCast(int32_t s, int32_t x, int32_t y) {
  if (!RO_Fight)
    return;
  const TVex_SkillSlot &k = skillSlots[s];
  // The mana test comes after kind and level because it prints a note when it fails; an unlearnt
  // or unsuitable skill is refused silently.
  if (k.skillKind != 2 || ShownSeat().skillLevel(s) == 0 || !HasManaFor(s) || !CanCastNow(s))
    return;
  ClearRangeMarks();
  castSlot = static_cast<uint8_t>(s);
  // Idle while the old command is cancelled; cast mode is set last, once the field click has been
  // handled.
  commandMode = 2;
  if (RO_Fight->CurrentCommand.PendingPath[0] != 0)
    RO_Fight->HandleFieldClick(x, y, 1);
  commandMode = 3;
}

void Tvex_Warkind_19_Form::LearnSkill(int32_t s) {
  const TVex_SkillSlot &k = skillSlots[s];
  const TVex_HeroSeat &seat = ShownSeat();
  // A required level of 0, as in an emptied slot, means there is nothing to learn.
  if (k.requiredLevel == 0 || k.requiredLevel > seat.level() || seat.freePoints() == 0)
    return;
  // Request 11 carries one byte: 1 to 4 for a skill, 5 for all abilities. The level itself is not
  // raised here.
  QueueHeroRequest(11, std::string(1, static_cast<char>(s)));
  learnMode = 0;
}

void Tvex_Warkind_19_Form::LearnAllAbilities(bool click) {
  const TVex_HeroSeat &seat = ShownSeat();
  if (seat.freePoints() == 0)
    return;
  // On group B maps a click needs hero level 2; the key passes false and skips this test.
  if (click && GroupB() && seat.level() < 2) {
    learnMode = 0;
    return;
  }
  if (seat.allStatPoints() >= 15) {
    Warkind19FormInputLine("「全能力」投点已达上限！");
    learnMode = 0;
    return;
  }
  QueueHeroRequest(11, std::string(1, '\x05'));
  learnMode = 0;
}

void Tvex_Warkind_19_Form::UseItemSlot(int32_t slot, int32_t x, int32_t y) {
  const TVex_HeroSeat &seat = ShownSeat();
  const uint16_t item = seat.itemNumber(slot);
  // An empty slot, or one whose count is 199 or more, does nothing.
  if (item == 0 || seat.itemCount(slot) >= 199)
    return;
  // This item needs a target, so nothing is sent yet. Its slot is remembered and the request goes
  // out from SendPendingItem; a right click on the field forgets it.
  if (item == 32229) {
    Cancel(x, y);
    commandMode = 2;
    teleportSlot = static_cast<uint8_t>(slot);
    Warkind19FormInputLine("请点选「小地图」");
    return;
  }
  std::string fields;
  // Request 6 is seven bytes: slot, item number and own role id. SendPendingItem builds the same
  // layout, so change both together.
  PutU8(fields, static_cast<uint8_t>(slot));
  PutU16LE(fields, item);
  PutI32LE(fields, HeroOwnRoleId());
  QueueHeroRequest(6, fields);
}

void Tvex_Warkind_19_Form::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!OwnHeroShown())
    return;
  // The same screen cells serve both modes: the upper row holds the commands normally and the
  // skills to learn while learnMode is on.
  if (learnMode == 0) {
    bool handled = false;
    for (int32_t j = 1; j <= 4 && !handled; ++j) {
      // Buttons are 38 wide, starting at 643: x = 700 falls into the second one, 681 to 719.
      // Neighbours share an edge value, so handled lets one click count for one button only.
      if (!PtInRectXY({605 + 38 * j, 482, 643 + 38 * j, 520}, x, y))
        continue;
      handled = true;
      if (!RO_Fight)
        break;
      switch (j) {
      case 1:
        Attack(x, y);
        break;
      case 2:
        Move(x, y);
        break;
      case 3:
        Stop(x, y);
        break;
      default:
        if (!InSafeArea(true, true))
          OpenAbilities();
        break;
      }
    }
    for (int32_t s = 1; s <= 4 && !handled; ++s)
      if (PtInRectXY({605 + 38 * s, 530, 643 + 38 * s, 568}, x, y)) {
        handled = true;
        if (!InSafeArea(true, true))
          ChooseCast(s, x, y);
      }
  } else if (!(GroupB() && !RO_Fight)) {
    for (int32_t s = 1; s <= 4; ++s)
      if (PtInRectXY({605 + 38 * s, 482, 643 + 38 * s, 520}, x, y) && !InSafeArea(true, true))
        LearnSkill(s);
    if (PtInRectXY({643, 530, 681, 568}, x, y) && !InSafeArea(true, true))
      LearnAllAbilities(true);
    if (PtInRectXY({757, 530, 795, 568}, x, y) && !InSafeArea(true, true))
      learnMode = 0;
  }
  // Item slots are tested in both modes, so items can be used while learning.
  if (const int32_t slot = ItemSlotAt(x, y); slot != 0)
    UseItemSlot(slot, x, y);
}

void Tvex_Warkind_19_Form::RightDown(TShiftState, int32_t x, int32_t y) {
  if (!PtInRectXY({516, 484, 621, 559}, x, y) || !RO_Fight || RO_Fight->WarKind != 19 || !OwnHeroShown())
    return;
  const int32_t slot = ItemSlotAt(x, y);
  if (slot == 0)
    return;
  const uint16_t item = ShownSeat().itemNumber(slot);
  if (item == 0)
    return;
  // The count is kept so that the answer can find the same stack again; the item number travels as
  // the question's tag.
  dropCount = ShownSeat().itemCount(slot);
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(item, "确定丢弃『" + listkit::ItemName(item) + "』？",
                                [this](bool yes, int32_t tag) { ConfirmDropItem(yes, tag); });
}

void Tvex_Warkind_19_Form::ConfirmDropItem(bool yes, int32_t tag) {
  // The conditions of the right click are tested again, since the battle or the shown seat may
  // have changed while the question was open.
  if (!yes || !RO_Fight || RO_Fight->WarKind != 19 || !OwnHeroShown())
    return;
  const uint16_t item = static_cast<uint16_t>(tag);
  const TVex_HeroSeat &seat = ShownSeat();
  uint8_t slot = 0;
  for (int32_t s = 1; s <= 6 && slot == 0; ++s)
    if (seat.itemNumber(s) == item && seat.itemCount(s) == dropCount)
      slot = static_cast<uint8_t>(s);
  const TRO_Fight &f = *RO_Fight;
  const int32_t row = f.Players[0].CellY, col = f.Players[0].CellX;
  // Request 5 holds the slot, the item, and the row and column of the cell where it shall lie.
  const auto send = [&](int32_t r, int32_t c) {
    std::string fields;
    PutU8(fields, slot);
    PutU16LE(fields, item);
    PutU16LE(fields, static_cast<uint16_t>(r));
    PutU16LE(fields, static_cast<uint16_t>(c));
    QueueHeroRequest(5, fields);
  };
  if (f.Cell(row, col).GroundItem == 0) {
    send(row, col);
    return;
  }
  // When the own cell already holds an item, up to five cells are tried along one diagonal: from
  // row 40, column 30 they are (39, 29) to (35, 25). If none is free, nothing is sent.
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t r = row - k, c = col - k;
    // Must come before IsPassable and Cell, because near the edge the row or column can drop below
    // 0.
    if (!TRO_Fight::IsGridCell(r, c))
      continue;
    if (f.IsPassable(r, c) && f.Cell(r, c).GroundItem == 0) {
      send(r, c);
      return;
    }
  }
}

void Tvex_Warkind_19_Form::HandleKey(uint16_t key) {
  if (!OwnHeroShown())
    return;
  const bool safe = InSafeArea(false, false);
  const int32_t skill = key == 'S' ? 1 : key == 'D' ? 2 : key == 'F' ? 3 : key == 'G' ? 4 : 0;
  // In learning mode the letters take their learning meaning and all other keys are swallowed, so
  // no command starts by accident.
  if (learnMode == 1) {
    if (safe)
      return;
    if (skill != 0)
      LearnSkill(skill);
    else if (key == 'I')
      LearnAllAbilities(false);
    return;
  }
  switch (key) {
  case 'A':
    if (RO_Fight && !safe)
      Attack(0, 0);
    return;
  // Move and stop, unlike attack, abilities and skills, also work inside the safe area.
  case 'W':
    Move(0, 0);
    return;
  case 'B':
    Stop(0, 0);
    return;
  case 'O':
    if (RO_Fight && !safe)
      OpenAbilities();
    return;
  default:
    if (skill != 0 && !safe)
      ChooseCast(skill, 0, 0);
    return;
  }
}

void Tvex_Warkind_19_Form::CancelLearnMode() {
  if (OwnHeroShown())
    learnMode = 0;
}

bool Tvex_Warkind_19_Form::HasManaFor(int32_t s) {
  // The seat is tested first because ShownSeat() throws for seat 0. Having no seat prints the same
  // note as too little mana.
  if (shownSeat != 0 && ShownSeat().mana() >= skillSlots[s].manaCost)
    return true;
  Warkind19FormInputLine("内力不足,无法使用");
  return false;
}

bool Tvex_Warkind_19_Form::CanCastNow(int32_t s) const {
  const TVex_SkillSlot &k = skillSlots[s];
  // The cooldown is in seconds: with 10, a use is refused up to and including 10000 ms after the
  // last one. A skill never used skips the test.
  if (k.lastUse != 0 && TicksBetween(k.lastUse, zu_NowTime) <= static_cast<uint32_t>(k.cooldown) * 1000)
    return false;
  return RO_Fight && RO_Fight->WarKind == 19 && IsSyncBattleMode() && RO_Fight->Players[0].GoAhead == 1;
}

void Tvex_Warkind_19_Form::FillSlot(int32_t s, int32_t level, bool) {
  if (shownSeat == 0)
    return;
  const TVex_HeroSeat &seat = ShownSeat();
  if (seat.heroKind() < 1 || seat.heroKind() > 51) {
    // A seat without a hero gets empty slots, since DotaSkill is only asked for heroes 1 to 51.
    // This also wipes the last use.
    skillSlots[s] = TVex_SkillSlot{};
    return;
  }
  // The entry is that of the requested level, while learntLevel and areaSize below follow the
  // seat, so the two may differ. lastUse is left alone, which keeps a cooldown running across
  // reloads.
  const TVex_DotaSkillLevel e = DotaSkill(seat.heroKind(), s, level);
  TVex_SkillSlot &k = skillSlots[s];
  k.skillId = e.skillId;
  k.name = e.name.substr(0, 18);
  k.skillKind = e.skillKind;
  k.manaCost = e.manaCost;
  k.buttonValue = e.buttonValue;
  k.skillRange = e.skillRange;
  k.cooldown = e.cooldown;
  k.requiredLevel = e.requiredLevel;
  k.targetKind = e.targetKind;
  k.learntLevel = seat.skillLevel(s);
  k.areaSize = k.learntLevel >= 1 && k.learntLevel <= 5 ? DotaSkill(seat.heroKind(), s, k.learntLevel).areaSize : -1;
  k.picture = HeroSkillPicture(HeroOwnScene(), e.skillId, DotaSkill(seat.heroKind(), s, 1).skillId);
}

void Tvex_Warkind_19_Form::LoadSkillSlots() {
  for (int32_t s = 1; s <= 4; ++s)
    FillSlot(s, 1, false);
}

void Tvex_Warkind_19_Form::LoadSkillLevel(int32_t s, int32_t level) {
  if (s < 1 || s > 4 || level < 1 || level > 5)
    throw ERangeError("skill " + std::to_string(s) + " level " + std::to_string(level));
  FillSlot(s, level, true);
}

void Tvex_Warkind_19_Form::NoteSkillUsed(int32_t id) {
  // Works from the own seat, not the shown one, as the player may be watching another hero when
  // the skill is noted.
  if (ownSeat >= 1 && ownSeat <= 14) {
    const uint8_t hero = HeroSeats[ownSeat].heroKind();
    for (int32_t s = 1; s <= 4 && hero >= 1 && hero <= 51; ++s)
      if (DotaSkill(hero, s, 1).skillId == id) {
        skillSlots[s].lastUse = zu_NowTime;
        break;
      }
  }
  // On scenes below 17011 the hero falls back to attacking after a skill: the mode is idle while
  // the old command is cancelled, then attack.
  if (HeroOwnScene() < 17011) {
    commandMode = 2;
    Cancel(0, 0);
    commandMode = 1;
  }
  if (id == 4132) {
    ClearRangeMarks();
    // Chooses slot 2 again after this skill, through the same checks as a real key press.
    HandleKey('D');
  }
}

void Tvex_Warkind_19_Form::RebuildStatusIcons(int32_t seatNo) {
  for (long i = 1; i <= 12; ++i)
    statusIcons[i] = 0;
  const TVex_HeroSeat &seat = HeroSeats[seatNo];
  const int32_t base = HeroIconBase(HeroOwnScene());
  const auto entry = [&](int32_t e, uint8_t &kind, uint16_t &number, uint8_t &value) {
    // Entries are 6 bytes apart, so entry 3 starts at byte 12. Kind, number and value take the
    // first four bytes; the last two are not read here.
    const uint8_t *p = &seat.statusEffects[static_cast<std::size_t>(6 * (e - 1))];
    kind = p[0];
    number = GetU16LE(p + 1);
    value = p[3];
  };
  for (int32_t e = 1; e <= 12; ++e) {
    uint8_t kind = 0, value = 0;
    uint16_t number = 0;
    entry(e, kind, number, value);
    if (number != 0 && kind == 1 && base != 0)
      statusIcons[e] = number - base;
  }
  if (!RO_Fight)
    return;
  Human &own = RO_Fight->Players[0];
  // All flags are cleared first, so an effect that has ended drops out without being tracked.
  for (long k = 1; k <= 74; ++k)
    own.HeroStatus[k] = 0;
  for (int32_t e = 1; e <= 12; ++e) {
    uint8_t kind = 0, value = 0;
    uint16_t number = 0;
    entry(e, kind, number, value);
    if (number == 0 || kind != 2 || number == 32300 || number == 32301 || number == 32308 || number == 32309)
      continue;
    // The value is used as an index into HeroStatus, so anything outside 1 to 74 must stop here.
    if (value < 1 || value > 74)
      throw ERangeError("effect flag " + std::to_string(value));
    own.HeroStatus[value] = 1;
  }
  if (GroupB())
    for (int32_t e = 1; e <= 12; ++e) {
      uint8_t kind = 0, value = 0;
      uint16_t number = 0;
      entry(e, kind, number, value);
      // On group B maps flag 8 can also come from an entry of kind 3; one match is enough.
      if (number != 0 && kind == 3 && value == 8) {
        own.HeroStatus[8] = 1;
        break;
      }
    }
}

void Tvex_Warkind_19_Form::ShowItemTip(int32_t slot) {
  if (!zu_ItemInfoForm || shownSeat == 0)
    return;
  if (zu_ItemInfoForm->Visible && slot == lastTipSlot)
    return;
  const TVex_HeroSeat &seat = ShownSeat();
  zu_ItemInfoForm->ShowItem(seat.itemNumber(slot), 0, seat.itemCount(slot), 740, 310, -1);
}

void Tvex_Warkind_19_Form::FieldLeftClick(int32_t x, int32_t y) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (commandMode == 2) {
    for (int32_t i = 0; i < f.PlayerCount && i <= 249; ++i) {
      const Human &h = f.Players[i];
      // Skips absent fighters, ids from 100000000 up and fighters not on the cell under the mouse.
      if (!h.Present || h.FighterId >= 100000000 || h.CellY != f.MouseCellY || h.CellX != f.MouseCellX)
        continue;
      const int32_t seat = FindHeroSeat(h.TypeId);
      if (seat == 0)
        continue;
      // The skill slots belong to the shown seat and are reloaded with it. Clicking the hero
      // already shown changes nothing.
      if (seat != shownSeat) {
        shownSeat = static_cast<uint8_t>(seat);
        LoadSkillSlots();
        if (h.FighterId != HeroOwnRoleId())
          Warkind19FormInputLine("锁定观看" + h.Name.substr(0, 28));
      }
      break;
    }
  } else if (commandMode == 3 && OwnHeroShown() && Warkind19FormInputIn(x, 729, 789) &&
             Warkind19FormInputIn(y, 19, 169)) {
    const uint8_t heroClass = DotaHeroClass(ShownSeat().heroKind());
    const int32_t action = f.HeroCommand.SkillId;
    // The click is sent relative to the small map's corner: (750, 100) becomes (21, 81), together
    // with the plain skill id.
    if ((heroClass == 3 && action == 408901) || (heroClass == 4 && action == 409101))
      f.SendHeroMapClick(x - 729, y - 19, action / 100);
  }
  if (teleportSlot != 0 && Warkind19FormInputIn(x, 729, 789) && Warkind19FormInputIn(y, 19, 169))
    f.SendHeroMapClick(x - 729, y - 19, f.HeroCommand.SkillId / 100);
}

void Tvex_Warkind_19_Form::FieldRightClick() {
  // A waiting item is forgotten in any mode. Outside idle the first right click only ends the
  // command; a second one returns to the own hero.
  teleportSlot = 0;
  if (commandMode != 2) {
    ClearRangeMarks();
    commandMode = 2;
    return;
  }
  if (ownSeat != 0 && shownSeat != ownSeat) {
    shownSeat = ownSeat;
    LoadSkillSlots();
  }
}

bool Tvex_Warkind_19_Form::CheckSkillTarget(int32_t y, int32_t x) const {
  // Outside cast mode there is nothing to refuse, so the answer is yes.
  if (commandMode != 3 || !OwnHeroShown() || !RO_Fight)
    return true;
  if (castSlot < 1 || castSlot > 4)
    return false;
  const TVex_SkillSlot &k = skillSlots[castSlot];
  if (k.skillKind == 2 && k.lastUse != 0 &&
      TicksBetween(k.lastUse, zu_NowTime) < static_cast<uint32_t>(k.cooldown) * 1000)
    return false;
  const Human &own = RO_Fight->Players[0];
  // Any other cell is accepted here; the tests below only concern aiming at the own cell.
  if (y != own.CellY || x != own.CellX)
    return true;
  const uint8_t heroClass = DotaHeroClass(ShownSeat().heroKind());
  const int32_t action = RO_Fight->HeroCommand.SkillId;
  if (heroClass == 1 && castSlot == 2) {
    Warkind19FormInputLine("不能对自己施展");
    return false;
  }
  if ((heroClass == 3 && action == 408901) || (heroClass == 4 && action == 409101)) {
    Warkind19FormInputLine("请点选「小地图」");
    return false;
  }
  const bool selfless = (heroClass == 13 && (action == 413101 || action == 413301)) ||
                        (heroClass == 14 && (action == 413501 || action == 413601)) ||
                        (heroClass == 15 && action == 413901);
  return !selfless;
}

void Tvex_Warkind_19_Form::SendPendingItem() {
  if (teleportSlot == 0 || shownSeat == 0)
    return;
  std::string fields;
  PutU8(fields, teleportSlot);
  // The item number is read now, not when the slot was chosen, so the request names what the slot
  // holds at the moment of the click.
  PutU16LE(fields, ShownSeat().itemNumber(teleportSlot));
  PutI32LE(fields, HeroOwnRoleId());
  QueueHeroRequest(6, fields);
  // Cleared after queuing, so a second small-map click does not send the item again.
  teleportSlot = 0;
}

bool Tvex_Warkind_19_Form::PickUpGroundItem(uint16_t item, uint8_t itemByte) {
  // Looked up by the own role id, because the shown seat may be that of another hero.
  const int32_t seat = FindHeroSeat(HeroOwnRoleId());
  if (seat == 0 || !RO_Fight)
    return false;
  for (int32_t s = 1; s <= 6; ++s) {
    if (HeroSeats[seat].itemNumber(s) != 0)
      continue;
    const Human &own = RO_Fight->Players[0];
    std::string fields;
    PutU16LE(fields, item);
    PutU16LE(fields, own.CellY);
    PutU16LE(fields, own.CellX);
    PutU8(fields, itemByte);
    // The free slot only has to exist; its number is not part of request 4. True means the pick-up
    // was requested, not that the item has arrived.
    QueueHeroRequest(4, fields);
    return true;
  }
  return false;
}

} // namespace zu
