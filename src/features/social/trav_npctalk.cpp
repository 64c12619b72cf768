// The numbered-choice NPC talk window (declared with the headquarters
// windows it opens).
#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "battle/tro_hqrequests.h"
#include "data/tables/zu_npctable.h"
#include "features/events/tvex_pop_5.h"
#include "features/services/tdul_store.h"
#include "features/social/trav_orgwindows.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "net/zu_payload_reader.h"
#include "net/zu_texttables.h"
#include "res/tmainrole.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

// The one live talk window. OpenNpcTalk sets it and refuses to open another while it is non-null;
// CloseTalk clears it at once, before the window itself is freed.
TRav_NpcTalk *Rav_NpcTalk = nullptr;
int32_t SiegeQuerySwitch = 0;
// Has to be set before a window of kinds 1 to 4 opens, because ShowTalk reads it through
// CurrentNpcId to pick the speaker.
int32_t TalkNpcId = 0;

namespace {

using namespace formkit;

constexpr const char *kSummitName = "天柱峰";

// An answer's index is the line the player clicks, while an outcome's index comes from the
// window's Page. The two are independent: the clicked line does not choose the outcome text.
struct TRoadside {
  const char *prompt;
  std::array<const char *, 4> answers;
  std::array<const char *, 4> outcomes;
};

// Encounters 1..11 (talk kinds 6..16).
const std::array<TRoadside, 11> kRoadside = {{
    {"有位大胡子路人以不友善的眼神瞟你。",
     {"走过去质问他要做什么。", "以更凶狠的眼神瞟回去。", "给他一个友善的微笑。", "莫名其妙的人真多，懒得理他。"},
     {"路人不语，递来一面令牌。", "跟路人一言不合打起架来。", "两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)",
      "路人突然莫名一笑，抛了个媚眼。(是如花吗.....)"}},
    {"似乎有东西凌空朝你射来。",
     {"小心为妙，低头让东西飞过去就好了。", "试我身手吗？我接！", "什么小玩意儿？隔著衣袖把东西抄到手中。",
      "快用武器把东西敲到地上。"},
     {"接招闪躲失败，被有毒暗器所伤，中毒。", "接招闪躲成功，东西飞走消失了。(什么事都没发生)", "飞来物是一根鸡骨头。",
      "飞来物是一块钱。"}},
    {"走路突然踢到一个空酒瓶。",
     {"味道好浓，捡起来闻。", "瓶子看起来挺漂亮的，捡回家当摆饰。", "太无聊，把瓶子敲碎。",
      "谁乱丢垃圾，真没水准，把它踢远一点。"},
     {"被酒瓶缺口刺伤。", "被浓浓酒气冲昏头。", "只是一个普通瓶子。(什么事都没发生)", "得到一个香气四溢的空酒瓶。"}},
    {"路边有个怪异小土堆。",
     {"搞不好有什么宝藏，挖开来看看。", "是小孩玩家家酒堆的吧，看我用脚踢散土堆。",
      "脚好酸，正好能铺野草当椅子坐下来休息。", "大概有人埋了死物在这，双手合十拜一下赶快离开。"},
     {"被土里的毒物咬伤。", "被土里的尖锐物刺伤。", "土堆里埋著一个装在布袋里的小蒲团。",
      "摸到一颗灵石，精气神内全恢复。"}},
    {"路旁有根破损的铁杖。",
     {"没生锈，应该还可以拿去卖商人赚点小钱。", "这也算危险物品，等等通知清洁队来收。",
      "我才不要乱捡怪东西，不过不捡又挺可惜的。", "整理一下应该还可以用，没有武器时可以应急。"},
     {"得到一根有裂痕的铁杖。", "别乱捡东西比较好。(什么事都没发生)", "被铁杖破损的地方割伤手。",
      "得到一根普通铁杖。"}},
    {"有只被泥沙覆盖的破鞋。",
     {"我是好奇宝宝，拎起来看看好了。", "这里不会是弃尸现场吧，真恐怖，马上离开。",
      "谁的鞋子乱丢，真脏，我才不伸手捡。", "人要有爱物惜物的美德，能穿的鞋就是好鞋，捡起来穿。"},
     {"只是一只普通破鞋。(什么事都没发生)", "被从鞋子里钻出的蛇咬伤。", "土里埋著一双染血的童鞋。",
      "把鞋子踢开，捡到一块钱。"}},
    {"有影子掠过。",
     {"看他轻功挺厉害，扰得我一时技痒，我追！", "该不会是我眼花看到鬼吧…", "拿暗器丢他！",
      "今天脚好酸，懒得使轻功，不理他。"},
     {"白衣女鬼啊！被吓昏了。", "原来是一只可爱小花猫，喵~~(什么事都没发生)", "人影丢下一只钥匙，消失了。",
      "那影子消失了。(什么事都没发生)"}},
    {"有人骑著一匹雪白的骏马跑过。",
     {"好漂亮的马欧，快跟上去问问主人哪里买的！", "难得一见的好马，找机会把他偷过来。", "不就是一匹马吗，没意思。",
      "哼，我家的汗血宝马比它美多了，才不稀罕呢！"},
     {"主人很骄傲拍拍马屁股，一溜烟跑远了。(真臭屁.....)", "被马儿扬起的泥沙喷满脸。", "被马儿扬起的风沙里飘著一张纸。",
      "白马主人随手丢下一把剑。"}},
    {"水边有个大木箱浮浮沉沉。",
     {"不知道装了什么好东西，捞起来看看。", "蹲在旁边观察箱子会漂到哪里去好了。",
      "不知道装了什么怪东西，还是别捡的好。", "拿石头丢箱子，看里面有没有水怪。"},
     {"箱中传来怪声，原来是一只鱼。", "箱子破洞，沉下去了。(什么事都没发生)", "得到一个刻著名门藏经阁字样的大木箱。",
      "被箱中的沼气冲昏头。"}},
    {"远方的石头上有个闪闪发亮的东西。",
     {"搞不好是什么宝石原矿，快去瞧瞧！", "可能只是玻璃碎片吧，继续赶路比较重要。",
      "最近用眼过度近视都加深了，不去看了。", "如果是什么珠宝钻石的，我不就发了，哈哈，快过去看看。"},
     {"捡到一颗宝石。", "捡到一枚暗器。", "视而不见，离开。(什么事都没发生)", "石头上插著一枚金色的蛇形飞锥。"}},
    {"芦苇丛里有一根芦苇怎么看就是不对劲。",
     {"要有追根究底的科学精神，拔起来研究！", "是风水位置的问题吗？偏偏这一根这么碍眼…",
      "拉拉看是不是新品种芦苇，形状比较奇怪。", "该不会上面有毛毛虫吧，恶，才不要看。"},
     {"这根芦苇有被人咬过的痕迹。", "只是被虫子啃坏了。(什么事都没发生)", "原来是有人丢了稻米杆子在这。",
      "只是被路人踩倒了。(什么事都没发生)"}},
}};

// Story kinds 17..40: pages, group, closing popup kind.
const std::array<TStoryKind, 24> kStoryKinds = {
    {{5, 1, 3},  {7, 1, 4},  {10, 2, 5}, {9, 2, 6},  {7, 3, 7},   {9, 3, 8},  {11, 4, 9},  {8, 4, 10},
     {4, 5, 14}, {3, 5, 15}, {3, 5, 0},  {4, 6, 17}, {11, 6, 18}, {2, 7, 19}, {4, 7, 20},  {4, 7, 21},
     {5, 7, 22}, {6, 7, 23}, {3, 8, 24}, {4, 8, 25}, {4, 9, 26},  {7, 9, 27}, {7, 10, 28}, {5, 10, 29}}};
// The first story kind of each group 1..10 less 2 (variants start at 2).
constexpr std::array<int32_t, 11> kStoryBase = {0, 15, 17, 19, 21, 23, 26, 28, 33, 35, 37};

// The lines of the client's own episodes, told in turn on their pages.
const std::array<const char *, 12> kStoryLines = {
    "江湖风波又起，各路人马都在打听这件事。", "此事说来话长，你且听我慢慢道来。",
    "前些日子山下来了一伙来历不明的人。",     "他们四处打探一件失落多年的宝物。",
    "我一个人势单力薄，实在无能为力。",       "少侠身手不凡，不知可否出手相助？",
    "这件事牵连甚广，还请少侠多加小心。",     "据说那伙人的首领武功十分了得。",
    "若少侠愿意，老夫这里有些盘缠相赠。",     "事成之后，江湖上必有少侠一席之地。",
    "夜色已深，风声中似乎夹著刀剑之声。",     "该如何是好，就请少侠自己决定吧。"};

bool InTeam() { return zu_ManManager && zu_ManManager->OwnMan && zu_ManManager->OwnMan->Team; }
// Both ends count: ids 71 and 400 are inside. Such a role gets no attack or defence request from
// AnswerSiegeSide and no purchase question from AnswerMerchant.
bool GameMasterRole() { return Tzu_Role::OwnId() >= 71 && Tzu_Role::OwnId() <= 400; }
void TalkLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}
int32_t CurrentNpcId() { return TalkNpcId; }
std::string OwnName() { return zu_Role ? zu_Role->GetName() : std::string(); }
int32_t OwnShape() { return zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->GetShape() : -1; }
// Milliseconds to whole seconds, rounded down: 2999 ms gives 2.
uint32_t ElapsedSeconds(uint32_t start) { return (zu_NowTime - start) / 1000; }

