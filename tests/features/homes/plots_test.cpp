// The plot state: the compiled-in tables, house scenes to plots and back,
// plot clicks, the plot messages of the server and the texts drawn over
// the plots.
#include "features/homes/home_fixture.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_pickupform.h"
#include "hud/commands/zu_commandform.h"

using namespace zu;
using namespace zu::test;

namespace {

// A plot's ground-floor scene is the base of its village or town plus two per plot, the second
// number being the upper floor. Village 21005, plot 9: 23001 + 5 * 100 + 8 * 2 = 23517. Towns
// count the same way from 24001, so 22006, plot 22 gives 24001 + 600 + 42 = 24643.
TEST(PlotTables, HouseScenesAndPlotsMapBothWays) {
  const struct {
    uint16_t scene;
    uint8_t plot;
    // The last three cases lie outside the tables and still give a number: plots 0 and 24 fall
    // back to plot 1's house, and a scene that is neither village nor town adds nothing, leaving 1
    // + 2 * 2 = 5 for plot 3. Callers can't read a nonzero result as proof of a real plot.
    uint16_t house;
  } cases[] = {
      {21005, 9, 23517},  {21000, 1, 23001}, {21009, 23, 23945}, {22000, 1, 24001},
      {22006, 22, 24643}, {21005, 0, 23501}, {21005, 24, 23501}, {9999, 3, 5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + "/" + std::to_string(c.plot));
    EXPECT_EQ(Tmox_homeHandle::HouseSceneOfPlot(c.scene, c.plot), c.house);
  }
  // Both floors of a house lead back to the same plot, so the way back doesn't tell which floor
  // was asked about.
  for (uint16_t house : {23517, 23518}) {
    uint16_t scene = 0;
    uint8_t plot = 0;
    ASSERT_TRUE(PlotOfHouseScene(house, scene, plot));
    EXPECT_EQ(scene, 21005);
    EXPECT_EQ(plot, 9);
  }
  uint16_t scene = 0;
  uint8_t plot = 0;
  // A town has 22 plots: its 23rd plot's house scene names no plot.
  EXPECT_FALSE(PlotOfHouseScene(24045, scene, plot));
  EXPECT_FALSE(PlotOfHouseScene(1234, scene, plot));
}

// Rows count from 1, and each village takes 23 of them. The eight villages that come first fill 8
// * 23 = 184 rows, which makes 185 the first town row. Row 384 is the last, and asking for 385
// throws instead of returning an empty row.
TEST(PlotTables, RowsAddressesPricesAndHouseTypes) {
  EXPECT_EQ(PlotTableRow(1).address, "百花村1号");
  EXPECT_EQ(PlotTableRow(1).clickArea, Rect(2900, 120, 3060, 180));
  // Villages 21000..21007 come first, then towns 22000..22003.
  EXPECT_EQ(PlotTableRow(185).scene, 22000);
  EXPECT_EQ(PlotTableRow(185).landPrice, 3000000u);
  EXPECT_EQ(PlotTableRow(185).landTax, 1600000u);
  EXPECT_EQ(PlotTableRow(384).address, "莞香镇22号");
  EXPECT_EQ(PlotAddress(22004, 2), "艋\xA1\xF5小镇2号");
  EXPECT_THROW(PlotTableRow(385), ERangeError);
  ASSERT_NE(HomeStyleOf(7), nullptr);
  EXPECT_STREQ(HomeStyleOf(7)->name, "村庄大房子");
  EXPECT_EQ(HomeStyleOf(19)->loanAmount, 1400000u);
  // House type 0 means a bare plot, so it has no style and callers must expect a null pointer.
  EXPECT_EQ(HomeStyleOf(0), nullptr);
  EXPECT_EQ(HouseLayoutClass(9), 4);
  EXPECT_EQ(HouseOrientation(9), 2);
  EXPECT_EQ(HouseOrientation(16), 1);
}

// Gathers what the plot code draws through the static TextOut hook, in call order, so that tests
// can check texts and positions without a canvas.
class PlotState : public HomeTest {
protected:
  void SetUp() override {
    HomeTest::SetUp();
    Tmox_homeHandle::TextOut = [this](bool large, int32_t x, int32_t y, uint16_t colour, int32_t width,
                                      int32_t lineHeight, const std::string &text) {
      texts.push_back({large, x, y, colour, width, lineHeight, text});
    };
  }
  void TearDown() override {
    // The hook holds this fixture's address and, being static, would outlive it; a later draw
    // would then write into a destroyed object.
    Tmox_homeHandle::TextOut = nullptr;
    HomeTest::TearDown();
  }
  // The fields stand in the order of the hook's arguments because SetUp fills them by position.
  struct PlotTextCall {
    bool large;
    int32_t x, y;
    uint16_t colour;
    int32_t maxWidth, lineHeight;
    std::string text;
  };
  std::vector<PlotTextCall> texts;
};

TEST_F(PlotState, APlotListReplacesThePlotsWithTheirHouseScenesAndPositions) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 1, "武馆") + Entry(kOwn, 2, 0))));
  ASSERT_EQ(home().Plots.size(), 2u);
  const Rmox_EmptySpace &p = home().Plots[0];
  EXPECT_EQ(p.houseScenes[0], 23517);
  EXPECT_EQ(p.houseScenes[1], 23518);
  EXPECT_EQ(p.plotX, 2190);
  EXPECT_EQ(p.plotY, 1210);
  // The signboard hangs at an offset from the house's door point (1974, 1269), not from the plot's
  // corner: 25 to the right and 218 up.
  EXPECT_EQ(p.signboardX, 1974 + 25);
  EXPECT_EQ(p.signboardY, 1269 - 218);
  EXPECT_EQ(p.signboardText, "武馆");
  EXPECT_TRUE(home().HasHouseAtScene(23517));
  EXPECT_FALSE(home().HasHouseAtScene(23503)); // plot 2 is bare
  EXPECT_FALSE(home().HasHouseAtScene(23518)); // an upper floor is no door
}

