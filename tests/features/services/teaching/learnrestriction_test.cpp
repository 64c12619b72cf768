// The learning conditions window: the presets and requirements by the art's
// power, the finishing moves, the checks against the master's own values,
// the request, and the slot of the art.
#include <string>

#include "gui/widgets/tzu_editor.h"
#include "teaching_fixture.h"

namespace zu::test {
namespace {

// Drives the learning conditions window through its editors and Confirm, then reads back the last
// system line, the queued requests and the art's record in LearnConditions. The art and the
// master's own values on zu_Role are set before the window is opened, because opening picks the
// slot and fills the editors. An accepted Confirm queues one request; a refused one queues none.
// The limit check is also called directly, without a window.
class LearnRestriction : public TeachingTest {
protected:
  static Tmox_LearnRestriction &Window() { return *mox_LearnRestriction; }
  static void Type(int32_t editor, const std::string &text) { Window().Editors[editor]->SetText(text); }
  static void ClearEditors() {
    for (Tzu_Editor *e : Window().Editors)
      e->SetText("");
  }
  // Builds the expected bytes: two for the command, four for the art, then five per record, an
  // editor index and a little-endian value. Two records therefore make 16 bytes.
  static std::string Request(int32_t art, std::initializer_list<std::pair<uint8_t, int32_t>> records) {
    std::string s("\x99\x0E", 2);
    PutI32LE(s, art);
    for (const auto &r : records) {
      PutU8(s, r.first);
      PutI32LE(s, r.second);
    }
    return s;
  }
};

TEST_F(LearnRestriction, ThePowerBandsPresetAndRequireCombatExperience) {
  const struct {
    float power;
    const char *preset; // editor 25 after opening
    int32_t low;        // refused value of editor 25, -1 none
    const char *refusal;
  } cases[] = {
      {31, "8000000", 7999999, "依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级"},
      {30.5f, "4000000", 3999999, "依据此武功的强度系数 实战经验条件设定需大于4000000"},
      {25, "2000000", 1999999, "依据此武功的强度系数 实战经验条件设定需大于2000000"},
      {20.9f, "0", -1, ""},
  };
  // The master's own values lie above the limits of all bands, so a refusal below comes from the
  // art's power and not from his own level or experience.
  zu_Role->CombatExp = 9000000;
  zu_Role->AdvSkills[2].Level = 90;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.power);
    QI_KFManager->Attrs.clear();
    QI_KFManager->Names.clear();
    // The rounds share art 1003. A record kept from the previous round would fill the editors in
    // place of the presets of the new power.
    Tables().LearnConditions.fill(TLearnCondRec{});
    AddArt(1003, "落英剑", c.power, 3, 3);
    OpenLearnRestriction(1003, "落英剑");
    EXPECT_EQ(Window().Editors[25]->Text, c.preset);
    if (c.power >= 31) {
      EXPECT_EQ(Window().Editors[2]->Text, "80");
    }
    if (c.low >= 0) {
      Type(25, IntToStr(c.low));
      Window().Confirm();
      EXPECT_EQ(LastLine(), c.refusal);
      EXPECT_TRUE(TakeQueued().empty());
    }
    // 8000000 meets the highest band and is still under the master's 9000000, so the same value is
    // accepted in all four rounds.
    Type(25, "8000000");
    Window().Confirm();
    EXPECT_EQ(LastLine(), "你要传授的武功学习条件已经设定成功");
    EXPECT_EQ(TakeQueued().size(), 1u);
    Window().CloseAndFree();
    Frame();
  }
}

