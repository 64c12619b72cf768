// The small configuration files beside the client: the language type
// (version\RKHSVer.ini), the text mode (GameSetting.ini) and the test
// switches (setting\Setting.ini). Missing files give the defaults; nothing is
// reported. Only the text mode is ever written back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

// version\RKHSVer.ini [LanguageType] Type: 2 selects the "_gat" agreement and
// login background.
extern int32_t LanguageType;

// setting\Setting.ini, read once at start:
extern uint8_t Sp_Wugon_Open;        // [SpWugon] Sp_Wugon_Open (low byte)
extern int32_t Sp_Wugon_ProcessTime; // [SpWugon] Sp_Wugon_ProcessTime, kept in ms
extern int32_t Test_KongFuId;        // [KongFuId] Test_KongFuId; used when above 0
extern int32_t Test_KongFuFSPLV;     // [KongFuFSPLV] Test_KongFuFSPLV; used when 0..255
// [GmTools] Enabled: the client-side game-master tools (0, the default, keeps
// them off even for a game master; the server decides what they may do).
extern uint8_t GmToolsEnabled;
// [GmTools] MonitorFile: the game master's monitoring may write inspected
// players' records to a file readable by the owner only (0, the default:
// never written).
extern uint8_t GmMonitorFile;
// [Payment] Address: the payment service's web address (scheme and host, no
// trailing slash). Addresses are built only with an https address; an empty
// or other one leaves them empty (shell/recharge/tqrcodemanager.h).
extern std::string PaymentAddress;
constexpr const char *DefaultPaymentAddress = "https://pay.example.com";
// [Launcher] Token: the launcher token the client expects after "-r"; its
// default is the token the launcher has always passed.
extern std::string LauncherToken;
constexpr const char *DefaultLauncherToken = "qmvt";
// [Gateway] ChallengeAnswer and [Gateway] ClientCode: the answers the server
// checks the client by (NetSettings, net/net_settings.h).

// [Battle] NineOptionsRoleId: the one role whose inner-power command offers
// nine options instead of seven (default 1069, the role it has always been).
extern int32_t NineInnerOptionsRoleId;
// [Debug] Flag and [Debug] Option: the client's debug flag and the main
// window's debug option (both 0 by default). With both on and the own
// fighter's id among [Debug] RoleIds (comma-separated, none by default) the
// battle receiver writes its debug lines into the general log under log\.
extern uint8_t DebugFlag;
extern uint8_t DebugOption;
extern std::vector<int32_t> DebugRoleIds;
// The ids of a comma-separated list; entries that are no number are skipped.
std::vector<int32_t> ParseRoleIdList(const std::string &text);

// The fixed password of the one re-login after a transfer to another server
// ([Transfer] Password of the same file; its default is the value the
// servers have always expected).
extern std::string TransferPassword;
constexpr const char *DefaultTransferPassword = "580947";

// The folder the data files are read from: the data root when one is set,
// else the client's folder.
std::string DataRootFolder();

// The files' places.
std::string VersionIniPath();     // data root + version\RKHSVer.ini
std::string GameSettingIniPath(); // client folder + GameSetting.ini
std::string SettingIniPath();     // current folder + setting\Setting.ini

void ReadVersionIni();
// Reads the text mode; a missing file is created empty (the mode stays 0).
void ReadGameSettingIni();
// Writes the current text mode when the file exists.
void WriteGameSettingIni();
// Writes the given mode at once when the file exists.
void SaveTextMode(int32_t mode);
// Writes one integer key when the file exists; false otherwise.
bool WriteIniInteger(const std::string &file, const std::string &section, const std::string &key, int32_t value);
// Reads the test switches, the launcher token and the transfer password.
void ReadSettingIni();
// A game master's F12: setting\Setting.ini is read again.
inline void ReloadTestSettings() { ReadSettingIni(); }

} // namespace zu
