// The sample pictures of the offline self-study window and the inner-elixir
// window: their backgrounds, the six elixir buttons and the strengthening
// marks. They join the item-window kit in pic\menu4.mrg.
#pragma once

#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

std::vector<test::MrgEntry> ItemWindowPictures();

} // namespace zu::mkdata
