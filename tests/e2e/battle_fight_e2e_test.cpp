// A field battle fought to its end: a wild one walks up to the own fighter,
// the player picks the plain attack on the command bar and strikes it until
// the gateway reports it dead; then the others strike the own fighter down,
// the client reports the outcome, the gateway takes it out of the battle and
// the player walks on the map again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "battle/protocol/battle_sender.h"
#include "e2e/battle_fixture.h"
#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kWildOne = 100000101; // the first wild one of the roster

// The bytes of the first transcript line that starts with `head` at or
// after `from`; `at` gets where it stands (npos when there is none).
std::vector<int> LineBytes(const std::string &t, const std::string &head, std::size_t from, std::size_t &at) {
  std::vector<int> b;
  at = t.find(head, from);
  if (at == std::string::npos)
    return b;
  const std::size_t end = t.find('\n', at);
  std::istringstream bytes(t.substr(at + head.size(), end - at - head.size()));
  for (std::string hex; bytes >> hex;)
    b.push_back(std::stoi(hex, nullptr, 16));
  return b;
}

struct BattleFight : ::testing::Test, zu::test::SampleWorld {
  void SetUp() override {
    Make("battle_fight", 90000);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
  }

  // The road into the world, then the given steps.
  int Run(const std::string &text) {
    const std::string script = zu::test::kIntoTheWorld + text;
    zu::WriteWholeFile((root / "input").string(), script);
    // On the test's clock, so each step lands on the same frame of the
    // battle on any machine.
    std::vector<std::string> env = zu::test::SteppedClockEnv(gate.clockPort);
    env.push_back("LANYU_INPUT_SCRIPT=" + (root / "input").string());
    return zu::test::RunClient(client.string(),
                               {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port), "-account",
                                "battlekill", "-password", "secret1"},
                               env, zu::test::kSteppedClientLimitMs);
  }
};

} // namespace

