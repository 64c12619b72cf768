#include "features/social/trav_childmenu.h"

namespace zu {

std::unique_ptr<TRav_ChildMenu> Rav_ChildMenu;

} // namespace zu
