// The command menu's lists of self-founded schools and of carried kinds to
// remove, for the accounts whose name starts with "merger": once the town
// stands the gateway lists two self-founded schools (67), one headed by the
// own role and one by another player. A merge invitation (158/58 with the
// head's role id) is noted; a removal (49/0x5D with the item id and the
// amount) takes the pieces out of the bag as the server does: message 11
// with each piece's value, so the bag and the list count them no more.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kMergeOtherHead = 30077;

std::string MergeSchoolRecord(int32_t head, uint16_t school, const std::string &name) {
  std::string r;
  zu::PutI32LE(r, head);
  zu::PutU16LE(r, school);
  std::string field(9, '\0');
  const std::size_t n = name.size() < 8 ? name.size() : 8;
  field[0] = static_cast<char>(n);
  field.replace(1, n, name.substr(0, n));
  r += field;
  r += std::string(32, '\0');
  return r;
}

void MergeEntered(Session &s) {
  if (!Starts(s, "merger"))
    return;
  std::string schools;
  zu::PutU16LE(schools, 2);
  schools += MergeSchoolRecord(s.roleId, 120, "逍遥门");
  schools += MergeSchoolRecord(kMergeOtherHead, 121, "飞鹰堂");
  s.Send(67, schools);
  s.Log("command lists: two self-founded schools");
}

uint16_t MergeU16At(const Request &r, std::size_t at) {
  return static_cast<uint16_t>(Byte(r, at) | Byte(r, at + 1) << 8);
}

bool MergeInvite(Session &s, Request &r) {
  if (!Starts(s, "merger") || r.sub != 58 || r.bytes.size() < 6)
    return false;
  const auto head = static_cast<int32_t>(zu::GetU32LE(reinterpret_cast<const uint8_t *>(r.bytes.data() + 2)));
  s.Log("school merge invite to " + std::to_string(head));
  return true;
}

bool MergeItemRemoval(Session &s, Request &r) {
  if (!Starts(s, "merger") || r.sub != 0x5D || r.bytes.size() < 6)
    return false;
  const uint16_t id = MergeU16At(r, 2), amount = MergeU16At(r, 4);
  s.Log("item removal " + std::to_string(id) + " x" + std::to_string(amount));
  TakeCarried(s, id, amount);
  return true;
}

} // namespace

DEVGATE_FEATURE(CommandLists) {
  OnFirstSceneReady(MergeEntered);
  OnRequest(158, MergeInvite);
  OnRequest(49, MergeItemRemoval);
}

} // namespace devgate
