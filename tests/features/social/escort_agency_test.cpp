// The escort agency and the post office: the multi-select list, the goods
// and job windows, consigning goods from the bags with its fee, units and
// runs, and the post office's job window.
#include <gtest/gtest.h>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/zu_dispatch.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/hud_fixture.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

// Little-endian payload and request bytes.
struct EscortBytes {
  std::string s;
  // The writers return the object itself so that a payload can be written as one chain in the
  // order of its fields.
  EscortBytes &u8(int v) {
    s += static_cast<char>(v);
    return *this;
  }
  EscortBytes &u16(int v) {
    PutU16LE(s, static_cast<uint16_t>(v));
    return *this;
  }
  EscortBytes &i32(int32_t v) {
    PutI32LE(s, v);
    return *this;
  }
  // This refers to the string inside the object. At the end of a chain on a temporary it has to be
  // used or copied within the same statement.
  const std::string &str() const { return s; }
};
EscortBytes EscortWire() { return {}; }

constexpr uint16_t kEscortSword = 12001, kEscortHerb = 20001, kEscortGem = 30001;

// The fixture supplies three priced items, a talk window and enough money, so that a test reaches
// the fee check without trouble unless it lowers the money itself. Tests create the handle for one
// errand, feed it server messages through Dispatch or call it directly, click in the windows it
// opens and read the requests with Sent.
class EscortAgency : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // At five percent these prices give fees of 200 for the sword and 100 for the gem. The herb's
    // 50 is raised to the minimum of 100.
    AddPricedItem(kEscortSword, "长剑", 4000);
    AddPricedItem(kEscortHerb, "草药", 1000);
    AddPricedItem(kEscortGem, "宝石", 2000);
    zu_TalkForm = new Tzu_TalkForm();
    mh().RegisterForm(zu_TalkForm);
    zu_Role->Money = 100000;
    TakeQueued();
  }
  // The handles go first, then whatever windows a test left open. The talk window was made by
  // SetUp and not by a handle, so it is unregistered and deleted separately, before the base
  // fixture is taken down.
  void TearDown() override {
    QI_BodyGaurdHandle.reset();
    QI_PostOfficeHandle.reset();
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{QI_BodyGaurdItemForm, QI_BodyGaurdReciveObjForm,
                                                               QI_BodyGaurdListCanSendForm, Rav_TextInputForm})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    mh().UnregisterForm(zu_TalkForm);
    delete zu_TalkForm;
    zu_TalkForm = nullptr;
    HudTest::TearDown();
  }
  // Adds a record behind the last one and points the id at it. The first record gets index 1, as
  // index 0 stands for an unknown item. The count is raised last, once the record and its index
  // entry are in place.
  static void AddPricedItem(uint16_t id, const char *name, int32_t price) {
    if (!zu_ItemTable)
      zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.price = price;
    const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }
  // Puts an entry at the end of a bag.
  static void Put(int32_t bag, uint16_t id, uint16_t value, uint8_t quality) {
    // UsedCount gives the free place and is raised in the same step, so the entries of a bag lie
    // without gaps from 0.
    const int32_t at = zu_Role->UsedCount[bag]++;
    zu_Role->Bags[bag][at] = TRoleItemEntry{id, value, quality, 1, 0, 0};
  }
  // The queued requests of one request id, in order.
  static std::vector<std::string> Sent(uint8_t id) {
    std::vector<std::string> out;
    // TakeQueued empties the whole queue, so requests with another id are dropped here and a later
    // call cannot find them. A test that needs two request ids at once has to call TakeQueued
    // itself.
    for (const std::string &r : TakeQueued())
      if (!r.empty() && static_cast<uint8_t>(r[0]) == id)
        out.push_back(r);
    return out;
  }
  // A screen point inside a row of the page of a list box.
  static TPoint RowPoint(const TQI_BodyGaurdListBox &box, int32_t row) {
    // The rows begin 10 pixels below the top of the box, and the extra pixel puts the point inside
    // the row. With a row height of 15 and no scrolling, row 2 lies at 10 + 30 + 1 = 41. Rows are
    // counted from the first shown one, so a scrolled list needs no other arithmetic, and a row
    // past the page gives a point below it.
    const TPoint o = box.Origin();
    return {o.X + box.Left + 21, o.Y + box.Top + 10 + (row - box.FirstShownRow) * box.RowHeight + 1};
  }
  static void Click(TQI_BodyGaurdListBox &box, int32_t row, TShiftState shift = 0) {
    const TPoint p = RowPoint(box, row);
    box.LeftDown(shift, p.X, p.Y);
  }
  static void RightClick(TQI_BodyGaurdListBox &box, int32_t row) {
    const TPoint p = RowPoint(box, row);
    box.RightDown(0, p.X, p.Y);
  }
  // Runs the payload through the same message table as a server message. The result is true
  // whatever the handler did, so the tests look at the handle and its window afterwards.
  static bool Dispatch(uint8_t id, const std::string &payload) {
    MessageTable().Dispatch(*zu_StageCtrl, id, payload);
    return true;
  }
  // The goods message of `n` records of item kEscortHerb from 阿飞.
  static std::string Goods(int32_t n) {
    // A record is a length byte, the sender's name, the item id, a value and a quality. The length
    // 4 fits the name because its two characters take two bytes each. The value i + 1 differs from
    // record to record.
    std::string p;
    for (int32_t i = 0; i < n; ++i)
      p +=
          std::string(1, '\x04') + "阿飞" + EscortWire().u16(kEscortHerb).u16(static_cast<uint16_t>(i + 1)).u8(0).str();
    return p;
  }
  void AnswerTalk(int32_t answer) {
    // The click lands one pixel inside the answer's rectangle, so a question must already be
    // showing. Answer 0 is yes and 1 is no.
    const TRect &r = zu_TalkForm->AnswerRects[static_cast<size_t>(answer)];
    zu_TalkForm->LeftDown(TShiftState{}, r.Left + 1, r.Top + 1);
  }
};

