// Practice with training books and its repeated requests, the per-frame
// step (porter storing, practice repetition, in-use notices, boosts and
// timed effects), the restore list and the server's practice and
// composition results.
#include <algorithm>
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/datetime.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/config.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// This shape also marks a running practice: Tick looks for it to know that the cursor and working
// state must be restored.
constexpr int32_t kPracticeCursor = 88;

// The texts of the timed effects as each one ends.
const char *const kEffectEndTexts[Tmox_HighLevelSkill::kTimedEffects] = {"自修加倍丹药效结束",
                                                                         "海洋之心药效结束",
                                                                         "圣洁之心药效结束",
                                                                         "热血之心药效结束",
                                                                         "涌泉之心药效结束",
                                                                         "正露丸药效结束",
                                                                         "战斗狼烟药效结束",
                                                                         "朝阳无极丹药效结束",
                                                                         "烈阳乾坤丹药效结束",
                                                                         "炽阳扭转丹药效结束",
                                                                         "幸运之星药效结束",
                                                                         "无敌幸运之星药效结束",
                                                                         "自修加倍丹(大)药效结束",
                                                                         "无极武卷结束使用",
                                                                         "无极铠卷结束使用",
                                                                         "",
                                                                         ""};

// How long effect k lasts (ms); 0 for effect 12, which ends at a date.
uint32_t EffectDuration(int k) {
  // The values run from 180000 (3 minutes) to 43200000 (12 hours). A duration of 0 would make a
  // running effect expire at once, so Tick handles effect 12 before it asks for one.
  switch (k) {
  case 0:
  case 10:
    return 7200000;
  case 1:
  case 2:
  case 3:
  case 4:
  case 13:
  case 14:
    return 600000;
  case 5:
    return 180000;
  case 6:
  case 7:
    return 1800000;
  case 8:
    return 900000;
  case 9:
    return 300000;
  case 11:
    return 43200000;
  case 15:
  case 16:
    return 1200000;
  default:
    return 0;
  }
}

// An advanced practice book: the life-skill kind, the grade and the book
// level 1..10; false for any other id.
bool AdvancedBookOf(uint16_t id, uint8_t &kind, uint8_t &grade, int32_t &level) {
  struct TSeries {
    uint16_t first;
    uint8_t kind;
  };
  // Smithing, sword casting, craftsman, weaving, tailoring: three grades of
  // seven books (levels 4..10) each.
  static constexpr TSeries kGraded[] = {{58679, 7}, {58700, 8}, {58721, 2}, {58742, 3}, {58763, 4}};
  for (const TSeries &s : kGraded)
    if (id >= s.first && id < s.first + 21) {
      kind = s.kind;
      // For id 58690 the offset from 58679 is 11, so the grade is 11 / 7 + 1 = 2 and the level 11
      // % 7 + 4 = 8.
      grade = static_cast<uint8_t>((id - s.first) / 7 + 1);
      level = (id - s.first) % 7 + 4;
      return true;
    }
  if (id >= 58784 && id <= 58793) { // cooking
    kind = 11;
    grade = 0;
    level = id - 58784 + 1;
    return true;
  }
  if (id >= 58794 && id <= 58800) { // hunting
    kind = 5;
    grade = 0;
    level = id - 58794 + 4;
    return true;
  }
  if (id >= 58801 && id <= 58900) {
    // Blocks of ten: fishing; mining, lumbering and farming of grade 1..3.
    const int32_t block = (id - 58801) / 10;
    static constexpr uint8_t kKinds[4] = {10, 6, 1, 9};
    // Block 0 is fishing without grades; after it, three blocks in a row share a kind. Id 58856 is
    // in block 5, giving kind 1, grade 2 and level 6.
    kind = kKinds[block == 0 ? 0 : (block - 1) / 3 + 1];
    grade = static_cast<uint8_t>(block == 0 ? 0 : (block - 1) % 3 + 1);
    // The blocks start at an id ending in 1, so a last digit of 0 marks the tenth book.
    level = id % 10 == 0 ? 10 : id % 10;
    return true;
  }
  return false;
}

