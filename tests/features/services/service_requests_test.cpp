// The service lists' handlers from the chosen line to the request: for
// each list kind, line and own state, the bytes sent or the refusal shown.
#include <functional>
#include <string>
#include <vector>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/work/zu_workshop_messages.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_fixture.h"
#include "hud/lists/trav_form.h"
#include "support/payload.h"
#include "support/stage_harness.h"

namespace zu::test {
namespace {

constexpr uint16_t kSvcArmour = 34481; // grade 1, set kind 1
constexpr uint16_t kSvcBlade = 10001;  // no grade
constexpr uint16_t kSvcStone2 = 26103; // strengthening class 2

class ServiceRequests : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    AddItem(kSvcArmour, "日冰甲", 10);
    AddItem(kSvcBlade, "铁剑", 2);
    AddItem(kSvcStone2, "二类护腕", 11);
    // The armour: durability 100, room for two stones or holes.
    ItemTableRecord &armour = zu_ItemTable->records[zu_ItemTable->idIndex[kSvcArmour]];
    armour.setU8(173, 100);
    armour.setI32(456, 2);
    zu_ItemTable->records[zu_ItemTable->idIndex[kSvcStone2]].setU8(173, 60);
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    mh().UnregisterForm(Rav_Form);
    delete Rav_Form;
    Rav_Form = nullptr;
    HudTest::TearDown();
  }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  static std::string LastLine() { return LastSystemLine(); }
  // A suit-stone record for a value word: byte 5 the stones inlaid, bytes
  // 10, 14 and 18 the three knock-out flags.
  static void SuitEntry(uint16_t valueWord, uint8_t stones, uint8_t flag18) {
    SuitEntryRecord r;
    r.setU16(0, valueWord);
    r.setU8(5, stones);
    r.setU8(18, flag18);
    AddSuitEntry(r);
  }
  // The list as the item use fills it: one line per piece.
  static void ItemUseList(uint16_t id, uint16_t value, uint8_t extra) {
    TRav_Form &f = *Rav_Form;
    f.Shown = false;
    f.SetBounds(280, 140, 295, 326);
    f.AddLine("piece");
    f.LineValues.push_back(id);
    f.LineValues2.push_back(value);
    f.LineValues3.push_back(extra);
  }
  static std::string Piece(uint16_t id, uint16_t value, uint8_t extra) {
    std::string s;
    PutU16LE(s, id);
    PutU16LE(s, value);
    s += static_cast<char>(extra);
    return s;
  }
  void Carry(uint16_t id, uint16_t value, uint8_t extra) {
    const int32_t bag = id == kSvcStone2 ? 2 : 1;
    zu_Role->Bags[bag][zu_Role->UsedCount[bag]++] = TRoleItemEntry{id, value, extra, 1};
  }
};

TEST_F(ServiceRequests, TheEquipmentListsTakeOnlyQualifyingPiecesAndAtMostFiveHundred) {
  Carry(kSvcArmour, 0x10, 50);
  Carry(kSvcBlade, 0, 50);
  Carry(kSvcStone2, 3, 60);
  struct Case {
    int32_t code;
    std::vector<int32_t> ids;
  };
  const Case cases[] = {{1, {kSvcArmour}},     {37407, {kSvcArmour}}, {37408, {}}, {37415, {kSvcArmour}},
                        {37419, {kSvcArmour}}, {37513, {kSvcStone2}}, {37512, {}}, {37418, {}}};
  for (const Case &c : cases) {
    Rav_Form->Shown = false;
    Rav_Form->ShowEquipmentChoice(c.code);
    EXPECT_EQ(Rav_Form->Aux2, c.code);
    EXPECT_EQ(Rav_Form->LineValues, c.ids) << c.code;
    EXPECT_EQ(Rav_Form->Shown, c.code != 37418) << c.code;
  }
  // Six hundred pieces fill the five hundred slots and no more.
  Rav_Form->Shown = false;
  zu_Role->UsedCount[2] = 0;
  for (int i = 0; i < 300; ++i)
    Carry(kSvcStone2, 1, 60);
  zu_Role->UsedCount[3] = 300;
  for (int i = 0; i < 300; ++i)
    zu_Role->Bags[3][i] = TRoleItemEntry{kSvcStone2, 2, 60, 1};
  Rav_Form->ShowEquipmentChoice(37513);
  EXPECT_EQ(Rav_Form->Lines.size(), 500u);
  EXPECT_EQ(Rav_Form->SlotEntries[499].Value, 2);
}

