// The prisoner list, for the accounts whose name starts with "jailer":
// once the town stands the list of a prison arrives (message
// 175/1) with the people of people.cpp and a few strangers; a rescue
// (139/2) is answered as a success (175/2) and every list request (139/1)
// with the list again.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

bool Jailer(const Session &s) { return s.account.rfind("jailer", 0) == 0; }

std::string I32(int32_t v) {
  std::string s;
  zu::PutI32LE(s, v);
  return s;
}

// Sub-code 1, two bytes the client skips, then (role id, release time in
// quarters) per prisoner.
std::string PrisonerList() {
  std::string p = std::string(1, '\x01') + std::string(2, '\0');
  const int32_t ids[] = {20001, 20002, 20003, 20004, 20005, 20101, 20102, 20103, 20104, 20105, 20106, 20107};
  int32_t release = 3000;
  for (int32_t id : ids) {
    p += I32(id) + I32(release);
    release += 2917;
  }
  return p;
}

void SendList(Session &s) {
  if (Jailer(s))
    s.Send(175, PrisonerList());
}

bool Answer(Session &s, Request &r) {
  if (!Jailer(s))
    return false;
  if (r.sub == 1) {
    s.Send(175, PrisonerList());
    return true;
  }
  if (r.sub == 2 && r.bytes.size() >= 8) {
    s.Log("jailer: rescue");
    s.Send(175, std::string(1, '\x02') + std::string(2, '\0') + r.bytes.substr(4, 4) + '\x01');
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(PrisonList) {
  OnFirstSceneReady(SendList);
  OnRequest(139, Answer);
}

} // namespace devgate
