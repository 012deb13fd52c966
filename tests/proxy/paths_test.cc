/*
 * Checks path string handling, the lookup of well-known folders by key, and the life of loaded
 * modules and file descriptors. The expected paths come from the system itself, through readlink,
 * getcwd and realpath, and are compared with what PathService answers. Two tests change the
 * working directory, which the whole process shares, so they save it first and go back to it
 * before comparing results. The module tests need the probe folder, probe file and library names
 * supplied as macros by the build.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "proxy/base/base_paths.h"
#include "proxy/base/file_path.h"
#include "proxy/base/file_util.h"
#include "proxy/base/path_service.h"
#include "proxy/base/scoped_handle.h"

using base::FilePath;
using base::PathService;

namespace
{

// Resolves symbolic links and gives an absolute path. An empty string stands for failure, which
// the module test checks before using the result.
std::string RealPath(const std::string &path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

// Trailing separators are trimmed before one is added, so "/dir//" and "x" give "/dir/x". A path
// of "." or "" yields the component alone, an empty component leaves the path as it was, and the
// roots "/" and "//" gain no further separator.
TEST(FilePath, AppendInPosixForm)
{
    const struct {
        const char *path;
        const char *component;
        const char *expected;
    } cases[] = {
        {".", "x", "x"},
        {"", "x", "x"},
        {"/", "x", "/x"},
        {"/dir", "x", "/dir/x"},
        {"/dir/", "x", "/dir/x"},
        {"/dir//", "x", "/dir/x"},
        {"dir", "", "dir"},
        {"//", "x", "//x"},
        // A component with a leading separator is not trimmed.
        {"/dir", "/x", "/dir//x"},
        {"/folder", "vavavaz/zavorazava", "/folder/vavavaz/zavorazava"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, FilePath(c.path).Append(c.component).value()) << c.path << " + " << c.component;
    EXPECT_EQ("/a/LocalLow", FilePath("/a").AppendASCII("LocalLow").value());
}

// A trailing separator does not count as an empty last part: "/dir/sub/" gives "/dir". A bare name
// or an empty path gives ".", the root is its own parent, and a leading "//" is kept as a root
// distinct from "/".
TEST(FilePath, DirNameInPosixForm)
{
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"/dir/file", "/dir"},
        {"/file", "/"},
        {"file", "."},
        {"//server", "//"},
        {"//server/share", "//server"},
        {"/dir/sub/", "/dir"},
        {"/", "/"},
        {"", "."},
        {"///x", "//"},
        {"a/b", "a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, FilePath(c.path).DirName().value()) << c.path;
}

// Exactly two leading separators are a root of their own and stay, while three or more collapse to
// one. An empty path stays empty rather than becoming ".".
TEST(FilePath, StripTrailingSeparatorsKeepsRoots)
{
    const struct {
        const char *path;
        const char *expected;
    } cases[] = {
        {"/", "/"}, {"//", "//"}, {"///", "/"}, {"////", "/"}, {"/dir//", "/dir"}, {"dir/", "dir"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, FilePath(c.path).StripTrailingSeparators().value()) << c.path;
    EXPECT_TRUE(FilePath("/x").IsAbsolute());
    EXPECT_FALSE(FilePath("x").IsAbsolute());
}

// The Windows folder keys exist as constants here too, but have no answer. A failed lookup must
// also leave the output alone, so a caller can rely on the value it put there beforehand.
TEST(PathService, UnknownAndWindowsKeysAnswerFalse)
{
    const int keys[] = {0,
                        -1,
                        113,
                        200,
                        base::DIR_USER_DESKTOP,
                        base::DIR_WINDOWS,
                        base::DIR_SYSTEM,
                        base::DIR_PROGRAM_FILES,
                        base::DIR_PROGRAM_FILES_X86,
                        base::DIR_APP_DATA,
                        base::DIR_LOCAL_APP_DATA_LOW,
                        base::DIR_TASKBAR_PINS};
    for (int key : keys) {
        FilePath untouched("untouched");
        EXPECT_FALSE(PathService::Get(key, &untouched)) << key;
        EXPECT_EQ("untouched", untouched.value()) << key;
    }
}

TEST(PathService, AnswersFromLinuxSources)
{
    char exe[PATH_MAX];
    // readlink does not terminate its result, so one byte is held back for the zero added below.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(length, 0);
    exe[length] = '\0';

    FilePath path;
    ASSERT_TRUE(PathService::Get(base::FILE_EXE, &path));
    EXPECT_EQ(exe, path.value());
    ASSERT_TRUE(PathService::Get(base::DIR_EXE, &path));
    EXPECT_EQ(FilePath(exe).DirName(), path);
    ASSERT_TRUE(PathService::Get(base::DIR_EXE_GRANDPARENT, &path));
    // The grandparent is counted from the executable's folder, not from the file: for /a/b/c/exe
    // the three DirName steps give /a/b/c, /a/b and then /a.
    EXPECT_EQ(FilePath(exe).DirName().DirName().DirName(), path);
    // The runtime is linked into this test, so its module is the executable.
    ASSERT_TRUE(PathService::Get(base::DIR_MODULE, &path));
    EXPECT_EQ(FilePath(exe).DirName(), path);
    ASSERT_TRUE(PathService::Get(base::DIR_TEMP, &path));
    EXPECT_TRUE(base::PathExists(path));
    EXPECT_FALSE(base::PathExists(path.Append("no-such-file-here")));
}

TEST(PathService, CurrentDirectoryIsNeverCached)
{
    std::string old_cwd = CurrentDirectory();
    FilePath first, second;
    // The lookup is made once in each of two directories. An answer kept from the first call would
    // come back as "/" the second time.
    ASSERT_EQ(0, chdir("/"));
    ASSERT_TRUE(PathService::Get(base::DIR_CURRENT, &first));
    ASSERT_EQ(0, chdir("/tmp"));
    ASSERT_TRUE(PathService::Get(base::DIR_CURRENT, &second));
    ASSERT_EQ(0, chdir(old_cwd.c_str()));
    EXPECT_EQ("/", first.value());
    // The system reports the working directory with links resolved, so /tmp is resolved as well,
    // in case it is a link.
    EXPECT_EQ(RealPath("/tmp"), second.value());
}

TEST(ModuleDirectory, FoundAfterARelativeLoadAndAChangeOfDirectory)
{
    std::string probe_dir = RealPath(PROXY_PROBE_DIR);
    ASSERT_FALSE(probe_dir.empty());
    std::string old_cwd = CurrentDirectory();
    // Moving to the probe folder's parent makes a relative load possible. For a probe folder
    // /b/probe the parent "/b" has size 2, so substr(3) skips the separator and leaves "probe",
    // giving "./probe/" and the file name.
    ASSERT_EQ(0, chdir(FilePath(probe_dir).DirName().value().c_str()));
    std::string relative =
        "./" + FilePath(probe_dir).value().substr(FilePath(probe_dir).DirName().value().size() + 1) + "/" +
        PROXY_PROBE_FILE;
    void *module = dlopen(relative.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, module) << dlerror();
    // From here the relative name used for loading no longer leads to the file. The probe must
    // still report the absolute folder, which fails if the name is resolved only now against the
    // working directory.
    ASSERT_EQ(0, chdir("/"));

    typedef int (*ProbeFunction)(char *, int);
    ProbeFunction probe = reinterpret_cast<ProbeFunction>(dlsym(module, "ProbeModuleDirectory"));
    ASSERT_NE(nullptr, probe);
    char folder[PATH_MAX];
    // The probe returns 1 only if the folder was found and fits the buffer with its terminating
    // zero.
    ASSERT_EQ(1, probe(folder, sizeof(folder)));
    ASSERT_EQ(0, chdir(old_cwd.c_str()));
    EXPECT_EQ(probe_dir, folder);
    dlclose(module);
}

TEST(ProxyLibrary, StaysMappedAfterUnload)
{
    void *library = dlopen(PROXY_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, library) << dlerror();
    EXPECT_EQ(0, dlclose(library));
    // Still resident: thread-local key destructors never point into unmapped code.
    void *again = dlopen(PROXY_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only if the library is already resident, so a non-null result
    // proves the earlier dlclose did not unmap it. This handle takes a reference of its own, which
    // is released below.
    EXPECT_NE(nullptr, again);
    if (again)
        dlclose(again);
}

TEST(ScopedHandle, ClosesAndTakes)
{
    int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        base::ScopedHandle handle(fd);
        EXPECT_TRUE(handle.IsValid());
    }
    // fcntl fails on a descriptor that is not open, which shows that leaving the scope closed it.
    EXPECT_EQ(-1, fcntl(fd, F_GETFD)) << "closed on destruction";

    fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    base::ScopedHandle handle(fd);
    // Take passes ownership to the caller, so the explicit close below must succeed, and the
    // handle's destructor must not touch the descriptor again.
    EXPECT_EQ(fd, handle.Take());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(0, close(fd));
}

TEST(ScopedHandleDeathTest, ClosingABadDescriptorIsFatal)
{
    // The threadsafe style runs the test binary anew for the dying statement instead of only
    // forking, which matters once other threads exist. The statement relies on descriptor 1000 not
    // being open.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            base::ScopedHandle handle(1000);
            handle.Close();
        },
        "Check failed: false");
}

} // namespace
