/*
 * Checks the peltra::os functions against the real system: it starts programs, reads this
 * process's own counters, shares memory by name, moves a widget and asks for a sound server. Many
 * tests judge a call by a second sign of its outcome, such as a file the started program creates,
 * what Qt or getppid() reports, or another mapping of the same name. Relative file names land in
 * the working directory, which therefore has to be writable. Programs started detached finish in
 * their own time, so their traces are polled for with QTRY_VERIFY. A slot ending in _data supplies
 * rows, and Qt Test runs the slot of the same name once per row.
 */
#include "support/FreedHeap.h"
#include "support/TestMain.h"

#include "os/FileMapping.h"
#include "os/FreeMemory.h"
#include "os/ProcessInfo.h"
#include "os/ProgramLauncher.h"
#include "os/SoundServer.h"
#include "os/TickCount.h"
#include "os/WindowPos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QWidget>

#include <cstring>

#include <unistd.h>

class TestOs : public QObject
{
    Q_OBJECT

private slots:
    void siblingProgramIsFoundWithOrWithoutExe();
    void plantedProgramsAreNeverStarted_data();
    void plantedProgramsAreNeverStarted();
    void commandTextNeverGoesThroughAShell();
    void winExecRefusesBatchFilesAndMissingPrograms();
    void memoryCountersComeFromProc();
    void largeBlocksGoBackOnceFreed_data();
    void largeBlocksGoBackOnceFreed();
    void snapshotListsThisProcess();
    void processExistsUntilItEnds();
    void tickCountIsSteady();
    void fileMappingIsSharedByName();
    void setWindowPosAppliesOnlyWhatFlagsAllow();
    void noSoundServerIsToldInTime_data();
    void noSoundServerIsToldInTime();
};

void TestOs::siblingProgramIsFoundWithOrWithoutExe()
{
    // This test program lies in the application's folder.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    // The bare file name of this executable. The first comparison appends .exe to it and still
    // expects the plain path, so the lookup has to cope with Windows names for files that lack the
    // suffix.
    const QString name = QFileInfo(self).fileName();
    QCOMPARE(peltra::os::siblingProgramPath(name + QStringLiteral(".exe")), self);
    QCOMPARE(peltra::os::siblingProgramPath(name), self);
    QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("NoSuchTool.exe")), QString());
    // An absolute path is not a sibling name; it comes back unchanged although it lies outside the
    // application's folder.
    QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("/bin/true")), QStringLiteral("/bin/true"));
}

// A program named like a sibling but put in the working directory or on the
// search path is never started, whichever way the client starts programs.
void TestOs::plantedProgramsAreNeverStarted_data()
{
    // Selects the entry point that the test body calls; a text without a branch of its own there
    // falls through to winExec.
    QTest::addColumn<QString>("how");
    QTest::newRow("path of the name") << QStringLiteral("path");
    QTest::newRow("start detached") << QStringLiteral("start");
    QTest::newRow("command text") << QStringLiteral("command");
    QTest::newRow("win exec") << QStringLiteral("winexec");
}

