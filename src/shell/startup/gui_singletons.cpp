/*
 * Creates the shared GUI objects, registers each dialog with the window manager, and takes them
 * all down again, dialogs before the two managers.
 */
#include "shell/startup/gui_singletons.h"
#include "features/social/tty_textinputform.h"
#include "games/table/thob_selectform.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "platform/cursor.h"

namespace zu {

void CreateGuiSingletons() {
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  zu_MessageForm = new Tzu_MessageForm();
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  // Registration has to wait for zu_MenuHandler, which is made after the message form. A dialog
  // added here also needs its own delete in FreeGuiSingletons.
  zu_MenuHandler->RegisterForm(zu_MessageForm);
  zu_TextInputForm = new Tzu_TextInputForm();
  zu_MenuHandler->RegisterForm(zu_TextInputForm);
  zu_OKCancelForm = new Tzu_OKCancelForm();
  zu_MenuHandler->RegisterForm(zu_OKCancelForm);
  Rav_Form = new TRav_Form();
  zu_MenuHandler->RegisterForm(Rav_Form);
  Rav_OKCancelForm = new TRav_OKCancelForm();
  zu_MenuHandler->RegisterForm(Rav_OKCancelForm);
  ty_TextInputForm = new Tty_TextInputForm();
  zu_MenuHandler->RegisterForm(ty_TextInputForm);
  Hob_SelectForm = new THob_SelectForm();
  zu_MenuHandler->RegisterForm(Hob_SelectForm);
}

void FreeGuiSingletons() {
  // The dialogs are raw pointers deleted by hand while zu_MenuHandler still exists; the managers
  // are smart pointers and are reset after them.
  delete Hob_SelectForm;
  Hob_SelectForm = nullptr;
  delete ty_TextInputForm;
  delete Rav_OKCancelForm;
  delete Rav_Form;
  delete zu_OKCancelForm;
  delete zu_TextInputForm;
  delete zu_MessageForm;
  zu_MenuHandler.reset();
  zu_Cursor.reset();
  FreeCursors();
}

} // namespace zu
