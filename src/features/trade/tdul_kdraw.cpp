#include "features/trade/tdul_kdraw.h"

#include "base/error_log.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

std::unique_ptr<TDul_KDraw> Dul_KDraw;

TDul_KDraw::TDul_KDraw() {
  if (FileExists(DataRoot + "Pic\\Dul_Kbjs.pkb"))
    LoadPkbFiles();
}

void TDul_KDraw::LoadPkbFiles() {
  std::string table, catalogue, error;
  PkbLoaded = false;
  if (!ReadWholeFile(DataRoot + "Pic\\Dul_Kbjs.pkb", table) || !Pkb.LoadObjectTable(table, false, error)) {
    LogError("dul_Kbjs.pkb refused: " + (error.empty() ? std::string("unreadable") : error));
    return;
  }
  if (!ReadWholeFile(DataRoot + "pic\\dul_Kcbs.pkb", catalogue) || !Pkb.LoadCatalogue(catalogue, error)) {
    LogError("dul_Kcbs.pkb refused: " + (error.empty() ? std::string("unreadable") : error));
    return;
  }
  PkbLoaded = true;
}

bool TDul_KDraw::ReadKindEntry(uint16_t kind) {
  TPkbKindEntry e;
  if (!PkbLoaded || !Pkb.ReadKindEntry(kind, false, e)) {
    PlacementFlag = FootX = FootY = 0;
    Parts.clear();
    return false;
  }
  PlacementFlag = e.PlacementFlag;
  if ((kind >= 98 && kind <= 104) || (kind >= 109 && kind <= 159))
    PlacementFlag = 1;
  else if (kind >= 105 && kind <= 108)
    PlacementFlag = 7;
  FootX = e.FootX;
  FootY = e.FootY;
  Parts = std::move(e.Parts);
  return true;
}

void TDul_KDraw::SelectObjectKind(int32_t kind) {
  SelectedKind = kind;
  if (kind <= 0 || kind > 0xFFFF || !ReadKindEntry(static_cast<uint16_t>(kind))) {
    PlacementFlag = FootX = FootY = 0;
    Parts.clear();
  }
}

} // namespace zu
