// The command menu's organisation tab (commands 5000 to 5028) and system
// tab (8000 to 8037): prompts answered by the organisation manager,
// organisation queries that share one time stamp, and the system commands.
#include <initializer_list>
#include <vector>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/holy_beasts.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_npctable.h"
#include "gui/colours.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_infolists.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/tzu_monthcardform.h"
#include "hud/system/tzu_monthcardform3.h"
#include "hud/system/tzu_settingsform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::ReservedRole;

namespace {

int32_t OwnRank() { return zu_OrgManager ? zu_OrgManager->GetOwnRank() : -1; }
bool Member() { return OwnOrgId() != 0; }

// A refused command tells why on the system line; it is handled all the same.
bool Refused(const std::string &line) {
  SystemNote(line);
  return true;
}

// The organisation manager answers these prompts.
using OrgAnswer = void (Tzu_OrgManager::*)(bool, const std::string &);
void AskForOrg(const std::string &prompt, OrgAnswer answer) {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskText(prompt, [answer](bool ok, const std::string &text) {
    if (zu_OrgManager)
      (zu_OrgManager.get()->*answer)(ok, text);
  });
}
void AskNumberForOrg(const std::string &prompt, OrgAnswer answer) {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber(prompt, 0, [answer](bool ok, int32_t value) {
    if (zu_OrgManager)
      (zu_OrgManager.get()->*answer)(ok, IntToStr(value));
  });
}

} // namespace

bool Tzu_CommandForm::OrgStampAllows(uint32_t interval) const {
  return TicksBetween(OrgQueryTime, zu_NowTime) >= interval;
}

struct Tzu_CommandForm::TOrganisationCommand {
  int32_t command;
  int32_t rank; // the own rank, -1 without the organisation manager
  bool head;    // rank 1
};

void Tzu_CommandForm::RunOrganisationCommand(int32_t command) {
  if (command >= 8040 && command <= 8046) {
    RunMenuAction("master command", command);
    return;
  }
  if (command >= 8000) {
    RunSystemCommand(command);
    return;
  }
  const int32_t rank = OwnRank();
  const TOrganisationCommand run{command, rank, rank == 1};
  for (auto part : {&Tzu_CommandForm::RunOrgFoundingCommands, &Tzu_CommandForm::RunOrgMemberCommands,
                    &Tzu_CommandForm::RunOrgHeadquartersCommands})
    if ((this->*part)(run))
      break;
}

// Commands 5000..5012: nominating and founding, the rules, handing over, diplomacy and the treasury.
bool Tzu_CommandForm::RunOrgFoundingCommands(const TOrganisationCommand &run) {
  const auto &[command, rank, head] = run;
  switch (command) {
  case 5000:
    if (ReservedRole())
      return true;
    if (OwnReputation() < 20)
      return Refused("名声要20以上才能推举");
    AskForOrg("请输入你要推举的人名字", &Tzu_OrgManager::OnNominateName);
    return true;
  case 5001:
    if (ReservedRole())
      return true;
    if (head)
      return Refused("你已经创立过");
    if (OwnReputation() < 150)
      return Refused("名声要150以上");
    if (OwnRecommendation() < 30)
      return Refused("举荐值尚少" + IntToStr(30 - OwnRecommendation()));
    AskForOrg("请输入组织的名称", &Tzu_OrgManager::OnFoundName);
    return true;
  case 5002:
    if (HudWindowExists("org rules"))
      return true;
    if (!OrgStampAllows(5000))
      return true;
    if (!head)
      return Refused("第一位阶才能订立");
    if (zu_MsgSender) {
      zu_MsgSender->SendDialogState(5, 2);
      zu_MsgSender->SendOrgRuleRequest(3);
    }
    OrgQueryTime = zu_NowTime;
    return true;
  case 5003:
    if (!head)
      return Refused("组织位阶是帮主才能让位");
    AskForOrg("请输入让位给谁的名字", &Tzu_OrgManager::OnHandOverName);
    return true;
  case 5004:
  case 5005:
  case 5006:
  case 5007:
  case 5008: {
    if ((command == 5004 || command == 5007) && ReservedRole())
      return true;
    if (!head)
      return Refused("非帮主");
    static const char *const kPrompts[] = {"请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)",
                                           "请输入欲求援的组织名字(对方)", "请输入欲谈和的组织名字",
                                           "请输入欲结盟的组织名字", "请输入欲解除结盟的组织名字"};
    const int32_t kind = command - 5003;
    const auto answer = [this, kind](bool ok, const std::string &text) { AnswerDiplomacy(kind, ok, text); };
    if (command < 5007) {
      if (zu_TextInputForm)
        zu_TextInputForm->AskText(kPrompts[command - 5004], answer);
      return true;
    }
    // Alliances are asked on the prompt that offers the known organisations.
    if (!Rav_TextInputForm)
      OpenNamePrompt(1)->AskText(kPrompts[command - 5004], answer);
    return true;
  }
  case 5009:
  case 5012:
    if (ReservedRole())
      return true;
    if (!head)
      return Refused(command == 5009 ? "第一位阶才能指定" : "第一位阶才能赠与封号");
    RunMenuAction("org rank form", command == 5009 ? 2 : 1);
    return true;
  case 5010:
    if (ReservedRole())
      return true;
    if (!head)
      return Refused("第一位阶才能领钱");
    AskNumberForOrg("请输入要提钱的数目", &Tzu_OrgManager::WithdrawMoney);
    return true;
  case 5011:
    if (!head)
      return Refused("非帮主");
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？",
                                  [this](bool ok, int32_t) { AnswerMailAll(ok); });
    return true;
  default:
    return false;
  }
}