void QueueStoryDecline(int32_t group) { Queue(Bytes({155, 28, 2, group})); }

} // namespace

// A kind outside 17..40 gets a shared default record instead of an out-of-range index. Kind 27,
// for example, is entry 10: three pages, group 5, popup 0. The reference is to static storage, so
// callers may keep it.
const TStoryKind &StoryKindOf(int32_t kind) {
  static const TStoryKind none{};
  return kind >= 17 && kind <= 40 ? kStoryKinds[static_cast<std::size_t>(kind - 17)] : none;
}

// Besides NPC numbers it returns two special values that SetSpeaker understands for stories: 0
// ends up as the player's own figure and name, 65535 as no figure and no name.
uint16_t TRav_NpcTalk::StorySpeaker(int32_t kind, int32_t page) {
  static const std::array<uint16_t, 5> k17 = {58098, 58120, 0, 58098, 0};
  static const std::array<uint16_t, 7> k39 = {34024, 38013, 34024, 38013, 21038, 12001, 25038};
  // This check also guards the two tables above, which need as many entries as kStoryKinds gives
  // pages: 5 for kind 17 and 7 for kind 39. Changing a page count means changing the table with
  // it.
  if (page < 0 || page >= StoryKindOf(kind).Pages)
    return 0;
  const std::size_t p = static_cast<std::size_t>(page);
  if (kind == 17)
    return k17[p];
  if (kind == 39)
    return k39[p];
  if (kind == 23 && page == 4)
    return 65535;
  // The client's own episodes: a storyteller and the player take turns.
  return page % 2 == 0 ? 39009 : 0;
}