// ---- the multi-select list ----

TEST_F(EscortAgency, ThePostOfficeJobWindowShowsItsCloseBoxAtOnce) {
  // Nothing is shown or dispatched before the checks: the constructor alone has to create the
  // close box and set its place and picture.
  TQI_PostOfficeWorkForm w;
  ASSERT_TRUE(w.CloseButton);
  const Tzu_GrBasic &b = *w.CloseButton;
  EXPECT_EQ(Bounds(b.Left, b.Top, b.Width, b.Height), Bounds(378, 17, 16, 20));
  EXPECT_EQ(b.Picture, GuiCanvas().PictureIndex("cls002"));
  EXPECT_TRUE(b.Visible && b.Enabled);
}

// Each font size sets the glyph width and row height; an unknown code
// changes nothing.
TEST_F(EscortAgency, TheListsFontSizesSetTheGlyphWidthAndRowHeight) {
  TQI_BodyGaurdReciveObjForm window;
  TQI_BodyGaurdListBox &box = *window.List;
  const struct {
    uint8_t code, font;
    int32_t width, height;
  } cases[] = {{1, 1, 10, 19}, {2, 2, 12, 24}, {0, 0, 8, 15}, {3, 0, 8, 15}};
  // The order of the cases matters: the unknown code 3 comes right after code 0 and must leave the
  // sizes of code 0 standing.
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    box.SetFontSize(c.code);
    EXPECT_EQ(box.FontSize, c.font);
    EXPECT_EQ(box.CharWidth, c.width);
    EXPECT_EQ(box.RowHeight, c.height);
  }
}

