#include "mkdata/carts.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "base/le.h"
#include "features/sea/rav_stagethings.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "support/scene20_builders.h"
#include "support/sprite_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

const ItemRecordFields kCartItems[] = {
    {"京华上行线车票", 38001, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "京华上行线的车票"},
    {"京衡下行线车票", 38002, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "京衡下行线的车票"},
    {"西雁下行线车票", 38003, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "西雁下行线的车票"},
    {"西高上行线车票", 38004, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "西高上行线的车票"},
    {"扬州艋舯线船票", 38005, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "扬州艋舯线的船票"},
    {"扬州赤嵌线船票", 38006, 30, 0, 0, 0, 2, kCartTicketPrice, 1, 30001, "扬州赤嵌线的船票"},
    {"一日通行证", 38101, 30, 0, 0, 0, 2, 500, 1, 30003, "各路车船通行"},
    {"三日通行证", 38102, 30, 0, 0, 0, 2, 1200, 1, 30003, "各路车船通行"},
    {"七日通行证", 38103, 30, 0, 0, 0, 2, 2500, 1, 30003, "各路车船通行"},
    {"月通行证", 38104, 30, 0, 0, 0, 2, 8000, 1, 30003, "各路车船通行"},
    {"永久通行证", 38105, 30, 0, 0, 0, 2, 20000, 1, 30003, "各路车船通行"},
};

// The station numbers of each line's route in running order.
std::vector<int> CartRouteStations(int line) {
  std::vector<int> ids;
  for (int p = 1; p <= static_cast<int>(CartNextStationNames(line).size()); ++p)
    ids.push_back(p == static_cast<int>(CartNextStationNames(line).size()) ? ids.front()
                                                                           : CartStationAtPosition(line, p));
  return ids;
}

// Where a station's carts stand: the two town stations of line 1 are in
// the sample town, the others spread over the maps.
std::array<int, 2> CartStop(int station) {
  if (station == kCartTownStation)
    return {kCartTownStopX, kCartTownStopY};
  if (station == kCartTownNextStation)
    return {kCartTownNextStopX, kCartTownNextStopY};
  if (station == CartStationAtPosition(5, 1))
    return {kFerryPierX, kFerryPierY};
  return {200 + 90 * station, 1200};
}

std::array<int, 2> CartAlight(int station) {
  if (station == kCartTownStation)
    return {kCartTownAlightX, kCartTownAlightY};
  if (station == kCartTownNextStation)
    return {kCartTownNextAlightX, kCartTownNextAlightY};
  const auto stop = CartStop(station);
  return {stop[0] - 40, stop[1] + 60};
}

} // namespace

std::span<const ItemRecordFields> CartItemFields() { return kCartItems; }

namespace {

// An NPC service command (effect kind 27): the command, then its argument.
std::string CartServiceCommand(int32_t command, int32_t argument) {
  std::string s(1, '\x1b');
  PutI32LE(s, command);
  PutI32LE(s, argument);
  return s;
}

} // namespace

namespace {

// A carriage (lines 1 and 2) or a covered wagon (lines 3 and 4) drawn by a
// horse, seen from the eight facings (0 up, counter-clockwise), eight frames
// of the wheels turning and the horse trotting.
std::string CartFigure(bool wagon) {
  const std::vector<uint16_t> palette = {0,
                                         RGB565(70, 40, 20),    // 1 dark wood
                                         RGB565(150, 90, 40),   // 2 wood
                                         RGB565(200, 60, 40),   // 3 red roof
                                         RGB565(235, 225, 200), // 4 canvas
                                         RGB565(40, 30, 25),    // 5 wheel
                                         RGB565(120, 80, 50),   // 6 horse
                                         RGB565(60, 40, 25),    // 7 mane
                                         RGB565(230, 200, 60)}; // 8 lantern
  static const double kDirs[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  constexpr int w = 120, h = 96;
  std::vector<test::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d) {
    const double len = std::hypot(kDirs[d][0], kDirs[d][1]);
    const double fx = kDirs[d][0] / len, fy = kDirs[d][1] / len * 0.55;
    for (int k = 0; k < 8; ++k) {
      test::SpriteFrame f;
      f.width = w;
      f.height = h;
      f.x = -w / 2;
      f.y = static_cast<int16_t>(76 - h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Ground coordinates around the cart's middle (y flattened).
          const double px = x + 0.5 - w / 2.0;
          const double hx = px - fx * 38, hy = (y + 0.5 - (h - 30)) - fy * 38;
          uint8_t c = 0;
          // The horse ahead of the cart, its legs moving with the frame.
          if (std::hypot(hx, hy + 14) < 9)
            c = 6;
          else if (std::abs(hx) < 3 && hy < 0 && hy > -6 - (k % 2))
            c = 7;
          else if (std::abs(hy + 2) < 4 && std::abs(hx) < 8 && (static_cast<int>(hx) + k) % 4 == 0)
            c = 5;
          // The body: a box standing on the ground, the roof above it.
          const double top = wagon ? -44 : -38;
          const double gy = y + 0.5 - (h - 30);
          if (std::abs(px) < 24 && gy > top && gy < -6)
            c = gy < top + 10 ? (wagon ? 4 : 3) : (std::abs(px) > 21 ? 1 : 2);
          // Wheels at the four corners.
          for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
              const double wx = sx * 18 * fx - sy * 17 * fy * 1.8, wy = sx * 18 * fy + sy * 17 * fx * 0.55 - 4;
              const double r = std::hypot(px - wx, gy - wy);
              if (r < 7 && r > 4)
                c = 5;
              else if (r <= 4 && (static_cast<int>(std::atan2(gy - wy, px - wx) * 4 + k) % 2 == 0))
                c = 1;
            }
          if (std::abs(px - 20 * fx) < 3 && gy > top + 10 && gy < top + 16)
            c = 8;
          f.indexes.push_back(c);
        }
      frames.push_back(std::move(f));
    }
  }
  return test::BuildSpriteEntry(palette, frames);
}

} // namespace

