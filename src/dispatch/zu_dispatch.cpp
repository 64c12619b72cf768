#include "dispatch/zu_dispatch.h"

#include <exception>
#include <initializer_list>
#include <utility>

#include "base/errors.h"
#include "base/pstring.h"

namespace zu {

namespace {

struct Family {
  const char *name;
  std::initializer_list<int> ids; // a negative number -n closes a range begun by the previous id
};

// The families of the server messages, for the logs of ids whose handler has
// not registered a name of its own. A pair (a, -b) stands for a..b.
const Family kFamilies[] = {
    {"login results", {1, 5, 22, 30, 37, 54, 148}},
    {"chat", {3, 4, 19, -21, 120}},
    {"map characters", {2, 48, 64, 96, -98, 130, 134, 135, 150, 167}},
    {"movement", {6, -8, 28, 29, 51, 113, 129}},
    {"ground items", {13, 16, 17, 41, 53, 61, 66, 131, 132, 168}},
    {"team", {42, -47, 69}},
    {"school", {67, 68, 119, 124}},
    {"own role", {11, 23, 24, 36, 110, 114, 117, 118, 123, 137, 138, 147, 159, 170}},
    {"challenge", {50, 169}},
    {"self-made art", {182}},
    {"scene ready", {49}},
    {"point card", {93, 146}},
    {"battle start", {209}},
    {"common result", {26}},
    {"npc shop", {9, 10, 27, 52}},
    {"mail", {62, 63, 70}},
    {"escort and post", {71, -77}},
    {"organisation", {78, -92}},
    {"bank", {38, -40, 136}},
    {"auction", {55, 56, 58, 60}},
    {"gathering", {100, -103, 105, 108, 109}},
    {"rest and attributes", {95, 122, 153, 176}},
    {"partner", {179}},
    {"account notices", {94, 140, 141, 157}},
    {"map markers", {149, 161, 162}},
    {"game-master inspection", {156, 172}},
    {"safe trade", {31, -35}},
    {"dice and lottery", {154, 155, 164, -166, 171}},
    {"martial-art practice", {99, 104, 111, 112, 128, 143}},
    {"work results", {106, 107, 116, 126, 127, 178}},
    {"organisation relations", {145, 152, 173}},
    {"marriage", {174}},
    {"map shows and lists", {57, 115, 121, 125, 139, 142, 144, 177}},
    {"headquarters", {180}},
    {"message 181", {181}},
    {"message 185", {185}},
    {"ships", {186}},
    {"message 190", {190}},
    {"message 191", {191}},
    {"message 151", {151}},
    {"sub-coded", {133, 158, 175, 183, 184, 187, -189, 194, 199}},
    {"events 252", {252}},
    {"battle", {198, 210, -251, 253}},
    {"payload length", {255}},
};

const int kIgnored[] = {0,   12,  14,  15,  18,  25,  59,  65,  160, 163, 192, 193, 195,
                        196, 197, 200, 201, 202, 203, 204, 205, 206, 207, 208, 254};

TFaultSink &FaultSink() {
  static TFaultSink sink;
  return sink;
}

} // namespace

TMessageTable::TMessageTable() {
  for (int id = 0; id < 256; ++id)
    entries_[id].name = "message " + IntToStr(id);
  for (const auto &f : kFamilies) {
    int prev = -1;
    for (int v : f.ids) {
      if (v < 0) {
        for (int id = prev + 1; id <= -v; ++id)
          entries_[id].name = f.name;
        prev = -v;
      } else {
        entries_[v].name = f.name;
        prev = v;
      }
    }
  }
  for (int id : kIgnored) {
    entries_[id].ignored = true;
    entries_[id].name = "ignored";
  }
  // The competition sign-up carries an account and its password.
  entries_[169].secret = true;
  sub151_[0].name = "short-message result";
  sub151_[1].name = "message 151 11-30";
  sub151_[2].name = "message 151 31-50";
}

void TMessageTable::Register(uint8_t id, std::string name, TMessageHandler handler) {
  entries_[id].name = std::move(name);
  entries_[id].handler = std::move(handler);
  entries_[id].ignored = false;
}

void TMessageTable::Register151(Range151 range, std::string name, TMessageHandler handler) {
  auto &e = sub151_[static_cast<int>(range)];
  e.name = std::move(name);
  e.handler = std::move(handler);
}

bool TMessageTable::Dispatch(TStageHandlers &ctrl, uint8_t id, const std::string &payload) const {
  // The payload is a value the caller holds for the whole call, so it is
  // released also when the handler throws.
  if (id == 151) {
    if (payload.empty())
      throw ERangeError("message 151 without a sub-code");
    uint8_t b = static_cast<uint8_t>(payload[0]);
    const TMessageEntry *e = nullptr;
    if (b >= 1 && b <= 10)
      e = &sub151_[0];
    else if (b >= 11 && b <= 30)
      e = &sub151_[1];
    else if (b >= 31 && b <= 50)
      e = &sub151_[2];
    if (!e || !e->handler)
      return false;
    e->handler(ctrl, id, payload);
    return true;
  }
  const TMessageEntry &e = entries_[id];
  if (e.ignored || !e.handler)
    return false;
  e.handler(ctrl, id, payload);
  return true;
}

TMessageTable &MessageTable() {
  static TMessageTable *table = [] {
    auto *t = new TMessageTable();
    RegisterAllHandlerFamilies(*t);
    return t;
  }();
  return *table;
}

void SetDispatchFaultSink(TFaultSink sink) { FaultSink() = std::move(sink); }

std::string HexDump(const std::string &bytes, std::size_t limit) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t n = bytes.size() < limit ? bytes.size() : limit;
  out.reserve(n * 3 + 3);
  for (std::size_t i = 0; i < n; ++i) {
    if (i)
      out.push_back(' ');
    auto b = static_cast<uint8_t>(bytes[i]);
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  if (n < bytes.size())
    out += " ...";
  return out;
}

bool GuardedDispatch(const TMessageTable &table, TStageHandlers &ctrl, uint8_t id, const std::string &payload,
                     int previousId) {
  std::string what;
  try {
    table.Dispatch(ctrl, id, payload);
    return true;
  } catch (const std::exception &e) {
    what = e.what();
  } catch (...) {
    what = "unknown exception";
  }
  if (auto &sink = FaultSink()) {
    const TMessageEntry &e = table.Entry(id);
    std::string line = Format("message %d (%s) failed: %s; previous id %d; payload %d bytes", int(id), e.name, what,
                              previousId, int(payload.size()));
    if (e.secret)
      line += " [contents withheld]";
    else if (!payload.empty())
      line += ": " + HexDump(payload);
    try {
      sink(line);
    } catch (...) {
    }
  }
  return false;
}

} // namespace zu
