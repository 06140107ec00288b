// Renaming in the browser's file system, which has no renaming that refuses
// to replace. The page is the only program using that file system and runs
// one thread, so nothing can come between the look and the rename.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "services/files.h"

int RenameNoReplace(const char* From, const char* To) {
    struct stat St;
    if (lstat(To, &St) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(From, To);
}
