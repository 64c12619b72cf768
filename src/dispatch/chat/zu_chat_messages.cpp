// Other players' words and the server's announcements: chat lines of every
// channel (4), the trade line (120), notices with their side effects (20),
// nicknames (21) and social actions (19). Message 3 is accepted and dropped.
#include <algorithm>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/events/tday_login.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/tzu_noteform2.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/nettext.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The line prefixes of the channels 1..13 (0 and 10 build no line).
const char *const kChannelPrefix[14] = {"",     "<全>", "<仙>", "<密>", "<门>", "<组>", "<队>",
                                        "<轻>", "<卖>", "<谣>", "",     "<情>", "<友>", "<愿>"};

constexpr auto ChatSystemLine = &SystemNote;

// A chat-history line with its item links resolved.
void ChatLine(const std::string &text, int32_t kind, int32_t sender) {
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(text, kind, sender, 1);
}

Tzu_Man *ManOf(int32_t roleId) { return zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr; }

Tzu_Player *PlayerOf(int32_t roleId) { return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr; }

int32_t OwnScene() {
  if (zu_ManManager && zu_ManManager->OwnMan)
    return zu_ManManager->OwnMan->Scene;
  return 0;
}

bool EndsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void TStageHandlers::OnChatLine(const std::string &p) {
  const uint8_t channel = PayloadU8(p, 0);
  const int32_t sender = PayloadI32(p, 1);
  // The item links: a count of at most 5 and that many 5-byte records.
  const uint8_t linkCount = PayloadU8(p, 5);
  if (linkCount > 5)
    throw ERangeError("chat line with " + std::to_string(linkCount) + " item links");
  const std::string links = PayloadBytes(p, 5, 1 + 5u * linkCount);
  // Chat lines travel as typed: what comes back is shown as it came.
  std::string text = ServerTextToShown(p.substr(6 + 5u * linkCount), TypedTextForm::AsTyped);
  // The links go to the chat window's link table for the line being added.
  if (zu_NoteForm) {
    std::size_t used = 0;
    zu_NoteForm->StoreReceivedLinks(links, used);
  }

  // The sender's name: game masters by number, players by their record.
  std::string name;
  if (sender >= 100 && sender <= 400) {
    name = "GM" + IntToStr(sender);
  } else {
    Tzu_Player *player = PlayerOf(sender);
    if (!player && channel != 2)
      return;
    if (zu_GameSet) {
      const std::string key = IntToStr(sender);
      const auto &ignored = zu_GameSet->ignoredIds;
      if (std::find(ignored.begin(), ignored.end(), key) != ignored.end())
        return;
    }
    if (player)
      name = player->GetDisplayName();
  }
  name = ReplaceUndisplayableChars(name);
  // A privileged account (the game-master flag of the role data) with an own
  // role id of at most 1100 sees the sender's id before the name.
  const std::string shown = GameMasterFlag && ownRoleId <= 1100 ? IntToStr(sender) + " " + name : name;

  text = Tzu_ControlForm::StripForbiddenWords(text, UpperCase(text));

  std::string line;
  int32_t kind = channel;
  const std::string own = zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->GetName() : std::string();
  switch (channel) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7:
  case 8:
    line = std::string(kChannelPrefix[channel]) + shown + ": " + text;
    break;
  case 9:
    if (ownRoleId >= 1100)
      line = "<谣>: " + text;
    break;
  case 11:
  case 13: {
    kind = 14;
    const int32_t receiver = PayloadI32(text, 0);
    text.erase(0, 4);
    const char *prefix = kChannelPrefix[channel];
    if (receiver == ownRoleId) {
      if (channel == 11)
        line = std::string(prefix) + shown + ": " + own + ", " + text;
      else if (!text.empty())
        line = std::string(prefix) + shown + ": " + own + "," + text;
      else
        line = std::string(prefix) + shown + "默然不语地送了一个天灯给" + "你";
      break;
    }
    Tzu_Player *to = PlayerOf(receiver);
    if (!to)
      return;
    const std::string toName = to->GetDisplayName();
    if (channel == 11) {
      if (Trim(text).empty())
        line = std::string(prefix) + shown + "送花给" + toName;
      else
        line = std::string(prefix) + shown + "封" + toName + "说" + ": " + text;
    } else if (!text.empty()) {
      line = std::string(prefix) + shown + "为" + toName + "许愿" + ": " + text;
    } else {
      line = std::string(prefix) + shown + "默然不语地送了一个天灯给" + toName;
    }
    break;
  }
  case 12:
    if (!zu_GameSet || zu_GameSet->switchView[11] == 0)
      return;
    kind = 13;
    line = std::string(kChannelPrefix[12]) + shown + ": " + text;
    break;
  default:
    break; // 0, 10 and codes above 13 build no text
  }

  if (channel == 3 && zu_TalkerPop)
    zu_TalkerPop->AddRecentTalker(sender, name);
  if (channel == 7)
    if (Tzu_Man *man = ManOf(sender))
      man->Say(text, true);

  const int32_t scene = OwnScene();
  if (scene >= 17334 && scene <= 17336) {
    if (channel == 6) {
      // Only players of the own server are heard in the server channel here.
      const Tzu_Player *player = PlayerOf(sender);
      if (!player || !zu_PlayerManager || player->serverName != zu_PlayerManager->ownServerName)
        return;
      line = "<伺服器>" + player->GetName() + ": " + text;
    }
    if (channel == 7)
      line = "<轻>蒙面人: " + text;
  }
  // On the hero-battle maps the fighters speak with their camp or hero.
  if (!line.empty() && !HeroBattleChatLine(sender, text, line, kind))
    return;
  if (line.empty())
    return;
  ChatLine(line, kind, sender);
}

