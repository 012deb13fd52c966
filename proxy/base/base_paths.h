#ifndef PROXY_BASE_BASE_PATHS_H_
#define PROXY_BASE_BASE_PATHS_H_

namespace base
{

class FilePath;

enum BasePathKey {
    PATH_START = 0,

    DIR_CURRENT = 1, // Never cached.
    DIR_EXE = 2,     // Folder of the host's executable.
    DIR_MODULE = 3,  // Folder of this library.
    DIR_TEMP = 4,
    FILE_EXE = 5,    // The host's executable.
    FILE_MODULE = 6, // This library's file.
    DIR_EXE_GRANDPARENT = 7,
    DIR_USER_DESKTOP = 8, // A Windows shell folder: unknown here.

    // Windows folders; none of them is known on Linux.
    DIR_WINDOWS = 101,
    DIR_SYSTEM = 102,
    DIR_PROGRAM_FILES = 103,
    DIR_PROGRAM_FILES_X86 = 104,
    DIR_INTERNET_CACHE = 105,
    DIR_COMMON_START_MENU = 106,
    DIR_START_MENU = 107,
    DIR_APP_DATA = 108,
    DIR_PROFILE = 109,
    DIR_LOCAL_APP_DATA_LOW = 110,
    DIR_LOCAL_APP_DATA = 111,
    DIR_COMMON_APP_DATA = 112,
    DIR_COMMON_DESKTOP = 114,
    DIR_USER_QUICK_LAUNCH = 115,
    DIR_DEFAULT_USER_QUICK_LAUNCH = 116,
    DIR_TASKBAR_PINS = 117,
};

// Answers the keys that compose others or need no operating-system source.
bool BasePathProvider(int key, FilePath *result);

// Answers the keys that come from the operating system.
bool PathProviderPosix(int key, FilePath *result);

} // namespace base

#endif // PROXY_BASE_BASE_PATHS_H_
