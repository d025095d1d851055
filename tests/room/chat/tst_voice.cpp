// Voice bubbles against the local server's speech-to-text service: the
// addresses they ask with, the poller's batches and give-up time on an
// injected clock, the failures that end a conversion, and the play prompt.
#include "imvex/RImMsg.h"
#include "imvex/RVoiceItem.h"
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RSoundMsg.h"
#include "room/chat/RSoundMsgManager.h"
#include "room/chat/RVoicePrompt.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using peltra::test::LocalServerFixture;

namespace {

// The routes serve only to script the service in scriptService(). Both are answered as POST, with
// the parameters read from the query string and not from a body.
const QString kTaskRoute = QStringLiteral("/voiceTransform/voiceTransformTaskId");
const QString kBatchRoute = QStringLiteral("/voiceTransform/batchVoiceContent");

// A downloaded voice element owned by its message.
struct Voice
{
    // The message has to be declared before the item: members initialise in declaration order, and
    // the item's constructor is given message.data().
    QSharedPointer<RImMsg> message = QSharedPointer<RImMsg>::create();
    RVoiceItem* item = new RVoiceItem(message.data());

    // The defaults describe a voice that is ready to play and convert. Tests override one argument
    // at a time to reach a single refusal or naming case.
    explicit Voice(const QString& url = QStringLiteral("http://127.0.0.1/v/demo.amr"),
        int state = RMsgItem::kLevelReady, const QString& fileName = QString())
    {
        item->url = url;
        item->fileName = fileName;
        item->duration = 7;
        item->downloadState = state;
        // No such file exists on purpose. playPrompt() recognises an attempt to play by the log
        // line that carries this name.
        item->localPath = QStringLiteral("missing.amr");
    }
};

// The texts of the message boxes on screen.
QStringList boxTexts()
{
    // Hidden boxes are left out, so a box that was closed but not yet deleted cannot satisfy a
    // later check. All non-empty labels count, not only the one with the message, which is why
    // boxShows() looks for a part of the text.
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<MyMessageBox*>(widget) || !widget->isVisible())
            continue;
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts.append(label->text());
        }
    }
    return texts;
}

// Closes hidden boxes as well as visible ones. Used after each test, and inside
// conversionFailures() before the retry, so that no box from an earlier failure is still on
// screen.
void closeBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(widget))
            widget->close();
    }
    // A deleteLater() normally waits for the event loop. Delivering the deferred deletes here
    // makes them happen before the next test looks through the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool boxShows(const QString& text)
{
    // The text matches either as the label holds it or with "<br>" read as a line break, so an
    // expected text may be written with "\n" whichever form the box uses.
    const QStringList texts = boxTexts();
    for (const QString& shown : texts) {
        if (shown.contains(text) || QString(shown).replace(QStringLiteral("<br>"), QStringLiteral("\n")).contains(text))
            return true;
    }
    return false;
}

} // namespace

// Each test follows one path: convertToText() asks for a task, the manager registers its id, and
// poll() makes the manager ask for pending ids and signal the results to the bubbles. The manager
// and the live manager are singletons shared by all tests, so init() resets the first, and tests
// that store settings remove them again.
class TestVoice : public QObject
{
    Q_OBJECT

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    // The manager's idea of now. It moves only in poll() and conversionFailures(), and it is not
    // set back between tests, so time never runs backwards for the manager.
    QDateTime m_now = QDateTime(QDate(2026, 5, 20), QTime(12, 0, 0));

    // Every request the service got, by route.
    struct Seen
    {
        // Guards both lists and, inside the task handler, the id counter. The handlers and the
        // tests take it for every access.
        QMutex mutex;
        QList<RLocalHttpRequest> tasks;
        QList<RLocalHttpRequest> batches;
    };
    // Shared ownership, because the handlers registered on the server keep their own copy of the
    // pointer and stay registered after the test that set them.
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();

    // The count is taken under the lock and returned by value, so callers need not hold the mutex
    // and must not already hold it: QMutex is not recursive here.
    int seenTasks()
    {
        QMutexLocker lock(&m_seen->mutex);
        return m_seen->tasks.size();
    }
    int seenBatches()
    {
        QMutexLocker lock(&m_seen->mutex);
        return m_seen->batches.size();
    }

