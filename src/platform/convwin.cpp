/*
 * Keeps windows as lists of named controls and runs them either without a screen or drawn by Dear
 * ImGui in SDL windows of their own. Press, Type, Choose and the like change a control and run its
 * handlers; the drawing code turns much of the player's input into the same calls. A modal window
 * loops on its own until modalResult is set or it is closed. Modeless windows sit in a registry by
 * name and depend on ConvWindowEvent for input and PumpConvWindows for pictures. Texts are held in
 * GBK and become UTF-8 for ImGui, and each window has its own ImGui context, made current around
 * its work.
 */
#include "platform/convwin.h"

#include "platform/display.h"
#include "platform/png_dump.h"
#include "platform/sdl_detail.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <map>
#include <set>

#include <SDL.h>

#ifdef LANYU_HAVE_IMGUI
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace zu {

// Stands in for the player when no window can be drawn: AnswerHeadless hands it the modal window.
// Left empty, it gives no answer and the result stays whatever modalResult holds.
std::function<int(TConvWindow &)> TConvWindow::HeadlessAnswer;

// The order of adding matters: PlaceControl stacks aligned bands in it, the first page carries the
// tabs, and Find returns the first control of a duplicated name.
TConvControl &TConvWindow::Add(ConvKind kind, const std::string &name) {
  controls_.push_back(TConvControl{});
  controls_.back().kind = kind;
  controls_.back().name = name;
  return controls_.back();
}

TConvControl *TConvWindow::Find(const std::string &name) {
  for (auto &c : controls_)
    if (c.name == name)
      return &c;
  return nullptr;
}

const TConvControl *TConvWindow::Find(const std::string &name) const {
  for (const auto &c : controls_)
    if (c.name == name)
      return &c;
  return nullptr;
}

// Acts only on a control the player could reach, that is, one that is enabled and shown. A check
// box is toggled before onClick runs, so the handler sees the new state.
void TConvWindow::Press(const std::string &name) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || !Shows(*c))
    return;
  if (c->kind == ConvKind::CheckBox)
    c->checked = !c->checked;
  if (c->onClick)
    c->onClick();
  // Set after onClick, so a control with its own result overrides one the handler chose. A nonzero
  // modalResult is what ends RunWindow's loop.
  if (c->modalResult != mrNone)
    modalResult = c->modalResult;
}

// Feeds the text in as keystrokes: each single byte goes through onKeyPress, and onChange runs
// once at the end, even when nothing was added. Without replace the text is appended.
void TConvWindow::Type(const std::string &name, const std::string &text, bool replace) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || !Shows(*c) || c->readOnly || (c->kind != ConvKind::Edit && c->kind != ConvKind::Memo))
    return;
  if (replace) {
    c->text.clear();
    c->lines.clear();
  }
  std::string memo;
  // A memo keeps its text as lines, so it is joined with line feeds here, edited as one string and
  // split again below.
  if (c->kind == ConvKind::Memo)
    for (size_t i = 0; i < c->lines.size(); ++i)
      memo += (i ? "\n" : "") + c->lines[i];
  std::string &target = c->kind == ConvKind::Memo ? memo : c->text;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    // A byte from 0x81 up with another byte after it starts a two-byte GBK character. Such a pair
    // skips onKeyPress, which takes one char and could otherwise alter half a character.
    const bool lead = static_cast<uint8_t>(ch) >= 0x81 && i + 1 < text.size();
    if (lead) { // a double-byte character passes whole
      target += text.substr(i, 2);
      ++i;
      continue;
    }
    if (c->onKeyPress)
      c->onKeyPress(ch);
    // Checked after the handler, which may have changed ch: 8 is a backspace, and 0 means the key
    // was swallowed.
    if (ch == 8) {
      if (!target.empty())
        target.pop_back();
    } else if (ch != 0) {
      target.push_back(ch);
    }
  }
  if (c->kind == ConvKind::Memo) {
    c->lines.clear();
    size_t start = 0;
    // An empty memo yields no lines at all, while a final line feed yields an empty last line:
    // "a\n" becomes "a" and "". The loop ends at the piece that has no line feed after it.
    while (!memo.empty()) {
      const size_t nl = memo.find('\n', start);
      c->lines.push_back(memo.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos)
        break;
      start = nl + 1;
    }
  }
  if (c->onChange)
    c->onChange();
}

// An index outside the lines clears the choice to -1 rather than being refused, and onChange runs
// either way.
void TConvWindow::Choose(const std::string &name, int index) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || !Shows(*c) || (c->kind != ConvKind::ComboBox && c->kind != ConvKind::Tree))
    return;
  c->itemIndex = index >= 0 && index < static_cast<int>(c->lines.size()) ? index : -1;
  if (c->onChange)
    c->onChange();
}

// Unlike Choose, an index outside the lines does nothing here, so onDoubleClick finds itemIndex on
// an existing node.
void TConvWindow::DoubleClickNode(const std::string &name, int index) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || !Shows(*c) || c->kind != ConvKind::Tree || index < 0 ||
      index >= static_cast<int>(c->lines.size()))
    return;
  c->itemIndex = index;
  if (c->onDoubleClick)
    c->onDoubleClick();
}

// Runs only the key handlers of an edit, down before up; the text is left to Type.
void TConvWindow::KeyDownUp(const std::string &name, uint16_t key, uint8_t shift) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || c->kind != ConvKind::Edit)
    return;
  if (c->onKeyDown)
    c->onKeyDown(key, shift);
  if (c->onKeyUp)
    c->onKeyUp(key, shift);
}

