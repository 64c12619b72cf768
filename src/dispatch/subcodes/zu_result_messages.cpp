// Message 26: the server's common answer to requests of many features. The
// result code picks one fixed line of the system message window; some codes
// also clean up what the asking feature left open.
#include <cstring>

#include "assistant/tform3.h"
#include "battle/tro.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_store.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// What a code does beside its line.
enum class After : uint8_t {
  none,
  stopMailAnimation, // 5
  wrongPlace,        // 11: hide the dialogue, free the escort or else the post office
  closeEscort,       // close the escort handle
  hideAndClose,      // hide the dialogue window, close the escort
  escortSent,        // 14: the escorted goods leave the bag first
  bagFull,           // 39
  craftingStops,     // 41
  expiredTickets,    // 58
  merchantTooFar,    // 62
  uncheckAssistant,  // 68, 105, 106
  weddingFee,        // 79
  battleResult,      // 101
  assistantSuccess,  // 104
};

struct ResultRow {
  uint8_t code;
  const char *line; // nullptr: the line is the payload's text
  bool withText;    // the payload's text follows the line
  After after;
};

const ResultRow kResultRows[] = {
    {3, "信件已成功寄给：", true, After::none},
    {4, "对方信箱已满,无法寄信给：", true, After::none},
    {5, "没有新信件", false, After::stopMailAnimation},
    {7, "钱不够,无法发信", false, After::none},
    {8, "寄件失败,查无以下玩家：", true, After::none},
    {9, "Server空间已满,寄件失败", false, After::none},
    {10, "已有驿站信件", false, After::none},
    {11, "您送错地方了", false, After::wrongPlace},
    {12, "无法领取", false, After::closeEscort},
    {14, "托镖成功", false, After::escortSent},
    {15, "托镖失败,对方镖物满", false, After::hideAndClose},
    {16, "您没有任何物品", false, After::hideAndClose},
    {17, "托镖失败,您的钱不够", false, After::hideAndClose},
    {18, "托镖失败,没有这个玩家", false, After::hideAndClose},
    {19, "托镖失败,Server储存槽已满", false, After::hideAndClose},
    {20, "您的身上已经有打工物品", false, After::closeEscort},
    {21, "您送错镖局了", false, After::closeEscort},
    {22, "您的押金不够喔", false, After::hideAndClose},
    {23, "没有举荐值", false, After::none},
    {24, "创立组织失败", false, After::none},
    {25, "非帮主", false, After::none},
    {26, "非帮众", false, After::none},
    {27, "组织位阶已满", false, After::none},
    {28, "钱不够", false, After::none},
    {29, "不在线上", false, After::none},
    {31, "订立组规成功", false, After::none},
    {32, "订立组规失败", false, After::none},
    {33, "本身的组织位阶不够高", false, After::none},
    {34, "组织人数满额", false, After::none},
    {35, "已经是其他组织的成员", false, After::none},
    {36, "组织领导人不能对自己下脱离", false, After::none},
    {37, "已经撤销罢免权", false, After::none},
    {38, "7日内不能加入任何组织", false, After::none},
    {39, "空间或负重不足", false, After::bagFull},
    {40, "对方未开启参战开关", false, After::none},
    {41, "等级或原料不够,无法合成", false, After::craftingStops},
    {42, "可以学习的特殊武功已经满了", false, After::none},
    {43, "无法学习", false, After::none},
    {44, "此内功无特殊附属能力", false, After::none},
    {46, "对方无PK值", false, After::none},
    {47, "没有这个玩家", false, After::none},
    {48, "条件不合无法修练内力", false, After::none},
    {49, "参战人数已满", false, After::none},
    {50, "导师人数满", false, After::none},
    {51, "推举导师失败", false, After::none},
    {52, "设定成为导师", false, After::none},
    {53, "不再当导师", false, After::none},
    {54, "此人目前未担任导师", false, After::none},
    {55, "组织名称已经有人用过", false, After::none},
    {56, "字花张数已达最大值", false, After::none},
    {57, "此时刻不可买字花", false, After::none},
    {58, "字花已过期", false, After::expiredTickets},
    {59, "此期字花尚未开奖", false, After::none},
    {60, "本字花摊尚在筹备中", false, After::none},
    {61, "玩家救出成功，该玩家将会传送至岑小澜处", false, After::none},
    {62, "离商人太远", false, After::merchantTooFar},
    {63, "掷骰中,没有办法删人", false, After::none},
    {64, "没有这个组织", false, After::none},
    {65, "宣战的条件不足", false, After::none},
    {66, "求援的条件不足", false, After::none},
    {67, "一日游戏时间只能宣战一次", false, After::none},
    {68, "组织钱不够", false, After::uncheckAssistant},
    {69, "被宣战的组织或在战争中才能求援", false, After::none},
    {70, "组织战中的宣战者不能求援", false, After::none},
    {71, "已经设定求援的对象", false, After::none},
    {72, "双方非同盟的组织", false, After::none},
    {73, "组织帮主不在线上", false, After::none},
    {74, "战争中的组织不能向其他组织要求同盟", false, After::none},
    {75, "只能预约一场婚礼", false, After::none},
    {76, "已婚者不能预约婚礼", false, After::none},
    {77, "没有预约任何婚礼或婚礼已经结束,所以就没有礼品", false, After::none},
    {78, "要有二枚结婚戒指才能预约时间", false, After::none},
    {79, "进入结婚礼堂缴交礼金200元", false, After::weddingFee},
    {80, "喔喔...我们大辽怕产品被人独占垄断，所以规定每个人能卖的限额只有十件，请等一段时间后再来此做生意", false,
     After::none},
    {100, nullptr, true, After::none},
    {101, nullptr, false, After::battleResult},
    {102, nullptr, true, After::none},
    {103, "刊登失败", false, After::none},
    {104, nullptr, true, After::assistantSuccess},
    {105, nullptr, true, After::uncheckAssistant},
    {106, nullptr, true, After::uncheckAssistant},
};

