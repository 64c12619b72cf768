#include "world/role/zu_role_stallstate.h"

namespace zu {

TOwnStallState zu_OwnStall;

} // namespace zu