// Walks up the parents: a control shows only if it and its holders are visible and each page among
// them is the active one. The chain of parents must end, since a loop would recurse without limit.
bool TConvWindow::Shows(const TConvControl &c) const {
  if (!c.visible)
    return false;
  if (c.parent.empty())
    return true;
  const TConvControl *p = Find(c.parent);
  // A parent that names no control hides nothing. Menu items rely on this, as their parent is a
  // menu's caption.
  if (!p)
    return true;
  if (p->kind == ConvKind::Page && p->name != activePage)
    return false;
  return Shows(*p);
}

namespace {

// The map holds plain pointers and owns no window; the destructor takes a window out. Being a
// static inside a function, it is built on first use, whatever the order in which other statics
// are set up.
std::map<std::string, TConvWindow *> &Registry() {
  static std::map<std::string, TConvWindow *> registry;
  return registry;
}

} // namespace

// A window has one name at a time, so the old entry goes first. A name already taken passes to the
// newest window.
void TConvWindow::RegisterAs(const std::string &name) {
  if (!registeredName_.empty())
    Registry().erase(registeredName_);
  registeredName_ = name;
  Registry()[name] = this;
}

TConvWindow *TConvWindow::Registered(const std::string &name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

// Closing a hidden window does nothing, so onClose does not run twice for one showing. It runs
// while the window still counts as visible; Hide alone does not run it.
void TConvWindow::Close() {
  if (!visible_)
    return;
  if (onClose)
    onClose();
  Hide();
}

bool ConvWindowsHeadless() { return HeadlessRequested(); }

namespace {

// Text from one character set to another; bytes that do not convert are
// dropped, and without the conversion the text stays as it is.
std::string ConvertDropping(const char *to, const char *from, const std::string &text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return text;
  std::string out;
  // Four bytes for each input byte leave room to spare: a two-byte GBK character becomes three
  // bytes of UTF-8, and a two-byte UTF-8 character at most four of GB18030. The loop below can
  // therefore take a failure to mean bad input, not a full buffer.
  out.resize(text.size() * 4 + 4);
  char *in = const_cast<char *>(text.data());
  size_t inLeft = text.size();
  char *o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    // iconv moves in and o past what it has converted before it fails, so after dropping one byte
    // the loop goes on from there. A sequence cut off at the end is dropped byte by byte.
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      ++in; // skip a byte that does not convert
      --inLeft;
    }
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// GBK (as GB18030, which spells every GBK character alike) to UTF-8 for the
// window system, and back.
std::string ToUtf8(const std::string &gbk) { return ConvertDropping("UTF-8", "GB18030", gbk); }
std::string FromUtf8(const std::string &utf8) { return ConvertDropping("GB18030", "UTF-8", utf8); }

int AnswerHeadless(TConvWindow &w) {
  std::fprintf(stderr, "[window] %s\n", ToUtf8(w.caption).c_str());
  int result = mrNone;
  if (TConvWindow::HeadlessAnswer)
    result = TConvWindow::HeadlessAnswer(w);
  // A result the answer set by pressing a control wins over the number it returned.
  return w.modalResult != mrNone ? w.modalResult : result;
}

// Every text the window shows: its caption, its later texts, and each
// control's caption, text, lines and, for a menu item, its menu's caption.
template <typename Visit> void ForEachShownText(const TConvWindow &w, Visit &&visit) {
  visit(w.caption);
  visit(w.laterTexts);
  for (const auto &c : w.Controls()) {
    visit(c.caption);
    visit(c.text);
    // For other kinds the parent is the name of a control, which is not drawn.
    if (c.kind == ConvKind::MenuItem)
      visit(c.parent);
    for (const auto &l : c.lines)
      visit(l);
  }
}

} // namespace

// Decodes the UTF-8 by hand into a sorted set of code points. Those below 0x80 are left out, since
// GlyphRanges adds the Latin range itself.
std::set<uint32_t> ConvWindowCharacters(const TConvWindow &w) {
  std::set<uint32_t> cps;
  auto addText = [&](const std::string &gbk) {
    std::string u = ToUtf8(gbk);
    for (size_t i = 0; i < u.size();) {
      const auto b = static_cast<uint8_t>(u[i]);
      // The lead byte's top bits give the length: 110 means two bytes, 1110 three, anything higher
      // four.
      int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      if (i + n > u.size())
        break;
      // The mask drops the length bits, and each following byte adds six bits. For E4 B8 AD, n is
      // 3 and the mask 0x0F, so c goes 0x4, 0x138, 0x4E2D.
      uint32_t c = n == 1 ? b : b & (0x7F >> n);
      for (int k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<uint8_t>(u[i + k]) & 0x3F);
      i += n;
      if (c >= 0x80)
        cps.insert(c);
    }
  };
  ForEachShownText(w, addText);
  return cps;
}

namespace {

// The window's shown texts as one 64-bit fingerprint (FNV-1a, each text
// ended by a 0 byte): a frame whose texts are as they were reads no
// character again.
uint64_t TextsFingerprint(const TConvWindow &w) {
  uint64_t h = 0xCBF29CE484222325ull;
  const auto add = [&h](const std::string &text) {
    for (const char c : text)
      h = (h ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
    // This step stands for the 0 byte (h ^ 0 is h). It marks where a text ends, so that "ab"
    // followed by "c" feeds in other bytes than "a" followed by "bc".
    h *= 0x100000001B3ull;
  };
  ForEachShownText(w, add);
  return h;
}

} // namespace

// Tells whether the font must be built again, and takes the window's characters as held when so.
// The cheap fingerprint is compared first, as this runs before every frame; the texts are decoded
// only when it has changed.
bool TConvFontGlyphs::Take(const TConvWindow &w) {
  const uint64_t print = TextsFingerprint(w);
  if (built_ && print == print_)
    return false;
  print_ = print;
  const std::set<uint32_t> now = ConvWindowCharacters(w);
  // The texts changed but use no new character, so the present font still serves. std::includes
  // needs both ranges sorted, which std::set gives. The first call gets past this even with no
  // characters, so that a font is built at all.
  if (built_ && std::includes(held_.begin(), held_.end(), now.begin(), now.end()))
    return false;
  // Characters are only added: one that left the window stays held, and its return costs no
  // rebuild.
  held_.insert(now.begin(), now.end());
  built_ = true;
  return true;
}

namespace {

#ifdef LANYU_HAVE_IMGUI

constexpr const char *CjkFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// The window's characters as the font's ranges: the Latin ones, then each
// character on its own.
std::vector<ImWchar> GlyphRanges(const std::set<uint32_t> &cps) {
  // ImGui reads the ranges as pairs of first and last character, ended by a 0. A single character
  // is therefore pushed twice: 0x4E2D gives the pair 0x4E2D, 0x4E2D.
  std::vector<ImWchar> ranges = {0x20, 0xFF};
  for (uint32_t c : cps) {
    // Code points past 0xFFFF do not fit a 16-bit ImWchar; cut short, they would ask for some
    // other character.
    if (c > 0xFFFF)
      continue;
    ranges.push_back(static_cast<ImWchar>(c));
    ranges.push_back(static_cast<ImWchar>(c));
  }
  ranges.push_back(0);
  return ranges;
}

// Draws Dear ImGui's triangles with the SDL renderer.
void RenderDrawData(SDL_Renderer *r, ImDrawData *dd) {
  SDL_RenderSetClipRect(r, nullptr);
  for (int n = 0; n < dd->CmdListsCount; ++n) {
    const ImDrawList *list = dd->CmdLists[n];
    const ImDrawVert *vtx = list->VtxBuffer.Data;
    const ImDrawIdx *idx = list->IdxBuffer.Data;
    for (int i = 0; i < list->CmdBuffer.Size; ++i) {
      const ImDrawCmd &cmd = list->CmdBuffer[i];
      if (cmd.UserCallback) {
        cmd.UserCallback(list, &cmd);
        continue;
      }
      // ClipRect holds two corners (x, y and z, w), while SDL wants a corner and a size.
      SDL_Rect clip{
          static_cast<int>(cmd.ClipRect.x - dd->DisplayPos.x), static_cast<int>(cmd.ClipRect.y - dd->DisplayPos.y),
          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0)
        continue;
      SDL_RenderSetClipRect(r, &clip);
      // Indices count from the command's own VtxOffset, so the vertex pointer moves by it and the
      // vertex count shrinks by as much. Position, colour and texture coordinates lie interleaved
      // in ImDrawVert, hence the same stride for all three.
      const ImDrawVert *v = vtx + cmd.VtxOffset;
      SDL_RenderGeometryRaw(r, static_cast<SDL_Texture *>(cmd.GetTexID()), reinterpret_cast<const float *>(&v->pos),
                            sizeof(ImDrawVert), reinterpret_cast<const SDL_Color *>(&v->col), sizeof(ImDrawVert),
                            reinterpret_cast<const float *>(&v->uv), sizeof(ImDrawVert),
                            list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                            static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}

struct Box {
  float x, y, w, h;
};

// Lays out the aligned controls the way the window framework does: top and
// bottom bands first, then the client filler in what remains. A control on
// a panel or page sits at its offset from the holder.
Box PlaceControl(const TConvWindow &w, const TConvControl &c, float winW, float winH) {
  // Recurses until it reaches a control without a holder. Alignment is ignored for a control on a
  // holder: it keeps its own offset and size.
  if (!c.parent.empty()) {
    const TConvControl *p = w.Find(c.parent);
    if (p) {
      Box pb = PlaceControl(w, *p, winW, winH);
      return {pb.x + c.left, pb.y + c.top, static_cast<float>(c.width), static_cast<float>(c.height)};
    }
  }
  // Bands stack in the order of the controls, hidden ones taking no room. In a window 400 high
  // with a top band of 40 and bottom bands of 30 and 20, the bottom ones start at 370 and 350, and
  // the client filler gets 310 from 40 down.
  float topUsed = 0, bottomUsed = 0;
  for (const auto &o : w.Controls()) {
    if (!o.parent.empty() || !o.visible)
      continue;
    if (o.align == ConvAlign::Top) {
      if (&o == &c)
        return {0, topUsed, winW, static_cast<float>(o.height)};
      topUsed += o.height;
    } else if (o.align == ConvAlign::Bottom) {
      if (&o == &c)
        return {0, winH - bottomUsed - o.height, winW, static_cast<float>(o.height)};
      bottomUsed += o.height;
    }
  }
  if (c.align == ConvAlign::Client)
    return {0, topUsed, winW, winH - topUsed - bottomUsed};
  return {static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.width),
          static_cast<float>(c.height)};
}

ImU32 ToImColor(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

// ImGui calls this for each character typed into an edit, before it is inserted; returning 1
// discards it. Characters from 0x80 up skip onKeyPress, just as double-byte ones do in Type.
int CharFilter(ImGuiInputTextCallbackData *data) {
  auto *c = static_cast<TConvControl *>(data->UserData);
  if (!c->onKeyPress || data->EventChar >= 0x80)
    return 0;
  char ch = static_cast<char>(data->EventChar);
  c->onKeyPress(ch);
  if (ch == 0)
    return 1;
  data->EventChar = static_cast<ImWchar>(static_cast<uint8_t>(ch));
  return 0;
}

// The main menu's items, grouped under their menus (the item's parent names
// the menu's caption).
void DrawMenu(TConvWindow &w) {
  bool any = false;
  for (const auto &c : w.Controls())
    any = any || (c.kind == ConvKind::MenuItem && c.visible);
  // BeginMenuBar needs the menu bar flag that DrawFrame sets, and EndMenuBar may follow only when
  // it returned true.
  if (!any || !ImGui::BeginMenuBar())
    return;
  // The captions are copied in order of first appearance, so the outer loop does not depend on the
  // controls, which a press may change.
  std::vector<std::string> menus;
  for (const auto &c : w.Controls())
    if (c.kind == ConvKind::MenuItem && c.visible && std::find(menus.begin(), menus.end(), c.parent) == menus.end())
      menus.push_back(c.parent);
  for (const auto &m : menus) {
    std::string mu = ToUtf8(m);
    if (!ImGui::BeginMenu(mu.c_str()))
      continue;
    for (const auto &c : w.Controls()) {
      if (c.kind != ConvKind::MenuItem || !c.visible || c.parent != m)
        continue;
      std::string u = ToUtf8(c.caption);
      if (ImGui::MenuItem(u.c_str(), nullptr, false, c.enabled)) {
        // Copied because Press takes the name by reference and its handler may change the control
        // that holds it.
        std::string name = c.name;
        w.Press(name);
        break; // the press may change the controls
      }
    }
    ImGui::EndMenu();
  }
  ImGui::EndMenuBar();
}

// The tab buttons of the page control: one per page whose tab shows, at the
// top edge of the first page.
void DrawTabs(TConvWindow &w, float winW, float winH) {
  const TConvControl *first = nullptr;
  for (const auto &c : w.Controls())
    if (c.kind == ConvKind::Page) {
      first = &c;
      break;
    }
  if (!first)
    return;
  Box b = PlaceControl(w, *first, winW, winH);
  float x = b.x;
  // Starts far above the ids DrawControls counts from 1, so tabs and controls do not share an
  // ImGui id.
  int id = 10000;
  for (const auto &c : w.Controls()) {
    if (c.kind != ConvKind::Page || !c.tabVisible || !c.visible)
      continue;
    ImGui::PushID(++id);
    ImGui::SetCursorPos(ImVec2(x, b.y - 26));
    // Remembered because the click below can change activePage, and the colour must be popped
    // exactly when it was pushed.
    const bool active = c.name == w.activePage;
    if (active)
      ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_TabActive));
    std::string u = ToUtf8(c.caption);
    if (ImGui::Button(u.c_str()))
      w.activePage = c.name;
    if (active)
      ImGui::PopStyleColor();
    x += ImGui::GetItemRectSize().x + 2;
    ImGui::PopID();
  }
  ImDrawList *dl = ImGui::GetWindowDrawList();
  const ImVec2 o = ImGui::GetWindowPos();
  dl->AddRect(ImVec2(o.x + b.x, o.y + b.y - 2), ImVec2(o.x + b.x + b.w, o.y + b.y + b.h),
              ImGui::GetColorU32(ImGuiCol_Border));
}

void DrawControls(TConvWindow &w, float winW, float winH) {
  DrawMenu(w);
  DrawTabs(w, winW, winH);
  int id = 0;
  for (size_t k = 0; k < w.Controls().size(); ++k) {
    TConvControl &c = w.Controls()[k];
    ++id;
    if (!w.Shows(c) || c.kind == ConvKind::Panel || c.kind == ConvKind::Page || c.kind == ConvKind::MenuItem)
      continue;
    Box b = PlaceControl(w, c, winW, winH);
    // Edits, memos and the like use one fixed label per kind, such as "##edit"; the pushed id is
    // what tells them apart and keeps focus with the right one.
    ImGui::PushID(id);
    ImGui::SetCursorPos(ImVec2(b.x, b.y));
    // The flag and the name are copied before any handler runs: a handler may enable or disable
    // this very control, yet BeginDisabled and EndDisabled must still pair up.
    const bool disabled = !c.enabled;
    if (disabled)
      ImGui::BeginDisabled();
    const std::string name = c.name;
    switch (c.kind) {
    case ConvKind::Memo: {
      if (c.readOnly) {
        ImGui::BeginChild("memo", ImVec2(b.w, b.h), true, ImGuiWindowFlags_HorizontalScrollbar);
        for (const auto &l : c.lines) {
          std::string u = ToUtf8(l);
          ImGui::TextUnformatted(u.c_str());
        }
        ImGui::EndChild();
      } else {
        std::string all;
        for (size_t i = 0; i < c.lines.size(); ++i)
          all += (i ? "\n" : "") + ToUtf8(c.lines[i]);
        // The buffer is made anew each frame from the lines, with 4096 bytes of room for what a
        // single frame may add.
        std::vector<char> buf(all.size() + 4096);
        std::memcpy(buf.data(), all.c_str(), all.size() + 1);
        if (ImGui::InputTextMultiline("##memo", buf.data(), buf.size(), ImVec2(b.w, b.h))) {
          // No filter callback is set on a memo, so the whole new text goes through Type, which
          // runs onKeyPress and onChange and splits the lines.
          std::string gbk = FromUtf8(buf.data());
          c.lines.clear();
          w.Type(name, gbk, true);
        }
      }
      break;
    }
    case ConvKind::Label: {
      std::string u = ToUtf8(c.caption);
      if (c.color != 0)
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(c.color));
      ImGui::TextUnformatted(u.c_str());
      if (c.color != 0)
        ImGui::PopStyleColor();
      break;
    }
    case ConvKind::Button: {
      std::string u = ToUtf8(c.caption);
      if (ImGui::Button(u.c_str(), ImVec2(b.w, b.h)))
        w.Press(name);
      break;
    }
    case ConvKind::CheckBox: {
      std::string u = ToUtf8(c.caption);
      bool v = c.checked;
      if (ImGui::Checkbox(u.c_str(), &v))
        w.Press(name);
      break;
    }
    case ConvKind::Edit: {
      std::string u = ToUtf8(c.text);
      char buf[512];
      std::snprintf(buf, sizeof buf, "%s", u.c_str());
      ImGui::SetNextItemWidth(b.w);
      ImGuiInputTextFlags flags = c.readOnly ? ImGuiInputTextFlags_ReadOnly : ImGuiInputTextFlags_CallbackCharFilter;
      if (ImGui::InputText("##edit", buf, sizeof buf, flags, CharFilter, &c)) {
        // Stored directly and not through Type: CharFilter has already run onKeyPress for the
        // typed characters, and Type would run it again.
        c.text = FromUtf8(buf);
        if (c.onChange)
          c.onChange();
      }
      break;
    }
    case ConvKind::ComboBox: {
      const int n = static_cast<int>(c.lines.size());
      std::string preview = c.itemIndex >= 0 && c.itemIndex < n ? ToUtf8(c.lines[c.itemIndex]) : std::string();
      ImGui::SetNextItemWidth(b.w);
      if (ImGui::BeginCombo("##combo", preview.c_str())) {
        // -2 means that nothing was clicked. The choice is made only after EndCombo, as its
        // handler may change the lines being listed.
        int chosen = -2;
        for (int i = 0; i < n; ++i) {
          ImGui::PushID(i);
          std::string u = ToUtf8(c.lines[i]);
          if (ImGui::Selectable(u.c_str(), i == c.itemIndex))
            chosen = i;
          ImGui::PopID();
        }
        ImGui::EndCombo();
        if (chosen != -2)
          w.Choose(name, chosen);
      }
      break;
    }
    case ConvKind::Tree: {
      ImGui::BeginChild("tree", ImVec2(b.w, b.h), true);
      // Kept until the list is done and EndChild has been called, since the handler may change the
      // nodes.
      int doubled = -1;
      for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) {
        ImGui::PushID(i);
        const int level = i < static_cast<int>(c.levels.size()) ? c.levels[i] : 0;
        ImGui::SetCursorPosX(8.0f + 18.0f * static_cast<float>(level));
        std::string u = ToUtf8(c.lines[i]);
        if (ImGui::Selectable(u.c_str(), i == c.itemIndex, ImGuiSelectableFlags_AllowDoubleClick)) {
          c.itemIndex = i;
          if (ImGui::IsMouseDoubleClicked(0))
            doubled = i;
        }
        ImGui::PopID();
      }
      ImGui::EndChild();
      if (doubled >= 0)
        w.DoubleClickNode(name, doubled);
      break;
    }
    case ConvKind::Panel:
    case ConvKind::Page:
    case ConvKind::MenuItem:
      break;
    }
    if (disabled)
      ImGui::EndDisabled();
    ImGui::PopID();
  }
}

// A Dear ImGui context with the window's font, drawing through a renderer.
struct ImGuiSetup {
  ImGuiContext *ctx = nullptr;
  SDL_Texture *fontTex = nullptr;
  TConvFontGlyphs glyphs;
  std::vector<ImWchar> ranges; // the atlas keeps pointing at them
};

// Builds the font atlas anew when the window's texts hold characters it
// lacks (the player typed them, or the window was given new texts): without
// them those characters would show as '?'. The context is current and no
// frame has begun.
void RefreshFont(TConvWindow &w, ImGuiSetup &s, SDL_Renderer *ren) {
  if (!s.glyphs.Take(w))
    return;
  ImGuiIO &io = ImGui::GetIO();
  io.Fonts->Clear();
  // Stored in the setup before the font is added, since the atlas keeps the pointer and reads the
  // ranges when it is built below.
  s.ranges = GlyphRanges(s.glyphs.Held());
  for (const char *font : CjkFonts) {
    // Opened only to see whether the file is there, because ImGui treats a missing font file as a
    // programming error. The first font found is used.
    if (SDL_RWops *f = SDL_RWFromFile(font, "rb")) {
      SDL_RWclose(f);
      io.Fonts->AddFontFromFileTTF(font, 16.0f, nullptr, s.ranges.data());
      break;
    }
  }
  // Without either font ImGui's built-in one is used, which has no Chinese characters.
  if (io.Fonts->Fonts.empty())
    io.Fonts->AddFontDefault();
  unsigned char *pixels = nullptr;
  int tw = 0, th = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
  if (s.fontTex)
    SDL_DestroyTexture(s.fontTex);
  s.fontTex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (s.fontTex) {
    SDL_UpdateTexture(s.fontTex, nullptr, pixels, tw * 4);
    SDL_SetTextureBlendMode(s.fontTex, SDL_BLENDMODE_BLEND);
  }
  // ImGui copies this id into its draw commands, where RenderDrawData turns it back into the SDL
  // texture.
  io.Fonts->SetTexID(static_cast<ImTextureID>(s.fontTex));
}

// Leaves the new context current, so the caller must save the previous one first and put it back.
ImGuiSetup CreateImGui(TConvWindow &w, SDL_Renderer *ren) {
  ImGuiSetup s;
  s.ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(s.ctx);
  // Keeps ImGui from writing its settings file into the working directory.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsLight();
  RefreshFont(w, s, ren);
  // ranges keeps its buffer when the setup is moved, so the atlas's pointer into it stays valid in
  // the caller's copy.
  return s;
}

// One frame of the window's controls (the context is current and its
// frame has begun).
void DrawFrame(TConvWindow &w, SDL_Renderer *ren, int ww, int wh) {
  // The flag is needed for BeginMenuBar to work, but would reserve an empty strip in a window
  // without menu items.
  bool menu = false;
  for (const auto &c : w.Controls())
    menu = menu || c.kind == ConvKind::MenuItem;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(ww), static_cast<float>(wh)));
  ImGui::Begin("##conv", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | (menu ? ImGuiWindowFlags_MenuBar : 0));
  DrawControls(w, static_cast<float>(ww), static_cast<float>(wh));
  ImGui::End();
  ImGui::Render();
  SDL_SetRenderDrawColor(ren, 240, 240, 240, 255);
  SDL_RenderClear(ren);
  RenderDrawData(ren, ImGui::GetDrawData());
}

