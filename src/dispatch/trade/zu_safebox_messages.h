// The safe box, the porter storage and the storage boxes: the handlers of
// message 185's sub-codes 34..40 and of message 169's sub-codes 177..179.
// Each takes the payload after the sub-code.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// Message 185, sub-codes 34..40.
void HandleSafeBoxMessage(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);

// Message 169.
void ShowStorageBoxItems(TStageHandlers &ctrl, const std::string &payload);       // 177
void ApplyStorageBoxWithdrawal(TStageHandlers &ctrl, const std::string &payload); // 178
void ApplyStorageBoxDeposit(TStageHandlers &ctrl, const std::string &payload);    // 179

// The list line of a stored item: its name padded to 24, "x " and the count.
std::string StoredItemLine(const std::string &name, uint16_t count);

} // namespace zu