// Plants four executable scripts, two names in each of two folders, then tries one way of starting
// them. Both the return value and the marker file must show that none ran.
void TestOs::plantedProgramsAreNeverStarted()
{
    QFETCH(QString, how);
    const QString searched = QDir::current().filePath(QStringLiteral("searched"));
    QVERIFY(QDir().mkpath(searched));
    const QString marker = QDir::current().filePath(QStringLiteral("planted-ran"));
    // A marker left by an earlier row or run would make the last check fail for the wrong reason.
    QFile::remove(marker);
    for (const QString& folder : { QDir::currentPath(), searched }) {
        for (const QString& file : { QStringLiteral("PlantedTool"), QStringLiteral("PlantedTool.exe") }) {
            QFile tool(QDir(folder).filePath(file));
            QVERIFY(tool.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The script's one action is to create the marker, by absolute path, so it would be
            // noticed whatever directory the script ran in.
            tool.write("#!/bin/sh\ntouch \"" + marker.toUtf8() + "\"\n");
            tool.close();
            // Without the execute bit a start would fail anyway, and the refusal would prove
            // nothing.
            tool.setPermissions(tool.permissions() | QFile::ExeOwner);
        }
    }
    const QByteArray path = qgetenv("PATH");
    // The planted folder goes in front, so a search of PATH would meet these files before anything
    // else.
    qputenv("PATH", searched.toUtf8() + ':' + path);
    bool started = false;
    if (how == QLatin1String("path")) {
        QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("PlantedTool.exe")), QString());
        QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("PlantedTool")), QString());
        // Names with a directory part, which would resolve against the working directory, are
        // refused too, though both files exist there.
        QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("./PlantedTool")), QString());
        QCOMPARE(peltra::os::siblingProgramPath(QStringLiteral("searched/PlantedTool")), QString());
    } else if (how == QLatin1String("start")) {
        started = peltra::os::startDetached(QStringLiteral("PlantedTool.exe"), {});
    } else if (how == QLatin1String("command")) {
        started = peltra::os::startCommandDetached(QStringLiteral("PlantedTool x"));
    } else {
        // As with the Windows call, a result above 31 means that the program started; lower values
        // are error codes.
        started = peltra::os::winExec(QStringLiteral("PlantedTool.exe x"), 0) > 31;
    }
    qputenv("PATH", path);
    QVERIFY(!started);
    // Nothing was started, so nothing can create the marker later.
    QVERIFY(!QFile::exists(marker));
}

void TestOs::commandTextNeverGoesThroughAShell()
{
    // Through a shell, the semicolon would run a second command and create "pwned".
    QVERIFY(peltra::os::startCommandDetached(QStringLiteral("/usr/bin/touch \"made; touch pwned\"")));
    // The start does not wait for touch to finish, so the file may appear a little later. Its name
    // holds the semicolon and spaces because the quoted text is one argument.
    QTRY_VERIFY(QFile::exists(QStringLiteral("made; touch pwned")));
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));

    qint64 pid = 0;
    // A shell would replace $(id) with the output of a command; here it has to arrive as a literal
    // file name.
    QVERIFY(peltra::os::startDetached(QStringLiteral("/usr/bin/touch"), { QStringLiteral("$(id)") }, QString(), &pid));
    QVERIFY(pid > 0);
    QTRY_VERIFY(QFile::exists(QStringLiteral("$(id)")));

    // An empty command text holds no program to start and must give false.
    QVERIFY(!peltra::os::startCommandDetached(QString()));
    QVERIFY(!peltra::os::startDetached(QStringLiteral("no-such-program-anywhere"), {}));
}

void TestOs::winExecRefusesBatchFilesAndMissingPrograms()
{
    // A batch file gets the same result as a missing program, so callers need to handle one error
    // code for both.
    QCOMPARE(peltra::os::winExec(QStringLiteral("hideDir.bat"), 0), unsigned(peltra::os::WinExecFileNotFound));
    QCOMPARE(peltra::os::winExec(QStringLiteral("no-such-program-anywhere.exe x"), 0),
        unsigned(peltra::os::WinExecFileNotFound));
    // The quotes keep the three words together: one file called "win exec ran" appears, not three
    // files.
    QVERIFY(peltra::os::winExec(QStringLiteral("/usr/bin/touch \"win exec ran\""), 0) > 31);
    QTRY_VERIFY(QFile::exists(QStringLiteral("win exec ran")));
}

void TestOs::memoryCountersComeFromProc()
{
    QByteArray block(32 * 1024 * 1024, 'x'); // touched, so it is resident and private
    const peltra::os::ProcessMemoryCounters counters = peltra::os::processMemoryCounters();
    QVERIFY(counters.valid);
    // The block is 33554432 bytes and fully resident, so both the working set and the private
    // usage must be at least that large. Only a lower bound can be checked, as the rest of the
    // process adds to them.
    QVERIFY(counters.workingSetSize >= quint64(block.size()));
    QVERIFY(counters.privateUsage >= quint64(block.size()));
    QVERIFY(counters.pageFaultCount > 0);
    QCOMPARE(counters.quotaPagedPoolUsage, quint64(0));
    // Linux keeps process ids far below the largest int, so no process can have this one, and the
    // counters must be marked invalid rather than filled in.
    QVERIFY(!peltra::os::processMemoryCounters(std::numeric_limits<int>::max()).valid);
}

