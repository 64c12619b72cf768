#include "platform/convwin.h"

#include "platform/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <set>

#include <SDL.h>

#ifdef LANYU_HAVE_IMGUI
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace zu {

std::function<int(TConvWindow &)> TConvWindow::HeadlessAnswer;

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

void TConvWindow::Press(const std::string &name) {
  TConvControl *c = Find(name);
  if (!c || !c->enabled || !c->visible)
    return;
  if (c->kind == ConvKind::CheckBox)
    c->checked = !c->checked;
  if (c->onClick)
    c->onClick();
  if (c->modalResult != mrNone)
    modalResult = c->modalResult;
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
  out.resize(text.size() * 4 + 4);
  char *in = const_cast<char *>(text.data());
  size_t inLeft = text.size();
  char *o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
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
  return w.modalResult != mrNone ? w.modalResult : result;
}

#ifdef LANYU_HAVE_IMGUI

constexpr const char *CjkFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// Every character the window shows, so that the font atlas holds only those
// (a full CJK atlas takes seconds to build).
std::vector<ImWchar> GlyphRanges(const TConvWindow &w) {
  std::set<uint32_t> cps;
  auto addText = [&](const std::string &gbk) {
    std::string u = ToUtf8(gbk);
    for (size_t i = 0; i < u.size();) {
      const auto b = static_cast<uint8_t>(u[i]);
      int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      if (i + n > u.size())
        break;
      uint32_t c = n == 1 ? b : b & (0x7F >> n);
      for (int k = 1; k < n; ++k)
        c = (c << 6) | (static_cast<uint8_t>(u[i + k]) & 0x3F);
      i += n;
      if (c >= 0x80)
        cps.insert(c);
    }
  };
  addText(w.caption);
  for (const auto &c : w.Controls()) {
    addText(c.caption);
    addText(c.text);
    for (const auto &l : c.lines)
      addText(l);
  }
  std::vector<ImWchar> ranges = {0x20, 0xFF};
  for (uint32_t c : cps) {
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
      SDL_Rect clip{
          static_cast<int>(cmd.ClipRect.x - dd->DisplayPos.x), static_cast<int>(cmd.ClipRect.y - dd->DisplayPos.y),
          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
      if (clip.w <= 0 || clip.h <= 0)
        continue;
      SDL_RenderSetClipRect(r, &clip);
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
// bottom bands first, then the client filler in what remains.
Box PlaceControl(const TConvWindow &w, const TConvControl &c, float winW, float winH) {
  if (!c.parent.empty()) {
    const TConvControl *p = w.Find(c.parent);
    if (p) {
      Box pb = PlaceControl(w, *p, winW, winH);
      return {pb.x + c.left, pb.y + c.top, static_cast<float>(c.width), static_cast<float>(c.height)};
    }
  }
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

void DrawControls(TConvWindow &w, float winW, float winH) {
  int id = 0;
  for (auto &c : w.Controls()) {
    ++id;
    if (!c.visible || c.kind == ConvKind::Panel)
      continue;
    Box b = PlaceControl(w, c, winW, winH);
    ImGui::PushID(id);
    ImGui::SetCursorPos(ImVec2(b.x, b.y));
    if (!c.enabled)
      ImGui::BeginDisabled();
    switch (c.kind) {
    case ConvKind::Memo: {
      ImGui::BeginChild("memo", ImVec2(b.w, b.h), true, ImGuiWindowFlags_HorizontalScrollbar);
      for (const auto &l : c.lines) {
        std::string u = ToUtf8(l);
        ImGui::TextUnformatted(u.c_str());
      }
      ImGui::EndChild();
      break;
    }
    case ConvKind::Label: {
      std::string u = ToUtf8(c.caption);
      ImGui::TextUnformatted(u.c_str());
      break;
    }
    case ConvKind::Button: {
      std::string u = ToUtf8(c.caption);
      if (ImGui::Button(u.c_str(), ImVec2(b.w, b.h)))
        w.Press(c.name);
      break;
    }
    case ConvKind::CheckBox: {
      std::string u = ToUtf8(c.caption);
      bool v = c.checked;
      if (ImGui::Checkbox(u.c_str(), &v))
        w.Press(c.name);
      break;
    }
    case ConvKind::Edit: {
      std::string u = ToUtf8(c.text);
      char buf[512];
      std::snprintf(buf, sizeof buf, "%s", u.c_str());
      ImGui::SetNextItemWidth(b.w);
      ImGuiInputTextFlags flags = c.readOnly ? ImGuiInputTextFlags_ReadOnly : 0;
      if (ImGui::InputText("##edit", buf, sizeof buf, flags))
        c.text = FromUtf8(buf);
      break;
    }
    case ConvKind::Panel:
      break;
    }
    if (!c.enabled)
      ImGui::EndDisabled();
    ImGui::PopID();
  }
}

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
  ImGuiContext *ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  ImGuiIO &io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImGui::StyleColorsLight();
  std::vector<ImWchar> ranges = GlyphRanges(w);
  for (const char *font : CjkFonts) {
    if (SDL_RWops *f = SDL_RWFromFile(font, "rb")) {
      SDL_RWclose(f);
      io.Fonts->AddFontFromFileTTF(font, 16.0f, nullptr, ranges.data());
      break;
    }
  }
  if (io.Fonts->Fonts.empty())
    io.Fonts->AddFontDefault();
  unsigned char *pixels = nullptr;
  int tw = 0, th = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
  SDL_Texture *fontTex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (fontTex) {
    SDL_UpdateTexture(fontTex, nullptr, pixels, tw * 4);
    SDL_SetTextureBlendMode(fontTex, SDL_BLENDMODE_BLEND);
  }
  io.Fonts->SetTexID(static_cast<ImTextureID>(fontTex));
  ImGui_ImplSDL2_InitForSDLRenderer(win);

  w.modalResult = mrNone;
  bool closed = false;
  const Uint32 winId = SDL_GetWindowID(win);
  while (w.modalResult == mrNone && !closed) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_QUIT)
        closed = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == winId)
        closed = true;
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(ww), static_cast<float>(wh)));
    ImGui::Begin("##conv", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    DrawControls(w, static_cast<float>(ww), static_cast<float>(wh));
    ImGui::End();
    ImGui::Render();
    SDL_SetRenderDrawColor(ren, 240, 240, 240, 255);
    SDL_RenderClear(ren);
    RenderDrawData(ren, ImGui::GetDrawData());
    SDL_RenderPresent(ren);
    SDL_Delay(10);
  }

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

#endif

} // namespace

int TConvWindow::ShowModal() {
  modalResult = mrNone;
#ifdef LANYU_HAVE_IMGUI
  if (!ConvWindowsHeadless())
    return RunWindow(*this);
#endif
  return AnswerHeadless(*this);
}

} // namespace zu
