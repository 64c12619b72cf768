#include "mkdata/pet_errand_pictures.h"

#include <filesystem>
#include <vector>

#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace {

constexpr uint16_t kErrandEdge = RGB565(120, 90, 50);
constexpr uint16_t kErrandFace = RGB565(214, 200, 160);
constexpr uint16_t kErrandWell = RGB565(60, 46, 30);

// The window: a title, the goods wells on the left and the chosen ones on
// the right, each with its scroll track, and the name field's place.
std::string PetErrandFrame() {
  TDirectDrawSurface s(469, 465);
  FramedBox(s, 0, 0, 469, 465, kErrandEdge, kErrandFace);
  DrawCaption(s, Bounds(0, 14, 469, 26), "Q宝跑腿", RGB565(90, 40, 20));
  for (int32_t side : {68, 276})
    for (int32_t c = 0; c < 3; ++c)
      for (int32_t r = 0; r < 6; ++r)
        FramedBox(s, side - 1 + 40 * c, 105 + 40 * r, 38, 38, kErrandEdge, kErrandWell);
  for (int32_t x : {195, 400})
    FramedBox(s, x, 101, 26, 237, kErrandEdge, RGB565(170, 150, 110));
  return SurfacePicture(s);
}

// The six errands' icons, 22 x 22 each: the traditional row, then the
// simplified one.
std::string PetErrandModeIcons() {
  TDirectDrawSurface s(132, 44);
  static const char *const kIcons[6] = {"买", "卖", "存", "修", "送", "寻"};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t i = 0; i < 6; ++i) {
      FramedBox(s, 22 * i, 22 * row, 22, 22, kErrandEdge, RGB565(200, 120, 40));
      DrawCaption(s, Bounds(22 * i, 22 * row, 22, 22), kIcons[i], 0xFFFF);
    }
  return SurfacePicture(s);
}

} // namespace

bool WritePetErrandPictures(const std::string &clientFolder, std::string &error) {
  std::vector<test::MrgEntry> entries = {{"pad027", PetErrandFrame()}, {"pad026", PetErrandModeIcons()}};
  return WriteSharedPictures((std::filesystem::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries),
                             error);
}

} // namespace zu::mkdata
