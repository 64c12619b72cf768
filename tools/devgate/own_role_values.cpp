// The values the server keeps in the own role for its windows, a moment
// after world entry: the named-value list and the value pairs (93/8), the
// daily-login state (93/4/1, already claimed, so no window opens), the own
// meridians opened (188/63) and the lifelong NPC school set (190/21).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

// The daily-login accounts get their own state (day_login.cpp).
bool DayLoginAccount(const Session &s) { return s.account.rfind("daylogin", 0) == 0; }

void SendOwnRoleValues(Session &s) {
  if (BattleAccount(s))
    return;
  std::string named("\x08\x01", 2);
  zu::PutU16LE(named, 88);
  s.SendAfter(3700, 93, named);
  std::string entries("\x08\x02\x01\x02", 4);
  zu::PutU32LE(entries, 1200);
  entries += Str16("侠义值");
  s.SendAfter(3700, 93, entries);
  std::string pairs("\x08\x03\x01\x01", 4);
  zu::PutU32LE(pairs, 30);
  pairs += '\x05';
  s.SendAfter(3700, 93, pairs);
  std::string daily("\x04\x01", 2);
  zu::PutU16LE(daily, 0x0103); // day 3 of the series, claimed
  zu::PutU16LE(daily, 46000);
  if (!DayLoginAccount(s))
    s.SendAfter(3700, 93, daily);
  std::string meridians("\x3f", 1);
  zu::PutI32LE(meridians, s.roleId);
  s.SendAfter(3700, 188, meridians);
  s.SendAfter(3700, 190, std::string("\x15", 1));
}

} // namespace

DEVGATE_FEATURE(OwnRoleValues) { OnWorldEntered(SendOwnRoleValues); }

} // namespace devgate
