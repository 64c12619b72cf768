/*
 * Shows a player the arts a master offers beside those that can be learned now, either when
 * looking at an offer or when answering an invitation. The constructor fixes which of the two it
 * is from LearningState, and only an invitation gets the two answer buttons. ShowOffer then fills
 * in the master's details and builds both lists from LearnableList, which this code only reads.
 * Accept and Refuse send an answer and close the window; closing by CloseAndFree also resets the
 * shared invitation state for the next window.
 */
#include "features/services/teaching/tmox_wugontraininfo.h"

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stored_items.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/kf_teaching_tables.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/teaching_arts.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_WuGonTrainInfo> mox_WuGonTrainInfo;

namespace {
namespace teachinfo {

constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF, kDark = 0x0841, kBlue = 0x0015;
constexpr int32_t kRowTop = 201, kRowStep = 21, kRowWidth = 256;
constexpr int32_t kSelfCreatedAbove = 10000;
constexpr const char *kTraitLabels[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};

// May return null, so each caller tests it and shows no rows in that case.
const TTeachingTables *Tables() { return TeachTables(); }

// The rows of the master's list up to the first empty one.
int32_t OfferRows() {
  const TTeachingTables *t = Tables();
  if (!t)
    return 0;
  int32_t n = 0;
  // The count and the array bound are tested before the row is read. With LearnableCount 5 and id
  // 0 in the fourth row, the result is 3.
  while (n < t->LearnableCount && n < TTeachingTables::kArts && t->LearnableList[n].Id != 0)
    ++n;
  return n;
}

} // namespace teachinfo
} // namespace

Tmox_WuGonTrainInfo::Tmox_WuGonTrainInfo() {
  using namespace teachinfo;
  SetBounds(25, 52, 750, 408);
  Picture = GuiCanvas().PictureIndex("teach12");
  OfferBar = new TRav_ScrollBar(this);
  PlaceTeachingBar(*OfferBar, 329);
  LearnBar = new TRav_ScrollBar(this);
  PlaceTeachingBar(*LearnBar, 658);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 685, 43, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
  // Read once here, so InvitationPending must be set before the window is created; a later change
  // does not turn an open window into the other kind.
  InvitationMode = LearningState.InvitationPending != 0;
  if (InvitationMode) {
    AcceptButton = formkit::MakeButton<Tzu_Button>(this, 348, 80, 48, 20, "yes001");
    AcceptButton->OnClick = [this] { Accept(); };
    RefuseButton = formkit::MakeButton<Tzu_Button>(this, 348, 120, 48, 20, "yes002");
    RefuseButton->OnClick = [this] { Refuse(); };
    for (Tzu_Button *b : {AcceptButton, RefuseButton}) {
      b->SetEnabled(true);
      b->SetVisible(true);
    }
  }
  SetVisible(true);
}

Tmox_WuGonTrainInfo::~Tmox_WuGonTrainInfo() = default;

// Power below 21 needs no experience, 21 to 25 more than 2,000,000, above 25 and below 31 more
// than 4,000,000, and from 31 on more than 8,000,000. The limits are strict: power 26 is refused
// at exactly 4,000,000 and admitted at 4,000,001.
bool Tmox_WuGonTrainInfo::PowerAdmits(double p, int64_t x) {
  return p < 21 || (p >= 31 && x > 8000000) || (p > 25 && p < 31 && x > 4000000) || (p >= 21 && p <= 25 && x > 2000000);
}

void Tmox_WuGonTrainInfo::OfferCountChanged() { OfferBar->SetItemCount(teachinfo::OfferRows()); }

