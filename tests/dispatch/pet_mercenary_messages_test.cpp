// The mercenary answers of message 183 through the real dispatcher: the
// hire's result (1) in a message box with the own money, the selected slot
// (4), the dismissal (5) closing the gap in the slots, and the action mode
// (6), also of the own mercenary's fighter in a battle.
#include <vector>

#include "battle/tro.h"
#include "economy_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"

namespace zu::test {
namespace {

// Each test sends message 183 as a sub-code byte plus a payload, then checks two things: whether
// the handler took it (the bool that Dispatch returns) and what it left in the role record, the
// message box or the system lines.
class MercenaryMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_Role->Money = 9000;
    HireThree();
  }
  // Three mercenaries in slots 1-3, the second selected, and no system line
  // yet: each case of a table starts from here.
  void HireThree() {
    const char *const names[] = {"阿牛", "石头", "小翠"};
    // Slots count from 1. Slot 4 is overwritten with an empty record as well, and the fresh
    // records also drop an ActionMode set by an earlier case.
    for (int32_t i = 1; i <= 4; ++i) {
      TRoleMercenary &m = zu_Role->Mercenaries[i];
      m = TRoleMercenary{};
      if (i <= 3) {
        m.Id = 43000 + i;
        m.Name = names[i - 1];
        m.Present = 1;
      }
    }
    // A selection of 2 is the value that refused messages have to leave in place. The cleared
    // lines make an empty LastSystem() mean that the case itself wrote nothing.
    zu_Role->SelectedMercenary = 2;
    note->systemLines.clear();
  }
  // The fight, the box's caption and the modal lock are global state, so they are put back here,
  // before the base fixture takes its own part down.
  void TearDown() override {
    RO_Fight.reset();
    if (zu_MessageForm) {
      zu_MessageForm->CloseClick();
      zu_MessageForm->Caption.clear();
    }
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, nullptr);
    EconomyMessagesTest::TearDown();
  }
  bool M183(uint8_t sub, const std::string &rest) { return Dispatch(183, Bytes().u8(sub).raw(rest)); }
  // Lists the slots in order, with an empty string for a slot whose Present is 0, whatever name
  // its record may still hold. The tests expect four entries beginning with slot 1.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const TRoleMercenary &m : zu_Role->Mercenaries)
      out.push_back(m.Present ? m.Name : std::string());
    return out;
  }
};

TEST_F(MercenaryMessages, HireResultSetsTheMoneyAndShowsItsBox) {
  // The payload is a result byte and the money as a signed 32-bit value. Three bytes are too few
  // for that, and -1 is refused because as an unsigned amount it would read 4294967295.
  const struct {
    const char *what;
    std::string payload;
    bool taken;
    uint32_t money;
    std::string box;
  } cases[] = {
      {"hired", Bytes().u8(1).i32(6000), true, 6000, "雇用佣兵成功"},
      {"refused: too little money", Bytes().u8(2).i32(9000), true, 9000, "雇用佣兵失败"},
      {"short payload", Bytes().u8(1).u16(5), false, 9000, ""},
      {"negative money", Bytes().u8(1).i32(-1), false, 9000, ""},
  };
  for (const auto &c : cases) {
    // The first case leaves 6000 and a caption behind. Without these two resets a refused message
    // could not be told from one that changed something.
    zu_Role->Money = 9000;
    zu_MessageForm->Caption.clear();
    EXPECT_EQ(M183(1, c.payload), c.taken) << c.what;
    EXPECT_EQ(zu_Role->Money, c.money) << c.what;
    EXPECT_EQ(zu_MessageForm->Caption, c.box) << c.what;
    EXPECT_EQ(zu_MenuHandler->ModalForm == zu_MessageForm, !c.box.empty()) << c.what << ": the box holds the lock";
    // Closing gives the lock back, otherwise the short payload after the two boxes would still
    // find the message form as ModalForm.
    zu_MessageForm->CloseClick();
  }
  EXPECT_TRUE(SystemLines().empty()) << "the hire reports in the box only";
}

TEST_F(MercenaryMessages, SelectedSlotIsCheckedBeforeUse) {
  // Only the range 0 to 4 is checked: slot 4 is empty in this fixture and is still accepted, and 0
  // means no selection.
  const struct {
    const char *what;
    std::string payload;
    bool taken;
    uint8_t selected;
  } cases[] = {
      {"slot 3", Bytes().u8(3), true, 3},  {"slot 4", Bytes().u8(4), true, 4},   {"none", Bytes().u8(0), true, 0},
      {"slot 5", Bytes().u8(5), false, 2}, {"short payload", Bytes(), false, 2},
  };
  for (const auto &c : cases) {
    zu_Role->SelectedMercenary = 2;
    EXPECT_EQ(M183(4, c.payload), c.taken) << c.what;
    EXPECT_EQ(zu_Role->SelectedMercenary, c.selected) << c.what;
  }
}