// The second-set skill index of a second-set book (63182..63511).
int32_t SecondSetSkillOf(uint16_t id) {
  // The range holds three series of 110 ids, with ten books per skill. Id 63200 has offset 18,
  // hence position 1 and skill 6. Callers must check the range first, since a smaller id can give
  // a negative index.
  static constexpr int32_t kOrder[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  const int32_t inSeries = (id - 63182) % 110;
  return kOrder[inSeries / 10];
}

void SendPractice158(void (Tzu_MsgSender::*send)(const std::string &), const std::string &data) {
  if (zu_MsgSender)
    (zu_MsgSender.get()->*send)(data);
}

} // namespace

// ---- starting a practice ----

namespace {

// The shared start: working state 2, the practice cursor, its command mode.
void BeginPracticeCursor() {
  // Tick undoes this state once practiceTimer is 0. Repeated practices pass through here again, so
  // it must stay harmless to run twice.
  if (zu_Role)
    zu_Role->WorkState = 2;
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(kPracticeCursor, DataRootFolder() + "cursor\\Cur29_02.ani");
    zu_Cursor->SetShape(kPracticeCursor);
    zu_Cursor->SetCommandMode(true);
  }
}

// Without a role this is 0, so the energy checks refuse the practice.
int32_t Energy() { return zu_Role ? zu_Role->Jing : 0; }

} // namespace

// Tick calls this again for each repeat in mode 0, so the level and energy tests also decide when
// a running practice ends. A refusal zeroes practiceTimer, and Tick then restores the cursor.
void Tmox_HighLevelSkill::PracticeAdvancedBook(uint16_t bookId) {
  uint8_t kind = 0, grade = 0;
  int32_t level = 0;
  if (!zu_Role || !AdvancedBookOf(bookId, kind, grade, level))
    return;
  const uint8_t index = zu_Role->IndexOfLifeSkill(grade, kind);
  // Records are numbered 0..15; a higher index means that the character lacks the skill.
  if (index > 15) {
    practiceTimer = 0;
    SystemNote("你尚无此进阶技能");
    return;
  }
  practiceRecord = static_cast<uint8_t>(index + 1);
  const int32_t have = zu_Role->HighLifeSkills[index].Level;
  // A book of level n fits skill levels 10n - 9 to 10n, so a level 4 book needs a skill between 31
  // and 40.
  if (have < 10 * level - 9 || have > 10 * level) {
    practiceTimer = 0;
    SystemNote("修练书的等级不符");
    return;
  }
  if (Energy() < 40) {
    practiceTimer = 0;
    SystemNote("精不足 无法修炼");
    return;
  }
  BeginPracticeCursor();
  // The braces build a string of two characters, grade and then kind; parentheses would choose the
  // constructor that takes a count and a character.
  if (zu_MsgSender)
    zu_MsgSender->SendTrainingBook(std::string{static_cast<char>(grade), static_cast<char>(kind)});
}

// Besides answering, it leaves the skill and band in baseSkill and baseBand for the requests. Id
// 58915 means skill 3 in band 1, which needs level 71 to 100; id 58904 is the same skill in band
// 0, for levels 30 to 70.
bool Tmox_HighLevelSkill::FindBaseBookSkill(uint16_t bookId) {
  int32_t skill = -1;
  if (bookId >= 58901 && bookId <= 58911) {
    skill = bookId - 58901;
    baseBand = 0;
  } else if (bookId >= 58912 && bookId <= 58922) {
    skill = bookId - 58912;
    baseBand = 1;
  }
  if (skill < 0 || !zu_Role)
    return false;
  baseSkill = static_cast<uint8_t>(skill);
  const int32_t level = zu_Role->LifeSkills[skill].Level;
  return baseBand == 0 ? level >= 30 && level <= 70 : level >= 71 && level <= 100;
}