void Tmox_WuGonTrainInfo::BuildLearnNow() {
  LearnNow.clear();
  const TTeachingTables *t = teachinfo::Tables();
  if (!t)
    return;
  // Without a role the experience counts as 0, so outside the basic arts only those with power
  // below 21 pass.
  const int64_t x = zu_Role ? zu_Role->GetCombatExp64() : 0;
  const int32_t rows = teachinfo::OfferRows();
  for (int32_t r = 0; r < rows; ++r) {
    const TTeachEntryRec &row = t->LearnableList[r];
    const double p = TeachArtPower(row.Id, teachinfo::kSelfCreatedAbove);
    std::pair<std::string, uint16_t> entry;
    bool admitted = false;
    // The learner's own slots are searched first, then the basic arts by name; what is left is new
    // to the learner and shown at level 0. Basic arts are admitted without the experience test.
    // The level stored is the learner's present one, not the master's offer.
    if (const int32_t s = OwnTeachSlotOf(row.Id); s >= 0) {
      admitted = PowerAdmits(p, x);
      entry = {TeachArtName(row.Id), zu_Role->Skills[s].Level};
    } else if (const int32_t k = TeachBasicIndexOfName(row.Name); k >= 0) {
      admitted = true;
      entry = {kTeachBasicNames[k], static_cast<uint16_t>(OwnTeachBasicLevel(k))};
    } else {
      admitted = PowerAdmits(p, x);
      entry = {row.Name, 0};
    }
    // Entries past kLearnNowEntries are dropped, in the order of the master's list.
    if (admitted && static_cast<int32_t>(LearnNow.size()) < kLearnNowEntries)
      LearnNow.push_back(entry);
  }
  LearnBar->SetItemCount(static_cast<int32_t>(LearnNow.size()));
}

void Tmox_WuGonTrainInfo::ShowOffer(const std::string &text) {
  if (zu_PlayerManager) {
    const int32_t viewed = InvitationMode ? StageApprentice.InviterId : LearningState.QueriedPlayer;
    // When the player is not found, name and school keep their earlier values and the window still
    // opens.
    if (const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(viewed))) {
      MasterName = CutGbkText(p->GetName(), 16);
      MasterSchool = p->GetFactionName();
    }
  }
  MasterIntro = CutGbkText(text, 100);
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
  // Both lists are counted through OfferRows, so LearnableList must be filled before ShowOffer is
  // called.
  OfferCountChanged();
  BuildLearnNow();
}

// Five bytes: the inviter's id in four, then 1 for yes or 2 for no.
void Tmox_WuGonTrainInfo::SendAnswer(uint8_t answer) {
  std::string data;
  PutI32LE(data, StageApprentice.InviterId);
  PutU8(data, answer);
  if (zu_MsgSender)
    zu_MsgSender->SendTeachingInfo(data);
}

void Tmox_WuGonTrainInfo::Accept() {
  // Must be set before CloseAndFree, which would otherwise follow the acceptance with a refusal.
  Answered = 1;
  SendAnswer(1);
  CloseAndFree();
}

void Tmox_WuGonTrainInfo::Refuse() {
  // Set first here too, or the closing would send the refusal twice.
  Answered = 1;
  SendAnswer(2);
  CloseAndFree();
}

void Tmox_WuGonTrainInfo::CloseAndFree() {
  const bool answered = Answered != 0;
  // Only an invitation waits for an answer; looking at an offer asked
  // nothing of anyone, so closing it refuses nothing.
  if (!answered && InvitationMode)
    SendAnswer(2);
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // The constructor of the next window reads this flag; left set, it would offer the answer
  // buttons again for an invitation already dealt with.
  LearningState.InvitationPending = 0;
  LearningState.masterLearningFlags[1] = 0;
  // Makes Paint show that there are no traits until new ones are marked ready, instead of those of
  // the previous school.
  StageApprentice.SchoolTraitsReady = false;
  // The global is emptied before the object is queued, so EnsureWuGonTrainInfo creates and
  // registers a new window next time.
  if (mox_WuGonTrainInfo.get() == this)
    formkit::QueueFree(mox_WuGonTrainInfo.release()); // frees this window: nothing may follow
}

