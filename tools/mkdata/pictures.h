// The sample pictures: the user-interface pictures the login road and the
// common dialogs name, the news pictures and the login background, drawn
// simply but recognisably (framed panels, three-state buttons with labels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {
class TDirectDrawSurface;
}

namespace zu::mkdata {

// A surface drawn by hand as a 16-bit picture entry.
std::string SurfacePicture(TDirectDrawSurface &s);
// The surface as an 8-bit sprite: colour 0 transparent, the others in a
// palette of up to 255 colours (later colours fold into the last entry);
// frames of the given size (0: the whole surface).
std::string SurfaceSprite8(TDirectDrawSurface &s, int32_t frameWidth = 0, int32_t frameHeight = 0);
// A filled box with a one-pixel edge.
void FramedBox(TDirectDrawSurface &s, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t edge, uint16_t face);

// A text (GBK) written into a picture at (x, y) with the sample font,
// `height` pixels high; answers the width it took. Without the font the
// built-in ASCII cells stand in.
int32_t DrawText(TDirectDrawSurface &s, int32_t x, int32_t y, const std::string &gbk, uint16_t colour,
                 int32_t height = 16);
// A caption centred in `r`: a text of plain ASCII (arrows, signs, digits)
// in the built-in cells, anything else with the sample font at the
// largest of 16, 14 and 12 pixels that fits the box.
void DrawCaption(TDirectDrawSurface &s, const TRect &r, const std::string &gbk, uint16_t colour);

// Picture entries drawn simply but recognisably (16-bit pictures, colour 0
// transparent): a framed window with a title and sunken entry fields; a
// button of three states side by side (normal, pressed, hovered); a plain
// block; a marker (a filled square with a label on a transparent ground).
std::string Panel(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries = {});
// The same with the track of a scroll bar (`track`, as the window places
// the bar) and its two arrows at rest: the bar itself draws only its thumb
// and the arrows while they are pressed.
std::string PanelWithScrollTrack(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &entries,
                                 const TRect &track);
// The same with light paper list fields, for windows whose lists write dark
// text (the martial-arts pages).
std::string PanelWithPaperLists(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &lists);
// A w x h window picture whose framed panel fills only `panel`, the rest
// transparent, for windows whose bounds reach past what they show (the
// martial-arts pages, the system menu): their close box stands near the
// panel's top-right corner, not on the face. `lists` are paper list fields
// in picture coordinates.
std::string InsetPanelWithPaperLists(int32_t w, int32_t h, const TRect &panel, const std::string &title,
                                     const std::vector<TRect> &lists = {});
// The same inset panel with dark wells and a scroll bar's track (picture
// coordinates), and a light note under the title band that says in
// `noteLines` (one centred line each) how the window is used.
std::string InsetPanelWithScrollTrack(int32_t w, int32_t h, const TRect &panel, const std::string &title,
                                      const std::vector<TRect> &wells, const TRect &track, const TRect &note = {},
                                      const std::vector<std::string> &noteLines = {});
// Dark wells, and light paper strips for the rows a window writes in dark
// colours straight onto its face.
std::string PanelWithPaperStrips(int32_t w, int32_t h, const std::string &title, const std::vector<TRect> &wells,
                                 const std::vector<TRect> &strips);
// The same as an inset panel (picture coordinates) whose title stands in
// `titleBand`, for windows whose own rows reach the panel's top edge beside
// the title.
std::string InsetPanelWithPaperStrips(int32_t w, int32_t h, const TRect &panel, const TRect &titleBand,
                                      const std::string &title, const std::vector<TRect> &wells,
                                      const std::vector<TRect> &strips);
// An inset panel (picture coordinates throughout) for the large windows
// whose bounds reach past what they show: the framed face fills `panel`
// only, the rest transparent, so that the window's close box and buttons
// stand at the edges of what is drawn.
struct InsetLayout {
  TRect panel{};
  // Written in a band across the panel's top, or in `titleBand` when that is
  // set; no band at all with `band` cleared.
  std::string title{};
  TRect titleBand{};
  bool band = true;
  std::vector<TRect> wells{};  // dark
  std::vector<TRect> strips{}; // light paper, for dark texts
  // Framed wells of a colour of their own, for rows that run on into a
  // column picture the window draws over the panel in that colour.
  struct Ground {
    TRect area;
    uint16_t edge, face;
  };
  std::vector<Ground> grounds{};
  // A scroll bar's track with its arrows at rest, where the bar draws only
  // its thumb; none when empty.
  TRect track{};
  // A paper plate over the panel's top edge, for a title the window writes
  // itself above its rows; none when empty.
  TRect plate{};
  // Fixed captions written on the face, for the figures and names the
  // window writes beside them.
  struct Label {
    int32_t x, y;
    std::string text;
  };
  std::vector<Label> labels{};
};
std::string InsetPanel(int32_t w, int32_t h, const InsetLayout &layout);
// The face of a drop-down list that writes its rows from its top edge on
// (the phrase and sample lists of the flower and sky-lantern windows): the
// panel's frame and dark face without a title bar, which the first row
// would stand on.
std::string DropDownPanel(int32_t w, int32_t h);
std::string Button(int32_t w, int32_t h, const std::string &label);
// A scroll thumb: one raised face without states, as thumbs draw their
// whole picture.
std::string Knob(int32_t w, int32_t h);
std::string Block(int32_t w, int32_t h, uint16_t colour);
// The light paper of the windows that write their own dark texts and
// titles (message, question and text-input boxes): a frame and a plain
// band, no words.
std::string Paper(int32_t w, int32_t h);
// The same paper under a dark title band from the top down to
// `bandBottom`, for sheets whose windows stand where light text crosses
// their top rows.
std::string Paper(int32_t w, int32_t h, int32_t bandBottom);
std::string Marker(int32_t w, int32_t h, const std::string &label);

// A page of the guide window (the system tab's 新手说明): its picture's
// name in the simplified mode without the trailing "s", its title and its
// lines.
struct GuidePage {
  const char *name;
  const char *title;
  std::vector<std::string> lines;
};
const std::vector<GuidePage> &GuidePages();

// A JPEG file of an 800 x 600 picture: a colour gradient with a title and
// lines of text under it.
std::string BackdropJpeg(const std::string &title, uint16_t topColour, uint16_t bottomColour,
                         const std::vector<std::string> &lines = {});

// The entries of the main user-interface package (name, picture bytes).
std::vector<std::pair<std::string, std::string>> InterfacePictures();

// Writes pic\menu.mrg, pic\newinfo.mrg and backpic.jpg below the client folder.
bool WritePictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
