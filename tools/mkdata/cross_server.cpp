/*
 * Generates one walled scene with a painted floor and two NPCs, and writes it as four package
 * entries that share the scene number as their name. The ground picture and the cell grid come
 * from the same width and height, so they cover the same area. The NPCs' table records are made
 * separately and meet the placed objects through the NPC ids.
 */
#include "mkdata/cross_server.h"

#include <cstdlib>
#include <filesystem>

#include "mkdata/colours.h"
#include "mkdata/people_sprites.h"
#include "mkdata/sample.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

// Both sizes should remain multiples of 20, the cell size, because HallRecord divides them into 50
// columns and 38 rows.
constexpr int32_t kHallWidth = 1000, kHallHeight = 760;

uint32_t HallHash(int32_t x, int32_t y) {
  // The arithmetic is unsigned so that overflow wraps; the result depends only on the point, which
  // makes the picture the same on every run.
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u + static_cast<uint32_t>(y) * 40503u + 0x7F4A7C15u;
  h = (h ^ (h >> 15)) * 2246822519u;
  return h ^ (h >> 13);
}

// Red-brown flagstones in a ring of dark stone, the arena's floor, with a
// pale circle in the middle where the camps meet; the two NPCs stand on its
// rim.
uint32_t HallGround(int32_t x, int32_t y) {
  // Dividing by 4 gives each block of 4 x 4 pixels one brightness shift, from -8 to 7.
  const int n = static_cast<int>(HallHash(x / 4, y / 4) & 15) - 8;
  if (x < 40 || y < 40 || x >= kHallWidth - 40 || y >= kHallHeight - 40)
    return Rgb24(70 + n, 66 + n, 72 + n);
  const int32_t dx = x - kHallWidth / 2, dy = y - kHallHeight / 2;
  // Comparing squared distances avoids a square root; the largest, 500² + 380² = 394400, fits
  // easily.
  const int32_t r2 = dx * dx + dy * dy;
  if (r2 > 150 * 150 && r2 < 160 * 160)
    return Rgb24(210 + n, 190 + n, 120 + n); // the circle's gilt rim
  if (r2 <= 150 * 150)
    return Rgb24(190 + n, 180 + n, 160 + n);
  // Every second row of 50 pixels is shifted by half a stone: joints fall at x = 80 for y = 60..99
  // only after the shift is undone, so they start at x = 120 there.
  const int32_t bx = (x + (y / 50 % 2) * 40) % 80, by = y % 50;
  if (bx < 2 || by < 2)
    return Rgb24(80 + n / 2, 45 + n / 2, 40 + n / 2); // the joints
  return Rgb24(150 + n, 85 + n, 70 + n);
}

std::string HallRecord() {
  test::SceneRecordSpec s;
  s.ground = std::to_string(kCrossHallScene);
  s.width = kHallWidth;
  s.height = kHallHeight;
  s.rows = kHallHeight / 20;
  s.cols = kHallWidth / 20;
  // The dark ring around the floor is a wall.
  for (int32_t c = 0; c < s.cols; ++c) {
    s.blocked.push_back({0, c});
    s.blocked.push_back({s.rows - 1, c});
  }
  // Starts at row 1 and stops before the last, since the loop above has already blocked the
  // corners.
  for (int32_t r = 1; r + 1 < s.rows; ++r) {
    s.blocked.push_back({r, 0});
    s.blocked.push_back({r, s.cols - 1});
  }
  return test::BuildSceneRecord(s);
}

} // namespace

std::vector<NpcTableRecord> CrossHallNpcRecords() {
  const struct {
    int32_t id;
    const char *name;
    uint16_t figure;
  } npcs[] = {{kCrossEnvoyNpc, "跨服战场使者", SampleNpcFigure(5)},
              {kCrossQuartermasterNpc, "跨服军需官", SampleNpcFigure(3)}};
  std::vector<NpcTableRecord> out;
  for (const auto &n : npcs) {
    NpcTableRecord r;
    // The id goes in as 16 unsigned bits; 41246 would not fit a signed field.
    r.setU16(0, static_cast<uint16_t>(n.id));
    r.setShortString(2, 20, std::string("#") + n.name);
    r.setU16(25, n.figure);
    out.push_back(r);
  }
  return out;
}

bool WriteCrossHall(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  const std::string scene = std::to_string(kCrossHallScene);
  // Clicks on the two NPCs are the cross server's own: they run no event.
  const std::vector<test::ObjectSpec> objects = {
      test::Object(0, kCrossEnvoyX / 20, kCrossEnvoyY / 20, kCrossEnvoyNpc, 2, 48, 64, {}, "跨服战场使者"),
      test::Object(1, kCrossQuartermasterX / 20, kCrossQuartermasterY / 20, kCrossQuartermasterNpc, 2, 48, 64, {},
                   "跨服军需官")};
  const std::vector<std::pair<std::string, std::vector<test::MrgEntry>>> packages = {
      {"dat/WSG2.dat", {{scene, HallRecord()}}},
      {"pic/SceneBG3.mrg", {{scene, test::BuildJpeg(kHallWidth, kHallHeight, false, HallGround, 85)}}},
      {"pic/NpcMrg2.mrg", {{scene, test::LzssEncodeLiterals(test::BuildObjectBody("hall", objects), true)}}},
      {"pic/EvtMrg2.mrg", {{scene, test::LzssEncodeLiterals(test::ScriptBuilder().Body(), true)}}},
  };
  // Stops at the first failure and names its path; packages written before it stay on disk.
  for (const auto &[path, entries] : packages)
    if (!WritePackage((root / path).string(), entries)) {
      error = "cannot write " + (root / path).string();
      return false;
    }
  return true;
}

} // namespace zu::mkdata
