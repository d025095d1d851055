// Windows-only: there are no minidumps here; the report is a folder of text files (stack, memory map, user,
// attachments).
#include "crash/MiniDmpSender.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The order matters only in that previous[] uses the same index: previous[i] is the earlier action
// of kSignals[i].
constexpr int kSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP };
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
// The longest the crashing thread waits for the reporter thread, one minute, before it ends the
// process anyway.
constexpr int kWaitForReporterMs = 60000;
constexpr size_t kPathMax = 1024;

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "signal";
    }
}

std::string toUtf8(const wchar_t* text)
{
    // A null pointer becomes an empty string, so callers may leave a text out.
    return text ? QString::fromWCharArray(text).toStdString() : std::string();
}

// Appending to fixed buffers without allocating: usable inside the signal handler.
struct Text
{
    char* data;
    // Counts the terminating zero. Each append keeps length below capacity, so data[length] can
    // always take the terminator, and text that does not fit is cut off.
    size_t capacity;
    size_t length = 0;

    Text& add(const char* s)
    {
        // A null pointer adds nothing.
        while (s && *s && length + 1 < capacity) {
            data[length++] = *s++;
        }
        data[length] = '\0';
        return *this;
    }
    // Decimal digits, padded with zeros on the left to minDigits: add(7, 2) appends "07".
    Text& add(long long value, int minDigits = 1)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        // Negated as unsigned, because the smallest long long has no positive counterpart and
        // negating it as signed would overflow.
        unsigned long long v = negative ? 0ULL - (unsigned long long)value : (unsigned long long)value;
        // The digits come out last one first and are copied backwards below. The loop runs at
        // least once, so 0 gives "0".
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 23);
        while (n < minDigits && n < 23) {
            digits[n++] = '0';
        }
        if (negative) {
            add("-");
        }
        while (n > 0 && length + 1 < capacity) {
            data[length++] = digits[--n];
        }
        data[length] = '\0';
        return *this;
    }
    Text& addHex(unsigned long long value)
    {
        // A 64-bit value has at most 16 hexadecimal digits, so the buffer is large enough. 255 is
        // appended as "0xff".
        char digits[20];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value && n < 19);
        add("0x");
        while (n > 0 && length + 1 < capacity) {
            data[length++] = digits[--n];
        }
        data[length] = '\0';
        return *this;
    }
};

void writeAll(int fd, const char* data, size_t length)
{
    // write() may take only part of the data or be interrupted by a signal, so it is repeated with
    // the remainder. Another error ends the loop quietly, as a crash report has nobody to tell.
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        length -= size_t(written);
    }
}

int createFile(const char* folder, const char* name)
{
    // The path is put together on the stack, because this runs in the signal handler, where the
    // heap may be damaged or locked.
    char path[kPathMax];
    Text text { path, sizeof(path) };
    text.add(folder).add("/").add(name);
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long days, int* year, int* month, int* day)
{
    // Moves the start of the count to 1 March of year 0, so that a leap day is the last day of its
    // year. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that
    // year, month index 10, which gives 1 January 1970.
    days += 719468;
    // Division rounds towards zero, so negative days are shifted first to land in the era below.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March: 0 is March, 9 is December, 10 and 11 are January and February of
    // the next calendar year.
    const long long mp = (5 * doy + 2) / 153;
    *day = int(doy - (153 * mp + 2) / 5 + 1);
    *month = int(mp < 10 ? mp + 3 : mp - 9);
    *year = int(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

// True when the source was read to its end; false when either file can't be opened or a read
// fails.
bool copyFile(const std::string& from, const std::string& to)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    // As large as the handler's whole alternate stack, so this function belongs on the reporter
    // thread and must not be called from the handler.
    char buffer[64 * 1024];
    ssize_t n = 0;
    while ((n = read(in, buffer, sizeof(buffer))) > 0) {
        writeAll(out, buffer, size_t(n));
    }
    close(in);
    close(out);
    return n == 0;
}

void writeText(const std::string& path, const std::string& text)
{
    // An empty text still creates the file, which is how the "complete" marker comes about.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeAll(fd, text.data(), text.size());
        close(fd);
    }
}

} // namespace