std::string Tmox_WuGonTrainInfo::LearnNowRowText(int32_t entry) const {
  if (entry < 0 || entry >= static_cast<int32_t>(LearnNow.size()))
    return std::string();
  const auto &e = LearnNow[static_cast<std::size_t>(entry)];
  return TeachRowOf(e.first, e.second);
}

std::string Tmox_WuGonTrainInfo::OfferRowText(int32_t row) const {
  const TTeachingTables *t = teachinfo::Tables();
  if (!t || row < 0 || row >= TTeachingTables::kArts)
    return std::string();
  return TeachRowOf(t->LearnableList[row].Name, t->LearnableList[row].Level);
}

void Tmox_WuGonTrainInfo::Paint() {
  using namespace teachinfo;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(c.PictureIndex("teach10"), true, Left + 55, Top + 65);
  c.DrawPicture(c.PictureIndex("teach10"), true, Left + 403, Top + 65);
  c.DrawPicture(c.PictureIndex("teach11"), true, Left + 55, Top + 160);
  c.DrawPicture(c.PictureIndex("teach11"), true, Left + 383, Top + 160);
  if (InvitationMode) {
    formkit::DrawAt(*this, 69, 48, StageApprentice.InviterName + "要收你为徒 请点选愿意或不愿意", kDark, 320, 16);
  } else {
    formkit::DrawAt(*this, 69, 48, MasterName, kDark, 240, 16);
    formkit::DrawAt(*this, 165, 48, MasterSchool.empty() ? "尚无门派" : MasterSchool, kDark, 240, 16);
  }
  formkit::DrawAt(*this, 66, 75, "门派特色:", kBlue, 80, 16);
  if (!StageApprentice.SchoolTraitsReady) {
    formkit::DrawAt(*this, 140, 75, "尚无门派特色", kBlue, 120, 16);
  } else {
    // Two columns of five: trait 7 is drawn at x 233 and y 73 + 16 * 2 = 105.
    for (int32_t i = 0; i < 10; ++i) {
      const std::string text = kTraitLabels[i] + IntToStr(StageApprentice.SchoolTraits[static_cast<std::size_t>(i)]);
      formkit::DrawAt(*this, i < 5 ? 140 : 233, 73 + 16 * (i % 5), text, kBlue, 90, 16);
    }
  }
  formkit::DrawAt(*this, 418, 75, MasterIntro, kBlue, 240, 16);
  formkit::DrawAt(*this, 64, 170, "师父所传授的武功", kYellow, 150, 20);
  formkit::DrawAt(*this, 260, 170, "传授等级", kYellow, 80, 20);
  formkit::DrawAt(*this, 393, 170, "目前能学到的武功", kYellow, 150, 20);
  formkit::DrawAt(*this, 586, 170, "目前等级", kYellow, 80, 20);
}

void Tmox_WuGonTrainInfo::Render(Tzu_MenuHandler &handler) {
  using namespace teachinfo;
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  for (int32_t r = 0; r < kShownRows; ++r) {
    const int32_t y = Top + kRowTop + kRowStep * r;
    // Each list scrolls by its own bar, so the two entries on one line need not be the same art.
    const int32_t offer = OfferBar->FirstRow + r;
    if (offer < OfferBar->RowCount)
      c.DrawText(kFontSmall, Left + 64, y, 0, kWhite, 0, kRowWidth, 20, OfferRowText(offer), true);
    const int32_t now = LearnBar->FirstRow + r;
    if (now < LearnBar->RowCount)
      c.DrawText(kFontSmall, Left + 393, y, 0, kWhite, 0, kRowWidth, 20, LearnNowRowText(now), true);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// Registers only a window it has just created, so repeated calls do not register it again. The
// texts and lists stay empty until ShowOffer.
Tmox_WuGonTrainInfo &EnsureWuGonTrainInfo() {
  if (!mox_WuGonTrainInfo) {
    mox_WuGonTrainInfo = std::make_unique<Tmox_WuGonTrainInfo>();
    formkit::Register(mox_WuGonTrainInfo.get());
  }
  return *mox_WuGonTrainInfo;
}

} // namespace zu
