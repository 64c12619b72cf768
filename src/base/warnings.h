// Narrow silencing of proven compiler false positives, one statement at a
// time, so that every build type compiles with warnings as errors.
#pragma once

// GCC 12 at -O3 reports -Wrestrict inside std::string when a short text is
// inserted into or put in front of a string: the compiler's own false
// positive (GCC bug 105651), fixed in later releases. Wrap the statement.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define LANYU_STRING_INSERT_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define LANYU_STRING_INSERT_END _Pragma("GCC diagnostic pop")
#else
#define LANYU_STRING_INSERT_BEGIN
#define LANYU_STRING_INSERT_END
#endif
