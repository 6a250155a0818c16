/*
 * Builds the list of shows and the show editor, and saves what the editor sends. The new-show
 * page, the page of an existing show and each save that needs another try fill a ShowPage and hand
 * it to show_editor_response, which draws them all with the same form. save_show tells a new show
 * from an existing one by the hidden file field, checks the form, and writes the file while
 * holding the folder lock. A good save redirects to the show's own page, where a query value
 * brings up the notice.
 */
#include <algorithm>
#include <mutex>

#include "console/folder_lists.h"
#include "console/html.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "console/show_form.h"
#include "messages/name_list.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

constexpr std::string_view quickshow_label = "QuickShow";
constexpr std::string_view saved_text = "Information Saved!";

// Returns plain text, not markup, so it has to be escaped before it goes into a page body, as the
// list does.
std::string shown_file(const std::string& file) {
  return file == show_file_name ? std::string(quickshow_label) + " (" + file + ")" : file;
}

// The form's choices carry the numbers of the show file.
std::string radio(std::string_view name, int value, std::string_view label, int chosen) {
  // Only the label is escaped. The name goes in as it is, so it must stay a fixed word, as in the
  // calls below.
  return "<label><input type=\"radio\" name=\"" + std::string(name) + "\" value=\"" +
         std::to_string(value) + "\"" + (value == chosen ? " checked" : "") + "> " +
         html_escaped(label) + "</label> ";
}

// The limits only guide the browser. show_from_form checks the numbers again, and the calls below
// use the same limits as it does.
std::string number_field(std::string_view name, std::string_view label, int value, int low,
                         int high) {
  return "<label>" + html_escaped(label) + "<input type=\"number\" name=\"" + std::string(name) +
         "\" min=\"" + std::to_string(low) + "\" max=\"" + std::to_string(high) + "\" value=\"" +
         std::to_string(value) + "\"></label>";
}

// What one drawing of the editor needs. The pages fill it by position, so a field added or moved
// here changes what their initialisers mean.
struct ShowPage {
  std::string file;  // empty for a new show, named in the form
  // The name as typed for a new show, good or bad, so that a refused form comes back with it.
  std::string typed_name;
  ShowSettings show;
  std::vector<std::string> faults;
  std::string notice;
  // Adds the question and its button for a new show whose file already exists.
  bool ask_replace = false;
};

