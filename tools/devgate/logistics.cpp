// The logistics centre as the server would run it, for the accounts whose
// name starts with "logist" and for the "vault": the own centre (158/42, answered by 188/46),
// the bank's items offered for depositing (158/40, 188/48), a deposit
// (158/41: item code, count; 188/47), the players who authorised the own
// character (158/44, 188/50), a grantor's centre (158/45 with his name,
// 188/51), a withdrawal from it into the own bank (158/46: owner, item code,
// count; 188/52), removing a grantor (158/73 with his name; the list comes
// again), the authorised users (158/47, 188/53) and authorising or
// withdrawing a user (158/43: kind, name; 188/49). Two players, 江南商号
// and 铁掌师父, have authorised the own character.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

// The "vault" reaches the same centre through the portable logistics
// centre (随身物流) in its bag, whose lines send the NPC's requests.
bool LogisticsAccount(const Session &s) { return Starts(s, "logist") || s.account == "vault"; }

struct LogisticsStock {
  uint16_t id;
  uint16_t count;
};

struct LogisticsGrantor {
  int32_t roleId;
  std::string name;
  std::vector<LogisticsStock> items;
};

struct LogisticsState {
  std::vector<LogisticsStock> bank{{31011, 12}, {31906, 3}, {44091, 5}};
  std::vector<LogisticsStock> centre{{31908, 20}};
  std::vector<LogisticsGrantor> grantors{{30151, "江南商号", {{31165, 4}, {44093, 2}}},
                                         {30077, "铁掌师父", {{37185, 6}}}};
  std::vector<std::string> users{"小师妹"};
};

std::string LogisticsItems(const std::vector<LogisticsStock> &items) {
  std::string p = LeU16(static_cast<uint16_t>(items.size()));
  for (const LogisticsStock &e : items)
    p += LeI32(e.id) + LeU16(e.count);
  return p;
}

// Moves `count` of item `id` out of `from` into `to`; false when `from`
// holds fewer.
bool LogisticsMove(std::vector<LogisticsStock> &from, std::vector<LogisticsStock> &to, uint16_t id, uint16_t count) {
  auto source = std::find_if(from.begin(), from.end(), [id](const LogisticsStock &e) { return e.id == id; });
  if (count == 0 || source == from.end() || source->count < count)
    return false;
  source->count = static_cast<uint16_t>(source->count - count);
  auto target = std::find_if(to.begin(), to.end(), [id](const LogisticsStock &e) { return e.id == id; });
  if (target == to.end())
    to.push_back({id, count});
  else
    target->count = static_cast<uint16_t>(target->count + count);
  return true;
}

std::string LogisticsGrantorList(const LogisticsState &st) {
  std::string p = LeU16(static_cast<uint16_t>(st.grantors.size()));
  for (const LogisticsGrantor &g : st.grantors) {
    std::string record(17, '\0');
    record[0] = static_cast<char>(std::min<std::size_t>(g.name.size(), 16));
    record.replace(1, record[0], g.name.substr(0, 16));
    p += record;
  }
  return p;
}

uint32_t LogisticsU32(const std::string &bytes, std::size_t at) {
  return at + 4 <= bytes.size() ? zu::GetU32LE(reinterpret_cast<const uint8_t *>(bytes.data() + at)) : 0;
}

uint16_t LogisticsU16(const std::string &bytes, std::size_t at) {
  return at + 2 <= bytes.size() ? zu::GetU16LE(reinterpret_cast<const uint8_t *>(bytes.data() + at)) : 0;
}

bool AnswerLogistics(Session &s, Request &r) {
  if (!LogisticsAccount(s) || r.sub < 40 || (r.sub > 47 && r.sub != 73))
    return false;
  LogisticsState &st = s.State<LogisticsState>();
  const std::string data = r.bytes.substr(2);
  switch (r.sub) {
  case 40:
    s.Log("logistics: bank items asked");
    s.Send(188, U8(48) + LogisticsItems(st.bank));
    break;
  case 41: {
    const uint16_t id = static_cast<uint16_t>(LogisticsU32(data, 0) & 0xFFFF);
    const uint16_t count = LogisticsU16(data, 4);
    const bool moved = LogisticsMove(st.bank, st.centre, id, count);
    s.Log("logistics: deposit " + std::to_string(id) + " x " + std::to_string(count) + (moved ? "" : " refused"));
    s.Send(188, U8(47) + U8(moved ? 1 : 0));
    break;
  }
  case 42:
    s.Log("logistics: own centre asked");
    s.Send(188, U8(46) + LogisticsItems(st.centre));
    break;
  case 43: {
    const uint8_t kind = Byte(r, 2);
    const std::string name = r.bytes.substr(std::min<std::size_t>(3, r.bytes.size()));
    auto at = std::find(st.users.begin(), st.users.end(), name);
    bool done = false;
    if (kind == 1 && at == st.users.end() && st.users.size() < 5 && !name.empty()) {
      st.users.push_back(name);
      done = true;
    } else if (kind == 2 && at != st.users.end()) {
      st.users.erase(at);
      done = true;
    }
    s.Log("logistics: " + std::string(kind == 1 ? "authorise " : "withdraw ") + name + (done ? "" : " refused"));
    s.Send(188, U8(49) + U8(done ? 1 : 0));
    break;
  }
  case 44:
    s.Log("logistics: grantors asked");
    s.Send(188, U8(50) + LogisticsGrantorList(st));
    break;
  case 45: {
    auto g = std::find_if(st.grantors.begin(), st.grantors.end(),
                          [&data](const LogisticsGrantor &e) { return e.name == data; });
    s.Log("logistics: centre of " + data + " asked");
    if (g == st.grantors.end())
      break;
    s.Send(188,
           U8(51) + LeI32(g->roleId) + U8(static_cast<uint8_t>(g->name.size())) + g->name + LogisticsItems(g->items));
    break;
  }
  case 46: {
    const int32_t owner = static_cast<int32_t>(LogisticsU32(data, 0));
    const uint16_t id = static_cast<uint16_t>(LogisticsU32(data, 4) & 0xFFFF);
    const uint16_t count = LogisticsU16(data, 8);
    auto g = std::find_if(st.grantors.begin(), st.grantors.end(),
                          [owner](const LogisticsGrantor &e) { return e.roleId == owner; });
    const bool moved = g != st.grantors.end() && LogisticsMove(g->items, st.bank, id, count);
    s.Log("logistics: withdraw " + std::to_string(id) + " x " + std::to_string(count) + " from " +
          std::to_string(owner) + (moved ? "" : " refused"));
    s.Send(188, U8(52) + U8(moved ? 1 : 0));
    break;
  }
  case 47: {
    s.Log("logistics: users asked");
    std::string p = U8(53);
    for (const std::string &u : st.users)
      p += U8(static_cast<uint8_t>(u.size())) + u;
    s.Send(188, p);
    break;
  }
  default: { // 73: the grantor is taken off the list
    auto g = std::find_if(st.grantors.begin(), st.grantors.end(),
                          [&data](const LogisticsGrantor &e) { return e.name == data; });
    s.Log("logistics: grantor " + data + (g == st.grantors.end() ? " unknown" : " removed"));
    if (g != st.grantors.end())
      st.grantors.erase(g);
    s.Send(188, U8(50) + LogisticsGrantorList(st));
    break;
  }
  }
  return true;
}

} // namespace

DEVGATE_FEATURE(Logistics) { OnRequest(158, AnswerLogistics); }

} // namespace devgate
