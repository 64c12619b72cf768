#include "features/social/tty_textinputform.h"

#include <algorithm>

#include "net/zu_msgsender.h"

namespace zu {

void OrgDissolveAnswer(bool ok, std::string &password) {
  if (ok && zu_MsgSender)
    zu_MsgSender->SendOrgMergeAnswer(password);
  std::fill(password.begin(), password.end(), '\0');
  password.clear();
}

} // namespace zu
