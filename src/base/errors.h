// The client's exception types. The Pascal run-time raised these; where the
// game code "raises an error" it throws one of them, and only the places that
// swallowed errors before (the message loop, each dispatched message, stage
// transitions) catch them.
#pragma once

#include <stdexcept>
#include <string>

namespace zu {

// Base of every error the client raises on purpose.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string &msg) : std::runtime_error(msg) {}
};

// An index outside an array or a value that does not fit its field.
class ERangeError : public Exception {
public:
  explicit ERangeError(const std::string &msg = "Range check error") : Exception(msg) {}
};

// Integer arithmetic that overflowed its type.
class EIntOverflow : public Exception {
public:
  explicit EIntOverflow(const std::string &msg = "Integer overflow") : Exception(msg) {}
};

// A text that should have been a number, date or other value and was not.
class EConvertError : public Exception {
public:
  explicit EConvertError(const std::string &msg) : Exception(msg) {}
};

// A file that could not be opened, read or written.
class EInOutError : public Exception {
public:
  explicit EInOutError(const std::string &msg) : Exception(msg) {}
};

// Data from a file or the server that breaks its own format.
class EFormatError : public Exception {
public:
  explicit EFormatError(const std::string &msg) : Exception(msg) {}
};

// A silent abort of the current operation (Pascal's Abort).
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

} // namespace zu