Response show_editor_response(ConsoleState& state, const Request& request, const ShowPage& page,
                              int status = 200) {
  FileLayer files = request_files(state);
  std::vector<std::string> marked = show_message_names(page.show);
  std::vector<std::string> offered = folder_message_names(files).names;
  // The show's own messages join those of the folder, so one whose file is gone stays visible and
  // ticked instead of dropping out at the next save. With A and B in the folder and B and C in the
  // show, the list offers A, B and C, and C is flagged as missing.
  offered.insert(offered.end(), marked.begin(), marked.end());
  std::sort(offered.begin(), offered.end());
  offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
  const ShowSettings& show = page.show;
  const int order = show_order_number(show.show_order);
  const int length = show_length_number(show.show_length_mode);

  std::string body = "<form method=\"post\" action=\"/shows\">" + token_field(request);
  if (!page.notice.empty())
    body += "<p class=\"notice\" role=\"status\">" + html_escaped(page.notice) + "</p>";
  if (!page.faults.empty()) {
    body += "<div class=\"faults\" role=\"alert\"><p>Nothing was saved:</p><ul>";
    for (const std::string& fault : page.faults) body += "<li>" + html_escaped(fault) + "</li>";
    body += "</ul></div>";
  }
  // The button belongs to the same form, so pressing it sends all fields again together with
  // replace=1, which the ordinary Save button does not send.
  if (page.ask_replace)
    body +=
        "<div class=\"faults\" role=\"alert\"><p>A show by that name already exists. Replace "
        "it?</p><button type=\"submit\" name=\"replace\" value=\"1\" class=\"danger\">Yes, "
        "replace it</button></div>";
  // A new show sends a name to be checked, an existing one its file in a hidden field. save_show
  // takes the presence of that field as the sign of an existing show, so only one of the two may
  // be written.
  if (page.file.empty()) {
    body +=
        "<p><label>Show name <input type=\"text\" name=\"name\" maxlength=\"8\" required "
        "value=\"" +
        html_escaped(page.typed_name) + "\"></label> <small>saved as NAME" +
        std::string(named_show_extension) +
        "; 1 to 8 letters, digits or - _ ! @ # &"
        "</small></p>";
  } else {
    body += "<input type=\"hidden\" name=\"file\" value=\"" + html_escaped(page.file) + "\">";
  }
  body += "<fieldset class=\"line\"><legend>Messages (Step 1)</legend><ul class=\"checks\">";
  for (const std::string& name : offered) {
    const bool on = std::find(marked.begin(), marked.end(), name) != marked.end();
    const bool missing = !file_exists(files, message_file_name(name));
    body += "<li><label><input type=\"checkbox\" name=\"m\" value=\"" + html_escaped(name) + "\"" +
            (on ? " checked" : "") + "> " + html_escaped(name) +
            (missing ? " <span class=\"unreadable\">(not in the folder)</span>" : "") +
            "</label></li>";
  }
  body += "</ul></fieldset>";
  body += "<fieldset class=\"line\"><legend>Order (Step 2)</legend>" +
          radio("order", show_order_number(ShowOrder::random), "RANDOM", order) +
          radio("order", show_order_number(ShowOrder::alphabetical), "ALPHABETICAL", order) +
          "</fieldset>";
  body += "<fieldset class=\"line\"><legend>Length (Step 3)</legend><p>" +
          radio("mode", show_length_number(ShowLength::continuous), "CONTINUOUS", length) +
          radio("mode", show_length_number(ShowLength::timed), "TIMED:", length) +
          radio("mode", show_length_number(ShowLength::counted), "COUNTED:", length) +
          "</p><div class=\"settings\">" +
          number_field("hours", "Hour(s)", show.show_hours, 0, most_show_hours) +
          number_field("minutes", "Minute(s)", show.show_minutes, 0, 59) +
          number_field("count", "Times", show.show_count_times, 0, show_count_limit) +
          "</div></fieldset>";
  body +=
      "<fieldset class=\"line\"><legend>Pause between messages (Step 4)</legend>"
      "<div class=\"settings\">" +
      number_field("pause_minutes", "Minutes(s)", show.interval_minutes, 0, most_interval_minutes) +
      number_field("pause_seconds", "Second(s)", show.interval_seconds, 0, 59) +
      "</div></fieldset>";
  body +=
      "<fieldset class=\"line\"><legend>Effect during the pause (Step 5)</legend>"
      "<label>Effect <select name=\"effect\">";
  // Walks the effects by number, so the numbers from first_effect to last_effect must have no
  // gaps, and effect_from_number must undo effect_number.
  for (int k = effect_number(first_effect); k <= effect_number(last_effect); ++k)
    body += option_html(k, effect_text(effect_from_number(k)),
                        effect_from_number(k) == show.interval_effect);
  body += "</select></label> <small>No pause: no effect.</small></fieldset>";
  body +=
      "<div class=\"actions\"><button type=\"submit\" class=\"primary\">Save</button></div>"
      "</form>";
  const std::string title = page.file.empty() ? "New show" : shown_file(page.file);
  return form_page_response(request, title, Section::shows, body, status);
}

// A show for a new form: ALPHABETICAL, CONTINUOUS, no pause.
ShowSettings fresh_show() {
  ShowSettings show;
  show.show_order = ShowOrder::alphabetical;
  show.show_length_mode = ShowLength::continuous;
  // With 1 filled in, choosing COUNTED and nothing else passes the check for at least one message.
  show.show_count_times = 1;
  // Gives the list a starting choice for when a pause is entered. Saved without a pause, the show
  // gets no effect whatever is chosen here.
  show.interval_effect = IntervalEffect::blank_screen;
  return show;
}

}  // namespace

Response show_list_page(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  std::string body = "<p class=\"actions\"><a href=\"/new-show\">New show</a>";
  // The link leads to a file that does not exist yet; show_editor_page allows that for this one
  // name and opens a fresh show.
  if (!file_exists(files, show_file_name))
    body += " <a href=\"/shows/" + std::string(show_file_name) + "\">Make the QuickShow</a>";
  body +=
      "</p><div class=\"table\"><table><thead><tr><th>Show</th><th>Messages</th>"
      "<th>Order</th><th>Length</th><th>Pause</th><th>Changed</th></tr></thead><tbody>";
  for (const std::string& file : folder_show_files(files)) {
    body += "<tr><td><a href=\"/shows/" + url_segment(file) + "\">" +
            html_escaped(shown_file(file)) + "</a></td>";
    // Made anew for each file, so no row can show values left from the one before.
    ShowSettings show;
    try {
      // Reads before any cell is added. If it throws, the row has only its first cell, and the
      // message cell spans exactly the four columns Messages, Order, Length and Pause.
      read_named_show(files, file, show);
      body += "<td>" + std::to_string(show.show_names.size()) + "</td><td>" +
              order_text(show.show_order) + "</td><td>" + html_escaped(length_text(show)) +
              "</td><td>" + std::to_string(show.interval_minutes) + " min " +
              std::to_string(show.interval_seconds) + " s " +
              html_escaped(effect_text(show.interval_effect)) + "</td>";
    } catch (const DiskError& failure) {
      body += "<td colspan=\"4\" class=\"unreadable\">" + html_escaped(failure.message) + "</td>";
    }
    body += "<td>" + html_escaped(file_changed_text(files, file)) + "</td></tr>";
  }
  body += "</tbody></table></div>";
  return page_response(request, "Shows", Section::shows, body);
}