std::string TRav_NpcTalk::StoryPageText(int32_t kind, int32_t page) {
  // The text numbers of the two kinds are adjacent: kind 39 takes 66796..66802 for its seven
  // pages, and kind 40 goes on from 66803.
  if (kind == 39 || kind == 40) {
    const int32_t id = (kind == 39 ? 66796 : 66803) + page;
    return Dul_Event ? Dul_Event->GetText(id) : std::string();
  }
  // Each kind starts one line further round the twelve: kind 17 starts at index 5 (17 % 12), kind
  // 18 at 6. The longest episode has 11 pages, so no line comes twice within one.
  return kStoryLines[static_cast<std::size_t>(kind + page) % kStoryLines.size()];
}

TRav_NpcTalk::TRav_NpcTalk(int32_t talkKind) : TalkKind(talkKind) {
  CheckedIndex(talkKind, 1, 40, "talk kind");
  SetBounds(130, 70, 591, 375);
  Picture = GuiCanvas().PictureIndex("tlk002");
  // Kinds 1, 2, 3 and 5 are ended by clicking a line and get no arrow. Kind 4 has no lines, so the
  // arrow is its way out; roadside talks and stories use it to go on after the text.
  if (talkKind == 4 || talkKind >= 6) {
    ArrowButton = MakeButton<Tzu_Button>(this, 490, 190, 36, 20, "arr202");
    ArrowButton->OnClick = [this] { ArrowClick(); };
    ArrowButton->Visible = true;
    ArrowButton->Enabled = true;
  }
}

TRav_NpcTalk::~TRav_NpcTalk() {
  // By the time a closed window is destroyed, another may already be open and hold the pointer, so
  // it is cleared only if it still names this one.
  if (Rav_NpcTalk == this)
    Rav_NpcTalk = nullptr;
}

