/*
 * Holds a settings file as a list of raw lines and scans that list afresh for sections and keys,
 * so there is no parsed table to keep in step. A lookup takes the header index and end bound from
 * FindSection and searches between them with FindKey. Writers edit the list and then rewrite the
 * whole file through Save. Inserting or erasing lines shifts the indexes after that place, so
 * found positions must not be kept across an edit.
 */
#include "platform/inifile.h"

#include "base/lines.h"
#include "base/pstring.h"
#include "base/warnings.h"
#include "platform/files.h"

namespace zu {

namespace {

// The bytes are compared unsigned: as signed chars, GBK bytes from 0x80 up would be negative and
// trimmed as blanks. Tabs and other control characters go too.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ')
    s.remove_prefix(1);
  while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ')
    s.remove_suffix(1);
  return s;
}

// The section name of a "[name]" line, or false.
bool SectionName(std::string_view line, std::string_view &name) {
  line = TrimView(line);
  if (line.size() < 2 || line.front() != '[')
    return false;
  // Anything after the first ']' is ignored, so "[a] x" still names section "a".
  auto close = line.find(']');
  if (close == std::string_view::npos)
    return false;
  name = TrimView(line.substr(1, close - 1));
  return true;
}

// Key and value of a "key=value" line, or false (comments, blank lines).
bool KeyValue(std::string_view line, std::string_view &key, std::string_view &value) {
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() == ';' || t.front() == '[')
    return false;
  auto eq = line.find('=');
  if (eq == std::string_view::npos)
    return false;
  key = TrimView(line.substr(0, eq));
  value = TrimView(line.substr(eq + 1));
  return !key.empty();
}

} // namespace

TIniFile::TIniFile(std::string_view fileName) : fileName_(fileName) {
  std::string text;
  if (ReadWholeFile(fileName_, text))
    LoadFromText(text);
}

void TIniFile::LoadFromText(std::string_view text) {
  lines_.clear();
  // One CRLF anywhere makes ToText end every line with CRLF, also in a text of mixed endings.
  crlf_ = text.empty() || text.find("\r\n") != std::string_view::npos;
  ForEachLine(text, [&](std::string_view line) { lines_.emplace_back(line); });
}

std::string TIniFile::ToText() const {
  std::string out;
  const char *eol = crlf_ ? "\r\n" : "\n";
  for (auto &l : lines_)
    out += l + eol;
  return out;
}

long TIniFile::FindSection(std::string_view section, long &end) const {
  const long n = static_cast<long>(lines_.size());
  std::string_view want = TrimView(section);
  for (long i = 0; i < n; ++i) {
    std::string_view name;
    if (SectionName(lines_[i], name) && SameText(name, want)) {
      end = i + 1;
      while (end < n && !SectionName(lines_[end], name))
        ++end;
      return i;
    }
  }
  end = -1;
  return -1;
}

long TIniFile::FindKey(long sectionLine, long end, std::string_view ident) const {
  std::string_view want = TrimView(ident);
  for (long i = sectionLine + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyValue(lines_[i], k, v) && SameText(k, want))
      return i;
  }
  return -1;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
  long end;
  long s = FindSection(section, end);
  if (s < 0)
    return std::string(def);
  long k = FindKey(s, end, ident);
  if (k < 0)
    return std::string(def);
  std::string_view key, value;
  KeyValue(lines_[k], key, value);
  // Blanks inside the quotes survive, since trimming came first. The size check keeps a lone quote
  // from serving as both opening and closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident, int32_t def) const {
  std::string v = ReadString(section, ident, "");
  return v.empty() ? def : StrToIntDef(v, def);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
  return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

bool TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  std::string line = std::string(TrimView(ident)) + "=" + std::string(value);
  long end;
  long s = FindSection(section, end);
  if (s < 0) {
    // A blank line sets the new section apart, unless the text is empty or already ends in one.
    if (!lines_.empty() && !TrimView(lines_.back()).empty())
      lines_.emplace_back();
    LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
    lines_.push_back("[" + std::string(TrimView(section)) + "]");
    LANYU_STRING_INSERT_END
    lines_.push_back(line);
    return Save();
  }
  long k = FindKey(s, end, ident);
  if (k >= 0) {
    lines_[k] = line;
  } else {
    // After the section's last non-blank line.
    long at = end;
    // With "[a]" at 0, "x=1" at 1, a blank at 2 and "[b]" at 3, at goes from 3 to 2, so the key
    // lands below "x=1" and the blank still parts the sections. The bound s + 1 keeps it under the
    // header.
    while (at > s + 1 && TrimView(lines_[at - 1]).empty())
      --at;
    lines_.insert(lines_.begin() + at, line);
  }
  return Save();
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view ident, int32_t value) {
  return WriteString(section, ident, IntToStr(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  return WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
  long end;
  return FindSection(section, end) >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  long end;
  long s = FindSection(section, end);
  return s >= 0 && FindKey(s, end, ident) >= 0;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  long end;
  long s = FindSection(section, end);
  if (s < 0)
    return keys;
  for (long i = s + 1; i < end; ++i) {
    std::string_view k, v;
    // A key written twice is listed twice, though ReadString uses only the first.
    if (KeyValue(lines_[i], k, v))
      keys.emplace_back(k);
  }
  return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (auto &l : lines_) {
    std::string_view name;
    if (SectionName(l, name))
      names.emplace_back(name);
  }
  return names;
}

bool TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  long end;
  long s = FindSection(section, end);
  // A missing section or key counts as deleted: success, without touching the file.
  if (s < 0)
    return true;
  long k = FindKey(s, end, ident);
  if (k < 0)
    return true;
  lines_.erase(lines_.begin() + k);
  return Save();
}

bool TIniFile::EraseSection(std::string_view section) {
  long end;
  long s = FindSection(section, end);
  if (s < 0)
    return true;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + s, lines_.begin() + end);
  return Save();
}

// Without a file name there is nothing to write, and that counts as success.
bool TIniFile::Save() const { return fileName_.empty() || WriteWholeFile(fileName_, ToText()); }

} // namespace zu
