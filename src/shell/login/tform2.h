// The agreement window: the user agreement as scrollable text with an agree
// and a disagree button, shown modally at start-up when the launcher asks.
#pragma once

#include <memory>
#include <string>

#include "platform/convwin.h"

namespace zu {

class TForm2 {
public:
  // Lays out the form (caption, memo, bottom panel, two buttons) and sets the
  // button captions.
  TForm2();

  // Reads the masked agreement file line by line into the memo. A missing
  // file loads nothing; the result is true either way.
  bool LoadAgreement(const std::string &fileName);
  // The memo's lines of a file's bytes (unmasked, converted for display).
  void LoadAgreementBytes(const std::string &bytes);

  void Button1Click() { window.modalResult = mrOk; }
  void Button2Click() { window.modalResult = mrCancel; }

  int ShowModal() { return window.ShowModal(); }

  TConvControl &Memo1() { return *window.Find("Memo1"); }
  TConvControl &Panel1() { return *window.Find("Panel1"); }
  TConvControl &Button1() { return *window.Find("Button1"); }
  TConvControl &Button2() { return *window.Find("Button2"); }

  TConvWindow window;
};

// The instance the main block creates; it stays hidden.
extern std::unique_ptr<TForm2> Form2;

} // namespace zu
