/*
 * Runs prepare_working_folder on real folders under a temporary one and looks at what is on disk
 * afterwards. The fixture lays out the samples, and each test differs in what stands at the target
 * beforehand: nothing, the operator's own file, or a plain file in the way.
 */
#include "services/files/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "services/files/files.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A file that can't be opened reads as empty, so a match with non-empty text also proves that it
// exists.
std::string content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A samples folder with two messages and a file that is not one.
struct WorkingFolder : ::testing::Test {
  // Members are initialised in this order, and both paths below are built from top, so it must
  // stay first.
  TemporaryFolder top;
  fs::path samples = top.path() / "samples";
  // Neither home nor msgshow exists yet, so the missing parent has to be made as well.
  fs::path folder = top.path() / "home" / "msgshow";
  void SetUp() override {
    fs::create_directory(samples);
    put(samples / "WELCOME.M32", "welcome");
    put(samples / "PRICES.M32", "prices");
    put(samples / "notes.txt", "not a message");
  }
};

TEST_F(WorkingFolder, AMissingFolderIsMadeAndGivenTheSamples) {
  prepare_working_folder(folder, samples);
  EXPECT_EQ(content(folder / "WELCOME.M32"), "welcome");
  EXPECT_EQ(content(folder / "PRICES.M32"), "prices");
  EXPECT_FALSE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / samples_seeded_marker));
}

TEST_F(WorkingFolder, SamplesComeOnceAndNeverReplaceTheOperatorsFiles) {
  fs::create_directories(folder);
  put(folder / "welcome.m32", "mine");  // the same message under another case
  prepare_working_folder(folder, samples);
  EXPECT_EQ(content(folder / "welcome.m32"), "mine");
  EXPECT_FALSE(fs::exists(folder / "WELCOME.M32"));
  EXPECT_EQ(content(folder / "PRICES.M32"), "prices");

  fs::remove(folder / "PRICES.M32");  // deleted by the operator
  // The samples folder still holds PRICES.M32, so only the earlier seeding can keep it from coming
  // back.
  prepare_working_folder(folder, samples);
  EXPECT_FALSE(fs::exists(folder / "PRICES.M32"));
}

TEST_F(WorkingFolder, WithoutSamplesTheFolderIsStillMade) {
  prepare_working_folder(folder, top.path() / "no-such-folder");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(WorkingFolder, AFileInTheWayIsADiskError) {
  put(top.path() / "taken", "");
  EXPECT_THROW(prepare_working_folder(top.path() / "taken", samples), DiskError);
  // Here the plain file is a parent of the target, so the folder can't be created beneath it.
  EXPECT_THROW(prepare_working_folder(top.path() / "taken" / "below", samples), DiskError);
}

}  // namespace
}  // namespace msgshow
