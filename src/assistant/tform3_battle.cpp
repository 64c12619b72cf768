// The assistant in field battles (rest and the five vitals' items) and the
// two timed items.
#include <algorithm>
#include <cstdint>

#include "assistant/plug_in_data.h"
#include "assistant/tform3.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Ties an item list to its count label and tick box. The box numbers do not follow the row
// numbers: row 6 uses CheckBox8, because CheckBox7 belongs to the escape row.
struct TItemRow {
  const char *list, *count, *box;
  int32_t kind; // the bags searched by the use
};
// Rows 1-7: life, inner power, killing aura, spirit, divine, timed 1 and 2.
constexpr TItemRow kRows[8] = {{"", "", "", 0},
                               {"ComboBox1", "lbl1", "CheckBox2", 1},
                               {"ComboBox2", "lbl2", "CheckBox3", 1},
                               {"ComboBox3", "lbl3", "CheckBox4", 1},
                               {"ComboBox4", "lbl4", "CheckBox5", 1},
                               {"ComboBox5", "lbl5", "CheckBox6", 1},
                               {"ComboBox6", "lbl6", "CheckBox8", 3},
                               {"ComboBox7", "lbl7", "CheckBox9", 3}};

// Also covers the null case, so BattleTick may use RO_Fight after this test.
bool FieldBattleRuns() { return RO_Fight && RO_Fight->PlayerCount >= 1; }

} // namespace

int32_t TForm3::GetChosenItemId(const std::string &list) const {
  const TConvControl *c = Window.Find(list);
  if (!c || c->itemIndex < 0)
    return 0;
  // The lists differ in length, so the index is checked against the array actually used: index 2
  // gives 31906 for ComboBox1 but 0 for ComboBox6, which has two entries.
  const auto pick = [&](const auto &ids) -> int32_t {
    return c->itemIndex < static_cast<int32_t>(ids.size()) ? ids[c->itemIndex] : 0;
  };
  if (list == "ComboBox1")
    return pick(kLifeItems);
  if (list == "ComboBox2")
    return pick(kInPowerItems);
  if (list == "ComboBox3")
    return pick(kKillItems);
  if (list == "ComboBox4")
    return pick(kSpiritItems);
  if (list == "ComboBox5")
    return pick(kGodItems);
  if (list == "ComboBox6" || list == "ComboBox7")
    return pick(kTimedItems);
  return 0;
}

// Common path of the seven Use methods. With false it only refreshes the label and the tick; with
// true it first uses one item if any is held. Holding 3 shows 2 afterwards; using the last one
// shows 0 and unticks the row.
int32_t TForm3::UseRowItem(int row, bool use) {
  const TItemRow &r = kRows[row];
  const int32_t id = GetChosenItemId(r.list);
  int32_t count = 0;
  if (id >= 1 && zu_Role) {
    count = zu_Role->CountItem(static_cast<uint16_t>(id));
    if (use && count > 0) {
      zu_Role->UseItemById(r.kind, static_cast<uint16_t>(id));
      // The count is lowered here instead of being read again after the use.
      --count;
    }
  }
  ShowCount(r.count, count);
  // Applies to a mere refresh too, so choosing an item that is not held, or having no choice or no
  // role, turns the row off.
  if (count == 0)
    Control(r.box).checked = false;
  return count;
}

int32_t TForm3::UseLifeItem(bool use) { return UseRowItem(1, use); }
int32_t TForm3::UseInPowerItem(bool use) { return UseRowItem(2, use); }
int32_t TForm3::UseKillItem(bool use) { return UseRowItem(3, use); }
int32_t TForm3::UseSpiritItem(bool use) { return UseRowItem(4, use); }
int32_t TForm3::UseGodItem(bool use) { return UseRowItem(5, use); }
int32_t TForm3::UseTimedItem1(bool use) { return UseRowItem(6, use); }
int32_t TForm3::UseTimedItem2(bool use) { return UseRowItem(7, use); }

bool TForm3::IsRestAllowed() const {
  // Rest is refused only when all four conditions below hold together; one differing value allows
  // it.
  if (!RO_Fight)
    return true;
  const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
  return !(RO_Fight->WarKind == 12 && RO_Fight->JoinMode == 3 && RO_Fight->BattleMap == 100 && scene == 2807);
}

