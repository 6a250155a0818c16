// The browser console's own pieces: the form decoding, the name rules every
// request's names go through, the login limits and sessions on a virtual
// clock, and the editor and show pages' forms, which must give the bytes
// `msgshow compose` and F10 give.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "console/console_site.h"
#include "console/form_fields.h"
#include "console/login_limits.h"
#include "console/message_form.h"
#include "console/request_names.h"
#include "console/sessions.h"
#include "console/show_form.h"
#include "messages/message_file.h"
#include "messages/message_text.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;
using keys::enter;
using keys::f;

TEST(ConsoleForm, DecodesFieldsAndRefusesBrokenEscapes) {
  const std::optional<FormFields> form = decode_form("a=1&b=two+words&c=%41%c3%a9&m=X&m=Y&&d");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->value_or("a", ""), "1");
  EXPECT_EQ(form->value_or("b", ""), "two words");
  EXPECT_EQ(form->value_or("c", ""), "A\xc3\xa9");
  EXPECT_EQ(form->values("m"), (std::vector<std::string_view>{"X", "Y"}));
  // A key without "=" is present with an empty value, so value_or gives "" and not the fallback. A
  // key that is absent, like "e", has no value at all.
  EXPECT_EQ(form->value_or("d", "missing"), "");
  EXPECT_FALSE(form->value("e"));
  // A NUL stays in the value, for the name rules to refuse.
  EXPECT_EQ(decode_form("n=AB%00CD")->value_or("n", ""), std::string("AB\0CD", 5));
  // An escape needs two hex digits after the "%", in a key as much as in a value. One bad escape
  // refuses the whole form, so no caller sees half-decoded fields.
  for (const std::string_view broken : {"a=%", "a=%4", "a=%zz", "%g1=2", "a=b%"})
    EXPECT_FALSE(decode_form(broken)) << broken;
  // The limit on fields is inclusive: three pass a limit of 3, and a fourth makes the form fail
  // rather than being dropped.
  EXPECT_TRUE(decode_form("a&b&c", 3));
  EXPECT_FALSE(decode_form("a&b&c&d", 3));
  // In a path, "+" is itself.
  EXPECT_EQ(percent_decoded("a+b%2e%2E", false), "a+b..");
}

TEST(ConsoleNames, EveryNameFromARequestKeepsToTheProgramsRules) {
  // Each optional is the name the matching function must hand back; nullopt means it refuses. A
  // row thus also shows that a name good for one use is refused for the others.
  struct Case {
    std::string text;
    std::optional<std::string> message, show, schedule, sign;
  };
  const std::string none_of_them;
  // Message names and .SHW files come back in capitals, while "fileco32.dat", schedule files and
  // sign names keep their case. Strings with a NUL are built with an explicit length, because a
  // plain literal would end at the NUL and test a shorter name that could pass.
  const Case cases[] = {
      {"HELLO", "HELLO", std::nullopt, std::nullopt, "HELLO"},
      {"hello", "HELLO", std::nullopt, std::nullopt, "hello"},
      {"A-_!@#&", "A-_!@#&", std::nullopt, std::nullopt, std::nullopt},
      {"..", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"../X", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"../config32.dat", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {std::string("AB\0CD", 5), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {std::string("LUNCH.SHW\0", 10), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {std::string(300, 'A'), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {" AB", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"ABCDEFGHI", std::nullopt, std::nullopt, std::nullopt, "ABCDEFGHI"},
      {"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"fileco32.dat", std::nullopt, "fileco32.dat", std::nullopt, std::nullopt},
      {"lunch.shw", std::nullopt, "LUNCH.SHW", std::nullopt, std::nullopt},
      {"../LUNCH.SHW", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"LONGERNAME.SHW", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"schedule.txt", std::nullopt, std::nullopt, "schedule.txt", std::nullopt},
      {"schedule-hall.txt", std::nullopt, std::nullopt, "schedule-hall.txt", std::nullopt},
      {"schedule-../x.txt", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"schedule-.txt", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"hall/..", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(request_message_name(c.text), c.message) << c.text;
    EXPECT_EQ(request_show_file(c.text), c.show) << c.text;
    EXPECT_EQ(request_schedule_file(c.text), c.schedule) << c.text;
    EXPECT_EQ(request_sign_name(c.text), c.sign) << c.text;
  }
}

TEST(ConsoleLogin, FiveFailuresAreFreeThenTheWaitDoublesUpToItsBound) {
  LoginLimits limits;
  double now = 100;
  for (int k = 0; k < free_login_failures - 1; ++k) {
    limits.failed("10.0.0.7", now);
    EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), 0) << k;
  }
  // The failure that brings the count to free_login_failures starts the first wait; the ones
  // before it cost nothing.
  limits.failed("10.0.0.7", now);
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), first_login_wait_seconds);
  EXPECT_EQ(limits.wait_seconds("10.0.0.8", now), 0) << "another address waits for nothing";
  // At exactly the end of the wait the address may try again, but its count is kept, so the next
  // failure doubles the wait instead of starting over.
  now += first_login_wait_seconds;
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), 0);
  limits.failed("10.0.0.7", now);
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), 2 * first_login_wait_seconds);
  limits.failed("10.0.0.7", now);
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), 4 * first_login_wait_seconds);
  // Forty more doublings would go far past the bound, so this fails if the wait is only multiplied
  // and not capped.
  for (int k = 0; k < 40; ++k) limits.failed("10.0.0.7", now);
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), longest_login_wait_seconds);
  // The right password starts the address afresh.
  limits.succeeded("10.0.0.7");
  EXPECT_EQ(limits.wait_seconds("10.0.0.7", now), 0);
  // Failures are forgotten an hour after the last one.
  for (int k = 0; k < free_login_failures; ++k) limits.failed("10.0.0.9", now);
  limits.failed("10.0.0.1", now + login_failures_kept_seconds + 1);
  // The earlier failures of this address are past their keeping time, so this one counts as the
  // first of a new run. Added to the old ones it would exceed the free count and bring a wait.
  limits.failed("10.0.0.9", now + login_failures_kept_seconds + 1);
  EXPECT_EQ(limits.wait_seconds("10.0.0.9", now + login_failures_kept_seconds + 1), 0);
}

