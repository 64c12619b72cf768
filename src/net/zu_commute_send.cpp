// The connection's send side: the two request queues, the rate-limited
// pump, the pending output and the flush before closing.
#include <chrono>

#include "base/clock.h"
#include "base/errors.h"
#include "net/net_hooks.h"
#include "net/traffic_counts.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

// Chat lines go ahead of everything else.
bool IsPriorityRequest(uint8_t id) { return id == 2 || id == 3 || id == 4; }

// Requests that never count against the rate limit.
bool IsFreeRequest(const std::string &r) {
  const auto id = static_cast<uint8_t>(r[0]);
  switch (id) {
  case 7:
  case 26:
  case 36:
  case 46:
  case 47:
  case 114:
    return true;
  case 21:
    return r.size() > 1 && static_cast<uint8_t>(r[1]) == 55;
  default:
    return false;
  }
}

} // namespace

bool Tzu_Commute::Unthrottled() {
  const NetGameHooks &h = NetHooks();
  if (h.inBattle && h.inBattle())
    return true;
  const std::optional<OwnOnMap> own = h.ownOnMap ? h.ownOnMap() : std::nullopt;
  return own && own->aboard;
}

namespace {
uint64_t gQueued[256] = {};
} // namespace

uint64_t QueuedRequestCount(uint8_t id) { return gQueued[id]; }

int32_t Tzu_Commute::QueueRequest(const std::string &request) {
  if (request.empty())
    throw ERangeError("empty request");
  ++gQueued[static_cast<uint8_t>(request[0])];
  if (IsPriorityRequest(static_cast<uint8_t>(request[0])))
    priorityQueue.push_back(request);
  else
    normalQueue.push_back(request);
  return static_cast<int32_t>(request.size());
}

void Tzu_Commute::AppendToOutput(std::deque<std::string> &queue) {
  std::string r = std::move(queue.front());
  queue.pop_front();
  // A request too long for any frame raises here and is lost.
  FrameRequest(r);
  EncodeBody(r);
  pendingOutput.append(r);
}

int32_t Tzu_Commute::Offer() {
  return ActiveSocket().SendBuf(pendingOutput.data(), static_cast<int32_t>(pendingOutput.size()));
}

bool Tzu_Commute::SendOutput() {
  if (pendingOutput.empty() || !connected)
    return true;
  const int32_t n = Offer();
  if (n < 0)
    return false;
  if (static_cast<std::size_t>(n) >= pendingOutput.size())
    pendingOutput.clear();
  else
    pendingOutput.erase(0, static_cast<std::size_t>(n));
  return true;
}

void Tzu_Commute::SendQueued() {
  if (!priorityQueue.empty()) {
    AppendToOutput(priorityQueue);
    if (!SendOutput())
      return;
  }
  if (normalQueue.empty())
    return;
  if (Unthrottled()) {
    while (!normalQueue.empty())
      AppendToOutput(normalQueue);
    SendOutput();
    return;
  }
  const std::string &r = normalQueue.front();
  const auto id = static_cast<uint8_t>(r[0]);
  int64_t cost = id <= 200 ? normalCost : highIdCost;
  if (IsFreeRequest(r))
    cost = 0;
  // A modular difference: the 32-bit clock may have wrapped since the last
  // send.
  const uint32_t elapsed = TicksBetween(lastSendTime, zu_NowTime);
  if (static_cast<int64_t>(elapsed) + 1000 < static_cast<int64_t>(sendBudget) + cost)
    return;
  sendBudget = static_cast<uint32_t>((sendBudget >= elapsed ? sendBudget - elapsed : 0) + cost);
  lastSendTime = zu_NowTime;
  AppendToOutput(normalQueue);
  SendOutput();
}

void Tzu_Commute::SendPending() {
  if (pendingOutput.empty())
    return;
  const int32_t n = Offer();
  if (n >= 1 && static_cast<std::size_t>(n) < pendingOutput.size())
    pendingOutput.erase(0, static_cast<std::size_t>(n));
  else if (n >= 1)
    pendingOutput.clear();
}

void Tzu_Commute::DrainQueues() {
  while (!priorityQueue.empty())
    AppendToOutput(priorityQueue);
  while (!normalQueue.empty())
    AppendToOutput(normalQueue);
}

void Tzu_Commute::FlushBeforeClose() {
  if (!ActiveSocket().Connected())
    return;
  // Bounded: a socket that keeps taking nothing must not hold the client.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(flushLimitMs);
  while (!pendingOutput.empty()) {
    const int32_t n = Offer();
    if (n < 0 || static_cast<std::size_t>(n) >= pendingOutput.size()) {
      pendingOutput.clear();
      return;
    }
    pendingOutput.erase(0, static_cast<std::size_t>(n));
    if (Clock::now() >= deadline) {
      pendingOutput.clear();
      return;
    }
  }
}

} // namespace zu
