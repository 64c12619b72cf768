// The martial-art learning window.
// TODO(TRav_StudyWugon): the request builder asks whether it is open and
// the learning result goes to it; the window itself is not built, so
// nothing creates it yet.
#pragma once

#include <memory>
#include <string>

namespace zu {

class TRav_StudyWugon {
public:
  // The learning result (five fields, each followed by "@"): the own
  // character takes it (the window's lists are not built yet).
  void ApplyStudyResult(const std::string &text);
  std::string lastResult;
};

extern std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;

} // namespace zu
