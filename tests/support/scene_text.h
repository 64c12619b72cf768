// The test fonts loaded, with a text renderer and a scene picture to draw
// texts on, for the tests of what the map writes over its figures. When the
// scope goes, the fonts go with it and the program's own scene picture is
// made again, as the program starts with one: a test after it finds the
// shared state as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "res/zu_graph.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"

namespace zu::test {

class SceneText {
public:
  explicit SceneText(int32_t width = 800, int32_t height = 600) {
    fonts_.writeSet(false);
    LoadFontFilesFrom(fonts_.root());
    CreateGlyphCacheSurfaces(0);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(width, height);
  }
  ~SceneText() {
    ScenePicture.reset();
    InitFramePictures();
    TextRenderer.reset();
    FreeGlyphCacheSurfaces();
    FreeFontFiles();
  }
  SceneText(const SceneText &) = delete;
  SceneText &operator=(const SceneText &) = delete;

private:
  testing::FontFolder fonts_;
};

} // namespace zu::test
