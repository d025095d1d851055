// The report-a-user dialog: the fresh form, the input checks and the detail
// limit, the reason codes, the report request with and without evidence
// images, the refused text and failed uploads, the image grid's growth, the
// local image files, and the chat menu's entry.
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RReportUserWidget.h"
#include "room/chat/rChatWebContextMenu.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/LabelToastAuto.h"
#include "widgets/MyMessageBox.h"
#include "widgets/reportImageItem.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace peltra::test;

namespace {

// These method names key everything the tests do with the server: waiting for a request, reading
// the last one, counting them and setting its reply. A submission sends the check first, then the
// channel request if there are images, then the report.
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
const QString kChannel = QStringLiteral("ResourceCmd.createUploadChannel");
const QString kReport = QStringLiteral("MyCmd.reportUserWarn");

// Finds a child by object name and type. The warning names a missing or renamed child before the
// caller uses the null pointer that comes back.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning() << "no child" << name;
    }
    return found;
}

QTextEdit* content(QWidget* dialog)
{
    return child<QTextEdit>(dialog, "textEdit_reportContent");
}

QPushButton* sure(QWidget* dialog)
{
    return child<QPushButton>(dialog, "pushButton_reportSure");
}

// Gives an empty string when the toast is absent, hidden or has no label, so comparing with an
// empty string also proves that no toast is showing.
QString toastText(QWidget* dialog)
{
    auto* toast = dialog->findChild<LabelToastAuto*>(QStringLiteral("toast"));
    QLabel* label = toast ? toast->findChild<QLabel*>() : nullptr;
    return toast && toast->isVisible() && label ? label->text() : QString();
}

// Each call builds a new pixmap, even for the same colour. The dialog takes three blue ones from
// three calls as three images, while a copy of one it already stores is refused.
QPixmap picture(QColor colour)
{
    QPixmap pixmap(40, 30);
    pixmap.fill(colour);
    return pixmap;
}

// Encodes in memory through a buffer that writes straight into the returned array, so tests have
// real PNG data for uploads and files.
QByteArray pngBytes(QColor colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture(colour).toImage().save(&buffer, "PNG");
    return bytes;
}

// Slots of the image area that the user can see: those inside its height.
QList<reportImageItem*> visibleSlots(QWidget* dialog)
{
    QWidget* area = child<QWidget>(dialog, "widget_image");
    QList<reportImageItem*> shown;
    for (reportImageItem* item : area->findChildren<reportImageItem*>()) {
        // The geometry is relative to the slot's parent and bottom() is the last pixel row inside
        // it, so "less than the height" means the slot fits completely. isVisibleTo(area) ignores
        // whether the dialog itself is on screen.
        if (item->isVisibleTo(area) && item->geometry().bottom() < area->height()) {
            shown.append(item);
        }
    }
    // Sorts by row, then by column, because findChildren() promises no screen order. With three
    // slots per row, index 4 is the middle slot of the second row.
    std::sort(shown.begin(), shown.end(),
        [](reportImageItem* a, reportImageItem* b) { return qMakePair(a->y(), a->x()) < qMakePair(b->y(), b->x()); });
    return shown;
}

int filledCount(const QList<reportImageItem*>& items)
{
    // The cast keeps the type equal to the int the callers compare with, since QCOMPARE wants both
    // sides of one type.
    return int(std::count_if(items.begin(), items.end(), [](reportImageItem* item) { return item->hasImage(); }));
}

// Looks through the top-level widgets, because a box without a parent can't be reached from the
// dialog. Returns null when no visible box contains the text, so it can be polled with
// QTRY_VERIFY.
MyMessageBox* boxWithText(const QString& text)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible() && box->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

} // namespace

