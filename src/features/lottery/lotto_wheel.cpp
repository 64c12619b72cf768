/*
 * Works out lotto wheels from binomial coefficients: Count sizes a wheel, Ticket jumps to a rank
 * by skipping whole blocks of subsets, and Enumerate steps through the same order. The worker
 * copies its fields into a wheel, enumerates it on its own thread and passes the tickets in
 * batches through a queue under lock_, where each drain makes room and wakes it. Fill the fields,
 * call Resume, then drain until Finished; Stop ends the run early.
 */
#include "features/lottery/lotto_wheel.h"

#include <algorithm>

#include "base/errors.h"

namespace zu {

namespace {

// C(n, k) in 64 bits for the small n of the lotto (n <= 49).
uint64_t Binomial(uint64_t n, uint64_t k) {
  if (k > n)
    return 0;
  k = std::min(k, n - k);
  uint64_t r = 1;
  // Multiplying before dividing keeps each step exact, since r is then C(n - k + i, i). C(7, 2)
  // runs 1 * 6 / 1 = 6, then 6 * 7 / 2 = 21.
  for (uint64_t i = 1; i <= k; ++i)
    r = r * (n - k + i) / i;
  return r;
}

// The index tuple of rank `rank` among the r-subsets of m elements, in the
// lexicographic order of the tuples.
void UnrankSubset(uint64_t rank, std::size_t m, std::size_t r, std::size_t *out) {
  std::size_t next = 0;
  for (std::size_t slot = 0; slot < r; ++slot) {
    for (;; ++next) {
      // Counts the tuples that have `next` in this slot; a rank beyond them skips the block. For m
      // = 4, r = 2, rank 3: index 0 covers 3 tuples, leaving rank 0, so the result is (1, 2). The
      // rank must be below C(m, r).
      const uint64_t below = Binomial(m - next - 1, r - slot - 1);
      if (rank < below)
        break;
      rank -= below;
    }
    out[slot] = next++;
  }
}

// Steps an index tuple to its successor; false after the last one.
bool NextSubset(std::vector<std::size_t> &idx, std::size_t m) {
  const std::size_t r = idx.size();
  std::size_t i = r;
  while (i > 0) {
    --i;
    // Slot i can go no higher than m - r + i, as larger indexes must follow it. With m = 4, (0, 3)
    // has its last slot at the limit, so slot 0 steps and the rest restart: (1, 2).
    if (idx[i] < m - r + i) {
      ++idx[i];
      for (std::size_t j = i + 1; j < r; ++j)
        idx[j] = idx[j - 1] + 1;
      return true;
    }
  }
  return false;
}

std::string TwoDigits(uint8_t n) {
  std::string s;
  if (n < 10)
    s += '0';
  return s + std::to_string(n);
}

} // namespace

uint32_t CountCombinations(uint8_t n, uint8_t k) {
  if (n == 0 || k == 0 || k > n)
    return 0;
  const uint64_t c = Binomial(n, k);
  if (c > UINT32_MAX)
    throw ERangeError("combination count beyond 32 bits");
  return static_cast<uint32_t>(c);
}

void SortBytes(std::vector<uint8_t> &bytes) { std::sort(bytes.begin(), bytes.end()); }

std::string FormatTicketLine(const TLottoTicket &t) {
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    s += TwoDigits(t[i]);
    if (i + 1 < t.size())
      s += " ,";
  }
  return s;
}

std::string FormatOwnPickLine(const TLottoTicket &t) {
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i)
      s += ", ";
    s += std::to_string(t[i]);
  }
  return s;
}

// ---- the wheel ----

uint64_t TLottoWheel::Count() const {
  switch (Mode) {
  case 2:
    return Numbers.size() >= 6 ? Binomial(Numbers.size(), 6) : 0;
  case 3:
    if (Numbers.empty() || Numbers.size() > 5)
      return 0;
    return Binomial(SecondNumbers.size(), 6 - Numbers.size());
  case 4:
    // K is checked before 6 - K is used as a size. Groups of 5 and 6 numbers with K = 2 make 10 *
    // 15 = 150 tickets.
    if (K < 1 || K > 5 || K > Numbers.size() || SecondNumbers.size() < 6u - K)
      return 0;
    return Binomial(Numbers.size(), K) * Binomial(SecondNumbers.size(), 6 - K);
  default:
    return 0;
  }
}

TLottoTicket TLottoWheel::Ticket(uint64_t rank) const {
  TLottoTicket t{};
  std::size_t idx[6];
  // An unknown mode counts 0 tickets, so any rank throws here.
  if (rank >= Count())
    throw ERangeError("lotto ticket rank outside the wheel");
  switch (Mode) {
  case 2:
    UnrankSubset(rank, Numbers.size(), 6, idx);
    for (std::size_t i = 0; i < 6; ++i)
      t[i] = Numbers[idx[i]];
    break;
  case 3: {
    const std::size_t p = Numbers.size();
    std::copy(Numbers.begin(), Numbers.end(), t.begin());
    UnrankSubset(rank, SecondNumbers.size(), 6 - p, idx);
    for (std::size_t i = 0; i < 6 - p; ++i)
      t[p + i] = SecondNumbers[idx[i]];
    break;
  }
  case 4: {
    // Group two runs fastest: with 15 inner subsets, rank 32 is outer subset 2 and inner subset 2.
    const uint64_t inner = Binomial(SecondNumbers.size(), 6 - K);
    UnrankSubset(rank / inner, Numbers.size(), K, idx);
    for (std::size_t i = 0; i < K; ++i)
      t[i] = Numbers[idx[i]];
    UnrankSubset(rank % inner, SecondNumbers.size(), 6u - K, idx);
    for (std::size_t i = 0; i < 6u - K; ++i)
      t[K + i] = SecondNumbers[idx[i]];
    break;
  }
  default:
    break;
  }
  return t;
}