Response show_editor_page(ConsoleState& state, const Request& request) {
  // Takes the second part of the path as the file, so the request must have at least two segments.
  const std::optional<std::string> file = request_show_file(request.segments[1]);
  if (!file)
    return problem_page(request, 404, "Shows",
                        "That is not a show file: fileco32.dat or NAME.SHW, NAME 1 to 8 letters, "
                        "digits or - _ ! @ # &.");
  FileLayer files = request_files(state);
  ShowPage page{*file, {}, fresh_show(), {}, {}, false};
  if (file_exists(files, *file)) {
    try {
      read_named_show(files, *file, page.show);
    } catch (const DiskError& failure) {
      // A file that cannot be read still opens in the editor, with the failure on top, so that
      // saving can replace it.
      page.faults.push_back(failure.message + " (saving writes it anew)");
    }
  } else if (*file != show_file_name) {
    return problem_page(request, 404, "Shows", *file + " is not in the folder.");
  }
  if (request.query.value("saved"))
    page.notice = std::string(quickshow_label) + " " + std::string(saved_text);
  // Replaces the QuickShow notice set just before; a named show reads "NAME.SHW: Information
  // Saved!".
  if (request.query.value("saved") && *file != show_file_name)
    page.notice = *file + ": " + std::string(saved_text);
  return show_editor_response(state, request, page);
}

Response new_show_page(ConsoleState& state, const Request& request) {
  return show_editor_response(state, request, {{}, {}, fresh_show(), {}, {}, false});
}

Response save_show(ConsoleState& state, const Request& request) {
  ShowForm form = show_from_form(request.form);
  // Carries the sent choices and their faults, so a refused form comes back filled in rather than
  // empty.
  ShowPage page{{}, {}, form.show, form.faults, {}, false};
  std::optional<std::string> file;
  if (const auto named = request.form.value("file")) {
    file = request_show_file(*named);
    // The field can be sent with any text, so it passes the same name check as a path would. With
    // no valid file there is no editor to return to, hence a plain problem page.
    if (!file) return problem_page(request, 400, "Shows", "That is not a show file.");
    page.file = *file;
  } else {
    page.typed_name = std::string(request.form.value_or("name", ""));
    // A bad name leaves file empty but always adds a fault, and the faults are answered before
    // file is used. Past that return, file has a value.
    if (is_bare_message_name(page.typed_name))
      file = named_show_file_name(page.typed_name);
    else
      page.faults.push_back(
          "The show's name must contain at least 1, but no more than 8 "
          "characters: letters, digits and - _ ! @ # &.");
  }
  if (!page.faults.empty()) return show_editor_response(state, request, page, 400);
  FileLayer files = request_files(state);
  // Held from the existence check through the write, so no other holder of the lock can create the
  // file in between. The two 409 answers below are also built under it, so show_editor_response
  // must not lock folder_lock again: std::mutex is not recursive.
  const std::lock_guard<std::mutex> hold(state.folder_lock);
  // Only a new show asks before replacing; saving an existing one is meant to overwrite its file.
  if (page.file.empty() && file_exists(files, *file) && !request.form.value("replace")) {
    page.ask_replace = true;
    return show_editor_response(state, request, page, 409);
  }
  try {
    write_file(files, *file, encode_show_file(form.show));
  } catch (const DiskError& failure) {
    // The failure's notice is preferred, and its message is used when there is none. The page
    // still holds the choices, so the user can try again.
    page.faults.push_back(*file + ": " +
                          (failure.notice.empty() ? failure.message : failure.notice));
    return show_editor_response(state, request, page, 409);
  }
  // The redirect means that reloading the page does not send the form again. The name is encoded
  // because it may contain #, which would otherwise cut A#1.SHW off at the A.
  return redirect_to("/shows/" + url_segment(*file) + "?saved=1");
}

}  // namespace msgshow
