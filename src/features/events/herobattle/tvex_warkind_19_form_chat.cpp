// The hero-battle screen's chat line with its channels, history and whisper
// target; the team mates' marks on the minimap; the buildings' scene
// pictures by their remaining life.

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/dgl_dirtyword.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "scene/telmhandle.h"
#include "scene/tqi_scenehandle.h"
#include "text/typed_text.h"

namespace zu {

namespace {

// Takes a typed line from the editor through a time limit, the forbidden-word filter and the state
// checks to one chat channel, then echoes it locally and keeps it in a ring of 20 lines. The
// channel lives in ChannelButton and the whisper target in talkTargetId, which must be set before
// a whisper can go out. Incoming lines are judged apart from this, by a free function that reads
// the team marks and the running battle. The rest turns minimap cells into screen positions and
// picks scene pictures for damaged buildings.
constexpr uint32_t kChatIntervalMs = 2000;

void Echo(const std::string &text, uint8_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(text, colour, -1, 0);
}

bool DrinkExempt() { return OwnWaterExempt(); }

} // namespace

std::string Tvex_Warkind_19_Form::FilterChatText(const std::string &text, std::string compare) {
  return Tzu_ControlForm::StripForbiddenWords(text, compare);
}

// Without a channel button a line counts as nearby chat.
int32_t Tvex_Warkind_19_Form::Channel() const { return ChannelButton ? ChannelButton->Channel : chNearby; }

void Tvex_Warkind_19_Form::SendChatLine() {
  // lastChatTime is set further down, so a line refused as empty or during unconsciousness does
  // not start a new two-second wait.
  if (!TicksPassed(lastChatTime, zu_NowTime, kChatIntervalMs))
    return;
  // The cleaned text goes back into the editor before it is read again, so the echo and the
  // history hold the cleaned line too.
  if (StageSession() && StageSession()->ContainsForbiddenWord(ChatEditor->Text))
    ChatEditor->SetText(Tzu_ControlForm::StripForbiddenWords(ChatEditor->Text, UpperCase(ChatEditor->Text)));
  if (OwnCondition(9) > 70) {
    SystemNote("昏迷中......");
    return;
  }
  if (ChatEditor->Text.empty())
    return;
  // The time is taken before the channel checks: a line refused below, for a ban or too little
  // water, still uses up the two seconds.
  lastChatTime = zu_NowTime;
  const int32_t channel = Channel();
  // The ban spares only the service channel. The typed text stays in the editor.
  if (channel != chService && ChatBan)
    return;
  const std::string text = ChatEditor->Text;
  const std::string compare = UpperCase(text);
  if (zu_NoteForm) {
    zu_NoteForm->Mode = 1;
    zu_NoteForm->LinesShown = true;
  }
  const std::string name = OwnRoleName();
  // From here on the line has two forms: filtered is what gets sent, text is what is echoed and
  // kept in the history.
  const std::string filtered = TypedTextToServer(FilterChatText(text, compare), TypedTextForm::AsTyped);
  const StageLinkHooks &stage = StageLinks();
  // Each channel: false is a silent stop (editor and history unchanged).
  const auto send = [&]() -> bool {
    switch (channel) {
    case chWorld: {
      if (PublicChatBan)
        return false;
      // Up to 100 experience a world line is free and needs no water; above that it costs 5 unless
      // the player is exempt.
      const bool costs = OwnFightingExperience() > 100;
      if (costs && OwnWater() < 5 && !DrinkExempt()) {
        SystemNote("饮水度不足");
        return true;
      }
      if (zu_GameSet) {
        const std::string line = Trim(text);
        // The same trimmed line passes three times in a row: the first sets the count to 0, the
        // next two raise it to 1 and 2, and the fourth is refused. A different line starts the
        // count again.
        if (line != zu_GameSet->lastWorldLine) {
          zu_GameSet->lastWorldLine = line;
          zu_GameSet->worldRepeatCount = 0;
        } else if (zu_GameSet->worldRepeatCount >= 2) {
          SystemNote("换个话题吧");
          return false;
        } else {
          ++zu_GameSet->worldRepeatCount;
        }
      }
      if (stage.sendChat)
        stage.sendChat(TStageChat::World, filtered);
      Echo("<全>" + name + ": " + text, 1);
      if (costs && !DrinkExempt())
        SpendOwnWater(5);
      return true;
    }
    case chWhisper: {
      std::string target;
      if (talkTargetId == 0) {
        SystemNote("未选定交谈对象");
        return true;
      }
      if (!KnownPlayerName(talkTargetId, target)) {
        SystemNote("此人不在线上");
        return true;
      }
      if (stage.sendPrivateChat)
        stage.sendPrivateChat(talkTargetId, filtered);
      Echo("<密>" + name + "->" + target + ": " + text, 3);
      // This is only a notice about the own whisper switch; the line has already been sent.
      if (zu_GameSet && zu_GameSet->serverSwitches[3] == 0)
        SystemNote("你的密频没有打开喔！");
      return true;
    }
    case chNearby: {
      std::vector<int32_t> ids;
      if (OwnCartPassengers(ids)) {
        // The passengers' ids go in front of the text, each followed by a comma: ids 12 and 15
        // with "hi" give "12,15,hi".
        std::string prefix;
        for (int32_t id : ids)
          prefix += IntToStr(id) + ",";
        if (zu_MsgSender)
          zu_MsgSender->SendNearbyChat(std::string(1, '\0'), prefix + filtered);
      } else {
        ids = NearbyRoleIds(255);
        if (stage.sendNearbyChat)
          stage.sendNearbyChat(static_cast<uint8_t>(ids.size()), ids, filtered);
      }
      Echo("<轻>" + name + ": " + text, 7);
      OwnSay(text);
      return true;
    }
    case chSchool:
    case chOrg:
    case chTeam: {
      const bool has = channel == chSchool ? OwnSchoolId() != 0 : channel == chOrg ? OwnOrgId() != 0 : OwnInTeam();
      if (PublicChatBan || !has)
        return false;
      const int32_t cost = channel == chTeam ? 1 : 2;
      if (OwnWater() < cost && !DrinkExempt()) {
        SystemNote("饮水度不足");
        return true;
      }
      if (stage.sendChat) {
        if (channel == chSchool)
          stage.sendChat(TStageChat::School, filtered);
        else if (channel == chOrg)
          stage.sendChat(TStageChat::Org, filtered);
        else
          stage.sendChat(TStageChat::Team, filtered);
      }
      Echo((channel == chSchool ? "<门>"
            : channel == chOrg  ? "<组>"
                                : "<队>") +
               name + ": " + text,
           channel == chSchool ? 4
           : channel == chOrg  ? 5
                               : 6);
      if (!DrinkExempt())
        SpendOwnWater(cost);
      return true;
    }
    case chFriends:
      if (!HasChatPartnerFriend()) {
        SystemNote("请在好友名单设定交谈的朋友");
        return true;
      }
      // Of the channels here only this one also sends the editor's item link block, so it must be
      // read before the editor is cleared below.
      if (zu_MsgSender)
        zu_MsgSender->SendFriendChat(ChatEditor->GetItemLinkBlock(), filtered);
      Echo("<友>" + name + ": " + text, 13);
      return true;
    case chService:
      if (stage.sendChat)
        stage.sendChat(TStageChat::Guest, filtered);
      Echo("<客>" + name + ": " + text, 7);
      return true;
    case chBroadcast:
      if (PublicChatBan)
        return false;
      if (stage.sendChat)
        stage.sendChat(TStageChat::Broadcast, filtered);
      Echo("<仙>" + name + ": " + text, 0);
      return true;
    default:
      return false;
    }
  };
  if (!send())
    return;
  // The index points at the next slot to write and wraps from 19 to 0, so stepping back once right
  // after sending brings up the line just sent. When full, the oldest line is overwritten.
  chatHistory[static_cast<std::size_t>(historyIndex)] = text;
  historyIndex = historyIndex == 19 ? 0 : historyIndex + 1;
  ChatEditor->Clear();
}

void Tvex_Warkind_19_Form::PreviousHistoryLine() {
  // Stepping back from 0 goes to 19. A slot not yet filled puts an empty line into the editor.
  historyIndex = historyIndex == 0 ? 19 : historyIndex - 1;
  ChatEditor->SetText(chatHistory[static_cast<std::size_t>(historyIndex)]);
}

void Tvex_Warkind_19_Form::NextHistoryLine() {
  historyIndex = historyIndex == 19 ? 0 : historyIndex + 1;
  ChatEditor->SetText(chatHistory[static_cast<std::size_t>(historyIndex)]);
}

void Tvex_Warkind_19_Form::OpenChannelPopup() {
  if (zu_ChannelPop)
    zu_ChannelPop->PopupAt(0, 0);
}

// ChannelButton must exist here, unlike in Channel(), and the channel number is not checked;
// SelectChannel does that for its callers.
void Tvex_Warkind_19_Form::SetChannel(int32_t channel) {
  ChannelButton->SetChannel(channel);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(ChatEditor);
}

void Tvex_Warkind_19_Form::SelectChannel(int32_t channel) {
  if (channel < 0 || channel > 8)
    throw ERangeError("chat channel " + std::to_string(channel));
  SetChannel(channel);
  // The channel has already changed at this point, and talkTargetId keeps its earlier value until
  // a new target is set.
  if (channel == chWhisper && !CrossServerMode() && zu_SelectTalkerForm)
    zu_SelectTalkerForm->ClearAndFocus();
}

void Tvex_Warkind_19_Form::SetTalkTargetByName(bool confirmed, const std::string &name) {
  if (!confirmed)
    return;
  int32_t id = 0;
  // When the name is not accepted, both the old target and the current channel stay as they are.
  if (!NoteWhisperTargetByName(name, id))
    return;
  talkTargetId = id;
  SetChannel(chWhisper);
}

void Tvex_Warkind_19_Form::SetTalkTarget(int32_t roleId) {
  if (!NoteWhisperTarget(roleId))
    return;
  talkTargetId = roleId;
  SetChannel(chWhisper);
}

// Uses whole-number scaling per map, multiplying before dividing to lose less. On map 17001, row
// 36 and column 63 give x = 1200 / 40 + 719 = 749 and y = 680 / 68 + 119 = 129.
void Tvex_Warkind_19_Form::PlaceTeamMark(int32_t k) {
  TVex_TeamMark &m = teamMarks[k];
  const int32_t r = m.cellRow, c = m.cellColumn;
  switch (m.map) {
  case 17001:
    m.screenX = (60 * c - 2580) / 40 + 719;
    m.screenY = (40 * r - 760) / 68 + 119;
    break;
  case 17002:
    m.screenX = (60 * c - 2820) / 39 + 729;
    m.screenY = (50 * r - 800) / 81 + 69;
    break;
  case 17003:
    m.screenX = (60 * c - 2820) / 32 + 729;
    m.screenY = (50 * r - 800) / 86 + 19;
    break;
  // On other maps the mark keeps its last screen position.
  default:
    break;
  }
}

namespace {

struct TBuildingRow {
  int32_t type;
  int32_t kind;
  // Pairs of element group and index. Their order matters, since the position in the row selects
  // the picture number.
  std::array<std::pair<int32_t, int32_t>, 10> elements;
  int32_t count;
};

const TBuildingRow kTenElementRows[4] = {
    {60329, 2, {{{2, 2}, {2, 1}, {2, 5}, {2, 4}, {2, 0}, {3, 6}, {3, 5}, {3, 7}, {3, 8}, {3, 9}}}, 10},
    {60330, 3, {{{2, 7}, {2, 6}, {2, 9}, {2, 8}, {2, 3}, {3, 15}, {3, 16}, {3, 19}, {3, 18}, {3, 20}}}, 10},
    {60331, 4, {{{2, 2}, {2, 3}, {2, 5}, {2, 4}, {2, 0}, {3, 19}, {3, 14}, {3, 9}, {3, 7}, {3, 8}}}, 10},
    {60332, 5, {{{2, 6}, {2, 7}, {2, 9}, {2, 8}, {2, 1}, {3, 31}, {3, 27}, {3, 23}, {3, 18}, {3, 22}}}, 10}};

// Groups 2 to 5 map to the first four entries of Elements. The pointer is borrowed from the scene
// and is null when there is no scene, the numbers are out of range or the place is empty, so
// callers must test it.
TElmHandle *SceneElement(int32_t group, int32_t index) {
  if (!QI_SceneHandle || group < 2 || group > 5 || index < 0 || index >= TQI_SceneHandle::kGroupSize)
    return nullptr;
  return QI_SceneHandle->Elements[static_cast<std::size_t>(group - 2)][static_cast<std::size_t>(index)].get();
}

void SetElementPicture(int32_t group, int32_t index, const std::string &name) {
  if (TElmHandle *e = SceneElement(group, index)) {
    e->PictureName = name.substr(0, 50);
    e->LoadPicture(e->PictureName);
  }
}

void HideElement(int32_t group, int32_t index) {
  if (TElmHandle *e = SceneElement(group, index))
    e->State = 5;
}

} // namespace

void Tvex_Warkind_19_Form::UpdateBuildingLook(int32_t npcIndex, int32_t life, int32_t kind) {
  // Tested before the battle check, so a bad index throws even when no battle is running.
  if (npcIndex < 0 || npcIndex > 249)
    throw ERangeError("NPC fighter " + std::to_string(npcIndex));
  if (!RO_Fight)
    return;
  const Human &n = RO_Fight->Npcs[npcIndex];
  const int32_t m = n.MaxLife;
  // Stage 1 is the healthiest. With a MaxLife of 900, life from 600 up is stage 1, 300 to 599 is
  // stage 2 and below 300 is stage 3.
  const int32_t stage = life < m / 3 ? 3 : life >= 2 * m / 3 ? 1 : 2;
  const int32_t type = n.TypeId;
  const auto single = [&](int32_t index, int32_t first) {
    // Life 0 is tested apart because with a MaxLife below 3 the thirds round down to 0 and would
    // not give stage 3.
    const int32_t picture = first + (life == 0 ? 2 : stage - 1);
    SetElementPicture(3, index, IntToStr(picture));
  };
  if (type == 60880 || kind == 6)
    single(0, 1734026);
  if (type == 60881 || kind == 7)
    single(8, 1734029);
  if (type == 60328 || kind == 1) {
    single(0, 1700101);
    return;
  }
  for (const TBuildingRow &row : kTenElementRows) {
    // Either the fighter's type or the passed kind selects the row; the first match is applied and
    // ends the search.
    if (type != row.type && kind != row.kind)
      continue;
    for (int32_t j = 1; j <= row.count; ++j) {
      const auto [g, i] = row.elements[static_cast<std::size_t>(j - 1)];
      if (life == 0)
        HideElement(g, i);
      else
        SetElementPicture(g, i, IntToStr(1700205 + j + 10 * (stage - 1)));
    }
    return;
  }
}

bool HeroBattleChatLine(int32_t sender, const std::string &text, std::string &line, int32_t &kind) {
  Tvex_Warkind_19_Form *w = vex_Warkind_19_Form;
  if (!w)
    return true;
  const int32_t scene = HeroOwnScene();
  const auto between = [scene](int32_t lo, int32_t hi) { return scene >= lo && scene <= hi; };
  if (between(17011, 17090)) {
    const int32_t seat = FindHeroSeat(sender);
    // A sender without a seat is still shown in the lobby, with line and kind unchanged.
    if (seat != 0 && sender != 0) {
      line = "<少林寺> " + HeroName(HeroSeats[seat].heroKind()) + ": " + text;
      kind = 6;
    }
    return true;
  }
  const bool fort = between(17001, 17004);
  if (!fort && !between(17128, 17129) && !between(17164, 17174) && !between(17315, 17332))
    return true;
  // The sender must be one of the panel's team mates and a fighter of the
  // running battle; the fighters' lines are shown with their camp only.
  const Human *fighter = nullptr;
  // The test for sender above 0 keeps an id of 0 from matching an unused mark, whose role id is
  // also 0.
  for (int32_t m = 1; m <= 7 && sender > 0; ++m)
    if (w->teamMarks[m].roleId == sender)
      if (RO_Fight)
        for (const Human &h : RO_Fight->Players)
          if (h.FighterId == sender) {
            fighter = &h;
            break;
          }
  if (!fighter)
    return false;
  if (fort) {
    // The cut at 29 bytes covers label and name only; the chat text follows in full.
    line = ("<雁门关> " + fighter->Name).substr(0, 29) + ": " + text;
    kind = 6;
    return true;
  }
  // A fighter is found only while RO_Fight exists, so it can be used here without another test.
  if (fighter->Camp != RO_Fight->Players[0].Camp)
    return false;
  // The first camp's four-character name is not known; its fighters'
  // lines are not relabelled and are not shown.
  if (RO_Fight->Players[0].Camp == 1)
    return false;
  line = ("<七星剑阁> " + fighter->Name).substr(0, 31) + ": " + text;
  kind = 6;
  return true;
}

} // namespace zu
