#include "render/render_command.h"

#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "render/frame_recorder.h"
#include "render/offline_render.h"
#include "render/png_writer.h"
#include "services/files.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "services/platform/window_options.h"
#include "services/text_helpers.h"
#include "shell/program.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

enum class Picture { png, gif };

struct UsageError {
  std::string message;
};

Picture picture_kind(const fs::path& output) {
  const std::string extension = upper_case(output.extension().string());
  if (extension == ".PNG") return Picture::png;
  if (extension == ".GIF") return Picture::gif;
  throw UsageError{"the output must be a .png or a .gif file, not '" + output.string() + "'"};
}

bool is_message_file(const fs::path& input) {
  return upper_case(input.extension().string()) == ".M32";
}

// The folder of a path given on the command line; the current one for a bare name.
fs::path folder_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Writes the picture beside its place first and renames it there, so a failed
// write never leaves half a picture under the name.
void write_picture(const fs::path& output, const std::string& bytes) {
  fs::path partial = output;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      throw DiskError{"cannot write " + output.string()};
    }
  }
  std::error_code error;
  fs::rename(partial, output, error);
  if (error) {
    fs::remove(partial, error);
    throw DiskError{"cannot write " + output.string() + ": " + error.message()};
  }
}

// The program on a platform, reading the input's folder as its working folder.
std::unique_ptr<Program> program_on(Platform& platform, const fs::path& input,
                                    const fs::path& data_directory) {
  auto program = std::make_unique<Program>(platform);
  program->files.working_directory = folder_of(input);
  program->files.data_directory = data_directory;
  return program;
}

std::string render_png(const fs::path& input, const fs::path& data_directory) {
  if (!is_message_file(input)) throw UsageError{"a show renders to a .gif only"};
  HeadlessPlatform platform;
  platform.set_time_limit(std::numeric_limits<double>::infinity());
  auto program = program_on(platform, input, data_directory);
  load_message_to_render(*program, input.filename().string());
  render_message(*program);
  return encode_png(program->screen);
}

std::string render_gif(const fs::path& input, const fs::path& data_directory) {
  const bool message = is_message_file(input);
  // A show starts again after its pass; a message stays on its last picture.
  FrameRecorder recorder(!message);
  auto program = program_on(recorder, input, data_directory);
  if (message) {
    load_message_to_render(*program, input.filename().string());
    render_message(*program);
  } else {
    load_show_to_render(*program, input.filename().string());
    render_show_pass(*program);
  }
  return recorder.finish(FrameRecorder::frame_seconds);
}

}  // namespace

int run_render_command(std::span<const std::string> arguments, const fs::path& data_directory,
                       std::ostream& errors) {
  try {
    if (arguments.size() != 2) throw UsageError{"render needs an input file and an output file"};
    const fs::path input = arguments[0];
    const fs::path output = arguments[1];
    const Picture kind = picture_kind(output);
    const std::string bytes = kind == Picture::png ? render_png(input, data_directory)
                                                   : render_gif(input, data_directory);
    write_picture(output, bytes);
    return 0;
  } catch (const UsageError& failure) {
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