// Commands 5013..5022: recruiting and expelling members, leaving, recalling the head and the votes.
bool Tzu_CommandForm::RunOrgMemberCommands(const TOrganisationCommand &run) {
  const auto &[command, rank, head] = run;
  switch (command) {
  case 5013:
    if (ReservedRole())
      return true;
    if (rank < 1 || rank > 4)
      return Refused("无权招收帮众");
    AskForOrg("请输入要招收的帮众名字", &Tzu_OrgManager::OnRecruitName);
    return true;
  case 5014:
    if (rank < 1 || rank > 4)
      return Refused("无权开除帮众");
    OpenExpelGang();
    return true;
  case 5015:
    if (ReservedRole())
      return true;
    if (!Member())
      return Refused("你不是组织成员");
    AskNumberForOrg("请输入要捐钱的数目", &Tzu_OrgManager::DonateMoney);
    return true;
  case 5016:
    if (ReservedRole())
      return true;
    if (head)
      return Refused("帮主不能脱离组织");
    if (!Member())
      return Refused("你未加入组织");
    if (zu_MsgSender)
      zu_MsgSender->SendOrgRuleRequest(1);
    return true;
  case 5017:
    if (!StageSession() || StageSession()->playCounter < 9600)
      return Refused("上线时间未满200小时...");
    if (ReservedRole())
      return true;
    if (!Member())
      return Refused("你未加入组织");
    if (head)
      return Refused("帮主无罢免权");
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "你确定要罢免帮主？", [this](bool ok, int32_t) { AnswerRecallHead(ok); });
    return true;
  case 5018:
    if (!Member())
      return Refused("你未加入组织");
    if (head)
      return Refused("帮主无罢免权");
    if (zu_MsgSender)
      zu_MsgSender->SendOrgLeaderVote(2);
    return true;
  case 5019:
  case 5021:
  case 5022:
    if (command == 5019 && HudWindowExists("org members online"))
      return true;
    if (command == 5021 && HudWindowExists("org ranks"))
      return true;
    if (!OrgStampAllows(1000))
      return true;
    if (!Member())
      return Refused("你未加入组织");
    if (zu_MsgSender) {
      if (command == 5019) {
        zu_MsgSender->SendOrgRuleRequest(4);
      } else if (command == 5021) {
        zu_MsgSender->SendDialogState(5, 1);
        zu_MsgSender->SendOrgRuleRequest(2);
      } else {
        zu_MsgSender->SendRequest140();
      }
    }
    OrgQueryTime = zu_NowTime;
    return true;
  default:
    return false;
  }
}

