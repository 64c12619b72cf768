// What the choice lists and the reply lists of the shared list window have
// in common: the window's place, reading list payloads, building request
// fields and taking a row out of a shown list.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace zu {

class TRav_Form;

namespace listkit {

// Where the list window stands and the picture behind it.
struct Placement {
  int32_t left, top, width, height;
  const char *picture;
};

// Reads a list payload front to back; a read past the end is a range error,
// so a cut record ends the call before anything is shown.
class Reader {
public:
  explicit Reader(const std::string &s) : s_(s) {}
  bool More() const { return at_ < s_.size(); }
  uint8_t Byte();
  uint16_t Word();
  int32_t Int32();
  // A length byte and that many bytes.
  std::string Name();
  // A length byte and `room` bytes, of which the length (at most `room`)
  // are the text.
  std::string ShortString(std::size_t room);
  std::string Bytes(std::size_t n);
  void Skip(std::size_t n) { Bytes(n); }

private:
  void Need(std::size_t n) const;
  const std::string &s_;
  std::size_t at_ = 0;
};

// Request fields: one byte, a little-endian word and int32.
std::string ByteField(int32_t v);
std::string WordField(uint16_t v);
std::string Int32Field(int32_t v);

// The item's name in the item table; empty without the table.
std::string ItemName(uint16_t id);

// Sets the window's place; a list that shows closes first, so the new list
// starts from the reset settings and a pick never reaches the old list's
// handler.
TRav_Form &Place(const Placement &p);

// A list of fixed rows that runs `onPick` with the picked row.
struct MenuRows {
  uint16_t colour;
  uint8_t indent;
  std::initializer_list<const char *> rows;
};
void FillRows(TRav_Form &f, const MenuRows &rows, std::function<void(int32_t row)> onPick);

// Removes row `row` (1-based) from the texts and every per-row list that
// holds it; a scrolled list moves up one row when it was scrolled.
void RemoveListRow(TRav_Form &f, int32_t row);

// The list window takes the modal lock again while it shows (after a
// question asked over it).
void RetakeModalLock();

} // namespace listkit
} // namespace zu