// The process-wide part: signal handlers, the reporter thread and the buffers
// the handler uses without allocating.
struct CrashReporterRuntime
{
    static std::atomic<MiniDmpSender*> active;
    // 0 until the first fatal signal, then that signal's number. It is not set back, so one report
    // is written per process.
    static std::atomic<int> crashing;
    // Lets the handler recognise a crash in the reporter thread itself.
    static std::atomic<pid_t> reporterTid;
    // Carries one int per message to the reporter thread: a signal number asks for a report, -1
    // tells the thread to end.
    static int requestPipe[2];
    // Carries one byte back once the reporter thread has finished.
    static int replyPipe[2];
    static pthread_t reporter;
    static bool installed;
    static struct sigaction previous[kSignalCount];
    static void* guard;
    static size_t guardSize;
    // Points to data owned by the running handler, so it is valid only while the crashing thread
    // waits there.
    static siginfo_t* crashInfo;
    static char folder[kPathMax];
    // The sender's names as finished text, rendered in advance so that the handler need not touch
    // the sender's strings.
    static char header[4096];
    // sigaltstack registers a stack for the calling thread alone, so this one serves the thread
    // that ran install.
    static char altStack[64 * 1024];

    static void install(MiniDmpSender* sender)
    {
        // A later sender replaces only this pointer and the header; the pipes, the thread and the
        // handlers of the first installation stay in use.
        active = sender;
        renderHeader(sender);
        if (installed) {
            return;
        }
        if (pipe2(requestPipe, O_CLOEXEC) != 0 || pipe2(replyPipe, O_CLOEXEC) != 0) {
            return;
        }
        // Started after the pipes it reads from and before the handlers that depend on it.
        pthread_create(&reporter, nullptr, &CrashReporterRuntime::reporterLoop, nullptr);
        // The stack walk loads its helper library on first use: do that now, not in the handler.
        void* frames[4];
        backtrace(frames, 4);
        stack_t stack {};
        stack.ss_sp = altStack;
        stack.ss_size = sizeof(altStack);
        sigaltstack(&stack, nullptr); // lets the handler run when the stack has overflowed
        struct sigaction action
        {
        };
        action.sa_sigaction = &CrashReporterRuntime::handler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &action, &previous[i]);
        }
        installed = true;
    }

    static void uninstall(MiniDmpSender* sender)
    {
        MiniDmpSender* expected = sender;
        // Only the active sender takes the installation down. If B was created after A, destroying
        // A finds B here and changes nothing.
        if (!active.compare_exchange_strong(expected, nullptr) || !installed) {
            return;
        }
        // The old handlers come back first, so that no new crash is handed to a thread that is
        // about to end.
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &previous[i], nullptr);
        }
        const int quit = -1;
        writeAll(requestPipe[1], reinterpret_cast<const char*>(&quit), sizeof(quit));
        // The thread still reads the pipes and may use the sender, so it must have ended before
        // the descriptors are closed and the destructor goes on.
        pthread_join(reporter, nullptr);
        for (int fd : { requestPipe[0], requestPipe[1], replyPipe[0], replyPipe[1] }) {
            close(fd);
        }
        setGuard(0);
        installed = false;
    }

    static void setGuard(size_t bytes)
    {
        if (guard) {
            munmap(guard, guardSize);
            guard = nullptr;
            guardSize = 0;
        }
        if (bytes > 0) {
            // Mapped directly instead of taken from the heap, so the handler can give it back with
            // a single munmap and without entering the allocator.
            void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block != MAP_FAILED) {
                memset(block, 0, bytes); // really held, not only promised
                guard = block;
                guardSize = bytes;
            }
        }
    }

    static void renderHeader(MiniDmpSender* sender)
    {
        Text text { header, sizeof(header) };
        text.add("database=").add(sender->m_database.c_str()).add("\n");
        text.add("application=").add(sender->m_application.c_str()).add("\n");
        text.add("version=").add(sender->m_version.c_str()).add("\n");
        text.add("appIdentifier=").add(sender->m_appIdentifier.c_str()).add("\n");
        text.add("flags=").addHex(sender->m_flags).add("\n");
    }

    static void die(int signal)
    {
        struct sigaction fallback
        {
        };
        // With the default action restored, the process ends by the original signal, and its
        // parent sees that in the exit status.
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal); // blocked while the handler runs: delivered when it returns
    }

    // The crashing thread writes what only it can know or what needs no heap, then hands the rest
    // to the reporter thread, where ordinary code with strings and locks can run.
    static void handler(int signal, siginfo_t* info, void*)
    {
        MiniDmpSender* sender = active.load();
        int expected = 0;
        // The exchange lets exactly one thread go on to write the report, even when several crash
        // at the same moment.
        if (!sender || !crashing.compare_exchange_strong(expected, signal)) {
            // The reporter thread must not park here: the process would then end only after the
            // time limit. It goes to die() at once.
            if (sender && gettid() != reporterTid.load()) {
                for (;;) {
                    pause(); // another thread reports; it ends the process
                }
            }
            die(signal);
            return;
        }
        if (guard) {
            munmap(guard, guardSize);
            guard = nullptr;
        }
        // Comes first, since the following steps create their files in the folder named here.
        makeFolder();
        writeReport(signal);
        writeBacktrace();
        copyMaps();

        // Set before the write, which wakes the reporter thread; by then the folder name and this
        // pointer must be in place.
        crashInfo = info;
        writeAll(requestPipe[1], reinterpret_cast<const char*>(&signal), sizeof(signal));
        pollfd reply { replyPipe[0], POLLIN, 0 };
        // An interrupted wait starts again. On a reply or after the time limit the process ends,
        // so a callback that hangs, or a lock the crashed thread held, cannot keep it alive.
        while (poll(&reply, 1, kWaitForReporterMs) < 0 && errno == EINTR) { }
        die(signal);
    }

    static void makeFolder()
    {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        int year = 0, month = 0, day = 0;
        // The time is UTC, worked out by hand because localtime may take locks or allocate. 90061
        // seconds is day 1 with 3661 seconds left, so process 1234 gets
        // "log/crash/19700102-010101_1234".
        civilFromDays(now.tv_sec / 86400, &year, &month, &day);
        const long long secondOfDay = now.tv_sec % 86400;
        // Fails without harm when the folder exists already; mkdir makes one level at a time,
        // hence the separate calls.
        mkdir("log", 0755);
        mkdir("log/crash", 0755);
        Text text { folder, sizeof(folder) };
        text.add("log/crash/")
            .add(year, 4)
            .add(month, 2)
            .add(day, 2)
            .add("-")
            .add(secondOfDay / 3600, 2)
            .add(secondOfDay / 60 % 60, 2)
            .add(secondOfDay % 60, 2)
            .add("_")
            .add((long long)getpid());
        mkdir(folder, 0755);
    }

    static void writeReport(int signal)
    {
        const int fd = createFile(folder, "report.txt");
        if (fd < 0) {
            return;
        }
        char line[512];
        Text text { line, sizeof(line) };
        text.add("signal=").add(signal).add(" ").add(signalName(signal)).add("\n");
        text.add("pid=").add((long long)getpid()).add("\n");
        // The handler runs on the thread that crashed, so this is that thread's id.
        text.add("thread=").add((long long)gettid()).add("\n");
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        text.add("time=").add((long long)now.tv_sec).add("\n");
        writeAll(fd, header, strlen(header));
        writeAll(fd, line, text.length);
        close(fd);
    }

    static void writeBacktrace()
    {
        const int fd = createFile(folder, "backtrace.txt");
        if (fd < 0) {
            return;
        }
        void* frames[128];
        // Walks the calling thread's own stack, which is why it can't be left to the reporter
        // thread. The handler's frames come first, and at most 128 are kept.
        const int count = backtrace(frames, 128);
        // Writes straight to the descriptor; backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }

    static void copyMaps()
    {
        const int in = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        const int out = createFile(folder, "maps.txt");
        char buffer[4096];
        ssize_t n = 0;
        // The kernel generates this file as it is read and reports no size for it, so it is copied
        // until read() returns 0.
        while (in >= 0 && out >= 0 && (n = read(in, buffer, sizeof(buffer))) > 0) {
            writeAll(out, buffer, size_t(n));
        }
        if (in >= 0)
            close(in);
        if (out >= 0)
            close(out);
    }

    static void* reporterLoop(void*)
    {
        reporterTid = gettid();
        for (;;) {
            int signal = 0;
            ssize_t n = 0;
            do {
                n = read(requestPipe[0], &signal, sizeof(signal));
            } while (n < 0 && errno == EINTR);
            // The -1 from uninstall, a closed pipe or an incomplete message ends the thread.
            if (n != ssize_t(sizeof(signal)) || signal < 0) {
                return nullptr;
            }
            if (MiniDmpSender* sender = active.load()) {
                sender->completeReport(folder, signal, crashInfo);
            }
            // Sent even when no sender was active, so that the crashing thread does not wait out
            // the time limit.
            const char done = 1;
            writeAll(replyPipe[1], &done, 1);
        }
    }
};