const ResultRow *RowOf(uint8_t code) {
  for (const auto &r : kResultRows)
    if (r.code == code)
      return &r;
  return nullptr;
}

constexpr auto ResultSystemLine = &SystemNote;

// Closing the escort: the transaction handle is freed when it exists.
void CloseEscort() { QI_BodyGaurdHandle.reset(); }

void UncheckAssistant() {
  if (Form3 && Form3->HasCraftRecipe())
    Form3->StopCrafting();
}

} // namespace

void TStageHandlers::OnResultCode(const std::string &p) {
  const uint8_t code = PayloadU8(p, 0);
  const ResultRow *row = RowOf(code);
  if (!row)
    return; // codes without a line do nothing
  const std::string text = p.substr(1);

  // Effects that come before the line.
  switch (row->after) {
  case After::escortSent: {
    const uint8_t count = PayloadU8(p, 1);
    const uint16_t item = PayloadU16(p, 2);
    const uint16_t value = PayloadU16(p, 4);
    const uint8_t quality = PayloadU8(p, 6);
    // The goods handed to the escort leave the bag.
    if (zu_Role)
      zu_Role->RemoveItems(item, value, quality, 0, count);
    break;
  }
  case After::weddingFee:
    // The wedding fee: the own money drops by 200, never below 0.
    if (zu_Role)
      zu_Role->Money = zu_Role->Money > 200 ? zu_Role->Money - 200 : 0;
    break;
  default:
    break;
  }

  if (code == 102) {
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(text, 10, -1, 1);
  } else if (code != 101) {
    std::string line = row->line ? row->line : "";
    if (row->withText)
      line += text;
    ResultSystemLine(line);
  }

  switch (row->after) {
  case After::stopMailAnimation:
    if (zu_ControlForm && zu_ControlForm->Bird)
      zu_ControlForm->Bird->SetMailWaiting(false);
    break;
  case After::wrongPlace:
    HideTalkForm();
    // The escort handle goes when it exists, otherwise the post office's.
    if (QI_BodyGaurdHandle)
      QI_BodyGaurdHandle.reset();
    else
      QI_PostOfficeHandle.reset();
    break;
  case After::closeEscort:
    CloseEscort();
    break;
  case After::hideAndClose:
    HideTalkForm();
    CloseEscort();
    break;
  case After::bagFull:
    if (ActiveStore)
      ActiveStore->PurchaseSettled = 1;
    // Automatic work in mode 1 goes on with its next piece or ends.
    if (zu_Role && zu_Role->AutoWorkType == 1)
      zu_Role->ContinueAutoWork(true);
    break;
  case After::craftingStops:
    if (ComChooseForm2Ref)
      ComChooseForm2Ref->AutoRunning = 0;
    UncheckAssistant();
    break;
  case After::expiredTickets:
    // The expired word-flower tickets leave bag 3; tickets in use stay.
    if (zu_Role)
      for (int32_t i = 0; i < zu_Role->UsedCount[3]; ++i)
        if (zu_Role->Bags[3][i].ItemId == 40322)
          zu_Role->RemoveItemAt(3, i);
    break;
  case After::merchantTooFar:
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
    break;
  case After::uncheckAssistant:
    UncheckAssistant();
    break;
  case After::battleResult:
    SetBattleResultFlag();
    break;
  case After::assistantSuccess:
    if (Form3 && Form3->HasCraftRecipe())
      Form3->CountSuccess();
    break;
  default:
    break;
  }
}

void RegisterResultHandlers(TMessageTable &table) { table.Register(26, "OnResultCode", &TStageHandlers::OnResultCode); }

} // namespace zu
