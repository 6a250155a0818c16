#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "services/keys.h"
#include "services/password_hash.h"
#include "shell/configuration.h"
#include "shell/screens.h"
#include "tests/shell_test_support.h"

namespace msgshow {
namespace {

// The expected or actual result of one parse: the five numbers in file order, then the password
// text with its quotes removed.
struct Fields {
  int numbers[5];
  std::string text;
};

// The reader keeps its place between calls, so the five numbers must be taken before the text. A
// DiskError from any field passes through to the caller.
Fields read_fields(std::string content) {
  ConfigurationReader reader(std::move(content));
  Fields fields{};
  for (int& n : fields.numbers) n = reader.next_number();
  fields.text = reader.next_text();
  return fields;
}

TEST(ConfigurationReader, TakesFieldsOnOneLineOrOnLinesOfTheirOwn) {
  struct Case {
    std::string content;
    Fields fields;
  };
  // Commas, line ends and blanks all separate numbers, and empty lines are skipped: "4 5" gives
  // two fields. Blanks before an unquoted text are dropped while those after it stay, so the third
  // case ends in "Two words" and two blanks.
  const Case cases[] = {
      {"2,4,11,1,1,\"none\"\r\n", {{2, 4, 11, 1, 1}, "none"}},
      {"3\r\n0\r\n15\r\n4\r\n2\r\nSECRET\r\n", {{3, 0, 15, 4, 2}, "SECRET"}},
      {"  1 , 2\n\n 3,4 5,  Two words  \n", {{1, 2, 3, 4, 5}, "Two words  "}},
      // A quoted text may hold commas and blanks; the quotes are not part of it.
      {"1,1,1,1,1,\"$a,b c$\",junk\r\n", {{1, 1, 1, 1, 1}, "$a,b c$"}},
      {"1,1,1,1,1,\"\"\r\n", {{1, 1, 1, 1, 1}, ""}},
      // A quoted text without its closing quote ends with its line.
      {"1,1,1,1,1,\"SECRET\r\n", {{1, 1, 1, 1, 1}, "SECRET"}},
      {"1,1,1,1,1,\"SECRET\nmore\"\r\n", {{1, 1, 1, 1, 1}, "SECRET"}},
      {"1,1,1,1,1,\"SECRET", {{1, 1, 1, 1, 1}, "SECRET"}},
      // Blanks before the line end of an unclosed quote are not part of it.
      {"1,1,1,1,1,\"SECRET  \t \r\n", {{1, 1, 1, 1, 1}, "SECRET"}},
      {"1,1,1,1,1,\" A B  ", {{1, 1, 1, 1, 1}, " A B"}},
      {"1,1,1,1,1,\"A B  \"\r\n", {{1, 1, 1, 1, 1}, "A B  "}},
      // Numbers are rounded to whole numbers, halves to the even neighbour.
      {"2.5,3.5,-1.5,+7,0.49,x", {{2, 4, -2, 7, 0}, "x"}},
      // An unquoted text ends at the comma and holds at most 255 characters.
      {"1,1,1,1,1,abc,def", {{1, 1, 1, 1, 1}, "abc"}},
      {"1,1,1,1,1," + std::string(300, 'p'), {{1, 1, 1, 1, 1}, std::string(255, 'p')}},
      {"1,1,1,1,1,none", {{1, 1, 1, 1, 1}, "none"}},
  };
  for (const Case& c : cases) {
    // The content is printed with each mismatch, since the cases have no names of their own.
    const Fields fields = read_fields(c.content);
    EXPECT_TRUE(std::equal(std::begin(fields.numbers), std::end(fields.numbers),
                           std::begin(c.fields.numbers)))
        << c.content;
    EXPECT_EQ(fields.text, c.fields.text) << c.content;
  }
}

TEST(ConfigurationReader, MissingFieldsAndNonNumbersAreFailures) {
  // A text that is missing or empty without quotes is a failure, although a quoted empty one is
  // accepted. Numbers must fit 16 signed bits, so -32769 is just too low, and exponents, inf and
  // nan are refused even where a standard conversion would take them.
  for (std::string_view content :
       {"", "2,4,11,1,1", "2,4,11,1,1,\r\n", "2,4,x,1,1,none", "2,4,,1,1,none", "2,4,1e2,1,1,none",
        "2,4,99999,1,1,none", "2,4,-32769,1,1,none",
        // Far beyond any whole number: refused, never converted.
        "2,4,123456789012345678901234567890,1,1,none", "2,4,-9223372036854775808.5,1,1,none",
        "2,4,inf,1,1,none", "2,4,nan,1,1,none", "2,3333333333333333333334,14,1,1,none"}) {
    EXPECT_THROW(read_fields(std::string(content)), DiskError) << content;
  }
}

TEST(ConfigurationReader, FailuresNameTheFieldButNeverItsContent) {
  // Fields are counted from 1 in file order. A password that has slipped into a number's place
  // must not reach the message, and neither may the digits of an oversized number.
  const std::pair<std::string, std::string> cases[] = {
      {"2,4,SECRET,1,1,none", "field 3"},
      {"2,4,11,1,SECRET99,none", "field 5"},
      {"2,4,1111111111111SECRET,1,1,none", "field 3"},
      {"2,4,99999999999999999999,1,1,none", "field 3"},
  };
  for (const auto& [content, field] : cases) {
    try {
      read_fields(content);
      // Reached when nothing was thrown. It records the failure and lets the remaining cases run.
      ADD_FAILURE() << content;
    } catch (const DiskError& failure) {
      EXPECT_NE(failure.message.find(field), std::string::npos) << failure.message;
      EXPECT_EQ(failure.message.find("SECRET"), std::string::npos) << failure.message;
      EXPECT_EQ(failure.message.find("9999"), std::string::npos) << failure.message;
    }
  }
}

// Only a password that the password box can take and check quickly is
// accepted: any other would make a show that nothing ends.
TEST(ShowPassword, APasswordNoShowCouldBeEndedWithIsRefusedByItsField) {
  // A genuine hash supplies the tails of the two altered ones below, so these differ from a valid
  // hash in their cost settings and not in their form.
  const std::string hash = hash_password("SECRET");
  // Argon2 counts memory in KiB, so 4194304 asks for 4 GiB for a single check. The tail from ",t="
  // on is kept.
  const std::string costly = "$argon2id$v=19$m=4194304" + hash.substr(hash.find(",t="));
  // Here the memory is 64 MiB but the check would make 200 passes. The tail from ",p=" on is kept.
  const std::string slow = "$argon2id$v=19$m=65536,t=200" + hash.substr(hash.find(",p="));
  // The list covers control characters, bytes beyond ASCII, the delete character, both excessive
  // costs, a text that merely begins like a hash, and a hash with text after it. Quoted, unquoted
  // and unclosed fields are all checked in the same way.
  const std::string refused[] = {
      "\"SEC\tRET\"",     "\"SECR\xe4T\"",     "SECR\x7fT",
      "SEC\x01RET",       "\"SEC\x01RET",      "\"" + costly + "\"",
      "\"" + slow + "\"", "\"$argon2SECRET\"", "\"" + hash + "SECRET\"",
  };
  for (const std::string& password : refused) {
    try {
      show_password_of("2,4,11,1,1," + password + "\r\n");
      ADD_FAILURE() << password;
    } catch (const DiskError& failure) {
      // The password is the sixth field. The message has to name it while showing neither a piece
      // of the password nor the start of a hash.
      EXPECT_NE(failure.message.find("field 6"), std::string::npos) << failure.message;
      EXPECT_EQ(failure.message.find("SEC"), std::string::npos) << failure.message;
      EXPECT_EQ(failure.message.find("$argon2"), std::string::npos) << failure.message;
    }
  }
  // Accepted passwords come back as they stand: plain text is neither put in capitals nor hashed,
  // and blank and tilde, the two ends of printable ASCII, are allowed. The word none gives an
  // empty string.
  const std::pair<std::string, std::string> taken[] = {
      {"none", ""}, {"secret", "secret"}, {"\"~ A!\"", "~ A!"}, {"\"" + hash + "\"", hash}};
  for (const auto& [field, password] : taken)
    EXPECT_EQ(show_password_of("2,4,11,1,1," + field + "\r\n"), password) << field;
}

TEST(MasterDefaults, AreTheFirstFiveValuesAsTheyStand) {
  Scenario s({{"config32.dat", config_file(3, 1, 14, 2, 4, "none")}});
  const MasterDefaults d = read_master_defaults(s.program().files);
  EXPECT_EQ(d.justify, Justification::right);
  EXPECT_EQ((std::array<int, 4>{d.screen_colour, d.text_colour, d.speed, d.font}),
            (std::array{1, 14, 2, 4}));
  Scenario empty;
  EXPECT_THROW(read_master_defaults(empty.program().files), DiskError);
}

// A colour number outside 0 to 15 is read as the nearest colour, and a
// justification outside 1 to 3 as the nearest one; the speed and the font are
// left for their users to bring into range.
TEST(MasterDefaults, ColoursOutsideTheirRangeAreReadAsTheNearest) {
  Scenario s({{"config32.dat", config_file(7, -3, 22, 0, 9, "none")}});
  const MasterDefaults d = read_master_defaults(s.program().files);
  EXPECT_EQ(d.screen_colour, colours::black);
  EXPECT_EQ(d.text_colour, colours::white);
  EXPECT_EQ(d.justify, Justification::right);
  EXPECT_EQ((std::array{d.speed, d.font}), (std::array{0, 9}));
}

TEST(ReadConfiguration, OnlyTheExactLowerCaseNoneMeansNoPassword) {
  const std::string hash = hash_password("SECRET");
  // Other spellings count as real passwords, and so does none with a trailing blank, because
  // blanks after an unquoted text belong to it.
  const std::pair<std::string, std::string> cases[] = {
      {"none", ""}, {"None", "None"}, {"NONE", "NONE"}, {"none ", "none "}, {hash, hash}};
  for (const auto& [field, password] : cases) {
    Scenario s(with_configuration(field));
    read_configuration(s.program());
    EXPECT_EQ(s.state().shell.show_password, password) << field;
    // A readable file must not bring up the form.
    EXPECT_TRUE(s.platform().command_lines().empty()) << field;
  }
}

// The set-up form, run with its defaults: Enter writes the file.
TEST(ReadConfiguration, UnreadableFileRunsTheFormAndTheWrittenFileReadsBack) {
  struct Case {
    const char* name;
    FileList files;
    std::string written;  // the form keeps the values it could read
  };
  // Fields are kept or replaced one by one: "3,four,11" keeps 3 and 11 and puts the default 1
  // between them. An unacceptable password is dropped and the numbers before it survive.
  const Case cases[] = {
      {"missing", {}, "2,1,14,1,1,\"none\"\r\n"},
      {"five fields", {{"config32.dat", "2,4,11,1,1\r\n"}}, "2,4,11,1,1,\"none\"\r\n"},
      {"not a number", {{"config32.dat", "3,four,11,1,1,none\r\n"}}, "3,1,14,1,1,\"none\"\r\n"},
      // A password no show could be ended with is not written back.
      {"a password no key can type",
       {{"config32.dat", "2,4,11,1,1,\"A\tB\"\r\n"}},
       "2,4,11,1,1,\"none\"\r\n"},
      {"a damaged hash",
       {{"config32.dat", "2,4,11,1,1,\"$argon2id$v=19$m=4194304\"\r\n"}},
       "2,4,11,1,1,\"none\"\r\n"},
  };
  for (const auto& [name, files, written] : cases) {
    Scenario s(files);
    // One Enter is enough for one form run. The file it writes must be readable at once, or a
    // second run would find no key.
    s.keys(keys::enter);
    read_configuration(s.program());
    EXPECT_EQ(s.platform().command_lines(), std::vector<std::string>{"setup32.exe"}) << name;
    EXPECT_EQ(s.file("config32.dat"), written) << name;
    EXPECT_EQ(s.state().shell.show_password, "") << name;
    // The file holds the password or its hash, so it has to end up readable and writable by its
    // owner alone, with no other permission bit set.
    const auto permissions = std::filesystem::status(s.folder() / "config32.dat").permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << name;
  }
}

TEST(ReadConfiguration, PasswordTypedInTheFormIsStoredHashedAndMatchesInCapitals) {
  // There is no file, so the read starts the form. The password typed there then comes back
  // through the file rather than directly from the form.
  Scenario s;
  for (int i = 0; i < 5; ++i) s.keys(keys::down);
  s.keys("s", "e", "c", "r", "e", "t", keys::enter);
  read_configuration(s.program());
  const std::string& stored = s.state().shell.show_password;
  EXPECT_TRUE(is_password_hash(stored)) << stored;
  // Neither the typed letters nor their capitals may stand in the file.
  EXPECT_EQ(s.file("config32.dat").find("secret"), std::string::npos);
  EXPECT_EQ(s.file("config32.dat").find("SECRET"), std::string::npos);
  EXPECT_TRUE(password_matches(stored, "SECRET"));
  EXPECT_FALSE(password_matches(stored, "SECRE"));
}

// The form runs again while the file stays unreadable, but not for ever.
TEST(ReadConfiguration, GivesUpAfterThreeFormRunsWithoutAReadableFile) {
  Scenario s;
  // One Esc for each permitted run. Each leaves the form without a file, so the next attempt fails
  // as well.
  s.keys(keys::escape, keys::escape, keys::escape);
  try {
    read_configuration(s.program());
    // Ends the test here if the read returns, so the count of form runs below is checked only
    // after a proper failure.
    FAIL() << "no configuration, yet the read went on";
  } catch (const DiskError& error) {
    EXPECT_NE(error.message.find("config32.dat"), std::string::npos) << error.message;
  }
  EXPECT_EQ(s.platform().command_lines().size(), 3u);

  // A file that becomes readable on the third run is taken.
  Scenario third;
  // The third run is still followed by another read: Enter saves the defaults and the call returns
  // normally, with the same count of three.
  third.keys(keys::escape, keys::escape, keys::enter);
  read_configuration(third.program());
  EXPECT_EQ(third.platform().command_lines().size(), 3u);
}

TEST(ReadConfiguration, MainMenuEntryWithoutConfigurationShowsTheFormFirst) {
  Scenario s;
  // No keys are queued for the menu itself, so the time limit is what ends the run, with -1 as its
  // result.
  s.platform().set_time_limit(0.05);
  s.keys(keys::right);  // Justification: Center becomes Right
  s.keys(keys::enter);
  EXPECT_EQ(s.run(enter_main_menu), -1);
  // The order matters: the form has to finish and leave a readable file before the menu's picture
  // is started.
  const std::vector<std::string> started = {"setup32.exe", "vgaint32.exe /vga /w00 /dis"};
  EXPECT_EQ(s.platform().command_lines(), started);
  EXPECT_EQ(s.file("config32.dat"), "3,1,14,1,1,\"none\"\r\n");
}

}  // namespace
}  // namespace msgshow