TEST_F(EscortAgency, ThePlainShiftAndCtrlClicksSelectRowsAndTheRightClickClearsOne) {
  TQI_BodyGaurdReciveObjForm window;
  window.SetVisible(true);
  TQI_BodyGaurdListBox &box = *window.List;
  std::vector<int32_t> reported;
  box.OnSelect = [&](int32_t row) { reported.push_back(row); };
  for (int32_t i = 0; i < 12; ++i)
    box.AddItem("row" + std::to_string(i));

  Click(box, 4, ssShift); // no anchor yet: a plain click
  EXPECT_EQ(box.SelectedRows(), std::vector<int32_t>{4});
  Click(box, 3);
  // Shift selects from the anchor 3 to row 7, five rows in all. Ctrl then adds row 10 to them and
  // makes it the new anchor.
  Click(box, 7, ssShift);
  Click(box, 10, ssCtrl);
  EXPECT_EQ(box.SelectedRows(), (std::vector<int32_t>{3, 4, 5, 6, 7, 10}));
  EXPECT_EQ(box.AnchorRow, 10);
  Click(box, 10, ssShift); // Shift on the anchor itself: a plain click
  EXPECT_EQ(box.SelectedRows(), std::vector<int32_t>{10});
  // The same selection is built again, because the Shift click on the anchor reduced it to one
  // row.
  Click(box, 3);
  Click(box, 7, ssShift);
  Click(box, 10, ssCtrl);

  RightClick(box, 1); // not selected: nothing changes
  EXPECT_EQ(box.AnchorRow, 10);
  RightClick(box, 10); // the anchor moves to the highest selected row
  EXPECT_EQ(box.AnchorRow, 7);
  EXPECT_EQ(box.SelectedRows(), (std::vector<int32_t>{3, 4, 5, 6, 7}));

  // A click below the last row hits nothing; the callback still runs.
  reported.clear();
  // The rows are 0 to 11, so row 13 would lie below the end of the list.
  const TPoint below = RowPoint(box, 13);
  box.LeftDown(0, below.X, below.Y);
  // The callback receives 7, the anchor, although no row was hit. A callback must therefore not
  // take its argument as proof that this row was just clicked.
  EXPECT_EQ(reported, std::vector<int32_t>{7});
  Click(box, 5);
  EXPECT_EQ(box.SelectedRows(), std::vector<int32_t>{5});
}

TEST_F(EscortAgency, AnEmptyListDrawsItsGroundOnlyAndIsNeverHovered) {
  TQI_BodyGaurdListCanSendForm window;
  window.SetVisible(true);
  TQI_BodyGaurdListBox &box = *window.List;
  const TPoint o = box.Origin();
  // The mouse is placed over the box first, so the missing hover below can only come from the list
  // being empty.
  mh().MouseX = o.X + box.Left + 5;
  mh().MouseY = o.Y + box.Top + 5;
  mh().Hover = nullptr;
  canvas.Clear();
  box.Render(mh());
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(mh().Hover, nullptr);

  box.AddItem("报酬 800 元的工作");
  box.AddItem("报酬1500 元的工作");
  box.Render(mh());
  EXPECT_EQ(mh().Hover, &box);
  // The drawn texts include the rows as well, so the line with the count is searched for instead
  // of being expected at a fixed place.
  bool counted = false;
  for (const auto &t : canvas.texts)
    counted |= t.text == "镖局内已有2种物品";
  EXPECT_TRUE(counted);
}

// ---- collecting goods ----

TEST_F(EscortAgency, TheGoodsWindowPagesSelectsAndCollectsTheChosenRows) {
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(2);
  ASSERT_TRUE(Dispatch(73, Goods(30)));
  ASSERT_NE(QI_BodyGaurdReciveObjForm, nullptr);
  TQI_BodyGaurdReciveObjForm &w = *QI_BodyGaurdReciveObjForm;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.GoodsShown, 1);
  EXPECT_EQ(mh().ModalForm, &w);
  EXPECT_EQ(w.List->RowCount, 30);
  EXPECT_EQ(w.List->Rows[0], "草药" + std::string(21, ' ') + "阿飞");

  // A page has 14 rows. From 28 another step would start at 42, beyond the 30 rows, so the list
  // stays at 28. Going up leads to 14, then 0, and the third step stays at 0.
  const int32_t pages[] = {14, 28, 28};
  for (int32_t top : pages) {
    w.PageDown();
    EXPECT_EQ(w.List->FirstShownRow, top);
  }
  w.PageUp();
  w.PageUp();
  w.PageUp();
  EXPECT_EQ(w.List->FirstShownRow, 0);

  w.ReceiveClick(); // nothing selected: nothing happens
  EXPECT_TRUE(Sent(63).empty());
  EXPECT_NE(QI_BodyGaurdReciveObjForm, nullptr);

  Click(*w.List, 2);
  Click(*w.List, 4, ssShift);
  // Turning the page keeps the rows selected on the page before. Row 20 is then the seventh row
  // shown, and the Ctrl click adds it to rows 2, 3 and 4.
  w.PageDown();
  Click(*w.List, 20, ssCtrl);
  // Rows 2, 3, 4 and 20 go out as 3, 4, 5 and 21 (0x15). Collecting ends the errand: the handle
  // and the window are gone and no modal window remains.
  w.ReceiveClick();
  const std::vector<std::string> sent = Sent(63);
  ASSERT_EQ(sent.size(), 1u);
  // The id, the check byte, then the rows counted from 1.
  EXPECT_EQ(sent[0].substr(2), std::string("\x03\x04\x05\x15", 4));
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(QI_BodyGaurdReciveObjForm, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
}