void TestOs::largeBlocksGoBackOnceFreed_data()
{
    QTest::addColumn<int>("blockBytes");
    // The smallest size that must go back; using the constant keeps this row on the boundary if
    // the threshold changes.
    QTest::newRow("at the threshold") << peltra::os::kLargeBlockBytes;
    QTest::newRow("an animation frame") << 1024 * 1024;
    QTest::newRow("a large picture") << 4 * 1024 * 1024;
}

// Freed pictures go back to the system at once: even after a larger one was
// freed first (after which the C library would put blocks up to its size in
// the heap) and while the pictures allocated next to them stay.
void TestOs::largeBlocksGoBackOnceFreed()
{
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    QSKIP("the sanitizer's or another C library's allocator decides where blocks go");
#endif
    QFETCH(int, blockBytes);
    using peltra::test::FreedHeap;
    // Has to run before the allocations below, since it governs where they are placed.
    peltra::os::keepLargeBlocksApart();
    {
        // The inner scope ends the life of this 8 MB block before the pictures are allocated. It
        // is larger than the 1 MB and 4 MB rows, which sets up the case described above.
        FreedHeap first(1, 8 * 1024 * 1024);
    }
    // The total stays near 64 MB whatever the row: 64 blocks of 1 MB, or 16 blocks of 4 MB.
    FreedHeap pictures(int(64 * 1024 * 1024 / blockBytes), blockBytes);
    const qint64 held = FreedHeap::anonymousBytes();
    const qint64 freed = pictures.freeEveryOther();
    // Measured while the remaining blocks are still held, so the drop comes from the freed ones
    // alone.
    const qint64 returned = held - FreedHeap::anonymousBytes();
    // A quarter is allowed for other changes in the process's memory: if 32 MB were freed, at
    // least 24 MB must have gone back. The shifts by 20 turn bytes into megabytes for the message.
    QVERIFY2(returned >= freed * 3 / 4,
        qPrintable(QStringLiteral("%1 MB of %2 MB went back").arg(returned >> 20).arg(freed >> 20)));
}

