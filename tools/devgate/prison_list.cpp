// The prisoner list, for the accounts whose name starts with "jailer":
// once the town stands the list of a prison arrives (message 175/1) with
// the people of people.cpp and a few strangers; a rescue (139/2) is
// answered as a success (175/2) and every list request (139/1) with the
// list again, without the prisoners freed. The list carries role ids only:
// the client names each row after the known player with that id, so the
// strangers are made known (message 64) first, and the list waits until the
// people's own records (sent 250 ms after the world entry) have surely
// arrived.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool Jailer(const Session &s) { return s.account.rfind("jailer", 0) == 0; }

// The people of people.cpp, then strangers held elsewhere: twelve, so that
// the list (ten rows at a time) scrolls.
constexpr int32_t kPrisoners[] = {20001, 20002, 20003, 20004, 20005, 20101, 20102, 20103, 20104, 20105, 20106, 20107};
constexpr const char *kStrangers[] = {"赵铁柱", "钱不多", "孙三娘", "李大嘴", "周扒皮", "吴老二", "郑小乙"};

// Message 64: per player the role id, name, nickname, look, shape, school,
// organisation and party (none of the last three).
std::string KnownStrangers() {
  std::string p;
  for (std::size_t i = 0; i < std::size(kStrangers); ++i)
    p += I32(kPrisoners[5 + i]) + Str8(kStrangers[i]) + Str8("") + '\x01' + '\x01' + std::string(6, '\0');
  return p;
}

// The prisoners this session has bought free.
struct Rescued {
  std::vector<int32_t> ids;
};

// Sub-code 1, two bytes the client skips, then (role id, release time in
// quarters) per prisoner still held.
std::string PrisonerList(Session &s) {
  const std::vector<int32_t> &freed = s.State<Rescued>().ids;
  std::string p = std::string(1, '\x01') + std::string(2, '\0');
  int32_t release = 3000;
  for (int32_t id : kPrisoners) {
    if (std::find(freed.begin(), freed.end(), id) == freed.end())
      p += I32(id) + I32(release);
    release += 2917;
  }
  return p;
}

void SendFirstList(Session &s) {
  if (!Jailer(s))
    return;
  s.Send(64, KnownStrangers());
  s.SendAfter(300, 175, PrisonerList(s));
}

bool Answer(Session &s, Request &r) {
  if (!Jailer(s))
    return false;
  if (r.sub == 1) {
    s.Send(175, PrisonerList(s));
    return true;
  }
  if (r.sub == 2 && r.bytes.size() >= 8) {
    s.Log("jailer: rescue");
    // Freed, the prisoner leaves the list that the client asks for next.
    s.State<Rescued>().ids.push_back(static_cast<int32_t>(zu::GetU32LE(r.bytes.data() + 4)));
    s.Send(175, std::string(1, '\x02') + std::string(2, '\0') + r.bytes.substr(4, 4) + '\x01');
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(PrisonList) {
  OnFirstSceneReady(SendFirstList);
  OnRequest(139, Answer);
}

} // namespace devgate