// Runs when a window opens, and again on an open roadside window when a new outcome arrives, so it
// has to reset the text, countdown and arrow. The page means different things: for kinds 6..16 it
// is the outcome 1..4, for stories the page counted from 0.
void TRav_NpcTalk::ShowTalk(const std::string &payload, uint8_t page) {
  Payload = payload;
  Page = page;
  const int32_t k = TalkKind;
  if (k == 1) {
    Prompt = "您好，想查询什么？";
    // The booking of the next siege has no line of its own in the guard's
    // talk; it is offered between the query and the leave-taking, so that
    // the leader of the owning organisation can reach it.
    Lines = {"1.查询攻坛时间", "2.预定攻坛时间", "3.取消"};
  } else if (k == 2) {
    // Headquarters are numbered 1 to 8. With any other index the prompt simply starts without a
    // name.
    const uint8_t hq = zu_OrgManager ? zu_OrgManager->headquarterIndex : 0;
    Prompt = (hq >= 1 && hq <= 8 ? HeadquartersNames[hq] : std::string()) + "总坛攻防战时间已到，欲加入何方？";
    Lines = {"1.加入攻方", "2.加入守方", "3.观战", "4.取消"};
  } else if (k == 3) {
    Prompt = std::string(kSummitName) + "战役开战中，想加入吗？";
    Lines = {std::string("1.加入") + kSummitName + "战役", "2.观战", "3.取消"};
  } else if (k == 4) {
    Prompt = std::string("此处乃") + kSummitName + "护坛守卫的战场，机关重重，小心了...";
    Lines.clear();
  } else if (k == 5) {
    Prompt = "旅途还好吗？有什么需要我帮忙的？";
    Lines = {"1.我想休息一下", "2.我想买些必需的物品", "3.我没有什么需要，谢谢你了"};
  } else if (k <= 16) {
    const TRoadside &e = kRoadside[static_cast<std::size_t>(k - 6)];
    Prompt = e.prompt;
    Lines.clear();
    for (std::size_t i = 0; i < 4; ++i)
      Lines.push_back(IntToStr(static_cast<int64_t>(i + 1)) + "." + e.answers[i]);
    CountdownRunning = 1;
    StartTime = zu_NowTime;
  } else {
    Prompt.clear();
    Lines.clear();
    // For a story, Lines holds one entry per page rather than a list of choices; Paint shows only
    // Lines[Page].
    for (int32_t p = 0; p < StoryKindOf(k).Pages; ++p)
      Lines.push_back(StoryPageText(k, p));
    CountdownRunning = 1;
    StartTime = zu_NowTime;
    SetSpeaker(StorySpeaker(k, 0));
  }
  // Stories match neither branch, since their first speaker was set above. The merchant has a
  // fixed NPC number; the remaining kinds pass the current NPC, which SetSpeaker ignores for
  // roadside talks in favour of the player.
  if (k == 5)
    SetSpeaker(39014);
  else if (k <= 16)
    SetSpeaker(CurrentNpcId());
  Focus(this);
  Modal(true, this);
  // A hidden arrow means the question is still open, and AnswerRoadside relies on that. Hiding it
  // here lets a reused window take an answer again.
  if (k >= 6 && k <= 16 && ArrowButton)
    ArrowButton->Visible = false;
}

void TRav_NpcTalk::SetSpeakerName(const std::string &name) {
  SpeakerName = name;
  NameY = Top + 211;
  // Moves the start left by 3.4 pixels per byte, about half the text's width, so that names of
  // different lengths stay centred on Left + 102. A 6-byte name gives 20.4, cut to 20, and starts
  // at Left + 82. The position is absolute and is not recomputed when the window moves.
  NameX = Left + 102 - static_cast<int32_t>(std::trunc(static_cast<double>(name.size()) * 3.4));
}

