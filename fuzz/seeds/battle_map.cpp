// Seeds of the battle-map target: a small field with start areas, escape
// cells and NPC join cells, and one without joins.
#include <string>

#include "battle/tro.h"
#include "seed_writer.h"

using namespace zu;

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  TBattleMap m;
  m.Width = 960;
  m.Height = 640;
  m.Side = 6;
  m.Cells.resize(36);
  for (int k = 0; k < 36; ++k) {
    m.Cells[static_cast<size_t>(k)].Walkable = k % 7 != 3;
    m.Cells[static_cast<size_t>(k)].StartArea = static_cast<uint8_t>(k < 6 ? 1 : k >= 30 ? 2 : 0);
    m.Cells[static_cast<size_t>(k)].Escape = k == 35;
    m.Cells[static_cast<size_t>(k)].StepCost = static_cast<uint8_t>(1 + k % 3);
  }
  m.Joins = {{1, 2, 7, 1}, {4, 5, 9, 2}};
  int failed = seeds::Write(argv[1], "joins", m.Build());
  m.Joins.clear();
  failed |= seeds::Write(argv[1], "plain", m.Build());
  return failed;
}
