#include "mkdata/shipyard_harbour.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "base/le.h"
#include "mkdata/paint_kit.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"

namespace zu::mkdata {

namespace {

namespace fs = std::filesystem;

const ItemRecordFields kShipyardItems[] = {
    {"松木", kPinePlank, 20, 0, 0, 0, 2, 30, 1, 30001, "造船用的松木板材"},
};

constexpr uint16_t kHarbourGold = RGB565(240, 210, 90), kHarbourRope = RGB565(200, 160, 90);

// A frame of a part place: an open square, `edge` thick lines.
std::string HarbourFrame(int32_t w, int32_t h, uint16_t colour) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  for (int32_t t = 0; t < 3; ++t) {
    paint::Box(s, t, t, w - 2 * t, 1, colour);
    paint::Box(s, t, h - 1 - t, w - 2 * t, 1, colour);
    paint::Box(s, t, t, 1, h - 2 * t, colour);
    paint::Box(s, w - 1 - t, t, 1, h - 2 * t, colour);
  }
  return SurfacePicture(s);
}

// The discard area: a wooden tub with "弃" on it.
std::string HarbourDiscardTub() {
  TDirectDrawSurface s(32, 44);
  s.Fill(0);
  paint::Box(s, 3, 10, 26, 32, RGB565(110, 70, 35));
  paint::Box(s, 1, 8, 30, 4, RGB565(70, 45, 20));
  paint::Box(s, 3, 22, 26, 2, RGB565(70, 45, 20));
  DrawCaption(s, Bounds(3, 24, 26, 18), "弃", kHarbourGold);
  return SurfacePicture(s);
}

// The chat line of the stock bar: a dark sunken strip.
std::string HarbourChatStrip() {
  TDirectDrawSurface s(432, 24);
  s.Fill(0);
  FramedBox(s, 0, 0, 432, 24, kHarbourRope, RGB565(16, 12, 8));
  return SurfacePicture(s);
}

// The six ship kinds side by side (170 x 105 each): hulls that grow from a
// rowing boat to an ironclad, with more masts and sails as they grow.
std::string HarbourKindStrip() {
  TDirectDrawSurface s(6 * 170, 105);
  s.Fill(0);
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t x = 170 * k;
    FramedBox(s, x + 2, 2, 166, 101, kHarbourRope, RGB565(60, 110, 170));
    paint::Box(s, x + 3, 78, 164, 24, RGB565(30, 70, 130)); // the sea
    const int32_t len = 60 + 18 * k, left = x + 85 - len / 2;
    const uint16_t hull = k == 5 ? RGB565(90, 90, 100) : RGB565(150, 95, 45);
    paint::Box(s, left, 70, len, 14, hull);
    paint::Box(s, left + 6, 84, len - 12, 5, hull);
    const int32_t masts = k == 0 ? 0 : (k + 1) / 2 + 1;
    for (int32_t m = 0; m < masts; ++m) {
      const int32_t mx = left + (m + 1) * len / (masts + 1);
      paint::Box(s, mx - 1, 24, 3, 46, RGB565(80, 50, 25));
      paint::Box(s, mx - 12, 30, 24, 26, RGB565(235, 230, 210));
    }
    if (k == 0)
      paint::Stroke(s, left + 20, 58, left + 50, 80, RGB565(80, 50, 25), 2); // an oar
    if (k >= 4)
      paint::Box(s, left + len / 2 - 18, 56, 36, 14, RGB565(170, 50, 40)); // the deck house
  }
  return SurfacePicture(s);
}

// A light parchment window with a title band: for the windows whose rows
// are written in dark blue.
std::string HarbourLightPanel(int32_t w, int32_t h, const std::string &title) {
  TDirectDrawSurface s(w, h);
  s.Fill(0);
  FramedBox(s, 0, 0, w, h, RGB565(120, 80, 40), RGB565(232, 216, 178));
  FramedBox(s, 2, 2, w - 4, 28, RGB565(120, 80, 40), RGB565(150, 90, 45));
  DrawCaption(s, Bounds(2, 2, w - 4, 28), title, RGB565(250, 240, 210));
  return SurfacePicture(s);
}

