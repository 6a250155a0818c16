// Temporary stand-ins for pieces other helpers are still landing; removed as
// soon as the real ones are in main.
#include <sodium.h>

#include <cstring>

#include "companions/menu_art.h"
#include "companions/setup_form.h"
#include "services/drawing.h"
#include "services/image.h"
#include "services/keys.h"
#include "services/password_hash.h"
#include "services/platform/headless/headless_platform.h"
#include "showsetup/show_setup.h"

namespace msgshow {

void capture_image(const Screen&, Rect, std::vector<int16_t>&, int) {}
void put_image(Screen&, int, int, const std::vector<int16_t>&, int, PutMode) {}

SavedArea::SavedArea(Screen& screen, Rect area) : screen_(&screen), area_(area) {
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) image_.push_back(screen.pixel(x, y));
}

void SavedArea::restore() {
  size_t i = 0;
  for (int y = area_.y1; y <= area_.y2; ++y)
    for (int x = area_.x1; x <= area_.x2; ++x) screen_->pixel(x, y) = image_[i++];
}

SavedArea open_dialog_box(Screen& screen, Rect area, Rect frame, int frame_colour) {
  SavedArea saved(screen, area);
  fill_box(screen, area, 0);
  draw_box(screen, frame, frame_colour);
  return saved;
}

void load_bitmap_file(FileLayer& files, std::string_view name, std::vector<int16_t>& table) {
  std::string bytes = read_file(files, name, Lookup::data_fallback);
  if (bytes.size() < 7 || static_cast<unsigned char>(bytes[0]) != 253) throw DiskError{"bad"};
  size_t n = static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8;
  if (bytes.size() < 7 + n) throw DiskError{"short"};
  for (size_t i = 0; i + 1 < n && i / 2 < table.size(); i += 2)
    table[i / 2] = static_cast<int16_t>(static_cast<unsigned char>(bytes[7 + i]) |
                                        static_cast<unsigned char>(bytes[8 + i]) << 8);
}

std::string hash_password(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  std::string p(password);
  crypto_pwhash_str(out, p.c_str(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE);
  return out;
}

bool is_password_hash(std::string_view stored) {
  return stored.starts_with("$argon2");
}

bool password_matches(std::string_view stored, std::string_view typed) {
  std::string t(typed);
  if (is_password_hash(stored)) {
    std::string s(stored);
    return crypto_pwhash_str_verify(s.c_str(), t.c_str(), t.size()) == 0;
  }
  std::string s = upper_case(stored);
  return s.size() == t.size() && sodium_memcmp(s.data(), t.data(), s.size()) == 0;
}

void enter_show_summary(Program&) {
  throw ScriptFinished{};
}

void paint_menu_art(Screen&) {}
void run_setup_form(Platform&, Screen&, FileLayer&) {}

}  // namespace msgshow
