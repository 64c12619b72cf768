// Builders of 20-pixel scene records and overlay data files, in the formats
// the client reads: shared by the scene tests and the sample-data generator.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu::test {

struct SceneElementSpec {
  uint16_t interval = 0;
  std::string picture;
  uint16_t width = 0, frameHeight = 0;
  uint16_t x = 0, y = 0;
  int16_t depthRow = 0;
  uint8_t kind = 0;
  uint8_t frameCount = 1;
  uint8_t maskCols = 1, maskRows = 1;
};

struct SceneAreaSpec {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t side = 0;
  uint8_t fill = 0; // every cell byte
};

struct SceneRecordSpec {
  std::string ground;
  uint16_t width = 0, height = 0;
  uint16_t rows = 0, cols = 0;
  // Blocked cells as (row, column).
  std::vector<std::pair<int, int>> blocked;
  // Elements of groups 2, 3, 4 and 5.
  std::array<std::vector<SceneElementSpec>, 4> groups;
  std::vector<SceneAreaSpec> areas;
};

// The record bytes; the counts are written as given by the vectors.
std::string BuildSceneRecord(const SceneRecordSpec &spec);

// One record of the overlay data file (283 bytes).
struct OverlaySpec {
  int32_t id = 0;
  uint8_t enabled = 1;
  std::string package;
  std::string picture;
  uint8_t kind = 1;
  uint16_t firstFrame = 0;
  uint16_t frameTime = 100;
  uint8_t sizeSource = 0;
  int32_t frameWidth = 0, frameHeight = 0;
  uint8_t anchor = 2;
  int32_t anchorX = 0, anchorY = 0;
  uint8_t battleAnchor = 0;
  int32_t battleX = 0, battleY = 0;
  uint8_t mapAnchor = 0;
  int32_t mapX = 0, mapY = 0;
  std::string name;
};
std::string BuildOverlayFile(const std::vector<OverlaySpec> &records);

} // namespace zu::test
