// The organisation war news (message 173 sub-code 10) and, sharing its
// frame and scrolling, the bidding standings of a headquarters (message 180
// sub-code 1): two-column lists of eleven rows a page, modal while open and
// freed by their close button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class TRav_OrgListWindow : public Tzu_Form {
public:
  static constexpr int32_t kRowsPerPage = 11, kThumbTop = 100, kThumbBottom = 305;

  TRav_OrgListWindow();

  std::vector<std::string> LeftColumn, RightColumn;
  int32_t RowCount = 0;
  int32_t FirstShown = 0;
  int32_t RowsShown = 0;
  int32_t Selected = -1;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void CloseAndFree();
  // The shown row under a screen point (the last one holding it), -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // Row count and rows shown from the columns; focus and modal.
  void ShowRows();
  void PaintRows(const char *rightHeading, bool rightAligned);
  virtual void Closed() = 0;

private:
  bool closed_ = false;
};

// The war news record of message 173 sub-code 10.
struct TWarNewsRecord {
  static constexpr std::size_t kBytes = 703;
  std::vector<std::string> Names; // thirty, empty ones included
  std::string Declaring, DeclaredOn, AskedForHelp;
  int32_t EndTime = 0; // game quarters, 0 none

  // Fewer than kBytes bytes raise ERangeError.
  static TWarNewsRecord Read(const std::string &bytes);
};

class TRav_OrgsNews : public TRav_OrgListWindow {
public:
  TRav_OrgsNews();
  ~TRav_OrgsNews() override;

  TWarNewsRecord Record;
  int32_t TitlePicture = -1;

  void ShowNews(const std::string &bytes);
  static std::string GameTimeText(int32_t quarters);
  void AddBlankRows(std::size_t stateBytes);

  void Paint() override;

protected:
  void Closed() override;
};

extern TRav_OrgsNews *Rav_OrgsNews;

// Message 173 sub-code 10: a record shorter than the whole is refused with
// a log line; an open window keeps its news.
void OpenOrgWarNews(const std::string &bytes);

} // namespace zu
