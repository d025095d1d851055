// The horn text chooser and its custom editor against the local server: the
// default texts offered for the chooser's own gift only, the chosen text sent
// encoded, the random pick, the custom text checked and sent encoded (and
// shouted back to the room by the server), and
// the windows' resets and dragging.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/effects/HornCustom.h"
#include "room/effects/HornRandom.h"
#include "room/gift/rGiftManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <algorithm>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

// These names both script the replies and look up what the client sent. kUse is never given a
// reply here; the tests look only at its requests.
const QString kTexts = QStringLiteral("ActivityCmd.getHornDefaultContent");
const QString kUse = QStringLiteral("ActivityCmd.useHornGift");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
const QString kFilter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");

// The result of getString is not looked at, so comparing the returned text with a non-empty
// expected one is what proves the field was sent. The request must carry a message.
QString field(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value);
    return value;
}

// Walks the ids from 0 instead of the group's own list, so the texts come in id order. A button
// with an id outside 0 to kMaxChoices - 1 would not show up here, which is why defaultTexts also
// compares the size of the whole group.
QStringList buttonTexts(HornRandom* chooser)
{
    QStringList texts;
    for (int id = 0; id < HornRandom::kMaxChoices; ++id) {
        // The group returns null for an id it does not hold, so a chooser with two texts gives two
        // entries and no blank third one.
        if (QAbstractButton* button = chooser->buttonGroup()->button(id)) {
            texts << button->text();
        }
    }
    return texts;
}

} // namespace

class TestHornChooser : public QObject
{
    Q_OBJECT

private slots:
    // The room id set here is the "66" that sendChosen and customText expect in the request and in
    // the broadcast. A failed server start skips all tests.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("66"));
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    // Runs before each data row as well as each test, because the log line counts and the checks
    // for no requests are meant for a single row.
    void init()
    {
        m_server.server()->reset();
        m_log.clear();
    }

    // Runs even when a check ended the test early. A chooser that was already freed on close has
    // nulled the pointer, and deleting null does nothing, so it is never freed twice.
    void cleanup() { delete m_chooser.data(); }

    // At most three texts are offered, in reply order, with ids 0 to 2; the
    // send button waits for a choice.
    void defaultTexts_data()
    {
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<QStringList>("offered");
        // Two texts more than the limit: "d" and "e" must be dropped, not "a" and "b".
        QTest::newRow("five") << QStringList { "a", "b", "c", "d", "e" } << QStringList { "a", "b", "c" };
        QTest::newRow("two") << QStringList { "a", "b" } << QStringList { "a", "b" };
        QTest::newRow("none") << QStringList() << QStringList();
    }

    void defaultTexts()
    {
        QFETCH(QStringList, reply);
        QFETCH(QStringList, offered);
        open(QStringLiteral("H1"), reply);
        QCOMPARE(field(m_server.lastRequest(kTexts), "giftId"), QStringLiteral("H1"));
        QCOMPARE(buttonTexts(m_chooser), offered);
        QCOMPARE(m_chooser->buttonGroup()->buttons().size(), offered.size());
        QVERIFY(!m_chooser->sendButton()->isEnabled());
        if (!offered.isEmpty()) {
            // Clicks the last offered choice: id 2 for five texts, id 1 for two. With no texts
            // there is no button to click, hence the condition.
            m_chooser->buttonGroup()->button(offered.size() - 1)->click();
            QVERIFY(m_chooser->sendButton()->isEnabled());
        }
    }

