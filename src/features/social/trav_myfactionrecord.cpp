#include "features/social/trav_myfactionrecord.h"

namespace zu {

std::unique_ptr<TRav_MyFactionRecord> Rav_MyFactionRecord;

} // namespace zu
