// The field codec of the protocol: the reader the server-message handlers use,
// the writer the request builders use, and the small byte helpers that turn
// integers into little-endian bytes and back. Positions count from 1, as the
// handlers and builders were written against 1-based strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zu {

// Reads the fields of one server payload. Reads never fail for a payload
// that is too short: they return 0 or an empty string instead.
class TNetCommon_Read {
public:
  void SetData(std::string_view data, int32_t position = 1);
  const std::string &Data() const { return data_; }
  int32_t Position() const { return position_; }

  // True when the position is past the last byte.
  bool AtEnd() const;
  // True when the whole data (not only what follows the position) holds at
  // least n bytes.
  bool HasBytes(int64_t n) const;

  uint8_t ReadByte();
  uint16_t ReadWord();
  // A value with the top bit set raises ERangeError.
  uint32_t ReadDWord();
  int32_t ReadInt();
  int64_t ReadInt64();
  // A 16-bit length and that many bytes; fewer when the payload ends early,
  // empty for a zero length or at the end.
  std::string ReadString();
  // Reads a string and, when it is not empty and 1 <= count <= 1024, fills
  // exactly count bytes of buffer with it (zero-padded). A string longer than
  // 1024 bytes fills count zero bytes.
  bool ReadStringToBuffer(void *buffer, int32_t count);
  // Every byte from the position to the end.
  std::string ReadRest();

private:
  // Bytes of a fixed-width read: the copy stops at the end of the data, and
  // the position moves by the full width all the same.
  std::string_view TakeFixed(int32_t width);

  std::string data_;
  int32_t position_ = 1;
};

// Builds one request. Every write checks that its value fits the field and
// raises ERangeError otherwise, so a request with a bad field is never sent.
class TNetCommon_Write {
public:
  void Clear() { data_.clear(); }
  const std::string &GetData() const { return data_; }

  // The request id or a sub-code.
  void WriteCode(int64_t b);
  void WriteByte(int64_t b);
  void WriteWord(int64_t w);
  // 0 .. 4,294,967,295; a negative value raises ERangeError.
  void WriteDWord(int64_t d);
  // Any 32-bit signed value.
  void WriteInt(int64_t i);
  // A 16-bit length and the bytes; false (after writing the zero length) for
  // an empty string. Longer than 65,535 bytes raises ERangeError.
  bool WriteString(std::string_view s);
  // Bytes appended as they are (the builders' raw and text fields).
  void WriteRaw(std::string_view s) { data_.append(s); }

private:
  std::string data_;
};

// The process-wide reader of the handlers and writer of the builders; they
// exist before any other part of the client runs and are never freed.
extern std::unique_ptr<TNetCommon_Read> NetCommon_Read;
extern std::unique_ptr<TNetCommon_Write> NetCommon_Write;

// Integers to little-endian bytes.
std::string WordToStrLE(uint16_t w);
std::string DWordToStrLE(uint32_t d);
std::string Int16ToRawStr(int16_t w);
std::string Int32ToRawStr(int32_t d);
std::string Int64ToStrLE(int64_t v);
// Five bytes: a flag byte (1 for 0 .. 4,294,967,295, 0 for -2^31 .. -1) and
// the 32-bit value; any other value raises ERangeError.
std::string Int5ToStr(int64_t v);
int64_t StrToInt5(std::string_view s);

// Little-endian bytes to integers, positions from 1. Too short a string
// raises ERangeError.
uint16_t StrToWordLE(std::string_view s);
uint16_t StrToWordAtLE(std::string_view s, int32_t pos);
int32_t StrToInt32LE(std::string_view s);
int32_t MsgToInt32(std::string_view s);
int16_t StrToInt16LE(std::string_view s);
int64_t StrToInt64(std::string_view s);
double StrToDouble(std::string_view s);
// 4, 2 or 1 bytes to their value; any other length gives 0.
int32_t BytesToInt(std::string_view s);
std::string MemToStr(const void *p, int64_t n);
// Moves the first n bytes of s into buffer; raises when s is shorter.
void PopBytes(std::string &s, void *buffer, int32_t n);

constexpr bool IsOne(uint8_t b) { return b == 1; }
bool FirstByteIsOne(std::string_view s);
constexpr bool HasFlags8(uint8_t value, uint8_t mask) { return (value & mask) == mask; }
constexpr bool HasFlags16(uint16_t value, uint16_t mask) { return (value & mask) == mask; }
constexpr bool HasFlags32(uint32_t value, uint32_t mask) { return (value & mask) == mask; }
constexpr int32_t CombineWordHalfByte(uint16_t w, uint8_t b) { return (b / 2) * 65536 + w; }

} // namespace zu