void TestOs::snapshotListsThisProcess()
{
    const QVector<peltra::os::ProcessEntry> entries = peltra::os::processSnapshot();
    const qint64 self = QCoreApplication::applicationPid();
    auto it = std::find_if(
        entries.begin(), entries.end(), [self](const peltra::os::ProcessEntry& e) { return e.pid == self; });
    // A failed QVERIFY leaves the function, so the end iterator is not dereferenced below.
    QVERIFY(it != entries.end());
    QCOMPARE(it->parentPid, qint64(getppid()));
    QCOMPARE(it->exeFile, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(it->threadCount >= 1);
    QCOMPARE(peltra::os::processExecutableName(self), it->exeFile);
    // Process id 0 names no program and gives an empty text.
    QVERIFY(peltra::os::processExecutableName(0).isEmpty());
}

void TestOs::processExistsUntilItEnds()
{
    QProcess child;
    child.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    QVERIFY(child.waitForStarted());
    // Read while the child runs, because QProcess reports 0 once the process has finished.
    const qint64 pid = child.processId();
    QVERIFY(peltra::os::processExists(pid));
    child.kill();
    // Waiting also collects the child's exit status. A killed process that has not been collected
    // keeps its id as a zombie and might still seem to exist.
    QVERIFY(child.waitForFinished());
    QVERIFY(!peltra::os::processExists(pid));
    QVERIFY(!peltra::os::processExists(0));
}

void TestOs::tickCountIsSteady()
{
    const quint64 first = peltra::os::tickCount();
    // Polls until the count has grown, so the clock's step does not matter, but a count that
    // stands still fails.
    QTRY_VERIFY(peltra::os::tickCount() > first);
}

void TestOs::fileMappingIsSharedByName()
{
    // The process id keeps test programs that run at the same time from sharing one mapping.
    const QString name = QStringLiteral("peltra-test-mapping-%1").arg(QCoreApplication::applicationPid());
    peltra::os::FileMapping writer(name);
    QVERIFY(writer.create(4096));
    // A new mapping starts zero-filled; byte 100 is a sample from its 4096.
    QCOMPARE(static_cast<const char*>(writer.data())[100], '\0');
    std::strcpy(static_cast<char*>(writer.data()), "hello");

    peltra::os::FileMapping reader(name);
    QVERIFY(reader.open());
    QCOMPARE(QByteArray(static_cast<const char*>(reader.data())), QByteArray("hello"));

    // Creating one that exists opens it.
    peltra::os::FileMapping second(name);
    // Creating must not clear what is there: the text written through the first mapping has to be
    // readable here.
    QVERIFY(second.create(4096));
    QCOMPARE(QByteArray(static_cast<const char*>(second.data())), QByteArray("hello"));

    peltra::os::FileMapping missing(name + QStringLiteral("-none"));
    // Opening does not create: an unknown name gives false.
    QVERIFY(!missing.open());
}

void TestOs::setWindowPosAppliesOnlyWhatFlagsAllow()
{
    using namespace peltra::os;
    QWidget window;
    window.setGeometry(10, 20, 200, 100);
    window.show();

    // With no flags set, position, size and order all apply.
    QVERIFY(setWindowPos(&window, WindowInsertAfter::TopMost, 50, 60, 300, 150, 0));
    // In front, yet no window of ours stays above other programs: no flag,
    // and the window is not made anew (which would hide it).
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), QPoint(50, 60));
    QCOMPARE(window.size(), QSize(300, 150));

    // The zeros must be ignored because of the two flags; otherwise the window would jump to 0,0
    // and shrink. The checks below expect the earlier 50,60 and 300x150.
    QVERIFY(setWindowPos(&window, WindowInsertAfter::NoTopMost, 0, 0, 0, 0, WindowPosNoMove | WindowPosNoSize));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.pos(), QPoint(50, 60));
    QCOMPARE(window.size(), QSize(300, 150));

    // The move alone carries no blocking flag, so 1,2 takes effect while 3,4 is ignored as a size.
    // The same call also hides the window.
    QVERIFY(setWindowPos(
        &window, WindowInsertAfter::TopMost, 1, 2, 3, 4, WindowPosNoZOrder | WindowPosNoSize | WindowPosHideWindow));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.pos(), QPoint(1, 2));
    QVERIFY(!window.isVisible());

    QVERIFY(!setWindowPos(nullptr, WindowInsertAfter::Top, 0, 0, 0, 0, 0));
}

// Where no sound server answers, the question says so within its time and
// leaves nothing behind: nothing there, or a socket that takes the connection
// and never answers (a hung server).
void TestOs::noSoundServerIsToldInTime_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("nothing at the address") << false;
    QTest::newRow("a server that never answers") << true;
}

void TestOs::noSoundServerIsToldInTime()
{
    QFETCH(bool, listening);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("sound-server"));
    // Clears a socket file left by an earlier run, which would make listen() fail.
    QLocalServer::removeServer(path);
    QLocalServer hung;
    // The kernel completes the connection for a listening socket, yet nothing here ever reads from
    // it or replies, so the client can end only by its time-out.
    if (listening) {
        QVERIFY(hung.listen(path));
    }
    // Kept apart from the value, because a variable that is set but empty must be restored
    // differently from one that was not set.
    const bool wasSet = qEnvironmentVariableIsSet("PULSE_SERVER");
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + path.toUtf8());
    // Runs on each way out of the function, including the early return of a failed check, so later
    // tests see the old environment.
    const auto restore = qScopeGuard([&] { wasSet ? qputenv("PULSE_SERVER", before) : qunsetenv("PULSE_SERVER"); });
    constexpr int kTimeoutMs = 300;
    QElapsedTimer took;
    took.start();
    const bool reachable = peltra::os::soundServerReachable(kTimeoutMs);
    const qint64 ms = took.elapsed();
    QVERIFY(!reachable);
    // Bounded by its time-out, with room for a loaded machine.
    QVERIFY2(ms < 10 * kTimeoutMs, qPrintable(QString::number(ms)));
}

PELTRA_TEST_MAIN(TestOs)
#include "tst_os.moc"
