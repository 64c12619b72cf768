#pragma once

namespace zu {

// The smithing, practice, repair and crafting windows a world opens, the
// valentine note and the express, guard and bank menus end with it: left
// to their globals they would stand registered in the next world a
// transfer enters.
void FreeServiceWindows();

} // namespace zu
