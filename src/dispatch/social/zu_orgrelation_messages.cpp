// Relations between organisations (173: war, aid, peace and alliances asked
// and answered), the leader's mail to every member (152) and a player
// recommended as a good mentor (145).
#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/trav_orgsnews.h"
#include "features/social/tty_orgmemberform.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/zu_scene.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Turns messages about relations between organisations into questions, lines and windows, and
// handles the results of mail to a whole organisation and of mentor recommendations.
// OnOrgRelations first hands off the sub-codes that have their own window or handler, then runs
// the rest through two tables, one for proposals to be asked and one for answers to be reported.
// The command form's DiplomacySent links the messages: while it is 1, an answer is read as the
// reply to the own side's proposal, and it then moves to 2.
constexpr uint8_t kOrgMailWriting = 3;

constexpr auto RelationLine = &SystemNote;

const Tzu_Player *Known(int32_t roleId) { return zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr; }

// The question of another organisation's proposal: its name, the text, and
// the kind (1 war, 2 aid, 3 peace, 4 alliance) as the tag.
struct TProposal {
  uint8_t sub;
  int32_t kind;
  const char *text;
};
// Sub-code and tag are the same for the first three, but an alliance arrives as 8 and is answered
// as 4.
constexpr TProposal kProposals[] = {{1, 1, "向我方宣战，是否接受？"},
                                    {2, 2, "向我方求援，是否接受？"},
                                    {3, 3, "向我方谈和，是否接受？"},
                                    {8, 4, "向我方要求结盟，是否接受？"}};

// The answer lines: after the own proposal the other side answered it,
// otherwise the own side answered theirs.
struct TAnswerLine {
  uint8_t sub;
  const char *afterOwnProposal;
  const char *otherwise;
};
constexpr TAnswerLine kAnswers[] = {
    {4, "我方宣战", "宣战"}, {5, "我方求援", "求援"}, {6, "我方谈和", "谈和"}, {7, "和我方结盟", "结盟"}};

} // namespace

// The member report nobody waits for: every member's rank and name.
void TStageHandlers::ShowOrgRankTitles(const std::string &text) { ShowOrgMemberList(text); }

void TStageHandlers::OnOrgRelations(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub == 10) {
    OpenOrgWarNews(PayloadRest(p, 1));
    return;
  }
  if ((sub >= 11 && sub <= 15) || sub == 17) {
    // The whole payload is passed on, sub-code included, unlike the neighbouring branches, which
    // cut it off.
    HandleOrgMergeMessage(p);
    return;
  }
  if (sub == 16) {
    // The flag works once: it sends this member list to the choice list and is then cleared, so
    // the next one goes to the member window unless the flag is set again.
    if (zu_SceneCtrl && zu_SceneCtrl->ChoiceListFlag) {
      OpenChoiceListByKind(0, 14, PayloadRest(p, 1));
      zu_SceneCtrl->ChoiceListFlag = 0;
    } else {
      ShowOrgRankTitles(PayloadRest(p, 1));
    }
    return;
  }
  // Answers carry an extra byte after the sub-code, 1 for accepted, so their name starts at byte
  // 2. In the other messages it starts at byte 1.
  const bool answered = (sub >= 4 && sub <= 7) || sub >= 18;
  const std::string name = PayloadRest(p, answered ? 2 : 1);
  const std::string answerWord = answered && PayloadU8(p, 1) == 1 ? "接受" : "不接受";
  if (!zu_CommandForm)
    return;
  Tzu_CommandForm &menu = *zu_CommandForm;
  // The callback below receives only the kind, so the other organisation's name is left in the
  // form.
  menu.QuestionText = name;
  for (const TProposal &q : kProposals)
    if (q.sub == sub && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(q.kind, name + q.text, [](bool ok, int32_t kind) {
        if (zu_CommandForm)
          zu_CommandForm->AnswerRequest137(ok, kind);
      });
  // Sub-code 5 with answer 1 from X reads \"X接受我方求援\" while DiplomacySent is 1, and \"我方接受X求援\"
  // otherwise.
  for (const TAnswerLine &a : kAnswers)
    if (a.sub == sub)
      RelationLine(menu.DiplomacySent == 1 ? name + answerWord + a.afterOwnProposal
                                           : std::string("我方") + answerWord + name + a.otherwise);
  if (sub == 9) {
    // Without the own organisation's record the message ends here.
    const Tzu_Organization *own = zu_OrgManager && zu_Role ? zu_OrgManager->FindOrg(zu_Role->GetOrgId()) : nullptr;
    if (!own)
      return;
    RelationLine(name + "与" + own->name + "解除同盟");
  }
  // Has to follow the answer lines, which still need the 1 to tell whose proposal it was.
  if (menu.DiplomacySent == 1)
    menu.DiplomacySent = 2;
}

void TStageHandlers::OnOrgMailResult(const std::string &p) {
  if (p.empty())
    return;
  const uint8_t result = PayloadU8(p, 0);
  // The number is a cost for results 1 and 2, but the count of people reached for result 3.
  const int32_t amount = PayloadI32(p, 1);
  if (amount < 0)
    return;
  Tzu_BirdButton *bird = zu_ControlForm ? zu_ControlForm->Bird : nullptr;
  switch (result) {
  case 1:
    OpenOrgWideMail();
    RelationLine("寄信给全组织人员，共需花费：" + IntToStr(amount));
    break;
  case 2:
    RelationLine("组织里的钱不够，需花费：" + IntToStr(amount));
    // Busy is released only if it still stands for writing this mail, so that another state of the
    // button is left alone.
    if (bird && bird->Busy == kOrgMailWriting)
      bird->Busy = 0;
    break;
  case 3:
    RelationLine("已经成功寄给" + IntToStr(amount) + "人");
    break;
  default:
    break;
  }
}

void TStageHandlers::OnMentorRecommended(const std::string &p) {
  const int32_t recommender = PayloadI32(p, 0), recommended = PayloadI32(p, 4);
  if (zu_Role) {
    // Giving a recommendation takes one from the same counter that receiving one adds to. Both
    // tests run before the names are looked up, so the count changes even when no line can be
    // shown.
    if (recommender == zu_Role->RoleId)
      --zu_Role->MentorVotes;
    if (recommended == zu_Role->RoleId)
      ++zu_Role->MentorVotes;
  }
  const Tzu_Player *from = Known(recommender), *to = Known(recommended);
  if (from && to)
    RelationLine(from->GetName() + "推荐" + to->GetName() + "为优良导师");
}

void RegisterOrgRelationHandlers(TMessageTable &table) {
  table.Register(145, "OnMentorRecommended", &TStageHandlers::OnMentorRecommended);
  table.Register(152, "OnOrgMailResult", &TStageHandlers::OnOrgMailResult);
  table.Register(173, "OnOrgRelations", &TStageHandlers::OnOrgRelations);
}

} // namespace zu