TEST_F(ServiceRequests, EachListLineAndStateLeadsToItsRequest) {
  SuitEntry(0x10, 1, 0);
  SuitEntry(0x20, 2, 1);
  struct Case {
    const char *what;
    std::function<void()> fill;   // the list as its opener leaves it
    std::function<void()> choose; // the pick of line 1
    std::string request;          // empty: refused with `line`
    const char *line;
  };
  auto equipment = [this](int32_t code, uint16_t id, uint16_t value, uint8_t extra) {
    return [=, this] {
      zu_Role->UsedCount[1] = zu_Role->UsedCount[2] = 0;
      Carry(id, value, extra);
      Rav_Form->Shown = false;
      Rav_Form->ShowEquipmentChoice(code);
    };
  };
  auto line1 = [](void (TRav_Form::*h)(int32_t)) { return [h] { (Rav_Form->*h)(1); }; };
  const Case cases[] = {
      {"npc repair", equipment(1, kSvcArmour, 0x10, 50), line1(&TRav_Form::RepairEquipment),
       "\x9F\x39" + Piece(kSvcArmour, 0x10, 50) + "\x01", nullptr},
      {"item repair", equipment(37419, kSvcArmour, 0x10, 99), line1(&TRav_Form::RepairEquipment),
       "\x9F\x39" + Piece(kSvcArmour, 0x10, 99) + "\x02", nullptr},
      {"repair of a whole piece", equipment(1, kSvcArmour, 0x10, 100), line1(&TRav_Form::RepairEquipment), "",
       "此物品良率完整,无须修复"},
      {"inlay", equipment(37407, kSvcArmour, 0x10, 50), line1(&TRav_Form::InlayStone),
       std::string("\x31\xBB\x01", 3) + Piece(kSvcArmour, 0x10, 50) + U16(37407), nullptr},
      {"inlay of a full piece", equipment(37407, kSvcArmour, 0x20, 50), line1(&TRav_Form::InlayStone), "",
       "已经到该物品最大上限无法使用"},
      {"knock out", equipment(37415, kSvcArmour, 0x20, 50), line1(&TRav_Form::KnockOutStone),
       std::string("\x31\xBB\x02", 3) + Piece(kSvcArmour, 0x20, 50) + U16(37415), nullptr},
      {"knock out without a stone", equipment(37415, kSvcArmour, 0x10, 50), line1(&TRav_Form::KnockOutStone), "",
       "无法敲除，没有相对应的镶嵌石"},
      {"strengthen", equipment(37513, kSvcStone2, 17, 60), line1(&TRav_Form::StrengthenEquipment),
       "\x31\xBF" + U16(37513) + Piece(kSvcStone2, 17, 60), nullptr},
      {"strengthen at the top", equipment(37513, kSvcStone2, 18, 60), line1(&TRav_Form::StrengthenEquipment), "",
       "已达上限"},
      {"drill", [this] { ItemUseList(kSvcArmour, 0, 100); }, line1(&TRav_Form::DrillHole),
       "\x31\xB8" + Piece(kSvcArmour, 0, 100), nullptr},
      {"drill a full piece", [this] { ItemUseList(kSvcArmour, 4, 100); }, line1(&TRav_Form::DrillHole), "",
       "已经到该物品最大上限无法使用"},
      {"drill by the table", [this] { ItemUseList(kSvcArmour, 4, 100); }, line1(&TRav_Form::DrillHoleByTable),
       "\x9E\x51" + Piece(kSvcArmour, 4, 100), nullptr},
      {"drill by the table, full", [this] { ItemUseList(kSvcArmour, 8, 100); }, line1(&TRav_Form::DrillHoleByTable), "",
       "已经到该物品最大上限无法使用"},
      {"swap a class", [this] { ItemUseList(kSvcArmour, 0, 100); }, line1(&TRav_Form::SwapStoneClass),
       std::string("\x31\xB9\x01", 3) + Piece(kSvcArmour, 0, 100), nullptr},
      {"swap a worn piece", [this] { ItemUseList(kSvcArmour, 0, 99); }, line1(&TRav_Form::SwapStoneClass), "",
       "完整物品方可置换"},
  };
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    c.fill();
    Sent();
    c.choose();
    const std::vector<std::string> sent = Sent();
    if (c.request.empty()) {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_EQ(LastLine(), c.line) << c.what;
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.request}) << c.what;
      EXPECT_EQ(LastLine(), "") << c.what;
    }
  }
}