std::vector<test::MrgEntry> HarbourWindowPictures() {
  std::vector<test::MrgEntry> p = {
      // The harbour menu's shipyard and sale list, the new-ship order, the
      // supply window.
      {"seaf01", HarbourLightPanel(335, 436, "船  坞")},
      {"seaf17", Panel(399, 507, "船只买卖")},
      {"seaf09", HarbourLightPanel(489, 331, "造 新 船")},
      {"seaf36", HarbourKindStrip()},
      {"seaf10", Panel(399, 507, "补  给")},
      {"seaf20", Button(23, 23, "X")},
      {"seaf13", Button(15, 15, "+")},
      {"seaf14", Button(15, 15, "-")},
      // The part-making window's buttons.
      {"seaf15", Button(39, 37, "上页")},
      {"seaf16", Button(39, 37, "下页")},
      {"seaf34", Button(64, 28, "雇人")},
      {"seaf34s", Button(64, 28, "雇人")},
      {"seaf35", Button(64, 28, "自己做")},
      {"seaf35s", Button(64, 28, "自己做")},
      // The cabin stock bar: leave, the arrows, the frames, the discard
      // tub and the chat line.
      {"seaf21", Button(55, 26, "离开")},
      {"seaf25", Button(10, 11, "^")},
      {"seaf26", Button(10, 11, "v")},
      {"seaf27", Button(16, 16, "<")},
      {"seaf28", Button(16, 16, ">")},
      {"seaf29", Button(28, 28, "<")},
      {"seaf30", Button(28, 28, ">")},
      {"seaf22", HarbourFrame(60, 60, kHarbourGold)},
      {"seaf23", HarbourFrame(60, 60, RGB565(230, 60, 40))},
      {"seaf31", HarbourDiscardTub()},
      {"seaf33", HarbourChatStrip()},
  };
  return p;
}

} // namespace

std::span<const ItemRecordFields> ShipyardItemFields() { return kShipyardItems; }

bool WriteShipyardHarbour(const std::string &clientFolder, std::string &error) {
  const fs::path root(clientFolder);
  // The quay lies on the field's ground.
  test::SceneRecordSpec quay;
  quay.ground = "1234";
  quay.width = 1200;
  quay.height = 900;
  quay.rows = 45;
  quay.cols = 60;
  std::vector<test::MrgEntry> scenes = {{std::to_string(kShipyardScene), test::BuildSceneRecord(quay)}};
  // Events 0..2 run the services of the shipwright (63), the harbour
  // master (64) and the supply officer (69).
  test::ScriptBuilder script;
  script.Event({}, {0}).Event({}, {1}).Event({}, {2});
  script.Effect(test::ScriptBuilder::FirstSetCommand(63));
  script.Effect(test::ScriptBuilder::FirstSetCommand(64));
  script.Effect(test::ScriptBuilder::FirstSetCommand(69));
  const std::vector<test::ObjectSpec> people = {
      test::Object(0, kShipwrightX / 20, kShipwrightY / 20, kShipwrightNpc, 2, 48, 64, {0}, "造船师傅"),
      test::Object(1, kHarbourMasterX / 20, kHarbourMasterY / 20, kHarbourMasterNpc, 2, 48, 64, {1}, "港口管事"),
      test::Object(2, kSupplyOfficerX / 20, kSupplyOfficerY / 20, kSupplyOfficerNpc, 2, 48, 64, {2}, "补给官")};
  const std::string objectBody = test::BuildObjectBody("quay", people);
  const std::string eventBody = script.Body();
  std::vector<test::MrgEntry> npcs = {{std::to_string(kShipyardScene), test::LzssEncodeLiterals(objectBody, true)}};
  std::vector<test::MrgEntry> events = {{std::to_string(kShipyardScene), test::LzssEncodeLiterals(eventBody, true)}};
  if (!WritePackage((root / "dat" / "WSG7.dat").string(), std::move(scenes)) ||
      !WritePackage((root / "pic" / "NpcMrg2.mrg").string(), std::move(npcs)) ||
      !WritePackage((root / "pic" / "EvtMrg2.mrg").string(), std::move(events)) ||
      !WritePackage((root / "pic" / "menu7.mrg").string(), HarbourWindowPictures())) {
    error = "cannot write the sample harbour";
    return false;
  }
  return true;
}

} // namespace zu::mkdata
