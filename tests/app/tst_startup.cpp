/*
 * Checks the steps between the program's start and its login window: the web engine's switches,
 * command line, fonts, translations, OpenGL choice, memory watch, crash upload and the launcher
 * itself. Most cases call a static step with table rows and compare its result. Others look at
 * what the step leaves in the environment or in singletons such as RGlobalConfig and
 * RCommandLineLogin, so cases put those into a known state first and empty them afterwards where a
 * later row could inherit something. initTestCase() must set the engine's switches before the
 * first web page exists, because the engine reads them once, when it starts.
 */
#include "app/login/RCommandLineLogin.h"
#include "app/login/RLoginWidget.h"
#include "app/startup/CrashReporter.h"
#include "app/startup/MemoryMonitor.h"
#include "app/startup/RLauncher.h"
#include "app/startup/RNetworkCode.h"
#include "app/startup/RStartupSteps.h"
#include "app/startup/RTestManager.h"
#include "records/RConstTables.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RLocalClientInterceptor.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <atomic>
#include <memory>
#include <unistd.h>

class TestStartup : public QObject
{
    Q_OBJECT

    // The engine's reading of its switches: apart at spaces, a quoted part
    // (quotes dropped) one switch.
    static QStringList engineSwitches(const QByteArray& flags)
    {
        // The text --js-flags="--a --b" --c gives two switches, "--js-flags=--a --b" and "--c":
        // the space between the quotes does not part them.
        QStringList switches;
        QString current;
        bool quoted = false;
        // Tells an empty switch from none at all: a pair of quotes with nothing inside counts as a
        // switch, a run of spaces does not.
        bool started = false;
        for (const QChar c : QString::fromUtf8(flags)) {
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
                started = true;
            } else if (c == QLatin1Char(' ') && !quoted) {
                // In a run of spaces only the first one ends a switch; the others find nothing
                // started.
                if (started) {
                    switches << current;
                }
                current.clear();
                started = false;
            } else {
                current += c;
                started = true;
            }
        }
        // The last switch has no space after it, so it is added here.
        if (started) {
            switches << current;
        }
        return switches;
    }

    static QStringList withoutScriptFlags(const QStringList& switches)
    {
        // The other switches keep their order, which the comparisons in
        // webEngineFlagsKeepWhatIsGiven() depend on.
        QStringList out;
        for (const QString& each : switches) {
            if (!each.startsWith(QLatin1String("--js-flags="))) {
                out << each;
            }
        }
        return out;
    }

    static QStringList scriptFlagsOf(const QStringList& switches)
    {
        const QStringList js = switches.filter(QRegularExpression(QStringLiteral("^--js-flags=")));
        // The last switch is taken because that is the one the engine obeys. 11 is the length of
        // "--js-flags=", and empty parts are skipped so that a switch without a value gives no
        // flags.
        return js.isEmpty() ? QStringList() : js.last().mid(11).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

private slots:
    // Every web engine of this run (the test's pages included) starts with the
    // client's switches and a script flag given beside them.
    void initTestCase()
    {
        // What the environment already holds goes through the same function, so switches set for
        // the test run survive. The added flag is the one webEngineFlagsReachThePages() looks for.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            RStartupSteps::webEngineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--expose-gc"));
    }

    // Switches given in the environment come after the client's own; the
    // script engine's flags of both make one switch (the engine reads only
    // the last "--js-flags"), the client's first so that a given one can
    // override them.
    void webEngineFlagsKeepWhatIsGiven_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QStringList>("scriptFlags");
        // Each row gives the raw text, then the ordinary switches and the script flags expected
        // from it, apart, because the two are merged in different ways.
        QTest::newRow("nothing") << QByteArray() << QStringList() << QStringList();
        QTest::newRow("blanks") << QByteArray("   ") << QStringList() << QStringList();
        QTest::newRow("a switch") << QByteArray(" --disable-gpu  --no-sandbox ")
                                  << QStringList { "--disable-gpu", "--no-sandbox" } << QStringList();
        QTest::newRow("script flag") << QByteArray("--js-flags=--expose-gc --disable-gpu")
                                     << QStringList { "--disable-gpu" } << QStringList { "--expose-gc" };
        QTest::newRow("quoted script flags")
            << QByteArray("--js-flags=\"--expose-gc --no-optimize-for-size\"") << QStringList()
            << QStringList { "--expose-gc", "--no-optimize-for-size" };
        // The two script switches are joined in the order given, --a before --b, although another
        // switch stands between them.
        QTest::newRow("script flags twice") << QByteArray("--js-flags=--a --disable-gpu --js-flags=--b")
                                            << QStringList { "--disable-gpu" } << QStringList { "--a", "--b" };
        QTest::newRow("empty script flags") << QByteArray("--js-flags=") << QStringList() << QStringList();
        // The quotes must still hold the value together after the merge; lost quotes would turn
        // "b" into a switch of its own.
        QTest::newRow("quoted switch") << QByteArray("\"--user-agent=a b\" --lang=zh-CN")
                                       << QStringList { "--user-agent=a b", "--lang=zh-CN" } << QStringList();
    }

    void webEngineFlagsKeepWhatIsGiven()
    {
        QFETCH(QByteArray, given);
        QFETCH(QStringList, switches);
        QFETCH(QStringList, scriptFlags);
        // The client's own switches are taken from a call with nothing given, so the case need not
        // repeat the list and does not break when it grows.
        const QStringList own = engineSwitches(RStartupSteps::webEngineFlags(QByteArray()));
        const QStringList ownScript = scriptFlagsOf(own);
        QVERIFY(own.contains(QStringLiteral("--process-per-site")));
        // An empty list would make the later check that the client's flags come first say nothing.
        QVERIFY(!ownScript.isEmpty());
        // The engine refuses to start without its zygote unless the sandbox is off.
        QVERIFY(!own.contains(QStringLiteral("--no-zygote")));
        // The second argument says whether the sandbox is on. With false, --no-zygote joins the
        // client's own switches, ahead of the given ones.
        const QStringList unsandboxed = engineSwitches(RStartupSteps::webEngineFlags(given, false));
        QCOMPARE(withoutScriptFlags(unsandboxed), withoutScriptFlags(own) + QStringList { "--no-zygote" } + switches);

        const QStringList all = engineSwitches(RStartupSteps::webEngineFlags(given));
        QCOMPARE(all.filter(QRegularExpression(QStringLiteral("^--js-flags="))).size(), 1);
        // For the row "a switch" this is the client's list followed by --disable-gpu and
        // --no-sandbox, in that order.
        QCOMPARE(withoutScriptFlags(all), withoutScriptFlags(own) + switches);
        // For the row "script flags twice" this is the client's script flags followed by --a and
        // --b.
        QCOMPARE(scriptFlagsOf(all), ownScript + scriptFlags);
    }

    // The switches as built reach the script engine of a page: the flag given
    // beside the client's (initTestCase) shows there.
    void webEngineFlagsReachThePages()
    {
        QWebEnginePage page;
        // Loading is asynchronous, so the spy is set up before the page gets its text.
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.setHtml(QStringLiteral("<html><body>flags</body></html>"));
        // The first page also starts the engine's processes, hence the long limit.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
        QString gc;
        // Scripts see a function gc only when the engine runs with --expose-gc; otherwise the
        // answer is "undefined". It arrives later through the event loop, which the next line
        // keeps running.
        page.runJavaScript(QStringLiteral("typeof gc"), [&gc](const QVariant& value) { gc = value.toString(); });
        QTRY_COMPARE_WITH_TIMEOUT(gc, QStringLiteral("function"), 30000);
    }

    void diskSizeFormat_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        // The units are powers of 1024, so 1G is 1024M and not 1000M.
        const quint64 g = quint64(1) << 30;
        const quint64 m = quint64(1) << 20;
        QTest::newRow("1G") << g << "1.00G";
        QTest::newRow("1.5G") << g + 512 * m << "1.50G";
        // 1022/1024 is 0.998: rounding would show 11.00G, cutting gives 10.99G.
        QTest::newRow("cut not rounded") << 10 * g + 1022 * m << "10.99G";
        // 11/1024 is 0.0107, so the hundredths are 1 and need their leading zero; without it the
        // text would read 1.1G.
        QTest::newRow("small hundredths") << g + 11 * m << "1.01G";
        // One byte short of 1G is 1023.999M. It stays in the smaller unit, and the fraction is
        // dropped.
        QTest::newRow("just below 1G") << g - 1 << "1023M";
        QTest::newRow("1M") << m << "1M";
        QTest::newRow("1K") << quint64(1024) << "1K";
        QTest::newRow("1023B") << quint64(1023) << "1023B";
        QTest::newRow("0B") << quint64(0) << "0B";
    }

    void diskSizeFormat()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(RStartupSteps::formatDiskSize(bytes), text);
    }

    void memoryThresholdRisesOneStepPerWarning()
    {
        quint64 threshold = MemoryMonitor::kFirstThreshold;
        // The limit itself is still allowed: exactly 300 MB gives no warning, one byte more does.
        QVERIFY(!MemoryMonitor::checkThreshold(300ull << 20, threshold));
        QVERIFY(MemoryMonitor::checkThreshold((300ull << 20) + 1, threshold));
        // The threshold is passed by reference, and the warning has raised it by 100 MB.
        QCOMPARE(threshold, 400ull << 20);
        threshold = MemoryMonitor::kFirstThreshold;
        int warnings = 0;
        for (int cycle = 0; cycle < 5; ++cycle) {
            // At a steady 550 MB the first three cycles warn and raise the threshold from 300 to
            // 400, 500 and 600. The last two find 550 below 600 and stay quiet.
            warnings += MemoryMonitor::checkThreshold(550ull << 20, threshold) ? 1 : 0;
        }
        QCOMPARE(warnings, 3);
    }

    void memoryMonitorStopsBeforeReading()
    {
        // Atomic, because the reader runs on the monitor's thread. It is declared outside the
        // block so that it outlives the monitor.
        std::atomic_int reads { 0 };
        {
            MemoryMonitor monitor(
                [&reads] {
                    ++reads;
                    return peltra::os::ProcessMemoryCounters();
                },
                { 200, 10 });
        }
        // Longer than the 200 the monitor was given, so a worker that had survived the destructor
        // would have read by now.
        QTest::qWait(300);
        QCOMPARE(reads.load(), 0);
    }

    // The program's exit waits for the worker: once stopAndWait returns,
    // the worker has ended and dropped its reader (nothing of it can log any
    // more while the process is torn down).
    void memoryMonitorStopAndWaitEndsTheWorker()
    {
        std::atomic_int reads { 0 };
        // A marker for the reader's life: the reader holds a copy, so the count returns to 1 only
        // when every copy of the reader is destroyed.
        const auto alive = std::make_shared<int>(0);
        MemoryMonitor monitor(
            [&reads, alive] {
                ++reads;
                return peltra::os::ProcessMemoryCounters();
            },
            { 0, 10 });
        // Two readings show that the worker is in its loop and not just starting when it is
        // stopped.
        QTRY_VERIFY(reads.load() >= 2);
        monitor.stopAndWait();
        // use_count() returns a long, and QCOMPARE needs both sides of the same type, hence 1L.
        QCOMPARE(alive.use_count(), 1L);
        const int readsAtStop = reads.load();
        monitor.stopAndWait(); // a second call does nothing
        QCOMPARE(reads.load(), readsAtStop);
    }

    void crashUploadAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::newRow("no path") << "http://logs.example"
                                 << "http://logs.example/applog/appLogData.do";
        // A path in the configured server is kept, and the upload's path is added behind it.
        QTest::newRow("own path") << "http://logs.example/base"
                                  << "http://logs.example/base/applog/appLogData.do";
    }

    void crashUploadAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        // Address and arguments are both built from the shared configuration, so it is filled
        // before either is asked for.
        RGlobalConfig::getInstance()->setConfig("ApiLogServer", server);
        RGlobalConfig::getInstance()->setConfig("APPKey", "key-of-the-app");
        QCOMPARE(CrashReporter::uploadAddress(), address);
        const QStringList args = CrashReporter::restartArguments();
        QCOMPARE(args.at(1), address);
        // The application key goes to the tool on its standard input, never on its command line.
        QCOMPARE(args.mid(4), (QStringList { "--appKey-stdin", "--cid", "10", "--label", "2" }));
        // Joined into one text, so the key is found even inside a longer argument.
        QVERIFY(!args.join(' ').contains("key-of-the-app"));
    }

    void commandLineOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("username");
        QTest::addColumn<bool>("roleStored");
        QTest::newRow("username alone") << QStringList { "peltra", "--username", "a" } << "a" << true;
        // Without a user name the other options have no effect: neither role nor password is
        // taken.
        QTest::newRow("no username") << QStringList { "peltra", "--password", "p", "--role", "1" } << "" << false;
    }

    void commandLineOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, username);
        QFETCH(bool, roleStored);
        RGlobalConfig* config = RGlobalConfig::getInstance();
        // A marker that tells "stored as empty" from "not touched". With a user name but no role
        // the entry becomes empty, without a user name it still reads "unset".
        config->setConfig("username", "unset");
        config->setConfig("role", "unset");
        RStartupSteps::readCommandLine(args);
        QCOMPARE(config->getConfig("username"), username.isEmpty() ? QStringLiteral("unset") : username);
        QCOMPARE(config->getConfig("role"), roleStored ? QString() : QStringLiteral("unset"));
        // The password never reaches the shared configuration.
        QVERIFY(config->getConfig("password").isEmpty());
        // The account waits in RCommandLineLogin for the login window, and there is one only if a
        // user name was given. Taking it also leaves nothing behind for the next row.
        QCOMPARE(RCommandLineLogin::take().isValid(), !username.isEmpty());
    }

    // "--reset-world" is taken before the network starts, and the command
    // line's own reading accepts it beside the other options (an option it
    // did not know would end the program).
    void resetWorldOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("reset");
        QTest::newRow("alone") << QStringList { "peltra", "--reset-world" } << true;
        QTest::newRow("with an account") << QStringList { "peltra", "--username", "a", "--reset-world" } << true;
        QTest::newRow("none") << QStringList { "peltra", "--username", "a" } << false;
        // After "--" the words are plain arguments by convention, even when they look like
        // options.
        QTest::newRow("after the options' end") << QStringList { "peltra", "--", "--reset-world" } << false;
        QTest::newRow("a value, not the option") << QStringList { "peltra", "--username", "reset-world" } << false;
    }

    void resetWorldOption()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, reset);
        QCOMPARE(RStartupSteps::resetWorldRequested(args), reset);
        // An option unknown to this reading would end the test program here, so getting past the
        // line is the check.
        RStartupSteps::readCommandLine(args);
        // Drops the account that rows with --username leave waiting, or the next case would find
        // it.
        RCommandLineLogin::take();
    }

    // The password is read from standard input only when asked to: a start
    // with the user name alone from a terminal or a script must not wait.
    void passwordFromStandardInputOnlyOnRequest_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("password");
        // The pipe holds "secret" in this row too. The empty password expected here shows that it
        // was not read.
        QTest::newRow("username alone") << QStringList { "peltra", "--username", "a" } << "";
        QTest::newRow("password on standard input")
            << QStringList { "peltra", "--username", "a", "--password-stdin" } << "secret";
        QTest::newRow("password on the command line")
            << QStringList { "peltra", "--username", "a", "--password", "p" } << "p";
        // Asked for a password but given no user name, the reading leaves no account waiting, so
        // the password comes back empty.
        QTest::newRow("no username") << QStringList { "peltra", "--password-stdin" } << "";
    }

    void passwordFromStandardInputOnlyOnRequest()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, password);
        // Standard input is a pipe holding one line, for the time of the call.
        int pipeEnds[2];
        QCOMPARE(pipe(pipeEnds), 0);
        // Six letters and the line end make 7 bytes. That fits the pipe's buffer, so the write
        // returns although nobody reads yet.
        QCOMPARE(write(pipeEnds[1], "secret\n", 7), ssize_t(7));
        ::close(pipeEnds[1]);
        // Keeps the real standard input, since dup2() below puts the pipe in its place.
        const int savedInput = dup(STDIN_FILENO);
        QVERIFY(dup2(pipeEnds[0], STDIN_FILENO) >= 0);
        ::close(pipeEnds[0]);
        // Empties what an earlier case may have left, so the account taken below comes from this
        // call.
        RCommandLineLogin::take();
        RStartupSteps::readCommandLine(args);
        // Put back before the checks: a failing check returns at once and would leave the cases
        // after it reading from the pipe.
        dup2(savedInput, STDIN_FILENO);
        ::close(savedInput);
        const RCommandLineLogin::Account account = RCommandLineLogin::take();
        QCOMPARE(account.isValid(), args.contains("--username"));
        QCOMPARE(account.password, password);
        QVERIFY(RGlobalConfig::getInstance()->getConfig("password").isEmpty());
    }

    void testModes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QString>("name");
        QTest::newRow("pk") << QStringList { "peltra", "testpk", "one" } << true << "testpk";
        QTest::newRow("gui") << QStringList { "peltra", "testgui" } << true << "testgui";
        // The mode's name counts only as the first argument after the program, and its case
        // matters, as the next row shows.
        QTest::newRow("not second") << QStringList { "peltra", "x", "testpk" } << false << "";
        QTest::newRow("case") << QStringList { "peltra", "TestPk" } << false << "";
    }

    void testModes()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, testMode);
        QFETCH(QString, name);
        RTestManager* tests = RTestManager::getInstance();
        // The manager is a singleton and still holds the name from the previous row, which the
        // rows without a mode would then report.
        tests->m_testName.clear();
        // Both start as true, so that run() has to write false itself where false is expected.
        bool mode = true;
        bool pause = true;
        tests->run(args, &mode, &pause);
        QCOMPARE(mode, testMode);
        QVERIFY(!pause);
        QCOMPARE(tests->m_testName, name);
        if (testMode) {
            // The name is kept apart from the arguments passed on to the test mode.
            QVERIFY(!tests->m_testArgs.contains(name));
        }
    }

    void sharedTables()
    {
        QCOMPARE(RConstTables::emoticonNames.size(), 112);
        // Two codes share one name, so a search from the name back to its code has two answers.
        QCOMPARE(RConstTables::emoticonNames.value(91), RConstTables::emoticonNames.value(69));
        QCOMPARE(RConstTables::emoticonNames.value(65), QStringLiteral("[没问题])"));
        QCOMPARE(RConstTables::kaomojiList.size(), 22);
        // The entry begins with a no-break space, which trimming the texts would remove.
        QVERIFY(RConstTables::kaomojiList.at(2).startsWith(QChar(0x00A0)));
        QCOMPARE(RConstTables::loveLetterTexts.size(), 11);
        // Entry 0 is empty, so the letters that have a text start at 1.
        QVERIFY(RConstTables::loveLetterTexts.at(0).isEmpty());
        QVERIFY(!RConstTables::payChannelCodes.contains(5));
        // Only 1 of the codes tried here means success. Zero does not, unlike the exit status of a
        // program.
        QVERIFY(RNetworkCode::getInstance()->isSuccess(1));
        QVERIFY(!RNetworkCode::getInstance()->isSuccess(0));
        QVERIFY(!RNetworkCode::getInstance()->isSuccess(2000));
        QVERIFY(!RNetworkCode::getInstance()->isSuccess(-2));
    }

    // The skin's own emoji font wins; without it the system's colour emoji
    // font stands in, so that emoji never show as empty boxes.
    void emojiFontFromSkinOrSystem_data()
    {
        QTest::addColumn<QString>("skinEmojiFont");
        QTest::addColumn<QString>("family");
        // An ordinary font plays the skin's emoji font: its family differs from the system's, so
        // the result shows which of the two was chosen.
        QTest::newRow("skin font") << "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
                                   << "DejaVu Serif";
        QTest::newRow("system font") << QString() << "Noto Color Emoji";
    }

    void emojiFontFromSkinOrSystem()
    {
        QFETCH(QString, skinEmojiFont);
        QFETCH(QString, family);
        // Each row needs a different font file, so a machine that lacks one skips only that row.
        const QString needed = skinEmojiFont.isEmpty()
            ? QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
            : skinEmojiFont;
        if (!QFile::exists(needed)) {
            QSKIP("font not installed (scripts/deps.sh installs it)");
        }
        QTemporaryDir skin;
        QVERIFY(QDir(skin.path()).mkpath(QStringLiteral("font")));
        if (!skinEmojiFont.isEmpty()) {
            // The file takes the name looked for in a skin, but the family returned is the one
            // written inside the font, DejaVu Serif.
            QVERIFY(QFile::copy(skinEmojiFont, skin.filePath(QStringLiteral("font/seguiemj.ttf"))));
        }
        QCOMPARE(RStartupSteps::registerFonts(skin.path() + QLatin1Char('/')), family);
    }

    // In the skin's face a smiley shows in colour like the other emoji, not
    // as the default face's monochrome outline.
    void smileyInColourInTheSkinFace()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"))) {
            QSKIP("font not installed (scripts/deps.sh installs it)");
        }
        QTemporaryDir skin;
        QVERIFY(QDir(skin.path()).mkpath(QStringLiteral("font")));
        // This skin's font folder is empty, so the system's colour emoji font is the one
        // registered.
        QVERIFY(!RStartupSteps::registerFonts(skin.path() + QLatin1Char('/')).isEmpty());
        // U+1F600 (a smiley the default face draws too) and U+1F525 (one it has not).
        for (const char32_t emoji : { U'\U0001F600', U'\U0001F525' }) {
            QLabel bubble;
            bubble.setStyleSheet(QStringLiteral("font-family:微软雅黑;font-size:20px;"));
            bubble.setText(QString::fromUcs4(&emoji, 1));
            bubble.adjustSize();
            const QImage shot = bubble.grab().toImage();
            // A black or grey outline has a saturation near 0 on Qt's scale up to 255. Strong, not
            // too dark colours are counted, and more than 20 such pixels are required.
            int coloured = 0;
            for (int x = 0; x < shot.width(); ++x) {
                for (int y = 0; y < shot.height(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    coloured += c.saturation() > 100 && c.value() > 80 ? 1 : 0;
                }
            }
            // The message gives the code point in hexadecimal, 1f600 or 1f525, to tell which of
            // the two failed.
            QVERIFY2(coloured > 20, qPrintable(QString::number(uint(emoji), 16)));
        }
    }

    // The toolkit's own dialogs (the picture chooser among them) speak Chinese.
    void qtDialogsInChinese()
    {
        if (!QFile::exists(
                QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm"))) {
            QSKIP("Qt's translations not installed (scripts/deps.sh installs them)");
        }
        QVERIFY(RStartupSteps::installQtTranslations());
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
        // The dialog takes its texts while it is being built, so it has to be made after the
        // translations are installed.
        QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("图片 (*.png *.jpg)"));
        // A native dialog has no Qt widgets inside, and the label looked up next would not exist.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), QStringLiteral("查找范围："));
    }

    // No OpenGL integration is loaded on X11 unless the user chose one; other
    // platforms are left alone.
    void openGlSkippedOnlyOnX11_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QByteArray>("integration");
        // A null array stands for a variable that is not set, an empty one for a variable set to
        // nothing. No platform named counts as X11 here.
        QTest::newRow("default platform") << QByteArray() << QByteArray() << true << QByteArray("none");
        QTest::newRow("xcb") << QByteArray("xcb") << QByteArray() << true << QByteArray("none");
        // What follows the colon are options of the platform plugin; only the part before it
        // decides.
        QTest::newRow("xcb with options") << QByteArray("xcb:foo") << QByteArray() << true << QByteArray("none");
        QTest::newRow("user's choice") << QByteArray("xcb") << QByteArray("xcb_glx") << false << QByteArray("xcb_glx");
        // A variable set to nothing is still the user's choice and must not be replaced by "none".
        QTest::newRow("user's empty choice") << QByteArray() << QByteArray("") << false << QByteArray("");
        QTest::newRow("wayland") << QByteArray("wayland") << QByteArray() << false << QByteArray();
        QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << false << QByteArray();
    }

    void openGlSkippedOnlyOnX11()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, chosen);
        QFETCH(bool, skipped);
        QFETCH(QByteArray, integration);
        const QByteArray oldPlatform = qgetenv("QT_QPA_PLATFORM");
        // The guard also runs when a check fails and returns early, so a changed platform does not
        // leak into later cases. It unsets the variable if it was not set before, instead of
        // leaving it empty.
        const auto restore = qScopeGuard([oldPlatform] {
            if (oldPlatform.isNull()) {
                qunsetenv("QT_QPA_PLATFORM");
            } else {
                qputenv("QT_QPA_PLATFORM", oldPlatform);
            }
            qunsetenv("QT_XCB_GL_INTEGRATION");
        });
        if (platform.isNull()) {
            qunsetenv("QT_QPA_PLATFORM");
        } else {
            qputenv("QT_QPA_PLATFORM", platform);
        }
        if (chosen.isNull()) {
            qunsetenv("QT_XCB_GL_INTEGRATION");
        } else {
            qputenv("QT_XCB_GL_INTEGRATION", chosen);
        }
        QCOMPARE(RStartupSteps::skipOpenGlOnX11(), skipped);
        // Asked separately, because QByteArray compares a null array equal to an empty one: the
        // next line alone could not tell an unset variable from an empty one.
        QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), !integration.isNull());
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), integration.isNull() ? QByteArray() : integration);
    }

    void launcherStartsOnce()
    {
        peltra::test::LocalServerFixture server;
        QVERIFY(server.start());
        RLauncher* launcher = RLauncher::getInstance();
        launcher->sltStart();
        // A QPointer turns null when its window is deleted, so it does not dangle after the window
        // is closed below.
        QPointer<RLoginWidget> first = launcher->m_loginWidget;
        QVERIFY(first);
        launcher->sltStart();
        // A second start while the login window is open keeps that window and makes no other.
        QCOMPARE(launcher->m_loginWidget, first);
        // Once the login window is up, the web views' page loads get the token.
        QTRY_VERIFY(QWebEngineProfile::defaultProfile()->findChild<RLocalClientInterceptor*>(
            QString(), Qt::FindDirectChildrenOnly));
        first->close();
        // The window goes away through the event loop and not inside close(), so this waits for
        // the launcher's pointer to clear.
        QTRY_VERIFY(!launcher->m_loginWidget);
        launcher->sltStart();
        // The launcher remembers that it has started: even with its window gone, another start
        // makes no new one.
        QVERIFY(!launcher->m_loginWidget);
    }
};

PELTRA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
