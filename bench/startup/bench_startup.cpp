// Start to first paint: the studio against a bare QScintilla main window, each a
// fresh process, under the X server named by DISPLAY (Xvfb), there once more without
// the GL integration, and offscreen.
// The child reports the moment its first paint is done (see firstpainthook.cpp).
// Run the X server with -noreset: one that resets when its last client leaves
// refuses the next child for a moment.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char **environ;

namespace
{

const int kPaintFd = 3;

std::string binDir;
QTemporaryDir *home = nullptr;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The child's environment: ours with the platform chosen, a private home and
// settings, and the update check pointed at a closed local port.
std::vector<std::string> childEnvironment(const char *platform, const char *glIntegration)
{
    std::vector<std::string> env;
    const std::vector<std::string> replaced = {"QT_QPA_PLATFORM=",      "HOME=",
                                               "XDG_CONFIG_HOME=",      "XDG_DATA_HOME=",
                                               "XDG_CACHE_HOME=",       "LUMORA_UPDATE_URL=",
                                               "LUMORA_BASEAPI_URL=",   "LUMORA_BENCH_PAINT_FD=",
                                               "QT_XCB_GL_INTEGRATION="};
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        bool keep = true;
        for (const std::string &prefix : replaced)
            keep = keep && entry.compare(0, prefix.size(), prefix) != 0;
        if (keep)
            env.push_back(entry);
    }
    const std::string root = home->path().toStdString();
    env.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    env.push_back("HOME=" + root);
    env.push_back("XDG_CONFIG_HOME=" + root + "/.config");
    env.push_back("XDG_DATA_HOME=" + root + "/.local/share");
    env.push_back("XDG_CACHE_HOME=" + root + "/.cache");
    env.push_back("LUMORA_UPDATE_URL=http://127.0.0.1:1/update.php");
    env.push_back("LUMORA_BASEAPI_URL=http://127.0.0.1:1/KivBaseAPI.php");
    env.push_back("LUMORA_BENCH_PAINT_FD=" + std::to_string(kPaintFd));
    if (glIntegration)
        env.push_back(std::string("QT_XCB_GL_INTEGRATION=") + glIntegration);
    return env;
}

// Starts the program and returns the seconds to its first paint, or a negative value.
double timeToFirstPaint(const std::string &program, const std::vector<std::string> &env)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    std::vector<char *> envp;
    for (const std::string &entry : env)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kPaintFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const long long start = monotonicNs();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    long long painted = 0;
    const bool reported = spawned == 0 && read(fds[0], &painted, sizeof painted) == sizeof painted;
    close(fds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(pid, &status, 0);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(painted - start) / 1e9;
}

void startup(benchmark::State &state, const char *program, const char *platform, const char *glIntegration)
{
    if (std::string(platform) == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const std::string path = binDir + "/" + program;
    const std::vector<std::string> env = childEnvironment(platform, glIntegration);
    // The first start fills the caches and writes the default settings.
    if (timeToFirstPaint(path, env) < 0) {
        state.SkipWithError("the program did not paint");
        return;
    }
    for (auto _ : state) {
        const double seconds = timeToFirstPaint(path, env);
        if (seconds < 0) {
            state.SkipWithError("the program did not paint");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    binDir = n > 0 ? std::string(self, std::size_t(n)) : std::string("./x");
    binDir = binDir.substr(0, binDir.rfind('/'));
    QTemporaryDir dir(QDir::tempPath() + "/lumora-bench-startup-XXXXXX");
    home = &dir;
    // Under X also without the GL integration (QT_XCB_GL_INTEGRATION=none), as on a
    // display without GLX.
    const struct {
        const char *name, *program, *platform, *glIntegration;
    } rows[] = {{"StartupXvfb/base", "startupchild_bare", "xcb", nullptr},
                {"StartupXvfb/ours", "startupchild_studio", "xcb", nullptr},
                {"StartupXvfb/base_glnone", "startupchild_bare", "xcb", "none"},
                {"StartupXvfb/ours_glnone", "startupchild_studio", "xcb", "none"},
                {"StartupOffscreen/base", "startupchild_bare", "offscreen", nullptr},
                {"StartupOffscreen/ours", "startupchild_studio", "offscreen", nullptr}};
    for (const auto &row : rows)
        benchmark::RegisterBenchmark(row.name, startup, row.program, row.platform, row.glIntegration)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
