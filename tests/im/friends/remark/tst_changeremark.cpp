// The friend remark dialog against the local server: the ten-character
// limit, the white-space remark that clears without a check, the sensitive
// word that keeps the dialog, the saved remark (URL-encoded on the wire,
// announced as typed) and the refused save.
#include "im/friends/RChangeRemark.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RUrlCodec.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The account every dialog here is opened for. It has to come back as the first argument of
// sigUpdataFriList after a save.
const QString kFriend = QStringLiteral("10102");
const QString kRemark = QStringLiteral("MyCmd.setFriendRemark");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

// Returns the friendRemark field of the newest save request just as it went over the wire. It is
// still URL-encoded, so callers compare it with urlEncode() of the text and not with the text
// itself.
QString sentRemark(const LocalServerFixture& server)
{
    QString text;
    server.lastRequest(kRemark).message->getString(QStringLiteral("friendRemark"), text);
    return text;
}

} // namespace

class TestChangeRemark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Qt Test runs this after each test function and after each data row. The exact request counts
    // and the isEmpty() checks below rely on starting from a freshly reset server.
    void cleanup() { m_server.server()->reset(); }

    void remarkIsCutToTenCharacters()
    {
        // Twelve characters go in through the constructor and ten come out, so the limit also
        // holds for a remark that was not typed by hand.
        RChangeRemark opened(kFriend, QStringLiteral("一二三四五六七八九十十一"));
        auto* edit = opened.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QCOMPARE(edit->text(), QStringLiteral("一二三四五六七八九十"));

        RChangeRemark empty(kFriend, QString());
        auto* blank = empty.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        QCOMPARE(blank->text(), QString());
        QCOMPARE(blank->placeholderText(), QStringLiteral("请输入十字以内"));
        QTest::keyClicks(blank, QStringLiteral("abcdefghijklmn"));
        QCOMPARE(blank->text(), QStringLiteral("abcdefghij"));
        // The field is already full after the typing, so it is emptied first; otherwise the paste
        // would have no room and would show nothing. Of the 13 pasted characters the first ten
        // stay.
        blank->clear();
        QApplication::clipboard()->setText(QStringLiteral("0123456789ABC"));
        blank->paste();
        QCOMPARE(blank->text(), QStringLiteral("0123456789"));
    }

    void savingARemark_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("announced");
        // The second column tells whether a sensitive-word check is expected. Blanks alone skip it
        // and are announced as an empty remark, while the next row shows that spaces around real
        // text are kept, not trimmed.
        QTest::newRow("blanks clear the remark") << QStringLiteral("  \t ") << false << QString();
        QTest::newRow("spaces around and between") << QStringLiteral(" 小 雨 ") << true << QStringLiteral(" 小 雨 ");
        QTest::newRow("reserved characters") << QStringLiteral("a&b=c%") << true << QStringLiteral("a&b=c%");
    }

    void savingARemark()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(QString, announced);
        QSignalSpy renamed(RLiveMgr::getInstance(), &RLiveMgr::sigUpdataFriList);
        RChangeRemark dialog(kFriend, QString());
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(typed);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure")), Qt::LeftButton);

        // The click only starts the exchange with the server, so the signal is awaited. Once it
        // has come, the closed dialog and the recorded requests can be checked without further
        // waiting.
        QTRY_COMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), kFriend);
        QCOMPARE(renamed.at(0).at(1).toString(), announced);
        QVERIFY(!dialog.isVisible());
        // This holds for the blank row too: clearing a remark is a save request of its own, with
        // an empty text.
        QCOMPARE(sentRemark(m_server), urlEncode(announced));
        QCOMPARE(m_server.requests(kCheck).size(), checked ? 1 : 0);
        if (checked) {
            QString content;
            m_server.lastRequest(kCheck).message->getString(QStringLiteral("checkContent"), content);
            // The check receives the text as typed, unlike the save, which carries it encoded.
            QCOMPARE(content, typed);
        }
    }

    void aSensitiveWordKeepsTheDialog()
    {
        QSignalSpy renamed(RLiveMgr::getInstance(), &RLiveMgr::sigUpdataFriList);
        RChangeRemark dialog(kFriend, QString());
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("违禁词"));
        // The answer is set up before the click, so that it is ready whenever the message box
        // appears.
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure")), Qt::LeftButton);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("没找到相关内容，请重新填写")));
        QVERIFY(dialog.isVisible());
        // A full exchange with the server comes before the check for absence. Without it, an empty
        // list could just mean that a save request had not arrived yet.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kRemark).isEmpty());
        QCOMPARE(renamed.count(), 0);
    }

    void aRefusedSaveKeepsTheDialog()
    {
        // The reply has code 4101, an empty message pointer and a text. That same text must turn
        // up in the message box below.
        m_server.onReply(
            kRemark, LocalServerFixture::reply(4101, RProtoMsgPtr(), QStringLiteral("对方还不是你的好友")));
        QSignalSpy renamed(RLiveMgr::getInstance(), &RLiveMgr::sigUpdataFriList);
        RChangeRemark dialog(kFriend, QStringLiteral("旧名"));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure")), Qt::LeftButton);

        // not modal for the dialog's sake, but above every window
        QTRY_VERIFY(qobject_cast<MyMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(box->text(), QStringLiteral("对方还不是你的好友"));
        // The box is closed by hand because no automatic answer was set up here. Left open, it
        // would remain the active modal widget and get in the way of the checks and tests that
        // follow.
        box->close();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("旧名"));
        QCOMPARE(renamed.count(), 0);
    }

    void cancelClosesWithoutSaving()
    {
        // Both buttons must close the dialog within the click itself, as isVisible() is read with
        // no wait. A new dialog is made for each, since the first click already hides its own.
        for (const char* name : { "pushButton_close", "pushButton" }) {
            RChangeRemark dialog(kFriend, QStringLiteral("旧名"));
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kRemark).isEmpty());
        QVERIFY(m_server.requests(kCheck).isEmpty());
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestChangeRemark)
#include "tst_changeremark.moc"
