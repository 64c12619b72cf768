// A typed chat line's road: the interval, forbidden words, bans, prison maps
// and repeats; then, by channel and connection mode, the request and the
// echo in the chat window. T is the line as the player keeps it; S, after
// one more forbidden-word pass, is what the server gets.

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/life_skill_state.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/dgl_dirtyword.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "text/typed_text.h"

namespace zu {

namespace {

// SendChatLine measures this from LastSendTime; a line typed sooner is ignored without a message
// and stays in the editor.
constexpr uint32_t kSendIntervalMs = 2000;
// The limit handed to NearbyRoleIds. The receiver count travels as a uint8_t, so 255 is the most
// it can hold: 256 would be sent as 0.
constexpr int32_t kMaxNearby = 255;

void Echo(const std::string &text, uint8_t kind, uint8_t onlyReceived) {
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(text, kind, -1, onlyReceived);
}

// Without a stage session no word counts as forbidden, and StripForbiddenWords then returns its
// text unchanged.
bool ContainsForbidden(const std::string &text) {
  return StageSession() && StageSession()->ContainsForbiddenWord(text);
}

// Water a line needs, unless the own character is exempt.
bool WaterExempt() { return OwnWaterExempt() || (LifeSkillState() && LifeSkillState()->waterExemption); }

// Missing settings count as switched on, so EchoWhisper gives no reminder then.
bool WhisperSwitchOn() { return !zu_GameSet || zu_GameSet->serverSwitches[3] != 0; }

// The name of the whisper partner; false, with the reason on the system
// line, when there is nobody to whisper to.
bool WhisperPartnerName(int32_t partner, std::string &name) {
  if (partner == 0) {
    SystemNote("未选定交谈对象");
    return false;
  }
  if (!KnownPlayerName(partner, name)) {
    SystemNote("此人不在线上");
    return false;
  }
  return true;
}

// The own whisper in the chat window, and a reminder while the own whisper
// channel is switched off.
void EchoWhisper(const std::string &from, const std::string &to, const std::string &text, uint8_t onlyReceived) {
  Echo("<密>" + from + "->" + to + ": " + text, 3, onlyReceived);
  if (!WhisperSwitchOn())
    SystemNote("你的密频没有打开喔！");
}

// The count constructor is needed here: a string built from the literal "\0" would be empty, while
// this one holds a single zero byte.
std::string LinkBlock(const Tzu_Editor *editor) { return editor ? editor->GetItemLinkBlock() : std::string(1, '\0'); }

} // namespace

// Words are searched in compare but cut from both strings at the same offset, so compare must
// match text byte for byte, apart from case. With text "xabcy", compare "XABCY" and the word
// "ABC", p is 1 and both lose three bytes, leaving "xy". An empty compare finds nothing and the
// text comes back whole.
std::string Tzu_ControlForm::StripForbiddenWords(const std::string &text, std::string compare) {
  if (!ContainsForbidden(text) || !DGL_DirtyWord)
    return text;
  std::string out = text;
  for (const DirtyWordRecord &w : DGL_DirtyWord->Words()) {
    // An empty word would be found at 0 on each pass and use up the whole loop without removing
    // anything.
    if (w.word.empty())
      continue;
    // The search restarts at the front after each cut, so a word that forms when its neighbours
    // close up is found too: "AB" in "AABB" is cut at 1, then again at 0. At most 101 cuts are
    // made per word.
    for (int32_t n = 0; n < 101; ++n) {
      const std::size_t p = compare.find(w.word);
      if (p == std::string::npos)
        break;
      compare.erase(p, w.word.size());
      // erase throws when the position lies beyond the end, which could happen if out is shorter
      // than compare.
      if (p < out.size())
        out.erase(p, w.word.size());
    }
  }
  return out;
}

// Decides and counts in one step, so it must run once per line and after the checks that may still
// refuse it. The first line and two repeats pass (count 0, 1, 2); the third repeat is refused
// until another text resets the count. Both connection modes share this count through zu_GameSet.
bool Tzu_ControlForm::RepeatRuleAllows(const std::string &text) {
  if (!zu_GameSet)
    return true;
  std::string &last = zu_GameSet->lastWorldLine;
  if (Trim(text) == last || text == last) {
    if (zu_GameSet->worldRepeatCount < 2) {
      ++zu_GameSet->worldRepeatCount;
      return true;
    }
    SystemNote("换个话题吧");
    return false;
  }
  last = text;
  zu_GameSet->worldRepeatCount = 0;
  return true;
}

void Tzu_ControlForm::SendChatLine() {
  if (!TicksPassed(LastSendTime, zu_NowTime, kSendIntervalMs))
    return;
  if (ContainsForbidden(ChatEditor->Text))
    ChatEditor->SetText(StripForbiddenWords(ChatEditor->Text, UpperCase(ChatEditor->Text)));
  if (OwnCondition(9) > 70) {
    SystemNote("昏迷中......");
    return;
  }
  if (ChatEditor->Text.empty())
    return;
  // Set only after the unconscious and empty checks, so those stops do not start the interval; a
  // line stopped further down does.
  LastSendTime = zu_NowTime;
  const int32_t channel = Channel();
  if (channel != chService && ChatBan)
    return;
  const std::string text = StripForbiddenWords(ChatEditor->Text, ChatEditor->Text);
  ChatEditor->SetText(text);
  // Taken from the stripped text, so that its offsets fit that text. A line with item links gets
  // an empty copy, and the handlers' further pass then cuts nothing from it.
  const std::string compare = ChatEditor->LinkCount == 0 ? UpperCase(text) : std::string();
  if (IsPrisonMap(OwnSceneNumber()) &&
      (channel == chWorld || channel == chSchool || channel == chOrg || channel == chTeam)) {
    SystemNote("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道");
    return;
  }
  // This happens before the handlers run, so the window is switched even when they go on to refuse
  // the line.
  if (zu_NoteForm) {
    zu_NoteForm->Mode = 1;
    zu_NoteForm->BackgroundMode = false;
    zu_NoteForm->LinesShown = true;
  }
  // Masked mode goes first: a masked character takes the normal road even while the cross-server
  // mode is on.
  const bool handled = !MaskedMode() && CrossServerMode() ? HandleCrossLine(channel, text, compare)
                                                          : HandleNormalLine(channel, text, compare);
  if (!handled)
    return;
  StoreHistory(text);
  ChatEditor->Clear();
}

// True means the line is finished with, not that it was sent: lacking water or a whisper partner
// also returns true, so the line enters the history and leaves the editor. False keeps it there
// for another try.
bool Tzu_ControlForm::HandleNormalLine(int32_t channel, const std::string &text, const std::string &compare) {
  const bool masked = MaskedMode();
  const std::string name = OwnRoleName();
  const std::string links = LinkBlock(ChatEditor);
  const StageLinkHooks &stage = StageLinks();
  // S of the channel tables: the line after one more pass of the filter, in
  // the form chat lines travel in (as typed).
  auto server = [&] { return TypedTextToServer(StripForbiddenWords(text, compare), TypedTextForm::AsTyped); };
  switch (channel) {
  case chWorld: {
    if (PublicChatBan)
      return false;
    // The world channel costs water only in masked mode and above 100 experience; at exactly 100
    // it is still free.
    const bool costsWater = masked && OwnFightingExperience() > 100;
    if (costsWater && OwnWater() < 5 && !WaterExempt()) {
      SystemNote("饮水度不足");
      return true;
    }
    // Asked after the water check, so a line stopped for thirst does not count as a repeat.
    if (!RepeatRuleAllows(text))
      return false;
    if (stage.sendChat)
      stage.sendChat(TStageChat::World, server());
    Echo("<全>" + name + ": " + text, 1, 0);
    if (costsWater && !WaterExempt())
      SpendOwnWater(5);
    return true;
  }
  case chWhisper: {
    std::string target;
    if (!WhisperPartnerName(WhisperTarget, target))
      return true;
    if (stage.sendPrivateChat)
      stage.sendPrivateChat(WhisperTarget, server());
    EchoWhisper(name, target, text, 0);
    return true;
  }
  case chNearby: {
    // A character with cart passengers speaks to them alone; otherwise the roles nearby are the
    // receivers.
    std::vector<int32_t> ids;
    if (!OwnCartPassengers(ids))
      ids = NearbyRoleIds(kMaxNearby);
    if (stage.sendNearbyChat)
      stage.sendNearbyChat(static_cast<uint8_t>(ids.size()), ids, server());
    Echo((masked ? std::string("<轻>蒙面人: ") : "<轻>" + name + ": ") + text, 7, 0);
    OwnSay(text);
    return true;
  }
  case chSchool: {
    if (PublicChatBan || OwnSchoolId() == 0)
      return false;
    if (OwnWater() < 2 && !WaterExempt()) {
      SystemNote("饮水度不足");
      return true;
    }
    if (stage.sendChat)
      stage.sendChat(TStageChat::School, server());
    Echo("<门>" + name + ": " + text, 4, 0);
    if (!WaterExempt())
      SpendOwnWater(2);
    return true;
  }
  case chOrg: {
    if (PublicChatBan || OwnOrgId() == 0)
      return false;
    if (masked && OwnWater() < 2 && !WaterExempt()) {
      SystemNote("饮水度不足");
      return true;
    }
    if (stage.sendChat)
      stage.sendChat(TStageChat::Org, server());
    Echo("<组>" + name + ": " + text, 5, 0);
    return true;
  }
  case chTeam: {
    // In masked mode neither the public chat ban nor the membership in a team is asked.
    if (!masked && (PublicChatBan || !OwnInTeam()))
      return false;
    if (stage.sendChat)
      stage.sendChat(TStageChat::Team, server());
    Echo("<队>" + name + ": " + text, 6, 0);
    return true;
  }
  case chFriends: {
    if (!HasChatPartnerFriend()) {
      SystemNote("请在好友名单设定交谈的朋友");
      return true;
    }
    // Of the normal channels this one alone passes the item link block, and it goes through
    // zu_MsgSender instead of a stage hook.
    if (zu_MsgSender)
      zu_MsgSender->SendFriendChat(links, server());
    Echo("<友>" + name + ": " + text, 13, 0);
    return true;
  }
  case chService: {
    if (masked)
      return true;
    if (stage.sendChat)
      stage.sendChat(TStageChat::Guest, server());
    Echo("<客>" + name + ": " + text, 7, 0);
    return true;
  }
  case chBroadcast: {
    if (masked)
      return true;
    if (PublicChatBan)
      return false;
    if (stage.sendChat)
      stage.sendChat(TStageChat::Broadcast, server());
    Echo("<仙>" + name + ": " + text, 0, 1);
    return true;
  }
  default:
    return false;
  }
}

// Requests start with "1." and a channel byte, or with "1/" and the partner's id for a whisper;
// the filtered text follows.
bool Tzu_ControlForm::HandleCrossLine(int32_t channel, const std::string &text, const std::string &compare) {
  const std::string name = OwnRoleName();
  auto queue = [](const std::string &request) {
    if (zu_Commute)
      zu_Commute->QueueRequest(request);
  };
  const std::string server = TypedTextToServer(StripForbiddenWords(text, compare), TypedTextForm::AsTyped);
  switch (channel) {
  case chWorld:
    // The ban is tested first, so a banned line leaves the repeat count untouched.
    if (PublicChatBan || !RepeatRuleAllows(text))
      return false;
    queue(std::string("1.\x01") + server);
    Echo("<全>" + name + ": " + text, 1, 1);
    return true;
  case chCrossTable:
    queue(std::string("1.\x02") + server);
    Echo("<桌>" + name + ": " + text, 7, 1);
    return true;
  case chCrossTeam:
    if (PublicChatBan)
      return false;
    queue(std::string("1.\x03") + server);
    Echo("<队>" + name + ": " + text, 5, 1);
    return true;
  case chCrossWhisper: {
    std::string target;
    if (!WhisperPartnerName(WhisperTarget, target))
      return true;
    std::string request = "1/";
    // Four bytes, lowest first: id 258 goes out as 02 01 00 00.
    PutI32LE(request, WhisperTarget);
    queue(request + server);
    EchoWhisper(name, target, text, 1);
    return true;
  }
  default:
    return false;
  }
}

} // namespace zu
