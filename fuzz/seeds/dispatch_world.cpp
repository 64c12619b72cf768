// Seeds of the world target (records of an id byte, a length byte and the
// payload; 0/0 runs a frame): every id the client handles, and every
// sub-code of the sub-coded messages, so that each handler starts with an
// input that reaches it. The payloads are those a handler reads as nothing
// to do or one empty entry (counts, lengths and indices 0), the shape every
// message has at its smallest, in several lengths; the fuzzer grows real
// contents from there. The messages of a battle follow a battle start (209,
// as the sample gateway sends it), which they need to be read at all.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "seed_writer.h"

using namespace zu;

// Named: the seed builders compile in batches.
namespace world_seeds {

// One record of the target's input.
std::string Record(uint8_t id, const std::string &payload) {
  std::string r(1, static_cast<char>(id));
  if (payload.size() < 255) {
    r.push_back(static_cast<char>(payload.size()));
  } else {
    r.push_back(static_cast<char>(255));
    PutU16LE(r, static_cast<uint16_t>(payload.size()));
  }
  return r + payload;
}

const std::string kFrame = std::string(2, '\0');

// The smallest shapes of a message: empty, a few zero bytes, a longer run of
// zeros, and ones (a count of one, a first index).
std::string Shapes(uint8_t id, const std::string &prefix) {
  return Record(id, prefix) + Record(id, prefix + std::string(8, '\0')) + Record(id, prefix + std::string(40, '\0')) +
         Record(id, prefix + std::string(40, '\x01')) + kFrame;
}

// The battle start the sample gateway sends: battle 1 against opponent 101,
// war kind 1 on battle map 100, an ordinary battle.
std::string BattleStart() {
  std::string start;
  PutU16LE(start, 1);
  PutI32LE(start, 101);
  for (uint8_t b : {1, 0, 0, 1, 0, 0})
    start.push_back(static_cast<char>(b));
  PutI32LE(start, 100);
  PutI32LE(start, 0);
  PutU16LE(start, 0);
  PutU16LE(start, 0);
  return Record(209, start) + kFrame;
}

// The messages whose first payload byte picks their handler.
const uint8_t kSubCoded[] = {26, 50, 93, 151, 169, 181, 183, 184, 185, 187, 188, 189};

std::string Name(const char *what, int id, int extra = -1) {
  char buf[48];
  if (extra < 0)
    std::snprintf(buf, sizeof buf, "%s_%03d", what, id);
  else
    std::snprintf(buf, sizeof buf, "%s_%03d_%03d", what, id, extra);
  return buf;
}

} // namespace world_seeds

int main(int argc, char **argv) {
  using namespace world_seeds;
  if (argc != 2)
    return 2;
  int failed = 0;
  const TMessageTable &table = MessageTable();
  std::vector<uint8_t> handled;
  for (int id = 1; id < 256; ++id) {
    const TMessageEntry &e = table.Entry(static_cast<uint8_t>(id));
    // 151's handlers live in the table's own sub-table.
    if ((e.handler && !e.ignored) || id == 151)
      handled.push_back(static_cast<uint8_t>(id));
  }
  for (uint8_t id : handled) {
    failed |= seeds::Write(argv[1], Name("id", id), Shapes(id, ""));
    if (id > 209)
      failed |= seeds::Write(argv[1], Name("battle", id), BattleStart() + Shapes(id, ""));
  }
  // Every sub-code, 32 to a seed: each with a zero body and with ones.
  for (uint8_t id : kSubCoded)
    for (int first = 0; first < 256; first += 32) {
      std::string seed;
      for (int sub = first; sub < first + 32; ++sub) {
        const std::string code(1, static_cast<char>(sub));
        seed += Record(id, code + std::string(24, '\0')) + Record(id, code + std::string(24, '\x01'));
      }
      failed |= seeds::Write(argv[1], Name("sub", id, first), seed + kFrame);
    }
  return failed;
}
