#ifndef PROXY_BASE_OS_INFO_H_
#define PROXY_BASE_OS_INFO_H_

namespace base
{

// A process-wide description of the system and machine, made on first use
// and never freed.
class OSInfo
{
public:
    enum WindowsArchitecture {
        X86_ARCHITECTURE,
        X64_ARCHITECTURE,
        IA64_ARCHITECTURE,
        OTHER_ARCHITECTURE,
    };

    enum WOW64Status {
        WOW64_DISABLED,
        WOW64_ENABLED,
        WOW64_UNKNOWN,
    };

    struct VersionNumber {
        int major;
        int minor;
        int build;
    };

    static OSInfo *GetInstance();

    // The kernel release numbers.
    VersionNumber version_number() const { return version_number_; }
    WindowsArchitecture architecture() const { return architecture_; }
    int processors() const { return processors_; }
    int allocation_granularity() const { return allocation_granularity_; }
    // Enabled for a 32-bit process on a 64-bit kernel.
    WOW64Status wow64_status() const { return wow64_status_; }

private:
    OSInfo();

    VersionNumber version_number_;
    WindowsArchitecture architecture_;
    int processors_;
    int allocation_granularity_;
    WOW64Status wow64_status_;

    OSInfo(const OSInfo &) = delete;
    OSInfo &operator=(const OSInfo &) = delete;
};

} // namespace base

#endif // PROXY_BASE_OS_INFO_H_