TEST(ConsoleSessions, ASessionEndsWhenIdleOrOldAndItsTokenIsItsOwn) {
  SessionStore sessions;
  const std::string a = sessions.open(0);
  const std::string b = sessions.open(0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.size(), 64u);
  ASSERT_NE(sessions.find(a, 10), nullptr);
  const std::string token = sessions.find(a, 10)->token;
  EXPECT_NE(token, sessions.find(b, 10)->token);
  EXPECT_TRUE(token_matches(token, token));
  EXPECT_FALSE(token_matches(token, sessions.find(b, 10)->token));
  EXPECT_FALSE(token_matches(token, ""));
  // Two empty tokens are equal but still do not match, so a missing token cannot pass by meeting
  // another missing one.
  EXPECT_FALSE(token_matches("", ""));
  EXPECT_EQ(sessions.find(std::string(64, '0'), 10), nullptr);
  // Kept alive by use, but never past its longest life.
  double now = 10;
  // Each lookup counts as use and comes one second before the idle limit, so the session stays
  // alive. The last step starts below longest minus idle and adds idle minus one, so now stays
  // short of the longest life.
  while (now < session_longest_seconds - session_idle_seconds) {
    now += session_idle_seconds - 1;
    ASSERT_NE(sessions.find(a, now), nullptr) << now;
  }
  EXPECT_EQ(sessions.find(b, now), nullptr) << "idle too long";
  EXPECT_EQ(sessions.find(a, session_longest_seconds + 1), nullptr);
  const std::string c = sessions.open(0);
  sessions.close(c);
  EXPECT_EQ(sessions.find(c, 1), nullptr);
}

TEST(ConsoleSessions, TheCookieIsHttpOnlyStrictAndSecureUnderTls) {
  EXPECT_EQ(session_cookie_header("abc", false),
            "msgshow_session=abc; Path=/; HttpOnly; SameSite=Strict; Max-Age=43200");
  EXPECT_EQ(session_cookie_header("abc", true),
            "msgshow_session=abc; Path=/; HttpOnly; SameSite=Strict; Max-Age=43200; Secure");
  // An empty id makes the header that ends the session in the browser: Max-Age=0 has it drop the
  // cookie at once.
  EXPECT_EQ(session_cookie_header("", false),
            "msgshow_session=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
}

// Reads in binary mode, so no line ending is translated before the comparison. A file that cannot
// be opened gives an empty string, not an error.
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ConsoleEditor, EverySampleMessageComesBackInTheSameBytes) {
  // Loaded into the editor page and saved again unchanged, a message the
  // editor made keeps its file byte for byte.
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MSGSHOW_TEST_DATA_DIR) / "samples")) {
    const std::string bytes = file_bytes(entry.path());
    Document document;
    decode_message_file(bytes, document);
    const ComposedEdit again = compose_edited_message(edited_message_of(document, "X"));
    // faults[0] in the message is evaluated only when the assertion fails, so an empty list is not
    // indexed.
    ASSERT_TRUE(again.faults.empty()) << entry.path() << ": " << again.faults[0].what;
    EXPECT_EQ(encode_message_file(again.document), bytes) << entry.path();
    ++seen;
  }
  // Without this an empty samples directory would pass with nothing compared.
  EXPECT_GT(seen, 0);
}