void TStageHandlers::OnTradeLine(const std::string &p) { ChatLine("<卖>: " + p, 15, -1); }

void TStageHandlers::OnNotice(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  std::string text = p.substr(1);
  int32_t v1 = 0, v2 = 0, v3 = 0;
  if (kind == 4) {
    v1 = PayloadI32(p, 1);
    v2 = PayloadI32(p, 5);
    if (p.size() >= 13)
      v3 = PayloadI32(p, 9);
  }
  ShowNotice(kind, text, v1, v2, v3);
}

void TStageHandlers::ShowNotice(uint8_t kind, const std::string &text, int32_t v1, int32_t v2, int32_t v3) {
  switch (kind) {
  case 1:
    ChatLine("每日公告: " + text, 10, -1);
    break;
  case 2: {
    if (zu_NoteForm2)
      zu_NoteForm2->AddLine(text, 21, -1);
    if (zu_GameSet) {
      const std::string stamped = DateTimeToDisplayText(Now()) + ":" + text;
      // Only the newest entries are ever saved: the lists keep no more,
      // however many notices come.
      const auto keep = [&stamped](std::vector<std::string> &log) {
        log.push_back(stamped);
        if (log.size() > static_cast<std::size_t>(Tzu_GameSet::kMaxLogEntries))
          log.erase(log.begin());
      };
      if (EndsWith(text, "将你杀死"))
        keep(zu_GameSet->deathLog);
      if (text.compare(0, 6, "你杀死") == 0)
        keep(zu_GameSet->killLog);
    }
    break;
  }
  case 3: {
    ChatLine("系统讯息: " + text, 12, -1);
    // The server's time: the text from byte 19 on when its first "/" stands
    // at byte 23 (both counted from 1).
    if (text.find("目前伺服器的时间为") != std::string::npos && text.find('/') == 22)
      serverTimeText = text.substr(18);
    if (text.find("系统存档中") != std::string::npos) {
      archiving = true;
      if (currentStage == stWorld && zu_ManManager)
        zu_ManManager->PathWalkState = -1;
    } else if (text.find("系统存档结束") != std::string::npos) {
      archiving = false;
    }
    break;
  }
  case 4:
    // The daily notice carries the sequence number the server expects next
    // and two values of the own role.
    if (zu_MsgSender)
      zu_MsgSender->SetSeq(static_cast<uint32_t>(v3));
    if (zu_Role)
      zu_Role->ApplyValues(v1, v2);
    if (!IsQuestFlag40Set(10)) {
      const auto entry = FindThreeByteEntry(5);
      const uint16_t days = static_cast<uint16_t>(entry[1] | (entry[2] << 8));
      if (days > 0) {
        OpenDayLogin();
      }
    }
    break;
  case 13:
    ChatLine(text, 14, -1);
    break;
  default:
    if (kind >= 5 && kind <= 12 && zu_NoteForm2)
      zu_NoteForm2->AddLine(text, static_cast<uint8_t>(kind + 16), -1);
    break;
  }
}

void TStageHandlers::OnNicknameChanged(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const std::string nickname = p.substr(4);
  if (Tzu_Player *player = PlayerOf(roleId))
    player->SetNickname(nickname.substr(0, 16));
  if (roleId == ownRoleId)
    ChatSystemLine("外号更改为 " + nickname);
}

void TStageHandlers::OnSocialAction(const std::string &p) {
  if (!zu_GameSet || zu_GameSet->options[6] == 0)
    return;
  const int32_t actor = PayloadI32(p, 0);
  const int32_t target = PayloadI32(p, 4);
  const uint8_t action = PayloadU8(p, 8);
  if (action > 27)
    throw ERangeError("social action " + std::to_string(action));
  if (Tzu_Man *man = ManOf(actor))
    man->PlayEmote(action, target);
}

void RegisterChatHandlers(TMessageTable &table) {
  table.Register(3, "chat (dropped)", [](TStageHandlers &, uint8_t, const std::string &) {});
  table.Register(4, "OnChatLine", &TStageHandlers::OnChatLine);
  table.Register(120, "OnTradeLine", &TStageHandlers::OnTradeLine);
  table.Register(20, "OnNotice", &TStageHandlers::OnNotice);
  table.Register(21, "OnNicknameChanged", &TStageHandlers::OnNicknameChanged);
  table.Register(19, "OnSocialAction", &TStageHandlers::OnSocialAction);
}

} // namespace zu