// Commands 5020 and 5023..5028: expelling gangs, the headquarters and dissolving.
bool Tzu_CommandForm::RunOrgHeadquartersCommands(const TOrganisationCommand &run) {
  const auto &[command, rank, head] = run;
  switch (command) {
  case 5020:
    if (!Member())
      return Refused("你不属于任何组织,无法使用此功能");
    if (rank < 1 || rank > 4)
      return Refused("你在组织里的位阶不够,无法使用此指令");
    if (zu_MsgSender)
      zu_MsgSender->SendExpelGang();
    return true;
  case 5023:
    if (!Member())
      return Refused("你未加入组织");
    if (zu_MsgSender)
      zu_MsgSender->SendCategory147Command(1, 0, std::string());
    return true;
  case 5024:
    if (ReservedRole() || !OrgStampAllows(2000))
      return true;
    if (!Member())
      return Refused("你未加入组织");
    if (rank >= 3)
      return Refused("二阶以上才能布置");
    if (!zu_SceneCtrl || zu_SceneCtrl->Kind != skHeadquartersMap)
      return Refused("必须在总坛内才可布置");
    if (zu_Cursor)
      zu_Cursor->UseCursorFile(0, 65, "cursor\\cur40_02.ani");
    RunMenuAction("headquarters layout edit");
    OrgQueryTime = zu_NowTime;
    return true;
  case 5025: {
    const int32_t map = OwnSceneNumber();
    if (map / 100 != 96 && map / 100 != 97 && map != 2885)
      return Refused("在总坛内才能查询");
    if (!zu_MsgSender)
      return true;
    if (map == 2885) {
      RunMenuAction("depot stock");
    } else {
      std::string data;
      PutU16LE(data, static_cast<uint16_t>(map));
      zu_MsgSender->SendCategory147Command(6, 0, data);
    }
    return true;
  }
  case 5026:
  case 5027:
    if (command == 5026 && ReservedRole())
      return true;
    if (!Member())
      return Refused("你不属于任何组织,无法使用此功能");
    if (!head)
      return Refused("非帮主无法使用此指令");
    if (command == 5027) {
      // The password is typed on the masked editor and overwritten once the
      // answer has sent it.
      if (!zu_TextInputForm)
        return true;
      Tzu_TextInputForm &prompt = *zu_TextInputForm;
      prompt.AskText("欲解散组织请输入密码", [](bool ok, const std::string &password) {
        std::string secret = password;
        RunMenuAnswer("org dissolve", ok, secret);
      });
      // Focusing shows the window with its children, so the plain editor
      // is hidden after it.
      if (zu_MenuHandler)
        zu_MenuHandler->SetFocus(prompt.PasswdEditor);
      prompt.Editor->SetVisible(false);
      prompt.PasswdEditor->SetVisible(true);
      return true;
    }
    RunMenuAction("org merge prompt");
    return true;
  case 5028: {
    // The leader of an organisation holding a headquarters whose holy beast
    // has a branch sets what one feeding unit costs.
    bool held = false, upgraded = false;
    const int32_t own = OwnOrgId();
    for (long z = 1; z <= 8 && own != 0 && zu_OrgManager; ++z) {
      if (zu_OrgManager->headquarterOwners[z] != own)
        continue;
      held = true;
      if (StageHolyBeasts[static_cast<std::size_t>(z - 1)].Branch != 0)
        upgraded = true;
    }
    if (held && !head)
      SystemNote("您不是帮主,无法使用此指令");
    else if (!upgraded)
      SystemNote("未拥有总坛,或未升级,不能使用此指令");
    else
      RunMenuAction("holy beast money");
    return true;
  }
  default:
    return false;
  }
}

namespace {

// The shared list window laid out for a system command's list; nullptr
// while it shows another list. The caller adds the pick handler and shows
// it.
TRav_Form *OpenCommandList(const char *picture, int32_t left, int32_t top, int32_t width, int32_t height,
                           const char *title, const std::vector<std::string> &lines) {
  if (!Rav_Form || Rav_Form->Visible)
    return nullptr;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(left, top, width, height);
  f.Background = picture;
  f.Title = title;
  f.OnChoose = nullptr;
  for (const std::string &line : lines)
    f.AddLine(line);
  return &f;
}

// The list window's own blue title and lines are lost on the dark list
// panels (add010, add011), whose other windows write in light tones: the
// timed-effect lists on them take a light blue title and white lines.
void LightenForDarkPanel(TRav_Form &f) {
  constexpr uint16_t kLightBlue = 0x8DBF;
  f.TitleColor = kLightBlue;
  f.LineColor = colours::kWhite;
}

} // namespace

