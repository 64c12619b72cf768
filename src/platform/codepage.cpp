#include "platform/codepage.h"

#include <opencc/opencc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zu {

namespace {

const char *IconvName(int codePage) {
  switch (codePage) {
  case CP_GBK:
    return "CP936";
  case CP_BIG5:
    return "CP950";
  case CP_UTF8:
    return "UTF-8";
  default:
    throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
  }
}

// One iconv descriptor per direction, opened on first use and kept for the
// thread's life (the lottery worker may convert too, hence per thread).
class IconvCache {
public:
  ~IconvCache() {
    for (auto &[key, cd] : open_)
      iconv_close(cd);
  }
  // The names are the literals of this file, so a key of views needs no
  // copies on every conversion.
  iconv_t get(const char *to, const char *from) {
    const auto key = std::make_pair(std::string_view(to), std::string_view(from));
    auto it = open_.find(key);
    if (it != open_.end()) {
      iconv(it->second, nullptr, nullptr, nullptr, nullptr); // reset shift state
      return it->second;
    }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv_open(") + to + ", " + from + ") failed");
    open_.emplace(key, cd);
    return cd;
  }

private:
  std::map<std::pair<std::string_view, std::string_view>, iconv_t> open_;
};

iconv_t Descriptor(const char *to, const char *from) {
  thread_local IconvCache cache;
  return cache.get(to, from);
}

// Runs iconv over the whole input. `onBadInput` is called when the input at
// `in` cannot be converted; it appends a replacement to the output and
// returns how many input bytes to skip.
template <typename OnBad> std::string RunIconv(iconv_t cd, const char *data, std::size_t size, OnBad onBadInput) {
  std::string out;
  out.resize(size * 2 + 16);
  char *in = const_cast<char *>(data);
  std::size_t inLeft = size;
  std::size_t used = 0;
  while (inLeft > 0) {
    char *dst = out.data() + used;
    std::size_t dstLeft = out.size() - used;
    std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    used = out.size() - dstLeft;
    if (r != static_cast<std::size_t>(-1))
      break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on.
    out.resize(used);
    std::size_t skip = onBadInput(out, reinterpret_cast<const unsigned char *>(in), inLeft);
    if (skip > inLeft)
      skip = inLeft;
    in += skip;
    inLeft -= skip;
    used = out.size();
    if (out.size() < used + inLeft * 2 + 16)
      out.resize(used + inLeft * 2 + 16);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(used);
  return out;
}

std::u16string FromUtf16LE(const std::string &bytes) {
  std::u16string s(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return s;
}

std::string ToUtf16LE(std::u16string_view s) {
  std::string b(s.size() * 2, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) {
    b[2 * i] = static_cast<char>(s[i] & 0xFF);
    b[2 * i + 1] = static_cast<char>(s[i] >> 8);
  }
  return b;
}

std::atomic<uint32_t> g_localeOverride{0};

// The simplified/traditional converters of OpenCC, opened once.
class ChineseMapper {
public:
  static ChineseMapper &instance() {
    static ChineseMapper m;
    return m;
  }
  std::string convert(std::string_view utf8, ChineseForm form) {
    opencc_t cc = form == ChineseForm::Traditional ? s2t_ : t2s_;
    if (cc == reinterpret_cast<opencc_t>(-1) || utf8.empty())
      return std::string(utf8);
    std::lock_guard<std::mutex> lock(mutex_);
    char *r = opencc_convert_utf8(cc, utf8.data(), utf8.size());
    if (!r)
      return std::string(utf8);
    std::string out(r);
    opencc_convert_utf8_free(r);
    return out;
  }

private:
  ChineseMapper() {
    s2t_ = open("s2t.json");
    t2s_ = open("t2s.json");
  }
  ~ChineseMapper() {
    if (s2t_ != reinterpret_cast<opencc_t>(-1))
      opencc_close(s2t_);
    if (t2s_ != reinterpret_cast<opencc_t>(-1))
      opencc_close(t2s_);
  }
  static opencc_t open(const char *config) {
    opencc_t cc = opencc_open(config);
    if (cc == reinterpret_cast<opencc_t>(-1))
      cc = opencc_open((std::string("/usr/share/opencc/") + config).c_str());
    return cc;
  }
  opencc_t s2t_;
  opencc_t t2s_;
  std::mutex mutex_;
};

} // namespace

namespace {

// One character (one or two bytes) of a text whose whole mapping GBK cannot
// hold: its mapping where GBK holds that, else its own bytes. A character
// alone always maps the same way, so each thread keeps the answers (at most
// one per form and byte pair): a line with one stray byte asked the
// converter once for each of its characters, every time it was shown.
std::string MapOneCharacter(std::string_view one, ChineseForm form) {
  thread_local std::unordered_map<uint32_t, std::string> known;
  uint32_t key = static_cast<unsigned char>(one[0]);
  if (one.size() == 2)
    key = 0x10000u | key << 8 | static_cast<unsigned char>(one[1]);
  if (form == ChineseForm::Traditional)
    key |= 0x20000u;
  auto it = known.find(key);
  if (it != known.end())
    return it->second;
  std::string m = MapChineseFormUtf8(GbkToUtf8(one), form);
  bool lost = false;
  std::string g = WideToMultiByte(CP_GBK, MultiByteToWide(CP_UTF8, m), '?', &lost);
  return known.emplace(key, lost ? std::string(one) : std::move(g)).first->second;
}

} // namespace

std::u16string MultiByteToWide(int codePage, std::string_view text) {
  iconv_t cd = Descriptor("UTF-16LE", IconvName(codePage));
  std::string bytes = RunIconv(cd, text.data(), text.size(), [](std::string &out, const unsigned char *, std::size_t) {
    out.push_back(static_cast<char>(0xFD));
    out.push_back(static_cast<char>(0xFF));
    return std::size_t{1};
  });
  return FromUtf16LE(bytes);
}

std::string WideToMultiByte(int codePage, std::u16string_view text, char defaultChar, bool *usedDefault) {
  if (usedDefault)
    *usedDefault = false;
  std::string units = ToUtf16LE(text);
  iconv_t cd = Descriptor(IconvName(codePage), "UTF-16LE");
  return RunIconv(cd, units.data(), units.size(),
                  [&](std::string &out, const unsigned char *in, std::size_t left) -> std::size_t {
                    if (usedDefault)
                      *usedDefault = true;
                    out.push_back(defaultChar);
                    if (left < 2)
                      return left;
                    unsigned unit = in[0] | (in[1] << 8);
                    // A surrogate pair is one character.
                    if (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) {
                      unsigned next = in[2] | (in[3] << 8);
                      if (next >= 0xDC00 && next <= 0xDFFF)
                        return 4;
                    }
                    return 2;
                  });
}

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage) {
  if (fromCodePage == toCodePage)
    return std::string(text);
  return WideToMultiByte(toCodePage, MultiByteToWide(fromCodePage, text));
}

std::string GbkToUtf8(std::string_view gbk) { return ConvertCodePage(gbk, CP_GBK, CP_UTF8); }
std::string Utf8ToGbk(std::string_view utf8) { return ConvertCodePage(utf8, CP_UTF8, CP_GBK); }

namespace {

// Well-formed UTF-8 with at least one multi-byte character (shortest forms,
// no surrogates, nothing past U+10FFFF).
bool IsMultiByteUtf8(std::string_view s) {
  bool multi = false;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    std::size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n > s.size())
      return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<uint8_t>(s[i + k]);
      if ((t & 0xC0) != 0x80)
        return false;
      cp = cp << 6 | (t & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    multi = true;
    i += n;
  }
  return multi;
}

} // namespace