// Each step that fails undoes the earlier ones and falls back to AnswerHeadless, so a modal call
// gets an answer even where no window opens.
int RunWindow(TConvWindow &w) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return AnswerHeadless(w);
  std::string title = ToUtf8(w.caption);
  SDL_Window *win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w.width, w.height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return AnswerHeadless(w);
  }
  SDL_Renderer *ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED);
  if (!ren)
    ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) {
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return AnswerHeadless(w);
  }

  ImGuiContext *previous = ImGui::GetCurrentContext();
  ImGuiSetup setup = CreateImGui(w, ren);
  ImGuiContext *ctx = setup.ctx;
  SDL_Texture *fontTex = setup.fontTex;
  ImGui_ImplSDL2_InitForSDLRenderer(win);

  // Closing the window leaves this at mrNone, which the caller then gets as the result.
  w.modalResult = mrNone;
  bool closed = false;
  const Uint32 winId = SDL_GetWindowID(win);
  while (w.modalResult == mrNone && !closed) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT)
        closed = true;
      // SDL sends SDL_QUIT only when the last window closes; with the game window still open, this
      // window's own close event is the one that arrives.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == winId)
        closed = true;
    }
    // Must come before NewFrame, as ImGui locks the font atlas while a frame is under way.
    RefreshFont(w, setup, ren);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    DrawFrame(w, ren, ww, wh);
    SDL_RenderPresent(ren);
    SDL_Delay(10);
  }

  // The backend keeps its data in the current context, so it shuts down before that context is
  // destroyed.
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(ctx);
  ImGui::SetCurrentContext(previous);
  if (fontTex)
    SDL_DestroyTexture(fontTex);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return w.modalResult;
}