void Tzu_CommandForm::RunSystemCommand(int32_t command) {
  const bool modeFlag = zu_Commute && zu_Commute->useSecondSocket;
  switch (command) {
  case 8000:
    if (ReservedRole())
      return;
    if (OwnSchoolId() == 0) {
      SystemNote("你不属于任何门派");
      return;
    }
    if (zu_FactionManager && zu_FactionManager->IsFactionHead(OwnSchoolId(), OwnRoleId())) {
      SystemNote("掌门人不能叛派");
      return;
    }
    OpenDeleteRoleForm(2);
    return;
  case 8001:
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入新的外号", [this](bool ok, const std::string &t) { AnswerNickname(ok, t); });
    return;
  case 8002:
    if (commandform::ContestRunning()) {
      SystemNote("比赛中无法使用本指令");
      return;
    }
    if (commandform::SceneNumber() == 7110) {
      SystemNote("此地无法拍卖");
      return;
    }
    if (commandform::AtSea()) {
      SystemNote("出海无法使用此指令");
      return;
    }
    RunMenuAction("auction lots");
    return;
  case 8004:
    if (commandform::ContestRunning()) {
      SystemNote("比赛中无法使用本指令");
      return;
    }
    // The safe-trade switch is settings option 67.
    if (zu_GameSet && zu_GameSet->options[67 - 60] == 0) {
      SystemNote("请先打开安全交易开关");
      return;
    }
    if (zu_SceneCtrl && zu_SceneCtrl->RefuseInSpecialScene(3))
      return;
    ArmPick(6, &Tzu_CommandForm::PickTradeTarget);
    return;
  case 8005:
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)",
                                [this](bool ok, const std::string &t) { AnswerCorpseAuthorisation(ok, t); });
    return;
  case 8008:
    if (StageSession() && LevelBracketOf(StageSession()->serverNumber) == 4) {
      // Bit 8 of the server's payment flags opens the point-card window.
      if (FeatureBits & 8)
        OpenMonthCardForm();
      else
        SystemNote("充值功能暂时未开放");
      return;
    }
    RunMenuAction("recharge choice");
    return;
  case 8011:
    if (zu_MsgSender)
      zu_MsgSender->ShowRemainingPoints();
    return;
  case 8017:
    // A second cash value of the role (9999 or less: "钱不够") would refuse
    // here; no role record or message gives that value, so the check is left
    // out and the server refuses the look-up's fee.
    OpenNamePrompt(4)->AskText(
        "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，"
        "费用一万。输入0取消上次查询，不收费)",
        [this](bool ok, const std::string &t) { LookUpItemEntered(ok, t); });
    return;
  case 8023:
    if (modeFlag)
      return;
    // Without the catalogue the mall waits for it: the catalogue's arrival
    // opens the mall.
    if (zu_Role && zu_Role->SyncInfo && zu_Role->SyncInfo->receivedBrackets)
      OpenItemMallWindow();
    else if (zu_Commute)
      zu_Commute->QueueRequest(TRole_SyncInfo::BuildBracketRequest());
    return;
  case 8022:
    if (modeFlag)
      return;
    // Without the prize pairs the list waits for them: their arrival opens it.
    if (zu_Role && zu_Role->SyncInfo && zu_Role->SyncInfo->receivedPairs)
      OpenCoinPrizeList();
    else if (zu_Commute)
      zu_Commute->QueueRequest(TRole_SyncInfo::BuildPairRequest());
    return;
  case 8021:
    if (modeFlag)
      return;
    RunMenuAction("quiz score");
    return;
  case 8033: {
    // The mode itself turns: every IsSimplifiedText answer follows it, the
    // next toggle turns it back, and the game window's end writes it into
    // the settings for the next start.
    TextMode = TextMode == 1 ? 0 : 1;
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(TextMode == 0 ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"
                                             : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！",
                               12, 0, 0);
    SwitchFontSet(static_cast<uint16_t>(TextMode));
    return;
  }
  case 8003:
    OpenDeleteRoleForm(1);
    return;
  case 8018:
    RunMenuAction("lotto characters");
    return;
  case 8006:
    OpenNewInfoForm();
    return;
  case 8020:
    OpenBackMusicForm();
    return;
  case 8014:
    if (!HasWeddingInvitation())
      SystemNote("身上没有喜帖");
    else
      RunMenuAction("send invitation");
    return;
  case 8016:
    OpenListWindowForReply(255, 100, std::string());
    return;
  case 8032: {
    // A picked tip opens the tip viewer with its text.
    TRav_Form *f = OpenCommandList("amuse21", 260, 150, 353, 217, "澜老师的小提醒", TipListLines());
    if (!f)
      return;
    f->CloseButton->SetBounds(315, 20, 16, 16);
    f->OnChoose = TipChosen;
    f->ShowList(2);
    return;
  }
  case 8037: {
    TRav_Form *f = OpenCommandList("add011", 290, 85, 290, 300, "效果", EffectListLines());
    if (!f)
      return;
    LightenForDarkPanel(*f);
    f->Subtitle = "效果名称";
    f->Note = "剩余时间";
    f->SubtitleX = 20;
    f->NoteX = 148;
    f->SubtitleY = f->NoteY = 55;
    f->ShowList(2);
    return;
  }
  case 8034: {
    // A picked overlay asks whether to delete it.
    TRav_Form *f = OpenCommandList("add010", 290, 85, 260, 300, "显示光影信息", {});
    if (!f)
      return;
    FillOverlayList(*f);
    LightenForDarkPanel(*f);
    f->Subtitle = "光影名称";
    f->SubtitleX = 20;
    f->SubtitleY = 55;
    f->OnChoose = [f](int32_t line) { OverlayChosen(*f, line); };
    f->ShowList(2);
    return;
  }
  case 8019:
    RunMenuAction("service mail");
    return;
  case 8036:
    RunMenuAction("assistant helper");
    return;
  case 8030:
    RunMenuAction("day login");
    return;
  case 8035:
    RunMenuAction("claim back");
    return;
  case 8029:
    RunMenuAction("item exchange");
    return;
  case 8031:
    RunMenuAction("card album");
    return;
  default:
    return;
  }
}

} // namespace zu
