#include "runfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names in folder, so that a test sees any temporary file left behind.
std::string Listing(const fs::path& folder) {
    std::string names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names += entry.path().filename().string() + "\n";
    }
    return names;
}

class AtomicWrite : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) /
                  ("matrixgame_files_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_F(AtomicWrite, WritesAndReplacesAWholeFile) {
    const fs::path path = folder_ / "run.csv";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "second, longer\n", error)) << error;
    EXPECT_EQ(Content(path), "second, longer\n");
    EXPECT_EQ(Listing(folder_), "run.csv\n");
    // Readable by others as a file made by the shell would be (umask 022 here).
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileAtomically(path, "", error)) << error;
    umask(mask);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// A folder of the same name stays as it was, with what it holds.
TEST_F(AtomicWrite, FolderInTheWayLeavesNothingBehind) {
    fs::create_directory(folder_ / "run.svg");
    std::ofstream(folder_ / "run.svg" / "inside") << "kept";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder_ / "run.svg", "<svg/>", error));
    EXPECT_EQ(error, std::strerror(EISDIR));
    EXPECT_EQ(Listing(folder_), "run.svg\n");
    EXPECT_EQ(Content(folder_ / "run.svg" / "inside"), "kept");
}

TEST_F(AtomicWrite, MissingFolder) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder_ / "no such folder" / "run.csv", "x", error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_EQ(Listing(folder_), "");
}

// Runs check in a child process without the powers of root, which writes into any folder.
// Returns whether check held.
bool HoldsWithoutRoot(const std::function<bool()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    const pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        _exit(setgid(nobody) == 0 && setuid(nobody) == 0 && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(AtomicWrite, ReadOnlyFolderKeepsItsFile) {
    std::ofstream(folder_ / "run.csv") << "old";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    const fs::path path = folder_ / "run.csv";
    EXPECT_TRUE(HoldsWithoutRoot([&] {
        std::string error;
        return !WriteFileAtomically(path, "new", error) && error == std::strerror(EACCES);
    }));
    EXPECT_EQ(Listing(folder_), "run.csv\n");
    EXPECT_EQ(Content(path), "old");
}

} // namespace
