// The sample pictures of the mail windows (mailbox, reading and writing
// windows, the saved-mail button) and of the organisation's rank chart,
// rules, rule editor and member dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zu::mkdata {

// The pictures by name, both the plain and the simplified ("s") keys.
std::vector<std::pair<std::string, std::string>> MailAndOrgPictures();

} // namespace zu::mkdata