TEST_F(EscortAgency, GoodsBeyondTheSelectionFlagsAndCutRecordsAreNotListed) {
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(2);
  // Of 250 records 240 are kept, and the rest of the message is dropped. Row numbers are sent as
  // single bytes counted from 1, so the highest one, 240, still fits.
  ASSERT_TRUE(Dispatch(73, Goods(250)));
  EXPECT_EQ(QI_BodyGaurdHandle->Goods.size(), 240u);
  EXPECT_EQ(QI_BodyGaurdReciveObjForm->List->RowCount, 240);

  // The third record ends after its item id, without value and quality, and is left out whole. The
  // count of 2 also shows that a new message replaces the 240 goods listed before and does not add
  // to them.
  const std::string cut = Goods(2) + std::string(1, '\x04') + "阿飞" + EscortWire().u16(kEscortHerb).str();
  ASSERT_TRUE(Dispatch(73, cut));
  EXPECT_EQ(QI_BodyGaurdHandle->Goods.size(), 2u);
  EXPECT_EQ(QI_BodyGaurdReciveObjForm->List->RowCount, 2);
}

// ---- consigning goods ----

TEST_F(EscortAgency, UnitsGoFirstOrSecondByTheirQuality) {
  struct Case {
    std::vector<uint8_t> picked, listed;
  };
  // A unit with a lower quality than the first goes to the front, one with a higher quality to the
  // second place. Picking 1, 2, 3 gives 1, then 1 2, then 1 3 2, so the list is not sorted. With
  // two qualities, as in 5, 3, 5, 3, equal ones still end up side by side.
  const Case cases[] = {{{5, 3, 5, 3}, {3, 3, 5, 5}}, {{1, 2, 3}, {1, 3, 2}}, {{4}, {4}}};
  for (const Case &c : cases) {
    // EscortUnits is shared by the whole program, so the units of the case before have to be
    // cleared.
    EscortUnits.Clear();
    for (uint8_t q : c.picked)
      AddEscortUnit(kEscortHerb, 1, q);
    EXPECT_EQ(EscortUnits.Qualities, c.listed);
  }
}

TEST_F(EscortAgency, TheFeeIsFivePercentAtLeastOneHundredAndOneUnitIsCompared) {
  EXPECT_EQ(TQI_BodyGaurdHandle::ConsignFee(kEscortHerb), 100);  // 50 raised to 100
  EXPECT_EQ(TQI_BodyGaurdHandle::ConsignFee(kEscortSword), 200); // 4000
  for (int i = 0; i < 3; ++i)
    Put(1, kEscortSword, 10, 0);
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
  QI_BodyGaurdHandle->OpenConsignForm();
  ASSERT_NE(QI_BodyGaurdItemForm, nullptr);
  EXPECT_EQ(mh().ModalForm, QI_BodyGaurdItemForm);
  // Three units at 200: the total is asked, but one unit's fee is enough.
  zu_Role->Money = 200;
  // Mode 2 asks for the number of units, while mode 1 below takes one unit without a prompt.
  EscortCountMode = 2;
  // The quality comes before the value here, the reverse of Put above: 0 is the quality and 10 the
  // value.
  QI_BodyGaurdHandle->ChooseItem(1, kEscortSword, 0, 10);
  zu_TextInputForm->Editor->SetText("3");
  zu_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(QI_BodyGaurdItemForm, nullptr);
  // Three units at 200 make the 600 in the question, although the role holds 200. The question
  // appears because the money was compared with the fee of one unit.
  EXPECT_EQ(zu_TalkForm->Line(0), "总共要600元请问您愿意托镖吗?");
  EXPECT_EQ(zu_TalkForm->SpeakerName, "镖局老板");

  // One silver less than a unit's fee refuses; the window stays for another pick.
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
  QI_BodyGaurdHandle->OpenConsignForm();
  zu_Role->Money = 199;
  EscortCountMode = 1;
  QI_BodyGaurdHandle->ChooseItem(1, kEscortSword, 0, 10);
  EXPECT_EQ(LastSystemText(), "您的钱不够喔");
  EXPECT_TRUE(EscortUnits.ItemIds.empty());
  EXPECT_NE(QI_BodyGaurdItemForm, nullptr);
}