void TRav_NpcTalk::SetSpeaker(int32_t npcId) {
  const int32_t k = TalkKind;
  std::string name;
  if (k >= 6 && k <= 16) {
    Portrait = -1;
    FigureNumber = OwnShape();
    SetSpeakerName(OwnName());
    return;
  }
  int index = 0;
  // The range is tested before the cast to 16 bits; without it 70000 would wrap to 4464 and could
  // find the wrong NPC.
  const bool found = npcId > 0 && npcId <= 65535 && zu_NpcTable && FindNpcIndex(static_cast<uint16_t>(npcId), index);
  const NpcTableRecord *rec = found ? &zu_NpcTable->records[static_cast<std::size_t>(index)] : nullptr;
  // -1 means no portrait, which makes Paint fall back to the figure.
  Portrait = rec && rec->portrait() > 0 ? GuiCanvas().PictureIndex("s" + IntToStr(rec->portrait())) : -1;
  FigureNumber = rec && NpcRecordFigureHeld(index, "the talk window shows no figure") ? rec->figure() : -1;
  if (k >= 17) {
    // Reached for speaker 0, which has no record, and also for an NPC whose figure cannot be used:
    // both are shown as the player.
    if (FigureNumber < 1) {
      FigureNumber = OwnShape();
      name = OwnName();
    } else {
      name = rec ? rec->name() : std::string();
    }
    // Must come after the fallback above, which would otherwise give the nameless speaker the
    // player's figure and name.
    if (npcId == 65535) {
      Portrait = -1;
      FigureNumber = -1;
      name.clear();
    }
  } else if (k == 5) {
    name = "商人";
  } else if (k == 1 || k == 2) {
    name = "总坛看守员";
  } else {
    name = rec ? rec->name() : std::string();
  }
  SetSpeakerName(name);
}

void TRav_NpcTalk::CloseTalk() {
  // Several paths can close the same window, such as a click and the countdown in Paint; only the
  // first one takes effect.
  if (closed_)
    return;
  closed_ = true;
  Modal(false, this);
  if (Rav_NpcTalk == this)
    Rav_NpcTalk = nullptr;
  Unregister(this);
  // The object must outlive this call, because Render and Paint are still running on it when the
  // countdown closes the window.
  QueueFree(this);
}

void TRav_NpcTalk::QueueClose() { CloseTalk(); }

void TRav_NpcTalk::AnswerGuard(int32_t line) {
  if (line == 1) {
    if (SiegeQuerySwitch >= 1)
      OpenSiegeTimes(Payload);
    else
      TalkLine("尚未开放");
  } else if (line == 2) {
    // Only the leader of the organisation that owns the headquarters
    // concerned books its next siege; the server answers with the booking
    // window.
    const uint8_t n = zu_OrgManager ? zu_OrgManager->headquarterIndex : 0;
    const int32_t own = zu_Role ? zu_Role->GetOrgId() : 0;
    // The checks run in order: rank 1 first, then the index range before it is used on
    // headquarterOwners. An organisation id of 0 is refused by itself, so that a player without
    // one cannot match an owner entry of 0.
    if (!zu_OrgManager || zu_OrgManager->GetOwnRank() != 1)
      TalkLine("非帮主");
    else if (n < 1 || n > 8 || own == 0 || zu_OrgManager->headquarterOwners[n] != own)
      TalkLine("你不是此总坛的人");
    else if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(9, 0, 0, std::string());
  }
  CloseTalk();
}

void TRav_NpcTalk::AnswerSiegeSide(int32_t line) {
  const uint8_t n = zu_OrgManager ? zu_OrgManager->headquarterIndex : 0;
  // A valid number also proves that zu_OrgManager is set, since n is 0 without it; the owner
  // lookup below depends on this.
  const bool valid = n >= 1 && n <= 8;
  // Map numbers run from 9606 to 9613; headquarters 3 gives 9608. Each branch stores the number
  // before it sends its request.
  auto remember = [n] { HqBattleMapNumber = 9605 + n; };
  if (GameMasterRole() && (line == 1 || line == 2)) {
    CloseTalk();
    return;
  }
  if (line == 1) {
    if (InTeam()) {
      TalkLine("组队不能进入");
    } else if (valid) {
      const int32_t own = zu_Role ? zu_Role->GetOrgId() : 0;
      // Owners are turned away from the attacking side. A player without an organisation (id 0)
      // owns nothing and passes.
      if (own != 0 && zu_OrgManager->headquarterOwners[n] == own) {
        TalkLine("守方不能加入攻方");
      } else {
        remember();
        RequestHqBattleAttack();
      }
    }
  } else if (line == 2) {
    if (InTeam()) {
      TalkLine("组队不能进入");
    } else if (valid) {
      remember();
      RequestHqBattleDefence();
    }
  } else if (line == 3 && valid) {
    remember();
    RequestHqBattleWatch();
  }
  CloseTalk();
}