void AddCartFigures(std::vector<test::MrgEntry> &entries) {
  for (const auto &[id, wagon] : {std::pair{42104, false}, std::pair{42106, true}}) {
    const std::string figure = CartFigure(wagon);
    // Running (1) and standing (2) look alike.
    entries.push_back({Tmainrole::FigureEntryName(id, 1), figure});
    entries.push_back({Tmainrole::FigureEntryName(id, 2), figure});
  }
}

void AddCartStationEvents(test::ScriptBuilder &script) {
  // The town's events 9 and 10 run its effects 10 and 11.
  script.Event({}, {10}).Event({}, {11});
  script.Effect(CartServiceCommand(5, kCartTownStation));
  script.Effect(CartServiceCommand(6, kCartTownStation));
}

void AddCartStationObjects(std::vector<test::ObjectSpec> &objects) {
  // East of the red gate, beyond the side bar where the player arrives
  // (a tile further west, the seller's name ran under the side bar).
  objects.push_back(test::Object(10, 17, 4, 4, 2, 48, 64, {9}, "售票员"));
  objects.push_back(test::Object(11, 19, 4, 2, 2, 48, 64, {10}, "时刻牌"));
}

std::string CartStationFile() {
  std::string out;
  PutI32LE(out, 19);
  for (int s = 1; s <= 19; ++s) {
    std::string rec(kCartStationRecSize, '\0');
    SetU16LE(&rec[0], static_cast<uint16_t>(s));
    const auto stop = CartStop(s), alight = CartAlight(s);
    // Both lines of a station stand at the same place here.
    for (int k : {20, 24}) {
      SetU16LE(&rec[static_cast<std::size_t>(k)], static_cast<uint16_t>(stop[0]));
      SetU16LE(&rec[static_cast<std::size_t>(k + 2)], static_cast<uint16_t>(stop[1]));
    }
    for (int k : {28, 32}) {
      SetU16LE(&rec[static_cast<std::size_t>(k)], static_cast<uint16_t>(alight[0]));
      SetU16LE(&rec[static_cast<std::size_t>(k + 2)], static_cast<uint16_t>(alight[1]));
    }
    out += rec;
  }
  return out;
}

std::string CartRouteFile() {
  std::string out;
  PutI32LE(out, kCartLineCount);
  for (int line = 1; line <= kCartLineCount; ++line) {
    std::string rec(kCartRouteRecSize, '\0');
    const std::vector<int> ids = CartRouteStations(line);
    // Every leg takes twelve game minutes (ferries twenty), two of them
    // standing at the station.
    const int leg = line >= 5 ? 20 : 12;
    SetU16LE(&rec[26], static_cast<uint16_t>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SetU16LE(&rec[28 + 10 * i], static_cast<uint16_t>(ids[i]));
      SetU32LE(&rec[30 + 10 * i], static_cast<uint32_t>(leg * static_cast<int>(i)));
      SetU32LE(&rec[34 + 10 * i], static_cast<uint32_t>(leg * static_cast<int>(i) + 2));
    }
    // The maps between the stations, entered half way along the legs.
    const std::vector<TCartPair> &stops = CartMapStopStart(line);
    SetU32LE(&rec[328], static_cast<uint32_t>(stops.size()));
    for (std::size_t i = 0; i < stops.size(); ++i) {
      SetU16LE(&rec[332 + 8 * i], 1000);
      SetU16LE(&rec[334 + 8 * i], static_cast<uint16_t>(leg * static_cast<int>(i) + leg / 2));
      SetU16LE(&rec[336 + 8 * i], 300);
      SetU16LE(&rec[338 + 8 * i], 1200);
    }
    out += rec;
  }
  return out;
}

