// The organisation merge as the asked head sees it, for the accounts whose
// name starts with "orgmerge": the own role heads 白虎堂, and once the town
// stands 青龙帮 (the organisation of 青衫客 and 药师) asks to merge with it
// (173/11). Accepting with a password (79/5) merges the two: the gateway
// tells the result (173/17, 白虎堂 surviving, 青龙帮 absorbed), and the
// absorbed members' plates read 白虎堂. A refusal (79/6) is only logged.
// The password never reaches the transcript.
#include <string>

#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

bool MergingHead(const Session &s) { return Starts(s, "orgmerge"); }

constexpr uint16_t kOwnOrg = 9;
constexpr const char *kOwnOrgName = "白虎堂";
// The organisation of the town's 青衫客 and 药师 (registries.cpp).
constexpr uint16_t kAskingOrg = 3;
constexpr const char *kAskingOrgName = "青龙帮";

std::string OwnOrgRecord(const Session &s) {
  std::string org = LeU16(kOwnOrg);
  for (int32_t officer : {s.roleId, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
    org += LeI32(officer);
  return org + Str8(kOwnOrgName);
}

void HeadEnters(Session &s) {
  if (!MergingHead(s))
    return;
  s.Send(68, OwnOrgRecord(s));
  s.Send(64, LeI32(s.roleId) + Str8(s.roleName) + Str8("") + U8(1) + U8(1) + LeU16(0) + LeU16(kOwnOrg) + LeU16(0));
}

void AskToMerge(Session &s) {
  if (!MergingHead(s))
    return;
  // Once the town's known players are named, the members of the asking
  // organisation among them.
  s.AfterSent(64, [](Session &named) {
    named.Send(173, U8(11) + LeI32(kAskingOrg) + kAskingOrgName);
    named.Log("org merge: " + std::string(kAskingOrgName) + " asks to merge");
  });
}

bool MergeAnswer(Session &s, Request &r) {
  if (!MergingHead(s) || (r.sub != 5 && r.sub != 6))
    return false;
  if (Long(r, 2) != kAskingOrg)
    return false;
  if (r.sub == 6) {
    s.Log("org merge: refused");
    return true;
  }
  s.Log("org merge: accepted with a password");
  s.Send(173, U8(17) + LeI32(kOwnOrg) + LeI32(kAskingOrg));
  return true;
}

} // namespace

DEVGATE_FEATURE(OrgMerge) {
  OnWorldEntered(HeadEnters);
  OnFirstSceneReady(AskToMerge);
  OnRequest(79, MergeAnswer);
}

} // namespace devgate
