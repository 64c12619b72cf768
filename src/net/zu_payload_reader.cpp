/*
 * Reads little-endian fields from a payload held in memory. The consuming reads check the space
 * with Need, copy the field and only then advance at_; the positional ones go through BytesAt and
 * leave at_ alone.
 */
#include "net/zu_payload_reader.h"

#include <cstring>

#include "base/le.h"

namespace zu {

// Compares by subtraction, so a huge n cannot wrap the sum. In a 10-byte payload, 3 bytes at
// offset 8 fail because only 2 remain.
void TPayloadReader::Need(std::size_t offset, std::size_t n) const {
  if (offset > p_.size() || n > p_.size() - offset)
    throw ERangeError("field of " + std::to_string(n) + " bytes at " + std::to_string(offset) + " of a " +
                      std::to_string(p_.size()) + "-byte payload");
}

uint8_t TPayloadReader::Byte() {
  Need(at_, 1);
  return static_cast<uint8_t>(p_[at_++]);
}

uint16_t TPayloadReader::Word() {
  Need(at_, 2);
  const uint16_t v = GetU16LE(p_.data() + at_);
  at_ += 2;
  return v;
}

int32_t TPayloadReader::Int32() {
  Need(at_, 4);
  const auto v = static_cast<int32_t>(GetU32LE(p_.data() + at_));
  at_ += 4;
  return v;
}

// The four bytes are already consumed when a negative value throws.
int32_t TPayloadReader::Count(const char *what) {
  const int32_t v = Int32();
  if (v < 0)
    throw ERangeError(std::string(what) + " " + std::to_string(v));
  return v;
}

double TPayloadReader::Double() {
  Need(at_, 8);
  const uint64_t bits = GetU64LE(p_.data() + at_);
  at_ += 8;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string TPayloadReader::Bytes(std::size_t n) {
  Need(at_, n);
  std::string s = p_.substr(at_, n);
  at_ += n;
  return s;
}

// If the text does not fit, the length byte stays consumed.
std::string TPayloadReader::ShortString() { return Bytes(Byte()); }

std::string TPayloadReader::Rest() {
  std::string s = p_.substr(at_);
  at_ = p_.size();
  return s;
}

uint8_t TPayloadReader::ByteAt(std::size_t pos) const { return static_cast<uint8_t>(BytesAt(pos, 1)[0]); }

uint16_t TPayloadReader::WordAt(std::size_t pos) const { return GetU16LE(BytesAt(pos, 2).data()); }

int32_t TPayloadReader::Int32At(std::size_t pos) const {
  return static_cast<int32_t>(GetU32LE(BytesAt(pos, 4).data()));
}

// Position 1 is the next unread byte: with at_ at 4, position 3 reads offset 6.
std::string TPayloadReader::BytesAt(std::size_t pos, std::size_t n) const {
  if (pos < 1)
    throw ERangeError("position 0");
  Need(at_ + pos - 1, n);
  return p_.substr(at_ + pos - 1, n);
}

} // namespace zu