// A modeless window's own system window, renderer and Dear ImGui context.
struct NativeWindow {
  SDL_Window *win = nullptr;
  SDL_Renderer *ren = nullptr;
  ImGuiSetup setup;
  ~NativeWindow() {
    // The context is set only once OpenNative got as far as CreateImGui, so a half-opened window
    // skips this and frees just what it has.
    if (setup.ctx) {
      ImGuiContext *previous = ImGui::GetCurrentContext();
      ImGui::SetCurrentContext(setup.ctx);
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(setup.ctx);
      // Putting back the context just destroyed would leave ImGui with a dangling pointer.
      ImGui::SetCurrentContext(previous == setup.ctx ? nullptr : previous);
    }
    // The texture goes before its renderer, because destroying a renderer frees its textures too.
    if (setup.fontTex)
      SDL_DestroyTexture(setup.fontTex);
    if (ren)
      SDL_DestroyRenderer(ren);
    if (win)
      SDL_DestroyWindow(win);
  }
};

std::unique_ptr<NativeWindow> OpenNative(TConvWindow &w) {
  // Does not start SDL's video itself: a modeless window opens only beside a video system that is
  // already running.
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return nullptr;
  auto n = std::make_unique<NativeWindow>();
  std::string title = ToUtf8(w.caption);
  n->win = SDL_CreateWindow(title.c_str(), w.left, w.top, w.width, w.height,
                            SDL_WINDOW_ALLOW_HIGHDPI | (w.topmost ? SDL_WINDOW_ALWAYS_ON_TOP : 0));
  if (!n->win)
    return nullptr;
  // No vsync is requested, unlike in RunWindow, so presenting from PumpConvWindows does not ask to
  // wait for the display.
  n->ren = SDL_CreateRenderer(n->win, -1, SDL_RENDERER_ACCELERATED);
  if (!n->ren)
    n->ren = SDL_CreateRenderer(n->win, -1, SDL_RENDERER_SOFTWARE);
  if (!n->ren)
    return nullptr;
  ImGuiContext *previous = ImGui::GetCurrentContext();
  n->setup = CreateImGui(w, n->ren);
  ImGui_ImplSDL2_InitForSDLRenderer(n->win);
  ImGui::SetCurrentContext(previous);
  return n;
}

