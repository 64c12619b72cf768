// What a prize-group window draws for its rows: the window painted on a
// recording canvas, each expected row looked up at its place in the window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_fixture.h"
#include "gui/widgets/tzu_grbasic.h"

namespace zu::test {

struct TGroupRowText {
  int32_t x, y; // in the window
  std::string name;
  uint16_t fore, back;
  bool plain; // drawn on no background
};

// Each row of `rows` is drawn at its place with its colours; nothing is
// drawn at the places of `empty`.
inline void ExpectGroupRows(Tzu_GrBasic &w, const std::vector<TGroupRowText> &rows,
                            const std::vector<TPoint> &empty = {}) {
  RecordingCanvas canvas;
  TGuiCanvas &before = GuiCanvas();
  SetGuiCanvas(&canvas);
  w.Paint();
  SetGuiCanvas(&before);
  auto textAt = [&](int32_t x, int32_t y) -> const TextCall * {
    for (const TextCall &t : canvas.texts)
      if (t.x == w.Left + x && t.y == w.Top + y)
        return &t;
    return nullptr;
  };
  for (const TGroupRowText &r : rows) {
    SCOPED_TRACE(r.name);
    const TextCall *t = textAt(r.x, r.y);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, r.name);
    EXPECT_EQ(t->fontColor, r.fore);
    EXPECT_EQ(t->backColor, r.back);
    EXPECT_EQ(t->transparent, r.plain);
  }
  for (const TPoint &p : empty)
    EXPECT_EQ(textAt(p.X, p.Y), nullptr) << p.X << ", " << p.Y;
}

} // namespace zu::test
