#include "world/zu_role.h"

namespace zu {

std::unique_ptr<Tzu_Role> zu_Role;

} // namespace zu
