// The large list window's background ("alf001"): the stable, the sea depot
// and the organisation member list draw their own titles and rows on it,
// over its opaque face.
#pragma once

#include <string>

namespace zu::mkdata {

std::string LargeListPanel();

} // namespace zu::mkdata
