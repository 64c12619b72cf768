// The choice lists of the shared list window: a kind number fixes the
// window's place, picture, title and rows and the handler of a pick. Most
// picks ask a yes/no question and then send one request.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Every caller passes flag 0; any other flag, kind 0, 30, 31 and kinds above
// 46 show nothing. A payload too short for a kind's fixed reading raises
// ERangeError before the list shows; record lists stop at the last whole
// record. Opening a kind while a list shows replaces that list.
void OpenChoiceListByKind(uint8_t flag, uint8_t kind, const std::string &payload);

// The small lists of the command menu: spar mode (2004), the porter's
// storage mode (2033) and the inlay mode (2035).
void OpenSparModeList();
void OpenPorterStorageList();
void OpenInlayModeList();

} // namespace zu
