/*
 * Loads the client's ini settings into global variables and writes the text mode back. Each reader
 * leaves its globals untouched when its file is missing, so at start the initial values below act
 * as the defaults. Once the file exists, a missing key sets its global to the default given in the
 * call, which is why those defaults repeat the initial values.
 */
#include "data/settings/config.h"

#include <utility>

#include "base/pstring.h"
#include "data/tables/text_files.h"
#include "net/net_settings.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "res/zu_file.h"
#include "text/textmode.h"

namespace zu {

int32_t LanguageType = 0;
uint8_t Sp_Wugon_Open = 0;
int32_t Sp_Wugon_ProcessTime = 0;
uint8_t GmToolsEnabled = 0;
int32_t Test_KongFuId = 0;
int32_t Test_KongFuFSPLV = 0;
std::string TransferPassword = DefaultTransferPassword;
std::string PaymentAddress = DefaultPaymentAddress;
std::string LauncherToken = DefaultLauncherToken;
uint8_t GmMonitorFile = 0;
int32_t NineInnerOptionsRoleId = 1069;
uint8_t DebugFlag = 0;
uint8_t DebugOption = 0;
std::vector<int32_t> DebugRoleIds;

// The text "12, x,,-3,7" gives 12 and 7: a piece that is no number falls back to -1, and only ids
// above 0 are kept, in their order and with duplicates.
std::vector<int32_t> ParseRoleIdList(const std::string &text) {
  std::vector<int32_t> ids;
  std::size_t start = 0;
  // When no comma is left, end becomes the text's size and start moves one past it, which ends the
  // loop.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string item = Trim(text.substr(start, end - start));
    const int32_t id = StrToIntDef(item, -1);
    if (!item.empty() && id > 0)
      ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

std::string DataRootFolder() { return DataRoot.empty() ? ClientFolder() : DataRoot; }

std::string VersionIniPath() { return DataRootFolder() + "version\\RKHSVer.ini"; }
std::string GameSettingIniPath() { return ClientFolder() + "GameSetting.ini"; }
std::string SettingIniPath() { return InCurrentFolder("setting\\Setting.ini"); }

void ReadVersionIni() {
  if (!FileExists(VersionIniPath()))
    return;
  TIniFile ini(VersionIniPath());
  LanguageType = ini.ReadInteger("LanguageType", "Type", 0);
}

void ReadGameSettingIni() {
  const std::string path = GameSettingIniPath();
  // A missing file is made at the end of a run that started (see
  // WriteGameSettingIni): a start-up that stops leaves the folder as it was.
  if (FileExists(path)) {
    TIniFile ini(path);
    TextMode = NormalTextMode(ini.ReadInteger("ChineseTranslate", "ChineseType", 0));
  }
}

bool WriteIniInteger(const std::string &file, const std::string &section, const std::string &key, int32_t value) {
  if (!FileExists(file))
    return false;
  TIniFile ini(file);
  return ini.WriteInteger(section, key, value);
}

void WriteGameSettingIni() {
  const std::string path = GameSettingIniPath();
  // WriteIniInteger refuses a missing file, so an empty one has to be made first; SaveTextMode
  // skips this step and then writes nothing.
  if (!FileExists(path))
    WriteWholeFile(path, "");
  WriteIniInteger(path, "ChineseTranslate", "ChineseType", TextMode);
}

void SaveTextMode(int32_t mode) { WriteIniInteger(GameSettingIniPath(), "ChineseTranslate", "ChineseType", mode); }

void ReadSettingIni() {
  const std::string path = SettingIniPath();
  if (!FileExists(path))
    return;
  TIniFile ini(path);
  // Only the low byte counts: 257 reads as 1 and 256 as 0.
  Sp_Wugon_Open = static_cast<uint8_t>(ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0) & 0xFF);
  // Multiplied in 64 bits because the result can pass the int32_t range: 2147483 becomes
  // 2147483000, while 2147484 would give 2147484000 and is stored as 0.
  const int64_t ms = int64_t{ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0)} * 1000;
  Sp_Wugon_ProcessTime = std::in_range<int32_t>(ms) ? static_cast<int32_t>(ms) : 0;
  Test_KongFuId = ini.ReadInteger("KongFuId", "Test_KongFuId", 0);
  Test_KongFuFSPLV = ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", 0);
  GmToolsEnabled = ini.ReadInteger("GmTools", "Enabled", 0) != 0 ? 1 : 0;
  LauncherToken = ini.ReadString("Launcher", "Token", DefaultLauncherToken);
  TransferPassword = ini.ReadString("Transfer", "Password", DefaultTransferPassword);
  PaymentAddress = ini.ReadString("Payment", "Address", DefaultPaymentAddress);
  GmMonitorFile = ini.ReadInteger("GmTools", "MonitorFile", 0) != 0 ? 1 : 0;
  NineInnerOptionsRoleId = ini.ReadInteger("Battle", "NineOptionsRoleId", 1069);
  DebugFlag = ini.ReadInteger("Debug", "Flag", 0) != 0 ? 1 : 0;
  DebugOption = ini.ReadInteger("Debug", "Option", 0) != 0 ? 1 : 0;
  DebugRoleIds = ParseRoleIdList(ini.ReadString("Debug", "RoleIds", ""));
  // The value passes through the reader as a signed number and the cast restores its 32 bits, so
  // -1 in the file becomes 4294967295. The default comes from a fresh TNetSettings, not from the
  // current one, so a reload without the key returns to it.
  NetSettings.challengeAnswer = static_cast<uint32_t>(
      ini.ReadInteger("Gateway", "ChallengeAnswer", static_cast<int32_t>(TNetSettings{}.challengeAnswer)));
  NetSettings.clientCode = ini.ReadString("Gateway", "ClientCode", TNetSettings{}.clientCode);
}

} // namespace zu