// The plot 9 served first must survive every refusal. In the first case a good entry comes before
// the bad one, so a handler that stored entries while still reading would fail here.
TEST_F(PlotState, ABadPlotListIsDroppedWhole) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 1))));
  const struct {
    const char *name;
    std::string payload;
  } cases[] = {
      {"plot 24 of a village", PlotList(kVillage, Entry(200, 3, 1) + Entry(201, 24, 1))},
      {"plot 23 of a town", PlotList(22001, Entry(200, 23, 1))},
      {"house type 21", PlotList(kVillage, Entry(200, 3, 21))},
      {"an entry cut short", PlotList(kVillage, Entry(200, 3, 1).substr(0, 29))},
      {"not a village or town", PlotList(1000, Entry(200, 3, 1))},
      {"256 entries",
       [] {
         std::string e;
         for (int i = 0; i < 256; ++i)
           e += Entry(200, static_cast<uint8_t>(i % 23 + 1), 0);
         // i % 23 + 1 keeps the numbers within a village's 1 to 23, so no entry is refused for its
         // plot number.
         return PlotList(kVillage, e);
       }()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Serve188(16, c.payload));
    ASSERT_EQ(home().Plots.size(), 1u);
    EXPECT_EQ(home().Plots[0].plotNumber, 9);
  }
}

// The single-plot message is matched by plot number: an unknown number is appended, a known one is
// overwritten in its place, and owner 0 takes the plot out of the list.
TEST_F(PlotState, OnePlotIsAddedReplacedOrRemoved) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 1))));
  ASSERT_TRUE(Serve188(34, Entry(300, 4, 0)));
  ASSERT_EQ(home().Plots.size(), 2u);
  EXPECT_EQ(home().Plots[1].plotX, 1740);
  ASSERT_TRUE(Serve188(34, Entry(300, 9, 3)));
  EXPECT_EQ(home().Plots[0].ownerId, 300u);
  EXPECT_EQ(home().Plots[0].houseType, 3);
  ASSERT_TRUE(Serve188(34, Entry(0, 4, 0)));
  ASSERT_EQ(home().Plots.size(), 1u);
  EXPECT_EQ(home().Plots[0].plotNumber, 9);
}

