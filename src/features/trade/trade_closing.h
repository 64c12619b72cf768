// What a field battle closes of the bank, the claim bag and the auction
// house.
#pragma once

namespace zu {

// Closes the bank operation and the claim window, each on its own so that
// a failure in one still lets the battle start, then the auction house
// ("PK中..玩家拍卖物品不会遗失.." first). True when the auction house was open.
bool CloseTradeForBattle();

} // namespace zu