std::atomic<MiniDmpSender*> CrashReporterRuntime::active { nullptr };
std::atomic<int> CrashReporterRuntime::crashing { 0 };
std::atomic<pid_t> CrashReporterRuntime::reporterTid { 0 };
int CrashReporterRuntime::requestPipe[2] = { -1, -1 };
int CrashReporterRuntime::replyPipe[2] = { -1, -1 };
pthread_t CrashReporterRuntime::reporter {};
bool CrashReporterRuntime::installed = false;
struct sigaction CrashReporterRuntime::previous[kSignalCount];
void* CrashReporterRuntime::guard = nullptr;
size_t CrashReporterRuntime::guardSize = 0;
siginfo_t* CrashReporterRuntime::crashInfo = nullptr;
char CrashReporterRuntime::folder[kPathMax] = {};
char CrashReporterRuntime::header[4096] = {};
char CrashReporterRuntime::altStack[64 * 1024];

MiniDmpSender::MiniDmpSender(const wchar_t* database, const wchar_t* application, const wchar_t* version,
    const wchar_t* appIdentifier, unsigned int flags)
    : m_database(toUtf8(database))
    , m_application(toUtf8(application))
    , m_version(toUtf8(version))
    , m_appIdentifier(toUtf8(appIdentifier))
    , m_flags(flags)
{
    // Runs after the members are initialised, as the header is rendered from them here.
    CrashReporterRuntime::install(this);
}

