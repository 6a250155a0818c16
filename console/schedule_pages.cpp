/*
 * Lists the folder's schedule files, edits one as plain text and shows a sign's week beside it.
 * The editor, the new schedule page and a refused save all fill a SchedulePage and draw it with
 * one function, so what was typed comes back with the reason. A save settles the file's name
 * first, then evens out the line ends, checks size and rules, and writes under the folder lock. A
 * save that succeeds redirects to the editor, which reads the file again.
 */
#include <algorithm>
#include <mutex>
#include <set>

#include "console/folder_lists.h"
#include "console/html.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "console/week_plan.h"
#include "kiosk/schedule.h"
#include "kiosk/schedule_file.h"
#include "kiosk/schedule_reader.h"
#include "kiosk/signs_command.h"
#include "services/platform/local_clock.h"
#include "services/text/name_rules.h"
#include "services/time/local_time_text.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

// What one drawing of the editor shows. An empty problem, notice or list of faults leaves its
// block out.
struct SchedulePage {
  std::string file;  // empty for a new one: the form names the sign
  std::string sign;  // the sign whose week is shown beside
  std::string text;
  std::vector<std::string> faults;  // the bad lines, each with its number
  std::string problem;              // a write that failed
  std::string notice;
};

// The sign a schedule file belongs to: NAME of schedule-NAME.txt, none for schedule.txt.
std::string sign_of(std::string_view file) {
  if (file == schedule_file_name) return {};
  // Counts on the prefix and the extension being there: without them the lengths would not fit and
  // substr could throw or cut wrongly.
  return std::string(
      file.substr(sign_schedule_prefix.size(),
                  file.size() - sign_schedule_prefix.size() - sign_schedule_extension.size()));
}

// Every sign the folder knows of: those that report in signs/ and those with a
// schedule of their own.
std::vector<std::string> known_signs(ConsoleState& state) {
  FileLayer files = request_files(state);
  // The set lists a sign once, in sorted order, even when it both reports and has its own
  // schedule.
  std::set<std::string> names;
  try {
    for (const SignReading& entry : read_signs(files, wall_clock_seconds()))
      names.insert(entry.name);
  } catch (const DiskError&) {
    // No signs/ yet.
  }
  for (const std::string& file : folder_schedule_files(files))
    if (file != schedule_file_name) names.insert(sign_of(file));
  return {names.begin(), names.end()};
}

// A GET form, so the choice travels in the address as ?sign= and asked_sign reads it on the list
// page and the editor page alike.
std::string sign_chooser(ConsoleState& state, std::string_view action, std::string_view chosen) {
  std::string out = "<form method=\"get\" action=\"" + std::string(action) +
                    "\" class=\"settings\"><label>The week of<select name=\"sign\">"
                    "<option value=\"\">a sign without its own schedule</option>";
  for (const std::string& sign : known_signs(state))
    out += "<option value=\"" + html_escaped(sign) + "\"" + (sign == chosen ? " selected" : "") +
           ">" + html_escaped(sign) + "</option>";
  return out + "</select></label><button type=\"submit\">Show</button></form>";
}

std::string week_of(ConsoleState& state, std::string_view sign) {
  FileLayer files = request_files(state);
  return week_plan_html(files, sign, local_time_now().date);
}

// The sign a request asks the week of; empty when none or not a sign's name.
std::string asked_sign(const Request& request) {
  // A missing sign becomes empty text, which the name rule refuses, so missing and bad names both
  // end as empty.
  return request_sign_name(request.query.value_or("sign", "")).value_or("");
}

Response schedule_editor_response(ConsoleState& state, const Request& request,
                                  const SchedulePage& page, int status = 200) {
  std::string body = "<form method=\"post\" action=\"/schedules\">" + token_field(request);
  if (!page.notice.empty())
    body += "<p class=\"notice\" role=\"status\">" + html_escaped(page.notice) + "</p>";
  if (!page.problem.empty())
    body += "<p class=\"faults\" role=\"alert\">" + html_escaped(page.problem) + "</p>";
  if (!page.faults.empty()) {
    body +=
        "<div class=\"faults\" role=\"alert\"><p>Nothing was saved. These lines are "
        "bad; a sign leaves them out:</p><ul>";
    for (const std::string& fault : page.faults) body += "<li>" + html_escaped(fault) + "</li>";
    body +=
        "</ul><p><label><input type=\"checkbox\" name=\"confirm\" value=\"1\"> Save it "
        "with these lines all the same</label></p></div>";
  }
  // A new schedule asks for the sign, an existing one carries its file name hidden. save_schedule
  // tells the two apart by whether the file field is there.
  if (page.file.empty()) {
    body += "<p><label>For the sign <input type=\"text\" name=\"sign\" maxlength=\"63\" value=\"" +
            html_escaped(page.sign) +
            "\"></label> <small>empty: schedule.txt, for every sign without its own</small></p>";
  } else {
    body += "<input type=\"hidden\" name=\"file\" value=\"" + html_escaped(page.file) + "\">";
  }
  body +=
      "<p><label for=\"text\">One rule a line: the days, a window and a show, or OFF; "
      "# starts a comment.</label><textarea id=\"text\" name=\"text\" rows=\"16\" "
      "spellcheck=\"false\">" +
      html_escaped(page.text) + "</textarea></p>";
  body +=
      "<div class=\"actions\"><button type=\"submit\" class=\"primary\">Save</button></div>"
      "</form>";
  // The week is worked out from the folder, not from page.text, so after a refused save it doesn't
  // show the edit. A new schedule has no file yet and gets no week.
  if (!page.file.empty()) {
    const std::string own = sign_of(page.file);
    // The file's own sign wins over the one asked for: schedule-lobby.txt shows lobby whatever
    // ?sign= says. Only schedule.txt serves several signs, so only it gets the chooser.
    const std::string sign = own.empty() ? page.sign : own;
    body += "<h2>The week</h2>";
    if (own.empty()) body += sign_chooser(state, "/schedules/" + page.file, sign);
    body += week_of(state, sign);
  }
  const std::string title = page.file.empty() ? "New schedule" : page.file;
  return form_page_response(request, title, Section::schedules, body, status);
}