// The result carries only the new state, 1 for open and 2 for closed. Which door it means comes
// from the scene the character is in when it arrives: 23517 is the ground floor of plot 9, 23518
// its upper floor.
TEST_F(PlotState, TheDoorResultChangesTheFloorTheCharacterStandsOn) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(kOwn, 9, 1, "", 0, 2, 2))));
  zu_SceneCtrl->SceneNo = 23517;
  home().SelectPlotOfScene();
  ASSERT_TRUE(Serve188(10, std::string(1, '\x01')));
  EXPECT_EQ(home().Plots[0].groundDoor, 1);
  EXPECT_EQ(home().CurrentGroundDoor, 1);
  EXPECT_EQ(LastSystemText(), "你已经把1楼房子的门打开");
  zu_SceneCtrl->SceneNo = 23518;
  ASSERT_TRUE(Serve188(10, std::string(1, '\x02')));
  // The upper door is looked up by the ground floor's scene, even though the character stands in
  // 23518.
  EXPECT_EQ(home().GetUpperDoorState(23517), 2);
  EXPECT_EQ(LastSystemText(), "你已经把2楼房子的门关闭");
}

TEST_F(PlotState, SelectingTheHouseOfAFloorTakesTypeTaxAndAddress) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(kOwn, 9, 12, "", 555))));
  zu_SceneCtrl->SceneNo = 23518;
  home().SelectPlotOfScene();
  EXPECT_EQ(home().CurrentPlot, 9);
  EXPECT_EQ(home().CurrentTenant, 555u);
  EXPECT_EQ(home().TypeName, "城镇大房子");
  EXPECT_EQ(home().HouseTax, 40000u);
  EXPECT_EQ(home().Address, "天禄村9号");
  EXPECT_FALSE(home().IsKeeper()); // rented out: the tenant keeps it
  // The way out: only a ground floor gives the door and the orientation.
  home().PrepareHouseExit(23518);
  // Asking with the upper floor first shows that it leaves the door point at 0; in the other order
  // the values of 23517 would hide that.
  EXPECT_EQ(home().DoorX, 0);
  home().PrepareHouseExit(23517);
  EXPECT_EQ(home().DoorX, 1974);
  EXPECT_EQ(home().DoorY, 1269);
  EXPECT_EQ(home().ExitLayoutClass, 5);
  EXPECT_EQ(home().ExitOrientation, 1);
}

// The area is half open. Plot 9 takes x 2190 to 2349 and y 1210 to 1289, so 2350 and 1290 already
// miss. The row follows from the village: 5 * 23 + 9 = 124 in 21005, and 6 * 23 + 9 = 147 for the
// same point in 21006.
TEST_F(PlotState, AClickSelectsAPlotOfTheCurrentMapWithinItsArea) {
  const struct {
    uint16_t scene;
    int32_t x, y;
    int32_t row; // 0: no plot
  } cases[] = {
      {kVillage, 2190, 1210, 5 * 23 + 9}, {kVillage, 2349, 1289, 5 * 23 + 9}, {kVillage, 2350, 1250, 0},
      {kVillage, 2200, 1290, 0},          {21006, 2190, 1210, 6 * 23 + 9},    {22000, 2190, 1210, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    zu_SceneCtrl->SceneNo = c.scene;
    home().ClickUsed = false;
    home().PlotClick(c.x, c.y);
    EXPECT_EQ(home().ClickedRow, c.row);
    EXPECT_EQ(home().ClickUsed, c.row != 0);
    // A hit can open a window and queue a request; both are cleared so that no case starts with
    // the leftovers of the one before.
    FreeHomeWindows();
    TakeQueued();
  }
}

// No plot list was served here, and a plot missing from the list counts as unsold.
TEST_F(PlotState, AClickOnAnUnsoldPlotAsksForTheOwnPlotsAndToBuyIt) {
  home().PlotClick(2200, 1220);
  EXPECT_EQ(Queued1(), Req(158, 24));
  ASSERT_NE(mox_OkCancelForm, nullptr);
  EXPECT_EQ(home().QuestionMode, 0);
  canvas.Clear();
  mox_OkCancelForm->Paint();
  // This local list hides the fixture's texts: the dialog paints on the canvas, not through the
  // TextOut hook.
  std::vector<std::string> texts;
  for (const auto &t : canvas.texts)
    texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"天禄村9号", "此地价1000000 两", "欲购买请点选确定"}));
}

TEST_F(PlotState, AClickOnASoldBarePlotOpensTheOwnersMenuOrRefusesOthers) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(kOwn, 9, 0) + Entry(200, 4, 0) + Entry(200, 1, 2))));
  home().PlotClick(1750, 410);
  EXPECT_EQ(LastSystemText(), "此空地不属于你的");
  EXPECT_EQ(mox_PickUpForm, nullptr);
  home().PlotClick(2900, 120); // a house: nothing
  EXPECT_EQ(mox_PickUpForm, nullptr);
  EXPECT_EQ(mox_OkCancelForm, nullptr);
  home().PlotClick(2200, 1220);
  ASSERT_NE(mox_PickUpForm, nullptr);
  EXPECT_EQ(home().MenuMode, 5);
  // None of the three clicks sends anything, unlike a click on an unsold plot, which asks the
  // server for the own plots.
  EXPECT_TRUE(TakeQueued().empty());
}

