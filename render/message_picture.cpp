/*
 * Draws a document held in memory with a program of its own on a headless platform and returns its
 * screen as PNG bytes. render_message_picture shortens the message it draws, which here touches
 * only the program's document.
 */
#include "render/message_picture.h"

#include <limits>
#include <memory>

#include "render/offline_render.h"
#include "services/drawing/png_writer.h"
#include "services/platform/headless/headless_platform.h"
#include "shell/program.h"
#include "show/font.h"

namespace msgshow {

std::string message_picture_png(const FileLayer& files, const Document& document) {
  HeadlessPlatform platform;
  platform.set_time_limit(std::numeric_limits<double>::infinity());
  auto program = std::make_unique<Program>(platform);
  program->files = files;
  program->state.document = document;
  load_font(program->files, program->state.document.master_font, program->state.font);
  render_message_picture(*program);
  return encode_png(program->screen);
}

}  // namespace msgshow
