// How a diamond building layer (home or headquarters) marks the cell under
// the mouse while its window deletes (mode 1) or moves (mode 2) pieces: the
// marker strip's frame of that mode, centred on the cell's map point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "support/res_builders.h"

namespace zu::test {

template <class Layer> void ExpectEditMarkers(Layer &k, uint8_t &mode) {
  // Four 96 x 33 frames, each of one colour.
  constexpr int32_t kW = 96, kH = 33;
  std::vector<uint8_t> ix;
  for (int32_t y = 0; y < 4 * kH; ++y)
    ix.insert(ix.end(), kW, static_cast<uint8_t>(1 + y / kH));
  const auto package = Tzu_MrgFile::FromBytes(
      BuildMrgPackage({{"Mark12", BuildPicture8(kW, 4 * kH, kW, kH, {0, 0x1111, 0x2222, 0x3333, 0x4444}, ix)}}));
  auto strip = std::make_shared<Tzu_Mem8bit>();
  package->Seek(package->IndexOf("Mark12"), 0);
  ASSERT_TRUE(strip->LoadFromMrg(*package, package->IndexOf("Mark12")));
  k.MarkStrip = strip;
  ScenePicture = std::make_unique<Tzu_PlainPic>();
  ScenePicture->SetSize(800, 600);
  // The view puts the cell's map point at the middle of the screen, under
  // the mouse.
  int32_t mx = 0, my = 0;
  k.CellToMapPoint(40, 60, mx, my);
  k.ViewX = mx - 400;
  k.ViewY = my - 300;
  k.MouseX = 400;
  k.MouseY = 300;
  const struct {
    uint8_t mode;
    uint16_t colour; // 0: no marker
  } cases[] = {{1, 0x3333}, {2, 0x4444}, {0, 0}};
  for (const auto &c : cases) {
    mode = c.mode;
    ScenePicture->Fill(0);
    k.DrawCursorPiece();
    EXPECT_EQ(ScenePicture->At(400 - 48, 300 - 16), c.colour) << int{c.mode};
    EXPECT_EQ(ScenePicture->At(400 + 47, 300 + 16), c.colour) << int{c.mode};
    EXPECT_EQ(ScenePicture->At(400 + 48, 300), 0) << int{c.mode};
  }
  // A fresh scene picture, as the program starts with one.
  ScenePicture.reset();
  InitFramePictures();
}

} // namespace zu::test
