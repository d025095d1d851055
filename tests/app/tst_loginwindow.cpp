/*
 * Checks the login windows from the outside: their pictures and place, the sealed and ageing
 * remembered password, a full sign-in, the command line's login, the update check and the way the
 * window is torn down. The cases pass state through login.ini and account.ini in the working
 * directory and through process-wide singletons, so init() clears the files, the clock and the
 * login state before each case. Cases that talk to a server start a LocalServerFixture before they
 * make the window. The damaged-configuration case starts this executable again and judges the
 * child by its output, because the program under test ends its own process.
 */
#include "app/login/RCommandLineLogin.h"
#include "app/login/RLoginIng.h"
#include "app/login/RLoginOutMgr.h"
#include "app/login/RLoginWidget.h"
#include "app/login/RPasswordCipher.h"
#include "app/login/RrLoginOut.h"
#include "rnetwork/RNetWork.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rGiftComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The pictures a window shows that do not load: null label pictures, null
// button icons and style-sheet images (url(...)) that cannot be read.
QStringList missingPictures(QWidget* window)
{
    QStringList missing;
    // Group 1 is the bare name without the blanks inside the brackets: "url( :/a.png )" gives
    // ":/a.png".
    static const QRegularExpression url(QStringLiteral("url\\(\\s*([^)\\s]+)\\s*\\)"));
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() returns descendants only, so the window is added by hand; otherwise a picture
    // named in its own style sheet would go unchecked.
    widgets.prepend(window);
    for (QWidget* w : qAsConst(widgets)) {
        // a label with neither text nor style is there for its picture
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty() && label->styleSheet().isEmpty()
            && label->pixmap(Qt::ReturnByValue).isNull()) {
            missing << w->objectName() + QStringLiteral(": null picture");
        }
        // A button without an icon is passed over. An icon made from a file that does not exist is
        // not null in Qt, it only yields a null pixmap, hence the two tests.
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && !button->icon().isNull() && button->icon().pixmap(button->iconSize()).isNull()) {
            missing << w->objectName() + QStringLiteral(": null icon");
        }
        // One sheet can name several pictures, for instance one per button state, so each url(...)
        // in it is tried.
        for (auto it = url.globalMatch(w->styleSheet()); it.hasNext();) {
            const QString name = it.next().captured(1);
            // The image is decoded, not just looked up, so a file that exists but cannot be read
            // as a picture is reported too.
            if (QImageReader(name).read().isNull()) {
                missing << w->objectName() + QStringLiteral(": ") + name;
            }
        }
    }
    return missing;
}

} // namespace