void TForm3::BattleTick() {
  if (!FieldBattleRuns() || !zu_Role)
    return;
  const int32_t interval = GetEditInt("Edit1");
  // A negative interval is raised to 0 first, because -1 cast to unsigned would mean a wait of
  // 4294967295 milliseconds.
  if (!DetectTimer.Expired(static_cast<uint32_t>(interval < 0 ? 0 : interval)))
    return;
  // Restarted before the checks, so a pass that returns early also waits a full interval.
  DetectTimer.Start();
  const Tzu_Role &role = *zu_Role;
  // Rest.
  if (Checked("CheckBox1") && !EditEmpty("Edit3") && !EditEmpty("Edit2") && IsRestAllowed()) {
    // A rest-until value the character can never reach is dropped.
    if (GetEditInt("Edit3") > role.QiMax)
      Control("Edit3").text.clear();
    // With Edit2 at 200, a Qi of 150 asks for rest and a Qi of 200 does not. If Edit3 was just
    // cleared, this pass still goes on and the next one skips resting.
    if (GetEditInt("Edit2") > role.Qi) {
      // True below one fifth of the maximum, without integer division: of 100, a value of 19 gives
      // 95 and counts as low, while 20 gives 100 and does not. A maximum of 0 is never low.
      const bool spiritLow = role.JingMax > 0 && role.Jing * 5 < role.JingMax;
      const bool divineLow = role.ShenMax > 0 && role.Shen * 5 < role.ShenMax;
      if (spiritLow || divineLow) {
        Control("CheckBox1").checked = false;
      } else if (RestThrottle.Expired(500)) {
        // Keeps rest commands at least 500 milliseconds apart even when Edit1 asks for faster
        // detection.
        RestThrottle.Start();
        RO_Fight->CurrentCommand.PendingPath[0] = 9;
        RO_Fight->RunPendingCommand(0);
        // Running the command may have removed the battle or the role, and the role reference must
        // not be read after that.
        if (!RO_Fight || !zu_Role)
          return;
      }
    }
  }
  // The five vitals, each when its value falls strictly below the threshold.
  const struct {
    const char *box, *edit;
    // Copied when the table is built, so an item used by one row does not alter the comparison of
    // a later row in the same pass.
    int64_t current;
    int32_t (TForm3::*use)(bool);
  } checks[] = {{"CheckBox2", "Edit4", role.Qi, &TForm3::UseLifeItem},
                {"CheckBox3", "Edit5", role.Neili, &TForm3::UseInPowerItem},
                {"CheckBox4", "Edit6", role.KillingAura, &TForm3::UseKillItem},
                {"CheckBox5", "Edit7", role.Jing, &TForm3::UseSpiritItem},
                {"CheckBox6", "Edit8", role.Shen, &TForm3::UseGodItem}};
  // Several rows can fire in one pass. A threshold of 100 triggers at 99 but not at 100.
  for (const auto &c : checks)
    if (Checked(c.box) && !EditEmpty(c.edit) && GetEditInt(c.edit) > c.current)
      (this->*c.use)(true);
}

void TForm3::TimedItemsTick() {
  const struct {
    // A reference, so that Start restarts the form's own timer and not a copy.
    TqiTime_New &timer;
    const char *edit, *box;
    int32_t (TForm3::*use)(bool);
  } rows[] = {{TimedItem1Timer, "Edit10", "CheckBox8", &TForm3::UseTimedItem1},
              {TimedItem2Timer, "Edit11", "CheckBox9", &TForm3::UseTimedItem2}};
  for (const auto &r : rows) {
    // Widened before multiplying, as 3000000 seconds would overflow 32 signed bits. Results past
    // the unsigned range are clamped: 5000000 seconds becomes 4294967295 milliseconds.
    const int64_t ms = static_cast<int64_t>(GetEditInt(r.edit)) * 1000;
    if (!r.timer.Expired(static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, UINT32_MAX))))
      continue;
    // Restarts even while the box is unticked. With 60 seconds set, a box ticked 20 seconds into
    // the interval waits another 40.
    r.timer.Start();
    if (Checked(r.box) && !EditEmpty(r.edit))
      (this->*r.use)(true);
  }
}

void TForm3::UseTimedItemNow(int row) {
  const TItemRow &r = kRows[row == 1 ? 6 : 7];
  const int32_t id = GetChosenItemId(r.list);
  if (id <= 0 || !zu_Role)
    return;
  const int32_t held = zu_Role->CountItem(static_cast<uint16_t>(id));
  if (held < 1)
    return;
  // Uses the same bag kind as rows 6 and 7 of kRows. The timer and the tick box are left alone, so
  // the automatic use keeps its rhythm.
  zu_Role->UseItemById(3, static_cast<uint16_t>(id));
  ShowCount(r.count, held - 1);
}

} // namespace zu
