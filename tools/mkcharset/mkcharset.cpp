// Writes the built-in GB2312 <-> Big5 conversion tables as C++ source.
//
// The tables convert code sets and character forms at once: a simplified
// GB2312 character goes to the Big5 code of its traditional form, a
// traditional Big5 character to the GB2312 code of its simplified form. The
// characters come from the system's code pages (iconv) and the forms from
// OpenCC's single-character dictionaries, so the output is the same on every
// machine with the same libraries. Run:  mkcharset > src/text/charset_tables_data.cpp
// and format the file with clang-format. Build it with the project's
// -finput-charset=UTF-8 -fexec-charset=GB18030: its literals are GBK.
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One descriptor per direction, kept for the run: opening one for each of
// the hundred thousand look-ups made the tool take minutes.
iconv_t Descriptor(const char *to, const char *from) {
  static std::map<std::pair<std::string, std::string>, iconv_t> open;
  auto [it, added] = open.try_emplace({to, from}, reinterpret_cast<iconv_t>(-1));
  if (added)
    it->second = iconv_open(to, from);
  else if (it->second != reinterpret_cast<iconv_t>(-1))
    iconv(it->second, nullptr, nullptr, nullptr, nullptr); // reset the shift state
  return it->second;
}

std::string Convert(const char *to, const char *from, const std::string &in) {
  iconv_t cd = Descriptor(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return {};
  std::string out(in.size() * 4 + 8, '\0');
  char *src = const_cast<char *>(in.data());
  std::size_t srcLeft = in.size();
  char *dst = out.data();
  std::size_t dstLeft = out.size();
  std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  if (r == static_cast<std::size_t>(-1) || srcLeft != 0)
    return {};
  out.resize(out.size() - dstLeft);
  return out;
}

// The UTF-8 text of one double-byte code, or "" when the code set does not
// assign it (private-use results count as unassigned).
std::string Decode(const char *codeSet, unsigned code) {
  std::string pair{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  std::string u = Convert("UTF-8", codeSet, pair);
  if (u.empty())
    return {};
  std::string u32 = Convert("UTF-32LE", "UTF-8", u);
  if (u32.size() != 4)
    return {};
  uint32_t cp =
      static_cast<uint8_t>(u32[0]) | (static_cast<uint8_t>(u32[1]) << 8) | (static_cast<uint8_t>(u32[2]) << 16);
  if ((cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000)
    return {};
  return u;
}

// The double-byte code of one UTF-8 character in a code set, 0 when it has none.
unsigned Encode(const char *codeSet, const std::string &utf8) {
  std::string b = Convert(codeSet, "UTF-8", utf8);
  if (b.size() != 2 || static_cast<uint8_t>(b[0]) < 0x81)
    return 0;
  return (static_cast<uint8_t>(b[0]) << 8) | static_cast<uint8_t>(b[1]);
}

std::vector<std::string> Candidates(opencc::MarisaDict &dict, const std::string &utf8) {
  auto entry = dict.Match(utf8.data(), utf8.size());
  if (entry.IsNull())
    return {};
  return entry.Get()->Values();
}

std::shared_ptr<opencc::MarisaDict> OpenDict(const char *name) {
  std::string path = std::string("/usr/share/opencc/") + name;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    std::exit(1);
  }
  auto d = opencc::MarisaDict::NewFromFile(f);
  std::fclose(f);
  return d;
}

constexpr unsigned kBlank = 0x2020;

// Symbols of GB2312 that Big5 lacks but draws in a near form (the literals
// are GBK bytes in this build, so the look-up converts).
const std::map<std::string, std::string> kNearSymbols = {
    {"・", "‧"}, {"·", "‧"}, {"［", "〔"}, {"］", "〕"}, {"―", "—"},  {"‖", "∥"}, {"∶", "："}, {"━", "─"},
    {"┃", "│"},  {"┄", "─"}, {"┅", "─"},   {"┈", "─"},   {"┉", "─"},  {"┆", "│"}, {"┇", "│"},  {"┊", "│"},
    {"┋", "│"},  {"┏", "┌"}, {"┓", "┐"},   {"┗", "└"},   {"┛", "┘"},  {"┣", "├"}, {"┫", "┤"},  {"┳", "┬"},
    {"┻", "┴"},  {"╋", "┼"}, {"≌", "≒"},   {"≈", "≒"},   {"∽", "～"},
};

// Characters whose traditional form the old tables chose against the
// common one (GBK literals, see above).
const std::map<std::string, std::string> kOldChoices = {{"才", "纔"}};

// True for the ideographs and radicals, the only characters worth a code
// of the Hong Kong supplement.
bool IsIdeograph(const std::string &utf8) {
  std::string u32 = Convert("UTF-32LE", "UTF-8", utf8);
  if (u32.size() != 4)
    return false;
  uint32_t cp =
      static_cast<uint8_t>(u32[0]) | (static_cast<uint8_t>(u32[1]) << 8) | (static_cast<uint8_t>(u32[2]) << 16);
  return cp >= 0x2E80 && cp <= 0x9FFF;
}

void Print(const char *name, const std::vector<unsigned> &table) {
  std::printf("extern const uint16_t %s[%zu] = {", name, table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    std::printf("%s0x%04X,", i % 12 == 0 ? "\n    " : " ", table[i]);
  std::printf("\n};\n\n");
}

} // namespace

int main() {
  auto st = OpenDict("STCharacters.ocd2");
  auto ts = OpenDict("TSCharacters.ocd2");
  auto tw = OpenDict("TWVariants.ocd2");
  auto twRev = OpenDict("TWVariantsRev.ocd2");
  // OpenCC's traditional forms follow its own standard (爲, 衆); Big5 holds
  // the Taiwan forms (為, 眾), so each candidate is tried in its Taiwan form
  // first.
  auto traditional = [&](const std::string &u) {
    std::vector<std::string> out;
    for (const std::string &c : Candidates(*st, u)) {
      for (const std::string &t : Candidates(*tw, c))
        out.push_back(t);
      out.push_back(c);
    }
    return out;
  };
  auto simplified = [&](const std::string &u) {
    std::vector<std::string> out = Candidates(*ts, u);
    for (const std::string &v : Candidates(*twRev, u))
      for (const std::string &s : Candidates(*ts, v))
        out.push_back(s);
    return out;
  };
  auto ownForm = [&](const std::string &u) {
    std::vector<std::string> forms = Candidates(*ts, u);
    return !forms.empty() && forms.front() == u;
  };
  std::map<std::string, int> counts;

  // GB2312 grid -> Big5.
  std::vector<unsigned> gb(13001, kBlank);
  for (unsigned lead = 0xA1; lead <= 0xF7; ++lead)
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      unsigned k = (lead - 0xA1) * 94 + (trail - 0xA1);
      unsigned code = (lead << 8) | trail;
      if (code >= 0xD7FA && code <= 0xD7FE) {
        gb[k] = 0x9657 + (code - 0xD7FA);
        ++counts["gb unassigned D7FA-D7FE"];
        continue;
      }
      std::string u = Decode("GB2312", code);
      if (u.empty()) {
        ++counts["gb unassigned"];
        continue;
      }
      unsigned value = 0;
      // The first traditional form that differs from the character and that
      // Big5 holds; a character that is its own first traditional form keeps
      // itself where Big5 holds it (挨, not 捱), else takes any other form
      // Big5 holds. A few characters follow the old tables' choice instead.
      std::vector<std::string> forms = traditional(u);
      if (auto o = kOldChoices.find(Convert("GB18030", "UTF-8", u)); o != kOldChoices.end())
        forms.insert(forms.begin(), Convert("UTF-8", "GB18030", o->second));
      if (!forms.empty() && forms.front() != u)
        for (const std::string &f : forms)
          if (f != u && (value = Encode("CP950", f)) != 0)
            break;
      if (value == 0 && Encode("CP950", u) == 0) {
        // OpenCC counts 着 and 幺 as traditional already; their Taiwan forms
        // 著 and 么 are the Big5 characters.
        for (const std::string &t : Candidates(*tw, u))
          forms.push_back(t);
        for (const std::string &f : forms)
          if (f != u && (value = Encode("CP950", f)) != 0)
            break;
      }
      if (value != 0) {
        gb[k] = value;
        ++counts["gb traditional form"];
        continue;
      }
      if ((value = Encode("CP950", u)) != 0) {
        gb[k] = value;
        ++counts["gb same character"];
        continue;
      }
      if (auto near = kNearSymbols.find(Convert("GB18030", "UTF-8", u));
          near != kNearSymbols.end() && (value = Encode("CP950", Convert("UTF-8", "GB18030", near->second)))) {
        gb[k] = value;
        ++counts["gb near symbol"];
        continue;
      }
      if (IsIdeograph(u)) {
        for (const std::string &c : traditional(u))
          if ((value = Encode("BIG5-HKSCS", c)) != 0)
            break;
        if (value == 0)
          value = Encode("BIG5-HKSCS", u);
      }
      // Only supplement codes below the Big5 rows: a code in rows 0xA1 and up
      // would land on a Big5 glyph of another character.
      if (value != 0 && (value >> 8) < 0xA1) {
        gb[k] = value;
        ++counts["gb hong kong supplement"];
        continue;
      }
      ++counts["gb no counterpart"];
    }
  // The one exception pair keeps another character's code in its own slot
  // and converts through slot 13000, blank until a patch line sets it.
  gb[(0xDE - 0xA1) * 94 + (0xB9 - 0xA1)] = 0xB943;
  // The ideographic space has no counterpart: converted text shows blanks.
  gb[0] = kBlank;

  // Big5 grid -> GB.
  std::vector<unsigned> big5(14758, kBlank);
  for (unsigned k = 0; k < 14758; ++k) {
    unsigned lead = 0xA1 + k / 157;
    unsigned c = k % 157;
    unsigned trail = c < 63 ? 0x40 + c : 0xA1 + (c - 63);
    unsigned code = (lead << 8) | trail;
    std::string u = Decode("CP950", code);
    if (u.empty()) {
      ++counts["big5 no counterpart"];
      continue;
    }
    // GB2312 before GBK, and in each the simplified form before the
    // character's own form; a character whose first simplified form is itself
    // (覆, 瞭, 藉: simplified text writes them too) keeps it where GBK holds
    // it, as the whole-text converter does.
    struct Try {
      const char *codePage;
      bool simplifiedForm;
      const char *count;
    };
    static constexpr Try kTries[] = {{"GB2312", true, "big5 simplified form"},
                                     {"GB2312", false, "big5 same in GB2312"},
                                     {"CP936", true, "big5 simplified form in GBK"},
                                     {"CP936", false, "big5 own form in GBK"}};
    unsigned value = 0;
    const char *found = "big5 no counterpart";
    for (const Try &t : kTries) {
      if (t.simplifiedForm) {
        if (ownForm(u))
          continue;
        for (const std::string &s : simplified(u))
          if (s != u && (value = Encode(t.codePage, s)) != 0)
            break;
      } else {
        value = Encode(t.codePage, u);
      }
      if (value != 0) {
        big5[k] = value;
        found = t.count;
        break;
      }
    }
    ++counts[found];
  }

  std::printf("// Generated by tools/mkcharset from the system's code pages and OpenCC's\n"
              "// character dictionaries. Do not edit by hand.\n"
              "#include <cstdint>\n\nnamespace zu {\n\n");
  Print("kBuiltinGbToBig5", gb);
  Print("kBuiltinBig5ToGb", big5);
  std::printf("} // namespace zu\n");
  for (auto &[name, n] : counts)
    std::fprintf(stderr, "%-32s %d\n", name.c_str(), n);
  return 0;
}
