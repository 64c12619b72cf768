// Seeds of the small-table target: effects with attribute lists, daily-login
// rewards, move-map places, a short verification-code table and a word
// list, and the two NPC files.
#include <string>
#include <vector>

#include "base/le.h"
#include "data/tables/dgl_dirtyword.h"
#include "data/tables/zu_datakeys.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_npctable.h"
#include "seed_writer.h"

using namespace zu;

namespace {

template <typename Rec> std::string Counted(const std::vector<Rec> &records) {
  std::string f;
  PutI32LE(f, static_cast<int32_t>(records.size()));
  for (const Rec &r : records)
    f.append(r.raw.begin(), r.raw.end());
  return f;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  int failed = 0;
  std::vector<EffectRecord> effects(3);
  const char *lists[3] = {"AddMaxLife:100;AddNowLife:50", "Bogus:7;;AddMaxLife:1", "nil:1;nil:2;nil:3;nil:4;nil:5"};
  for (int i = 0; i < 3; ++i) {
    effects[static_cast<size_t>(i)].setI32(0, i + 1);
    effects[static_cast<size_t>(i)].setShortString(EffectRecord::textOffset(1), 260, lists[i]);
    effects[static_cast<size_t>(i)].setShortString(EffectRecord::textOffset(3), 255, "AddNowLife:-5");
  }
  failed |= seeds::Write(argv[1], "effects", std::string(1, '\0') + Counted(effects));
  std::vector<DayLoginRecord> days(3);
  for (int i = 0; i < 3; ++i) {
    days[static_cast<size_t>(i)].setI32(0, i + 1);
    days[static_cast<size_t>(i)].setU16(12, static_cast<uint16_t>(40001 + i));
  }
  failed |= seeds::Write(argv[1], "days", std::string(1, '\1') + Counted(days));
  std::vector<MoveMapRecord> places(2);
  places[0].setShortString(5, 255, "town");
  places[1].setShortString(5, 255, "东城");
  failed |= seeds::Write(argv[1], "places", std::string(1, '\2') + Counted(places));
  // The verification codes are a fixed table of 40,000 bytes; a seed that
  // size would make every input of this target that long. Its first rows
  // alone are refused whole, which is the branch worth running.
  failed |= seeds::Write(argv[1], "codes_short", std::string(1, '\3') + std::string(400, 'A'));
  failed |= seeds::Write(argv[1], "words",
                         std::string(1, '\4') + TDGL_DirtyWord::Unmask("bad") + "\r\n" +
                             TDGL_DirtyWord::Unmask("坏蛋") + "\n\n" + TDGL_DirtyWord::Unmask(" x "));
  // NPC records as the files hold them (scrambled): named, unnamed, one
  // with a name that is not text and one out of order.
  std::string npcs;
  const struct {
    uint16_t id;
    const char *name;
  } npcRecords[] = {{0, ""}, {10, "店小二"}, {20, "b"}, {30, "c\x01"}, {15, "#d"}, {40, "#武馆教头"}};
  for (const auto &n : npcRecords) {
    NpcTableRecord r;
    r.setU16(0, n.id);
    r.setShortString(2, 20, n.name);
    r.setU16(25, static_cast<uint16_t>(10000 + n.id));
    ApplyRecordScramble(r.raw.data(), r.raw.size(), NpcRecordSwaps(), NpcRecordMasks());
    npcs.append(r.raw.begin(), r.raw.end());
  }
  failed |= seeds::Write(argv[1], "npcs", std::string(1, '\5') + npcs);
  return failed;
}
