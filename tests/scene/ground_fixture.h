// A data folder for the ground renderer, written by each test: map bodies
// built from a small description, textures of one colour each, edge masks,
// part pictures and their catalogue, ship grids. The data root points at it
// while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/le.h"
#include "platform/msgbox.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "support/data_root.h"
#include "support/map_builders.h"
#include "support/res_builders.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {

struct TMapSpec {
  int32_t w = 10, h = 8;
  std::function<uint8_t(int32_t, int32_t)> ground = [](int32_t, int32_t) { return uint8_t{44}; };
  std::function<uint8_t(int32_t, int32_t)> style = [](int32_t, int32_t) { return uint8_t{0}; };
  std::function<uint8_t(int32_t, int32_t)> relief = [](int32_t, int32_t) { return uint8_t{0}; };
  std::function<uint8_t(int32_t, int32_t)> coast = [](int32_t, int32_t) { return uint8_t{0}; };
  std::vector<std::vector<TDul_Placement>> lists{{}, {}, {}, {}};
  std::vector<std::pair<int32_t, int32_t>> blockedCells;
};

inline std::string MapBody(const TMapSpec &m) {
  BlockGrid blocked;
  for (auto [c, r] : m.blockedCells)
    blocked.Block(c, r);
  return BuildMapBody(
      m.w, m.h,
      [&m](int32_t x, int32_t y) {
        return MapTile{m.ground(x, y), m.style(x, y), m.relief(x, y), m.coast(x, y)};
      },
      m.lists, blocked);
}

// A solid-colour texture of 480 x 384 (colour 0xRRGGBB of a few fixed ones).
inline std::string SolidJpeg(uint32_t rgb) {
  static uint32_t current;
  current = rgb;
  return BuildJpeg(
      480, 384, false, [](int32_t, int32_t) { return current; }, 100);
}

// An 8-bit picture of w x h from a palette and an index function.
inline std::string Picture8Of(int32_t w, int32_t h, const std::vector<uint16_t> &palette,
                              const std::function<uint8_t(int32_t, int32_t)> &index) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      idx[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = index(x, y);
  return BuildPicture8(w, h, w, h, palette, idx);
}

// A part of the catalogue.
struct TPartSpec {
  uint32_t id;
  std::string name;
  int32_t w, frameHeight, anchorX, anchorY, frames, delay;
  std::string picture; // the 8-bit picture entry
};

class GroundTest : public ::testing::Test {
protected:
  void SetUp() override {
    zu_NowTime = 100000;
    SetMessageBoxHook([this](std::string_view text, std::string_view, uint32_t) {
      boxes.emplace_back(text);
      return IDOK;
    });
    scene.SetSize(800, 600);
    scene.Fill(0);
  }
  void TearDown() override {
    draw.reset();
    SetMessageBoxHook(nullptr);
  }

  void Write(const std::string &relative, std::vector<MrgEntry> entries) {
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + relative, std::move(entries)));
  }
  void WriteMaps(const std::string &package, std::vector<std::pair<std::string, std::string>> maps) {
    std::vector<MrgEntry> entries;
    for (auto &[name, body] : maps)
      entries.push_back({name, LzssEncodeLiterals(body, true)});
    Write("pic/" + package, std::move(entries));
  }
  // The textures: the default one dark grey, the others by name.
  void WriteTextures(const std::map<std::string, uint32_t> &colours) {
    Write("pic/Dul_J.mrg", {{"Dirt1", SolidJpeg(0x404040)}});
    std::vector<MrgEntry> entries;
    for (const auto &[name, rgb] : colours)
      entries.push_back({name, SolidJpeg(rgb)});
    Write("pic/Dul_J5.mrg", std::move(entries));
  }
  void WriteCatalogue(const std::vector<TPartSpec> &parts) {
    std::string index, pack;
    std::vector<MrgEntry> pictures;
    for (const TPartSpec &p : parts) {
      PutU32LE(index, p.id);
      PutU32LE(index, static_cast<uint32_t>(pack.size()));
      std::string r(100, '\0');
      const std::string file = p.name + ".bmp";
      r[0] = static_cast<char>(file.size());
      r.replace(1, file.size(), file);
      PutU32LE(r, p.id);
      PutU16LE(r, static_cast<uint16_t>(p.w));
      PutU16LE(r, static_cast<uint16_t>(p.frameHeight));
      PutU16LE(r, static_cast<uint16_t>(p.anchorX));
      PutU16LE(r, static_cast<uint16_t>(p.anchorY));
      PutU16LE(r, 0);
      PutU16LE(r, static_cast<uint16_t>(p.frames));
      PutU16LE(r, static_cast<uint16_t>(static_cast<int16_t>(p.delay)));
      r += std::string(6, '\0');
      pack += r;
      if (!p.picture.empty())
        pictures.push_back({p.name, p.picture});
    }
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/Comt2.Pos", index));
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/S02.pak", pack));
    Write("pic/Dul_Com2.mrg", std::move(pictures));
  }

  TDul_Draw &Make() {
    draw = std::make_unique<TDul_Draw>();
    draw->Target = &scene;
    draw->SetCacheBudget(3145728);
    return *draw;
  }

  // The map `name` of `m`, on grass of colour `grass`, loaded as the world's
  // ground with the map view over it, centred on (0, 0) (a map narrower
  // than the screen is centred); false when it did not load.
  [[nodiscard]] bool ShowMap(const std::string &name, const TMapSpec &m, uint32_t grass) {
    WriteMaps("MapMrg5.mrg", {{name, MapBody(m)}});
    WriteTextures({{"Grass1", grass}});
    if (!Make().LoadMapGround(name))
      return false;
    Dul_Draw = std::move(draw);
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(m.w * 48, m.h * 48);
    zu_MapCtrl->CenterOn(0, 0);
    return true;
  }

  TestDataRoot root;
  std::vector<std::string> boxes;
  Tzu_PlainPic scene;
  std::unique_ptr<TDul_Draw> draw;
};

} // namespace zu::test
