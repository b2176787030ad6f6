// What the program's --record says and does for options it cannot take and
// files it cannot write: one sentence, the status that tells a bad option (2)
// from a failed write (1), and no file left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "recorded_run.h"

namespace {

struct BadInput {
  const char* Name;
  // The arguments after --record FILE; FILE is "run.webp" in a folder of its
  // own, unless the case names another.
  std::vector<std::string> Options;
  int Status;
  const char* Says;
  ProgramLimits Limits{};
  // Where the file goes, relative to the case's folder ("" for the folder itself).
  const char* File = "run.webp";
  bool ReadOnlyFolder = false;
};

std::string MakeFolder() {
  std::string folder = ::testing::TempDir() + "quorvant-record-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return {};
  return folder;
}

TEST(RecordBadInput, SaysOneSentenceEndsWithItsStatusAndLeavesNoFile) {
  const std::vector<BadInput> cases = {
      {"a size below the window's smallest",
       {"--size", "10x10"},
       2,
       "--size 10x10 is smaller than the window's smallest client area, 604x532."},
      {"a size beyond the largest",
       {"--size", "99999x99999"},
       2,
       "--size 99999x99999 is larger than the largest recording, 3840x2160."},
      {"a size that is no size",
       {"--size", "abc"},
       2,
       "--size takes WIDTHxHEIGHT in pixels, such as 1280x800, not 'abc'."},
      {"speed 0", {"--speed", "0"}, 2, "--speed takes a whole number from 1 to 20, not '0'."},
      {"speed 21", {"--speed", "21"}, 2, "--speed takes a whole number from 1 to 20, not '21'."},
      {"a folder as the file", {}, 1, "Is a directory.", {}, ""},
      {"a read-only folder",
       {},
       1,
       "Permission denied.",
       {.FileSize = std::nullopt, .Unprivileged = true, .Environment = {}},
       "run.webp",
       true},
      {"a disk that fills up",
       {},
       1,
       "File too large.",
       {.FileSize = 4096, .Unprivileged = false, .Environment = {}}},
  };
  for (const BadInput& bad : cases) {
    SCOPED_TRACE(bad.Name);
    const std::string folder = MakeFolder();
    ASSERT_FALSE(folder.empty());
    if (bad.ReadOnlyFolder) chmod(folder.c_str(), 0555);
    const std::string file = std::string(bad.File).empty() ? folder : folder + "/" + bad.File;
    std::vector<std::string> arguments = {"--record", file};
    arguments.insert(arguments.end(), bad.Options.begin(), bad.Options.end());

    const ProgramResult result = RunProgram(arguments, bad.Limits);

    EXPECT_EQ(result.Status, bad.Status);
    // One line, after the program's name, ending with what the case says.
    EXPECT_EQ(result.Errors.rfind("quorvant: ", 0), 0u) << result.Errors;
    EXPECT_EQ(result.Errors.find('\n'), result.Errors.size() - 1) << result.Errors;
    EXPECT_NE(result.Errors.find(std::string(bad.Says) + "\n"), std::string::npos) << result.Errors;
    EXPECT_TRUE(FolderEntries(folder).empty());
    rmdir(folder.c_str());
  }
}

}  // namespace
