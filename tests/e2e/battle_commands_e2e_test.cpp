// The battle commands as a player meets them: once the own action gauge has
// filled, the command bar opens; the pointer over the move button chooses
// the move command, a click runs it and marks the cells in reach, and a
// click on one of them walks there, which the client announces with request
// 211. The frames of the open bar and of the marked cells are dumped and read
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct BattleCommandBar : ::testing::Test {
  fs::path root, client;
  zu::test::Gateway gate;

  void SetUp() override {
    root = zu::test::FreshTestFolder(std::string("battle_commands_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = root / "Client";
    ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
    gate = zu::test::StartGateway(root.string(), 60000);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
  }

  // The road into the world, then the given steps, their times stretched by
  // two for a loaded machine.
  int Run(const std::string &account, const std::string &text) {
    std::string paced = zu::test::kIntoTheWorld;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t digits = line.find_first_not_of("0123456789");
      paced += std::to_string(2 * std::stol(line.substr(0, digits))) + line.substr(digits) + "\n";
    }
    zu::WriteWholeFile((root / "input").string(), paced);
    return zu::test::RunClient(client.string(),
                               {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port), "-account",
                                account, "-password", "secret1"},
                               {"LANYU_INPUT_SCRIPT=" + (root / "input").string()}, 90000);
  }
};

// The payload bytes of the first request `id` at or after `from` in the
// transcript; empty when there is none.
std::vector<int> RequestBytes(const std::string &t, int id, std::size_t from = 0) {
  const std::string head = "REQ " + std::to_string(id) + " ";
  const std::size_t at = t.find(head, from);
  std::vector<int> b;
  if (at == std::string::npos)
    return b;
  std::istringstream bytes(t.substr(at + head.size(), t.find('\n', at) - at - head.size()));
  for (std::string hex; bytes >> hex;)
    b.push_back(std::stoi(hex, nullptr, 16));
  return b;
}

// The default command buttons stand down the right edge: the move button
// (command 1) at (716, 64), 80 x 19; the own fighter's feet are the centre
// of the view at (448, 316), and the cell one column on lies 48 right and 16
// down.
constexpr int kMoveButtonX = 740, kMoveButtonY = 72;
constexpr int kNextCellX = 448 + 48, kNextCellY = 316 + 16;

} // namespace

TEST_F(BattleCommandBar, TheMoveCommandMarksItsCellsAndAClickedCellIsRequested) {
  const std::string bar = (root / "bar.png").string(), marks = (root / "marks.png").string();
  const auto at = [](int ms, const std::string &what, int x, int y) {
    return std::to_string(ms) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  };
  const std::string steps = at(12000, "move", 730, 70) + at(12100, "move", kMoveButtonX, kMoveButtonY) + "12300 dump " +
                            bar + "\n" + at(12400, "click", kMoveButtonX, kMoveButtonY) +
                            at(12700, "move", kNextCellX, kNextCellY) + "12900 dump " + marks + "\n" +
                            at(13000, "click", kNextCellX, kNextCellY) + "13600 quit\n";
  ASSERT_EQ(Run("battlestay", steps), 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  const std::vector<int> placed = RequestBytes(t, 227);
  ASSERT_EQ(placed.size(), 8u) << t;
  const int row = placed[4], col = placed[5];
  // Request 211: the destination (row, column), an integrity byte and the
  // tick; no leap byte for a walk.
  const std::vector<int> move = RequestBytes(t, 211, t.find("REQ 227 "));
  ASSERT_EQ(move.size(), 7u) << t;
  EXPECT_EQ(move[0], row);
  EXPECT_EQ(move[1], col + 1);

  // The open bar: the hovered move button is lit, the one below it dark
  // (both read left of their labels).
  zu::test::RgbPicture opened, marked;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(bar), opened));
  ASSERT_EQ(opened.width, 800);
  const auto lit = opened.At(716 + 2, 64 + 10), dark = opened.At(716 + 2, 64 + 21 + 10);
  EXPECT_GT(lit.r, dark.r + 40) << int(lit.r) << " against " << int(dark.r);
  // Once the move runs, the cells in reach are outlined: around the cell
  // that is clicked next the ground changed, and the bar has closed.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(marks), marked));
  int changed = 0;
  for (int x = kNextCellX - 40; x <= kNextCellX + 40; ++x)
    for (int y = kNextCellY - 12; y <= kNextCellY + 12; ++y) {
      const auto p = opened.At(x, y), q = marked.At(x, y);
      changed += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_GT(changed, 20);
  const auto closed = marked.At(716 + 2, 64 + 10);
  EXPECT_NE(closed.r, lit.r);
}