void TRav_NpcTalk::AnswerSummit(int32_t line) {
  if (line == 1) {
    if (InTeam())
      TalkLine("组队不能进入");
    else
      RequestTrialBattle();
  } else if (line == 2) {
    RequestTrialBattleWatch();
  }
  CloseTalk();
}

void TRav_NpcTalk::AnswerMerchant(int32_t line) {
  if (line == 1) {
    if (zu_MsgSender)
      zu_MsgSender->SendRequest87Sub3();
    if (zu_CommandForm)
      zu_CommandForm->PendingCommandValue = 58204;
    CloseTalk();
  } else if (line == 2) {
    // Without the confirmation dialog there is nobody to ask, so the talk ends without a purchase.
    if (GameMasterRole() || !zu_OKCancelForm) {
      CloseTalk();
      return;
    }
    zu_OKCancelForm->AskWithTag(0, "确定现在要呼叫商人购买物品？", [this](bool ok, int32_t) { MerchantAnswer(ok); });
    // Hidden rather than closed, because the dialog's callback holds a pointer to this window.
    // MerchantAnswer closes it whichever way the player answers.
    Visible = false;
  } else if (line == 3) {
    CloseTalk();
  }
}

void TRav_NpcTalk::MerchantAnswer(bool yes) {
  if (yes) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(15, Bytes({1, ItemSlot}));
    // A fresh store is put in place before the shop request goes out, and replaces the one from
    // any earlier visit.
    ActiveStore = std::make_unique<TDul_Store>();
    if (zu_MsgSender)
      zu_MsgSender->SendOpenShop(36);
    if (zu_CommandForm)
      zu_CommandForm->PendingCommandValue = 58204;
  }
  CloseTalk();
}

void TRav_NpcTalk::AnswerRoadside() {
  // A visible arrow means an answer was already taken, so further clicks, including those on the
  // outcome line, send nothing more.
  if (SelectedLine < 1 || !ArrowButton || ArrowButton->Visible)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendMerchantCall(SelectedLine);
  // The clicked line only goes out in the message; the text comes from Page. Page 2 shows outcome
  // index 1, and a Page outside 1..4 falls back to the first.
  const std::size_t outcome = Page >= 1 && Page <= 4 ? Page - 1u : 0;
  Lines = {kRoadside[static_cast<std::size_t>(TalkKind - 6)].outcomes[outcome]};
  ArrowButton->Visible = true;
  // Stops the timeout, so the outcome stays up until the arrow is clicked.
  CountdownRunning = 0;
}

void TRav_NpcTalk::LeftDown(TShiftState, int32_t x, int32_t y) {
  int32_t hit = 0;
  for (std::size_t i = 0; i < Lines.size() && hit == 0; ++i) {
    // Rows are 18 pixels apart but 16 high, so a click in the gap between two hits nothing. The
    // second row covers Top + 248 to Top + 264. Paint and Render use the same spacing and must
    // change with it.
    const int32_t top = Top + 230 + 18 * static_cast<int32_t>(i);
    if (PtInRectXY(TRect{Left + 203, top, Left + 551, top + 16}, x, y))
      hit = static_cast<int32_t>(i) + 1;
  }
  if (hit == 0)
    return;
  SelectedLine = hit;
  const int32_t k = TalkKind;
  // Kind 4 has no lines, and in a story the rows do not match what is drawn, so a hit there is
  // recorded but not acted on.
  if (k == 4 || k >= 17)
    return;
  if (k == 1)
    AnswerGuard(hit);
  else if (k == 2)
    AnswerSiegeSide(hit);
  else if (k == 3)
    AnswerSummit(hit);
  else if (k == 5)
    AnswerMerchant(hit);
  else
    AnswerRoadside();
}

