// The sample items of the book services and of weapon making: the binding
// book, twenty fragments, a secret and a treasured book, and the iron the
// weapon smith asks for.
#pragma once

#include <span>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

std::span<const ItemRecordFields> BookItemFields();

} // namespace zu::mkdata
