/*
 * Decides where player files live, and reads and writes them. playerFolder caches its choice,
 * keyed on the text of dataFolder and on dataFolderIsShared, and makes the choice again when
 * either changes. It falls back to a per-user folder when the data folder is shared or refuses
 * writes. dataFilePath joins that folder with a file name, and in the per-user folder it first
 * seeds a missing file from the data folder's copy. writeSaveFile writes to the path plus ".tmp",
 * flushes it and renames it over the path. readSaveFile reads up to a given capacity and retries
 * interrupted reads.
 */
#include "player/savefile.h"
#include "shell/log.h"
#include "shell/loop.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char TEMP_SUFFIX[] = ".tmp";
static const char USER_FOLDER_NAME[] = "kelvarostrindamuxelor/";
// A starting copy is made only when the data folder's file is smaller than this.
static const long LARGEST_STARTING_COPY = 1 << 20; // far above any player file

bool dataFolderIsShared;

// Its first byte is 1, not 0, so the first strcmp in playerFolder sees a difference from an
// ordinary dataFolder and makes a choice.
static char chosenFor[256] = {1}; // the data folder the choice was made for
static bool chosenShared;         // and whether it was shared then
static char chosenFolder[512];

// mkdir -p; true when the folder exists afterwards.
static bool makeFolders(const char* folder) {
    char path[512];
    snprintf(path, sizeof path, "%s", folder);
    // The loop starts past the first character, so a leading '/' does not produce an empty name.
    // It makes each prefix in turn and ignores errors; only the final stat decides the result.
    for (char* p = path + 1; *p; p++) {
        if (*p != '/') continue;
        *p = 0;
        mkdir(path, 0755);
        *p = '/';
    }
    mkdir(path, 0755);
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// $XDG_DATA_HOME, or ~/.local/share when unset or not absolute.
static bool userFolder(char* out, int size) {
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    int needed;
    // For example, XDG_DATA_HOME=/d gives "/d/" followed by the folder name. Because that name
    // ends in '/', the result ends in '/'. A result of size or more means the text was cut, which
    // counts as failure.
    if (xdg && xdg[0] == '/') needed = snprintf(out, size, "%s/%s", xdg, USER_FOLDER_NAME);
    else if (home && home[0]) needed = snprintf(out, size, "%s/.local/share/%s", home, USER_FOLDER_NAME);
    else return false;
    return needed > 0 && needed < size;
}

static void choosePlayerFolder() {
    // The inputs are recorded before anything can fail, so a failed fallback is not retried on
    // every call. chosenFolder starts as the data folder.
    snprintf(chosenFor, sizeof chosenFor, "%s", dataFolder);
    chosenShared = dataFolderIsShared;
    snprintf(chosenFolder, sizeof chosenFolder, "%s", dataFolder);
    const char* probe = dataFolder[0] ? dataFolder : ".";
    // Only a folder that is there but closed to us: a missing one stays a
    // failed save, not a reason to write somewhere else.
    if (!dataFolderIsShared && (access(probe, W_OK) == 0 || (errno != EACCES && errno != EROFS && errno != EPERM)))
        return;
    char user[512];
    // On failure chosenFolder stays the data folder, and saves there fail as they would have.
    if (!userFolder(user, sizeof user) || !makeFolders(user)) {
        fprintf(stderr, "The data folder %s cannot be written, nor a per-user folder made\n", probe);
        logAt(1, "Player files: nowhere to write\n", LOG_TAG_ERROR);
        return;
    }
    snprintf(chosenFolder, sizeof chosenFolder, "%s", user);
    fprintf(stderr, "Player files go to %s\n", chosenFolder);
    logf(1, 0, "Player files: %s\n", chosenFolder);
}

const char* playerFolder() {
    if (strcmp(chosenFor, dataFolder) != 0 || chosenShared != dataFolderIsShared) choosePlayerFolder();
    return chosenFolder;
}

// The data folder's copy of a player file is where a new player starts.
static void copyStartingFile(const char* path, const char* name) {
    // A file that already exists is never overwritten by the starting copy.
    if (access(path, F_OK) == 0) return;
    char original[512];
    int needed = snprintf(original, sizeof original, "%s%s", dataFolder, name);
    if (needed < 0 || needed >= (int)sizeof original) return;
    // The buffer is static, which keeps 1 MiB off the stack. A file that fills it exactly may have
    // been cut short, so it is not copied.
    static char bytes[LARGEST_STARTING_COPY];
    long size = readSaveFile(original, bytes, sizeof bytes);
    if (size >= 0 && size < LARGEST_STARTING_COPY) writeSaveFile(path, bytes, size);
}

bool dataFilePath(char* out, int size, const char* name) {
    const char* folder = playerFolder();
    int needed = snprintf(out, size, "%s%s", folder, name);
    if (needed < 0 || needed >= size) {
        if (size > 0) out[0] = 0;
        return false;
    }
    // Only the per-user folder gets a starting copy; in the data folder the file is its own
    // original.
    if (strcmp(folder, dataFolder) != 0) copyStartingFile(out, name);
    return true;
}

long readSaveFile(const char* path, void* buffer, long capacity) {
    int fd = open(path, O_RDONLY);
    // ENOENT maps to missing; any other failure to open maps to unreadable.
    if (fd < 0) return errno == ENOENT ? SAVE_FILE_MISSING : SAVE_FILE_UNREADABLE;
    char* bytes = (char*)buffer;
    long total = 0;
    while (total < capacity) {
        ssize_t got = read(fd, bytes + total, capacity - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return SAVE_FILE_UNREADABLE;
        }
        if (got == 0) break;
        total += got;
    }
    close(fd);
    return total;
}

static bool writeAll(int fd, const char* bytes, long size) {
    long done = 0;
    while (done < size) {
        ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as failure, which stops the loop from spinning without
        // progress.
        if (put <= 0) return false;
        done += put;
    }
    return true;
}

// The rename is only durable once the folder itself reaches the disk; a
// failure here is not worth failing the save for.
static void syncFolderOf(const char* path) {
    char folder[512];
    snprintf(folder, sizeof folder, "%s", path);
    char* slash = strrchr(folder, '/');
    // The slash is kept, so "a/b.sav" becomes "a/"; a bare name falls back to ".".
    if (slash) slash[1] = 0;
    else snprintf(folder, sizeof folder, ".");
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool writeSaveFile(const char* path, const void* data, long size) {
    char temp[512];
    int needed = snprintf(temp, sizeof temp, "%s%s", path, TEMP_SUFFIX);
    if (needed < 0 || needed >= (int)sizeof temp || size < 0) return false;
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // The temp file is flushed before the rename, so the renamed file's contents are on disk.
    bool written = writeAll(fd, (const char*)data, size) && fsync(fd) == 0;
    if (close(fd) != 0) written = false;
    if (!written || rename(temp, path) != 0) {
        // The path itself is touched only by a rename that succeeded, so on failure the old file
        // stays as it was.
        unlink(temp);
        return false;
    }
    syncFolderOf(path);
    return true;
}
