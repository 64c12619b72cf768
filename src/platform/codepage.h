// Code pages at the operating system's edge. Inside the client every text is
// GBK (code page 936); this layer converts between GBK, Big5 (code page 950),
// UTF-16 and UTF-8, and maps Chinese text between its simplified and
// traditional forms, standing in for MultiByteToWideChar, WideCharToMultiByte
// and LCMapStringA.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

inline constexpr int CP_GBK = 936;
inline constexpr int CP_BIG5 = 950;
inline constexpr int CP_UTF8 = 65001;

// Locale ids of the Chinese locales the client asks about.
inline constexpr uint32_t LOCALE_CHINESE_PRC = 0x0804;
inline constexpr uint32_t LOCALE_CHINESE_TAIWAN = 0x0404;
inline constexpr uint32_t LOCALE_ENGLISH_US = 1033;

// Text in code page `codePage` (936, 950 or 65001) to UTF-16. A byte sequence
// the code page does not know becomes U+FFFD; the conversion never fails.
std::u16string MultiByteToWide(int codePage, std::string_view text);

// UTF-16 to code page `codePage`. A character the code page lacks becomes
// `defaultChar` (the system's default character is '?'); `usedDefault`, when
// given, tells whether that happened.
std::string WideToMultiByte(int codePage, std::u16string_view text, char defaultChar = '?',
                            bool *usedDefault = nullptr);

// Bytes of one code page to another through UTF-16, with the rules above.
std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage);

// The two conversions the platform layer needs at every edge (file names,
// window titles, typed text, clipboard).
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// An argument of the client's command line in GBK. The system hands it over
// in UTF-8 (an account or password typed in Chinese); an argument that is
// not well-formed UTF-8 is taken to be GBK already and kept as it is.
std::string CommandLineArgToGbk(std::string_view arg);

// LCMapStringA with LCMAP_SIMPLIFIED_CHINESE or LCMAP_TRADITIONAL_CHINESE on
// locale 0x0804: GBK text in, GBK text out, simplified characters replaced by
// their traditional forms (or the reverse). A character whose other form GBK
// cannot hold is left as it was. The text ends at its first 0 byte, as the
// system call read it.
enum class ChineseForm { Simplified, Traditional };
std::string MapChineseForm(std::string_view gbk, ChineseForm form);

// Simplified <-> traditional on UTF-8 text (phrase-aware), for the callers
// that already hold Unicode text.
std::string MapChineseFormUtf8(std::string_view utf8, ChineseForm form);

// The thread locale of the process as a Windows locale id (primary language in
// the low 10 bits, sublanguage in the next 6). The platform layer hands and
// takes every text as GBK (code page 936), whatever the Linux locale, so the
// system it stands for is always Simplified Chinese: 0x0804.
uint32_t SystemLocaleId();
// Tests fix the answer; 0 returns to the environment's.
void SetSystemLocaleIdForTesting(uint32_t id);

} // namespace zu