std::string CommandLineArgToGbk(std::string_view arg) {
  return IsMultiByteUtf8(arg) ? Utf8ToGbk(arg) : std::string(arg);
}

std::string MapChineseFormUtf8(std::string_view utf8, ChineseForm form) {
  return ChineseMapper::instance().convert(utf8, form);
}

std::string MapChineseForm(std::string_view gbk, ChineseForm form) {
  std::size_t end = gbk.find('\0');
  if (end != std::string_view::npos)
    gbk = gbk.substr(0, end);
  if (gbk.empty())
    return {};
  // Character by character, so that a mapped character GBK cannot hold keeps
  // its original bytes instead of becoming '?'.
  std::u16string wide = MultiByteToWide(CP_GBK, gbk);
  std::string utf8 = WideToMultiByte(CP_UTF8, wide);
  std::string mapped = MapChineseFormUtf8(utf8, form);
  bool lost = false;
  std::string result = WideToMultiByte(CP_GBK, MultiByteToWide(CP_UTF8, mapped), '?', &lost);
  if (!lost)
    return result;
  std::string out;
  std::size_t i = 0;
  while (i < gbk.size()) {
    std::size_t n = (static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size()) ? 2 : 1;
    out += MapOneCharacter(gbk.substr(i, n), form);
    i += n;
  }
  return out;
}

uint32_t SystemLocaleId() {
  uint32_t o = g_localeOverride.load();
  if (o != 0)
    return o;
  // Every text crosses the system's edge here as GBK (typed characters,
  // window titles, message boxes, file names), whatever the Linux locale:
  // the system the client sees is a Simplified Chinese one. A locale that
  // said otherwise would have typed GBK read again as Big5.
  return LOCALE_CHINESE_PRC;
}

void SetSystemLocaleIdForTesting(uint32_t id) { g_localeOverride.store(id); }

} // namespace zu
