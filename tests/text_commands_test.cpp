// `msgshow text` and `msgshow compose` on files in a folder: what they print,
// what they write, and that a fault or a read-only file leaves every file as
// it was.

#include "messages/text_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "messages/message_text.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

const std::string now_serving =
    "msgshow message  FONT: HELV\nMASTER: Center\n| Now serving\n| 42\n";
const std::string bad_text =
    "msgshow message  FONT: HELV\nMASTER: Center\n| Now serving\nCentre | 43\n"
    "| " +
    std::string(40, 'x') + "\n";

// A stream that never ends: comment lines for ever, counting what is taken.
class EndlessText : public std::streambuf {
 public:
  size_t taken() const { return taken_; }

 protected:
  // The stream calls this whenever its buffer is used up. It hands out the same piece again and
  // never reports an end, so only the reader's own limit stops the read. taken_ counts whole
  // pieces, including bytes handed out but not yet consumed.
  int_type underflow() override {
    taken_ += piece_.size();
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
    return traits_type::to_int_type(piece_[0]);
  }

 private:
  std::string piece_ = "# a comment line of a script that never stops writing\n";
  size_t taken_ = 0;
};

struct Outcome {
  int status;
  std::string out;
  std::string errors;
};

// Each test gets a fresh folder and calls the command inside the test process, with string streams
// for standard input, output and errors. names() lists the whole folder, so a test also notices
// files that should not have been written.
class TextCommands : public ::testing::Test {
 protected:
  Outcome run(std::vector<std::string> arguments, const std::string& input = {}) {
    std::istringstream in(input);
    return run(arguments, in);
  }
  Outcome run(std::vector<std::string> arguments, std::istream& in) {
    std::ostringstream out, errors;
    const int status = run_message_text_command(arguments, in, out, errors);
    return {status, out.str(), errors.str()};
  }
  std::string at(const std::string& name) const { return (folder.path() / name).string(); }
  std::string file(const std::string& name) const {
    // Binary mode and the unformatted iterator keep every byte, line ends included, for exact
    // comparison. A file that cannot be opened reads as an empty string.
    std::ifstream in(folder.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a command reads it.
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      found.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order. Sorting by bytes puts capitals first, so "NOW.M32"
    // comes before "now.txt".
    std::sort(found.begin(), found.end());
    return found;
  }

  TemporaryFolder folder;
};

TEST_F(TextCommands, ComposeFromStandardInputOrAFileAndTextPrintsItBack) {
  const Outcome composed = run({"compose", at("NOW.M32")}, now_serving);
  EXPECT_EQ(composed.status, 0) << composed.errors;
  const Outcome shown = run({"text", at("NOW.M32")});
  EXPECT_EQ(shown.status, 0) << shown.errors;

  put("now.txt", shown.out);
  // This run gets empty standard input, so the text can only come from the file named last. Equal
  // bytes in the two messages then show that the printed text carries all that the first one was
  // composed from.
  EXPECT_EQ(run({"compose", at("AGAIN.M32"), at("now.txt")}).status, 0);
  EXPECT_EQ(file("AGAIN.M32"), file("NOW.M32"));
  EXPECT_EQ(run({"text", at("again.m32")}).out, shown.out);  // names match in any case
  EXPECT_EQ(names(), (std::vector<std::string>{"AGAIN.M32", "NOW.M32", "now.txt"}));
}

TEST_F(TextCommands, FaultsAndReadOnlyFilesLeaveEveryFileAsItWas) {
  put("NOW.M32", "the message before");
  const Outcome faulty = run({"compose", at("NOW.M32")}, bad_text);
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.errors,
            "msgshow: line 4: unknown word \"Centre\"\n"
            "msgshow: line 5: the text is 40 characters; a line holds 32\n");
  const Outcome faulty_file = run({"compose", at("NEW.M32"), at("NOW.M32")});
  EXPECT_EQ(faulty_file.status, 1);
  EXPECT_EQ(faulty_file.errors.rfind("msgshow: " + at("NOW.M32") + " line 1: ", 0), 0u)
      << faulty_file.errors;

  // permissions() replaces the whole mode by default, so this takes the write bit away. The folder
  // can still be removed afterwards, as deleting a file needs write permission on its folder, not
  // on the file.
  fs::permissions(folder.path() / "NOW.M32", fs::perms::owner_read | fs::perms::group_read);
  const Outcome read_only = run({"compose", at("NOW.M32")}, now_serving);
  EXPECT_EQ(read_only.status, 1);
  EXPECT_NE(read_only.errors.find("read-only"), std::string::npos) << read_only.errors;

