/*
 * Converts a picture of colour numbers to ARGB pixels in a streaming texture and has SDL's
 * renderer scale, turn and show it. For a frame, show() first has convert() upload the changed
 * rows, then texture_to_show() picks the picture's texture or its enlarged copy, and the window is
 * cleared, drawn and presented. convert() raises prescale_due_ whenever it uploads, and
 * enlarged_copy() lowers it after redrawing the copy, so convert() has to run first in a frame.
 */
#include "services/platform/sdl/renderer_presenter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "services/platform/sdl/frame.h"
#include "services/platform/sdl/picture_geometry.h"
#include "services/platform/sdl/present_path.h"

namespace msgshow::sdl {
namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER

TextureHandle streaming_texture(SDL_Renderer* renderer, int width, int height) {
  TextureHandle texture{SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height)};
  if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

std::unique_ptr<RendererPresenter> RendererPresenter::open(SDL_Window* window, ScaleMode mode,
                                                           Rotation rotation) {
  RendererHandle renderer{SDL_CreateRenderer(window, -1, 0)};
  // Index -1 and no flags leave the choice of driver to SDL; the software renderer is asked for by
  // name only when that fails.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return nullptr;
  // A texture of the framebuffer's size shows that the renderer can draw.
  if (!streaming_texture(renderer.get(), screen_width, screen_height)) return nullptr;
  return std::make_unique<RendererPresenter>(std::move(renderer), mode, rotation);
}

RendererPresenter::RendererPresenter(RendererHandle renderer, ScaleMode mode, Rotation rotation)
    : renderer_(std::move(renderer)), scale_mode_(mode), rotation_(rotation) {}

// A failed query counts as not software, as does a renderer that is neither SDL's own software one
// nor OpenGL.
bool RendererPresenter::draws_in_software() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // The prefix also matches "opengles" and "opengles2". Other renderers must stop here, since
  // glGetString needs a current OpenGL context.
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  // The renderer's OpenGL context is current once it has been created.
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* name = get_string(gl_renderer_name);
  return name != nullptr && is_software_rasteriser(reinterpret_cast<const char*>(name));
}

std::string RendererPresenter::description() const {
  SDL_RendererInfo info;
  const std::string name = SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "unknown";
  return "SDL's " + name + " renderer";
}

// False only when the texture cannot be created. With nothing marked it returns early and leaves
// prescale_due_ alone, so an enlarged copy stays in use.
bool RendererPresenter::convert(const ColourPicture& picture, const ChangedArea& changed,
                                bool all) {
  if (!texture_ || texture_height_ != picture.height) {
    texture_ = streaming_texture(renderer_.get(), picture.width, picture.height);
    texture_height_ = picture.height;
    // A new texture holds no earlier rows, so a partial upload would leave the rest undefined.
    all = true;
    if (!texture_) return false;
  }
  // The texture is brought up to date in the band of rows that changed.
  SDL_Rect rows{0, 0, picture.width, picture.height};
  if (!all) {
    const std::vector<Rect> marked = changed.rectangles(picture.height);
    if (marked.empty()) return true;
    // The first rectangle gives the top, so this relies on their order by y1; the bottoms need not
    // be in order and are searched. Rows 10 to 40 and 20 to 30 give last = 40 and a band of 31
    // rows from 10.
    int last = 0;
    for (const Rect& r : marked) last = std::max(last, r.y2);
    rows = {0, marked.front().y1, picture.width, last - marked.front().y1 + 1};
  }
  void* pixels = nullptr;
  int pitch_bytes = 0;
  // Locked memory is for writing only and need not hold the old pixels, so the whole band is
  // filled at full width. SDL points `pixels` at the band's first row and gives the pitch in
  // bytes.
  if (SDL_LockTexture(texture_.get(), &rows, &pixels, &pitch_bytes) != 0) return true;
  convert_colour_rows(picture.pixels, rows.y, rows.y + rows.h - 1, static_cast<uint32_t*>(pixels),
                      pitch_bytes / static_cast<int>(sizeof(uint32_t)));
  SDL_UnlockTexture(texture_.get());
  prescale_due_ = true;
  return true;
}

