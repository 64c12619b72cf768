// The home furniture layer over a damaged picture package: the layer is set
// up when the world is, so a package that does not hold together must cost
// only its pictures, with the file named, never the rest of the world.
#include <gtest/gtest.h>

#include <functional>

#include "base/le.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/trade/tvex_kdraw.h"
#include "home_fixture.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/trace_capture.h"

namespace zu::test {
namespace {

std::string HomeObjPackage() {
  const std::string tile = BuildPicture8(4, 4, 4, 4, {0, 0xFFFF}, std::vector<uint8_t>(16, 1));
  return BuildMrgPackage({{"Mark12", tile}, {"t00501", tile}, {"t00502", tile}});
}

void HomeObjPutU32(std::string &p, std::size_t at, uint32_t v) {
  std::string le;
  PutU32LE(le, v);
  p.replace(at, 4, le);
}

class DamagedHomePackage : public HomeTest {};

TEST_F(DamagedHomePackage, TheLayerStandsAndTheFileIsNamed) {
  struct Case {
    const char *name;
    std::function<void(std::string &)> damage;
  } cases[] = {
      // Bits flipped in the names block: two entries now carry one name.
      {"a name twice", [](std::string &p) { p[8 + 13 * 3 + 8 + 5] = '2'; }},
      // A header whose names block runs past the end of the file.
      {"names past the end", [](std::string &p) { HomeObjPutU32(p, 4, 0x7FFF0000); }},
      // Bits flipped in the entry count.
      {"count past the end", [](std::string &p) { HomeObjPutU32(p, 0, 0x00100003); }},
  };
  for (const Case &c : cases) {
    const TestDataRoot root;
    TraceCapture trace;
    std::string package = HomeObjPackage();
    c.damage(package);
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/HomeObj.mrg", package));
    std::unique_ptr<TVEX_KDraw> layer;
    ASSERT_NO_THROW(layer = std::make_unique<TVEX_KDraw>()) << c.name;
    // Its pictures are left out: the slot stays empty.
    const int32_t slot = layer->CachePic->GetSlot(501);
    EXPECT_EQ(layer->CachePic->Picture(slot).Pixels, nullptr) << c.name;
    EXPECT_NE(trace.Errors().find("HomeObj.mrg"), std::string::npos) << c.name << ": " << trace.Errors();
  }
}

} // namespace
} // namespace zu::test
