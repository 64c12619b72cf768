/*
 * Asks for the safe box's code and turns it, together with the purpose the window was opened for,
 * into one request that starts with byte 153. OpenApplyStrongBox creates the single window on
 * demand, and Open stores the purpose and takes the focus and the modal input. OK and Enter both
 * run Confirm, which builds the bytes through RequestFor, queues them and closes; Cancel closes
 * without sending. The take-out purposes also read the chosen entry and the count from
 * StageStorage, so those must be set before Confirm runs.
 */
#include "features/services/tmox_applystrongbox.h"

#include "base/le.h"
#include "data/session/stored_items.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "text/textmode.h"

namespace zu {

// Null means that no window is open. CloseAndFree releases the pointer before the window is freed,
// so the next opening builds a new one.
std::unique_ptr<Tmox_ApplyStrongBox> mox_ApplyStrongBox;

namespace {

// Limits both the editor and the bytes copied into a request, so the code's length always fits its
// one length byte.
constexpr int32_t kStrongBoxCodeBytes = 10;
constexpr uint16_t kStrongBoxPromptColour = 0x001F;

std::string StrongBoxPicture(const char *name) {
  return IsSimplifiedText(false) ? std::string(name) + "s" : std::string(name);
}

// Low byte first: 0x1234 is appended as 0x34, 0x12.
void StrongBoxPut16(std::string &s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

} // namespace

Tmox_ApplyStrongBox::Tmox_ApplyStrongBox() {
  SetBounds(300, 200, 238, 150);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add006");
  CodeEditor = formkit::MakeEditor<Tzu_PasswdEditor>(this, 43, 71, 140, 32, "yes003", kStrongBoxCodeBytes);
  // The key comes by reference and is cleared before Confirm closes the window, so the caller gets
  // 0 back.
  CodeEditor->OnEnter = [this](uint16_t &key, TShiftState) {
    key = 0;
    Confirm();
  };
  OKButton = formkit::MakeButton<Tzu_Button>(this, 45, 110, 48, 20, StrongBoxPicture("flw002").c_str());
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 127, 110, 48, 20, StrongBoxPicture("flw003").c_str());
  CancelButton->OnClick = [this] { CloseAndFree(); };
  for (Tzu_GrBasic *c : {static_cast<Tzu_GrBasic *>(CodeEditor), static_cast<Tzu_GrBasic *>(OKButton),
                         static_cast<Tzu_GrBasic *>(CancelButton)}) {
    c->SetEnabled(true);
    c->SetVisible(true);
  }
}

// The code never outlives the window.
Tmox_ApplyStrongBox::~Tmox_ApplyStrongBox() {
  // Repeats the wipe of CloseAndFree for a window destroyed without passing through it.
  if (CodeEditor)
    formkit::Wipe(*CodeEditor);
}

void Tmox_ApplyStrongBox::Open(uint8_t purpose) {
  Purpose = purpose;
  SetVisible(true);
  formkit::Focus(CodeEditor);
  formkit::Modal(true, this);
}

std::string Tmox_ApplyStrongBox::RequestFor(uint8_t purpose, const std::string &code) {
  const std::string shown = code.substr(0, kStrongBoxCodeBytes);
  std::string r{static_cast<char>(153)};
  switch (purpose) {
  case kApply:
  case kRelease:
    // Applying with the code "1234" gives 153, 36, 4 and the four code bytes; ending the rental
    // differs only in the 44.
    r.push_back(static_cast<char>(purpose == kApply ? 36 : 44));
    r.push_back(static_cast<char>(shown.size()));
    return r + shown;
  case kTakeOne:
  case kTakeCount: {
    const TStorageTables &t = StageStorage;
    // The choice counts from 1, so 0 means nothing is chosen. The empty result makes Confirm send
    // nothing.
    if (t.SafeBoxChoice < 1 || t.SafeBoxChoice > TStorageTables::kSafeBoxEntries)
      return std::string();
    // The count travels in one byte: the prompt refused anything else.
    if (purpose == kTakeCount && (t.SafeBoxCount < 1 || t.SafeBoxCount > 255))
      return std::string();
    const TSafeBoxEntry &e = t.SafeBox[t.SafeBoxChoice - 1];
    // Both take-outs share this layout: 153, 38, code length, code, item id and value in two bytes
    // each, state, count.
    r.push_back(static_cast<char>(38));
    r.push_back(static_cast<char>(shown.size()));
    r += shown;
    StrongBoxPut16(r, e.ItemId);
    StrongBoxPut16(r, e.Value);
    r.push_back(static_cast<char>(e.State));
    r.push_back(static_cast<char>(purpose == kTakeOne ? 1 : t.SafeBoxCount));
    return r;
  }
  default:
    return std::string();
  }
}

void Tmox_ApplyStrongBox::Confirm() {
  std::string request = RequestFor(Purpose, CodeEditor ? CodeEditor->Text : std::string());
  // The success line waits for the server's answer, which checks the code.
  if (!request.empty())
    formkit::Queue(request);
  // The request holds the code in plain bytes, so this local copy is wiped as well as the editor.
  formkit::WipeText(request);
  CloseAndFree();
}

void Tmox_ApplyStrongBox::CloseAndFree() {
  // Copied first, because the purpose is still needed once the window has been taken down.
  const uint8_t purpose = Purpose;
  if (CodeEditor)
    formkit::Wipe(*CodeEditor);
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // After one piece the list takes the input again for the next one.
  if (purpose == kTakeOne && Rav_Form && Rav_Form->Visible) {
    formkit::Modal(true, Rav_Form);
    Rav_Form->HoverHighlight = true;
  }
  if (mox_ApplyStrongBox.get() == this)
    formkit::QueueFree(mox_ApplyStrongBox.release()); // frees this window: nothing may follow
}

void Tmox_ApplyStrongBox::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_ApplyStrongBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  switch (Purpose) {
  case kApply:
    formkit::DrawAt(*this, 12, 14, "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码",
                    kStrongBoxPromptColour, 210, 20);
    break;
  case kTakeOne:
  case kTakeCount:
    formkit::DrawAt(*this, 22, 36, "提领物品请输入暗码", kStrongBoxPromptColour, 210, 20);
    break;
  case kRelease:
    formkit::DrawAt(*this, 42, 18, "不续租保险箱,请输入保险箱暗码", kStrongBoxPromptColour, 160, 20);
    break;
  default:
    break;
  }
  // The right and bottom edges lie outside: at Left 300 and Width 238 the last column is 537.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// A window that is already open is kept and only switched to the new purpose.
void OpenApplyStrongBox(uint8_t purpose) {
  if (!mox_ApplyStrongBox) {
    mox_ApplyStrongBox = std::make_unique<Tmox_ApplyStrongBox>();
    formkit::Register(mox_ApplyStrongBox.get());
  }
  mox_ApplyStrongBox->Open(purpose);
}

} // namespace zu