// Moves a window whose place would run past the game window's edges inside
// them (a window larger than the game window keeps to its top left corner).
void PlaceWithinGameWindow(const TConvWindow &w, SDL_Window *win) {
  SDL_Window *game = detail::CurrentSdlWindow();
  if (!game)
    return;
  int gx = 0, gy = 0, gw = 0, gh = 0;
  SDL_GetWindowPosition(game, &gx, &gy);
  SDL_GetWindowSize(game, &gw, &gh);
  // Starts from the window's set left and top, not from where the player last dragged it.
  SDL_SetWindowPosition(win, PlaceWithin(w.left, w.width, gx, gw), PlaceWithin(w.top, w.height, gy, gh));
}

#endif

} // namespace

struct TConvWindow::Native {
#ifdef LANYU_HAVE_IMGUI
  std::unique_ptr<NativeWindow> window;
  // Raised over the game window with its next picture: after a show (the
  // system window comes up only once the window system has mapped it) and
  // after a click on a window that stays on top.
  bool raisePending = false;
#endif
};

// Defined down here because a std::unique_ptr to Native can be destroyed only where Native is a
// complete type.
TConvWindow::TConvWindow() = default;

// A key code of 0 does not match, even if gameKeys holds one.
bool TConvWindow::LeavesKeyToGame(uint16_t vk) const {
  return vk != 0 && std::find(gameKeys.begin(), gameKeys.end(), vk) != gameKeys.end();
}