// All tests share one dialog, one server and one log. init() and cleanup() run around every data
// row, so a test can count on a fresh form and on request counts that start at zero.
class TestReportUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        // The resource address comes from the running fixture, so this has to follow start().
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ResURLServer"), m_server.server()->httpUrl());
        RStartupHooks::install();
        // The capture is started once for the whole run and not again per test.
        m_log.start();
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        // Tests wait for a second request with a count of 2, which works only if earlier tests'
        // requests are gone.
        m_server.server()->clearRequests();
        m_dialog = RReportUserWidget::getInstance();
        // User 20002 and source 23 are the values reportRequest() expects to find in the message,
        // so change them together.
        m_dialog->showReport(QStringLiteral("20002"), QStringLiteral("小白"), 23);
        // The dialog outlives each test, so a toast from the previous one could still be up and be
        // read by toastText().
        m_dialog->findChild<LabelToastAuto*>(QStringLiteral("toast"))->close();
        // A test may end as soon as its report request arrives, as the "blanks only" row does,
        // with the reply still to come. The button stays off until that submission ends, and a
        // click before then would do nothing.
        QTRY_VERIFY(sure(m_dialog)->isEnabled());
    }

    void cleanup()
    {
        m_dialog->hide();
        // localFiles() installs a lambda that refers to one of its local variables. It must not
        // outlive that test, and cleanup() also runs when a check fails halfway.
        RReportUserWidget::s_chooseImageFile = nullptr;
        // A success box left open would be found by boxWithText() in the next row and make that
        // row pass too early.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<MyMessageBox*>(widget)) {
                widget->close();
            }
        }
    }

    // The user line: the nickname and the pretty number when the cache has
    // one, else the user id, also for a user the cache does not know.
    void userLine_data()
    {
        QTest::addColumn<QString>("cuteId");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("line");
        QTest::newRow("pretty number") << "888" << true << "小红(888)";
        QTest::newRow("cached without one") << QString() << true << "小红(30001)";
        QTest::newRow("not cached") << QString() << false << "小红(30009)";
    }

    void userLine()
    {
        QFETCH(QString, cuteId);
        QFETCH(bool, cached);
        QFETCH(QString, line);
        // Both cached rows use 30001, so the second also shows that a newly added user without a
        // number replaces the one with 888. 30009 is not added to the cache here.
        const QString id = cached ? QStringLiteral("30001") : QStringLiteral("30009");
        if (cached) {
            QSharedPointer<rUserInfo> user(new rUserInfo(id));
            user->m_cuteId = cuteId;
            rUserInfoManager::getInstance()->addUserInfo(user);
        }
        m_dialog->showReport(id, QStringLiteral("小红"), 19);
        QCOMPARE(child<QLineEdit>(m_dialog, "lineEdit_reportUserId")->text(), line);
    }

    // A used form comes back fresh: no reason, empty text, block switch on,
    // one row of three empty slots, base height.
    void showReportGivesAFreshForm()
    {
        // Every part of the form is changed first, so that a reset that forgets one of them shows
        // up below.
        child<QRadioButton>(m_dialog, "radioButton_report3")->click();
        content(m_dialog)->setPlainText(QStringLiteral("刷屏"));
        child<QRadioButton>(m_dialog, "radioButton_benned")->click();
        // The slot is invoked by name, so the Q_ARG types must match its signature exactly. Dialog
        // and test share a thread, so the call is direct and its effect can be checked on the next
        // line.
        QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, picture(Qt::red)),
            Q_ARG(QString, "m"), Q_ARG(QByteArray, "d"));
        // One red and three blue pictures make four images. That needs a second row and gives
        // height 842; if the equal blue ones were merged, two images would leave the height at
        // 738.
        for (int i = 0; i < 3; ++i) {
            QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, picture(Qt::blue)),
                Q_ARG(QString, "m"), Q_ARG(QByteArray, "d"));
        }
        QCOMPARE(m_dialog->height(), 842);

        m_dialog->showReport(QStringLiteral("20003"), QStringLiteral("小黑"), 25);
        for (QRadioButton* reason : m_dialog->findChildren<QRadioButton*>()) {
            // The block switch is a radio button as well, but it is expected to be on, so the name
            // prefix leaves it out of this check.
            if (reason->objectName().startsWith(QLatin1String("radioButton_report"))) {
                QVERIFY2(!reason->isChecked(), qPrintable(reason->objectName()));
            }
        }
        QVERIFY(content(m_dialog)->toPlainText().isEmpty());
        QCOMPARE(child<QLabel>(m_dialog, "label_reportContentNum")->text(), QStringLiteral("0/100"));
        QVERIFY(child<QRadioButton>(m_dialog, "radioButton_benned")->isChecked());
        QCOMPARE(m_dialog->imageCount(), 0);
        QCOMPARE(m_dialog->height(), 738);
        QTRY_COMPARE(visibleSlots(m_dialog).size(), 3);
        QCOMPARE(filledCount(visibleSlots(m_dialog)), 0);
        // The button moves with the image rows, so its position has to return along with the
        // height.
        QCOMPARE(child<QPushButton>(m_dialog, "pushButton_reportSure")->y(), 658);
    }

    // Without a reason only the reason is asked for; without text the box
    // takes the focus; blanks are text.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("checked");
        // An empty toast column means that no toast may appear. With both inputs missing, the
        // reason is asked for first.
        QTest::newRow("nothing") << QString() << QString() << "请选择你要举报的理由" << false;
        QTest::newRow("text without reason") << QString() << "骂人"
                                             << "请选择你要举报的理由" << false;
        QTest::newRow("reason without text") << "radioButton_report1" << QString() << "请填写举报详细内容" << false;
        QTest::newRow("blanks only") << "radioButton_report1"
                                     << "   " << QString() << true;
    }

    void inputChecks()
    {
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(QString, toast);
        QFETCH(bool, checked);
        // The fresh form has no reason chosen, so leaving out the click is enough for the rows
        // without one.
        if (!reason.isEmpty()) {
            child<QRadioButton>(m_dialog, qPrintable(reason))->click();
        }
        content(m_dialog)->setPlainText(text);
        m_dialog->activateWindow();
        sure(m_dialog)->click();
        QCOMPARE(toastText(m_dialog), toast);
        if (toast == QStringLiteral("请填写举报详细内容")) {
            // focusWidget() on the dialog names the child that has the focus within it, even if
            // the window itself was not activated.
            QCOMPARE(m_dialog->focusWidget(), content(m_dialog));
        }
        if (checked) {
            // Blank text passes the local check, so the whole chain runs: first the word check,
            // then the report.
            QVERIFY(m_server.waitForRequest(kCheck));
            QCOMPARE(m_server.lastRequest(kCheck).message->toJsonObject().value("sourceType").toInt(), 6011);
            QVERIFY(m_server.waitForRequest(kReport));
        } else {
            // Proving that nothing was sent needs a pause first: posted events run and the server
            // catches up, so a request caused by the click would be in the list by now.
            QVERIFY(peltra::test::runPosted());
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(kCheck).isEmpty());
            QVERIFY(m_dialog->isVisible());
        }
    }

    // A paste past the limit keeps the first 100 characters with the caret
    // at the end; a character typed into a full box goes again, the caret
    // stays where it was.
    void detailLimit()
    {
        QTextEdit* box = content(m_dialog);
        box->setFocus();
        // The caret would stand at 150 after this insert, so it has to be brought back to 100
        // together with the text.
        box->insertPlainText(QString(150, QLatin1Char('a')));
        QCOMPARE(box->toPlainText(), QString(100, QLatin1Char('a')));
        QCOMPARE(box->textCursor().position(), 100);
        QCOMPARE(child<QLabel>(m_dialog, "label_reportContentNum")->text(), QStringLiteral("100/100"));

        // Two different letters show which character was dropped. Cutting the end instead of the
        // typed "x" would leave 50 a, the x and 49 b.
        box->setPlainText(QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')));
        QTextCursor caret = box->textCursor();
        caret.setPosition(50);
        box->setTextCursor(caret);
        QTest::keyClicks(box, QStringLiteral("x"));
        QCOMPARE(box->toPlainText(), QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')));
        QCOMPARE(box->textCursor().position(), 50);
        QCOMPARE(child<QLabel>(m_dialog, "label_reportContentNum")->text(), QStringLiteral("100/100"));

        // An emoji (two units) pasted as the 100th character goes whole.
        box->setPlainText(QString(99, QLatin1Char('a')));
        // setPlainText() leaves the caret at the start, so it must be moved for the emoji to land
        // after the 99 letters.
        box->moveCursor(QTextCursor::End);
        // 99 + 2 gives 101 UTF-16 units, one over the limit. Cutting at 100 would leave half a
        // surrogate pair, so the whole emoji goes and the counter reads 99.
        box->insertPlainText(QStringLiteral("\U0001F600"));
        QCOMPARE(box->toPlainText(), QString(99, QLatin1Char('a')));
        QCOMPARE(child<QLabel>(m_dialog, "label_reportContentNum")->text(), QStringLiteral("99/100"));
    }

    // The reason sent is the button's code, not its number; the last choice
    // counts. The block switch flips with each click.
    void reportRequest_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("blockClicks");
        // Button 5 sends 6, button 6 sends 5 and button 7 sends 0, so a code taken from the
        // button's number would fail these three rows.
        QTest::newRow("fraud") << QStringList { "radioButton_report5" } << 6 << 0;
        QTest::newRow("illegal, block off") << QStringList { "radioButton_report6" } << 5 << 1;
        QTest::newRow("other, block on again") << QStringList { "radioButton_report7" } << 0 << 2;
        QTest::newRow("last choice counts") << QStringList { "radioButton_report1", "radioButton_report3" } << 3 << 0;
    }

    void reportRequest()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, reason);
        QFETCH(int, blockClicks);
        for (const QString& name : clicks) {
            child<QRadioButton>(m_dialog, qPrintable(name))->click();
        }
        // The switch starts on in a fresh form, so an even number of clicks leaves it on: 0 and 2
        // clicks send true, 1 click sends false.
        for (int i = 0; i < blockClicks; ++i) {
            child<QRadioButton>(m_dialog, "radioButton_benned")->click();
        }
        content(m_dialog)->setPlainText(QStringLiteral("一直骂人"));
        // Read before the click, so the time in the report can't be earlier. The message carries
        // it in milliseconds as a string, hence the toLongLong() below.
        const qint64 before = RLiveMgr::getInstance()->getServerTimeMs();
        sure(m_dialog)->click();
        QVERIFY(m_server.waitForRequest(kReport));
        QVERIFY(!m_dialog->isVisible());
        const QJsonObject sent = m_server.lastRequest(kReport).message->toJsonObject();
        QCOMPARE(sent.value("illegalId").toString(), QStringLiteral("20002"));
        QCOMPARE(sent.value("entrance").toInt(), 23);
        QCOMPARE(sent.value("reason").toInt(), reason);
        QCOMPARE(sent.value("reportContent").toString(), QStringLiteral("一直骂人"));
        QCOMPARE(sent.value("isBlock").toBool(), blockClicks % 2 == 0);
        QCOMPARE(sent.value("chatContent").toString(), QString());
        QCOMPARE(sent.value("imgsUrl").toArray(), QJsonArray { "" });
        QVERIFY(sent.value("reportTime").toString().toLongLong() >= before);
        // Without images no upload channel is requested; the report follows the word check
        // directly.
        QVERIFY(m_server.requests(kChannel).isEmpty());

        // The outcome: a box without parent, the dialog already hidden.
        QTRY_VERIFY(boxWithText(QStringLiteral("举报内容已提交")));
        QVERIFY(!boxWithText(QStringLiteral("举报内容已提交"))->parentWidget());
        QVERIFY(sure(m_dialog)->isEnabled());
        QVERIFY(logged(QStringLiteral("举报成功:")));
    }

    // A refused text gives a modal box over the mask and sends nothing; a
    // failed check only enables the button again.
    void refusedOrFailedCheck()
    {
        child<QRadioButton>(m_dialog, "radioButton_report2")->click();
        content(m_dialog)->setPlainText(QStringLiteral("加我微信"));
        // The reply itself succeeds with code 1; it is "data": true that marks the text as
        // refused.
        m_server.onReply(kCheck,
            LocalServerFixture::reply(1, LocalServerFixture::message(kCheck, QJsonObject { { "data", true } })));
        // Has to be set up before the click, because the modal box opens while the test is waiting
        // and would otherwise stay open.
        answerNextModal(QStringLiteral("pushButtonClose"));
        sure(m_dialog)->click();
        QTRY_VERIFY(lastModalAnswered());
        QVERIFY(lastModalTexts().contains(QStringLiteral("没找到相关内容，请重新填写")));
        QVERIFY(m_dialog->isVisible());
        QTRY_VERIFY(sure(m_dialog)->isEnabled());

        // Here the check request itself fails with code 2000, so there is no verdict on the text
        // and no report may follow.
        m_server.onReply(kCheck, LocalServerFixture::reply(2000, {}, QStringLiteral("服务繁忙")));
        sure(m_dialog)->click();
        // The count is 2 because the refused check above was already recorded in this test.
        QVERIFY(m_server.waitForRequest(kCheck, 2));
        QTRY_VERIFY(sure(m_dialog)->isEnabled());
        QVERIFY(m_dialog->isVisible());
        // Covers both attempts, the refused and the failed one.
        QVERIFY(m_server.requests(kReport).isEmpty());
        // Drops the replies set above so that later tests get the usual ones; init() calls only
        // clearRequests().
        m_server.server()->reset();
    }

    // Reopening while a submission runs keeps "确定" off until it ends, and
    // the running report keeps the user, reason and block switch it started
    // with.
    void reopenDuringASubmission()
    {
        child<QRadioButton>(m_dialog, "radioButton_report4")->click();
        content(m_dialog)->setPlainText(QStringLiteral("敏感"));
        // Holding the reply back for 400 ms keeps the submission running while the dialog is
        // opened again.
        m_server.setReplyDelay(kReport, 400);
        sure(m_dialog)->click();
        QVERIFY(m_server.waitForRequest(kReport));
        m_dialog->showReport(QStringLiteral("20009"), QStringLiteral("别人"), 14);
        // showReport() resets the fields but must not enable the button, or a second submission
        // could start beside the first.
        QVERIFY(!sure(m_dialog)->isEnabled());
        const QJsonObject sent = m_server.lastRequest(kReport).message->toJsonObject();
        QCOMPARE(sent.value("illegalId").toString(), QStringLiteral("20002"));
        QCOMPARE(sent.value("reason").toInt(), 4);
        // Nothing is clicked here: the delayed reply ends the first submission and that alone
        // enables the button.
        QTRY_VERIFY(sure(m_dialog)->isEnabled());
        m_server.server()->reset();
    }

    // Images go up through the granted slots in the order they came, and the
    // report names each slot's path.
    void reportWithImages()
    {
        const QByteArray first = pngBytes(Qt::red);
        const QByteArray second = pngBytes(Qt::green);
        QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, picture(Qt::red)),
            Q_ARG(QString, "md5-1"), Q_ARG(QByteArray, first));
        QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, picture(Qt::green)),
            Q_ARG(QString, "md5-2"), Q_ARG(QByteArray, second));
        child<QRadioButton>(m_dialog, "radioButton_report1")->click();
        content(m_dialog)->setPlainText(QStringLiteral("看图"));
        sure(m_dialog)->click();
        QVERIFY(m_server.waitForRequest(kChannel));
        // The dialog already hides when the upload channel is requested, before any image has gone
        // up.
        QVERIFY(!m_dialog->isVisible());
        const QJsonObject channel = m_server.lastRequest(kChannel).message->toJsonObject();
        QCOMPARE(channel.value("type").toInt(), 4);
        // One slot is requested per image, so two images ask for two.
        QCOMPARE(channel.value("targetNum").toInt(), 2);
        QVERIFY(m_server.waitForRequest(kReport));
        const QJsonArray urls = m_server.lastRequest(kReport).message->toJsonObject().value("imgsUrl").toArray();
        QCOMPARE(urls.size(), 2);
        for (const QJsonValue& url : urls) {
            // The path is sent percent-encoded, with %2F in place of each slash, so a decoded path
            // would fail here.
            QVERIFY2(url.toString().startsWith(QLatin1String("app%2Frr%2Freport%2F")), qPrintable(url.toString()));
        }
        QVERIFY(logged(QStringLiteral("图片上传成功")));
        // The next part clicks the button again, which works only once this submission has ended.
        QTRY_VERIFY(sure(m_dialog)->isEnabled());

        // A later report without images sends none of these paths.
        m_dialog->showReport(QStringLiteral("20002"), QStringLiteral("小白"), 23);
        child<QRadioButton>(m_dialog, "radioButton_report1")->click();
        content(m_dialog)->setPlainText(QStringLiteral("再报"));
        sure(m_dialog)->click();
        // The first report still counts, as requests are cleared between tests and not within one.
        QVERIFY(m_server.waitForRequest(kReport, 2));
        QCOMPARE(m_server.lastRequest(kReport).message->toJsonObject().value("imgsUrl").toArray(), QJsonArray { "" });
    }

    void failedUploadChannel()
    {
        QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, picture(Qt::red)),
            Q_ARG(QString, "m"), Q_ARG(QByteArray, pngBytes(Qt::red)));
        child<QRadioButton>(m_dialog, "radioButton_report1")->click();
        content(m_dialog)->setPlainText(QStringLiteral("看图"));
        // The channel request is refused, so there are no paths for the image. The report must
        // then be dropped, not sent without its evidence.
        m_server.onReply(kChannel, LocalServerFixture::reply(3100, {}, QStringLiteral("没有空位")));
        sure(m_dialog)->click();
        QVERIFY(m_server.waitForRequest(kChannel));
        QTRY_VERIFY(sure(m_dialog)->isEnabled());
        QVERIFY(logged(QStringLiteral("createUploadChannel fail")));
        // Gives a wrongly sent report time to arrive before the list is checked for being empty.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kReport).isEmpty());
        m_server.server()->reset();
    }

    // One row of slots per three images: heights, the visible empty slot,
    // the ninth image and removals.
    void imageGrid()
    {
        // Keeps the very pixmaps handed to the dialog, because removal and the duplicate check
        // below need the same picture again, not one that looks alike.
        QList<QPixmap> pictures;
        auto add = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Hue steps of 37 give nine different colours, from 0 to 296, without wrapping at
                // 360.
                pictures.append(picture(QColor::fromHsv((pictures.size() * 37) % 360, 200, 200)));
                QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, pictures.last()),
                    Q_ARG(QString, QString::number(pictures.size())), Q_ARG(QByteArray, "x"));
            }
        };
        struct Step
        {
            int add;
            int height;
            int visible;
        };
        // The running totals are 1, 3, 6 and 8 images. A full row brings a new one of 104 pixels,
        // so 3 images already show 6 slots and 6 images show 9. There is no fourth row, so 8
        // images stay at 946.
        for (const Step& step : { Step { 1, 738, 3 }, Step { 2, 842, 6 }, Step { 3, 946, 9 }, Step { 2, 946, 9 } }) {
            add(step.add);
            QCOMPARE(m_dialog->height(), step.height);
            // Polled, since the slots may reach their final places only after the event loop has
            // run.
            QTRY_COMPARE(visibleSlots(m_dialog).size(), step.visible);
            QCOMPARE(filledCount(visibleSlots(m_dialog)), m_dialog->imageCount());
        }
        QCOMPARE(m_dialog->imageCount(), 8);
        add(1);
        QCOMPARE(m_dialog->imageCount(), 9);
        QCOMPARE(m_dialog->height(), 946);
        QTRY_COMPARE(filledCount(visibleSlots(m_dialog)), 9);

        // A tenth screenshot is refused before the overlay opens.
        QMetaObject::invokeMethod(m_dialog, "sltCaptureHelper");
        QCOMPARE(toastText(m_dialog), QStringLiteral("最多只能上传9张图片哦"));

        // Removing one of nine frees its slot and appends a row of empty ones;
        // a picture already stored is refused.
        QMetaObject::invokeMethod(m_dialog, "sltDeleImage", Q_ARG(QPixmap, pictures.at(4)),
            Q_ARG(reportImageItem*, visibleSlots(m_dialog).at(4)));
        QCOMPARE(m_dialog->imageCount(), 8);
        QCOMPARE(m_dialog->height(), 946);
        QTRY_COMPARE(visibleSlots(m_dialog).size(), 9);
        QCOMPARE(filledCount(visibleSlots(m_dialog)), 8);
        // The pictures behind the removed one move up, so the free slot is the last one and not
        // the one at index 4.
        QVERIFY(!visibleSlots(m_dialog).at(8)->hasImage());
        // The checksum text "again" is new, yet the image is refused: the picture itself decides,
        // not the string passed with it.
        QMetaObject::invokeMethod(m_dialog, "sltOnCompleteCature", Q_ARG(QPixmap, pictures.at(0)),
            Q_ARG(QString, "again"), Q_ARG(QByteArray, "x"));
        QCOMPARE(toastText(m_dialog), QStringLiteral("您上传的图片已经重复，请选择其他图片"));
        QCOMPARE(m_dialog->imageCount(), 8);

        // Slot 0 is right each time because the rest moves up: after picture 0 is gone, picture 1
        // is first. The filled slots go from 8 to 7, 6 and 5.
        for (int i = 0; i < 3; ++i) {
            QMetaObject::invokeMethod(m_dialog, "sltDeleImage", Q_ARG(QPixmap, pictures.at(i)),
                Q_ARG(reportImageItem*, visibleSlots(m_dialog).at(0)));
            QTRY_COMPARE(filledCount(visibleSlots(m_dialog)), 7 - i);
        }
        QCOMPARE(m_dialog->imageCount(), 5);
        // Five images need two rows, so the third row goes away again and the height falls from
        // 946 to 842.
        QCOMPARE(m_dialog->height(), 842);
        QTRY_COMPARE(visibleSlots(m_dialog).size(), 6);

        // Removals that name no slot of the dialog or no picture only log.
        reportImageItem stray;
        QMetaObject::invokeMethod(
            m_dialog, "sltDeleImage", Q_ARG(QPixmap, pictures.at(5)), Q_ARG(reportImageItem*, &stray));
        QMetaObject::invokeMethod(
            m_dialog, "sltDeleImage", Q_ARG(QPixmap, QPixmap()), Q_ARG(reportImageItem*, visibleSlots(m_dialog).at(0)));
        QCOMPARE(m_dialog->imageCount(), 5);
        QVERIFY(logged(QStringLiteral("窗口管理容器不存在该窗口对象")));
        QVERIFY(logged(QStringLiteral("图片数据为空")));
    }

    // Local files: the format comes from the content; a file that is no
    // picture gives the modal box; the same file twice makes two images.
    void localFiles()
    {
        QTemporaryDir folder;
        // The names contradict the contents on purpose: PNG data in a .jpg file and plain text in
        // a .png file. Going by the extension would get both wrong.
        const QString png = folder.filePath(QStringLiteral("shot.jpg"));
        const QString text = folder.filePath(QStringLiteral("note.png"));
        const QByteArray bytes = pngBytes(Qt::magenta);
        {
            // The inner block closes both files at its end, so their data is on disk before the
            // dialog reads them.
            QFile file(png);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QFile note(text);
            QVERIFY(note.open(QIODevice::WriteOnly));
            note.write("not a picture at all");
        }
        QString answer = png;
        // Stands in for the file chooser. It refers to "answer", so changing that variable below
        // changes the next choice without installing a new function.
        RReportUserWidget::s_chooseImageFile = [&answer](QWidget*) { return answer; };
        auto* slot = visibleSlots(m_dialog).at(0);
        emit slot->sigUploadClicked();
        QCOMPARE(m_dialog->imageCount(), 1);
        // The slots are looked up again because the first picture now fills slot 0 and the next
        // empty one is slot 1.
        emit visibleSlots(m_dialog).at(1)->sigUploadClicked();
        QCOMPARE(m_dialog->imageCount(), 2);
        // The checksum is lower-case hex over the raw file bytes, not over the decoded picture.
        QCOMPARE(RReportUserWidget::getFileMd5(png),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        QCOMPARE(RReportUserWidget::readFileData(png), bytes);

        answer = text;
        // The modal box opens while the signal is being handled, so the answer has to be prepared
        // before the emit.
        answerNextModal(QStringLiteral("pushButtonClose"));
        emit visibleSlots(m_dialog).at(2)->sigUploadClicked();
        QTRY_VERIFY(lastModalAnswered());
        QVERIFY(lastModalTexts().contains(QStringLiteral("图片数据异常，请检查文件是否正常")));
        QCOMPARE(m_dialog->imageCount(), 2);

        // An empty path, as after a cancelled choice, adds no image and leaves the count at 2.
        answer.clear();
        emit visibleSlots(m_dialog).at(2)->sigUploadClicked();
        QCOMPARE(m_dialog->imageCount(), 2);
        // A file that can't be opened gives an empty checksum and empty data.
        QCOMPARE(RReportUserWidget::getFileMd5(folder.filePath(QStringLiteral("missing.png"))), QString());
        QVERIFY(RReportUserWidget::readFileData(folder.filePath(QStringLiteral("missing.png"))).isEmpty());
    }

    // The chat's user menu opens the dialog for that user with source 25.
    void chatMenuOpensTheDialog()
    {
        // init() has already shown the dialog; hiding it makes the later isVisible() check prove
        // that the menu opened it.
        m_dialog->hide();
        // The signed-in user is set so that it is known who is asking; the menu is then opened for
        // a different user, 20005.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        rChatWebContextMenu* menu = rChatWebContextMenu::getInstance();
        // Qt treats "&" in menu and label texts as a shortcut mark, so this name shows whether it
        // reaches the user line unchanged.
        menu->showContextMenu(QStringLiteral("{\"contextMenu\":1,\"userId\":\"20005\",\"userName\":\"A&B\"}"));
        QAction* report = nullptr;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == QStringLiteral("举报")) {
                report = action;
            }
        }
        QVERIFY(report);
        report->trigger();
        menu->menu()->hide();
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(child<QLineEdit>(m_dialog, "lineEdit_reportUserId")->text(), QStringLiteral("A&B(20005)"));
        child<QRadioButton>(m_dialog, "radioButton_report1")->click();
        content(m_dialog)->setPlainText(QStringLiteral("x"));
        sure(m_dialog)->click();
        QVERIFY(m_server.waitForRequest(kReport));
        QCOMPARE(m_server.lastRequest(kReport).message->toJsonObject().value("entrance").toInt(), 25);
        // Lets the submission finish inside this test, so its reply does not arrive during a later
        // one.
        QTRY_VERIFY(sure(m_dialog)->isEnabled());
    }

private:
    // Matches any captured line that contains the text, so a fixed part of the message is enough.
    bool logged(const QString& text) const { return !m_log.lines().filter(text).isEmpty(); }

    LocalServerFixture m_server;
    LogCapture m_log;
    // Borrowed from getInstance() in init(), so the test does not delete it.
    RReportUserWidget* m_dialog = nullptr;
};

PELTRA_TEST_MAIN(TestReportUser)
#include "tst_reportuser.moc"
