// The crash reporter. While one exists, a fatal signal in any thread
// (segmentation fault, bus error, illegal instruction, arithmetic error,
// abort, trap) writes a report folder under "log/crash/" of the current
// folder and ends the process with that signal:
//   report.txt     database, application, version, flags, signal, process id, time
//   backtrace.txt  the crashing thread's stack
//   maps.txt       the memory map, to resolve the stack's addresses
//   user.txt       the user name, e-mail and description set for the report
//   files.txt      the attached files (sendAdditionalFile), copied into files/
//   complete       written last: the report is whole
// The callback set with setCallback runs on the reporter's own thread while
// the crashing thread waits, before the user and the attached files are
// written, so it can still set and attach them. Its result is not used.
//
// Texts are zero-terminated wide strings. The names to file reports under
// come from the configuration (CrashReportNames.h).
#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <string>
#include <vector>

class MiniDmpSender
{
public:
    using CrashCallback = bool (*)(unsigned int code, void* value1, void* value2);

    // The callback's code while a crash is reported; value1 points to the
    // signal number (int), value2 to the signal's siginfo_t.
    static constexpr unsigned int kCallbackCrash = 1;

    // Installs the reporter; a later one takes over from an earlier one.
    MiniDmpSender(const wchar_t* database, const wchar_t* application, const wchar_t* version,
        const wchar_t* appIdentifier, unsigned int flags);
    virtual ~MiniDmpSender();

    MiniDmpSender(const MiniDmpSender&) = delete;
    MiniDmpSender& operator=(const MiniDmpSender&) = delete;

    // Memory held back and given up when a crash is handled, so that the
    // report can be written when memory has run out.
    void setGuardByteBufferSize(int bytes);
    void setCallback(CrashCallback callback);
    void setDefaultUserName(const wchar_t* name);
    void setDefaultUserEmail(const wchar_t* email);
    void setDefaultUserDescription(const wchar_t* description);
    // A file copied into the report (a missing one is listed as missing).
    void sendAdditionalFile(const wchar_t* path);

    QString database() const { return QString::fromStdString(m_database); }
    QString application() const { return QString::fromStdString(m_application); }
    QString version() const { return QString::fromStdString(m_version); }
    QString userName() const;
    QStringList additionalFiles() const;
    static MiniDmpSender* active();

private:
    friend struct CrashReporterRuntime;
    void completeReport(const char* folder, int signal, void* info);

    std::string m_database;
    std::string m_application;
    std::string m_version;
    std::string m_appIdentifier;
    unsigned int m_flags = 0;
    CrashCallback m_callback = nullptr;

    mutable std::mutex m_mutex;
    std::string m_userName;
    std::string m_userEmail;
    std::string m_userDescription;
    std::vector<std::string> m_files;
};
