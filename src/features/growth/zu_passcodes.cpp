/*
 * Looks up four-character codes by number and takes part in a short exchange with the server about
 * them. HandlePassCodeMessage stores the number asked in PassCodeNumber and opens the entry window
 * with CheckPassCode as its callback. The callback looks the code up again from that shared
 * number, so a later question also changes what an answer is compared with.
 */
#include "features/growth/zu_passcodes.h"

#include <vector>

#include "data/settings/config.h"
#include "data/tables/zu_datafile.h"
#include "features/growth/trav_studywugon.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "items/windows/thob_passform.h"
#include "net/zu_commute.h"
#include "net/zu_payload.h"

namespace zu {

uint16_t PassCodeNumber = 0;

namespace {

constexpr int32_t kRows = 100, kColumns = 100, kCodeBytes = 4;
constexpr std::size_t kTableBytes = static_cast<std::size_t>(kRows) * kColumns * kCodeBytes;
constexpr uint8_t kAskCode = 1, kVerdict = 2, kNewCode = 3;

std::string &PassCodeTable() {
  static std::string table;
  return table;
}

// The size alone tells the state, because LoadPassCodesFrom leaves the table either empty or
// exactly 40000 bytes long.
bool PassCodesLoaded() { return PassCodeTable().size() == kTableBytes; }

// Letters and digits only: anything else is not a code of the table.
bool IsCodeChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Without a connection object the request is dropped silently, and CheckPassCode still reports the
// answer as taken.
void QueuePassRequest(const std::string &bytes) {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string("\x31\xAB", 2) + bytes);
}

void CloseLearningWindow() { Rav_StudyWugon.reset(); }

} // namespace

void LoadPassCodesFrom(const std::string &bytes) {
  PassCodeTable().clear();
  if (bytes.size() >= kTableBytes)
    PassCodeTable() = bytes.substr(0, kTableBytes);
}

void LoadPassCodes(const std::string &dataRoot) {
  LoadPassCodesFrom(ReadDataFile(dataRoot, "dat\\PassCode.dat").value_or(std::string()));
}

bool PassCodeNumberValid(uint16_t number) {
  const int32_t row = number >> 8, column = number & 0xFF;
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

std::string PassCodeOf(uint16_t number) {
  if (!PassCodeNumberValid(number) || !PassCodesLoaded())
    return {};
  // Number 515 is 0x0203, so row 2 and column 3: ((2 - 1) * 100 + 3 - 1) * 4 gives byte 408.
  const std::size_t at = ((static_cast<std::size_t>(number >> 8) - 1) * kColumns + (number & 0xFF) - 1) * kCodeBytes;
  std::string code = PassCodeTable().substr(at, kCodeBytes);
  for (char c : code)
    if (!IsCodeChar(c))
      return {};
  return code;
}

bool CheckPassCode(bool ok, bool last, const std::string &text) {
  if (!ok)
    return false;
  const std::string code = PassCodeOf(PassCodeNumber);
  // Without the code at hand the server alone judges the answer.
  if (code.empty() || text == code) {
    QueuePassRequest(std::string(1, '\x02') + text.substr(0, kCodeBytes));
    return true;
  }
  SystemNote("密码输入错误,请注意大小写...");
  if (last && Rav_StudyWugon)
    CloseLearningWindow();
  return false;
}

void HandlePassCodeMessage(const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case kAskCode: {
    PassCodeNumber = PayloadU16(p, 1);
    THob_PassForm &form = EnsurePassForm();
    if (!PassCodeNumberValid(PassCodeNumber))
      return;
    // The table is read at the first valid question, and again at each later one for as long as it
    // stays unloaded.
    if (!PassCodesLoaded())
      LoadPassCodes(DataRootFolder());
    form.Ask("请输入通关密码", PassCodeOf(PassCodeNumber), CheckPassCode, 1, 3);
    if (zu_Cursor)
      zu_Cursor->SetCommandMode(false);
    return;
  }
  case kVerdict:
    // Any verdict other than 1 counts as a rejection.
    if (PayloadU8(p, 1) != 1) {
      SystemNote("密码错误");
      CloseLearningWindow();
    }
    return;
  case kNewCode:
    QueuePassRequest(std::string(1, '\x01'));
    return;
  default:
    return;
  }
}

} // namespace zu
