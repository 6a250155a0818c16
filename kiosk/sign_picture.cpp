#include "kiosk/sign_picture.h"

#include <algorithm>

#include "kiosk/sign_report.h"
#include "kiosk/sign_status.h"
#include "services/drawing/png_writer.h"
#include "services/files/files.h"
#include "services/text/name_rules.h"

namespace msgshow {
namespace {

bool picture_due(const SignPicture& picture, double now) {
  return picture.last_try < 0 || now - picture.last_try >= picture_every_seconds;
}

// Writes the pixels as the sign's picture; the show goes on whatever happens.
// It is not waited for on the disk (a slow card would hold the show up every
// ten seconds): a picture lost in a power cut is replaced by the next.
void write_picture(Program& program, std::vector<uint8_t>& pixels, uint64_t changes, double now) {
  SignPicture& picture = program.state.kiosk.picture;
  picture.last_try = now;
  try {
    write_file_in_folder(
        program.files, signs_folder, picture_file_name(program.state.kiosk.start.sign_name),
        encode_png(ScreenPixels(pixels.data(), pixels.size())), Durability::unsynced);
    picture.failure_said.clear();
  } catch (const DiskError& failure) {
    say_sign_write_failure(program, failure, picture.failure_said);
  }
  // A picture that could not be written is not tried again until another
  // differs: the same one would most likely fail the same way.
  picture.written.swap(pixels);
  picture.written_changes = changes;
  // The buffer of the picture before serves the next one.
  picture.waiting.swap(pixels);
  picture.waiting.clear();
}

}  // namespace

void report_sign_picture(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  if (!kiosk.kiosk_show || !is_sign_name(kiosk.start.sign_name)) return;
  SignPicture& picture = kiosk.picture;
  const Screen& screen = program.screen;
  // Nothing drawn since the picture written last: the same picture.
  if (!picture.written.empty() && screen.changes == picture.written_changes) {
    picture.waiting.clear();
    return;
  }
  if (std::equal(screen.pixels.begin(), screen.pixels.end(), picture.written.begin(),
                 picture.written.end())) {
    picture.written_changes = screen.changes;
    picture.waiting.clear();
    return;
  }
  picture.waiting.assign(screen.pixels.begin(), screen.pixels.end());
  picture.waiting_changes = screen.changes;
  write_waiting_picture(program, program.platform.monotonic_seconds());
}

void write_waiting_picture(Program& program, double now) {
  SignPicture& picture = program.state.kiosk.picture;
  if (picture.waiting.empty() || !picture_due(picture, now)) return;
  std::vector<uint8_t> pixels;
  pixels.swap(picture.waiting);
  write_picture(program, pixels, picture.waiting_changes, now);
}

}  // namespace msgshow