void Tmox_HighLevelSkill::PracticeBaseBook(uint16_t bookId) {
  if (bookId >= 63182 && bookId <= 63511) {
    PracticeSecondSetBook(bookId);
    return;
  }
  // Must be cleared, or Tick would repeat the practice as one with a second-set book.
  secondSetBook = 0;
  if (!zu_Role)
    return;
  if (Energy() <= 39) {
    practiceTimer = 0;
    SystemNote("精不足 无法修炼");
    return;
  }
  if (zu_Role->SumBaseSkillLevels() >= 400) {
    practiceTimer = 0;
    SystemNote("已超过技能修练等级");
    return;
  }
  if (!FindBaseBookSkill(bookId)) {
    practiceTimer = 0;
    SystemNote("修练技能等级不符");
    return;
  }
  // Set only after the checks pass. The first request carries skill and band; the repeats from
  // Tick carry the skill alone.
  practiceMode = 2;
  BeginPracticeCursor();
  std::string d;
  d += static_cast<char>(baseSkill);
  d += static_cast<char>(baseBand);
  SendPractice158(&Tzu_MsgSender::SendRequest158Sub49, d);
}

bool Tmox_HighLevelSkill::CheckSecondSetBook(uint16_t bookId) {
  // Clearing both fields stops the practice and keeps Tick off the second-set branch. It returns
  // false so that callers can report and leave in one statement.
  const auto fail = [this](const char *text) {
    practiceTimer = 0;
    secondSetBook = 0;
    SystemNote(text);
    return false;
  };
  if (Energy() <= 24)
    return fail("精不足 无法修炼");
  if (!zu_Role || bookId < 63182 || bookId > 63511)
    return fail("修练书的等级不符");
  const int32_t level = zu_Role->SecondLifeSkills[SecondSetSkillOf(bookId)].Level;
  // This is the book's place in its group of ten, with 0 for the tenth. Id 63182 gives 1 and fits
  // levels 0 to 9; id 63191 gives 0 and needs the separate test for 90 to 99, where level / 10 + 1
  // is 10.
  const int32_t c = (bookId - 1) % 10;
  const bool fits = (level / 10 + 1 == c) || (c == 0 && level >= 90 && level <= 99);
  if (!fits)
    return fail("修练书的等级不符");
  return true;
}

void Tmox_HighLevelSkill::PracticeSecondSetBook(uint16_t bookId) {
  if (!CheckSecondSetBook(bookId))
    return;
  practiceMode = 2;
  // Kept because Tick needs the id to check the book again and to choose the waiting time. The
  // first request sends the whole id, the repeats just its low byte.
  secondSetBook = bookId;
  BeginPracticeCursor();
  std::string d;
  PutU16LE(d, bookId);
  SendPractice158(&Tzu_MsgSender::SendRequest158Sub89, d);
}

void Tmox_HighLevelSkill::ContinueFurnacePractice() {
  if (Energy() <= 39) {
    practiceMode = 0;
    practiceTimer = 0;
    SystemNote("精不足 无法修炼");
    return;
  }
  practiceMode = 1;
  BeginPracticeCursor();
  // The furnace's practice request carries nothing and is not sent.
}

// ---- the per-frame step ----

