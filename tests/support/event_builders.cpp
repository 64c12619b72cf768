/*
 * Appends little-endian numbers and raw bytes to strings until they form script bodies, text
 * entries and trigger-object bodies. A ScriptBuilder gathers stored events, conditions and effects
 * in three lists, and Body joins them; the static makers only return effect bytes, which take part
 * once they are handed to Effect. Lists carry their count in front, so the order and width of each
 * write are the format itself.
 */
#include "support/event_builders.h"

#include <zlib.h>

#include <algorithm>

#include "base/le.h"
#include "scene/tdul_eventpack.h"

namespace zu::test {

namespace {

// The count goes first, so an empty list still takes four bytes, all zero.
void PutInts(std::string &s, const std::vector<int32_t> &v) {
  PutI32LE(s, static_cast<int32_t>(v.size()));
  for (int32_t x : v)
    PutI32LE(s, x);
}

} // namespace

// The status lands at offset 20, behind the zero bytes, and the two counted lists follow. One
// condition and two effects make 21 + 8 + 12 = 41 bytes.
ScriptBuilder &ScriptBuilder::Event(std::vector<int32_t> conditions, std::vector<int32_t> effects, uint8_t status) {
  std::string e(20, '\0');
  e.push_back(static_cast<char>(status));
  PutInts(e, conditions);
  PutInts(e, effects);
  events_.push_back(std::move(e));
  return *this;
}

ScriptBuilder &ScriptBuilder::Condition(const std::string &stored) {
  conditions_.push_back(stored);
  return *this;
}

ScriptBuilder &ScriptBuilder::Effect(const std::string &stored) {
  effects_.push_back(stored);
  return *this;
}

std::string ScriptBuilder::Body() const {
  std::string b;
  // Each list is written with its count even when empty, so a builder with nothing added gives
  // twelve zero bytes.
  for (const auto *list : {&events_, &conditions_, &effects_}) {
    PutI32LE(b, static_cast<int32_t>(list->size()));
    for (const std::string &s : *list)
      b += s;
  }
  return b;
}

std::string ScriptBuilder::Dialogue(const std::vector<int32_t> &textIds) {
  std::string s(1, '\x01');
  PutInts(s, textIds);
  return s;
}

std::string ScriptBuilder::Door(int32_t scene, int32_t x, int32_t y, uint8_t facing) {
  std::string s(1, '\x03');
  PutI32LE(s, scene);
  PutI32LE(s, x);
  PutI32LE(s, y);
  s.push_back(static_cast<char>(facing));
  return s;
}

std::string ScriptBuilder::Menu(int32_t title, const std::vector<std::pair<int32_t, int32_t>> &options) {
  std::string s(1, '\x09');
  PutI32LE(s, title);
  PutI32LE(s, static_cast<int32_t>(options.size()));
  // Text and event numbers alternate, pair by pair; two options make 1 + 4 + 4 + 16 = 25 bytes.
  for (auto [text, event] : options) {
    PutI32LE(s, text);
    PutI32LE(s, event);
  }
  return s;
}

std::string ScriptBuilder::Shop(int32_t shop) {
  std::string s(1, '\x0a');
  PutI32LE(s, shop);
  return s;
}

// Only the two event numbers vary, at offsets 5 and 9; the rest is fixed.
std::string ScriptBuilder::Battle(int32_t winEvent, int32_t loseEvent) {
  std::string s(1, '\x02');
  PutI32LE(s, 0); // the battle's own map: none
  PutI32LE(s, winEvent);
  PutI32LE(s, loseEvent);
  s += std::string(2, '\0'); // two option bytes
  PutI32LE(s, 0);            // no enemies
  s.push_back('\0');
  PutI32LE(s, 0);
  PutI32LE(s, 0); // no texts before
  PutI32LE(s, 0); // nor after
  return s;
}

std::string ScriptBuilder::Plain(uint8_t kind) { return std::string(1, static_cast<char>(kind)); }

std::string ScriptBuilder::FirstSetCommand(int32_t command) {
  std::string s(1, '\x13');
  PutI32LE(s, command);
  return s;
}

std::string ScriptBuilder::SecondSetCommand(int32_t command, int32_t argument) {
  std::string s(1, '\x1B');
  PutI32LE(s, command);
  PutI32LE(s, argument);
  return s;
}

std::string GzipBytes(const std::string &data) {
  z_stream z{};
  // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // The bound is asked after the init because it depends on those settings; with that much room a
  // single finishing deflate call is enough.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string BuildTextEntry(const std::vector<std::pair<uint32_t, std::string>> &texts) {
  std::string index, data;
  for (const auto &[id, text] : texts) {
    PutU32LE(index, id);
    PutU16LE(index, static_cast<uint16_t>(text.size()));
    // The offset is taken before the text is appended: texts of 3 and 5 bytes get offsets 0 and 3,
    // and 8 becomes the unpacked size.
    PutU32LE(index, static_cast<uint32_t>(data.size()));
    data += UnscrambleText(text); // scrambling is its own inverse
  }
  const std::string packed = GzipBytes(data);
  std::string entry;
  PutU32LE(entry, static_cast<uint32_t>(data.size()));
  PutU32LE(entry, static_cast<uint32_t>(packed.size()));
  PutU32LE(entry, static_cast<uint32_t>(texts.size()));
  return entry + index + packed;
}

ObjectSpec Object(uint16_t slot, int32_t x, int32_t y, uint16_t number, uint8_t type, int32_t width, int32_t height,
                  std::vector<int32_t> events, std::string name) {
  ObjectSpec o;
  o.slot = slot;
  o.x = x;
  o.y = y;
  o.number = number;
  o.type = type;
  o.width = width;
  o.height = height;
  o.events = std::move(events);
  o.name = std::move(name);
  return o;
}

// Slots 2 and 7 give 8, in whatever order they stand; no objects give 0.
uint16_t NextSlot(const std::vector<ObjectSpec> &objects) {
  uint16_t slot = 0;
  for (const ObjectSpec &o : objects)
    slot = std::max<uint16_t>(slot, static_cast<uint16_t>(o.slot + 1));
  return slot;
}

std::string BuildObjectBody(const std::string &header, const std::vector<ObjectSpec> &objects) {
  // A length byte and up to 29 characters, padded with zeros; a longer header would stretch the
  // field and shift everything behind it.
  std::string b(30, '\0');
  b[0] = static_cast<char>(header.size());
  b.replace(1, header.size(), header);
  PutI32LE(b, static_cast<int32_t>(objects.size()));
  for (const ObjectSpec &o : objects) {
    PutU16LE(b, o.slot);
    PutI32LE(b, o.x);
    PutI32LE(b, o.y);
    b.push_back(static_cast<char>(o.style));
    PutU16LE(b, o.number);
    // The same form in 20 bytes, so a name may have at most 19.
    std::string name(20, '\0');
    name[0] = static_cast<char>(o.name.size());
    name.replace(1, o.name.size(), o.name);
    b += name;
    PutU16LE(b, 0);
    b.push_back(static_cast<char>(o.type));
    PutI32LE(b, o.width);
    PutI32LE(b, o.height);
    b.push_back(static_cast<char>(o.style2));
    PutI32LE(b, o.x2);
    PutI32LE(b, o.y2);
    b.push_back(static_cast<char>(o.chance));
    PutI32LE(b, -1);
    b += std::string(10, '\xFF');
    b.push_back(o.flag ? 1 : 0);
    PutInts(b, o.events);
    // Only this type carries twelve more bytes, so a record's length depends on its type as well
    // as its event count.
    if (o.type == 3) {
      b.push_back(static_cast<char>(o.check1Selector));
      b.push_back(static_cast<char>(o.check1Mode));
      PutI32LE(b, o.check1Value);
      b.push_back(static_cast<char>(o.check2Selector));
      b.push_back(static_cast<char>(o.check2Mode));
      PutI32LE(b, o.check2Value);
    }
  }
  return b;
}

} // namespace zu::test
