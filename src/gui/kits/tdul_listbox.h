// Text lists made for particular feature windows: the mail list with a mark
// per row, the crafting window's recipe and material lists, the lists of the
// headquarters and home layout windows, and a picture widget. Most of them
// read their owning window's page number and item tables through that
// window's global instance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_label.h"
#include "gui/widgets/tzu_listbox.h"

namespace zu {

// The mail list: one text and one mark ("0" unmarked) per row.
class TDul_ListBox : public Tzu_GrBasic {
public:
  explicit TDul_ListBox(Tzu_GrBasic *owner);

  bool AutoSize = true;
  int32_t SelectedRow = -1; // absolute row
  uint8_t FontSize = 0;
  std::vector<std::string> Texts;
  int32_t GlyphWidth = 8;
  int32_t RowHeight = 15;
  int32_t FirstShownRow = 0;
  int32_t RowsShown = 0;
  std::vector<std::string> Marks; // the owner appends "0" with every row

  void SetFontSize(uint8_t code);
  void SetAutoSize(bool on) { AutoSize = on; }
  void AddItem(const std::string &text);
  void Clear();

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The rows of the page of a list that reads its window's page number.
struct TListPage {
  int32_t start = 0; // absolute index of the first row
  int32_t rows = 0;  // rows on the page
};

// What the crafting and layout lists share: rows of the owner's page drawn
// from the list's origin at the owner's client origin, hovered and selected
// rows in their colours. Selected holds the row's position on the page.
class TPagedTextList : public Tzu_ListBox {
public:
  explicit TPagedTextList(Tzu_GrBasic *owner) : Tzu_ListBox(owner) {}

  int16_t HoveredRow = -1; // absolute, -1 none

  void SetAutoSize(bool on) { AutoSize = on; }
  void SetRowHeight(int32_t pixels) { GlyphHeight = pixels; }

protected:
  TPoint ListOrigin() const;
  // The rows of the page; the whole list unless a window pages it.
  virtual TListPage Page() const { return {0, ItemCount()}; }
  int32_t RowTop(int32_t position) const { return ListOrigin().Y + 10 + position * GlyphHeight; }
  // The position of the page's row whose area holds the point, -1 when none;
  // the area runs from `left` to `left + extra + text bytes x glyph width`.
  int32_t PositionAt(int32_t x, int32_t y, int32_t left, int32_t extra) const;
  void DrawRow(int32_t position, int32_t x, uint16_t font, uint16_t back, bool transparent);

  // The object lists of the layout windows (rows at x0, hovered green on
  // red, the selected row previewed every frame).
  void RenderObjectList(Tzu_MenuHandler &handler);
  void ObjectListDown(int32_t x, int32_t y);
  virtual void PreviewSelected(int32_t) {}
  virtual void ClearWindowState() {}
  virtual bool PreviewAllowed() const { return false; }
  virtual bool SelectedTextShown(int32_t) const { return true; }
  // The store lists: a header line, hovered rows green on red, no selection.
  void RenderStoreList(Tzu_MenuHandler &handler);
  // Presses of the recipe list: the hovered row answers a miss.
  void RecipeListDown(int32_t x, int32_t y);
  // Presses of the home lists.
  void HomeListDown(int32_t x, int32_t y);
};

// The crafting window's recipe list (14 rows a page, a tooltip for the
// hovered recipe), and the base of the headquarters lists.
class TDul_ListBox3 : public TPagedTextList {
public:
  explicit TDul_ListBox3(Tzu_GrBasic *owner) : TPagedTextList(owner) {}

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  TListPage Page() const override;
};

// The crafting window's material list: every row white, no selection.
class TDul_ListBox4 : public Tzu_ListBox {
public:
  explicit TDul_ListBox4(Tzu_GrBasic *owner) : Tzu_ListBox(owner) {}

  void SetAutoSize(bool on) { AutoSize = on; }
  void SetRowHeight(int32_t pixels) { GlyphHeight = pixels; }
  void Render(Tzu_MenuHandler &handler) override;
};

// The headquarters object list (10 rows a page).
class TDul_ListBox5 : public TDul_ListBox3 {
public:
  using TDul_ListBox3::TDul_ListBox3;
  void Render(Tzu_MenuHandler &handler) override { RenderObjectList(handler); }
  void LeftDown(TShiftState, int32_t x, int32_t y) override { ObjectListDown(x, y); }

protected:
  TListPage Page() const override;
  void PreviewSelected(int32_t absolute) override;
  void ClearWindowState() override;
  bool PreviewAllowed() const override;
};

// The headquarters object store list (10 rows a page).
class TDul_ListBox6 : public TDul_ListBox3 {
public:
  using TDul_ListBox3::TDul_ListBox3;
  void Render(Tzu_MenuHandler &handler) override { RenderStoreList(handler); }

protected:
  TListPage Page() const override;
};

// The headquarters storage choice menu: row 0 the bank, row 1 the building's
// own storage; the menu closes after a choice.
class TDul_ListBox7 : public TDul_ListBox3 {
public:
  using TDul_ListBox3::TDul_ListBox3;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  TListPage Page() const override { return {0, ItemCount()}; }
};

// The base of the home lists.
class TVEX_ListBox3 : public TPagedTextList {
public:
  explicit TVEX_ListBox3(Tzu_GrBasic *owner) : TPagedTextList(owner) {}
  void LeftDown(TShiftState, int32_t x, int32_t y) override { HomeListDown(x, y); }
};

// The home furniture list (10 rows a page); only the first 22 pieces show
// their text when selected.
class TVEX_ListBox5 : public TVEX_ListBox3 {
public:
  using TVEX_ListBox3::TVEX_ListBox3;
  void Render(Tzu_MenuHandler &handler) override { RenderObjectList(handler); }
  void LeftDown(TShiftState, int32_t x, int32_t y) override { ObjectListDown(x, y); }

protected:
  TListPage Page() const override;
  void PreviewSelected(int32_t absolute) override;
  void ClearWindowState() override;
  bool PreviewAllowed() const override;
  bool SelectedTextShown(int32_t absolute) const override { return absolute < 22; }
};

// The home furniture store list (10 rows a page).
class TVEX_ListBox6 : public TVEX_ListBox3 {
public:
  using TVEX_ListBox3::TVEX_ListBox3;
  void Render(Tzu_MenuHandler &handler) override { RenderStoreList(handler); }

protected:
  TListPage Page() const override;
};

// A picture of the picture database drawn opaque.
class TDul_Image : public Tzu_Image {
public:
  explicit TDul_Image(Tzu_GrBasic *owner) : Tzu_Image(owner) {}
  void Paint() override;
};

} // namespace zu
