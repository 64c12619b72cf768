#include "world/role/zu_role_workstate.h"

namespace zu {

TRoleWork zu_RoleWork;

} // namespace zu
