#include "shell/login/tform2.h"

#include "data/tables/text_files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<TForm2> Form2;

TForm2::TForm2() {
  window.caption = "VorLanta Contract";
  window.width = 547;
  window.height = 427;
  window.maximised = true;
  window.centred = true;

  TConvControl &panel = window.Add(ConvKind::Panel, "Panel1");
  panel.align = ConvAlign::Bottom;
  panel.height = 89;

  TConvControl &memo = window.Add(ConvKind::Memo, "Memo1");
  memo.align = ConvAlign::Client;
  memo.readOnly = true;

  TConvControl &agree = window.Add(ConvKind::Button, "Button1");
  agree.parent = "Panel1";
  agree.SetBounds(0, 20, 61, 20);
  agree.onClick = [this] { Button1Click(); };

  TConvControl &disagree = window.Add(ConvKind::Button, "Button2");
  disagree.parent = "Panel1";
  disagree.SetBounds(0, 20, 60, 20);
  disagree.onClick = [this] { Button2Click(); };

  // The captions are kept as GB text and shown as such in both text modes.
  agree.caption = "同意";
  disagree.caption = "不同意";
}

void TForm2::LoadAgreementBytes(const std::string &bytes) {
  // The window takes GBK text: in the traditional text mode the lines show
  // their characters in traditional form.
  std::vector<std::string> &memo = Memo1().lines;
  const bool traditional = !IsSimplifiedText(false);
  for (const auto &line : SplitTextLines(bytes)) {
    std::string text = UnmaskTextLine(line);
    if (traditional)
      text = MapChineseForm(text, ChineseForm::Traditional);
    memo.push_back(std::move(text));
  }
}

bool TForm2::LoadAgreement(const std::string &fileName) {
  std::string bytes;
  if (!FileExists(fileName) || !ReadWholeFile(fileName, bytes))
    return true;
  LoadAgreementBytes(bytes);
  return true;
}

} // namespace zu