MiniDmpSender::~MiniDmpSender()
{
    // The reporter thread is joined in here, before the strings and the file list it reads are
    // destroyed.
    CrashReporterRuntime::uninstall(this);
}

MiniDmpSender* MiniDmpSender::active()
{
    return CrashReporterRuntime::active.load();
}

void MiniDmpSender::setGuardByteBufferSize(int bytes)
{
    // The guard is shared by the process, so a sender that has been replaced can't change it. Zero
    // or a negative size only releases it.
    if (active() == this) {
        CrashReporterRuntime::setGuard(bytes > 0 ? size_t(bytes) : 0);
    }
}

void MiniDmpSender::setCallback(CrashCallback callback)
{
    m_callback = callback;
}

void MiniDmpSender::setDefaultUserName(const wchar_t* name)
{
    // The reporter thread reads these texts while other threads may still be setting them.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userName = toUtf8(name);
}

void MiniDmpSender::setDefaultUserEmail(const wchar_t* email)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userEmail = toUtf8(email);
}

void MiniDmpSender::setDefaultUserDescription(const wchar_t* description)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userDescription = toUtf8(description);
}

void MiniDmpSender::sendAdditionalFile(const wchar_t* path)
{
    const std::string file = toUtf8(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null or empty path is ignored; a path given twice is kept twice.
    if (!file.empty()) {
        m_files.push_back(file);
    }
}

QString MiniDmpSender::userName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QString::fromStdString(m_userName);
}

QStringList MiniDmpSender::additionalFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QStringList files;
    for (const std::string& file : m_files) {
        files << QString::fromStdString(file);
    }
    return files;
}

void MiniDmpSender::completeReport(const char* folder, int signal, void* info)
{
    // Called before m_mutex is taken: the callback may use the setters, which lock the same
    // non-recursive mutex and would otherwise block for good.
    if (m_callback) {
        int code = signal;
        m_callback(kCallbackCrash, &code, info);
    }
    std::string user;
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        user = "name=" + m_userName + "\nemail=" + m_userEmail + "\ndescription=" + m_userDescription + "\n";
        // Copied so that the slow file work below runs without the lock.
        files = m_files;
    }
    const std::string base(folder);
    writeText(base + "/user.txt", user);
    mkdir((base + "/files").c_str(), 0755);
    std::string list;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        const size_t slash = file.find_last_of('/');
        std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
        // A path ending in a slash has no last part.
        if (name.empty()) {
            name = "file";
        }
        // Two attachments of the same name keep both.
        for (size_t j = 0; j < i; ++j) {
            // Without a slash, npos + 1 wraps to 0 and the whole path is compared. With
            // "/a/log.txt" and "/b/log.txt" the second is stored as "1_log.txt".
            if (files[j].substr(files[j].find_last_of('/') + 1) == name) {
                name = std::to_string(i) + "_" + name;
                break;
            }
        }
        const bool copied = copyFile(file, base + "/files/" + name);
        list += file + (copied ? "\tcopied as " + name : std::string("\tmissing")) + "\n";
    }
    writeText(base + "/files.txt", list);
    writeText(base + "/complete", "");
}
