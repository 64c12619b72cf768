// The stage controller's checks: the gateway address, names, forbidden
// words, and the data-file checksums the server asks for after a login.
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

std::string &ChecksumRoot() {
  static std::string root;
  return root;
}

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

bool Tzu_StageCtrl::IsBusyWindowOpen() const { return Rav_StudyWugon || ActiveStoreForm || ComChooseForm2Ref; }

// ---- data-file checksums ----

const char *const kChecksumFiles[17] = {"pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg",       "Dat\\NPc3.Dat",
                                        "Dat\\Item3.Dat",   "Dat\\Cmpnent.Dat",       "FightDat\\RandomTab.Dat",
                                        "rol\\beh.mrg",     "rol\\Lim.mrg",           "rol\\Rol.mrg",
                                        "rol\\Sce.mrg",     "rol\\Tlk.mrg",           "Dat\\NPc4.Dat",
                                        "Dat\\Item4.Dat",   "pic\\EvtMrg3.Mrg",       "pic\\NpcMrg3.Mrg",
                                        "Dat\\Effect.dat",  "Dat\\PlugIn_MoveMap.dat"};

void SetChecksumDataRoot(const std::string &root) { ChecksumRoot() = root; }

int32_t ChecksumBytes(std::string_view bytes, uint8_t mode) {
  // The sum wraps like a 32-bit register: a long file of one kind of byte
  // must not end the login with an overflow.
  uint32_t s = 0;
  if (mode > 2)
    return 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    uint32_t b = static_cast<uint8_t>(bytes[k]);
    uint32_t i = static_cast<uint32_t>(k % 8000) + 1; // numbered from 1 in each block
    switch (mode) {
    case 0:
      s += b & 0x0F;
      break;
    case 1:
      if (i % 2 == 1)
        s -= (b * 2) & 0xFF;
      else
        s += b;
      break;
    case 2:
      if (i % 3 == 0)
        s += b & 0x0F;
      else if (i % 3 == 1)
        s -= b & 0x0F;
      else
        s += (b * 2) & 0x0F;
      break;
    }
  }
  auto v = static_cast<int32_t>(s);
  return v < 0 ? static_cast<int32_t>(0u - s) : v;
}

int32_t FileChecksum(const std::string &path, uint8_t mode) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    return 0; // a missing file counts as an empty one
  return ChecksumBytes(bytes, mode);
}

std::string DataFileChecksums(uint8_t mode) {
  std::string out;
  for (const char *f : kChecksumFiles)
    PutI32LE(out, FileChecksum(ChecksumRoot() + f, mode));
  return out;
}

void Tzu_StageCtrl::OnContestList(const std::string &ids) {
  // Whole 32-bit role ids only; the list keeps at most 200.
  for (std::size_t at = 0; at + 4 <= ids.size() && contestListed.size() < kContestListMax; at += 4)
    contestListed.push_back(static_cast<int32_t>(GetU32LE(ids.data() + at)));
}

} // namespace zu
