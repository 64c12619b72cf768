// The small handlers several messages share: the guest chat line (199), the
// ends of timed bonus states and the inlay result (190), the organisation
// merge question and its password answer, the clean-up at the start of a
// battle and the trophy item of a contest kind.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// Message 199: one ignored byte, the sender id (not negative), the text.
void ShowGuestChatLine(TStageHandlers &ctrl, const std::string &payload);
// Message 190 sub-codes 24..29 (the sub-code already removed): a timed
// bonus state ended.
void EndTimedBonusState(TStageHandlers &ctrl, const std::string &payload, uint8_t subCode);
// Message 190 sub-code 50: item id, value, quality of the inlaid item.
void ReportInlayDone(TStageHandlers &ctrl, const std::string &payload);
// The answer of the merge password prompt. `data` is the merge request's
// record (the organisation id first); the typed password is wiped after it
// was sent, and on cancel the refusal goes out.
void AnswerOrgMergePassword(const std::string &data, bool ok, std::string &text);
// The yes/no answer of a merge request: yes asks for the password, no
// refuses at once.
void AnswerOrgMergeRequest(const std::string &data, bool ok);
// Run at the start of every battle: the automatic work and the study
// servant end, the holy beast window and the multi-purpose popup close.
void StopWorkAtBattleStart();
// The trophy item of contest kind 1..8 from its level and grade; a kind
// outside 1..8 raises ERangeError. Meant for the message-169 contest
// dispatcher once it fills a kind's record; no known 169 sub-code carries a
// kind's level and grade yet, so nothing fills the records or calls this.
void ComputeContestTrophyItem(TStageHandlers &ctrl, int32_t kind);

} // namespace zu
