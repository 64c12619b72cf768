#include "features/social/trav_orgwindows.h"

namespace zu {

std::unique_ptr<TRav_NpcTalk> Rav_NpcTalk;
std::unique_ptr<TRav_ViewOrgFightDay> Rav_ViewOrgFightDay;
std::unique_ptr<TRav_SetOrgFightDay> Rav_SetOrgFightDay;
std::unique_ptr<TRav_IntegrationRankOrg> Rav_IntegrationRankOrg;

} // namespace zu
