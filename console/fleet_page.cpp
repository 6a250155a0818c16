/*
 * Builds the page with a card for each sign and serves the picture of one sign's screen. The page
 * turns each status read from signs/ into a card, whose image address points back at sign_picture
 * with a version made from the picture's size and change time. The browser then asks for that
 * address, and the file is read again. Both sides go through read_picture and version_of, so the
 * address and the ETag follow the same file.
 */
#include <sys/stat.h>

#include <filesystem>

#include "console/html.h"
#include "console/message_pictures.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "kiosk/signs_command.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

// Sets both the page's reload time and the sentence that tells the reader about it, so the two
// cannot drift apart.
constexpr int refresh_seconds = 10;
// sign_picture cuts this ending off a requested name; sign_card writes the same ending into the
// image address by hand, so the two must change together.
constexpr std::string_view picture_extension = ".png";
// A 16-colour PNG of 640 by 480 holds at most about 150 KiB.
constexpr size_t largest_sign_picture_bytes = 512 * 1024;

// The sign's picture, read from the real signs/ folder only (never through a
// link); nothing when there is none.
std::optional<FileInFolder> read_picture(ConsoleState& state, const std::string& sign) {
  FileLayer files = request_files(state);
  try {
    return read_file_in_folder(files, signs_folder, picture_file_name(sign),
                               largest_sign_picture_bytes);
  } catch (const DiskError&) {
    // A disk error counts as no picture, so a missing file costs one card its image and not the
    // whole page.
    return std::nullopt;
  }
}

// The same tag serves as the v= of the image address and as the ETag. It is built from size and
// change time, not from the content.
std::string version_of(const FileInFolder& picture) {
  return version_tag({static_cast<int64_t>(picture.bytes.size()), picture.modified_ns});
}

// An empty value drops the whole row, so sign_card can hand over optional fields untested. Term
// and value are escaped here, so callers pass plain text.
void add_detail(std::string& out, std::string_view term, std::string_view value) {
  if (value.empty()) return;
  out += "<dt>" + html_escaped(term) + "</dt><dd>" + html_escaped(value) + "</dd>";
}

std::string sign_card(ConsoleState& state, const SignReading& entry) {
  std::string out = "<li class=\"card\"><h2>" + html_escaped(entry.name) + "</h2>";
  if (const std::optional<FileInFolder> picture = read_picture(state, entry.name)) {
    // A changed picture gives a new v=, so the refreshed page asks for a new address. sign_picture
    // does not read v= itself.
    out += "<img class=\"picture\" width=\"640\" height=\"480\" src=\"/signs/" + entry.name +
           ".png?v=" + url_segment(version_of(*picture)) + "\" alt=\"The screen of " +
           html_escaped(entry.name) + "\">";
  } else {
    out += "<div class=\"nopicture\">No picture of the screen yet</div>";
  }
  // The card is closed here because all further rows read the status. The picture was added
  // before, so a damaged sign still shows its screen.
  if (!entry.status) {
    out += "<p class=\"state damaged\">damaged</p><p>Its status file cannot be read.</p></li>";
    return out;
  }
  const SignStatus& status = *entry.status;
  // The order decides: a silent sign is shown as SILENT even when its last status names an alert
  // or OFF, and an alert wins over OFF.
  if (entry.silent)
    out += "<p class=\"state silent\">SILENT</p>";
  else if (!status.alert.empty())
    out += "<p class=\"state alert\">showing the alert " + html_escaped(status.alert) + "</p>";
  else if (status.show == "OFF")
    out += "<p class=\"state dark\">dark (OFF)</p>";
  else
    out += "<p class=\"state showing\">showing</p>";
  out += "<dl>";
  add_detail(out, "Seen", ago_text(entry.seconds_ago));
  if (entry.clock_ahead_seconds > 0)
    add_detail(out, "Clock", "ahead by " + span_text(entry.clock_ahead_seconds));
  add_detail(out, "Show", status.show);
  add_detail(out, "Message", status.message);
  if (status.rehearsal) add_detail(out, "Rehearsal", "yes (--at): another day's schedule");
  add_detail(out, "Since", status.since);
  add_detail(out, "Window", status.window);
  // "none" is written out because add_detail would drop the row for an empty value.
  add_detail(out, "Last problem",
             status.problem.empty() ? "none" : status.problem_at + ": " + status.problem);
  add_detail(out, "Version", status.version);
  out += "</dl></li>";
  return out;
}

}  // namespace

Response fleet_page(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  std::string body;
  const std::string_view said = request.query.value_or("alert", "");
  // Only these three words give a notice, and the text shown is fixed, so nothing from the address
  // is copied into it.
  if (said == "given" || said == "ended" || said == "none")
    body += "<p class=\"notice\" role=\"status\">" +
            std::string(said == "given"   ? "Alert given."
                        : said == "ended" ? "Alert ended."
                                          : "No alert to end.") +
            "</p>";
  body += alert_card(files, request);
  try {
    const std::vector<SignReading> entries = read_signs(files, wall_clock_seconds());
    if (entries.empty()) body += "<p>No sign has written its status into signs/ yet.</p>";
    body += "<ul class=\"cards\">";
    for (const SignReading& entry : entries) body += sign_card(state, entry);
    body += "</ul>";
  } catch (const DiskError&) {
    // The notice and the alert card are already in the body and stay there; only the list of signs
    // is replaced by this text.
    body +=
        "<p>No sign has reported yet: the folder has no signs/. Each sign running "
        "<code>msgshow --quickshow</code> on this folder writes its status there.</p>";
  }
  body += "<p><small>This page refreshes itself every " + std::to_string(refresh_seconds) +
          " seconds.</small></p>";
  return page_response(request, "Fleet", Section::fleet, body, refresh_seconds);
}

// Needs at least two path segments, since the file name is taken from the second without a check.
Response sign_picture(ConsoleState& state, const Request& request) {
  const std::string_view file = request.segments[1];
  if (!file.ends_with(picture_extension)) return plain_text(404, "There is no such picture.");
  // "HALL.png" has 8 characters and the ending 4, so "HALL" is left. It must pass as a sign's name
  // before it becomes part of a file name.
  const std::optional<std::string> sign =
      request_sign_name(file.substr(0, file.size() - picture_extension.size()));
  if (!sign) return plain_text(404, "That is not a sign's name.");
  std::optional<FileInFolder> picture = read_picture(state, *sign);
  if (!picture) return plain_text(404, "The sign has no picture yet.");
  Response response;
  // "no-cache" lets the browser keep the picture but makes it ask each time; the ETag then allows
  // a short 304 without the bytes.
  response.headers.emplace_back("Cache-Control", "private, no-cache");
  response.headers.emplace_back("ETag", version_of(*picture));
  if (request.if_none_match == version_of(*picture)) {
    response.status = 304;
    return response;
  }
  // The bytes are moved out last, because version_of needs their size.
  response.body = std::move(picture->bytes);
  response.content_type = "image/png";
  return response;
}

}  // namespace msgshow
