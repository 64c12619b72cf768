// What the ships, the sea and the carts add to the window manager and the
// cursor: the ship panel's keys and talk target, the clicks on ships, forts
// and carts, steering, the gun cursor, throws and the boarding invitation.
#pragma once

namespace zu {

struct GuiGameHooks;
// Installs the hooks; call after the general world-object click and talk
// target are set, which these extend.
void BindSeaHooks(GuiGameHooks &h);

} // namespace zu
