// The reader every handler of a sub-coded server message uses (messages
// 183, 184, 188, 189, 169's forwarded sub-codes, 50's event replies and
// their families). It holds the payload after the sub-code byte and reads
// it in the two ways the handlers are written in:
// - from the front: Byte, Word, Int32, Count, Double, Bytes, ShortString and
//   Rest consume what they read;
// - at fixed 1-based positions of what is left: ByteAt, WordAt, Int32At and
//   BytesAt copy without consuming; Drop then removes a record read so.
// Anything that does not fit (a field past the end, a negative value where
// only a non-negative one makes sense, a count or index past a fixed table,
// a partial last record) throws ERangeError. That ends the handling of this
// one message: the dispatcher's guard logs it with the message id and the
// payload, and whatever the handler already changed stays changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/errors.h"

namespace zu {

class TPayloadReader {
public:
  explicit TPayloadReader(std::string payload) : p_(std::move(payload)) {}

  bool Empty() const { return at_ >= p_.size(); }
  std::size_t Left() const { return p_.size() - at_; }

  // ---- from the front ----
  uint8_t Byte();
  uint16_t Word();
  int16_t SmallInt() { return static_cast<int16_t>(Word()); }
  int32_t Int32();
  uint32_t DWord() { return static_cast<uint32_t>(Int32()); }
  // A 4-byte count, amount or id that must not be negative.
  int32_t Count(const char *what = "negative value");
  double Double();
  std::string Bytes(std::size_t n);
  // One length byte, then that many bytes.
  std::string ShortString();
  // Everything that is left (possibly nothing).
  std::string Rest();
  void Drop(std::size_t n) { (void)Bytes(n); }

  // ---- at fixed 1-based positions of what is left ----
  uint8_t ByteAt(std::size_t pos) const;
  uint16_t WordAt(std::size_t pos) const;
  int32_t Int32At(std::size_t pos) const;
  std::string BytesAt(std::size_t pos, std::size_t n) const;

  // Consecutive records of `size` bytes until the payload is empty, at most
  // `limit` of them. A partial last record or one record too many throws
  // before `fn` sees it (the records before it were handled).
  template <typename Fn> void ForEachRecord(std::size_t size, std::size_t limit, Fn fn) {
    for (std::size_t n = 0; !Empty(); ++n) {
      if (n >= limit)
        throw ERangeError("more than " + std::to_string(limit) + " records of " + std::to_string(size) + " bytes");
      fn(Bytes(size));
    }
  }

private:
  void Need(std::size_t offset, std::size_t n) const;
  std::string p_;
  std::size_t at_ = 0;
};

// An index or value taken from the server that must lie in lo..hi.
inline int32_t CheckedIndex(int64_t v, int64_t lo, int64_t hi, const char *what) {
  if (v < lo || v > hi)
    throw ERangeError(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                      std::to_string(hi));
  return static_cast<int32_t>(v);
}

} // namespace zu