// The far edge is applied first and the near one last, so the near one wins. With from 100 and
// span 800, a window of 300 at 900 moves to 600; one of 1000 would get -100 and is held at 100.
int PlaceWithin(int at, int size, int from, int span) { return std::max(from, std::min(at, from + span - size)); }

TConvWindow::~TConvWindow() {
  if (!registeredName_.empty()) {
    // The name may since have passed to another window, whose entry must stay.
    auto it = Registry().find(registeredName_);
    if (it != Registry().end() && it->second == this)
      Registry().erase(it);
  }
}

// onShow runs only when the window was hidden; showing a visible one again just places and raises
// it. Without a screen the state and the handler still work, with no system window behind them.
void TConvWindow::Show() {
  const bool was = visible_;
  visible_ = true;
#ifdef LANYU_HAVE_IMGUI
  // Opened on the first show and kept through Hide. If opening fails, native_ stays set with a
  // null window, so later shows do not try again and users must check both.
  if (!ConvWindowsHeadless() && !native_) {
    native_ = std::make_unique<Native>();
    native_->window = OpenNative(*this);
  }
  if (native_ && native_->window) {
    if (withinGameWindow)
      PlaceWithinGameWindow(*this, native_->window->win);
    SDL_ShowWindow(native_->window->win);
    native_->raisePending = true;
  }
#endif
  if (!was && onShow)
    onShow();
}

