// Settings files with the Windows rules: "[section]" lines and "key=value"
// lines; section and key names compare without regard to ASCII letter case
// (GBK-safe), the first match wins, blanks around names and values are
// dropped, and a value in matching quotes loses them. A missing file reads
// as all defaults. Every write goes straight back to the file, keeping every
// other line (comments and unknown keys) as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

class TIniFile {
public:
  // `fileName` is a client path (see files.h); it is read here.
  explicit TIniFile(std::string_view fileName);
  // A settings text in memory only: writes change the text, never a file.
  TIniFile() = default;

  const std::string &FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
  // The value as a Pascal integer (decimal, "$" or "0x" hex), else `def`.
  int32_t ReadInteger(std::string_view section, std::string_view ident, int32_t def) const;
  // "0" is false, any other integer true; a value that is no integer gives `def`.
  bool ReadBool(std::string_view section, std::string_view ident, bool def) const;

  // Each returns false when the file could not be written.
  bool WriteString(std::string_view section, std::string_view ident, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view ident, int32_t value);
  bool WriteBool(std::string_view section, std::string_view ident, bool value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;
  // Key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> ReadSections() const;
  bool DeleteKey(std::string_view section, std::string_view ident);
  bool EraseSection(std::string_view section);

  // Parses text as the contents of a settings file (the reader behind the
  // constructor; exposed for tests and fuzzing).
  void LoadFromText(std::string_view text);
  std::string ToText() const;

private:
  // Index of the section header line, or -1; `end` is the line after its last line.
  long FindSection(std::string_view section, long &end) const;
  long FindKey(long sectionLine, long end, std::string_view ident) const;
  bool Save() const;

  std::string fileName_;
  std::vector<std::string> lines_;
  bool crlf_ = true;
};

} // namespace zu
