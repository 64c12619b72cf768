// Pascal short strings inside records and files: a length byte, then a field
// of a fixed number of bytes of which the length says how many are text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/le.h"

namespace zu {

// The short string whose length byte stands at `at`, the field holding
// `capacity` bytes; the length is clamped to the field and to the record, and
// a record too short for the length byte gives the empty string.
inline std::string ShortStringAt(const std::string &record, std::size_t at, std::size_t capacity) {
  if (at >= record.size())
    return std::string();
  const auto length = static_cast<std::size_t>(static_cast<uint8_t>(record[at]));
  return record.substr(at + 1, length < capacity ? length : capacity);
}

// Reads a short string field of `capacity` bytes after its length byte; all
// or nothing, as the reader's other reads.
inline std::string ReadShortString(ByteReader &r, std::size_t capacity) {
  const std::string field = r.bytes(capacity + 1);
  return field.empty() ? std::string() : ShortStringAt(field, 0, capacity);
}

// Appends a short string field: the length byte and `capacity` bytes, the
// text cut to the field and the rest zero.
inline void PutShortString(std::string &out, std::string_view s, std::size_t capacity) {
  const std::size_t n = s.size() < capacity ? s.size() : capacity;
  out.push_back(static_cast<char>(n));
  out.append(s.data(), n);
  out.append(capacity - n, '\0');
}

} // namespace zu
