#include "features/social/tty_orgmemberform.h"

#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/pstring.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/zu_formkit.h"

namespace zu {

Tty_OrgMemberForm *ty_OrgMemberForm = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kOmRowsPerPage = 14;
constexpr uint8_t kOmMembersMode = 4;
constexpr uint16_t kOmTitleColour = 0xFFE0;
// The six characters of the title with one blank between neighbours.
const std::string kOmTitle = "组 织 成 员 名 单";

// The digit right after "第" orders a line: ranks are compared by their
// first digit only, so rank 12 stands before rank 2.
char RankDigit(const std::string &line) {
  static const std::string kPrefix = "第";
  return line.size() > kPrefix.size() ? line[kPrefix.size()] : '\0';
}

} // namespace

Tty_OrgMemberForm::Tty_OrgMemberForm() : Tty_AirLightList("alf001") {}

Tty_OrgMemberForm::~Tty_OrgMemberForm() {
  if (ty_OrgMemberForm == this)
    ty_OrgMemberForm = nullptr;
}

void Tty_OrgMemberForm::Fill(const std::string &payload) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < payload.size();) {
    if (at + 2 > payload.size())
      throw ERangeError("member list: entry cut short");
    const auto rank = static_cast<uint8_t>(payload[at]);
    const auto length = static_cast<uint8_t>(payload[at + 1]);
    if (at + 2 + length > payload.size())
      throw ERangeError("member list: name cut short");
    lines.push_back("第" + IntToStr(rank) + "位阶" + "  " + payload.substr(at + 2, length));
    at += 2 + length;
  }
  // Each place takes the smallest digit of the lines after it, exchanging
  // as it goes (lines of one digit may change their order).
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (RankDigit(lines[j]) < RankDigit(lines[i]))
        std::swap(lines[i], lines[j]);
  Items = std::move(lines);
  Second.clear();
  RowsPerPage = kOmRowsPerPage;
  Show(kOmMembersMode);
}

// The title goes on the background: the list's picture is opaque, so a
// title written before it would be covered.
void Tty_OrgMemberForm::Paint() {
  Tty_AirLightList::Paint();
  GuiCanvas().DrawText(kFontLarge, Left + 184, Top + 40, 1, kOmTitleColour, 0,
                       24 * static_cast<int32_t>(kOmTitle.size()), 24, kOmTitle, true);
}

void Tty_OrgMemberForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Tty_AirLightList::Render(handler);
}

void ShowOrgMemberList(const std::string &payload) {
  formkit::EnsureWindow(ty_OrgMemberForm);
  Tty_OrgMemberForm &list = *ty_OrgMemberForm;
  list.Left = 90;
  list.Top = 60;
  list.Fill(payload);
}

void FreeOrgMemberForm() {
  if (!ty_OrgMemberForm)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(ty_OrgMemberForm);
    zu_MenuHandler->ForgetObject(ty_OrgMemberForm);
  }
  delete ty_OrgMemberForm; // clears its global
}

} // namespace zu
