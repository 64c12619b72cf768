#include "shell/zu_rankunion.h"

#include "net/netcommon.h"

namespace zu {

std::unique_ptr<Tzu_RankUnion> zu_RankUnion;

void Tzu_RankUnion::Load(const std::string &payload) {
  TNetCommon_Read r;
  r.SetData(payload, 1);
  unionId = r.ReadInt();
  if (unionId <= 0) {
    value = 0;
    kind = 0;
    name.clear();
    orgName.clear();
    return;
  }
  value = r.ReadInt();
  kind = r.ReadByte();
  name = r.ReadString().substr(0, 16);
  // TODO(Tzu_OrgManager): the name of organisation number unionId.
  orgName.clear();
  // TODO(Tzu_NpcManager): refresh the NPCs' name marks.
}

} // namespace zu
