// The mercenary answers of message 183: the hire's result (1), the selected
// slot (4), the dismissal (5) and the action mode (6). Each handler receives
// the payload after the sub-code byte; a payload too short, or a slot or
// mode out of its range, changes nothing (ERangeError ends the handler).
#pragma once

#include <string>

namespace zu {

// 1: the result byte (1 hired) and the own money.
void OnMercenaryHireResult(const std::string &p);
// 4: the own character's selected slot (1..4, 0 none).
void OnMercenarySelected(const std::string &p);
// 5: the result byte (1 dismissed) and the dismissed slot (1..4).
void OnMercenaryDismissal(const std::string &p);
// 6: the result byte (1 changed) and the new action mode (0..7).
void OnMercenaryModeChange(const std::string &p);

} // namespace zu