TEST_F(BattleFight, TheWildOneFallsThenTheOwnFighterAndTheMapComesBack) {
  const std::string aim = (root / "aim.png").string(), fire = (root / "fire.png").string(),
                    fallen = (root / "fallen.png").string(), back = (root / "back.png").string();
  // Each turn waits for the command bar to stand open and picks the plain
  // attack at its button's centre. The wild one stands on the cell above
  // the own fighter, whose feet the view centres at (448, 316).
  const std::string attack = zu::test::kAttackButton.Text();
  std::string script;
  for (int turn = 0; turn < 2; ++turn) {
    script += "0 wait bar\n100 move " + attack + "\n300 click " + attack + "\n500 move 496 300\n";
    if (turn == 0)
      script += "700 wait not bar\n800 dump " + aim + "\n";
    script += "900 click 496 300\n";
    script += "1000 wait req 215\n1100 dump " + (turn == 0 ? fire : fallen) + "\n";
    // The bar stays closed from the pick until the blow has played.
    script += "1500 move 400 250\n";
  }
  script += "0 wait map\n100 dump " + back + "\n300 move 500 70\n500 click 500 70\n600 wait req 6\n700 quit\n";
  ASSERT_EQ(Run(script), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  // The own role's id, as the login answer gave it.
  const int32_t own = zu::test::LoginRoleId(t);
  ASSERT_NE(own, 0) << t;

  // The wild one came to the cell above the own fighter.
  std::size_t at = 0;
  const std::vector<int> placed = LineBytes(t, "REQ 227 ", 0, at);
  ASSERT_EQ(placed.size(), 8u) << t;
  const int row = placed[4], col = placed[5];
  const std::vector<int> move = LineBytes(t, "MSG 212 ", at, at);
  ASSERT_EQ(move.size(), 6u) << t;
  EXPECT_EQ(move[4], row - 1);
  EXPECT_EQ(move[5], col);

  // The plain attack on the wild one's cell: 28 bytes.
  const std::vector<int> blow = LineBytes(t, "REQ 215 ", at, at);
  ASSERT_EQ(blow.size(), 28u) << t;
  EXPECT_EQ(blow[0] | blow[1] << 8 | blow[2] << 16 | blow[3] << 24, own);
  EXPECT_EQ(blow[4], 2); // the attack
  EXPECT_EQ(blow[5], 2); // phase of the plain attack
  // The plain attack of some weapon kind (the sample character's hand
  // weapon decides which).
  const int art = blow[6] | blow[7] << 8 | blow[8] << 16 | blow[9] << 24;
  const std::set<int> plain{800101, 800201, 800301, 800401, 800501, 800701, 801201};
  EXPECT_TRUE(plain.count(art)) << art;
  EXPECT_EQ(blow[11], row - 1); // action cell
  EXPECT_EQ(blow[12], col);
  // The aimed cell goes masked (the battle's seed is 0 here).
  EXPECT_EQ(blow[13] ^ zu::BattleMaskValue(zu::kAimMaskY, own, 0), row - 1);
  EXPECT_EQ(blow[14] ^ zu::BattleMaskValue(zu::kAimMaskX, own, 0), col);
  for (int k = 16; k <= 20; ++k)
    EXPECT_EQ(blow[static_cast<size_t>(k)], 0) << k; // no item

  // Once the blow has played the client reports whom it hit (216): the wild
  // one alone, under the battle's id and count masks.
  std::size_t hitAt = 0;
  const std::vector<int> hit = LineBytes(t, "REQ 216 ", at, hitAt);
  ASSERT_EQ(hit.size(), 14u) << t;
  const int idMask = zu::BattleMaskValue(zu::kIdMask, own, 0);
  EXPECT_EQ((hit[0] | hit[1] << 8 | hit[2] << 16 | hit[3] << 24) ^ idMask, own);
  EXPECT_EQ(hit[4] ^ zu::BattleMaskValue(zu::kCountMask, own, 0), 1);
  EXPECT_EQ((hit[5] | hit[6] << 8 | hit[7] << 16 | hit[8] << 24) ^ idMask, kWildOne);

  // The bar opens again for the second blow, which kills it; the gateway
  // says so.
  std::size_t second = 0;
  ASSERT_EQ(LineBytes(t, "REQ 215 ", hitAt, second).size(), 28u) << t;
  std::size_t dead = 0;
  const std::vector<int> report = LineBytes(t, "MSG 216 ", second, dead);
  ASSERT_EQ(report.size(), 9u) << t;
  EXPECT_EQ(report[1] | report[2] << 8 | report[3] << 16 | report[4] << 24, kWildOne);
  EXPECT_EQ(report[5] | report[6] << 8 | report[7] << 16 | report[8] << 24, 0);

  // Struck down alone in its camp, the own fighter reports the defeat by
  // itself (229: the defeat's report key, a sequence and the integrity
  // byte), and the gateway takes it out of the battle (230).
  std::size_t outcome = 0;
  const std::vector<int> result = LineBytes(t, "REQ 229 ", dead, outcome);
  ASSERT_EQ(result.size(), 6u) << t;
  EXPECT_EQ(result[0], zu::BattleMaskValue(zu::kReportKey, own, 0));
  EXPECT_EQ(t.find("REQ 230 ", dead), std::string::npos) << "one report only";
  std::size_t left = 0;
  const std::vector<int> leave = LineBytes(t, "MSG 230 ", outcome, left);
  ASSERT_EQ(leave.size(), 4u) << t;
  // Back on the map, a click walks the own character.
  EXPECT_NE(t.find("REQ 6 ", left), std::string::npos) << t.substr(left);

  // The frames: the own panel's action gauge is full (yellow) while aiming,
  // spent once the blow is fired, and gone with the battle on the map.
  std::map<std::string, zu::test::RgbPicture> frames;
  for (const std::string &shot : {aim, fire, fallen, back}) {
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), frames[shot])) << shot;
    EXPECT_EQ(frames[shot].width, 800);
  }
  constexpr int kGaugeX = 576 + 100, kGaugeY = 47;
  const auto full = frames[aim].At(kGaugeX, kGaugeY), spent = frames[fire].At(kGaugeX, kGaugeY),
             map = frames[back].At(kGaugeX, kGaugeY);
  EXPECT_GT(full.r, 200);
  EXPECT_GT(full.g, 180);
  EXPECT_LT(full.b, 100);
  EXPECT_LT(spent.r, 100) << int(spent.r);
  EXPECT_FALSE(map.r == full.r && map.g == full.g && map.b == full.b);
}
