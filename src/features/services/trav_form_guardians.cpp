// The guardian gods' items: the offering (37284) adds devotion and the
// level item (37338) raises a god; both list the gods of the two slots.
#include <array>
#include <string>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/lists/trav_form.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

constexpr uint16_t kGuardianOffering = 37284, kGuardianLevelItem = 37338;
constexpr int32_t kGuardianTopLevel = 10;

// Without a stage session this returns false before touching the window. Otherwise it returns
// true, even when neither slot yields a line.
bool GuardianFill(TRav_Form &f, bool levels) {
  static constexpr std::array<const char *, 6> kGods{"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};
  if (!StageSession())
    return false;
  f.SetBounds(290, 115, 274, 184);
  f.Background = "cwugon1";
  f.Title = "请选择守护神";
  f.TitleY = 35;
  f.TitleColor = 31;
  f.Subtitle = levels ? " 守护神    等级" : " 守护神    虔诚度";
  f.SubtitleX = 64;
  f.SubtitleY = 64;
  f.SubtitleColor = 0xF800;
  f.LineColor = 0x0841;
  f.LineX = 72;
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const TStageSession::TGuardianGod &god = StageSession()->GuardianGods.at(static_cast<std::size_t>(slot - 1));
    if (!god.HasGod() || god.Kind < 1 || god.Kind > static_cast<int32_t>(kGods.size()))
      continue;
    // Set before AddLine, while the size of Lines is still the 0-based index of the row about to
    // be added.
    f.SlotItems[static_cast<long>(f.Lines.size())] = static_cast<uint16_t>(god.Kind);
    f.AddLine(std::string(kGods[static_cast<std::size_t>(god.Kind - 1)]) + "    " +
              (levels ? IntToStr(god.Level) + "/10" : IntToStr(god.Devotion) + "/100"));
    f.LineValues.push_back(slot);
  }
  // The handler holds a reference to the very form that stores it, so it picks up LineValues as
  // they stand when the player chooses.
  if (levels)
    f.OnChoose = [&f](int32_t line) { f.GuardianLevelChoose(line); };
  else
    f.OnChoose = [&f](int32_t line) { f.GuardianOfferingChoose(line); };
  f.ShowList(1);
  f.SetFirstLineTop(93);
  f.SetLineHeight(25);
  return true;
}

// The slot of a 1-based line, 0 when the list has no such line.
int32_t GuardianSlotOf(const TRav_Form &f, int32_t line) {
  return line >= 1 && line <= static_cast<int32_t>(f.LineValues.size())
             ? f.LineValues[static_cast<std::size_t>(line - 1)]
             : 0;
}

// The request is the bytes 0x31 0xAC, the item id as a little-endian word and the slot as one
// byte. An offering for slot 2 goes out as 31 AC A4 91 02.
void GuardianSend(uint16_t item, int32_t slot) {
  std::string r{'\x31', static_cast<char>(0xAC)};
  PutU16LE(r, item);
  PutU8(r, static_cast<uint8_t>(slot));
  if (zu_Commute)
    zu_Commute->QueueRequest(r);
}

} // namespace

bool TRav_Form::GuardianOfferingList() { return GuardianFill(*this, false); }
bool TRav_Form::GuardianLevelList() { return GuardianFill(*this, true); }

void TRav_Form::GuardianOfferingChoose(int32_t line) {
  const int32_t slot = GuardianSlotOf(*this, line);
  // GuardianSlotOf answers 0 for a line outside the list, and this range check drops it.
  if (slot >= 1 && slot <= 2)
    GuardianSend(kGuardianOffering, slot);
}

void TRav_Form::GuardianLevelChoose(int32_t line) {
  const int32_t slot = GuardianSlotOf(*this, line);
  if (slot < 1 || slot > 2 || !StageSession())
    return;
  // The level is read from the session at the moment of the pick, not from the text shown in the
  // list. Level 9 still sends the item; level 10 only gets the notice.
  if (StageSession()->GuardianGods.at(static_cast<std::size_t>(slot - 1)).Level >= kGuardianTopLevel) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("守护神等级已达上限", 0);
    return;
  }
  GuardianSend(kGuardianLevelItem, slot);
}

} // namespace zu