void TRav_NpcTalk::StartRoadsideFight() {
  constexpr uint8_t kRoadsideKind = 3;
  constexpr int32_t kRoadsideBattle = 14015;
  if (RO) {
    RO->WarKind = kRoadsideKind;
    RO->BattleMap = kRoadsideBattle;
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->BattlePending = 1;
  TRoadsideFight &f = RoadsideFight;
  f.ModeByte1 = 0;
  f.ModeByte2 = 1;
  LoadLimRecords("\\14015.");
  // Read only after LoadLimRecords: the first mode is byte 16 of the first fighter record. The
  // second mode stays 1 unless that byte is 1, which makes it 3.
  f.ModeByte1 = f.NpcFighterRecords[0][16];
  if (f.ModeByte1 == 1)
    f.ModeByte2 = 3;
  if (zu_MsgSender)
    zu_MsgSender->SendStartBattle(0, {1, 1, 0, 0, 0}, kRoadsideKind, kRoadsideBattle, Random(99999), f.ModeByte1,
                                  f.ModeByte2);
}

void TRav_NpcTalk::ArrowClick() {
  const int32_t k = TalkKind;
  if (k == 4) {
    CloseTalk();
  } else if (k >= 6 && k <= 16) {
    // The second outcome of the first encounter is the one whose text tells of a brawl, so leaving
    // it starts the battle. Every other roadside talk just closes.
    if (k == 6 && Page == 2)
      StartRoadsideFight();
    CloseTalk();
  } else if (k >= 17) {
    const TStoryKind &story = StoryKindOf(k);
    // Turning the page changes only Page and the speaker. The countdown is not restarted, so all
    // pages share one time limit.
    if (Page + 1 < story.Pages) {
      ++Page;
      SetSpeaker(StorySpeaker(k, Page));
      return;
    }
    // While that popup is already open the last page stays up and the click does nothing; the
    // countdown goes on in Paint.
    if (Vex_Pop_5)
      return;
    // This episode has popup kind 0 in the table: it ends with a decline for its group instead of
    // opening a popup.
    if (k == 27) {
      QueueStoryDecline(5);
      CloseTalk();
      return;
    }
    const uint32_t elapsed = ElapsedSeconds(StartTime);
    // The popup inherits what is left of the story's 180 seconds: 50 seconds of reading leave 130.
    // Comparing first keeps the result from going below 0.
    const int32_t remaining = elapsed >= 180 ? 0 : 180 - static_cast<int32_t>(elapsed);
    if (Tvex_Pop_5 *pop = OpenPop5(2, story.Popup, false)) {
      pop->StartTime = StartTime;
      pop->SecondsLeft = remaining;
    }
    CloseTalk();
  }
}

void TRav_NpcTalk::Paint() {
  TGuiCanvas &c = GuiCanvas();
  const int32_t k = TalkKind;
  c.DrawPicture(Picture, true, Left, Top);
  if (Portrait >= 0) {
    c.DrawPicture(Portrait, false, Left + 50, Top + 58);
  } else if (FigureNumber >= 0 && mainrole && GuiTarget()) {
    const TRect clip{Left + 50, Top + 58, Left + 170, Top + 178};
    // Player shapes and NPC figures are drawn by different routines. Roadside talks show the
    // player's shape; in a story a number under 1000 is treated as one.
    const bool role = (k >= 6 && k <= 16) || (k >= 17 && FigureNumber < 1000);
    if (role) {
      std::array<uint16_t, 3> parts{};
      mainrole->DrawRoleToSurface(Left + 110, Top + 158, FigureNumber, 7, 5, 0, parts, *GuiTarget(), clip, 0, 0);
    } else {
      mainrole->DrawFigureToSurface(Left + 110, Top + 158, FigureNumber, 2, 5, 0, *GuiTarget(), clip, 0);
    }
  }
  c.DrawText(kFontSmall, NameX, NameY, 0, colours::kWhite, 0, 200, 20, SpeakerName, true);
  c.DrawText(kFontSmall, Left + 203, Top + 46, 0, colours::kWhite, 0, 348, 18, Prompt, true);
  if (k <= 16)
    for (std::size_t i = 0; i < Lines.size(); ++i)
      c.DrawText(kFontSmall, Left + 203, Top + 230 + 18 * static_cast<int32_t>(i), 0, colours::kWhite, 0, 348, 18,
                 Lines[i], true);
  const uint32_t elapsedMs = zu_NowTime - StartTime;
  if (k >= 6 && k <= 16 && CountdownRunning) {
    const uint32_t s = elapsedMs / 1000;
    // The subtraction is unsigned, so past 300 seconds it would wrap to a huge number; the text is
    // left out instead.
    if (s <= 300)
      c.DrawText(kFontSmall, Left + 503, Top + 46, 0, colours::kWhite, 0, 348, 18, IntToStr(300 - s) + "秒", true);
    if (elapsedMs > kRoadsideMs)
      QueueClose();
  } else if (k >= 17) {
    if (Page < Lines.size())
      c.DrawText(kFontSmall, Left + 203, Top + 248, 0, colours::kWhite, 0, 348, 18, Lines[Page], true);
    if (CountdownRunning) {
      const uint32_t s = elapsedMs / 1000;
      c.DrawText(kFontSmall, Left + 503, Top + 46, 0, colours::kWhite, 0, 348, 18,
                 IntToStr(s >= 180 ? 0 : 180 - s) + "秒", true);
      if (elapsedMs > kStoryMs) {
        // A story that runs out of time counts as declined for its group. Kind 27 closes without
        // that message; it sends one only from the arrow.
        if (k != 27)
          QueueStoryDecline(StoryKindOf(k).Group);
        QueueClose();
      }
    }
  }
}

void TRav_NpcTalk::Render(Tzu_MenuHandler &handler) {
  if (!Visible || closed_)
    return;
  Paint();
  // Paint closes the window when its time is up, so the flag is tested again before anything more
  // is drawn or the window is made the hover target.
  if (closed_)
    return;
  if (TalkKind <= 16)
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      const int32_t top = Top + 230 + 18 * static_cast<int32_t>(i);
      // The line under the mouse is drawn a second time in red, over the white text from Paint.
      if (PtInRectXY(TRect{Left + 203, top, Left + 503, top + 16}, handler.MouseX, handler.MouseY))
        GuiCanvas().DrawText(kFontSmall, Left + 203, top, 0, colours::kRed, 0, 348, 16, Lines[i], true);
    }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Tzu_Form::Render(handler);
}

