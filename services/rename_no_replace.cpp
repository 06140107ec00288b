// The kernel's renaming that never replaces what is there.
#include <fcntl.h>
#include <stdio.h>

#include "services/files.h"

int RenameNoReplace(const char* From, const char* To) {
    return renameat2(AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE);
}