// Qt Test runs each private slot as a case, with init() before each case and before each data row.
// A slot whose name ends in "_data" is no case itself: it fills the rows for the slot of the same
// name.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The paths are relative, so these are the files in the working directory. An account
        // remembered by one case would otherwise be offered in the next one's window.
        QFile::remove(QStringLiteral("login.ini"));
        QFile::remove(QStringLiteral("account.ini"));
        // The clock is a static member that rememberedPasswordExpires() replaces; left alone,
        // later windows would live up to 31 days in the future.
        RLoginWidget::clock = [] { return QDateTime::currentDateTime(); };
        // The manager is a singleton and outlives the windows, so the login state of an earlier
        // case has to be dropped here.
        RLoginOutMgr::getInstance()->resetLoginState();
    }

    // Both login windows show every picture they name (grabbed without showing
    // them, so the login window's first-show update check stays out); the grabs
    // are left under the system's temporary folder for a look.
    void windowsShowTheirPictures()
    {
        RLoginWidget login;
        RLoginIng signingIn;
        for (QWidget* window : std::initializer_list<QWidget*> { &login, &signingIn }) {
            const QStringList missing = missingPictures(window);
            // The message lists each missing picture with its widget's object name, one to a line,
            // so one run shows them all.
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
            const QImage grab = window->grab().toImage();
            // Both windows must have the same size, since signingInRemembersTheAccount() expects
            // the second to cover the first exactly.
            QCOMPARE(grab.size(), QSize(356, 494));
            // The object name keeps the two pictures apart. Whether the file could be written is
            // not part of the check.
            grab.save(QDir::temp().filePath(QStringLiteral("peltra-%1.png").arg(window->objectName())));
            // the background picture is drawn: the frame's middle is not the frame's plain white
            QVERIFY(grab.pixelColor(178, 240) != QColor(Qt::white));
        }
        // missingPictures() passes over a label that has a text or a style sheet, so the logo is
        // asked for by name.
        auto* logo = login.findChild<QLabel*>(QStringLiteral("label_logo"));
        QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
    }

    // The login window opens centred in the work area of its screen, not
    // where the window manager would put it.
    void opensCentredInTheWorkArea()
    {
        RLoginWidget login;
        login.show();
        // The window manager places and frames the window only when it is mapped, so its frame
        // geometry means nothing before this.
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QScreen* screen = peltra::screenOfPlace(login.frameGeometry());
        QVERIFY(screen);
        const QPoint centred = peltra::centredPlace(&login, screen->availableGeometry());
        // The frame's corner is compared, not the content's: title bar and borders count when the
        // window is centred.
        QCOMPARE(login.frameGeometry().topLeft(), centred);
    }

    void cipherRoundTripsWithoutClearText()
    {
        // The second argument chooses the direction: false enciphers, true deciphers.
        const QString sealed = RLoginWidget::cryptPassword(QStringLiteral("secret123"), false);
        QVERIFY(!sealed.isEmpty());
        QVERIFY(!sealed.contains(QStringLiteral("secret123")));
        // The sealed text is Base64, which would hide a password that was merely encoded, so the
        // decoded bytes are searched as well.
        QVERIFY(!QByteArray::fromBase64(sealed.toLatin1()).contains("secret123"));
        QCOMPARE(RLoginWidget::cryptPassword(sealed, true), QStringLiteral("secret123"));
        // A fresh nonce each time; an altered text deciphers to nothing.
        QVERIFY(RLoginWidget::cryptPassword(QStringLiteral("secret123"), false) != sealed);
        QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
        // One flipped bit leaves the length and the Base64 form intact, so a refusal must come
        // from the cipher noticing the change and not from malformed text.
        bytes[14] = bytes[14] ^ 1;
        QCOMPARE(RLoginWidget::cryptPassword(QString::fromLatin1(bytes.toBase64()), true), QString());
        // An empty password stays empty instead of becoming a sealed text that would look like a
        // stored one.
        QCOMPARE(RLoginWidget::cryptPassword(QString(), false), QString());
        // The mask keeps just the two read bits for group and others; the comparison with no
        // permissions at all demands that both are off.
        QCOMPARE(
            QFile(RPasswordCipher::keyFilePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
    }

    void rememberedPasswordExpires_data()
    {
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<bool>("offered");
        // The rows lie on either side of 30 days and leave the 30th day itself open.
        QTest::newRow("same day") << 0 << true;
        QTest::newRow("29 days") << 29 << true;
        QTest::newRow("31 days") << 31 << false;
    }

    void rememberedPasswordExpires()
    {
        QFETCH(int, daysLater);
        QFETCH(bool, offered);
        const QDateTime stored = QDateTime::currentDateTime();
        {
            // The writer is destroyed at the end of this block, before the window under test is
            // made, so what that window offers was read back from storage.
            RLoginWidget writer;
            // Two accounts are listed but only the first gets a password, so the window has to
            // offer 10001 first and still keep 10002.
            writer.writeAccountList(QStringLiteral("userId"), { QStringLiteral("10001"), QStringLiteral("10002") });
            writer.writeAccountInfo(QStringLiteral("10001"), RLoginWidget::cryptPassword("123456", false),
                QStringLiteral("true"), stored.toString("yyyy-MM-dd hh:mm:ss"));
        }
        // Captured by value, because the clock stays installed after this function's locals are
        // gone, until the next init(). It is set before the window is made: the checks below run
        // right after construction, so the age is judged in the constructor.
        RLoginWidget::clock = [stored, daysLater] { return stored.addDays(daysLater); };
        RLoginWidget window;
        auto* box = window.findChild<QComboBox*>(QStringLiteral("comboBox_userName"));
        auto* pwd = window.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"));
        auto* remember = window.findChild<QCheckBox*>(QStringLiteral("checkBox_pwd"));
        // An expired password does not cost the user the account: both names stay listed in the
        // 31-day row too.
        QCOMPARE(window.accountList(), (QStringList { "10001", "10002" }));
        QCOMPARE(box->currentText(), QStringLiteral("10001"));
        QCOMPARE(remember->isChecked(), offered);
        // With 31 days, offered is false, so the field must be empty and the box unticked; with 29
        // it must be filled and ticked.
        QCOMPARE(pwd->text().isEmpty(), !offered);
        // Even when the password is offered, the field does not hold its clear text, which any
        // code able to find the widget could read.
        QVERIFY(pwd->text() != QStringLiteral("123456"));
    }

    // The logging-in window takes the login window's place while it runs.
    void signingInRemembersTheAccount()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        RLoginWidget window;
        // A place away from the centre gives the geometry comparison below its meaning: a second
        // window that just centred itself would not match.
        window.move(250, 60);
        // The spy has to listen before the click, or an early result would be missed.
        QSignalSpy finished(&window, &RLoginWidget::sigLoginFinished);
        window.findChild<QComboBox*>(QStringLiteral("comboBox_userName"))->setEditText(QStringLiteral("13800000001"));
        window.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"))->setText(QStringLiteral("123456"));
        window.findChild<QCheckBox*>(QStringLiteral("checkBox_pwd"))->setChecked(true);
        window.findChild<QPushButton*>(QStringLiteral("pushButton_login"))->click();
        // No event loop runs between the click and this search, so the logging-in window must
        // already be visible when click() returns.
        QWidget* signingIn = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("RLoginingWidget") && top->isVisible()) {
                signingIn = top;
            }
        }
        QVERIFY(signingIn);
        QCOMPARE(signingIn->geometry(), window.geometry());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);

        RGlobalConfig* config = RGlobalConfig::getInstance();
        // The user typed a phone number, but the configuration holds the user id from the server's
        // answer, 10001.
        QCOMPARE(config->getConfig("username"), QStringLiteral("10001"));
        // The shared configuration keeps the hash, not the typed password.
        QCOMPARE(config->getConfig("password"), RrLoginOut::hashPassword("123456"));
        QSettings login(QStringLiteral("login.ini"), QSettings::IniFormat);
        QCOMPARE(login.value("config/userId").toStringList(), QStringList { "10001" });
        QCOMPARE(login.value("10001/isCheck").toString(), QStringLiteral("true"));
        // The file's raw bytes are searched, so the clear password is found under whatever key it
        // might have been written.
        QFile file(QStringLiteral("login.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("123456"));
        QSettings accounts(QStringLiteral("account.ini"), QSettings::IniFormat);
        QVERIFY(accounts.value("config/id").toStringList().contains("10001"));
        // account.ini leads from the name typed at login, 13800000001, to the user id it belongs
        // to.
        QCOMPARE(accounts.value("13800000001/userId").toString(), QStringLiteral("10001"));
        // The heartbeat belongs to a singleton that outlives this function. It is stopped before
        // the fixture is destroyed, so it does not go on calling a server that is gone.
        RRServerComm::getInstance()->stopHeartBeat();
    }

    void commandLineLoginRunsOnce()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        // The login has to be waiting before the window is shown, since showing the window is what
        // starts it. The wrong password makes the server refuse it.
        RCommandLineLogin::set(QStringLiteral("10002"), QStringLiteral("wrong"), QString());
        RLoginWidget window;
        // The refused login's message box.
        peltra::test::answerNextModal(QStringLiteral("pushButtonClose"), 15000);
        window.show();
        QVERIFY(server.waitForRequest(QStringLiteral("UserCmd.login")));
        QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), 15000);
        // The refused login has been used up, so a later show has nothing left to send.
        QVERIFY(!RCommandLineLogin::pending());
        window.hide();
        window.show();
        // A second login would leave from a posted event and reach the server a little later. Both
        // are waited for, so that the count of 1 below is not simply taken too early.
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(server.requests(QStringLiteral("UserCmd.login")).size(), 1);
    }

    void sdkInitNeedsAnUnflaggedReply()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        RLoginWidget window;
        QVERIFY(window.initSdk());
        // The configuration is shared by the whole process and updaterTakesOnlyConfiguredHosts()
        // reads this same entry, so it is put back at the end.
        const QString saved = RGlobalConfig::getInstance()->getConfig("sdkinit");
        RGlobalConfig::getInstance()->setConfig("sdkinit", "http://127.0.0.1:1/none");
        QVERIFY(!window.initSdk());
        RGlobalConfig::getInstance()->setConfig("sdkinit", saved);
    }

    // Destroying the window hides its open account list, which signals: by
    // then nothing of the window may still listen.
    void noSlotRunsOnAHalfDestroyedWindow()
    {
        // On the heap, so that the case itself chooses the moment of destruction.
        auto* window = new RLoginWidget;
        window->show();
        auto* accounts = window->findChild<rGiftComboBox*>(QStringLiteral("comboBox_userName"));
        QVERIFY(accounts);
        accounts->showPopup();
        bool signalled = false;
        bool windowListened = false;
        // The receiver is the test object, not the window, so this connection still works while
        // the window is being destroyed. The list is the window's child and dies with it, so the
        // captured locals are not used after this function.
        connect(accounts, &rGiftComboBox::sigHidePopup, this, [&] {
            signalled = true;
            // Used as a question: disconnect() returns true only if there was a connection from
            // the list to the window to cut.
            windowListened = QObject::disconnect(accounts, nullptr, window, nullptr);
        });
        delete window;
        // Without this the case would pass even if the list never signalled and nothing had been
        // tested.
        QVERIFY(signalled);
        QVERIFY(!windowListened);
    }

    // A damaged configuration file that stops the start is named as such, not
    // as a failed update, and the program closes. The program ends itself, so
    // the case runs in a child: this executable again, with one test function.
    void damagedConfigurationClosesTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QString config = QStringLiteral("Config/GlobalConfig.json");
        QTest::newRow("empty") << config << QByteArray() << QStringLiteral("is empty");
        QTest::newRow("truncated") << config << QByteArray("{\"server\": \"local\", \"sdkin")
                                   << QStringLiteral("at byte ");
        QTest::newRow("top-level array") << config << QByteArray(R"(["server", "local"])")
                                         << QStringLiteral("holds an array");
        // Without its broadcast names the room would stay silent: the start stops instead.
        QTest::newRow("broadcast names truncated")
            << QStringLiteral("Config/ProtoKey.json") << QByteArray(R"({"RoomResult.EnterRoomBroadcast": 10)")
            << QStringLiteral("at byte ");
        QTest::newRow("field types truncated")
            << QStringLiteral("Config/ProtoFieldTypes.json") << QByteArray(R"({"A.B": )") << QStringLiteral("at byte ");
    }

    void damagedConfigurationClosesTheProgram()
    {
        // Asked by presence and not by value, since the first row's content is empty. It also
        // keeps a child from starting children of its own.
        if (qEnvironmentVariableIsSet("PELTRA_DAMAGED_CONFIG")) {
            QSKIP("the parent's case");
        }
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Base64 carries the damaged bytes through the environment unchanged, quotes and brackets
        // included.
        environment.insert(QStringLiteral("PELTRA_DAMAGED_CONFIG"), QString::fromLatin1(content.toBase64()));
        environment.insert(QStringLiteral("PELTRA_DAMAGED_FILE"), file);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("damagedConfigurationChild") });
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // A child that was not stopped would also end with 0, as a passed test does, so the output
        // checks below decide.
        QCOMPARE(child.exitCode(), 0);
        // This line comes from the reader of the main configuration; the other two files have
        // readers of their own.
        if (file.endsWith(QLatin1String("GlobalConfig.json"))) {
            QVERIFY2(output.contains(QStringLiteral("RGlobalConfig: damaged configuration Config/GlobalConfig.json")),
                qPrintable(output));
        }
        QVERIFY2(output.contains(QStringLiteral("box: 系统配置文件被损坏，现在为您关闭程序，请您重新登录。")),
            qPrintable(output));
        // The box and the log name the file, the reason and where in the file.
        const QString named = file + QStringLiteral(": ");
        const QString box = output.mid(output.indexOf(QStringLiteral("box: ")));
        // The reason is searched for only after the file's name, so a reason printed for something
        // else earlier does not count.
        QVERIFY2(box.contains(named) && box.mid(box.indexOf(named)).contains(reason), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("start-up stopped by damaged files: ") + named), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("APPID")));
        QVERIFY(!output.contains(QStringLiteral("更新失败")));
        QVERIFY(!output.contains(QStringLiteral("the start went on")));
    }

    void damagedConfigurationChild()
    {
        if (!qEnvironmentVariableIsSet("PELTRA_DAMAGED_CONFIG")) {
            QSKIP("runs as the child of damagedConfigurationClosesTheProgram");
        }
        QFile file(qEnvironmentVariable("PELTRA_DAMAGED_FILE"));
        // Truncating matters for the short rows: the rest of the old file would otherwise stay
        // behind the damaged text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromBase64(qgetenv("PELTRA_DAMAGED_CONFIG")));
        file.close();
        // What the start reads, as the client reads it.
        RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
        RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));
        RProtoBufMessage::loadFieldTypes(QStringLiteral("Config/ProtoFieldTypes.json"));
        RLoginWidget window;
        // Writes down the box's text and closes it.
        QTimer answer;
        // The box runs its own event loop inside checkForUpdate(), so no code after that call
        // could answer it. A timer still fires in there, and it looks again every 20 ms until a
        // box is up.
        connect(&answer, &QTimer::timeout, this, [] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                return;
            }
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))) {
                printf("box: %s\n", label->text().toUtf8().constData());
                // Into a pipe the output is buffered, and the program may end before the buffer is
                // written; the parent would then miss the text.
                fflush(stdout);
            }
            if (auto* close = box->findChild<QPushButton*>(QStringLiteral("pushButtonClose"))) {
                close->click();
            }
        });
        answer.start(20);
        bool noUpdate = true;
        bool forced = false;
        // With a damaged file this call must not return. The line printed after it is the parent's
        // sign that it did.
        window.checkForUpdate(noUpdate, forced);
        printf("the start went on\n");
        fflush(stdout);
    }

    void updaterTakesOnlyConfiguredHosts()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        const QUrl sdk(RGlobalConfig::getInstance()->getConfig("sdkinit"));
        // resolved() keeps the scheme, host and port of the configured address and replaces its
        // path, so the package lies on the same server as the SDK entry.
        QVERIFY(RLoginWidget::isTrustedPackageUrl(sdk.resolved(QUrl("/pkg/update.zip")).toString()));
        QVERIFY(!RLoginWidget::isTrustedPackageUrl("http://evil.example/pkg.zip"));
        // A local file has no host to compare, and an empty address names nothing; both must be
        // turned down like a foreign host.
        QVERIFY(!RLoginWidget::isTrustedPackageUrl("file:///tmp/pkg.zip"));
        QVERIFY(!RLoginWidget::isTrustedPackageUrl(QString()));
    }
};

PELTRA_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
