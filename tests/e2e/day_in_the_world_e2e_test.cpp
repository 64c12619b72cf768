// A day in the sample world, as far as the client's features reach: the
// whole client, headless, against the local gateway, played by a script.
// The player logs in, looks at the town and its people, walks to the road
// in front of the apothecary, talks to the village elder (whose talk the
// server confirms), goes into the apothecary's shop, puts on the iron sword, uses an item of the bag, puts a
// wound powder on the shortcut bar and uses it from there, says a line on
// the nearby channel, goes through the town's door to the ferry village,
// out to the field and up to the wolf, whose battle begins: the wild side,
// which the server leaves to the client, comes at the own fighter. The
// player strikes the wolf down, the rest of the pack runs off, and the
// victory takes the character back to the map.
// Each step dumps a frame beside the test's data
// (build/test-tmp/day_in_the_world/day_N_*.png) for a look; the test checks
// the requests that reached the gateway in their order, what the gateway
// answered, and what the frames show of the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "battle/protocol/battle_sender.h"
#include "e2e/battle_fixture.h"
#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/reference_frames.h"

namespace fs = std::filesystem;

namespace {

using zu::test::LineAt;

// Screen points of the later steps: the ferry village's road west of the
// arrival point (600, 504), which leads to the field (its area covers the
// map's (432..528, 528..576)), and the wolf's feet on the field (the
// scene's (640, 575), the character arriving at (510, 550)).
constexpr char kVillageExit[] = "280 348";
constexpr char kWolfOnField[] = "530 295";
// In the battle the view centres the own fighter's feet at (448, 316); the
// cell above lies 48 right and 16 up. The attack is picked at its button's
// centre (zu::test::kAttackButton).
constexpr char kWolfInBattle[] = "496 300";
constexpr int32_t kMetWolf = 100100102;

using zu::test::CountNear;

bool HasLineStartingWith(const std::string &transcript, const std::string &start) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(start, 0) == 0)
      return true;
  return false;
}

// Distinct colours on a grid over a frame: a drawn scene has many, a screen
// left black or one flat colour few.
int Colours(const zu::test::RgbPicture &p, int bottom) {
  std::vector<int> seen;
  for (int y = 0; y < bottom; y += 20)
    for (int x = 0; x < p.width; x += 20) {
      const auto c = p.At(x, y);
      const int key = c.r << 16 | c.g << 8 | c.b;
      if (std::find(seen.begin(), seen.end(), key) == seen.end())
        seen.push_back(key);
    }
  return static_cast<int>(seen.size());
}

} // namespace

