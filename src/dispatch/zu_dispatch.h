// The server-message dispatcher: a table of 256 entries by message id. Each
// entry is ignored, names a handler, or is not built yet (skipped without
// harm). Handlers are grouped by family, one file each, and registered into
// the table by the family's Register function (see handler_families.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace zu {

class TStageHandlers;

// Every handler has this one signature: the stage controller, the message id
// (the battle receiver and the sub-dispatchers need it) and the payload (the
// bytes after the id).
using TMessageHandler = std::function<void(TStageHandlers &, uint8_t id, const std::string &payload)>;

struct TMessageEntry {
  std::string name;        // for the logs: the handler's name or the family's
  TMessageHandler handler; // empty: not built yet
  bool ignored = false;    // the protocol defines the id and the client drops it
  bool secret = false;     // carries passwords or codes: never dump its bytes
};

class TMessageTable {
public:
  // Every id gets its family name; the ids the client ignores are marked.
  TMessageTable();

  void Register(uint8_t id, std::string name, TMessageHandler handler);
  // Most handlers are an operation of the stage controller on the payload
  // (what it returns is not wanted here).
  template <typename R>
  void Register(uint8_t id, std::string name, R (TStageHandlers::*operation)(const std::string &)) {
    Register(id, std::move(name),
             TMessageHandler([operation](TStageHandlers &c, uint8_t, const std::string &p) { (c.*operation)(p); }));
  }
  void MarkSecret(uint8_t id) { entries_[id].secret = true; }
  const TMessageEntry &Entry(uint8_t id) const { return entries_[id]; }

  // Message 151 is split on its first payload byte: 1-10, 11-30 and 31-50
  // each go to their own handler; 0 and above 50 are ignored; an empty
  // payload raises a range error.
  enum class Range151 { Results1to10, Range11to30, Range31to50 };
  void Register151(Range151 range, std::string name, TMessageHandler handler);

  // Calls the handler of the id. Returns false when nothing ran (an ignored
  // id, a handler not built yet, a 151 sub-range without a handler).
  // Exceptions of the handler pass through: the caller guards each call.
  bool Dispatch(TStageHandlers &ctrl, uint8_t id, const std::string &payload) const;

private:
  TMessageEntry entries_[256];
  TMessageEntry sub151_[3];
};

// The process table with every built handler family registered; filled on
// first use.
TMessageTable &MessageTable();

// Calls every family's Register function (one line per family, in
// handler_families.cpp).
void RegisterAllHandlerFamilies(TMessageTable &table);

// The guard around one dispatch. A handler that throws ends early (what it
// already changed stays changed); the guard writes one line to the fault
// sink with the id, its name, the previous id, the payload length and a hex
// dump of the payload (not for secret messages), and returns false.
bool GuardedDispatch(const TMessageTable &table, TStageHandlers &ctrl, uint8_t id, const std::string &payload,
                     int previousId);

// Where the guard's lines go; the start-up wires it to the error log. Without
// a sink the lines are dropped.
using TFaultSink = std::function<void(const std::string &line)>;
void SetDispatchFaultSink(TFaultSink sink);

// "00 1A FF ..." of at most `limit` bytes, with "..." when cut.
std::string HexDump(const std::string &bytes, std::size_t limit = 256);

} // namespace zu