void Tmox_HighLevelSkill::Tick() {
  // Read once, so the steps of this frame compare against the same moment.
  const uint32_t now = zu_NowTime;
  // 1. The porter stores full stacks of its items.
  if (porterTime != 0 && TicksBetween(porterTime, now) > 5000) {
    // Restarted before the list is walked, so the next pass waits another five seconds even if
    // nothing could be stored now. A time of 0 means that no porter is at work.
    porterTime = now;
    for (const TPorterEntry &e : porterList) {
      // At least 50 free pieces are needed, and one pass sends a single stack of 50 per entry, so
      // larger amounts wait for later passes.
      if (e.itemId == 0 || !zu_Role || zu_Role->CountFreeItem(e.itemId) <= 49 || !zu_MsgSender)
        continue;
      if (porterMode == 1) {
        zu_MsgSender->SendBankItem(1, e.itemId, 50, e.quality, e.value);
      } else {
        std::string d;
        PutU16LE(d, e.itemId);
        PutU16LE(d, e.value);
        d += static_cast<char>(e.quality);
        PutU16LE(d, 50);
        zu_MsgSender->SendSafeBoxStore(d);
      }
      SystemNote("脚夫正在帮你存放东西");
    }
  }
  // 2. The running practice sends its next request.
  if (practiceTimer != 0) {
    const uint32_t e = TicksBetween(practiceTimer, now);
    if (practiceMode == 2 && secondSetBook != 0) {
      // The three series of 110 ids repeat after 20, 15 and 5 seconds; the first ends at 63291 and
      // the second at 63401.
      const uint32_t wait = secondSetBook <= 63291 ? 20000 : secondSetBook <= 63401 ? 15000 : 5000;
      // The wait is tested first so that the book check, which can print a message, runs when a
      // request is due and not in each frame. If it fails, it has already zeroed the timer.
      if (e > wait && CheckSecondSetBook(secondSetBook)) {
        SendPractice158(&Tzu_MsgSender::SendSkillRequest88, std::string(1, static_cast<char>(secondSetBook & 0xFF)));
        practiceTimer = now;
      }
    } else if (practiceMode == 2) {
      if (e > 8000) {
        SendPractice158(&Tzu_MsgSender::SendSkillRequest48, std::string(1, static_cast<char>(baseSkill)));
        practiceTimer = now;
      }
      secondSetBook = 0;
    } else if (e > 8000) {
      // The timer restarts before the call because the practice may zero it to stop itself; set
      // afterwards, this line would start the stopped practice again.
      practiceTimer = now;
      if (practiceMode == 0)
        PracticeAdvancedBook(zu_CommandForm ? zu_CommandForm->UsedItemId : 0);
      else if (practiceMode == 1)
        ContinueFurnacePractice();
    }
  }
  // Code that stops a practice need only zero the timer. This test comes after the repeat step, so
  // such a stop takes effect in the same frame, and the shape check leaves other cursors alone.
  if (practiceTimer == 0 && zu_Cursor && zu_Cursor->Shape == kPracticeCursor) {
    zu_Cursor->SetShape(0);
    zu_Cursor->SetCommandMode(false);
    if (zu_Role)
      zu_Role->WorkState = 0;
  }
  // 3. The item in use is reported every ten minutes.
  if (inUseTime != 0 && TicksBetween(inUseTime, now) > 600000) {
    SystemNote(inUseName + " 使用中");
    inUseTime = now;
  }
  // 4. A boost past its time asks the server to end it, once: the request
  // stays pending until the server's boost-off message.
  for (int k = 0; k < 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // The start time is left in place, so the boost's defence bonus remains until EndBoost runs.
    // The limit of 1200000 ms is 20 minutes.
    if (boostTimes[i] != 0 && !boostOffPending[i] && TicksBetween(boostTimes[i], now) >= 1200000) {
      boostOffPending[i] = 1;
      std::string d;
      d += static_cast<char>(k + 1);
      d += '\x02';
      SendPractice158(&Tzu_MsgSender::SendRequest158Sub74, d);
    }
  }
  // 5. Timed effects expire.
  for (int k = 0; k < kTimedEffects; ++k) {
    TTimedEffect &t = timedEffects[static_cast<std::size_t>(k)];
    // This effect compares a stored date with Now(), not ticks, and must skip the duration test
    // below.
    if (k == 12) {
      if (effectExpiry != 0 && Now() > effectExpiry) {
        t = TTimedEffect{};
        effectExpiry = 0;
        SystemNote(kEffectEndTexts[k]);
      }
      continue;
    }
    if (t.start == 0 || TicksBetween(t.start, now) < EffectDuration(k))
      continue;
    // Cleared before anything is sent, so the effect ends once and, unlike a boost, without
    // waiting for the server.
    t = TTimedEffect{};
    // The request is seven bytes: the effect number counted from 1, a 2, and five zeros. Effect 5
    // therefore sends 6, 2 and the zeros.
    if (k <= 11) {
      std::string d;
      d += static_cast<char>(k + 1);
      d += '\x02';
      // Built by count, because appending a literal of zero bytes would stop at the first one.
      d += std::string(5, '\0');
      SendPractice158(&Tzu_MsgSender::SendRequest158Sub80, d);
    }
    if (k <= 11 || k >= 15)
      SystemNote(kEffectEndTexts[k]);
  }
}

