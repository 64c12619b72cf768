// The zone's and the home's work and store windows render as plain framed
// windows: nothing while hidden; shown, their picture and children, and the
// hover when the mouse is inside their rectangle only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tvex_homeworkform.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

class WorkWindowsRender : public HudTest {
protected:
  static bool IsChildOf(TObject *hover, Tzu_Form *form) {
    for (auto *w = dynamic_cast<Tzu_GrBasic *>(hover); w; w = w->Parent)
      if (w->Parent == form)
        return true;
    return false;
  }
};

TEST_F(WorkWindowsRender, TheyRenderAsPlainWindows) {
  const struct {
    const char *name;
    std::function<Tzu_Form *()> make;
  } kWindows[] = {
      {"zone work", [] { return new TDul_ZoneWorkForm(); }},
      {"zone store", [] { return new TDul_ZoneStoreForm(); }},
      {"box menu", [] { return new TDul_BoxSelectMenu(100, 100); }},
      {"home work", [] { return new TVEX_HomeWorkForm(); }},
      {"home store", [] { return new TVEX_HomeStoreForm(); }},
  };
  for (const auto &w : kWindows) {
    SCOPED_TRACE(w.name);
    std::unique_ptr<Tzu_Form> form(w.make());
    form->SetBounds(100, 80, 200, 150);
    mh().Hover = nullptr;
    mh().MouseX = 150, mh().MouseY = 100;
    form->SetVisible(false);
    canvas.Clear();
    form->Render(mh());
    EXPECT_TRUE(canvas.pictures.empty());
    EXPECT_EQ(mh().Hover, nullptr);

    form->SetVisible(true);
    form->Render(mh());
    EXPECT_FALSE(canvas.pictures.empty());
    // The window takes the hover unless one of its children, rendered
    // after it, lies under the mouse.
    EXPECT_TRUE(mh().Hover == form.get() || IsChildOf(mh().Hover, form.get()));

    // The right and bottom edges lie outside the window.
    for (const TPoint outside : {TPoint{300, 100}, TPoint{150, 230}, TPoint{99, 100}}) {
      mh().Hover = nullptr;
      mh().MouseX = outside.X, mh().MouseY = outside.Y;
      form->Render(mh());
      EXPECT_NE(mh().Hover, form.get()) << outside.X << "," << outside.Y;
    }
    mh().Hover = nullptr;
  }
}

} // namespace
} // namespace zu::test
