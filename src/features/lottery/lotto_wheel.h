// Lotto wheels: the tickets that a selection of more than six numbers stands
// for, counted, listed by rank and enumerated in order, and the worker that
// enumerates the large wheels beside the frame loop.
//
// Every wheel lists its tickets in one order: the r-subsets of a sequence
// taken as index tuples i1 < ... < ir in lexicographic order (the last index
// runs fastest). Because the order is fixed, the ticket of any rank can be
// made on demand, so the ticket list never has to hold a wheel's lines.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zu {

using TLottoTicket = std::array<uint8_t, 6>;

// The number of k-element subsets of n elements: 0 when n or k is 0 or k > n.
uint32_t CountCombinations(uint8_t n, uint8_t k);
// Sorts in place, ascending.
void SortBytes(std::vector<uint8_t> &bytes);

// "03 ,11 ,12 ,25 ,40 ,49": a wheel's ticket line.
std::string FormatTicketLine(const TLottoTicket &t);
// "3, 17, 22, 5, 41, 9": an own pick as the player placed it.
std::string FormatOwnPickLine(const TLottoTicket &t);

// One wheel as the enumeration sees it.
struct TLottoWheel {
  uint8_t Mode = 2; // 2 full, 3 smart, 4 combination
  // Full: the sorted numbers; smart: the sorted priority numbers;
  // combination: group one in placing order.
  std::vector<uint8_t> Numbers;
  // Smart: the usable numbers, ascending; combination: group two.
  std::vector<uint8_t> SecondNumbers;
  uint8_t K = 0; // combination: the count taken from group one

  // The number of tickets (0 for a wheel that makes none).
  uint64_t Count() const;
  // The ticket of a rank below Count().
  TLottoTicket Ticket(uint64_t rank) const;
  // Every ticket in rank order; the visitor returns false to stop early.
  // Returns the number of tickets visited.
  uint64_t Enumerate(const std::function<bool(const TLottoTicket &)> &visit) const;
};

// The worker that enumerates a large wheel. It is made idle ("suspended"),
// filled, then started with Resume. It never touches a window: it hands each
// finished ticket to the main thread through a locked queue, which the
// ticket window drains once a frame; a full queue makes it wait for the next
// drain, so a wheel of millions of tickets never piles up in memory. It
// tests its stop flag at every ticket, so Stop returns at once.
class TW_AddComposeNums {
public:
  static constexpr std::size_t kQueueLimit = 1u << 18;

  TW_AddComposeNums() = default;
  // Stops and joins a running body.
  ~TW_AddComposeNums();
  TW_AddComposeNums(const TW_AddComposeNums &) = delete;
  TW_AddComposeNums &operator=(const TW_AddComposeNums &) = delete;

  // Filled before Resume; the worker reads them only.
  std::vector<uint8_t> Numbers;
  std::vector<uint8_t> SecondNumbers;
  uint8_t Mode = 2;
  uint8_t K = 0;

  // Starts the body on its own thread (once).
  void Resume();
  // Asks the body to end after the ticket it is on and waits for it.
  void Stop();
  // Main thread: takes the tickets handed over since the last call, in
  // order, up to `limit` of them.
  std::vector<TLottoTicket> Drain(std::size_t limit = kQueueLimit);
  // The same for a list that makes its rows from their rank: the tickets
  // are taken off the queue and only counted.
  std::size_t DrainCount(std::size_t limit = kQueueLimit);
  // The body has returned and every handed ticket has been drained.
  bool Finished();
  bool Running() const { return started_ && !done_.load(); }
  // Tickets the body has made so far.
  uint64_t Made() const { return made_.load(); }

  // The body: the wheel's enumeration, each ticket into the queue.
  void Execute();

private:
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable roomFreed_;
  std::deque<TLottoTicket> queue_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::atomic<uint64_t> made_{0};
  bool started_ = false;
};

} // namespace zu