void TConvWindow::Hide() {
  visible_ = false;
#ifdef LANYU_HAVE_IMGUI
  if (native_ && native_->window) {
    // The focus goes back to the game window (a window manager would give
    // it to some window; without one the keys would go nowhere).
    const bool focused = SDL_GetKeyboardFocus() == native_->window->win;
    // The focus was read before this call, since hiding the window can take it away.
    SDL_HideWindow(native_->window->win);
    if (focused && detail::CurrentSdlWindow())
      SDL_SetWindowInputFocus(detail::CurrentSdlWindow());
  }
#endif
}

// Draws each shown modeless window once and runs the handlers its input sets off. Such a handler
// may hide its window but must not destroy it: the registry is being walked, and the window is
// used again after DrawFrame.
void PumpConvWindows() {
#ifdef LANYU_HAVE_IMGUI
  // Nothing to draw without a shown window (and no call into SDL, which a
  // run without windows never loads).
  const auto shown = [](const auto &entry) {
    const auto &w = entry.second;
    return w->visible_ && w->native_ && w->native_->window;
  };
  if (std::none_of(Registry().begin(), Registry().end(), shown))
    return;
  // At most one picture a frame.
  static uint32_t last = 0;
  const uint32_t now = SDL_GetTicks();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFA to 10 gives 16,
  // still too soon.
  if (now - last < 20)
    return;
  last = now;
  for (auto &[name, w] : Registry()) {
    if (!w->visible_ || !w->native_ || !w->native_->window)
      continue;
    NativeWindow &n = *w->native_->window;
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(n.setup.ctx);
    RefreshFont(*w, n.setup, n.ren);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(n.win, &ww, &wh);
    DrawFrame(*w, n.ren, ww, wh);
    SDL_RenderPresent(n.ren);
    if (w->native_->raisePending) {
      w->native_->raisePending = false;
      SDL_RaiseWindow(n.win);
    }
    ImGui::SetCurrentContext(previous);
  }
#endif
}

