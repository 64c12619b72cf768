// The sub-code dispatchers of the sub-coded server messages. Each takes the
// stage controller and the payload after the message id; it reads the
// sub-code byte and hands the rest to one handler per sub-code, written
// (stage controller, payload) or, for a handler of several sub-codes,
// (stage controller, sub-code, payload), reading through TPayloadReader
// (zu_payload_reader.h). A handler's range error ends only its own message.
//
// Adding a sub-code: one `case` line in the dispatcher's switch calling a
// function of the handler's own file.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

void DispatchMessage183(TStageHandlers &ctrl, const std::string &payload);
void DispatchMessage188(TStageHandlers &ctrl, const std::string &payload);
void DispatchMessage189(TStageHandlers &ctrl, const std::string &payload);

// A sub-code whose handler the client does not have: one line in the error
// log, and the message is dropped.
void LogUnhandledSubCode(int message, int subCode);

} // namespace zu
