#include <mutex>
#include <optional>

#include "console/html.h"
#include "console/message_form.h"
#include "console/pages.h"
#include "console/request_names.h"
#include "editor/format_vocabulary.h"
#include "messages/message_file.h"
#include "messages/name_list.h"
#include "render/message_picture.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "shell/configuration.h"

namespace msgshow {
namespace {

constexpr std::string_view name_help =
    "The name must contain at least 1, but no more than 8 characters: letters, digits and "
    "the symbols (-), (_), (!), (@), (#), and (&).";
constexpr std::string_view exists_text = "A Message By That Name Already Exists.";
constexpr std::string_view replace_text = "Replace The Message?";

// What the page shows beside the message.
struct EditorNotes {
  std::vector<EditFault> faults;
  std::string notice;
  std::optional<int> preview_number;  // the preview picture to show, if any
  bool ask_replace = false;
};

std::string select_html(const std::string& name, const std::string& label,
                        const std::string& options) {
  return "<label>" + html_escaped(label) + "<select name=\"" + name + "\">" + options +
         "</select></label>";
}

std::string position_options(int chosen) {
  std::string out;
  for (int k = 0; k <= 8; ++k) out += option_html(k, position_names[k / 3 + 1][k % 3], k == chosen);
  return out;
}

std::string size_options(int chosen) {
  std::string out;
  for (int k = 0; k <= 3; ++k) out += option_html(k, size_names[k / 2 + 1][k % 2], k == chosen);
  return out;
}

std::string line_button(std::string_view verb, size_t k, std::string_view label,
                        std::string_view what) {
  const std::string n = std::to_string(k);
  return "<button type=\"submit\" name=\"action\" value=\"" + std::string(verb) + ":" + n +
         "\" aria-label=\"" + std::string(what) + " line " + n + "\">" + std::string(label) +
         "</button>";
}

std::string line_html(const EditedLine& line, size_t k, size_t count) {
  const std::string n = std::to_string(k);
  std::string out = "<fieldset class=\"line\" id=\"line" + n + "\"><legend>Line " + n + "</legend>";
  switch (line.kind) {
    case LineKind::text:
      out += "<input type=\"hidden\" name=\"k" + n + "\" value=\"t\">";
      out += "<label class=\"sr\" for=\"t" + n + "\">Text of line " + n + "</label>";
      out += "<input type=\"text\" class=\"linetext " + text_colour_class(line.text_colour) + " " +
             screen_colour_class(line.screen_colour) + "\" id=\"t" + n + "\" name=\"t" + n +
             "\" maxlength=\"32\" autocomplete=\"off\" value=\"" + html_escaped(line.text) + "\">";
      out += "<div class=\"settings\">";
      out += select_html("j" + n, "Position", position_options(position_number(line)));
      out += select_html("f" + n, "Text colour", options_of(colour_names, 0, 15, line.text_colour));
      out += select_html("b" + n, "Screen colour",
                         options_of(colour_names, 0, 15, line.screen_colour));
      out += select_html("s" + n, "Speed", options_of(speed_names, 1, 4, line.speed));
      out += select_html("z" + n, "Size", size_options(size_number(line)));
      out += "<label>Underline<input type=\"checkbox\" name=\"u" + n + "\" value=\"1\"" +
             (line.underline ? " checked" : "") + "></label></div>";
      break;
    case LineKind::pause:
      out += "<input type=\"hidden\" name=\"k" + n + "\" value=\"p\">";
      out += "<p class=\"marker\"><label>PAUSE <input type=\"number\" name=\"n" + n +
             "\" min=\"1\" max=\"999\" value=\"" + std::to_string(line.pause_seconds) +
             "\"> SECOND(S)</label></p>";
      break;
    case LineKind::clear_screen:
      out += "<input type=\"hidden\" name=\"k" + n + "\" value=\"c\">";
      out += "<p class=\"marker\">CLEAR SCREEN</p>";
      break;
  }
  out += "<div class=\"actions\">";
  if (k > 1) out += line_button("up", k, "Move up", "Move up");
  if (k < count) out += line_button("down", k, "Move down", "Move down");
  out += line_button("insert", k, "Insert line above", "Insert a line above");
  out += line_button("delete", k, "Delete line", "Delete");
  out += "</div></fieldset>";
  return out;
}

std::string faults_html(const std::vector<EditFault>& faults) {
  if (faults.empty()) return {};
  std::string out = "<div class=\"faults\" role=\"alert\"><p>Nothing was saved:</p><ul>";
  for (const EditFault& fault : faults) {
    out += "<li>";
    if (fault.line > 0)
      out += "<a href=\"#line" + std::to_string(fault.line) + "\">Line " +
             std::to_string(fault.line) + "</a>: ";
    out += html_escaped(fault.what) + "</li>";
  }
  return out + "</ul></div>";
}

Response editor_response(const Request& request, const EditedMessage& message,
                         const EditorNotes& notes, int status = 200) {
  const std::string title = message.loaded_name.empty() ? "New message" : message.loaded_name;
  std::string body = "<form method=\"post\" action=\"/editor\">" + token_field(request);
  body += "<input type=\"hidden\" name=\"loaded\" value=\"" + html_escaped(message.loaded_name) +
          "\"><input type=\"hidden\" name=\"lines\" value=\"" +
          std::to_string(message.lines.size()) + "\">";
  // The first button of the form is what Enter in a field presses.
  body +=
      "<div class=\"actions\"><button type=\"submit\" name=\"action\" value=\"preview\" "
      "class=\"primary\">Preview</button><button type=\"submit\" name=\"action\" "
      "value=\"save\">Save</button>";
  if (!message.loaded_name.empty())
    body += "<a href=\"/messages/" + url_segment(message.loaded_name) + "/delete\">Delete…</a>";
  body += "</div>";
  if (!notes.notice.empty())
    body += "<p class=\"notice\" role=\"status\">" + html_escaped(notes.notice) + "</p>";
  body += faults_html(notes.faults);
  if (notes.ask_replace) {
    body += "<div class=\"faults\" role=\"alert\"><p>" + std::string(exists_text) + " " +
            std::string(replace_text) +
            "</p><div class=\"actions\"><button type=\"submit\" name=\"action\" "
            "value=\"replace\" class=\"danger\">Yes, replace it</button></div></div>";
  }
  if (notes.preview_number)
    body += "<p><img class=\"picture\" width=\"640\" height=\"480\" src=\"/preview.png?n=" +
            std::to_string(*notes.preview_number) + "\" alt=\"Preview of the message\"></p>";
  body += "<fieldset class=\"line\"><legend>Message</legend><div class=\"settings\">";
  body +=
      "<label>Name<input type=\"text\" name=\"name\" maxlength=\"8\" size=\"10\" "
      "autocomplete=\"off\" value=\"" +
      html_escaped(message.name) + "\"></label>";
  body += select_html("font", "Font", options_of(font_names, first_font, last_font, message.font));
  body += "</div><p><small>" + std::string(name_help) + "</small></p>";
  body += "<h2>Master format</h2><div class=\"settings\">";
  body += select_html("mb", "Screen colour",
                      options_of(colour_names, 0, 15, message.master_screen_colour));
  body +=
      select_html("mf", "Text colour", options_of(colour_names, 0, 15, message.master_text_colour));
  body += select_html("mj", "Justification",
                      options_of(justify_names, 1, 3, justify_value(message.master_justify)));
  body += select_html("ms", "Speed", options_of(speed_names, 1, 4, message.master_speed));
  body += "</div></fieldset>";
  for (size_t k = 1; k <= message.lines.size(); ++k)
    body += line_html(message.lines[k - 1], k, message.lines.size());
  body +=
      "<div class=\"actions\"><button type=\"submit\" name=\"action\" value=\"add\">Add line"
      "</button><button type=\"submit\" name=\"action\" value=\"add-pause\">Add PAUSE</button>"
      "<button type=\"submit\" name=\"action\" value=\"add-clear\">Add CLEAR SCREEN</button>"
      "</div><div class=\"actions\"><button type=\"submit\" name=\"action\" value=\"preview\" "
      "class=\"primary\">Preview</button><button type=\"submit\" name=\"action\" "
      "value=\"save\">Save</button></div></form>";
  return form_page_response(request, title, Section::messages, body, status);
}

EditorNotes fault_notes(std::vector<EditFault> faults) {
  EditorNotes notes;
  notes.faults = std::move(faults);
  return notes;
}

EditorNotes one_fault(std::string what) {
  return fault_notes({EditFault{0, std::move(what)}});
}

// Keeps the picture for the session's /preview.png: its number, or none
// without a session.
std::optional<int> store_preview(ConsoleState& state, const Request& request, std::string png) {
  const std::lock_guard<std::mutex> hold(state.sessions_lock);
  Session* session = state.sessions.find(request.session_cookie, console_seconds(state));
  if (session == nullptr) return std::nullopt;
  session->preview_png = std::move(png);
  return ++session->preview_number;
}

// The words a refused write says on the screen when the file layer has them.
std::string refusal_text(const DiskError& failure) {
  return failure.notice.empty() ? failure.message : failure.notice;
}

Response save(ConsoleState& state, const Request& request, EditedMessage& message,
              const Document& document, bool replace) {
  const std::optional<std::string> name = request_message_name(message.name);
  if (!name) return editor_response(request, message, one_fault(std::string(name_help)), 400);
  FileLayer files = request_files(state);
  const std::lock_guard<std::mutex> hold(state.folder_lock);
  // As the save dialog does, a message of that name is not replaced unasked;
  // saving the message loaded under its own name is its replacement.
  const bool other = upper_case(message.loaded_name) != *name;
  if (other && !replace && file_exists(files, message_file_name(*name))) {
    message.name = *name;
    EditorNotes notes;
    notes.ask_replace = true;
    return editor_response(request, message, notes, 409);
  }
  try {
    write_changed_message_file(files, *name, document);
  } catch (const DiskError& failure) {
    return editor_response(request, message,
                           one_fault(message_file_name(*name) + ": " + refusal_text(failure)), 409);
  }
  return redirect_to("/messages/" + url_segment(*name) + "?saved=1");
}

}  // namespace

Response message_editor_page(ConsoleState& state, const Request& request) {
  const std::optional<std::string> name = request_message_name(request.segments[1]);
  if (!name)
    return problem_page(request, 404, "Messages",
                        "That is not a message name: " + std::string(message_name_rule) + ".");
  FileLayer files = request_files(state);
  Document document;
  try {
    read_message_file(files, *name, document);
  } catch (const DiskError& failure) {
    return problem_page(request, 404, "Messages", failure.message);
  }
  EditorNotes notes;
  if (request.query.value("saved")) notes.notice = message_file_name(*name) + " saved.";
  return editor_response(request, edited_message_of(document, *name), notes);
}

Response new_message_page(ConsoleState& state, const Request& request) {
  FileLayer files = request_files(state);
  MasterDefaults defaults{Justification::centred, colours::blue, colours::white, 1, 1};
  try {
    defaults = read_master_defaults(files);
  } catch (const DiskError&) {
    // No configuration here: white on blue, centred, at full speed, in HELV.
  }
  EditedMessage message = new_edited_message(defaults.justify, defaults.screen_colour,
                                             defaults.text_colour, defaults.speed, defaults.font);
  message.lines.push_back(master_line(message, LineKind::text));
  return editor_response(request, message, EditorNotes{});
}

Response editor_action(ConsoleState& state, const Request& request) {
  EditedMessage message = edited_message_from_form(request.form);
  const std::string_view action = request.form.value_or("action", "preview");
  if (action != "preview" && action != "save" && action != "replace") {
    if (!apply_line_action(message, action))
      return editor_response(request, message, one_fault("That line cannot be changed so."), 400);
    return editor_response(request, message, EditorNotes{});
  }
  const ComposedEdit composed = compose_edited_message(message);
  if (!composed.faults.empty())
    return editor_response(request, message, fault_notes(composed.faults), 400);
  if (action != "preview")
    return save(state, request, message, composed.document, action == "replace");
  EditorNotes notes;
  try {
    notes.preview_number =
        store_preview(state, request, message_picture_png(request_files(state), composed.document));
  } catch (const DiskError& failure) {
    notes.faults.push_back({0, failure.message});
  }
  return editor_response(request, message, notes);
}

Response preview_picture(ConsoleState& state, const Request& request) {
  Response response;
  {
    const std::lock_guard<std::mutex> hold(state.sessions_lock);
    const Session* session = state.sessions.find(request.session_cookie, console_seconds(state));
    if (session == nullptr || session->preview_png.empty())
      return plain_text(404, "There is no preview.");
    response.body = session->preview_png;
  }
  response.content_type = "image/png";
  response.headers.emplace_back("Cache-Control", "private, no-store");
  return response;
}

}  // namespace msgshow
