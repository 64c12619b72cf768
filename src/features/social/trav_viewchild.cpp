#include "features/social/trav_viewchild.h"

namespace zu {

std::unique_ptr<TRav_ViewChild> Rav_ViewChild;

} // namespace zu
