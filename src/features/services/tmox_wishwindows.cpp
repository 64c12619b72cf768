/*
 * Shows two modal windows, one to write a wish and one to read the wish on a lantern. The editor
 * joins the memo's lines, puts the handler's WishByte in front, sends the result and closes. The
 * reader keeps only a lantern number and fetches the text at each paint, so the lantern stays the
 * one place where a wish is stored. Each window has a global raw pointer that is null while none
 * is open.
 */
#include "features/services/tmox_wishwindows.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "features/services/tmox_wishlight.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"

namespace zu {

Tmox_EditWishMsg *mox_EditWishMsg = nullptr;
Tmox_ReadWishMsg *mox_ReadWishMsg = nullptr;

Tmox_EditWishMsg::Tmox_EditWishMsg() {
  SetBounds(214, 209, 353, 217);
  // Read once, so a window keeps the picture set it was built with.
  const bool simplified = IsSimplifiedText(0);
  TGuiCanvas &c = GuiCanvas();
  Picture = c.PictureIndex(simplified ? "org016s" : "org016");
  OkButton = formkit::MakeButton<Tzu_Button>(this, 154, 169, 48, 20, simplified ? "org007s" : "org007");
  OkButton->OnClick = [this] { SendWish(); };
  OkButton->SetEnabled(true);
  WishMemo = new TRav_Memo(this);
  WishMemo->SetBounds(49, 57, 252, 100);
  WishMemo->SetMaxLength(kWishBytes);
  // What the wish keeps of all the lines: the typing stops there.
  WishMemo->TextLimit = kWishBytes;
  WishMemo->MaxLineLength = 30;
  WishMemo->SetEnabled(true);
  // The simplified pictures have no left half of their own: the left
  // picture stays the traditional one there too, so nothing undefined is
  // drawn.
  LeftPicture = c.PictureIndex("wish1");
  RightPicture = c.PictureIndex(simplified ? "wish3" : "wish2");
  SetVisible(true);
  formkit::Focus(WishMemo);
}

// The test against this matters after a queued free: by then the global may already point at a
// newer window, which must stay.
Tmox_EditWishMsg::~Tmox_EditWishMsg() {
  if (mox_EditWishMsg == this)
    mox_EditWishMsg = nullptr;
}

void Tmox_EditWishMsg::ShowModal() {
  formkit::Focus(WishMemo);
  formkit::Modal(true, this);
}

void Tmox_EditWishMsg::CloseAndFree() {
  // Cleared before the window is queued, so that opening the editor again creates a new one
  // instead of showing one that is about to be freed.
  if (mox_EditWishMsg == this)
    mox_EditWishMsg = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::QueueFree(this); // frees this window: nothing may follow
}

std::string Tmox_EditWishMsg::WishText() const {
  std::string text;
  // The line being edited is taken from CurrentLine, not from its entry in Lines. Lines are joined
  // without a separator: "ab" and "cd" become "abcd".
  for (std::size_t i = 0; i < WishMemo->Lines.size(); ++i)
    text += static_cast<int32_t>(i) == WishMemo->CaretLine ? WishMemo->CurrentLine : WishMemo->Lines[i];
  // The memo's lines may hold more than the request carries: the wish is
  // cut to its 100 bytes on a character's edge, so that no half character
  // goes out and comes back on the lantern.
  return CutGbkText(text, static_cast<std::size_t>(kWishBytes));
}

// Runs inside OkButton's click, which is why closing goes through the free queue and not a direct
// delete. An empty wish only brings a note, and the window stays open.
void Tmox_EditWishMsg::SendWish() {
  const std::string text = WishText();
  if (WishMemo->Lines.empty() || text.empty()) {
    SystemNote("你还没许愿啊");
    return;
  }
  // The byte that message 188/76 stored before opening this editor; it leads the request, ahead of
  // the converted text.
  const uint8_t lantern = mox_WhishLightHandler ? mox_WhishLightHandler->WishByte : 0;
  if (zu_MsgSender)
    zu_MsgSender->SendWishMessage(std::string(1, static_cast<char>(lantern)) +
                                  TypedTextToServer(text, TypedTextForm::AsTyped));
  CloseAndFree();
}

void Tmox_EditWishMsg::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(LeftPicture, true, Left + 18, Top + 18);
  c.DrawPicture(RightPicture, true, Left + 98, Top + 17);
}

void Tmox_EditWishMsg::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

Tmox_ReadWishMsg::Tmox_ReadWishMsg() {
  SetBounds(250, 140, 376, 251);
  Picture = GuiCanvas().PictureIndex("Beatify");
  SetEnabled(true);
  SetVisible(true);
}

Tmox_ReadWishMsg::~Tmox_ReadWishMsg() {
  if (mox_ReadWishMsg == this)
    mox_ReadWishMsg = nullptr;
}

// The number must be set before the first paint, because Paint throws outside 1..36. Calling it on
// an open reader switches that window to the other lantern.
void Tmox_ReadWishMsg::Open(uint8_t lanternNumber) {
  LanternNumber = lanternNumber;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_ReadWishMsg::CloseAndFree() {
  if (mox_ReadWishMsg == this)
    mox_ReadWishMsg = nullptr;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  formkit::QueueFree(this); // frees this window: nothing may follow
}

void Tmox_ReadWishMsg::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (LanternNumber < 1 || LanternNumber > Tmox_WhishLightHandler::kLanterns)
    throw ERangeError("wish reader: lantern " + std::to_string(LanternNumber) + " outside 1..36");
  // Looked up anew each time and no pointer kept, since Clear can destroy the lanterns while the
  // window is open; then only the background is drawn.
  const Tmox_WishLight *l = mox_WhishLightHandler ? mox_WhishLightHandler->Lantern(LanternNumber) : nullptr;
  if (l)
    formkit::PutText(kFontSmall, Left + 55, Top + 40, 0, 0xFFF2, 0, 270, 20, l->WishText);
}

void Tmox_ReadWishMsg::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// The position is ignored: a left click anywhere on the reader closes it.
void Tmox_ReadWishMsg::LeftDown(TShiftState, int32_t, int32_t) { CloseAndFree(); }

void OpenWishEditor() { formkit::EnsureWindow(mox_EditWishMsg).ShowModal(); }

void OpenWishReader(int32_t lanternNumber) {
  // The range is tested before the cast to a byte; otherwise 257 would turn into 1 and open the
  // wrong lantern.
  if (lanternNumber < 1 || lanternNumber > Tmox_WhishLightHandler::kLanterns)
    return;
  formkit::EnsureWindow(mox_ReadWishMsg).Open(static_cast<uint8_t>(lanternNumber));
}

// Deletes the windows at once instead of queueing them, so it must not be called from one of their
// own handlers. Their destructors set the globals to null, and the null test skips a window that
// is not open. The handler goes last, after the windows that read from it.
void FreeWishWindows() {
  for (Tzu_Form *w : {static_cast<Tzu_Form *>(mox_EditWishMsg), static_cast<Tzu_Form *>(mox_ReadWishMsg)}) {
    if (!w)
      continue;
    formkit::Modal(false, w);
    formkit::Unregister(w);
    delete w;
  }
  Tmox_WhishLightHandler::Clear();
}

} // namespace zu