    // Answers task requests with "vt<n>" and batches with `status` for every id.
    void scriptService(int status, const QString& text = QStringLiteral("你好"), int taskCode = 1)
    {
        // Copying the pointer into a local lets the lambdas capture it without capturing the test
        // object itself.
        auto seen = m_seen;
        // The counter lives on the heap because a lambda that is not mutable cannot change its own
        // captures. It restarts with each call, so the first id after scripting is "vt01" and the
        // twelfth "vt12".
        auto next = std::make_shared<int>(0);
        // Nothing in this class takes the handlers away again, so a script lasts until the next
        // call replaces it.
        m_server.server()->http().on(
            QStringLiteral("POST"), kTaskRoute, [seen, next, taskCode](const RLocalHttpRequest& request) {
                QMutexLocker lock(&seen->mutex);
                seen->tasks.append(request);
                // The code decides whether the task is accepted: 1 gives the bubble an id, 0 makes
                // the conversion end with a service error even though an id is in the reply.
                const QJsonObject reply { { QStringLiteral("code"), taskCode },
                    { QStringLiteral("data"), QStringLiteral("vt%1").arg(++*next, 2, 10, QLatin1Char('0')) } };
                return RLocalHttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
            });
        m_server.server()->http().on(
            QStringLiteral("POST"), kBatchRoute, [seen, status, text](const RLocalHttpRequest& request) {
                QMutexLocker lock(&seen->mutex);
                seen->batches.append(request);
                QJsonArray data;
                // The ids arrive as a repeated "taskIds" parameter. Each gets its own entry, so a
                // query for ten ids is answered with ten results in one reply.
                for (const QString& id : request.query.allQueryItemValues(QStringLiteral("taskIds"))) {
                    data.append(QJsonObject { { QStringLiteral("taskId"), id }, { QStringLiteral("status"), status },
                        { QStringLiteral("message"), text } });
                }
                // The outer code stays 1 for every status: the query itself succeeds, and only the
                // entries tell how each task went. In these tests 1 keeps a task pending, 2 is a
                // service error and 0 means no words were found.
                const QJsonObject reply { { QStringLiteral("code"), 1 }, { QStringLiteral("data"), data } };
                return RLocalHttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
            });
    }

    // Stands in for one tick of the manager's timer. The slot is invoked by name and runs before
    // this returns, but the reply comes later through the event loop, so callers wait for a signal
    // or a state.
    void poll()
    {
        // Without the step forward the manager would send nothing for a task it already asked
        // about in the same second, as twelveTasksInTwoQueries() checks.
        m_now = m_now.addSecs(1);
        QVERIFY(QMetaObject::invokeMethod(RSoundMsgManager::getInstance(), "sltVoiceTimer"));
    }

