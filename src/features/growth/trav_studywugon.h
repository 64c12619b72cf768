// The martial-art learning window.
// TODO(TRav_StudyWugon): the request builder only asks whether it is open.
#pragma once

#include <memory>

namespace zu {

class TRav_StudyWugon {};

extern std::unique_ptr<TRav_StudyWugon> Rav_StudyWugon;

} // namespace zu