// Takes the boost number counted from 1. Clearing the pending mark as well lets a later boost of
// the same kind ask for its own end.
void Tmox_HighLevelSkill::EndBoost(int k) {
  if (k < 1 || k > 4)
    return;
  boostTimes[static_cast<std::size_t>(k - 1)] = 0;
  boostOffPending[static_cast<std::size_t>(k - 1)] = 0;
}

// ---- the restore list ----

void Tmox_HighLevelSkill::ShowRestoreList(int16_t toolId, int16_t toolValue, uint8_t toolQuality) {
  if (zu_CommandForm) {
    zu_CommandForm->UsedItemId = static_cast<uint16_t>(toolId);
    zu_CommandForm->UsedItemValue = static_cast<uint16_t>(toolValue);
    zu_CommandForm->UsedItemQuality = toolQuality;
  }
  const TDul_ComPos &table = EnsureComPosTable();
  restoreList.clear();
  // The cast undoes the signed parameter: tool 45227 arrives as -20309 and would match none of the
  // ids below.
  const int32_t tool = static_cast<uint16_t>(toolId);
  int32_t grade = 0;
  if (tool == 45227 || tool == 45282 || tool == 45334)
    grade = 1;
  else if (tool == 45228 || tool == 45283 || tool == 45335)
    grade = 2;
  else if (tool == 45229 || tool == 45284 || tool == 45336)
    grade = 3;
  if (grade != 0 && zu_Role) {
    // The last three digits of an item id must fall in a range of thirty set by the grade. Grade 2
    // gives 601 to 630, so item 13605 fits, with family 13.
    const int32_t lo = 401 + 100 * grade, hi = lo + 29;
    const auto collect = [&](int32_t bag, std::initializer_list<int32_t> families, uint8_t kind) {
      const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, 515);
      // The limit is shared by both bags: the first is searched first, and the second gets the
      // places left over.
      for (int32_t i = 0; i < used && static_cast<int32_t>(restoreList.size()) < kRestoreEntries; ++i) {
        const TRoleItemEntry &e = zu_Role->Bags[bag][i];
        const int32_t family = e.ItemId / 1000, d = e.ItemId % 1000;
        if (e.ItemId == 0 || d < lo || d > hi || std::find(families.begin(), families.end(), family) == families.end())
          continue;
        const uint16_t n = table.RecordNumberOf(e.ItemId);
        if (n == 0)
          continue;
        // The level of the record's first skill decides. Passing 20 + grade makes
        // HasLifeSkillLevel demand that exact grade, so 22 matches group 2 only.
        const uint16_t level = table.Record(n).Skills[0].Level;
        if (!HasLifeSkillLevel(static_cast<uint8_t>(20 + grade), kind, level))
          continue;
        restoreList.push_back(
            {e.ItemId, e.Value, n, e.Extra, static_cast<uint8_t>(level & 0xFF), ItemRecordOf(e.ItemId).name()});
      }
    };
    collect(1, {11, 12, 13, 14, 15, 18}, 7); // smithing
    collect(2, {20, 22, 25, 26, 27}, 3);     // weaving
  }
  if (restoreList.empty()) {
    SystemNote("根据你的等级目前无适合物品可还原");
    return;
  }
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(280, 140, 295, 326);
  f.Background = "cwugon2";
  f.Title = "请选择要还原的物品";
  f.TitleColor = 2113;
  f.TitleY = 42;
  f.LineColor = 31;
  // The handler captures nothing and looks the form up again when a line is chosen, as the form
  // may be gone by then.
  f.OnChoose = [](int32_t line) {
    if (Rav_Form)
      Rav_Form->ChooseItemToRestore(line);
  };
  // Lines are added in the order of restoreList, which keeps line and entry in step; sorting one
  // without the other would break the match.
  for (const TRestoreEntry &e : restoreList)
    f.AddLine(e.name);
  f.ShowList(2);
  f.SetLineHeight(20);
  f.SetFirstLineTop(58);
}

