// The amusement hall's arcade games leave their table with a leave notice
// (152/0x16 with 5, 0) after the table leave itself; the gateway writes it
// to the transcript, where the tests read that the hall was left. The table
// games forget the table then, so that a later visit starts it again.
#include <string>

#include "devgate/feature.h"
#include "devgate/table_hall.h"

namespace devgate {

namespace {

constexpr uint8_t kHallRequest = 152, kLeaveNotice = 0x16;

bool LeaveNotice(Session &s, Request &r) {
  // Page 0 is the leave notice; another page is a request for the hall's
  // tables.
  if (r.sub != kLeaveNotice || r.bytes.size() < 4 || r.bytes[3] != 0)
    return false;
  s.Log("hall left " + std::to_string(static_cast<uint8_t>(r.bytes[2])) + " " +
        std::to_string(static_cast<uint8_t>(r.bytes[3])));
  // The next visit to the hall seats the player and starts the game again.
  LeaveTableHall(s);
  return true;
}

} // namespace

DEVGATE_FEATURE(AddHallGames) { OnRequest(kHallRequest, LeaveNotice); }

} // namespace devgate