    // The texts signal is shared by every chooser: only the own gift's count.
    void foreignTexts()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        // This chooser has not asked for any gift yet, so an update with an empty gift id must not
        // pass as its own.
        m_chooser = new HornRandom;
        emit gifts->sigHornContentUpdate(QString(), { "x" });
        QCOMPARE(m_chooser->buttonGroup()->buttons().size(), 0);
        // Keeps using the chooser made above, since open() creates one only when there is none.
        open(QStringLiteral("H1"), { "a" });
        emit gifts->sigHornContentUpdate(QStringLiteral("H2"), { "x", "y" });
        emit gifts->sigHornContentUpdate(QString(), { "x", "y" });
        QCOMPARE(buttonTexts(m_chooser), QStringList { "a" });
        QCOMPARE(m_chooser->contentList(), QStringList { "a" });
    }

    // Asking again drops the old choices and disables sending first.
    void requestAgain()
    {
        open(QStringLiteral("H1"), { "a", "b" });
        m_chooser->buttonGroup()->button(1)->click();
        QVERIFY(m_chooser->sendButton()->isEnabled());
        // With the reply held back, the checks see the chooser between request and answer, not
        // already refilled with new choices.
        m_server.server()->setHoldReplies(kTexts, true);
        m_chooser->requestDefaultContent(QStringLiteral("H2"));
        QVERIFY(!m_chooser->sendButton()->isEnabled());
        QVERIFY(m_chooser->buttonGroup()->buttons().isEmpty());
        // An empty group alone could mean the buttons were only taken out of it. The old radio
        // buttons must also be gone as child widgets by the time the request returns.
        QVERIFY(m_chooser->findChildren<QRadioButton*>().isEmpty());
        QCOMPARE(m_chooser->giftId(), QStringLiteral("H2"));
    }

    // A chosen text goes out as percent-encoded UTF-8; the chooser closes.
    void sendChosen()
    {
        // The second text mixes three Chinese characters of three UTF-8 bytes each, a space that
        // becomes %20, and a tilde that stays as it is.
        open(QStringLiteral("A136G01"), { "hi", "主播好 ~" });
        QPointer<HornRandom> alive(m_chooser);
        // Nothing is chosen yet, so the send button is disabled and click() has no effect. The
        // sync comes before the check because a request sent by mistake could still be under way.
        m_chooser->sendButton()->click();
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kUse).isEmpty());
        m_chooser->buttonGroup()->button(1)->click();
        m_chooser->sendButton()->click();
        QVERIFY(m_server.waitForRequest(kUse));
        const RLocalRequest sent = m_server.lastRequest(kUse);
        QCOMPARE(field(sent, "content"), QStringLiteral("%E4%B8%BB%E6%92%AD%E5%A5%BD%20~"));
        QCOMPARE(field(sent, "giftId"), QStringLiteral("A136G01"));
        QCOMPARE(field(sent, "roomId"), QStringLiteral("66"));
        // Delete on close frees the window through a deferred delete, so the pointer turns null
        // only once events have run.
        QTRY_VERIFY(!alive);
    }

    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        QTest::newRow("unreserved") << "Az09-._~"
                                    << "Az09-._~";
        // The space becomes %20 and not a plus sign, and the percent sign itself becomes %25, so
        // decoding gives back exactly the input.
        QTest::newRow("reserved") << "a b+&/%?"
                                  << "a%20b%2B%26%2F%25%3F";
        QTest::newRow("chinese") << "喊"
                                 << "%E5%96%8A";
        QTest::newRow("empty") << ""
                               << "";
    }

    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        QCOMPARE(HornRandom::encodeText(text), sent);
    }

    // Random without texts does nothing; with texts it sends one of them.
    void randomSend()
    {
        open(QStringLiteral("A136G01"), {});
        QPointer<HornRandom> alive(m_chooser);
        m_chooser->randomButton()->click();
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kUse).isEmpty());
        // With nothing to pick, the window must stay open. The pointer is tested first so that a
        // freed chooser fails the check instead of being dereferenced.
        QVERIFY(alive && alive->isVisible());

        m_server.onReply(kTexts,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kTexts, { { "datas", QJsonArray { "甲", "乙" } } })));
        m_chooser->requestDefaultContent(QStringLiteral("A136G01"));
        QTRY_COMPARE(m_chooser->buttonGroup()->buttons().size(), 2);
        m_chooser->randomButton()->click();
        QVERIFY(m_server.waitForRequest(kUse));
        const QString content = field(m_server.lastRequest(kUse), "content");
        // Either text may be picked, so both are accepted, but only in encoded form: 甲 must arrive
        // as %E7%94%B2.
        QVERIFY2(content == HornRandom::encodeText(QStringLiteral("甲"))
                || content == HornRandom::encodeText(QStringLiteral("乙")),
            qPrintable(content));
        QTRY_VERIFY(!alive);
    }

    // The custom text is checked first; only a clean one is sent, trimmed
    // and encoded like a chosen one, and the server shouts it back.
    void customText_data()
    {
        // The sent column holds the plain text, and an empty one means no horn may go out. The
        // notice column starts with the kind of signal expected; when it is empty, notices are not
        // compared.
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("checkState");
        QTest::addColumn<bool>("sensitive");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("notice");
        QTest::newRow("clean") << "  喊 一下 " << 1 << false << "喊 一下"
                               << "";
        QTest::newRow("blank") << "   " << 1 << false << ""
                               << "popup:请输入内容";
        QTest::newRow("sensitive") << "坏话" << 1 << true << ""
                                   << "toast:没找到相关内容";
        QTest::newRow("check fails") << "话" << 5 << false << ""
                                     << "";
    }

    void customText()
    {
        QFETCH(QString, input);
        QFETCH(int, checkState);
        QFETCH(bool, sensitive);
        QFETCH(QString, sent);
        QFETCH(QString, notice);
        // A true "data" marks the text as sensitive. For a state other than 1 the reply carries no
        // message, only the error text.
        m_server.onReply(kCheck,
            LocalServerFixture::reply(checkState,
                checkState == 1 ? LocalServerFixture::message(kCheck, { { "data", sensitive } }) : RProtoMsgPtr(),
                QStringLiteral("check failed")));
        open(QStringLiteral("A136G01"), { "a" });
        QPointer<HornRandom> alive(m_chooser);
        QStringList notices;
        // Context object for the two connections below. It is declared after the list and so
        // destroyed before it, which cuts the connections before the lambdas could touch a dead
        // list.
        QObject guard;
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify, &guard,
            [&notices](const QString& text) { notices << "popup:" + text; });
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast, &guard,
            [&notices](const QString& text) { notices << "toast:" + text; });

        m_chooser->customButton()->click();
        HornCustom* editor = m_chooser->customEditor();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->geometry().center(), m_chooser->geometry().center());
        editor->lineEdit()->setText(input);
        // Created before the click so that no broadcast can arrive unrecorded.
        QSignalSpy shouts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
        editor->sendButton()->click();
        // Sending takes two steps, the check and then the horn request its answer triggers. The
        // second sync gives that follow-up time to show before the refused rows check that none
        // was sent.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::syncWithServer());
        // Three blanks trim to nothing and must not even reach the word check; the other inputs
        // are checked exactly once.
        QCOMPARE(m_server.requests(kCheck).size(), input.trimmed().isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QVERIFY(m_server.waitForRequest(kUse));
            QCOMPARE(field(m_server.lastRequest(kUse), "content"), HornRandom::encodeText(sent));
            const int hornId
                = RProtoKeyMgr::getInstance()->value(QStringLiteral("ActivityResult.HornBroadcast")).toInt();
            // The signal carries other broadcasts too, so the first argument is compared with the
            // horn's id instead of counting signals.
            QTRY_VERIFY(std::any_of(shouts.cbegin(), shouts.cend(),
                [&](const QList<QVariant>& shout) { return shout.at(0).toInt() == hornId; }));
            for (const QList<QVariant>& shout : qAsConst(shouts)) {
                if (shout.at(0).toInt() != hornId) {
                    continue;
                }
                const RProtoMsgPtr message = shout.at(1).value<RProtoMsgPtr>();
                QString content, giftId, roomId;
                message->getString(QStringLiteral("content"), content);
                message->getString(QStringLiteral("giftId"), giftId);
                message->getString(QStringLiteral("roomId"), roomId);
                // The broadcast content is still percent-encoded and thus plain ASCII, so the
                // Latin-1 conversion loses nothing. In the clean row it decodes to "喊 一下", without
                // the outer blanks.
                QCOMPARE(QUrl::fromPercentEncoding(content.toLatin1()), sent);
                QCOMPARE(giftId, QStringLiteral("A136G01"));
                QCOMPARE(roomId, QStringLiteral("66"));
            }
            QCOMPARE(m_log.lines().filter(QStringLiteral("发送自定义千里传音:")).size(), 1);
            QTRY_VERIFY(!alive);
            // The rest of the test holds only for the rows in which nothing is sent.
            return;
        }
        QVERIFY(m_server.requests(kUse).isEmpty());
        QVERIFY(alive && alive->isVisible());
        // A refused text stays in the field exactly as typed, outer blanks included, so the user
        // can correct it.
        QCOMPARE(editor->lineEdit()->text(), input);
        if (!notice.isEmpty()) {
            // value(0) gives an empty string when no notice came, so a missing one fails the
            // comparison instead of reading past the end of the list.
            QCOMPARE(notices.value(0), notice);
        }
        if (checkState != 1) {
            QCOMPARE(m_log.lines().filter(QStringLiteral("发送自定义千里传音敏感词失败!")).size(), 1);
        }
    }

    // The editor takes 30 characters; a preview shows the filtered text of
    // the input as typed; closing resets input and preview.
    void editorPreviewAndReset()
    {
        HornCustom editor;
        editor.show();
        editor.lineEdit()->setFocus();
        // Typed key by key, as a user would; the last five of the 35 characters must be refused.
        QTest::keyClicks(editor.lineEdit(), QString(35, QLatin1Char('x')));
        QCOMPARE(editor.lineEdit()->text().size(), 30);

        // The reply shares nothing with the input, so "**" in the label can only come from the
        // server.
        m_server.onReply(
            kFilter, LocalServerFixture::reply(1, LocalServerFixture::message(kFilter, { { "data", "**" } })));
        editor.lineEdit()->setText(QStringLiteral("  x  "));
        editor.previewButton()->click();
        QVERIFY(m_server.waitForRequest(kFilter));
        // Unlike a sent custom text, the previewed one is not trimmed.
        QCOMPARE(field(m_server.lastRequest(kFilter), "checkContent"), QStringLiteral("  x  "));
        QTRY_COMPARE(editor.previewLabel()->text(), QStringLiteral("**"));

        editor.close();
        QVERIFY(editor.lineEdit()->text().isEmpty());
        QCOMPARE(editor.previewLabel()->text(), QString::fromUtf8(HornCustom::kPreviewPlaceholder));
    }

    // A check answered after the editor is gone changes nothing.
    void editorGoneDuringCheck()
    {
        m_server.server()->setReplyDelay(kCheck, 100);
        // False is the clean answer, the one that leads to a send in customText, so the check
        // passes but finds no editor to act on it.
        m_server.onReply(
            kCheck, LocalServerFixture::reply(1, LocalServerFixture::message(kCheck, { { "data", false } })));
        auto* editor = new HornCustom;
        QSignalSpy sent(editor, &HornCustom::sigSendCustom);
        editor->lineEdit()->setText(QStringLiteral("hello"));
        editor->sendButton()->click();
        QVERIFY(m_server.waitForRequest(kCheck));
        // The request has reached the server but its delayed reply has not come back, so the
        // editor dies in the middle of the check.
        delete editor;
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(m_log.lines().filter(QStringLiteral("发送自定义千里传音:")).isEmpty());
    }

    // Closing the chooser without sending resets and closes its editor.
    void closeResetsEditor()
    {
        open(QStringLiteral("A136G01"), { "a" });
        QPointer<HornRandom> alive(m_chooser);
        m_chooser->customButton()->click();
        m_chooser->customEditor()->lineEdit()->setText(QStringLiteral("draft"));
        // Hiding is not closing: the editor disappears along with the chooser, but the draft is
        // still there when it is opened again.
        m_chooser->hide();
        QVERIFY(!m_chooser->customEditor()->isVisible());
        m_chooser->show();
        m_chooser->customButton()->click();
        QCOMPARE(m_chooser->customEditor()->lineEdit()->text(), QStringLiteral("draft"));
        m_chooser->closeButton()->click();
        QVERIFY(m_server.requests(kUse).isEmpty());
        QTRY_VERIFY(!alive);
    }

    // Only a left-button drag moves the window.
    void dragging_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
    }

    void dragging()
    {
        QFETCH(int, button);
        QFETCH(bool, moves);
        // Lives on the stack, apart from m_chooser, and needs no texts because only the window
        // itself is dragged.
        HornRandom chooser;
        chooser.move(100, 100);
        chooser.show();
        const QPoint start = chooser.pos();
        peltra::test::MoveAsks asked(&chooser);
        const auto mouse = Qt::MouseButton(button);
        const QPoint local(50, 5);
        // Sent straight to the widget, so the real pointer plays no part. A press names its button
        // both as the cause and among the held ones.
        QMouseEvent press(QEvent::MouseButtonPress, local, chooser.mapToGlobal(local), mouse, mouse, Qt::NoModifier);
        QApplication::sendEvent(&chooser, &press);
        const QPoint to = chooser.mapToGlobal(local) + QPoint(30, 20);
        // A move has no causing button, only the held one, so the chooser can tell left from right
        // here only by the held buttons. The release below is the reverse: it names the button and
        // holds none.
        QMouseEvent move(QEvent::MouseMove, local, to, Qt::NoButton, mouse, Qt::NoModifier);
        QApplication::sendEvent(&chooser, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, to, mouse, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chooser, &release);
        // (The window manager moves it; refused here, it stays.)
        QCOMPARE(asked.count(), moves ? 1 : 0);
        // Even the left drag ends at the start position, which shows that the chooser asks for the
        // move and does not shift itself.
        QCOMPARE(chooser.pos(), start);
    }

private:
    // A shown chooser, freed on close, that received the texts for giftId.
    void open(const QString& giftId, const QStringList& texts)
    {
        // The reply has to be in place before the request goes out.
        m_server.onReply(kTexts,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kTexts, { { "datas", QJsonArray::fromStringList(texts) } })));
        if (!m_chooser) {
            m_chooser = new HornRandom;
        }
        // Lets the tests recognise a closed chooser by its pointer turning null.
        m_chooser->setAttribute(Qt::WA_DeleteOnClose);
        m_chooser->show();
        // The spy must exist before the request, or a quick reply could be missed. The wait runs
        // the event loop until the signal comes or five seconds pass.
        QSignalSpy arrived(rGiftManager::getInstance(), &rGiftManager::sigHornContentUpdate);
        m_chooser->requestDefaultContent(giftId);
        QVERIFY(arrived.wait());
    }

    LocalServerFixture m_server;
    LogCapture m_log;
    // Guarded because the chooser frees itself on close; open() and cleanup() rely on it being
    // null afterwards.
    QPointer<HornRandom> m_chooser;
};

PELTRA_TEST_MAIN(TestHornChooser)
#include "tst_hornchooser.moc"