std::string CartPathFile() {
  std::vector<std::string> records;
  for (int line = 1; line <= kCartLineCount; ++line)
    for (int seg = 1; seg <= CartSegmentCount(line); ++seg) {
      std::string rec(kCartPathRecSize, '\0');
      rec[0] = static_cast<char>(line);
      rec[1] = static_cast<char>(seg);
      // The town's leg of line 1 (segment 16-17) runs from the one town
      // station to the other; the others are short straight tracks.
      const bool town = line == 1 && seg == CartSegmentOfPair(1, 16, 17);
      const int x0 = town ? kCartTownStopX : 200, y0 = town ? kCartTownStopY : 1200;
      const int x1 = town ? kCartTownNextStopX : 800, y1 = town ? kCartTownNextStopY : 1200;
      constexpr int kPoints = 8;
      rec[3] = static_cast<char>(kPoints);
      for (int j = 1; j <= kPoints; ++j) {
        const std::size_t at = 6 + 5 * static_cast<std::size_t>(j);
        SetU16LE(&rec[at + 1], static_cast<uint16_t>(x0 + (x1 - x0) * (j - 1) / (kPoints - 1)));
        SetU16LE(&rec[at + 3], static_cast<uint16_t>(y0 + (y1 - y0) * (j - 1) / (kPoints - 1)));
      }
      records.push_back(rec);
    }
  std::string out;
  PutI32LE(out, static_cast<int32_t>(records.size()));
  for (const std::string &r : records)
    out += r;
  return out;
}

bool WriteCartData(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  // The inside scenes: the carriage of lines 1 and 2, the wagon of lines 3
  // and 4 and the ferry's deck, on the field's ground.
  std::vector<test::MrgEntry> scenes;
  for (const auto &[name, w, h] :
       {std::tuple{"0007", 800, 540}, std::tuple{"61", 800, 540}, std::tuple{"109", 1555, 1023}}) {
    test::SceneRecordSpec s;
    s.ground = "1234";
    s.width = static_cast<uint16_t>(w);
    s.height = static_cast<uint16_t>(h);
    s.rows = static_cast<uint16_t>(h / 20);
    s.cols = static_cast<uint16_t>(w / 20);
    scenes.push_back({name, test::BuildSceneRecord(s)});
  }
  // The ticket window (its sunken fields: station, line, destination,
  // kind, price and route), its lists and buttons, the timetable's query
  // list and the two cart buttons of the world HUD.
  const std::vector<TRect> fields = {{280, 66, 455, 90},   {70, 148, 200, 174},  {294, 148, 418, 174},
                                     {505, 148, 630, 174}, {296, 212, 450, 236}, {288, 244, 620, 268}};
  std::vector<test::MrgEntry> windows = {{"ctg001", Panel(738, 351, "车马售票处", fields)},
                                         {"ctg001s", Panel(738, 351, "车马售票处", fields)},
                                         {"Ctg002", Paper(129, 151)},
                                         {"Ctg003", Button(25, 25, "v")},
                                         {"Ctg004", Button(97, 30, "购买")},
                                         // Also the lotto characters' reset button (its hint
                                         // says 重设): cancelling the allocation.
                                         {"Ctg005", Button(97, 30, "取消")},
                                         {"ctg006", Button(36, 36, "内外")},
                                         {"ctg007", Button(36, 36, "下车")}};
  // The timetable's query list draws the top of the layout windows' sheet
  // ("Mox001", written with the home layer's pictures).
  if (!WritePackage((root / "pic" / "menu7.mrg").string(), std::move(windows))) {
    error = "cannot write the cart windows";
    return false;
  }
  return WriteDataFile(root / "dat" / "CartSta.dat", CartStationFile(), error) &&
         WriteDataFile(root / "dat" / "CartRoot.dat", CartRouteFile(), error) &&
         WriteDataFile(root / "dat" / "CartPath.dat", CartPathFile(), error) &&
         (WritePackage((root / "dat" / "WSG7.dat").string(), std::move(scenes)) ||
          (error = "cannot write the inside scenes", false));
}

} // namespace zu::mkdata
