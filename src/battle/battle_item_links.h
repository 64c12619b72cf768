// What the field battle gives the item rules' links.
#pragma once

namespace zu {

// The running fight as the items read it, and the battle items they start.
void RegisterBattleItemLinks();

} // namespace zu