uint64_t TLottoWheel::Enumerate(const std::function<bool(const TLottoTicket &)> &visit) const {
  // The loops below visit their first tuple before any test, so a wheel without tickets must leave
  // here.
  if (Count() == 0)
    return 0;
  // The outer part (group one of a combination wheel, else one fixed part)
  // and the inner part run as two nested subset walks.
  const std::vector<uint8_t> none;
  const std::vector<uint8_t> *outerSet = &none, *innerSet = &Numbers;
  std::size_t outerR = 0, innerR = 6, fixed = 0;
  if (Mode == 3) {
    fixed = Numbers.size();
    innerSet = &SecondNumbers;
    innerR = 6 - fixed;
  } else if (Mode == 4) {
    outerSet = &Numbers;
    outerR = K;
    innerSet = &SecondNumbers;
    innerR = 6u - K;
  }
  TLottoTicket t{};
  if (Mode == 3)
    std::copy(Numbers.begin(), Numbers.end(), t.begin());
  std::vector<std::size_t> outer(outerR), inner(innerR);
  for (std::size_t i = 0; i < outerR; ++i)
    outer[i] = i;
  uint64_t visited = 0;
  do {
    for (std::size_t i = 0; i < outerR; ++i)
      t[i] = (*outerSet)[outer[i]];
    for (std::size_t i = 0; i < innerR; ++i)
      inner[i] = i;
    do {
      for (std::size_t i = 0; i < innerR; ++i)
        t[fixed + outerR + i] = (*innerSet)[inner[i]];
      // Counted before the visit, so the ticket that stops the walk is included.
      ++visited;
      if (!visit(t))
        return visited;
    } while (NextSubset(inner, innerSet->size()));
  } while (outerR > 0 && NextSubset(outer, outerSet->size()));
  return visited;
}

// ---- the worker ----

TW_AddComposeNums::~TW_AddComposeNums() { Stop(); }

void TW_AddComposeNums::Resume() {
  if (started_)
    return;
  started_ = true;
  thread_ = std::thread([this] { Execute(); });
}

void TW_AddComposeNums::Stop() {
  stop_.store(true);
  {
    // Taking the lock keeps the wake-up from falling between the worker's test of the flag and its
    // sleep, which would leave join waiting.
    std::lock_guard<std::mutex> g(lock_);
    roomFreed_.notify_all();
  }
  if (thread_.joinable())
    thread_.join();
}

std::vector<TLottoTicket> TW_AddComposeNums::Drain(std::size_t limit) {
  std::vector<TLottoTicket> out;
  {
    std::lock_guard<std::mutex> g(lock_);
    const std::size_t n = std::min(limit, queue_.size());
    out.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
  }
  roomFreed_.notify_all();
  return out;
}

std::size_t TW_AddComposeNums::DrainCount(std::size_t limit) {
  std::size_t n = 0;
  {
    std::lock_guard<std::mutex> g(lock_);
    n = std::min(limit, queue_.size());
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
  }
  roomFreed_.notify_all();
  return n;
}

bool TW_AddComposeNums::Finished() {
  // Once done_ is set nothing more is queued, so an empty queue seen afterwards is final.
  if (!started_ || !done_.load())
    return false;
  std::lock_guard<std::mutex> g(lock_);
  return queue_.empty();
}

void TW_AddComposeNums::Execute() {
  TLottoWheel wheel;
  wheel.Mode = Mode;
  wheel.Numbers = Numbers;
  wheel.SecondNumbers = SecondNumbers;
  wheel.K = K;
  // Tickets go over in small batches so that the lock is taken once per
  // batch, not once per ticket; the stop flag is still read per ticket.
  constexpr std::size_t kBatch = 1024;
  std::vector<TLottoTicket> batch;
  batch.reserve(kBatch);
  const auto flush = [this, &batch] {
    std::unique_lock<std::mutex> g(lock_);
    // Room is tested before a whole batch goes in, so the queue can pass the limit by up to 1023
    // tickets.
    roomFreed_.wait(g, [this] { return queue_.size() < kQueueLimit || stop_.load(); });
    if (stop_.load())
      return false;
    queue_.insert(queue_.end(), batch.begin(), batch.end());
    made_.fetch_add(batch.size(), std::memory_order_relaxed);
    batch.clear();
    return true;
  };
  wheel.Enumerate([&](const TLottoTicket &t) {
    if (stop_.load(std::memory_order_relaxed))
      return false;
    batch.push_back(t);
    return batch.size() < kBatch || flush();
  });
  // Hands over the last partial batch: of 2500 tickets, 452 remain after two full ones.
  if (!batch.empty() && !stop_.load())
    flush();
  // Set after the last flush, and also after a stop, so Finished cannot report the end too early.
  done_.store(true);
}

} // namespace zu