// ---- results ----

uint16_t Tmox_HighLevelSkill::ReadWord(const std::string &b) { return b.size() >= 2 ? GetU16LE(b.data()) : 0; }

int32_t Tmox_HighLevelSkill::ReadInt32(const std::string &b) {
  return b.size() >= 4 ? static_cast<int32_t>(GetU32LE(b.data())) : 0;
}

// Bytes 0-1 hold the item, 2-3 the quality and 4 the count; then come grade, kind, level and, from
// byte 8, the experience. The item part is handled on its own, so a short message can still give
// an item.
void Tmox_HighLevelSkill::HandlePracticeResult(const std::string &p) {
  if (p.size() < 5)
    return;
  const uint16_t item = ReadWord(p);
  const uint16_t quality = ReadWord(p.substr(2));
  const uint8_t count = static_cast<uint8_t>(p[4]);
  if (count > 0) {
    SystemNote("得到 " + Copy(zu_ItemTable ? ItemRecordOf(item).name() : std::string(), 1, 69));
    if (zu_Role)
      zu_Role->ChangeItemCount(item, count, quality);
  }
  if (p.size() <= 5 || p.size() < 12 || !zu_Role)
    return;
  const uint8_t grade = static_cast<uint8_t>(p[5]), kind = static_cast<uint8_t>(p[6]),
                level = static_cast<uint8_t>(p[7]);
  const int32_t experience = ReadInt32(p.substr(8));
  const uint8_t index = zu_Role->IndexOfLifeSkill(grade, kind);
  if (count > 0) {
    // A result for a record the character does not have changes no record.
    if (index > 15)
      return;
    TRoleHighLifeSkill &r = zu_Role->HighLifeSkills[index];
    r.Exp = experience;
    r.Level = level;
    updatedRecord = static_cast<uint8_t>(index + 1);
    updateTime = zu_NowTime;
    return;
  }
  // With a count of 0, PracticeFlag tells a practice from a failed composition, which leaves the
  // record unchanged.
  if (!PracticeFlag) {
    SystemNote("合成失败");
    return;
  }
  if (level >= 100) {
    SystemNote("技能等级已是最高级，无需再练习");
    PracticeFlag = 0;
    return;
  }
  if (index <= 15) {
    TRoleHighLifeSkill &r = zu_Role->HighLifeSkills[index];
    // The gains are worked out before the record is overwritten: level 42 against a stored 40
    // reports a rise of 2, and experience is compared only if the level did not rise.
    if (level > r.Level)
      SystemNote("等级上升" + IntToStr(level - r.Level));
    else if (experience >= 0 && experience > r.Exp)
      SystemNote("经验值上升" + IntToStr(experience - r.Exp));
    else
      SystemNote("练习技能");
    r.Exp = experience;
    r.Level = level;
  }
  // The flag serves one result; left set, a later failed composition would be reported as
  // practice.
  PracticeFlag = 0;
}

// Reads pairs of key and value. Bytes 2, 3 set the second step to 3, worth 300 moon defence at the
// next recalculation. Other keys and an odd last byte are ignored, a repeated key keeps its last
// value, and keys not sent keep their old one.
void Tmox_HighLevelSkill::ApplyBonusBytes(const std::string &p) {
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    const uint8_t key = static_cast<uint8_t>(p[i]);
    if (key >= 1 && key <= 4)
      bonusSteps[key - 1u] = static_cast<uint8_t>(p[i + 1]);
  }
}

} // namespace zu
