// The game window's shut-down.
#include "base/pstring.h"
#include "data/settings/config.h"
#include "data/settings/other_dat.h"
#include "data/tables/text_files.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "shell/startup/tform1.h"

namespace zu {

namespace {

// The per-role files: the settings object is saved under prlfile; when that
// folder is new, the two list files left in the current folder by older
// clients move into it first.
void SaveRoleFiles() {
  const std::string folder = DataRootFolder() + "prlfile";
  const std::string idText = GameWindowHooks.ownRoleIdText ? GameWindowHooks.ownRoleIdText() : std::string();
  if (!DirectoryExists(folder)) {
    if (!CreateDir(folder))
      throw EInOutError("Cannot create " + folder);
    if (!idText.empty()) {
      const int64_t id = StrToInt64Def(idText, 0);
      const std::string stp = Format("rk%.10d.stp", id);
      const std::string frd = Format("rk%.11d.frd", id);
      for (const std::string &name : {stp, frd}) {
        const std::string from = InCurrentFolder(name);
        if (FileExists(from))
          RenameFile(from, folder + "\\" + name);
      }
    }
  }
  if (!idText.empty() && GameWindowHooks.saveRoleSettings)
    GameWindowHooks.saveRoleSettings();
}

} // namespace

void TForm1::FormDestroy() {
  transferKey = 0;
  // A start-up that stopped leaves the client's folder as it found it.
  if (startupComplete) {
    std::optional<uint8_t> autoReconnect;
    if (GameWindowHooks.autoReconnectOption)
      autoReconnect = GameWindowHooks.autoReconnectOption();
    WriteOtherDat(autoReconnect);
  }
  if (DisplayModeChanged) {
    // The display keeps 16-bit colour here; nothing was switched to undo.
    DisplayWatch = false;
  }
  if (halting)
    return;
  if (startupComplete) {
    WriteGameSettingIni();
    try {
      SaveRoleFiles();
    } catch (const Exception &) {
      // A folder that cannot be made does not stop the shut-down.
    }
  }
  if (zu_Commute && zu_Commute->connected) {
    closing = true;
    zu_Commute->Disconnect();
  }
  if (GameWindowHooks.freeStageAndQr)
    GameWindowHooks.freeStageAndQr();
  FinishDevice();
}

} // namespace zu
