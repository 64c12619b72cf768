#include "world/registries/zu_rankunion.h"

#include "net/netcommon.h"
#include "world/registries/tzu_orgmanager.h"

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
  // A union with a value belongs to the organisation of that number.
  orgName = value != 0 && zu_OrgManager ? zu_OrgManager->NameOf(unionId) : std::string();
  // The NPCs read this record each time they draw their name marks, so
  // nothing of it is kept elsewhere to refresh.
}

} // namespace zu