// Each own plot takes four bytes: scene, plot number and a last byte that is 0 for bare land. The
// list is stored whenever it arrives, but the menu opens only while HouseListPending is set.
TEST_F(PlotState, TheOwnPlotsOpenThePayTaxMenuOnlyWhenAsked) {
  std::string own;
  PutU16LE(own, kVillage);
  PutU8(own, 9);
  PutU8(own, 3);
  PutU16LE(own, 22001);
  PutU8(own, 4);
  PutU8(own, 0);
  ASSERT_TRUE(Serve188(31, own));
  EXPECT_EQ(mox_PickUpForm, nullptr);
  EXPECT_EQ(home().OwnPlots[1].scene, 22001);
  home().HouseListPending = true;
  ASSERT_TRUE(Serve188(31, own));
  ASSERT_NE(mox_PickUpForm, nullptr);
  EXPECT_EQ(home().MenuMode, 4);
  EXPECT_EQ(mox_PickUpForm->OwnPlotCount, 2);
  EXPECT_EQ(mox_PickUpForm->OwnHouseCount, 1);
  FreeHomeWindows();
  // Without a house the pending question ends with a line and the tax
  // voucher's flag is cleared.
  zu_CommandForm->HousePickFlag = 1;
  home().HouseListPending = true;
  // Dropping the first four bytes leaves just the bare plot in 22001, so the player owns land but
  // no house.
  ASSERT_TRUE(Serve188(31, own.substr(4)));
  EXPECT_EQ(mox_PickUpForm, nullptr);
  EXPECT_EQ(zu_CommandForm->HousePickFlag, 0);
  EXPECT_EQ(LastSystemText(), "目前你没有任何房子 无法使用此指令");
  // More than six own plots is no list.
  std::string seven;
  for (int i = 0; i < 7; ++i)
    seven += own.substr(0, 4);
  EXPECT_FALSE(Serve188(31, seven));
}

// Each plot yields one text: the bare plot 9 its sold notice, placed from the plot's corner, and
// plot 4 with its house only the signboard.
TEST_F(PlotState, SoldBarePlotsAndSignboardsAreLabelledOverTheMap) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(200, 9, 0) + Entry(200, 4, 1, "药铺"))));
  home().DrawSoldPlots();
  home().DrawSignboards();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "此空地已售出");
  EXPECT_EQ(texts[0].x, 2190 + 30);
  EXPECT_EQ(texts[0].y, 1210 + 20);
  EXPECT_EQ(texts[1].text, "药铺");
  EXPECT_EQ(texts[1].maxWidth, 16); // one character a line, downwards
}

// Doors map to plots as above: 23507 is plot 4 and 23503 the bare plot 2, which keeps an empty
// owner line above its address. 23519 would be plot 10, which is not in the list, so nothing is
// drawn. The game master flag puts the owner's number on a line of its own in front.
TEST_F(PlotState, TheDoorPlateNamesTheOwnerOrSaysHeIsOut) {
  ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(20001, 9, 1) + Entry(777, 4, 1) + Entry(778, 2, 0))));
  const struct {
    uint16_t door;
    bool gm;
    std::vector<std::string> lines;
  } cases[] = {
      {23517, false, {"阿飞的家", "天禄村9号"}},
      {23507, false, {"主人不在家", "天禄村4号"}},
      {23503, false, {"", "天禄村2号"}},
      {23507, true, {"777", "主人不在家", "天禄村4号"}},
      {23519, false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.door);
    GameMasterFlag = c.gm;
    home().HoveredScene = c.door;
    // The hook only appends, so the lines of the previous door must go first.
    texts.clear();
    home().DrawHoveredPlate();
    std::vector<std::string> lines;
    for (const auto &t : texts)
      lines.push_back(t.text);
    EXPECT_EQ(lines, c.lines);
  }
  // The flag is global and would otherwise stay set for the tests that follow.
  GameMasterFlag = false;
}

} // namespace
