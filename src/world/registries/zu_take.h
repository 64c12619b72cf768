// Reads from the front of a server payload for the registries: each take
// moves a cursor and raises ERangeError when the payload ends first, so a
// record is either read whole or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "base/errors.h"

namespace zu {

class TPayloadTake {
public:
  explicit TPayloadTake(const std::string &payload, std::size_t at = 0) : p_(payload), at_(at) {}

  std::size_t Position() const { return at_; }
  std::size_t Left() const { return at_ <= p_.size() ? p_.size() - at_ : 0; }
  bool AtEnd() const { return Left() == 0; }

  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(p_[at_++]);
  }
  uint16_t U16() {
    Need(2);
    const uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(p_[at_]) | static_cast<uint8_t>(p_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  int32_t I32() {
    Need(4);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | static_cast<uint8_t>(p_[at_ + static_cast<std::size_t>(i)]);
    at_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string Bytes(std::size_t n) {
    Need(n);
    std::string s = p_.substr(at_, n);
    at_ += n;
    return s;
  }
  // A length byte and that many bytes.
  std::string Short() { return Bytes(U8()); }
  // A length byte and a field of `width` bytes; the text is the first
  // min(length, width) bytes of the field.
  std::string ShortField(std::size_t width) {
    const std::size_t n = U8();
    std::string field = Bytes(width);
    field.resize(n < width ? n : width);
    return field;
  }
  std::string Rest() { return Bytes(Left()); }

private:
  void Need(std::size_t n) const {
    if (n > Left())
      throw ERangeError("payload cut short");
  }
  const std::string &p_;
  std::size_t at_;
};

} // namespace zu