TEST_F(EscortAgency, TheNumberPromptTakesTheFirstUnitsOrAllOrNone) {
  // Seven entries of the item with that value, of qualities 5, 3, 5, 3, ...
  const uint8_t qualities[] = {5, 3, 5, 3, 5, 3, 5};
  for (uint8_t q : qualities)
    Put(2, kEscortGem, 1, q);
  Put(2, kEscortGem, 2, 1); // another value: not a unit
  struct Case {
    const char *typed;
    bool ok;
    int units; // 0: nothing chosen, the window stays
  };
  // A number above the stock is cut to the seven matching entries. Zero and a cancelled prompt
  // both choose nothing, even though the cancelled one has a valid 3 typed in.
  const Case cases[] = {{"3", true, 3}, {"10", true, 7}, {"0", true, 0}, {"3", false, 0}};
  for (const Case &c : cases) {
    QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
    QI_BodyGaurdHandle->OpenConsignForm();
    // The gems lie in bag 2, so the window has to be switched to that tab before its first cell
    // holds one.
    QI_BodyGaurdItemForm->ID = 2;
    QI_BodyGaurdItemForm->TabClick();
    TQI_BodyGaurdItemImage &cell = QI_BodyGaurdItemForm->Cell(0, 0);
    cell.Paint();
    // The right button asks for a number; a left click takes a single unit at once, as the test of
    // the refused pick shows.
    cell.RightDown(0, 0, 0);
    // The upper bound is 7 and not 8: the eighth gem has another value and does not count as the
    // same goods.
    EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要托宝石的数量1-7");
    zu_TextInputForm->Editor->SetText(c.typed);
    if (c.ok)
      zu_TextInputForm->ConfirmPrompt();
    else
      zu_TextInputForm->CancelPrompt();
    if (c.units == 0) {
      EXPECT_TRUE(EscortUnits.ItemIds.empty()) << c.typed;
      EXPECT_NE(QI_BodyGaurdItemForm, nullptr) << c.typed;
      continue;
    }
    EXPECT_EQ(QI_BodyGaurdHandle->UnitCount, c.units) << c.typed;
    AnswerTalk(0); // yes: the name prompt
    ASSERT_NE(Rav_TextInputForm, nullptr);
    Rav_TextInputForm->Editor->SetText("阿飞");
    Rav_TextInputForm->ConfirmPrompt();
    const std::vector<std::string> sent = Sent(61);
    // The last byte of a request is the number of units in its run, so the sum is compared and not
    // the number of requests. Three units of qualities 5, 3, 5 are ordered 3, 5, 5 and leave as
    // two requests with 1 and 2 units. Sending takes nothing out of the bags here, which is why
    // the next round again finds seven.
    int units = 0;
    for (const std::string &r : sent)
      units += static_cast<uint8_t>(r.back());
    EXPECT_EQ(units, c.units) << c.typed;
    EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
    mh().ProcessQueues();
  }
}

