// The item uses (request 11) that a feature of the sample gateway answers
// itself instead of the plain use: own_items.cpp's one handler of request 11
// asks each of them first, so no answer depends on the order in which the
// files register.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/feature.h"

namespace devgate {

// A slot ticket used at the slot keeper's machine by a "ticketlaba" account:
// the ticket is spent and the won item named (amusement.cpp). False for
// every other use.
bool SlotTicketUsed(Session &s, Request &r);
// A portable stall's item used by a "stall" account: the client opens the
// stall's stocking window, and the item stays in the bag (stalls.cpp).
bool StallItemUsed(Session &s, Request &r);
// A portable logistics centre (58519) or escort agency (58518) used: the
// client opens its menu, and the item, a lasting service, stays in the bag
// (bank_claims.cpp).
bool PortableServiceUsed(Session &s, Request &r);

// A sample item's name in the sample item table; "物品" for an id it lacks.
std::string SampleItemName(uint16_t id);

} // namespace devgate