// The text as a schedule file holds it: LF line ends, the last line ended.
std::string schedule_bytes(std::string_view text) {
  std::string bytes;
  // One byte more than the text, for the line end that may be added; nothing else makes it longer.
  bytes.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips the CR of a CRLF pair, since the LF follows. A CR on its own becomes an LF below, so
    // "a\r\nb\rc" gives "a\nb\nc\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    bytes += text[i] == '\r' ? '\n' : text[i];
  }
  // Empty text stays empty rather than becoming one blank line.
  if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
  return bytes;
}

}  // namespace

Response schedule_list_page(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  std::string body = "<p class=\"actions\"><a href=\"/new-schedule\">New schedule</a></p>";
  const std::vector<std::string> schedules = folder_schedule_files(files);
  if (schedules.empty())
    body += "<p>The folder has no schedule: every sign runs " + std::string(show_file_name) +
            " all day.</p>";
  body += "<ul>";
  for (const std::string& file : schedules)
    body += "<li><a href=\"/schedules/" + url_segment(file) + "\">" + html_escaped(file) + "</a> " +
            (file == schedule_file_name ? "every sign without its own"
                                        : "the sign " + html_escaped(sign_of(file))) +
            "; changed " + html_escaped(file_changed_text(files, file)) + "</li>";
  body += "</ul><h2>The week of a sign</h2>";
  const std::string sign = asked_sign(request);
  body += sign_chooser(state, "/schedules", sign) + week_of(state, sign);
  return page_response(request, "Schedules", Section::schedules, body);
}

Response schedule_editor_page(ConsoleState& state, const Request& request) {
  const std::optional<std::string> file = request_schedule_file(request.segments[1]);
  if (!file)
    return problem_page(request, 404, "Schedules",
                        "That is not a schedule: schedule.txt or schedule-NAME.txt, NAME a sign's "
                        "name of 1 to 63 letters, digits, - or _.");
  FileLayer files = request_files(state);
  SchedulePage page;
  page.file = *file;
  page.sign = asked_sign(request);
  if (!file_exists(files, *file))
    return problem_page(request, 404, "Schedules", *file + " is not in the folder.");
  try {
    page.text = read_schedule_file(files, *file);
  } catch (const DiskError& failure) {
    page.problem = failure.message;
  }
  // Set by the redirect at the end of save_schedule.
  if (request.query.value("saved")) page.notice = *file + " saved.";
  return schedule_editor_response(state, request, page);
}

Response new_schedule_page(ConsoleState& state, const Request& request) {
  SchedulePage page;
  // A comment line naming the columns, so the new form starts with a reminder and no rule.
  page.text = "# days  window  show\n";
  return schedule_editor_response(state, request, page);
}

Response save_schedule(ConsoleState& state, const Request& request) {
  SchedulePage page;
  page.text = std::string(request.form.value_or("text", ""));
  std::optional<std::string> file;
  if (const auto named = request.form.value("file")) {
    file = request_schedule_file(*named);
    if (!file) return problem_page(request, 400, "Schedules", "That is not a schedule file.");
    // page.file is set only for a schedule opened from the folder. It stays empty for a new one,
    // even once file is known, and the check before writing depends on that.
    page.file = *file;
  } else {
    // Kept before it is checked, so a refused name is back in the field to be corrected.
    page.sign = std::string(request.form.value_or("sign", ""));
    if (page.sign.empty()) {
      file = std::string(schedule_file_name);
    } else if (request_sign_name(page.sign)) {
      file = sign_schedule_name(page.sign);
    } else {
      page.problem = sign_name_usage("The sign") + ".";
      return schedule_editor_response(state, request, page, 400);
    }
  }
  const std::string bytes = schedule_bytes(page.text);
  // Measured after the line ends are evened out, so the CRs a browser sends in a text area don't
  // count against the limit.
  if (bytes.size() > largest_schedule_file_bytes) {
    page.problem =
        "A schedule holds at most " + std::to_string(largest_schedule_file_bytes) + " bytes.";
    return schedule_editor_response(state, request, page, 413);
  }
  const Schedule schedule = read_schedule_text(bytes);
  // Bad lines stop the save until the box drawn with them is ticked. Only the presence of confirm
  // counts, not its value.
  if (!schedule.faults.empty() && !request.form.value("confirm")) {
    for (const ScheduleFault& fault : schedule.faults)
      page.faults.push_back(fault_text(*file, fault));
    return schedule_editor_response(state, request, page, 400);
  }
  FileLayer files = request_files(state);
  // Held from the check for an existing file through the write, so another save can't create the
  // same file in between.
  const std::lock_guard<std::mutex> hold(state.folder_lock);
  // A new schedule must not replace one that is there; an opened one is meant to.
  if (page.file.empty() && file_exists(files, *file)) {
    page.problem = *file + " is there already: open it from the list of schedules.";
    return schedule_editor_response(state, request, page, 409);
  }
  try {
    write_file(files, *file, bytes);
  } catch (const DiskError& failure) {
    page.problem = *file + ": " + (failure.notice.empty() ? failure.message : failure.notice);
    return schedule_editor_response(state, request, page, 409);
  }
  // A redirect after the POST means reloading the page doesn't send the form again.
  return redirect_to("/schedules/" + url_segment(*file) + "?saved=1");
}

}  // namespace msgshow