TEST_F(ServiceRequests, TheExploringAndRestoringListsSendTheToolAndTheEntry) {
  ComPosTable = std::make_unique<TDul_ComPos>();
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  Tmox_HighLevelSkill::TRestoreEntry entry;
  entry.itemId = 12501;
  entry.value = 30;
  entry.quality = 4;
  entry.recipeIndex = 77;
  mox_HighLevelSkill->restoreList = {Tmox_HighLevelSkill::TRestoreEntry{}, entry};
  struct Case {
    const char *what;
    uint16_t tool;
    std::function<void()> choose;
    std::string request;
  };
  const Case cases[] = {
      {"line 3 with tool 45308", 45308, [] { Rav_Form->ChooseExploreResource(3); },
       "\xA0\x01" + Piece(45308, 9, 2) + U16(59003)},
      {"line 1 with tool 45330", 45330, [] { Rav_Form->ChooseExploreResource(1); },
       "\xA0\x01" + Piece(45330, 9, 2) + U16(59667)},
      {"a tool of no list", 45100, [] { Rav_Form->ChooseExploreResource(1); }, std::string("\xA0\x01", 2)},
      {"the second restore entry", 0, [] { Rav_Form->ChooseItemToRestore(2); },
       "\xA0\x08" + Piece(12501, 30, 4) + U16(77)},
  };
  for (const Case &c : cases) {
    zu_CommandForm->UsedItemId = c.tool;
    zu_CommandForm->UsedItemValue = 9;
    zu_CommandForm->UsedItemQuality = 2;
    c.choose();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.request}) << c.what;
  }
  EXPECT_EQ(mox_HighLevelSkill->choiceIndex, 1);
  // A line past the list sends nothing.
  Rav_Form->ChooseItemToRestore(3);
  EXPECT_TRUE(Sent().empty());
  mox_HighLevelSkill.reset();
  ReleaseComPosTable();
}

TEST_F(ServiceRequests, TheFeedingAmountIsOneUpToWhatIsCarried) {
  AddItem(40790, "兽粮", 20);
  for (int i = 0; i < 3; ++i)
    zu_Role->AddItem(40790, 0, 0, 0);
  zu_CommandForm->UsedItemId = 40790;
  zu_CommandForm->UsedItemValue = 0;
  zu_CommandForm->UsedItemQuality = 0;
  struct Case {
    bool ok;
    int32_t amount;
    bool sent;
    const char *line;
  };
  const Case cases[] = {{true, 3, true, ""},
                        {true, 4, false, "请输入正确数字"},
                        {true, 0, false, "请输入正确数字"},
                        {true, -1, false, ""},
                        {false, 2, false, ""},
                        {true, 1, true, ""}};
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    zu_CommandForm->FeedAmountAnswer(c.ok, c.amount);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(LastLine(), c.line) << c.amount;
    if (c.sent)
      EXPECT_EQ(sent, std::vector<std::string>{"\x9B\x40" + U16(40790) + U16(static_cast<uint16_t>(c.amount))});
    else
      EXPECT_TRUE(sent.empty()) << c.amount;
  }
}

