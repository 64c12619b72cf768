// Seeds of the scene-record target: a scene with blocked cells, elements in
// every group and areas; a bare one; an overlay data file of two records.
#include <string>

#include "seed_writer.h"
#include "support/scene20_builders.h"

using namespace zu;
using namespace zu::test;

// Builds three inputs in memory and writes each into the directory given as the only argument, one
// leading byte (0, 2 or 1) ahead of the built bytes. A failed write does not stop the later ones:
// the results are OR-ed into the exit code, while a wrong argument count returns 2 before anything
// is written.
int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  int failed = 0;
  SceneRecordSpec full;
  full.ground = "100";
  full.width = 640;
  full.height = 480;
  full.rows = 24;
  full.cols = 32;
  // Row first, then column, both from zero: {23, 31} is the last cell of the 24 by 32 grid.
  full.blocked = {{0, 0}, {5, 7}, {23, 31}};
  full.groups[0] = {SceneElementSpec{0, "still", 10, 10, 300, 300, 0, 0, 1}};
  full.groups[1] = {SceneElementSpec{100, "anim", 10, 10, 40, 60, 4, 0, 3, 2, 1},
                    SceneElementSpec{0, "tree", 10, 10, 600, 20, 6, 1, 1}};
  full.groups[2] = {SceneElementSpec{0, "still", 10, 10, 320, 300, 0, 2, 1}};
  full.groups[3] = {SceneElementSpec{0, "top", 20, 20, 100, 100, 0, 0, 1}};
  full.areas = {SceneAreaSpec{0, 0, 100, 100, 4, 1}, SceneAreaSpec{200, 200, 260, 240, 3, 0}};
  failed |= seeds::Write(argv[1], "scene", std::string(1, '\0') + BuildSceneRecord(full));
  SceneRecordSpec bare;
  bare.ground = "1";
  bare.width = 320;
  bare.height = 200;
  bare.rows = 10;
  bare.cols = 16;
  failed |= seeds::Write(argv[1], "bare", std::string(1, '\2') + BuildSceneRecord(bare));
  OverlaySpec a;
  a.id = 1;
  a.package = "pic\\Flash.mrg";
  a.picture = "star";
  // Copied once a is filled, so b shares its package and picture and sets only what differs.
  OverlaySpec b = a;
  b.id = 2;
  b.kind = 2;
  b.sizeSource = 1;
  b.frameWidth = 32;
  b.frameHeight = 32;
  failed |= seeds::Write(argv[1], "overlays", std::string(1, '\1') + BuildOverlayFile({a, b}));
  return failed;
}
