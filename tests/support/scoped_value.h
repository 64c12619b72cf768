// A process-wide value a test replaces for a while: the guard puts the new
// value in place and the earlier one back when it goes, however the test
// ends (a failed ASSERT or an exception included), so no later test finds
// the replacement or a pointer to a test's local object.
#pragma once

#include <utility>

namespace zu::test {

template <typename T> class ScopedValue {
public:
  ScopedValue(T &target, T value) : target_(target), saved_(std::move(target)) { target_ = std::move(value); }
  ~ScopedValue() { target_ = std::move(saved_); }
  ScopedValue(const ScopedValue &) = delete;
  ScopedValue &operator=(const ScopedValue &) = delete;

private:
  T &target_;
  T saved_;
};

} // namespace zu::test
