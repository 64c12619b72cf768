// Sub-codes of messages 50, 184 and 188 for the event windows and the
// festival effects (zu_festival_messages.cpp); each answers false for a
// sub-code that is none of its own.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

// Message 184: gift bursts and quizzes.
bool HandleFestivalMessage184(uint8_t sub, const std::string &p);
// Message 188: the end of the lantern event.
bool HandleFestivalMessage188(uint8_t sub, const std::string &p);
// Message 50: the leader-contest pages of the choice popup, the quiz
// contest and the clan battle.
bool HandleEventWindowReply50(uint8_t sub, const std::string &p);

} // namespace zu