TEST(ConsoleEditor, TheFormsLinesComposeAsComposeDoesAndFaultsNameTheirLine) {
  const std::optional<FormFields> form = decode_form(
      "name=hello&font=3&mj=2&mf=15&mb=1&ms=1&lines=4"
      "&kt=ignored&k1=t&t1=Now+serving&j1=4&f1=14&b1=1&s1=2&z1=2&u1=1"
      "&k2=t&t2=%E2%98%83+snow&j2=0&f2=15&b2=1&s2=1&z2=0"
      "&k3=p&n3=0&k4=c");
  ASSERT_TRUE(form);
  EditedMessage message = edited_message_from_form(*form);
  EXPECT_EQ(message.name, "hello");
  ASSERT_EQ(message.lines.size(), 4u);
  const ComposedEdit faulty = compose_edited_message(message);
  ASSERT_EQ(faulty.faults.size(), 2u);
  EXPECT_EQ(faulty.faults[0].line, 2);
  EXPECT_NE(faulty.faults[0].what.find("\xE2\x98\x83"), std::string::npos)
      << "the character is named: " << faulty.faults[0].what;
  EXPECT_EQ(faulty.faults[1].line, 3);

  message.lines[1].text = "42";
  message.lines[2].pause_seconds = 5;
  const ComposedEdit composed = compose_edited_message(message);
  ASSERT_TRUE(composed.faults.empty()) << composed.faults[0].what;
  // The same message written as text. The form's j1=4, f1=14, b1=1, s1=2, z1=2 and u1=1 become
  // "Center-Top Yellow on Blue 75% Double Underline-On". The master's position has its own
  // numbering: mj=2 is Center there, while a line's 2 is Left-Bottom.
  const ComposedMessage by_compose = message_from_text(
      "msgshow message  FONT: ROMAN\n"
      "MASTER: Center White on Blue 100%\n"
      "Center-Top Yellow on Blue 75% Double Underline-On | Now serving\n"
      "Left White on Blue | 42\n"
      "PAUSE 5 SECONDS\n"
      "CLEAR SCREEN\n");
  ASSERT_TRUE(by_compose.faults.empty());
  EXPECT_EQ(encode_message_file(composed.document), encode_message_file(by_compose.document));

  message.lines[0].text = std::string(33, 'x');
  message.lines[1].text = "a\rb";
  const ComposedEdit long_line = compose_edited_message(message);
  ASSERT_FALSE(long_line.faults.empty());
  EXPECT_EQ(long_line.faults[0].line, 2) << "a control character is refused first";
  message.lines[1].text = "ab";
  EXPECT_EQ(compose_edited_message(message).faults.at(0).line, 1);
}

// The form numbers a line's position 0 to 8 and its size 0 to 3; each number
// comes back from the line it gives, and the line's text names it as the
// editor page's choice does.
TEST(ConsoleEditor, EveryPositionAndSizeOfTheFormIsTheLineItNames) {
  // The index is the form's number: three times the side plus the height, so 4 is 3 * 1 + 1,
  // Center and Top.
  const std::string positions[] = {"Left",   "Left-Top",   "Left-Bottom",
                                   "Center", "Center-Top", "Center-Bottom",
                                   "Right",  "Right-Top",  "Right-Bottom"};
  const std::string sizes[] = {"Normal", "Normal-Blink", "Double", "Double-Blink"};
  for (int position = 0; position <= 8; ++position) {
    for (int size = 0; size <= 3; ++size) {
      SCOPED_TRACE(std::to_string(position) + " " + std::to_string(size));
      const std::optional<FormFields> form = decode_form(
          "lines=1&k1=t&t1=A&j1=" + std::to_string(position) + "&z1=" + std::to_string(size));
      ASSERT_TRUE(form);
      const EditedMessage message = edited_message_from_form(*form);
      ASSERT_EQ(message.lines.size(), 1u);
      EXPECT_EQ(position_number(message.lines[0]), position);
      EXPECT_EQ(size_number(message.lines[0]), size);
      const std::string text = edited_message_text(message);
      // Takes the last line of the text. The search starts at size - 2 to step over the closing
      // newline: in "H\nAB\n" it starts at 3, finds the newline at 1 and cuts from 2, giving
      // "AB\n".
      const std::string line = text.substr(text.rfind('\n', text.size() - 2) + 1);
      EXPECT_EQ(line.substr(0, line.find(' ')), positions[position]);
      // The blanks on both sides keep "Double" from matching inside "Double-Blink".
      EXPECT_NE(line.find(" " + sizes[size] + " "), std::string::npos) << line;
    }
  }
}