TEST_F(MercenaryMessages, DismissalClosesTheGapAndReports) {
  using Slots = std::vector<std::string>;
  // The payload is a result byte and the slot. With slot 3 selected, dismissing slot 1 moves both
  // others up by one, so the selection becomes 2 and still names 小翠. Dismissing the selected slot
  // leaves 0, and dismissing a slot behind the selection changes nothing in it.
  const struct {
    const char *what;
    std::string payload;
    uint8_t selectedBefore;
    bool taken;
    Slots slots;
    uint8_t selected;
    std::string line;
  } cases[] = {
      {"the selected one leaves", Bytes().u8(1).u8(2), 2, true, {"阿牛", "小翠", "", ""}, 0, "解雇佣兵成功"},
      {"a later selection moves up", Bytes().u8(1).u8(1), 3, true, {"石头", "小翠", "", ""}, 2, "解雇佣兵成功"},
      {"an earlier selection stays", Bytes().u8(1).u8(3), 1, true, {"阿牛", "石头", "", ""}, 1, "解雇佣兵成功"},
      {"refused", Bytes().u8(2).u8(2), 2, true, {"阿牛", "石头", "小翠", ""}, 2, "解雇佣兵失败"},
      {"slot 0", Bytes().u8(1).u8(0), 2, false, {"阿牛", "石头", "小翠", ""}, 2, ""},
      {"slot 5", Bytes().u8(1).u8(5), 2, false, {"阿牛", "石头", "小翠", ""}, 2, ""},
      {"short payload", Bytes().u8(1), 2, false, {"阿牛", "石头", "小翠", ""}, 2, ""},
  };
  for (const auto &c : cases) {
    HireThree();
    // This has to follow HireThree(), which sets the selection back to 2.
    zu_Role->SelectedMercenary = c.selectedBefore;
    EXPECT_EQ(M183(5, c.payload), c.taken) << c.what;
    EXPECT_EQ(Names(), c.slots) << c.what;
    EXPECT_EQ(zu_Role->SelectedMercenary, c.selected) << c.what;
    EXPECT_EQ(LastSystem(), c.line) << c.what;
  }
}

TEST_F(MercenaryMessages, ModeChangeSetsTheSelectedMercenaryAndItsFighter) {
  // The payload is a result byte and the mode. Both modes start at 1, so a refused message has to
  // leave 1 in the record and in the fighter alike.
  const struct {
    const char *what;
    std::string payload;
    bool taken;
    uint8_t mode;
    std::string line;
  } cases[] = {
      {"changed", Bytes().u8(1).u8(5), true, 5, "更改佣兵属性成功"},
      {"refused", Bytes().u8(2).u8(5), true, 1, "更改佣兵属性失败"},
      {"mode 8", Bytes().u8(1).u8(8), false, 1, ""},
      {"short payload", Bytes().u8(1), false, 1, ""},
  };
  // The same table runs first without a fight, where only the role record can change, and then
  // with one, where the fighter has to follow.
  for (const bool inBattle : {false, true}) {
    for (const auto &c : cases) {
      note->systemLines.clear();
      zu_Role->Mercenaries[2].ActionMode = 1;
      Human *fighter = nullptr;
      if (inBattle) {
        // The own fighter stands at index 1 behind one of another owner. A handler that took the
        // first present fighter instead of comparing OwnerId would fail here.
        RO_Fight = std::make_unique<TRO_Fight>();
        RO_Fight->NpcCount = 2;
        RO_Fight->Npcs[0].Present = 1; // another's mercenary
        RO_Fight->Npcs[0].OwnerId = kOwnId + 1;
        fighter = &RO_Fight->Npcs[1];
        fighter->Present = 1;
        fighter->OwnerId = kOwnId;
        fighter->AiMode = 1;
      }
      EXPECT_EQ(M183(6, c.payload), c.taken) << c.what;
      EXPECT_EQ(zu_Role->Mercenaries[2].ActionMode, c.mode) << c.what;
      EXPECT_EQ(zu_Role->Mercenaries[1].ActionMode, 0) << c.what << ": only the selected one";
      if (fighter) {
        EXPECT_EQ(fighter->AiMode, c.mode) << c.what;
        // This fighter's AiMode was not set above, so it has to keep its initial 0 while the own
        // one moves to 5.
        EXPECT_EQ(RO_Fight->Npcs[0].AiMode, 0) << c.what;
      }
      EXPECT_EQ(LastSystem(), c.line) << c.what;
      RO_Fight.reset();
    }
  }
}

} // namespace
} // namespace zu::test