// `width` and `height` must not be zero. A 640 by 480 picture at 1280 by 960 leaves no remainder
// and is shown by nearest pixel; at 1000 by 750 in fill mode it takes the sharp way.
SDL_Texture* RendererPresenter::texture_to_show(SDL_Texture* texture, int width, int height,
                                                int across, int down) {
  const bool whole_factor = across % width == 0 && down % height == 0;
  SDL_Texture* sharp = nullptr;
  if (scale_mode_ == ScaleMode::fill && !whole_factor) {
    const int enlarged_width = width * whole_prescale(width, across);
    const int enlarged_height = height * whole_prescale(height, down);
    // Smaller than the picture, the linear step alone.
    sharp = enlarged_width == width && enlarged_height == height
                ? texture
                : enlarged_copy(texture, enlarged_width, enlarged_height, redraw_copy_);
  }
  // The mode is set again on each call because an earlier frame may have left this same texture
  // linear.
  if (sharp == nullptr) {
    // Whole multiples, or a renderer that cannot draw into textures.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
  }
  SDL_SetTextureScaleMode(sharp, SDL_ScaleModeLinear);
  return sharp;
}

SDL_Texture* RendererPresenter::enlarged_copy(SDL_Texture* texture, int width, int height,
                                              bool redraw) {
  SDL_Renderer* renderer = renderer_.get();
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  if (width != prescaled_width_ || height != prescaled_height_) {
    prescaled_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       width, height));
    // The size is recorded even if creation failed, so it is not tried again until another size is
    // wanted.
    prescaled_width_ = width;
    prescaled_height_ = height;
    prescale_due_ = true;
  }
  if (!prescaled_) return nullptr;
  if (prescale_due_ || redraw) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer, prescaled_.get());
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    // Back to the window; otherwise the clearing and drawing in show() would land in the copy.
    SDL_SetRenderTarget(renderer, nullptr);
    prescale_due_ = false;
  }
  return prescaled_.get();
}

bool RendererPresenter::show(const ColourPicture& picture, const ChangedArea& changed, bool whole) {
  if (!convert(picture, changed, whole)) return false;

  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const PictureRect shown = picture_rect(width, height, scale_mode_, rotation_);
  // Turned, the picture is drawn unturned about the same centre and turned there.
  const bool sideways = turns_sideways(rotation_);
  const int across = sideways ? shown.height : shown.width;
  const int down = sideways ? shown.width : shown.height;
  // Set before texture_to_show(), which hands it on to enlarged_copy().
  redraw_copy_ = whole;
  SDL_Texture* texture =
      texture_to_show(texture_.get(), picture.width, picture.height, across, down);
  // Shown at 175, 0 with 450 by 600, a sideways picture has across 600 and down 450, so it is
  // placed at 100, 75: the centre stays 400, 300. Odd differences give half pixels, hence the
  // float rectangle.
  const SDL_FRect target{shown.x + (shown.width - across) / 2.0f,
                         shown.y + (shown.height - down) / 2.0f, static_cast<float>(across),
                         static_cast<float>(down)};
  // SDL takes this as degrees clockwise, so the values of Rotation must be degrees.
  const double angle = static_cast<int>(rotation_);
  // After a change of window size an OpenGL drawable can show its first frame
  // at the old size (going full screen without a window manager does this), so
  // a whole-window redraw is shown twice, with the viewport set again.
  const int passes = whole ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (whole) SDL_RenderSetViewport(renderer, nullptr);
    // The back buffer is undefined after a present, so each pass clears and draws everything, even
    // when few rows changed; the clearing also makes the black bars.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (rotation_ == Rotation::none) {
      SDL_RenderCopyF(renderer, texture, nullptr, &target);
    } else {
      SDL_RenderCopyExF(renderer, texture, nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
  return true;
}

}  // namespace msgshow::sdl
