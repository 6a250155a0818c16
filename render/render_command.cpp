/*
 * Runs the render command from its arguments to an exit status. The output's extension picks PNG
 * or GIF, and the input's extension tells a message from a show. A PNG is drawn first and written
 * afterwards, while a GIF is written as it is drawn. Errors travel as exceptions to
 * run_render_command, the one place that prints them and chooses the status.
 */
#include "render/render_command.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "render/frame_recorder.h"
#include "render/offline_render.h"
#include "render/picture_file.h"
#include "render/render_arguments.h"
#include "services/drawing/png_writer.h"
#include "services/files/files.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "services/text/text_helpers.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

enum class Picture { png, gif };

// The case of the extension does not matter, so "OUT.Png" is a PNG. Another extension is refused
// before any file is opened.
Picture picture_kind(const fs::path& output) {
  const std::string extension = upper_case(output.extension().string());
  if (extension == ".PNG") return Picture::png;
  if (extension == ".GIF") return Picture::gif;
  throw RenderUsageError{"the output must be a .png or a .gif file, not '" + output.string() + "'"};
}

bool is_message_file(const fs::path& input) {
  return upper_case(input.extension().string()) == ".M32";
}

// The folder of a path given on the command line; the current one for a bare name.
fs::path folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The program on a platform, reading the input's folder as its working folder.
std::unique_ptr<Program> program_on(Platform& platform, const fs::path& input,
                                    const fs::path& data_directory) {
  auto program = std::make_unique<Program>(platform);
  // The loaders are given a bare file name, so the input's folder has to be set here before they
  // run.
  program->files.working_directory = folder_of(input);
  program->files.data_directory = data_directory;
  return program;
}

void render_png(const RenderArguments& request, const fs::path& data_directory) {
  if (!is_message_file(request.input)) throw RenderUsageError{"a show renders to a .gif only"};
  HeadlessPlatform platform;
  platform.set_time_limit(std::numeric_limits<double>::infinity());
  auto program = program_on(platform, request.input, data_directory);
  load_message_to_render(*program, request.input.filename().string());
  render_message_picture(*program);
  // The file is created only after the message has loaded and been drawn, so a bad input never
  // touches the output folder.
  PictureFile file(request.output);
  file.write(encode_png(program->screen));
  file.commit();
}

// The GIF goes to its file frame by frame while the message or show runs.
void render_gif(const RenderArguments& request, const fs::path& data_directory) {
  const bool message = is_message_file(request.input);
  const std::string input_name = request.input.filename().string();
  // Frames are written during the drawing, so the file has to be open first. It is declared before
  // the recorder, whose callback refers to it, and the recorder before the program that runs on
  // it. When loading or drawing throws, the destructor of the file removes the unfinished GIF.
  PictureFile file(request.output);
  // A show starts again after its pass; a message stays on its last picture.
  FrameRecorder recorder([&file](std::string_view bytes) { file.write(bytes); }, !message);
  auto program = program_on(recorder, request.input, data_directory);
  if (message) {
    load_message_to_render(*program, input_name);
    render_message(*program);
  } else {
    load_show_to_render(*program, input_name);
    render_show_pass(*program, request.effect_seconds);
  }
  // The recorder has to finish before commit, which closes the file its callback writes to.
  recorder.finish(FrameRecorder::frame_seconds);
  file.commit();
}

}  // namespace

int run_render_command(std::span<const std::string> arguments, const fs::path& data_directory,
                       std::ostream& out, std::ostream& errors) {
  try {
    const RenderArguments request = parse_render_arguments(arguments);
    if (request.help) {
      out << render_help_text();
      return 0;
    }
    if (picture_kind(request.output) == Picture::png) {
      render_png(request, data_directory);
    } else {
      render_gif(request, data_directory);
    }
    return 0;
  } catch (const RenderUsageError& failure) {
    // RenderUsageError has no base class, so the std::exception handler below would not catch it.
    // Only this kind of error adds the usage text.
    errors << "msgshow: " << failure.message << '\n' << usage_text();
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow: " << failure.message << '\n';
    return 1;
  } catch (const std::exception& failure) {
    errors << "msgshow: " << failure.what() << '\n';
    return 1;
  }
}

}  // namespace msgshow
