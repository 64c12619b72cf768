/*
 * Fills a character's names, scene number and map position from a fixed-layout record, leaving the
 * character untouched when the record is too short.
 */
#include "world/zu_man.h"

#include "base/le.h"

namespace zu {

std::unique_ptr<Tzu_ManManager> zu_ManManager;

void Tzu_Man::LoadFromRecord(const std::string &record) {
  if (record.size() < 50)
    return;
  auto text = [&](std::size_t lengthAt) {
    std::size_t n = static_cast<uint8_t>(record[lengthAt]);
    // A length byte of 40 still yields 16 bytes, so name ends before the second length byte at 21.
    return record.substr(lengthAt + 1, n < 16 ? n : 16);
  };
  name = text(4);
  secondName = text(21);
  mapNumber = GetU16LE(record.data() + 38);
  x = GetU16LE(record.data() + 42);
  y = GetU16LE(record.data() + 46);
}

} // namespace zu