TEST_F(EscortAgency, ConsignedUnitsGoInRunsOfOneQualityToTheNamedPlayer) {
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
  EscortUnits.Clear();
  // The units are written directly, past AddEscortUnit and its ordering, to get quality 3 in two
  // separate runs. The three lists run in parallel and need the same length, and UnitCount has to
  // agree with them.
  for (uint8_t q : {3, 3, 5, 3}) {
    EscortUnits.ItemIds.push_back(kEscortHerb);
    EscortUnits.Values.push_back(7);
    EscortUnits.Qualities.push_back(q);
  }
  QI_BodyGaurdHandle->UnitCount = 4;
  QI_BodyGaurdHandle->SendConsignment("阿飞");
  const std::vector<std::string> sent = Sent(61);
  // A run joins neighbours of one quality only. From 3, 3, 5, 3 come runs of 2, 1 and 1, and the
  // last unit is not added to the first run.
  ASSERT_EQ(sent.size(), 3u);
  // The requests share the id 61 (0x3D), the name with its length, the item and the value. Quality
  // and number of units follow as the last two bytes.
  const std::string head = std::string(1, '\x3D') + '\x04' + "阿飞" + EscortWire().u16(kEscortHerb).u16(7).str();
  EXPECT_EQ(sent[0], head + std::string("\x03\x02", 2));
  EXPECT_EQ(sent[1], head + std::string("\x05\x01", 2));
  EXPECT_EQ(sent[2], head + std::string("\x03\x01", 2));
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);

  // An empty name sends nothing.
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
  AddEscortUnit(kEscortHerb, 7, 3);
  QI_BodyGaurdHandle->UnitCount = 1;
  // An empty name ends the errand as well: the handle is gone although nothing was sent, so the
  // player has to start again.
  QI_BodyGaurdHandle->SendConsignment("");
  EXPECT_EQ(LastSystemText(), "姓名不可为空白");
  EXPECT_TRUE(Sent(61).empty());
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
}

TEST_F(EscortAgency, ARefusedPickLeavesTheWindowForTheNextItem) {
  Put(1, kEscortSword, 10, 0);
  Put(1, kEscortHerb, 1, 0);
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
  zu_CommandForm->InventoryAllowed = 0; // as the agency's consignment sets it
  QI_BodyGaurdHandle->OpenConsignForm();
  // 150 lies between the two fees, so the sword at 200 is refused and the herb at 100 is accepted
  // from the same window.
  zu_Role->Money = 150;
  TQI_BodyGaurdItemImage &sword = QI_BodyGaurdItemForm->Cell(0, 0);
  TQI_BodyGaurdItemImage &herb = QI_BodyGaurdItemForm->Cell(1, 0);
  sword.Paint();
  herb.Paint();
  sword.LeftDown(0, 0, 0); // fee 200
  EXPECT_EQ(LastSystemText(), "您的钱不够喔");
  herb.LeftDown(0, 0, 0); // fee 100
  // The herb stands alone in the list: the refused sword left no unit behind that would be sent
  // along with it.
  EXPECT_EQ(EscortUnits.ItemIds, std::vector<uint16_t>{kEscortHerb});
  EXPECT_EQ(zu_TalkForm->Line(0), "总共要100元请问您愿意托镖吗?");
  // The inventory stays closed while the question is open. Ending the errand opens it again, so an
  // end that skipped this step would leave the player locked out of it.
  EXPECT_EQ(zu_CommandForm->InventoryAllowed, 0);
  AnswerTalk(1); // no: the errand ends and the inventory opens again
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(zu_CommandForm->InventoryAllowed, 1);
}

// ---- delivery jobs ----