TEST_F(LearnRestriction, FinishingMovesNeedEightyAndEightMillion) {
  // Power 10 lies under the bands of the test above, so these presets do not come from the power.
  // Category 12 gives the related basic art 11.
  AddArt(1005, "霸王拳", 10, 3, 12);
  zu_Role->CombatExp = 9000000;
  zu_Role->AdvSkills[11].Level = 100;
  OpenLearnRestriction(1005, "霸王拳");
  EXPECT_EQ(Window().RelatedBasic, 11);
  EXPECT_EQ(Window().Editors[11]->Text, "80");
  EXPECT_EQ(Window().Editors[25]->Text, "8000000");
  Type(11, "79");
  Window().Confirm();
  EXPECT_EQ(LastLine(), "必杀技 相对应基本武功条件设定需大于80级");
  // With the level back at its limit, the experience is the one value left to refuse.
  Type(11, "80");
  Type(25, "5000000");
  Window().Confirm();
  EXPECT_EQ(LastLine(), "必杀技 实战经验条件设定需大于8000000");
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(LearnRestriction, ValuesAboveTheMastersOwnAreRefused) {
  zu_Role->AdvSkills[12].Level = 30;
  zu_Role->ReadingLevel = 12;
  zu_Role->ArmStrength = 40;
  zu_Role->Constitution = 5;
  zu_Role->Fame = 1000;
  zu_Role->JianghuExp = 77;
  zu_Role->CombatExp = 500;
  // The index selects the value to compare with: 12 a basic art, 15 reading, 16 to 25 the other
  // role values. The own value itself passes, one more is refused, and a negative number passes
  // because only the upper limit is checked here.
  const struct {
    int32_t index;
    int64_t value;
    const char *refusal;
  } cases[] = {
      {12, 30, ""},
      {12, 31, "你设定闪躲跳跃的级数不能大于自己的级数"},
      {15, 13, "你设定读书识字的级数不能大于自己的级数"},
      {16, 40, ""},
      {22, 6, "你设定根骨的级数不能大于自己的级数"},
      {23, 1001, "你设定名声的级数不能大于自己的级数"},
      {24, 77, ""},
      {25, 501, "你设定实战经验不能大于自己的实战经验"},
      {25, -5, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Tmox_LearnRestriction::CheckConditionValue(c.index, c.value), c.refusal) << c.index << " " << c.value;
}

TEST_F(LearnRestriction, TheRequestCarriesTheFilledEditorsInOrder) {
  AddArt(1003, "落英剑", 10);
  zu_Role->AdvSkills[0].Level = 50;
  zu_Role->Courage = 9;
  OpenLearnRestriction(1003, "落英剑");
  ClearEditors();
  // Typed in reverse order on purpose: the request lists editor 0 before 17 and leaves out the
  // empty ones.
  Type(17, "9");
  Type(0, "20");
  Window().Confirm();
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Request(1003, {{0, 20}, {17, 9}})}));
  const TLearnCondRec &slot = Tables().LearnConditions[Window().SlotIndex];
  EXPECT_EQ(slot.ArtId, 1003);
  EXPECT_EQ(slot.Values[17], 9);
  // A refused value stops the request; the values before it stay stored.
  Type(0, "30");
  // Editor 0 passes with 30 against 50 and is stored first; 10 against a courage of 9 then stops
  // the request.
  Type(17, "10");
  Window().Confirm();
  EXPECT_EQ(LastLine(), "你设定胆识的级数不能大于自己的级数");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(slot.Values[0], 30);
  // Text that is no whole number stops it too, without a line.
  note().systemLines.clear();
  Type(17, "x");
  Window().Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastLine(), "");
}

TEST_F(LearnRestriction, AnArtKeepsItsSlotAndAFullTableRefuses) {
  AddArt(1003, "落英剑", 10);
  // Slot 0 is free and comes first, yet the art must be found in slot 3, or its stored conditions
  // would be lost from view.
  Tables().LearnConditions[0] = TLearnCondRec{};
  Tables().LearnConditions[3].ArtId = 1003;
  Tables().LearnConditions[3].Values[5] = 44;
  OpenLearnRestriction(1003, "落英剑");
  EXPECT_EQ(Window().SlotIndex, 3);
  EXPECT_EQ(Window().Editors[5]->Text, "44");
  EXPECT_EQ(Tables().LearnConditions[0].ArtId, 0);
  Type(5, "1");
  Window().ReloadSlot();
  EXPECT_EQ(Window().Editors[5]->Text, "44");
  EXPECT_EQ(Tables().LearnConditions[3].ArtId, 1003);
  Window().CloseAndFree();
  Frame();
  // Gives all sixteen slots to other arts, overwriting 1003 in slot 3 too, so the window finds
  // neither its own slot nor a free one.
  for (int32_t s = 0; s < 16; ++s)
    Tables().LearnConditions[s].ArtId = static_cast<uint16_t>(2000 + s);
  OpenLearnRestriction(1003, "落英剑");
  EXPECT_EQ(Window().SlotIndex, -1);
  Window().Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(Tables().LearnConditions[0].ArtId, 2000);
}

} // namespace
} // namespace zu::test