TEST(DayInTheWorld, FromTheTownThroughTheShopAndTheBagToABattleInTheField) {
  // The day's run is the one whose client and gateway keep every check of
  // the sanitizers, the leak check at their exit among them.
  const zu::test::FullChildChecks fullChecks;
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("day_in_the_world");
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("day_" + name + ".png")).string(); };
  // The view centres the own character within the map, so a map point
  // lies at (x - max(0, ownX - 400), y - max(0, ownY - 300)) on the screen.
  // The character arrives at (400, 300), where the view stands at the
  // town's corner, and walks to the road in front of the apothecary, to
  // (672, 440): the view then stands 272 pixels further left and 140
  // higher. The village elder stands at (624, 384), the apothecary at
  // (672, 384); a click on an NPC's name (from 40 left of his feet, 82 over
  // them) selects him. The door's area covers (672..768, 192..240).
  // The bag
  // window lies at (150, 30): bag cell 0 at (249, 211), cell 2 at (329,
  // 211), the weapon slot at (495, 236), the third tab at (350, 178), its
  // close button at (590, 108); the bar's first slot at (190, 538). The
  // shop window lies at (50, 60): its first goods slot at (388, 206), its
  // confirm button at (624, 402), its close button at (724, 114). A step
  // that needs the client somewhere (the town standing, a dialogue, the
  // shop's prices, a purchase's answer, a new map, the battle) waits for it.
  // Each step comes `gap` ms after the one before; a wait holds the steps
  // after it until what it names has shown.
  std::string script = zu::test::kIntoTheWorld;
  uint32_t at = 4900;
  const auto step = [&](uint32_t gap, const std::string &action) {
    at += gap;
    script += std::to_string(at) + " " + action + "\n";
  };
  const auto dump = [&](uint32_t gap, const std::string &name) { step(gap, "dump " + shot(name)); };
  const auto click = [&](uint32_t gap, const std::string &point) {
    step(gap, "move " + point);
    step(100, "click " + point);
  };
  // The town is taken once its day has begun: the gateway's opening (its
  // people walking in, their chat lines, the notices scrolling through the
  // top line) plays on the test's clock, so five seconds after the map
  // stands always show the same moment of it.
  step(100, "wait map");
  dump(5000, "01_town");
  // The walk to the road in front of the shop; the frame catches it 400 ms
  // into it. (The second before the walk is a pause of the day's timeline,
  // not a wait: the frames after it are taken at their moments of the
  // gateway's play, which the reference frames hold.) Then a click on the
  // elder's name: his talk asks the server first and stands in the
  // dialogue window, whose arrow closes it.
  click(1000, "672 440");
  dump(400, "02_walk");
  step(100, "wait arrived");
  click(100, "320 169");
  step(100, "wait talk");
  dump(100, "03_elder");
  step(40, "move 608 300");
  step(20, "click 608 300");
  // A click on the apothecary's name: his shop opens with the stock the
  // server sends. A click on the first goods (the wound medicine) puts it
  // into the buy cart, the confirm button buys it; once the money left and
  // the prices have come back the close button ends the visit.
  click(340, "368 169");
  step(100, "wait window TDul_Store_Form");
  dump(40, "04_shop");
  click(50, "388 206");
  step(100, "move 700 440");
  dump(100, "04b_cart");
  click(100, "624 402");
  step(50, "wait msg 10");
  step(0, "wait msg 27");
  step(50, "move 700 440");
  dump(60, "04c_bought");
  click(100, "724 114");
  // The bag: Ctrl+3, the iron sword onto the weapon slot (taken once the
  // server has put it on), then the wood of the third bag is used with a
  // right click (taken once the server has answered the use) and the wound powder
  // beside it is dragged onto the bar's first slot.
  step(300, "hold 17");
  step(100, "key 51");
  step(100, "release 17");
  step(300, "move 249 211");
  step(300, "down 249 211");
  step(200, "move 400 220");
  step(200, "move 495 236");
  step(400, "up 495 236");
  step(50, "wait msg 23");
  dump(50, "05_bag");
  click(300, "350 178");
  step(400, "move 249 211");
  step(200, "rclick 249 211");
  step(50, "wait msg 11");
  step(50, "move 600 400");
  dump(60, "06_use");
  step(200, "move 329 211");
  step(100, "down 329 211");
  step(200, "move 300 400");
  step(200, "move 208 556");
  step(400, "up 208 556");
  step(200, "move 600 300");
  dump(60, "07_bound");
  // Alt+1 uses the powder from the bar (taken once the server has answered the
  // use); the bag's close button closes it.
  step(200, "key 49 alt");
  step(50, "wait msg 11");
  dump(60, "08_bar_used");
  click(100, "590 108");
  // A line on the nearby channel, typed into the chat's input: taken once
  // it has gone out. (The half second before it is a pause of the day's
  // timeline, as the second before the walk.)
  step(500, "click 400 588");
  step(200, "text hello");
  step(400, "key 13");
  step(50, "wait req 4");
  dump(60, "09_chat");
  // Through the town's door to the ferry village, out on its road to the
  // field, and up to the wolf; each map is taken as it stands.
  click(300, "428 75");
  step(100, "wait msg 49");
  step(100, "wait map");
  dump(40, "10_village");
  click(100, kVillageExit);
  step(100, "wait msg 49");
  step(100, "wait map");
  dump(40, "11_field");
  click(100, kWolfOnField);
  step(100, "wait battle");
  // The battle is taken when the command plates first stand open, and again
  // a moment later, the wolf (which the server moves) beside the own
  // fighter.
  step(100, "wait bar");
  dump(40, "12_battle");
  step(50, "wait bar");
  dump(300, "13_fight");
  // The fight: once the command bar stands open, the plain attack (picked
  // at the lower right of its plate, out of the move button's hit disc) at
  // the wolf on the cell above the own fighter. It falls, the rest of the
  // pack runs off, and after the client has reported the victory the map
  // comes back, where a click on the road walks on; the waits hold the
  // script until each has shown.
  // The wolf takes two blows: the first shows its figure rising beside
  // it; after the second the pack runs off, the bar closes on the empty
  // field and the countdown to the battle's end shows.
  step(60, "wait bar");
  step(100, "move " + zu::test::kAttackButton.Text());
  step(200, "click " + zu::test::kAttackButton.Text());
  step(300, "move " + std::string(kWolfInBattle));
  dump(300, "14_aim");
  step(100, "click " + std::string(kWolfInBattle));
  step(300, "wait figure");
  dump(50, "15_strike");
  step(50, "wait bar");
  step(100, "move " + zu::test::kAttackButton.Text());
  step(200, "click " + zu::test::kAttackButton.Text());
  step(300, "move " + std::string(kWolfInBattle));
  step(200, "click " + std::string(kWolfInBattle));
  step(100, "wait countdown");
  dump(100, "16_won");
  step(100, "wait map");
  dump(40, "17_back");
  click(100, "250 330");
  step(100, "wait req 6");
  step(40, "quit");
  const int rc = zu::test::PlayClient(client.string(), gate.port, "dayhero", script, (root / "input").string(),
                                      zu::test::kSteppedClientLimitMs, zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  // The own role's id, as the login answer gave it.
  const int32_t own = zu::test::LoginRoleId(t);
  ASSERT_NE(own, 0) << t;
  const auto hex = zu::test::TranscriptBytes;

  // Logged in and in the world.
  EXPECT_TRUE(HasLineStartingWith(t, "REQ 25 ")) << t;
  EXPECT_TRUE(HasLineStartingWith(t, "MSG 30 ")) << t;
  // The walk leaves the arrival point.
  EXPECT_TRUE(HasLineStartingWith(t, "REQ 6 90 01 2c 01")) << t; // from (400, 300)
  // The click on the elder asks the server about his talk, which the
  // gateway confirms.
  const std::size_t talk = LineAt(t, "REQ 107 ");
  EXPECT_NE(talk, std::string::npos) << t;
  EXPECT_NE(t.find("event 1 confirmed"), std::string::npos) << t;
  // The apothecary's shop: request 9 for shop 1, answered with the stock and
  // the prices of the own items.
  const std::size_t shop = LineAt(t, "REQ 9 01 00", talk);
  ASSERT_NE(shop, std::string::npos) << t;
  EXPECT_NE(LineAt(t, "MSG 9 ", shop), std::string::npos) << t;
  EXPECT_NE(LineAt(t, "MSG 27 ", shop), std::string::npos) << t;
  // The cart's one wound medicine (20001, value 5) at 120 taels is bought;
  // the server answers with the money left (12225) and the client asks for
  // the prices again, which let the window close.
  const std::size_t bought = LineAt(t, "REQ 10 21 4e 05 00 78 00 00 00", shop);
  ASSERT_NE(bought, std::string::npos) << t.substr(shop);
  const std::size_t paid = LineAt(t, "MSG 10 01 21 4e 05 00 c1 2f 00 00", bought);
  ASSERT_NE(paid, std::string::npos) << t.substr(bought);
  const std::size_t refreshed = LineAt(t, "REQ 43", paid);
  ASSERT_NE(refreshed, std::string::npos) << t.substr(paid);
  EXPECT_NE(LineAt(t, "MSG 27 ", refreshed), std::string::npos) << t.substr(refreshed);
  EXPECT_NE(LineAt(t, "REQ 36 05 01", refreshed), std::string::npos) << t.substr(refreshed);
  // The bag: the worn sword comes off, the iron sword goes on (and the
  // server says so), the wood of the third bag is used.
  const std::size_t off = t.find("REQ 22 06"), on = t.find("REQ 21 06 11 27");
  ASSERT_NE(off, std::string::npos) << t;
  ASSERT_NE(on, std::string::npos) << t;
  EXPECT_LT(shop, off);
  EXPECT_LT(off, on);
  EXPECT_NE(LineAt(t, "MSG 23 ", on), std::string::npos) << t;
  const std::size_t wood = t.find("REQ 11 31 75");
  EXPECT_NE(wood, std::string::npos) << t;
  // The powder was bound to the bar (the bar's model holds it): Alt+1 uses
  // one of the three (28101), which the server confirms.
  const std::size_t powder = LineAt(t, "REQ 11 c5 6d 03 00 00");
  ASSERT_NE(powder, std::string::npos) << t;
  EXPECT_LT(wood, powder);
  EXPECT_NE(LineAt(t, "MSG 11 c5 6d 03 00 00", powder), std::string::npos) << t;
  // The line on the nearby channel ends with the typed text.
  std::size_t said = std::string::npos;
  for (std::size_t at = LineAt(t, "REQ 4 ", powder); at != std::string::npos; at = LineAt(t, "REQ 4 ", at + 1)) {
    const std::size_t end = t.find('\n', at);
    if (t.substr(at, end - at).find(" 68 65 6c 6c 6f") != std::string::npos) {
      said = at;
      break;
    }
  }
  ASSERT_NE(said, std::string::npos) << t;
  // The door asks for the ferry village, the village's road for the field;
  // the client answers each scene ready.
  const std::size_t village = t.find("scene change to 9021", said);
  ASSERT_NE(village, std::string::npos) << t.substr(said);
  EXPECT_NE(LineAt(t, "REQ 114", village), std::string::npos) << t.substr(village);
  const std::size_t field = t.find("scene change to 1234", village);
  ASSERT_NE(field, std::string::npos) << t.substr(village);
  EXPECT_NE(LineAt(t, "REQ 114", field), std::string::npos) << t.substr(field);
  // The wolf, the field's hunter 0, spots the character (130) and the
  // server sends it after him (162); its catch asks for a battle on the
  // spot (48); the server starts it with its roster, and the own fighter
  // takes its place on the field.
  const std::size_t spotted = LineAt(t, "REQ 130 00 00", field);
  ASSERT_NE(spotted, std::string::npos) << t.substr(field);
  const std::size_t chased = LineAt(t, "MSG 162 00 00", spotted);
  ASSERT_NE(chased, std::string::npos) << t.substr(spotted);
  const std::size_t fight = LineAt(t, "REQ 48 ", chased);
  ASSERT_NE(fight, std::string::npos) << t.substr(chased);
  const std::size_t start = LineAt(t, "MSG 209 ", fight);
  ASSERT_NE(start, std::string::npos) << t.substr(fight);
  EXPECT_NE(LineAt(t, "MSG 220 ", start), std::string::npos) << t.substr(start);
  EXPECT_NE(LineAt(t, "REQ 227 ", start), std::string::npos) << t.substr(start);
  // The server keeps the wild side (no 235 hands it to the client), so
  // each wild one stands in sight; it brings the wolf up to the own fighter
  // (212).
  EXPECT_EQ(LineAt(t, "MSG 235 01", start), std::string::npos) << t.substr(start);
  const std::size_t npcSide = LineAt(t, "MSG 212 ", start);
  ASSERT_NE(npcSide, std::string::npos) << t.substr(start);
  // The own fighter strikes the wolf with the plain attack (215, kind 2)
  // and reports the blow (216): the wolf's life report of 0 follows, the
  // rest of the pack leaves the battle (230), the client reports the
  // victory alone in its camp (229: the victory's key, the report key XOR
  // 1) and the gateway takes it out of the battle; a walk on the map
  // follows.
  const std::size_t blow = LineAt(t, "REQ 215 " + hex(own) + " 02 02", npcSide);
  ASSERT_NE(blow, std::string::npos) << t.substr(npcSide);
  const std::size_t hit = LineAt(t, "REQ 216 ", blow);
  ASSERT_NE(hit, std::string::npos) << t.substr(blow);
  const std::size_t fallen = LineAt(t, "MSG 216 00 " + hex(kMetWolf) + " 00 00 00 00", hit);
  ASSERT_NE(fallen, std::string::npos) << t.substr(hit);
  // The server plays each blow back (215), and the first blow leaves the
  // wolf standing (its figure shows); the bounty (123) comes just before
  // the fatal report, which names it in the chat.
  EXPECT_NE(LineAt(t, "MSG 215 " + hex(own) + " 02 02", blow), std::string::npos) << t.substr(blow);
  EXPECT_NE(LineAt(t, "MSG 216 00 " + hex(kMetWolf) + " 8c 00 00 00", hit), std::string::npos) << t.substr(hit);
  const std::size_t bounty = LineAt(t, "MSG 123 3c", hit);
  ASSERT_NE(bounty, std::string::npos) << t.substr(hit);
  EXPECT_LT(bounty, fallen);
  // The server takes the pack back (235) and it runs off (212) before it
  // leaves (230); the countdown to the battle's end (244) follows.
  const std::size_t runOff = LineAt(t, "MSG 235 00", fallen);
  ASSERT_NE(runOff, std::string::npos) << t.substr(fallen);
  EXPECT_NE(LineAt(t, "MSG 212 ", runOff), std::string::npos) << t.substr(runOff);
  const std::size_t fled = LineAt(t, "MSG 230 ", runOff);
  ASSERT_NE(fled, std::string::npos) << t.substr(fallen);
  EXPECT_NE(LineAt(t, "MSG 244 00", fled), std::string::npos) << t.substr(fled);
  const std::size_t won = LineAt(t, "REQ 229 ", fled);
  ASSERT_NE(won, std::string::npos) << t.substr(fled);
  const int key = zu::BattleMaskValue(zu::kReportKey, own, 0); // the battle's seed is 0
  char victory[16];
  std::snprintf(victory, sizeof victory, "REQ 229 %02x ", key ^ 1);
  EXPECT_EQ(won, LineAt(t, victory, fled)) << t.substr(won);
  const std::size_t left = LineAt(t, "MSG 230 " + hex(own), won);
  ASSERT_NE(left, std::string::npos) << t.substr(won);
  EXPECT_NE(LineAt(t, "REQ 6 ", left), std::string::npos) << t.substr(left);
  // The beaten wolf, the field's hunter 0, is hidden (161, code 0) as the
  // map comes back: the field (17_back) shows no wolf beside the character.
  EXPECT_NE(LineAt(t, "MSG 161 00 00 00 " + hex(own), left), std::string::npos) << t.substr(left);

  const char *const shots[] = {"01_town",    "02_walk",    "03_elder", "04_shop",   "04b_cart",
                               "04c_bought", "05_bag",     "06_use",   "07_bound",  "08_bar_used",
                               "09_chat",    "10_village", "11_field", "12_battle", "13_fight",
                               "14_aim",     "15_strike",  "16_won",   "17_back"};
  for (const char *name : shots)
    EXPECT_TRUE(fs::exists(shot(name)) && fs::file_size(shot(name)) > 0) << name;
  const auto load = [&](const char *name) {
    zu::test::RgbPicture p;
    EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot(name)), p)) << name;
    return p;
  };
  // The people are figures in their clothes: the own character's blue-green
  // robe where it stands.
  const zu::test::RgbPicture town = load("01_town");
  EXPECT_GT(CountNear(town, 380, 240, 420, 300, 58, 128, 140), 40);
  // The storyteller, under the arch on the road south of the inn, comes
  // into view as the day stops in front of the medicine shop: his line goes
  // round in yellow high over his head (from 170 over his feet at (816,
  // 576), the view at (272, 140)), below and right of the own character
  // and clear of its figure.
  const zu::test::RgbPicture chatFrame = load("09_chat");
  EXPECT_GT(CountNear(chatFrame, 464, 262, 624, 285, 255, 255, 0), 30);
  EXPECT_LT(CountNear(chatFrame, 376, 240, 424, 300, 255, 255, 0), 10);
  // What the answers changed shows: the shop's first goods slot holds the
  // stock's first item while its second row stays empty (the same dark
  // slot three times), the weapon slot the iron sword once the server has
  // put it on (an empty slot below it).
  const auto same = [](zu::test::RgbPicture::Rgb a, zu::test::RgbPicture::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
  };
  const zu::test::RgbPicture shopFrame = load("04_shop"), bag = load("05_bag");
  EXPECT_TRUE(same(shopFrame.At(389, 255), shopFrame.At(429, 255)) &&
              same(shopFrame.At(389, 255), shopFrame.At(469, 255)));
  EXPECT_FALSE(same(shopFrame.At(389, 215), shopFrame.At(389, 255)));
  // The sword's light steel blade in the weapon slot; none in the empty
  // slot below it.
  EXPECT_GT(CountNear(bag, 476, 216, 514, 256, 206, 206, 222), 40);
  EXPECT_EQ(CountNear(bag, 472, 276, 512, 316, 206, 206, 222), 0);
  // The medicine stands in the buy cart's first place until it is bought;
  // then the cart is empty again and the medicine lies in the bag, where
  // the shop's grid shows it as the bag's third entry, like the priced
  // medicine of the first (points below the icons' label line).
  const zu::test::RgbPicture cart = load("04b_cart"), boughtFrame = load("04c_bought");
  EXPECT_FALSE(same(cart.At(640, 161), shopFrame.At(640, 161)));
  EXPECT_TRUE(same(boughtFrame.At(640, 161), shopFrame.At(640, 161)));
  EXPECT_FALSE(same(cart.At(220, 218), cart.At(140, 218)));
  EXPECT_TRUE(same(boughtFrame.At(220, 218), boughtFrame.At(140, 218)));
  // The powder's icon stands in the bar's first slot once bound, and the
  // slot is empty after the use.
  const zu::test::RgbPicture bound = load("07_bound"), used = load("08_bar_used");
  // (The powder's picture is a paper packet: its light paper shows.)
  EXPECT_GT(CountNear(bound, 192, 540, 248, 596, 240, 234, 214), 100);
  EXPECT_EQ(CountNear(used, 192, 540, 248, 596, 240, 234, 214), 0);
  // In the village the wine master's yellow name keeps off the arriving
  // character's figure (its legs from 30 pixels over its feet at (400,
  // 290) down).
  EXPECT_EQ(CountNear(load("10_village"), 380, 260, 425, 305, 255, 255, 0), 0);
  // The village, the field and the battle are drawn scenes.
  for (const char *name : {"10_village", "11_field", "12_battle", "17_back"})
    EXPECT_GT(Colours(load(name), 420), 20) << name;
  // The first blow's figure rises in red beside the wolf (above its cell at
  // (496, 300)); once the pack has gone the command plates are closed and
  // the countdown to the battle's end stands in white at the field's top.
  const zu::test::RgbPicture strike = load("15_strike"), wonFrame = load("16_won");
  EXPECT_GT(CountNear(strike, 440, 120, 620, 230, 255, 90, 90), 10);
  EXPECT_LT(CountNear(wonFrame, zu::kStockButtonLeft, zu::kStockButtonTop, 800, 414, 200, 160, 90), 20);
  EXPECT_GT(CountNear(wonFrame, 300, 4, 500, 20, 255, 255, 255), 30);
  // The battle's own panel (a dark plate at the top right) shows the action
  // gauge full while aiming; back on the map the plate is gone.
  const zu::test::RgbPicture aim = load("14_aim"), back = load("17_back");
  const auto gauge = aim.At(676, 47);
  EXPECT_GT(gauge.r, 200);
  EXPECT_LT(gauge.b, 100);
  EXPECT_LT(CountNear(back, 540, 2, 750, 58, 24, 20, 16), CountNear(aim, 540, 2, 750, 58, 24, 20, 16));
  // The mall's and the month card's gold coins leave the panel's life
  // figure free in the battle and stand at the top right again on the map.
  EXPECT_LT(CountNear(aim, 660, 5, 754, 40, 250, 210, 90), 10);
  EXPECT_GT(CountNear(back, 660, 5, 754, 40, 250, 210, 90), 100);
  // Every frame of the day matches its reference picture.
  for (const char *name : {"01_town", "02_walk", "03_elder", "04_shop", "04b_cart", "04c_bought", "05_bag", "06_use",
                           "07_bound", "08_bar_used", "09_chat", "10_village", "11_field", "12_battle", "13_fight",
                           "14_aim", "15_strike", "16_won", "17_back"})
    EXPECT_EQ(zu::test::CompareWithReference(shot(name), std::string("day_") + name), "") << name;
}