TEST_F(ServiceRequests, TheRoleDeletionNoticeCancelsOnlyOnItsFourthLine) {
  ASSERT_TRUE(HandleWorkshopReply50(123, "\x7B" + std::string("2026-12-20 12:00")));
  EXPECT_EQ(Rav_Form->Title, "您的角色将于下列时间被删除");
  EXPECT_EQ(Rav_Form->Subtitle, "2026-12-20 12:00");
  ASSERT_EQ(Rav_Form->Lines.size(), 6u);
  EXPECT_EQ(Rav_Form->Lines[3], "2.我要取消删角设定");
  for (int32_t line : {1, 2, 3, 5, 6}) {
    Rav_Form->OnChoose(line);
    EXPECT_TRUE(Sent().empty()) << line;
  }
  Rav_Form->OnChoose(4);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x31\xC3", 2)});
}

TEST_F(ServiceRequests, TheProfessionItemUsesItselfThenTakesTheTool) {
  AddItem(48033, "职业工具箱", 20);
  zu_Role->AddItem(48033, 0, 0, 0);
  struct Case {
    int32_t profession, tool;
    std::vector<std::string> toolRequests;
  };
  const Case cases[] = {
      {1, 2, {}}, // the charcoal kiln does nothing
      {3, 1, {}}, // nor does spinning
      {3, 2, {"\x5F" + U16(45009) + U16(0) + "\x3C"}},
      {11, 1, {"\x5F" + U16(45003) + U16(0) + "\x3C"}},
  };
  for (const Case &c : cases) {
    Rav_Form->Shown = false;
    Rav_Form->SetBounds(280, 140, 295, 326);
    Rav_Form->Aux3 = 0;
    Rav_Form->ProfessionChoose(c.profession);
    EXPECT_EQ(Sent().size(), 1u) << c.profession; // the item is used
    EXPECT_EQ(Rav_Form->Title, "工具种类");
    EXPECT_EQ(Rav_Form->Aux2, c.profession);
    Rav_Form->ToolChoose(c.tool);
    EXPECT_EQ(Sent(), c.toolRequests) << c.profession << " " << c.tool;
  }
  EXPECT_EQ(Rav_Form->Lines, (std::vector<std::string>{"1.锅子", "2.蒸笼"}));
}

TEST_F(ServiceRequests, TheAncientWeaponsAttributeIsRaisedBelowLevelTen) {
  zu_Role->Worn[6] = TRoleEquipSlot{12183, 77, 9, 0};
  // Record 3: the worn weapon (value 77): attribute 1 code 11 at level 4,
  // attribute 2 code 12 at level 10; record 4 a weapon of value 78 unset.
  auto &record = zu_StageCtrl->ancientWeaponList[2];
  SetU16LE(&record[0], 77);
  record[9] = 11;
  record[10] = 4;
  record[11] = 12;
  record[12] = 10;
  SetU16LE(&zu_StageCtrl->ancientWeaponList[3][0], 78);
  struct Case {
    uint16_t worn;
    int32_t line;
    std::vector<std::string> requests;
    const char *refusal;
  };
  const Case cases[] = {{77, 1, {"\x31\x72" + U16(77) + U16(44097) + "\x0B"}, ""},
                        {77, 2, {}, "该属性等级已达上限"},
                        {78, 1, {}, "尚未设定武器属性"},
                        {79, 1, {}, ""}};
  for (const Case &c : cases) {
    zu_NoteForm->systemLines.clear();
    zu_Role->Worn[6].Value = c.worn;
    Rav_Form->AncientAttributeChoose(c.line);
    EXPECT_EQ(Sent(), c.requests) << c.worn << " " << c.line;
    EXPECT_EQ(LastLine(), c.refusal) << c.worn << " " << c.line;
  }
  zu_StageCtrl->ancientWeaponList = {};
}

} // namespace
} // namespace zu::test