TEST(ConsoleEditor, LineButtonsInsertDeleteAndMoveLines) {
  EditedMessage message = new_edited_message(Justification::centred, 1, 15, 1, 1);
  const auto texts = [&] {
    std::string out;
    for (const EditedLine& line : message.lines)
      out += line.kind == LineKind::text ? line.text + "," : "P,";
    return out;
  };
  for (const char* text : {"a", "b", "c"}) {
    ASSERT_TRUE(apply_line_action(message, "add"));
    message.lines.back().text = text;
  }
  // Actions count lines from 1 and move a line by trading places with its neighbour: a,b,c with
  // up:3 gives a,c,b.
  EXPECT_TRUE(apply_line_action(message, "up:3"));
  EXPECT_EQ(texts(), "a,c,b,");
  EXPECT_TRUE(apply_line_action(message, "down:1"));
  EXPECT_EQ(texts(), "c,a,b,");
  EXPECT_TRUE(apply_line_action(message, "insert:2"));
  EXPECT_EQ(texts(), "c,,a,b,");
  EXPECT_EQ(message.lines[1].screen_colour, 1) << "a new line takes the master format";
  EXPECT_TRUE(apply_line_action(message, "delete:1"));
  EXPECT_TRUE(apply_line_action(message, "add-pause"));
  EXPECT_EQ(texts(), ",a,b,P,");
  // With four lines the first cannot go up, the fourth cannot go down, and 0 and 5 name no line. A
  // refused action must also leave the lines as they were.
  for (const char* refused : {"up:1", "down:4", "delete:5", "delete:0", "insert:x", "drop:1", ""})
    EXPECT_FALSE(apply_line_action(message, refused)) << refused;
  EXPECT_EQ(texts(), ",a,b,P,");
}

TEST(ConsoleShows, TheShowPageWritesTheBytesF10WritesForTheSameChoices) {
  // Step 1: mark ALPHA and GAMMA; ALPHABETICAL, COUNTED 4 times, a pause of
  // 5 seconds with Lines; F10 on the summary.
  Scenario s(message_files({"ALPHA", "BETA", "GAMMA"}));
  TimedKeys typed{s};
  typed.keys(keys::space, keys::down, keys::down, keys::space, enter);
  typed.keys(f(2), f(3), f(1), f(1), f(1), f(1), enter);
  typed.keys(f(1), f(1), f(1), f(1), f(1), enter, f(3), f(10));
  s.run(start_show_selection);
  ASSERT_TRUE(s.has_file("fileco32.dat"));

  // The form names GAMMA before ALPHA, yet the bytes must be the same, so the order the names
  // arrive in has no effect here.
  const ShowForm form = show_from_form(
      *decode_form("m=GAMMA&m=ALPHA&order=2&mode=3&count=4&hours=0&minutes=0&pause_minutes=0&"
                   "pause_seconds=5&effect=3"));
  ASSERT_TRUE(form.faults.empty()) << form.faults[0];
  EXPECT_EQ(encode_show_file(form.show), s.file("fileco32.dat"));
}

TEST(ConsoleShows, AShowOutsideTheSetUpScreensLimitsIsRefused) {
  const char* refused[] = {
      "order=2&mode=1",                               // no message marked
      "m=A&order=2&mode=2&hours=0&minutes=0",         // TIMED for no time
      "m=A&order=2&mode=3&count=0",                   // COUNTED no times
      "m=A&order=2&mode=3&count=10000",               // more than 9999
      "m=A&order=3&mode=1",                           // no such order
      "m=A&order=2&mode=1&pause_seconds=60",          // seconds 0 to 59
      "m=A&order=2&mode=1&pause_seconds=5&effect=8",  // effects 1 to 7
      "m=..%2FA&order=2&mode=1",                      // not a message name
  };
  // Each body must itself decode, since the optional is read without a check; the refusal then
  // comes from show_from_form. "..%2FA" is decoded to "../A" before the name is judged.
  for (const char* body : refused)
    EXPECT_FALSE(show_from_form(*decode_form(body)).faults.empty()) << body;
  // No pause: no effect, whatever the form said.
  const ShowForm no_pause = show_from_form(*decode_form("m=A&order=1&mode=1&effect=5"));
  EXPECT_TRUE(no_pause.faults.empty());
  EXPECT_EQ(no_pause.show.interval_effect, IntervalEffect::none);
  // Names are padded with blanks to eight characters.
  EXPECT_EQ(no_pause.show.show_names[0], "A       ");
}

}  // namespace
}  // namespace msgshow
