// Hooks the Go, five-in-a-row, Chinese chess and mahjong tables into the
// mini-game host.
#pragma once

namespace zu {

void InstallTableGameHooks();

} // namespace zu