  EXPECT_EQ(file("NOW.M32"), "the message before");
  EXPECT_EQ(names(), (std::vector<std::string>{"NOW.M32"}));
}

// Reading stops at the most a message's text can hold: an endless input is
// refused with one line after a bounded read, and no file is written.
TEST_F(TextCommands, ATextLongerThanAnyMessageIsRefusedAfterABoundedRead) {
  EndlessText endless;
  std::istream in(&endless);
  const Outcome endless_run = run({"compose", at("NOW.M32")}, in);
  EXPECT_EQ(endless_run.status, 1);
  EXPECT_EQ(endless_run.errors, "msgshow: the text is longer than a message's text can be (" +
                                    std::to_string(largest_message_text_bytes) + " bytes)\n");
  // The reader must go past the bound to know that the text is too long; the 128 KiB allowed
  // beyond it leaves room for reading in blocks.
  EXPECT_GT(endless.taken(), largest_message_text_bytes);
  EXPECT_LT(endless.taken(), largest_message_text_bytes + 128 * 1024);

  // The same endless input by file name. A device has no length to ask for in advance, so the
  // bound must hold while reading.
  const Outcome zeros = run({"compose", at("NOW.M32"), "/dev/zero"});
  EXPECT_EQ(zeros.status, 1);
  EXPECT_EQ(zeros.errors, "msgshow: /dev/zero: the text is longer than a message's text can be (" +
                              std::to_string(largest_message_text_bytes) + " bytes)\n");
  EXPECT_EQ(names(), std::vector<std::string>{});

  // At the bound the text is read and judged as a text; one byte more is not.
  std::string longest = now_serving;
  // Newlines pad the script to exactly the bound and leave it valid, so the next run, one newline
  // longer, differs in length alone.
  longest.resize(largest_message_text_bytes, '\n');
  EXPECT_EQ(run({"compose", at("NOW.M32")}, longest).status, 0);
  const Outcome over = run({"compose", at("NEW.M32")}, longest + "\n");
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.errors.find("longer than a message's text"), std::string::npos) << over.errors;
  EXPECT_EQ(names(), std::vector<std::string>{"NOW.M32"});
}

TEST_F(TextCommands, AMessageThatWouldNotChangeIsLeftUntouched) {
  ASSERT_EQ(run({"compose", at("NOW.M32")}, now_serving).status, 0);
  // A day back is far from the time of any write made during the test, so an unchanged time means
  // the file was not even rewritten with equal bytes.
  const fs::file_time_type long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(folder.path() / "NOW.M32", long_ago);

  EXPECT_EQ(run({"compose", at("NOW.M32")}, now_serving).status, 0);
  EXPECT_EQ(fs::last_write_time(folder.path() / "NOW.M32"), long_ago);

  const std::string before = file("NOW.M32");
  // The counterpart: one more line changes the message, and both the time and the bytes must show
  // it.
  EXPECT_EQ(run({"compose", at("NOW.M32")}, now_serving + "| 43\n").status, 0);
  EXPECT_NE(fs::last_write_time(folder.path() / "NOW.M32"), long_ago);
  EXPECT_NE(file("NOW.M32"), before);
}

TEST_F(TextCommands, WrongCommandLinesAndUnreadableMessagesSayWhy) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  };
  put("BROKEN.M32", " 9 \r\n");
  // Status 2 goes with a wrong number of arguments, status 1 with a file that is named but cannot
  // be used.
  const Case cases[] = {
      {{"text"}, 2, "text needs one message file"},
      {{"text", at("A.M32"), at("B.M32")}, 2, "text needs one message file"},
      {{"compose"}, 2, "compose needs a message file"},
      {{"text", at("NOW.txt")}, 1, "not a message file name"},
      {{"compose", at("TOO-LONG1.M32")}, 1, "not a message file name"},
      {{"text", at("GONE.M32")}, 1, "GONE.M32"},
      {{"text", at("BROKEN.M32")}, 1, "BROKEN.M32"},
      {{"compose", at("NEW.M32"), at("gone.txt")}, 1, "cannot read"},
  };
  for (const Case& c : cases) {
    // Every case gets a valid script as input, so a compose that fails does so because of its
    // arguments and not its text.
    const Outcome r = run(c.arguments, now_serving);
    EXPECT_EQ(r.status, c.status) << c.arguments.back();
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"BROKEN.M32"}));
}

}  // namespace
}  // namespace msgshow