// ---- openers ----

TRav_NpcTalk *OpenNpcTalk(int32_t kind, const std::string &payload, uint8_t page) {
  // Returns null when a talk is already open and leaves that one as it is. The returned window is
  // not the caller's to delete; CloseTalk arranges for that.
  if (Rav_NpcTalk)
    return nullptr;
  auto *w = new TRav_NpcTalk(kind);
  Rav_NpcTalk = w;
  Register(w);
  w->ShowTalk(payload, page);
  return w;
}

void OpenRoadsideTalk(uint8_t encounter, uint8_t outcome) {
  CheckedIndex(encounter, 1, 11, "roadside encounter");
  CheckedIndex(outcome, 1, 4, "roadside outcome");
  const int32_t kind = encounter + 5;
  // A talk of another kind gives way to the encounter instead of taking its
  // outcome as a page.
  if (Rav_NpcTalk && Rav_NpcTalk->TalkKind != kind)
    Rav_NpcTalk->CloseTalk();
  if (Rav_NpcTalk) {
    // Same encounter, window still open: it is refilled in place with the new outcome, and its
    // countdown starts again.
    Rav_NpcTalk->ShowTalk(std::string(), outcome);
    return;
  }
  OpenNpcTalk(kind, std::string(), outcome);
}

void OpenStoryTalk(uint8_t variant, uint8_t group) {
  if (group < 1 || group > 10)
    return;
  // Variant 2 of group 1 gives 17, the first story. Variant 4 of group 1 would give 19, which
  // belongs to group 2 and is refused by the check below.
  const int32_t kind = variant + kStoryBase[group];
  // A variant that leaves the group names no episode of it.
  if (kind < 17 || kind > 40 || StoryKindOf(kind).Group != group)
    return;
  OpenNpcTalk(kind, std::string(), 0);
}

void SummitGuardTalk(int32_t npcId) {
  if (Rav_NpcTalk)
    return;
  // Stored before either talk opens, since ShowTalk takes the speaker from it.
  TalkNpcId = npcId;
  // With the flag at 1 the player is offered the battle or a place to watch. Otherwise, passing
  // the check for item 53071 sends the trial request with no window at all, and failing it shows
  // only the warning of kind 4.
  if (SummitBattleFlag == 1) {
    OpenNpcTalk(3, std::string(), 0);
  } else if (zu_Role && zu_Role->CompareItemCount(53071, 0, 1)) {
    RequestTrialBattle();
  } else {
    OpenNpcTalk(4, std::string(), 0);
  }
}

} // namespace zu
