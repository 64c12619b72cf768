/*
 * Builds a picture window around a combo box, shows it modal with a title, and hands the answer to
 * a callback before the window goes away. A caller takes the instance from EnsureInstance and
 * calls Ask first, because Ask empties the choices, then fills them with AddItem or Setup. A row
 * picked in the list reaches the combo box's entry as text, and Answer looks that text up again to
 * find the index it reports. W_ChooseForm names the current window until Close or the destructor
 * empties it.
 */
#include "gui/wkit/tw_chooseform.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"

namespace zu {

TW_ChooseForm *W_ChooseForm = nullptr;

TW_ChooseForm::TW_ChooseForm() {
  SetBounds(300, 170, 254, 240);
  Picture = GuiCanvas().PictureIndex("ash002");
  Enabled = true;

  ComboBox = new TW_ComboBox(this);
  // The window's own bounds must be set before this, since MoveBy adds them to the list's
  // position: 0 + 50 + 300 puts the list at 350 across, 32 + 70 + 170 at 272 down.
  ComboBox->MoveBy(50, 70);

  TitleLabel = new Tzu_Label(this);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetFontColor(0x001F);
  TitleLabel->Visible = true;

  OkButton = new Tzu_Button(this);
  OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  OkButton->SetBounds(50, 149, 48, 20);
  OkButton->Visible = true;
  OkButton->OnClick = [this] { Answer(1); };

  CancelButton = new Tzu_Button(this);
  CancelButton->Picture = GuiCanvas().PictureIndex("yes002");
  CancelButton->SetBounds(150, 149, 48, 20);
  CancelButton->Visible = true;
  CancelButton->OnClick = [this] { Answer(0); };

  Entry = new Tzu_Editor(this);
  Entry->SetFontColor(0xFFE0);
  Entry->SetMaxLength(16);
  Entry->CaretPicture = GuiCanvas().PictureIndex("crt007");
  Entry->Picture = GuiCanvas().PictureIndex("yes003");
  Entry->Visible = false;

  ColouredLabel = new Tzu_Label(this);
  ColouredLabel->SetBackColor(0x001F);
  ColouredLabel->SetFontColor(0xF800);

  RecordNameLabel = new Tzu_Label(this);
  RecordNameLabel->SetBackColor(0);
  RecordNameLabel->SetFontColor(0x001F);
}

TW_ChooseForm::~TW_ChooseForm() {
  // Close empties the global before the object is freed, so by now it may already name a newer
  // window, which must stay.
  if (W_ChooseForm == this)
    W_ChooseForm = nullptr;
}

TW_ChooseForm &TW_ChooseForm::EnsureInstance() {
  if (!W_ChooseForm) {
    W_ChooseForm = new TW_ChooseForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(W_ChooseForm);
  }
  return *W_ChooseForm;
}

void TW_ChooseForm::Ask(const std::string &title, ChooseEvent onChoose) {
  ComboBox->Clear();
  OnChoose = std::move(onChoose);
  TitleLabel->SetAutoSize(false);
  TitleLabel->SetCaption(title.empty() ? std::string() : "《" + title + "》");
  // Eight pixels per byte of the title and 32 more for the brackets: a title of 8 bytes gives 96,
  // centred at (254 - 96) / 2 = 79.
  const int32_t width = 8 * static_cast<int32_t>(title.size()) + 32;
  TitleLabel->SetBounds((Width - width) / 2, 25, width, 20);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  // Setup shows again the parts its mode needs, so it has to run after Ask.
  Entry->SetVisible(false);
  ColouredLabel->SetVisible(false);
  RecordNameLabel->SetVisible(false);
}

void TW_ChooseForm::AddItem(const std::string &text) { ComboBox->AddItem(text); }

void TW_ChooseForm::Setup(uint8_t mode, SelectIndexEvent onSelectIndex) {
  OnSelectIndex = std::move(onSelectIndex);
  TW_SelectForm &list = *ComboBox->List;
  // This replaces the handler the combo box installed in its constructor, so it has to copy the
  // text into the entry itself.
  list.OnSelect = [this] {
    TW_SelectForm &l = *ComboBox->List;
    // The choices are GBK texts of the client itself; they need no
    // conversion for either text mode.
    ComboBox->SetText(l.SelectedText);
    if (OnSelectIndex)
      OnSelectIndex(l.SelectedIndex);
  };
  for (const char *choice : {"第1组", "第2组", "第3组", "第4组", "第5组"})
    ComboBox->AddItem(choice);
  RecordNameLabel->SetCaption("纪录名称");
  RecordNameLabel->SetAutoSize(false);
  // The list is a top-level window: it is placed from the window's corner.
  const int32_t listDown = mode == 1 ? 60 : 120;
  if (mode == 1) {
    ComboBox->MoveBy(0, -10);
    RecordNameLabel->SetBounds(95, 103, 256, 24);
    Entry->SetBounds(55, 125, 150, 32);
    Entry->SetVisible(true);
  } else {
    // MoveBy shifts by a difference, here from 70 to 120, so Setup is meant to run once per
    // window.
    ComboBox->MoveBy(0, 50);
    RecordNameLabel->SetBounds(95, 63, 256, 24);
    ColouredLabel->SetAutoSize(false);
    ColouredLabel->SetBounds(57, 90, 150, 32);
    ColouredLabel->SetVisible(true);
  }
  RecordNameLabel->SetVisible(true);
  // Absolute bounds replace the position MoveBy has just given the list. The fifth row ends at 8 +
  // 5 * 20 = 108, inside the height of 120.
  list.SetBounds(Left + 50, Top + listDown, list.Width, 120);
  list.SetListHeight(106);
  list.ThumbImage->OnLeftDown = nullptr; // the thumb stays where it is
  // Needs the choices and the new OnSelect in place: it fills the entry and calls OnSelectIndex
  // with 0 before Setup returns.
  list.Select(0);
  OkButton->SetBounds(OkButton->Left, 179, OkButton->Width, OkButton->Height);
  CancelButton->SetBounds(CancelButton->Left, 179, CancelButton->Width, CancelButton->Height);
  // The title stands clear above the window's first row (the drop-down of the
  // name editor, the record name's label over the drop-down of the label
  // mode): lower down it ran under the drop-down's box.
  const int32_t firstRow = std::min(ComboBox->Entry->Top, RecordNameLabel->Top);
  // In mode 1 the first row is the entry at 60, so the title goes to 60 - 20 - 4 = 36; otherwise
  // it is the label at 63, giving 39.
  TitleLabel->SetBounds(TitleLabel->Left, firstRow - TitleLabel->Height - 4, TitleLabel->Width, TitleLabel->Height);
}

void TW_ChooseForm::Answer(uint8_t ok) {
  // The entry's text decides, not the list's selection: a text that matches no choice gives -1,
  // and equal choices give the first.
  ChosenIndex = ComboBox->IndexOf(ComboBox->GetText());
  if (OnChoose)
    OnChoose(ok, ChosenIndex);
  // Closing comes after the callback, which can therefore still read the window's fields, and it
  // follows Cancel as well as OK.
  Close();
}

void TW_ChooseForm::Close() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->UnregisterForm(this);
    // Freed by the queue pass: Close runs inside one of its own buttons.
    zu_MenuHandler->QueueFree(this);
  }
  if (W_ChooseForm == this)
    W_ChooseForm = nullptr;
}

void TW_ChooseForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void TW_ChooseForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