TEST_F(EscortAgency, AJobOfTheListIsTakenByItsKindAndReward) {
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(3);
  // The kind is set by hand because no conversation with the agency precedes the message. The same
  // 4 leads the message below and returns in the request.
  QI_BodyGaurdHandle->JobListKind = 4;
  ASSERT_TRUE(Dispatch(77, EscortWire().u8(4).i32(1000).i32(0).i32(1001).str()));
  ASSERT_NE(QI_BodyGaurdListCanSendForm, nullptr);
  TQI_BodyGaurdListBox &list = *QI_BodyGaurdListCanSendForm->List;
  // A reward up to 1000 is written with a space before the number, a higher one without it. 1000
  // and 1001 lie on either side of that border.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"报酬 1000 元的工作", "报酬 0 元的工作", "报酬1001 元的工作"}));
  EXPECT_EQ(mh().ModalForm, QI_BodyGaurdListCanSendForm);
  Click(list, 1); // a reward of 0: nothing
  EXPECT_TRUE(Sent(67).empty());
  ASSERT_NE(QI_BodyGaurdHandle, nullptr);
  Click(list, 2);
  const std::vector<std::string> sent = Sent(67);
  ASSERT_EQ(sent.size(), 1u);
  // A job is named by its kind and its reward, not by its row. 1001 is 0x3E9 and goes out as E9 03
  // 00 00. Only the first six bytes are compared.
  EXPECT_EQ(sent[0].substr(0, 6), std::string(1, '\x43') + '\x04' + EscortWire().i32(1001).str());
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(QI_BodyGaurdListCanSendForm, nullptr);
}

TEST_F(EscortAgency, ThePostOfficeListsItsJobsUnlessAPostJobItemIsCarried) {
  QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
  Put(3, 47163, 1, 0); // an escort job item does not count here
  std::string jobs = EscortWire().u8(1).str();
  // The rewards run from 100 to 1800 in steps of 100, so row 3 is the job paying 400, and the
  // request shows which row was hit.
  for (int32_t i = 1; i <= 18; ++i)
    jobs += EscortWire().i32(i * 100).str();
  // Message 77 carries the jobs of the agency and of the post office alike. Here just the post
  // office's handle exists and the kind byte is 1, so the post office's window opens.
  ASSERT_TRUE(Dispatch(77, jobs));
  ASSERT_NE(QI_PostOfficeWorkForm, nullptr);
  TQI_PostOfficeWorkForm &w = *QI_PostOfficeWorkForm;
  EXPECT_TRUE(w.Visible);
  EXPECT_NE(mh().ModalForm, &w); // the rest of the interface stays usable
  EXPECT_EQ(w.List->RowCount, 18);
  // Only the first 14 rows are on the page.
  const TPoint fifteenth = RowPoint(*w.List, 14);
  EXPECT_EQ(w.List->RowAt(fifteenth.X, fifteenth.Y), -1);
  // The right button takes no job here; a plain left click sends the request at once, without a
  // further question.
  RightClick(*w.List, 3);
  EXPECT_TRUE(Sent(67).empty());
  Click(*w.List, 3);
  const std::vector<std::string> sent = Sent(67);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), std::string(1, '\x43') + '\x01' + EscortWire().i32(400).str());
  EXPECT_EQ(QI_PostOfficeHandle, nullptr);
  EXPECT_EQ(QI_PostOfficeWorkForm, nullptr);

  // With a post job item in bag 3 the list is refused and the handle stays.
  Put(3, 47162, 1, 0);
  QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
  ASSERT_TRUE(Dispatch(77, EscortWire().u8(1).i32(300).str()));
  EXPECT_EQ(LastSystemText(), "您的身上已经有打工物品");
  ASSERT_NE(QI_PostOfficeHandle, nullptr);
  // The refused window exists but stays hidden, which is why it can be read here. In the accepted
  // case above it is gone together with the handle.
  EXPECT_FALSE(QI_PostOfficeWorkForm->Visible);
}

} // namespace

// A sender's name longer than ten bytes is cut to them and marked "..": a
// cut inside a character would draw half of it.
TEST(EscortGoodsLine, ALongSenderIsCutOnACharactersEdge) {
  // The Chinese characters take two bytes each. Six of them make 12 bytes and are cut to five,
  // exactly 10. With a leading "a" the tenth byte would be the first half of the fifth character,
  // so the cut falls back to 9 bytes. A name of six bytes stays whole and gets no dots.
  const struct {
    std::string sender, shown;
  } cases[] = {
      {"青衫客", "青衫客"},
      {"青衫客宋玉雪", "青衫客宋玉.."},
      {"a青衫客宋玉雪", "a青衫客宋.."},
      {"abcdefghijk", "abcdefghij.."},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GoodsLine("木材", c.sender), std::string("木材") + std::string(21, ' ') + c.shown) << c.sender;
}
