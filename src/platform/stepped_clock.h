// A clock the test owns. In an end-to-end run the client's time does not
// follow the wall clock: the tick count (and so the frame clock, the timers
// and Now()) moves by whole frames, as fast as the processor allows, and the
// local gateway keeps the same time. Before each turn of the loop at a new
// time the client tells the gateway's clock port that time and the bytes it
// has sent on each connection to the gateway; the gateway handles them, runs
// what it had scheduled up to that time and answers with the bytes it has
// sent back, and the client reads until those have arrived. So every frame
// sees exactly what the gateway had to say by its time, however loaded the
// machine is, and a run repeats.
//
// Off unless a test asks for it: LANYU_TEST_CLOCK names the gateway's clock
// port ("127.1.0.1:4567"), LANYU_RANDOM_SEED fixes what Randomize seeds with.
#pragma once

#include <cstdint>
#include <string>

#include "base/datetime.h"

namespace zu {

// The date-time Now() shows when the stepped clock starts.
TDateTime SteppedClockStartDate();

// Connects to the gateway's clock at "host:port", puts the tick count on the
// manual clock at `startMs` and Now() on the stepped date; false (and the
// system clocks kept) when the gateway cannot be reached.
bool StartSteppedClock(const std::string &hostPort, uint32_t startMs);
// Back to the system clocks; the connection closes.
void StopSteppedClock();
bool SteppedClockRunning();
// Tells the gateway that the clock reached `nowMs` and waits until what it
// sent by then has arrived. A gateway that does not answer within a minute
// of wall time ends the stepping (reported on stderr) rather than hang.
void SyncSteppedClock(uint32_t nowMs);

// How many lines of the gateway's transcript hold `text`, counted from the
// first question about it on (a script asks as it starts to wait, and waits
// for the count to grow); 0 off the test's clock.
uint64_t SteppedGatewayLogCount(const std::string &text);

// Reads LANYU_TEST_CLOCK and LANYU_RANDOM_SEED (either may be unset).
void InstallSteppedClockFromEnvironment();

} // namespace zu