    // Converts the bubble's voice and waits until its task is registered.
    bool startConversion(RSoundMsg& bubble)
    {
        // The wait ends on either outcome, an id or a conversion that was dropped. The id is then
        // tested once more, so a refusal returns false at once instead of after five seconds.
        bubble.convertToText();
        return QTest::qWaitFor([&] { return !bubble.taskId().isEmpty() || !bubble.isConverting(); }, 5000)
            && !bubble.taskId().isEmpty();
    }

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        // Set before the manager is used, so its timer starts with an interval of an hour and no
        // tick falls between the polls a test counts.
        RSoundMsgManager::s_pollMs = 3600 * 1000; // the test polls by hand
        // The lambda reads m_now through this, so it must be removed before the test object goes.
        // cleanupTestCase() does that.
        RSoundMsgManager::getInstance()->setClock([this] { return m_now; });
    }

    void init()
    {
        // Drops tasks a previous test left pending, such as the retry at the end of
        // conversionFailures(). Otherwise they would join the next batch and spoil its count.
        RSoundMsgManager::getInstance()->reset();
        m_log.clear();
        QMutexLocker lock(&m_seen->mutex);
        m_seen->tasks.clear();
        m_seen->batches.clear();
    }

    void cleanup() { closeBoxes(); }

    void cleanupTestCase()
    {
        RSoundMsgManager::getInstance()->reset();
        // The singleton outlives this object, and an empty clock releases the lambda that points
        // to it.
        RSoundMsgManager::getInstance()->setClock({});
        m_server.stop();
    }

    // The world's service answers "still working" once, then the text; the
    // bubble waits meanwhile and shows the words at the end.
    void textAfterAPollOrTwo()
    {
        // Uses the local server's own answers, so scriptService() is not called. Scripted handlers
        // stay registered, and Qt Test runs slots in declaration order, so this test has to stay
        // ahead of those that script the service.
        Voice voice(QStringLiteral("http://cdn.test/v/demo-voice-2.amr"));
        RSoundMsg bubble;
        bubble.setDuration(voice.message, voice.item);
        QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("label_time"))->text(), QStringLiteral("7s"));
        QVERIFY(startConversion(bubble));
        // The bubble is never shown, so isVisible() would be false for all its children.
        // isVisibleTo() asks whether the label would appear if the bubble did.
        QVERIFY(bubble.findChild<QLabel*>(QStringLiteral("label_loding"))->isVisibleTo(&bubble));
        QVERIFY(RSoundMsgManager::getInstance()->isPolling());
        // At most four polls, each with its own spy and each waiting for its result before the
        // next is sent. The loop therefore accepts an answer after one round or several without
        // depending on the exact number.
        for (int i = 0; i < 4 && bubble.voiceText().isEmpty(); ++i) {
            QSignalSpy results(RSoundMsgManager::getInstance(), &RSoundMsgManager::sigVoiceTransform);
            poll();
            QVERIFY(results.wait(5000));
        }
        QCOMPARE(bubble.voiceText(), QStringLiteral("明天几点开播呀？"));
        QVERIFY(!bubble.findChild<QLabel*>(QStringLiteral("label_loding"))->isVisibleTo(&bubble));
        QVERIFY(RSoundMsgManager::getInstance()->pendingTasks().isEmpty());
        // A converted bubble is not converted again.
        QVERIFY(bubble.isConverting());
        // Rounds that only heard "still working" write no success line, so there is exactly one
        // however often the loop ran.
        QCOMPARE(m_log.lines().filter(QStringLiteral("getVoiceContentBatch succeed")).size(), 1);
        // The manager stops polling at the first poll without tasks.
        poll();
        QVERIFY(!RSoundMsgManager::getInstance()->isPolling());
    }

    // The voice's address and name travel percent-encoded; a missing name is
    // the address's last part, or a random one when it ends in a slash.
    void taskRequestAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("sentName");
        // Sent raw, the "&" in the address or the name would split the query, the "=" would add a
        // value and the "+" could be read as a blank.
        QTest::newRow("name given") << QStringLiteral("http://cdn.test/v/a.amr?x=1&y=2")
                                    << QStringLiteral("my voice+1&2=3.amr") << QStringLiteral("my voice+1&2=3.amr");
        QTest::newRow("name from url") << QStringLiteral("http://cdn.test/v/x.amr") << QString()
                                       << QStringLiteral("x.amr");
        // A raw "#" would start a fragment and cut the query off. The "%20" is literal text here:
        // its percent sign must itself be encoded, as "%2520", so that one decoding gives "%20"
        // back and not a blank.
        QTest::newRow("reserved characters")
            << QStringLiteral("http://cdn.test/v/#a b%20c.amr") << QString() << QStringLiteral("#a b%20c.amr");
        // An empty sentName marks the case where the name is random and only its form can be
        // checked.
        QTest::newRow("url ends in slash") << QStringLiteral("http://cdn.test/v/") << QString() << QString();
    }

    void taskRequestAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        QFETCH(QString, sentName);
        scriptService(1);
        Voice voice(url, RMsgItem::kLevelReady, fileName);
        RSoundMsg bubble;
        bubble.setDuration(voice.message, voice.item);
        QVERIFY(startConversion(bubble));
        // Held to the end of the test. That is allowed because nothing below waits for the server,
        // whose handlers need the same mutex.
        QMutexLocker lock(&m_seen->mutex);
        QCOMPARE(m_seen->tasks.size(), 1);
        const QUrlQuery query = m_seen->tasks.first().query;
        QCOMPARE(query.queryItemValue(QStringLiteral("fileLink"), QUrl::FullyDecoded), url);
        QCOMPARE(query.queryItemValue(QStringLiteral("fileVersion")), QStringLiteral("1"));
        // The three are fileLink, fileVersion and fileName. An address whose "&y=2" was not
        // encoded would show up here as a fourth.
        QCOMPARE(query.queryItems().size(), 3);
        const QString name = query.queryItemValue(QStringLiteral("fileName"), QUrl::FullyDecoded);
        if (sentName.isEmpty())
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(name).hasMatch(), qPrintable(name));
        else
            QCOMPARE(name, sentName);
    }

    // Twelve pending tasks are asked for as ten and two, and each bubble takes
    // only its own result.
    void twelveTasksInTwoQueries()
    {
        // Status 1 never finishes a task, so all twelve stay pending through both rounds.
        scriptService(1);
        // Voices are declared first and so destroyed last, after the bubbles that refer to them.
        // Shared pointers keep every object at its address while the lists grow.
        QList<std::shared_ptr<Voice>> voices;
        QList<std::shared_ptr<RSoundMsg>> bubbles;
        for (int i = 0; i < 12; ++i) {
            voices.append(std::make_shared<Voice>(QStringLiteral("http://cdn.test/v/%1.amr").arg(i)));
            bubbles.append(std::make_shared<RSoundMsg>());
            bubbles.last()->setDuration(voices.last()->message, voices.last()->item);
            QVERIFY(startConversion(*bubbles.last()));
        }
        QCOMPARE(RSoundMsgManager::getInstance()->pendingTasks().size(), 12);
        QSignalSpy results(RSoundMsgManager::getInstance(), &RSoundMsgManager::sigVoiceTransform);
        poll();
        // One signal comes for each batch reply, not for each task: twelve tasks give two signals.
        QTRY_COMPARE(results.count(), 2);
        QCOMPARE(seenBatches(), 2);
        QStringList asked;
        {
            // The inner scope releases the mutex before the next poll. Held any longer, it would
            // block the batch handler and the awaited replies would never come.
            QMutexLocker lock(&m_seen->mutex);
            const QStringList first = m_seen->batches.at(0).query.allQueryItemValues(QStringLiteral("taskIds"));
            const QStringList second = m_seen->batches.at(1).query.allQueryItemValues(QStringLiteral("taskIds"));
            QCOMPARE(first.size() + second.size(), 12);
            // The larger of the two is compared because the queries may reach the service in
            // either order.
            QCOMPARE(qMax(first.size(), second.size()), 10);
            asked = first + second;
        }
        // Sorting both sides compares the ids as a whole: twelve asked ids equal to twelve pending
        // ones mean none was left out or asked twice.
        asked.sort();
        QStringList expected = RSoundMsgManager::getInstance()->pendingTasks();
        expected.sort();
        QCOMPARE(asked, expected);

        // Still working: asked again at the next second, not within the same one.
        QMetaObject::invokeMethod(RSoundMsgManager::getInstance(), "sltVoiceTimer");
        poll();
        // Two from the first round, none from the call within the same second and two from this
        // poll. Had the repeated call sent anything, the batch count below would exceed 4.
        QTRY_COMPARE(results.count(), 4);
        QCOMPARE(seenBatches(), 4);
        for (const auto& bubble : qAsConst(bubbles))
            QVERIFY(bubble->isConverting());
    }

    // A final status other than text, or no answer for two minutes, ends the
    // conversion: the bubble shrinks to its header, says why, and may retry.
    void conversionFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QString>("box");
        QTest::newRow("failed") << 2 << 1 << QStringLiteral("服务错误");
        QTest::newRow("nothing recognised") << 0 << 1 << QStringLiteral("未识别到文字");
        // The service would go on answering "still working"; only the clock ends this one. 121 is
        // the first whole second past the limit of 120.
        QTest::newRow("given up") << 1 << 121 << QStringLiteral("服务超时");
    }

    void conversionFailures()
    {
        QFETCH(int, status);
        QFETCH(int, secondsLater);
        QFETCH(QString, box);
        scriptService(status);
        Voice voice;
        RSoundMsg bubble;
        bubble.setDuration(voice.message, voice.item);
        QVERIFY(startConversion(bubble));
        const int before = seenBatches();
        // poll() adds the last second itself. For 121 the clock moves 120 here and 1 there; for 1
        // it moves 0 here and 1 there.
        m_now = m_now.addSecs(secondsLater - 1);
        poll();
        QTRY_VERIFY(!bubble.isConverting());
        QTRY_VERIFY(boxShows(box));
        QCOMPARE(bubble.height(), bubble.findChild<QWidget*>(QStringLiteral("line_sound"))->y());
        QVERIFY(RSoundMsgManager::getInstance()->pendingTasks().isEmpty());
        if (secondsLater > 120) {
            // The given-up task is not asked for again.
            QCOMPARE(seenBatches(), before);
            QCOMPARE(m_log.lines().filter(QStringLiteral("getVoiceContentBatch timeout and reset")).size(), 1);
        }
        // The menu works again.
        closeBoxes();
        // Needs a new id, since startConversion() also returns early on one that is already set:
        // the failure must have cleared the old id for this to prove a retry. The task stays
        // pending until the next init().
        QVERIFY(startConversion(bubble));
    }

    // Conversions that cannot start say so at once and send nothing.
    void conversionRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("taskCode");
        QTest::addColumn<QString>("box");
        // The state goes into an int column, and Qt Test checks the type of each value against its
        // column, so the enum is cast.
        QTest::newRow("empty url") << QString() << int(RMsgItem::kLevelReady) << 1 << QStringLiteral("语音未能下载");
        QTest::newRow("download failed") << QStringLiteral("http://cdn.test/v/a.amr") << int(RMsgItem::kLevelFailed)
                                         << 1 << QStringLiteral("语音未能下载");
        QTest::newRow("downloading") << QStringLiteral("http://cdn.test/v/a.amr") << int(RMsgItem::kLevelLoading) << 1
                                     << QStringLiteral("语音正在下载");
        QTest::newRow("service refuses") << QStringLiteral("http://cdn.test/v/a.amr") << int(RMsgItem::kLevelReady) << 0
                                         << QStringLiteral("服务错误");
    }

    void conversionRefused()
    {
        QFETCH(QString, url);
        QFETCH(int, state);
        QFETCH(int, taskCode);
        QFETCH(QString, box);
        scriptService(1, QString(), taskCode);
        Voice voice(url, state);
        RSoundMsg bubble;
        bubble.setDuration(voice.message, voice.item);
        // Called directly because the outcome wanted here is a refusal, with a box and no id.
        bubble.convertToText();
        QTRY_VERIFY(boxShows(box));
        QVERIFY(!bubble.isConverting());
        QVERIFY(bubble.taskId().isEmpty());
        // The first three cases stop inside the bubble and send nothing. With code 0 the request
        // does go out once, and the refusal is the service's reply to it.
        QCOMPARE(seenTasks(), taskCode == 1 ? 0 : 1);
    }

    // A left click prompts unless the signed-in user chose "voice_no_prompt";
    // playing mutes the microphone and lasts the voice's length plus a second.
    void playPrompt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("prompted");
        // An empty string stands for no stored value, since the test then skips the write.
        QTest::newRow("nothing stored") << QString() << true;
        QTest::newRow("true") << QStringLiteral("true") << false;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << false;
        QTest::newRow("false") << QStringLiteral("false") << true;
    }

    void playPrompt()
    {
        QFETCH(QString, stored);
        QFETCH(bool, prompted);
        const QString user = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        IniSettings& settings = RLiveMgr::getInstance()->m_tempSettings;
        // The settings belong to a singleton, so a value left by another test would decide the
        // prompt. It is removed before and after.
        settings.remove(user, RVoicePrompt::noPromptKey());
        if (!stored.isEmpty())
            settings.setValue(user, RVoicePrompt::noPromptKey(), stored);
        Voice voice;
        RSoundMsg bubble;
        bubble.setDuration(voice.message, voice.item);
        // mouseClick() without a position hits the centre of the widget, here about (84, 20), so
        // the bubble needs a definite size although it is never shown.
        bubble.resize(168, 40);
        QSignalSpy micOff(RLiveMgr::getInstance(), &RLiveMgr::sigCloseMicAll);
        QTest::mouseClick(&bubble, Qt::RightButton);
        QTest::mouseClick(&bubble, Qt::MiddleButton);
        QVERIFY(!bubble.isPlaying());
        QVERIFY(!bubble.prompt()->isVisible());
        QTest::mouseClick(&bubble, Qt::LeftButton);
        QCOMPARE(bubble.prompt()->isVisible(), prompted);
        QCOMPARE(bubble.isPlaying(), !prompted);
        // The microphone goes off only when playing really starts. Showing the prompt alone leaves
        // it on.
        QCOMPARE(micOff.count(), prompted ? 0 : 1);
        if (!prompted) {
            // The IM library is asked to play the file (which is missing here).
            QTRY_COMPARE(m_log.lines().filter(QStringLiteral("no voice file to play: missing.amr")).size(), 1);
        }
        settings.remove(user, RVoicePrompt::noPromptKey());
        bubble.prompt()->close();
    }

    // "确定" plays; with "不再提示" checked it stores the choice for this user
    // only. "取消" and the close button store nothing, checked or not.
    void promptChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("stored");
        QTest::newRow("ok") << QStringLiteral("pushButton_ok") << false << true << false;
        QTest::newRow("ok, no more prompts") << QStringLiteral("pushButton_ok") << true << true << true;
        // Checked on purpose: the choice must be dropped when the prompt is not confirmed. The
        // same holds for the close button.
        QTest::newRow("cancel") << QStringLiteral("pushButton_cancle") << true << false << false;
        QTest::newRow("close") << QStringLiteral("pushButton_close") << true << false << false;
    }

    void promptChoice()
    {
        QFETCH(QString, button);
        QFETCH(bool, checked);
        QFETCH(bool, plays);
        QFETCH(bool, stored);
        const QString user = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        // A different user id that begins with the current one, so a choice stored under a shared
        // or shortened key would be noticed below.
        const QString other = user + QStringLiteral("9");
        IniSettings& settings = RLiveMgr::getInstance()->m_tempSettings;
        settings.remove(user, RVoicePrompt::noPromptKey());
        RVoicePrompt prompt;
        QCOMPARE(prompt.windowModality(), Qt::ApplicationModal);
        QSignalSpy play(&prompt, &RVoicePrompt::sigPlay);
        prompt.show();
        auto* choice = prompt.findChild<QRadioButton*>(QStringLiteral("radioButton_xuanzhong"));
        QVERIFY(!choice->isChecked());
        choice->setChecked(checked);
        // click() delivers its signals directly, so the results can be checked without waiting.
        prompt.findChild<QPushButton*>(button)->click();
        QVERIFY(!prompt.isVisible());
        QCOMPARE(play.count(), plays ? 1 : 0);
        QCOMPARE(RVoicePrompt::isPromptOff(), stored);
        QVERIFY(settings.getValue(other, RVoicePrompt::noPromptKey()).isEmpty());
        // Shown again, the choice starts cleared.
        prompt.show();
        QVERIFY(!choice->isChecked());
        settings.remove(user, RVoicePrompt::noPromptKey());
    }

    // Several lines of text grow the bubble to hold them all, about 18 pixels
    // a line, so nothing of the text is cut.
    void textGrowsTheBubble()
    {
        RSoundMsg bubble;
        auto* edit = bubble.findChild<QTextEdit*>(QStringLiteral("textEdit_sound"));
        bubble.setVoiceText(QStringLiteral("一"), false);
        const int oneLine = bubble.height();
        // The bubble ends 10 pixels below the text field. The same sum is checked again for three
        // lines, so the field and the bubble must grow together.
        QCOMPARE(oneLine, edit->y() + edit->height() + 10);
        bubble.setVoiceText(QStringLiteral("一\n二\n三"), false);
        QCOMPARE(bubble.height(), edit->y() + edit->height() + 10);
        // Three lines are two more than one, and 2 * 18 = 36. The 4 pixels above that leave room
        // for rounding and font differences.
        QVERIFY(bubble.height() - oneLine >= 36);
        QVERIFY(bubble.height() - oneLine <= 40);
        QVERIFY(int(edit->document()->size().height()) <= edit->height());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
PELTRA_TEST_MAIN(TestVoice)
#include "tst_voice.moc"
