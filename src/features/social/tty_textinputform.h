// The organisation prompts' answers: the password that dissolves the own
// organisation. (The organisation-name prompt with its drop-down, which the
// merge asks through, is not built yet.)
#pragma once

#include <string>

namespace zu {

// The answer of "欲解散组织请输入密码": on OK the typed password goes to the
// server (request 79, the byte 2, the text); Cancel sends nothing. The
// caller's copy of the password is overwritten afterwards.
void OrgDissolveAnswer(bool ok, std::string &password);

} // namespace zu
