/*
 * Tests for the save-file layer. writeSaveFile replaces a file through a ".tmp" sibling and keeps
 * the old contents whenever the write cannot finish. readSaveFile reports missing and unreadable
 * files and never reads past its capacity, and dataFilePath refuses paths that do not fit. A
 * shared data folder sends player files to a per-user folder under XDG_DATA_HOME. Every test works
 * inside the PlayerDataTest folder, which path() and readBytes() address.
 */
#include "player/player_test_dir.h"
#include "player/savefile.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;

using SaveFileTest = PlayerDataTest;

TEST_F(SaveFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    // The old file is longer than the new one, so leftover 0xAA bytes would show if the
    // replacement kept the old length.
    writeBytes("f.dat", Bytes(600, 0xAA));
    Bytes fresh = noiseBytes(100, 7);
    ASSERT_TRUE(writeSaveFile(path("f.dat").c_str(), fresh.data(), (long)fresh.size()));
    EXPECT_EQ(readBytes("f.dat"), fresh);
    // No temporary file is left behind after a successful write.
    EXPECT_FALSE(exists("f.dat.tmp"));
}

TEST_F(SaveFileTest, ReadReportsMissingAndStopsAtCapacity) {
    uint8_t buffer[8];
    // Status codes come back in place of a length, and a missing file is told apart from a folder
    // standing in its place.
    EXPECT_EQ(readSaveFile(path("none.dat").c_str(), buffer, sizeof buffer), SAVE_FILE_MISSING);
    fs::create_directory(path("folder.dat"));
    EXPECT_EQ(readSaveFile(path("folder.dat").c_str(), buffer, sizeof buffer), SAVE_FILE_UNREADABLE);
    writeBytes("long.dat", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // A 10-byte file read into 8 bytes of room returns 8 and bytes 1..8; a 3-byte file returns its
    // own length, 3.
    ASSERT_EQ(readSaveFile(path("long.dat").c_str(), buffer, 8), 8);
    EXPECT_EQ(buffer[7], 8);
    writeBytes("short.dat", Bytes{9, 8, 7});
    EXPECT_EQ(readSaveFile(path("short.dat").c_str(), buffer, 8), 3);
}

TEST_F(SaveFileTest, FailedWritesKeepTheOldFile) {
    Bytes old = noiseBytes(320, 3);
    writeBytes("f.dat", old);
    Bytes fresh(320, 0x55);

    // Something standing where the temporary file goes.
    fs::create_directory(path("f.dat.tmp"));
    // The folder blocks the temporary file, so the write fails and the real file keeps its old
    // bytes.
    EXPECT_FALSE(writeSaveFile(path("f.dat").c_str(), fresh.data(), (long)fresh.size()));
    EXPECT_EQ(readBytes("f.dat"), old);
    fs::remove(path("f.dat.tmp"));

    // A disk that fills up part-way through: the file-size limit makes the
    // write come up short.
    rlimit saved;
    // The soft limit drops to 100 bytes while the hard limit is kept, so it can be raised again.
    // SIGXFSZ is ignored, so going past the limit makes the write come up short instead of killing
    // the test process.
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = writeSaveFile(path("f.dat").c_str(), fresh.data(), (long)fresh.size());
    // The limit and the handler are put back before any check runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes("f.dat"), old);
    // The partly written temporary file is removed as well.
    EXPECT_FALSE(exists("f.dat.tmp"));
}

TEST_F(SaveFileTest, PathsThatDoNotFitAreRefused) {
    // 18 bytes hold 17 characters plus the terminator. "/tmp/a/riders.dat" is exactly 17 and fits;
    // "/tmp/a/settings.dat" is 19, so it is refused and the buffer is left empty.
    char path[18];
    snprintf(dataFolder, sizeof dataFolder, "/tmp/a/");
    EXPECT_TRUE(dataFilePath(path, sizeof path, "riders.dat"));
    EXPECT_STREQ(path, "/tmp/a/riders.dat");
    EXPECT_FALSE(dataFilePath(path, sizeof path, "settings.dat"));
    EXPECT_STREQ(path, "");
}

// The package's data folder is never written, even by a user who could:
// the player's files go to the per-user folder, starting from the data
// folder's copies, which stay as they were.
TEST_F(SaveFileTest, ASharedDataFolderKeepsPlayerFilesPerUser) {
    // XDG_DATA_HOME is saved and pointed inside the test folder, so the per-user folder is made
    // there; the old value is restored at the end.
    const char* oldXdg = getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", (dir.base() + "xdg").c_str(), 1);
    Bytes shipped = noiseBytes(40, 5);
    writeBytes("riders.dat", shipped);
    char riders[512];
    // While the data folder is not shared, player files live in the data folder itself.
    EXPECT_STREQ(playerFolder(), dataFolder);

    dataFolderIsShared = true;
    std::string perUser = dir.base() + "xdg/kelvarostrindamuxelor/";
    EXPECT_EQ(std::string(playerFolder()), perUser);
    ASSERT_TRUE(dataFilePath(riders, sizeof riders, "riders.dat"));
    EXPECT_EQ(std::string(riders), perUser + "riders.dat");
    uint8_t copied[64];
    // Reading through the per-user path yields the bytes of the data folder's copy.
    EXPECT_EQ(readSaveFile(riders, copied, sizeof copied), (long)shipped.size());
    EXPECT_EQ(Bytes(copied, copied + shipped.size()), shipped);
    Bytes fresh(40, 0x33);
    ASSERT_TRUE(writeSaveFile(riders, fresh.data(), (long)fresh.size()));
    // The write lands in the per-user copy; the data folder's riders.dat still holds the shipped
    // bytes.
    EXPECT_EQ(readBytes("riders.dat"), shipped);

    // Clearing the flag sends playerFolder back to the data folder.
    dataFolderIsShared = false;
    EXPECT_STREQ(playerFolder(), dataFolder);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}
