#include "features/social/trav_myfactionmember.h"

namespace zu {

std::unique_ptr<TRav_MyFactionMember> Rav_MyFactionMember;

} // namespace zu
