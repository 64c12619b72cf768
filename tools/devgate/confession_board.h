// The matchmaker's confession board as the server keeps it for a session
// (confession_board.cpp). A confession letter is posted in two requests:
// the notice of the posting (49/170/2/1), then the letter itself as a mail
// (55), which the mail feature delivers and hands on here.
#pragma once

#include <string>

#include "devgate/feature.h"

namespace devgate {

// Whether the mail that came now is a posted confession letter: the notice
// of a posting came before it (the notice is used up).
bool TakeConfessionNotice(Session &s);
// Whether the board takes the letter to `addressee` from the own
// character (the letter item and the fee carried, no letter of its own
// on the board yet, someone else addressed). A refused letter is told to
// the writer and goes nowhere.
bool ConfessionAccepted(Session &s, const std::string &addressee);
// Puts the letter, whose mail went out to `addressee`, on the board: the
// letter item and the fee are taken, and the board's ranking and list go
// to the client again with the new letter in them. `text` is the mail's
// text: the title in its 30 bytes, then the body and the mail's stamp.
void PublishConfession(Session &s, const std::string &addressee, const std::string &text);

} // namespace devgate
