#pragma once

#include <memory>

#include "services/platform/sdl/presenter.h"
#include "services/platform/sdl/sdl_handles.h"
#include "services/platform/window_options.h"

namespace msgshow::sdl {

// Presents through SDL's renderer: the picture goes into a streaming texture
// (the rows that changed), which the renderer scales and turns into the
// window; for a sharp picture at a factor that is not whole, through a copy
// first enlarged a whole number of times by repeating pixels, which the
// renderer then scales linearly.
class RendererPresenter final : public Presenter {
 public:
  // The renderer of `window`, accelerated where SDL has one, its own software
  // renderer otherwise; none when neither can draw into the window.
  static std::unique_ptr<RendererPresenter> open(SDL_Window* window, ScaleMode mode,
                                                 Rotation rotation);

  bool show(const ColourPicture& picture, const ChangedArea& changed, bool whole) override;
  std::string description() const override;

  // Whether it draws on the processor: SDL's own software renderer, or OpenGL
  // on a software rasteriser.
  bool draws_in_software() const;

  RendererPresenter(RendererHandle renderer, ScaleMode mode, Rotation rotation);

 private:
  // Brings the texture of the picture's size up to date where it changed.
  bool convert(const ColourPicture& picture, const ChangedArea& changed, bool all);
  // The texture to scale into `shown`: the picture's own, or its enlarged copy.
  SDL_Texture* texture_to_show(SDL_Texture* texture, int width, int height, int across, int down);
  // `texture` enlarged to `width` by `height` by repeating pixels, kept until
  // the picture changes; none where the renderer cannot draw into a texture.
  SDL_Texture* enlarged_copy(SDL_Texture* texture, int width, int height, bool redraw);

  RendererHandle renderer_;
  ScaleMode scale_mode_;
  Rotation rotation_;
  TextureHandle texture_;  // the picture's, at its size
  int texture_height_ = 0;
  TextureHandle prescaled_;
  int prescaled_width_ = 0;
  int prescaled_height_ = 0;
  bool prescale_due_ = true;  // the enlarged copy is older than the picture's texture
  bool redraw_copy_ = false;  // a whole-window redraw may follow a reset that lost it
};

}  // namespace msgshow::sdl
