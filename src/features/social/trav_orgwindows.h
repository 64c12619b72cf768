// The headquarters windows that message 181 opens: the NPC talk window with
// numbered choices, the list of siege times, the siege booking window and
// the headquarters ranking.
// TODO(TRav_NpcTalk, TRav_ViewOrgFightDay, TRav_SetOrgFightDay,
// TRav_IntegrationRankOrg): only what the handlers call; the windows
// themselves (layout, choices, drawing, closing) are not built, so none of
// them is shown yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_NpcTalk {
public:
  explicit TRav_NpcTalk(int32_t talkKind) : TalkKind(talkKind) {}
  int32_t TalkKind = 0;
  std::string TalkText;
  // Keeps the server's data for the talk; the window is not shown yet.
  void ShowTalk(const std::string &data) { TalkText = data; }
};

class TRav_ViewOrgFightDay {
public:
  std::string Data;
  void Fill(const std::string &data) { Data = data; }
};

class TRav_SetOrgFightDay {
public:
  std::string Data;
  void Fill(const std::string &data) { Data = data; }
};

class TRav_IntegrationRankOrg {
public:
  std::string Data;
  void Fill(const std::string &data) { Data = data; }
};

extern std::unique_ptr<TRav_NpcTalk> Rav_NpcTalk;
extern std::unique_ptr<TRav_ViewOrgFightDay> Rav_ViewOrgFightDay;
extern std::unique_ptr<TRav_SetOrgFightDay> Rav_SetOrgFightDay;
extern std::unique_ptr<TRav_IntegrationRankOrg> Rav_IntegrationRankOrg;

} // namespace zu
