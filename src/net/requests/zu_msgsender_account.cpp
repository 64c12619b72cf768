/*
 * Queues request 1 with a name and an identity number, both passed through StripBlanksLower first.
 */
#include "net/requests/zu_msgsender_account.h"

#include "net/nettext.h"
#include "net/requests/zu_msgsender_req.h"

namespace zu {

using msgreq::Request;

void SendRealNameRegistration(const std::string &name, const std::string &idNumber) {
  Request(1, {1}).str16(StripBlanksLower(name)).str16(StripBlanksLower(idNumber)).queue();
}

} // namespace zu
