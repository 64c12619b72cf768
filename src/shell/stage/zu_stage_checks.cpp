// The stage controller's checks: the gateway address, names, forbidden
// words and the contest list.
#include "platform/files.h"

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/dgl_dirtyword.h"
#include "features/growth/trav_studywugon.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_store.h"
#include "shell/login/zu_newroleform.h"
#include "shell/stage/zu_stage.h"
#include "text/typed_text.h"

namespace zu {

namespace {

// Splits at the first "." into the part before and the rest; no dot gives
// the whole text and an empty rest.
std::pair<std::string, std::string> SplitAtDot(const std::string &s) {
  auto dot = s.find('.');
  if (dot == std::string::npos)
    return {s, std::string()};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

} // namespace

bool IsLoopbackAddress(const std::string &address) {
  auto [first, rest] = SplitAtDot(address);
  auto second = SplitAtDot(rest).first;
  int32_t a = 0, b = 0;
  // Both numbers are always converted; a failure refuses the address.
  bool okA = TryStrToInt(first, a);
  bool okB = TryStrToInt(second, b);
  if (!okA || !okB)
    return true;
  return a == 127 && b == 0;
}

bool Tzu_StageCtrl::IsLoopbackGateway() const { return IsLoopbackAddress(gatewayAddress); }

bool Tzu_StageCtrl::IsAcceptableName(const std::string &text, TextCode code) const {
  // The text is judged in the code set it is in: converting a typed GBK name
  // as if it were Big5 would turn it into other characters before the checks.
  const std::string gbk = GbkFormOf(text, code);
  if (!RoleTextBasicRule(text))
    return false;
  if (Trim(gbk) == "系统")
    return false;
  if (!IsAcceptableText(text, code))
    return false;
  return !ContainsForbiddenWord(gbk);
}

bool Tzu_StageCtrl::NewRoleFormOpen() const { return zu_NewRoleForm != nullptr; }

void Tzu_StageCtrl::ResetNewRoleForm() {
  if (zu_NewRoleForm)
    zu_NewRoleForm->ResetAttributes();
}

bool Tzu_StageCtrl::IsBusyWindowOpen() const { return Rav_StudyWugon || ActiveStoreForm || ComChooseForm2Ref; }

void Tzu_StageCtrl::OnContestList(const std::string &ids) {
  // Whole 32-bit role ids only; the list keeps at most 200.
  for (std::size_t at = 0; at + 4 <= ids.size() && contestListed.size() < kContestListMax; at += 4)
    contestListed.push_back(static_cast<int32_t>(GetU32LE(ids.data() + at)));
}

} // namespace zu