namespace detail {

// Returns true when a modeless window took the event, and false when it is left for the game.
bool ConvWindowEvent(const SDL_Event &e) {
#ifdef LANYU_HAVE_IMGUI
  uint32_t id = 0;
  switch (e.type) {
  case SDL_WINDOWEVENT:
    id = e.window.windowID;
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    id = e.key.windowID;
    break;
  case SDL_TEXTINPUT:
    id = e.text.windowID;
    break;
  case SDL_MOUSEMOTION:
    id = e.motion.windowID;
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    id = e.button.windowID;
    break;
  case SDL_MOUSEWHEEL:
    id = e.wheel.windowID;
    break;
  default:
    // Events of other types belong to no single window here and go on to the game.
    return false;
  }
  for (auto &[name, w] : Registry()) {
    if (!w->native_ || !w->native_->window || SDL_GetWindowID(w->native_->window->win) != id)
      continue;
    // Both the press and the release go to the game, so it does not see one without the other.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
        w->LeavesKeyToGame(detail::ScancodeToVk(e.key.keysym.scancode)))
      return false;
    ImGuiContext *previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(w->native_->window->setup.ctx);
    // Without a window manager a click gives no window the focus, and the
    // window ignores the clicks it gets without it: the click takes it.
    SDL_Window *win = w->native_->window->win;
    if (e.type == SDL_MOUSEBUTTONDOWN && SDL_GetKeyboardFocus() != win) {
      SDL_SetWindowInputFocus(win);
      // Tells ImGui of the focus at once; SDL's own focus event would come only after this click.
      ImGui::GetIO().AddFocusEvent(true);
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGui::SetCurrentContext(previous);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
      w->Close();
    // A click on a window that stays on top brings it up again over the
    // game window: without a window manager nothing else keeps it there.
    if (w->topmost && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP))
      w->native_->raisePending = true;
    return true;
  }
#else
  (void)e;
#endif
  return false;
}

} // namespace detail

// Draws the window into memory with a software renderer, so it needs no system window. The context
// is a fresh one that gets no mouse or keys, so the picture shows the controls without hover or an
// open menu.
bool TConvWindow::DrawPicture(TDirectDrawSurface &out) {
#ifdef LANYU_HAVE_IMGUI
  SDL_Surface *surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surf)
    return false;
  SDL_Renderer *ren = SDL_CreateSoftwareRenderer(surf);
  if (!ren) {
    SDL_FreeSurface(surf);
    return false;
  }
  ImGuiContext *previous = ImGui::GetCurrentContext();
  ImGuiSetup setup = CreateImGui(*this, ren);
  ImGuiIO &io = ImGui::GetIO();
  // The SDL backend would set the size and the time step, but it is not started here; ImGui needs
  // both before NewFrame, and the step above zero.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 50;
  // Two frames: the first lays out what the second draws.
  for (int i = 0; i < 2; ++i) {
    ImGui::NewFrame();
    DrawFrame(*this, ren, width, height);
  }
  SDL_RenderPresent(ren);
  out.SetSize(width, height);
  SurfaceView view;
  const bool ok = out.Lock(view);
  if (ok) {
    for (int y = 0; y < height; ++y) {
      // Rows are found by the surface's pitch, as a row may be longer than its pixels.
      const auto *src =
          reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(surf->pixels) + y * surf->pitch);
      uint16_t *dst = view.row(y);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = src[x];
        // Packs 8-bit channels into 5, 6 and 5 bits by dropping the low ones. The background 240,
        // 240, 240 gives 0xF000, 0x0780 and 0x001E, together 0xF79E.
        dst[x] = static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
      }
    }
    out.Unlock();
  }
  // No backend shutdown comes before this, since none was started for this context.
  ImGui::DestroyContext(setup.ctx);
  ImGui::SetCurrentContext(previous);
  if (setup.fontTex)
    SDL_DestroyTexture(setup.fontTex);
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(surf);
  return ok;
#else
  (void)out;
  return false;
#endif
}

// Fails when either the drawing or the writing does; a build without Dear ImGui always gets false.
bool TConvWindow::DumpPng(const std::string &utf8Path) {
  TDirectDrawSurface out;
  return DrawPicture(out) && WriteSurfacePng(out, utf8Path);
}

void DrawShownConvWindowsOver(TDirectDrawSurface &frame) {
#ifdef LANYU_HAVE_IMGUI
  SDL_Window *game = detail::CurrentSdlWindow();
  const TDXDraw *draw = TDXDraw::Current();
  if (!game || !draw)
    return;
  int gx = 0, gy = 0;
  SDL_GetWindowPosition(game, &gx, &gy);
  // The registry goes by name, so where windows overlap, the later name covers the earlier,
  // whatever their order on the desktop.
  for (auto &[name, w] : Registry()) {
    if (!w->visible_ || !w->native_ || !w->native_->window)
      continue;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w->native_->window->win, &wx, &wy);
    // The window's place in the game window, then in the frame it shows.
    int32_t x = wx - gx, y = wy - gy;
    draw->WindowPointToFrame(x, y);
    TDirectDrawSurface picture;
    if (w->DrawPicture(picture))
      frame.Draw(x, y, picture, false);
  }
#else
  (void)frame;
#endif
}

// Clears the result of an earlier run first, so that a window can be shown again without ending at
// once.
int TConvWindow::ShowModal() {
  modalResult = mrNone;
#ifdef LANYU_HAVE_IMGUI
  if (!ConvWindowsHeadless())
    return RunWindow(*this);
#endif
  return AnswerHeadless(*this);
}

} // namespace zu
