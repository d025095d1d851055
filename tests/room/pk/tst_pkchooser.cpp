// The inviter's way into a PK, against the local server: the PK button with
// its stored switch and busy mark, the type chooser's two roads, the friend
// list and its invite button, the challenge setup with the word filter, and
// the random match's no-answer question with the card that opens it.
#include "live/manager/RLiveMgr.h"
#include "records/FriAnchorListInfo.h"
#include "records/RFriAnchorListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RChallengeSetWidget.h"
#include "room/pk/RChooseFriWidget.h"
#include "room/pk/RChoosePkType.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RRandomNoResponding.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;
using peltra::test::visibleBoxTexts;

namespace {

const QString kSwitch = QStringLiteral("LiveRoomCmd.setOpenFight");
const QString kFriends = QStringLiteral("LiveRoomCmd.getSelectedFightFriendList");
const QString kRandom = QStringLiteral("LiveRoomCmd.randomInviteFight");
const QString kInvite = QStringLiteral("LiveRoomCmd.inviteFight");
const QString kCancel = QStringLiteral("LiveRoomCmd.cancelInvite");
const QString kFilter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
const QString kUsers = QStringLiteral("MyCmd.getUserOptList");

RLiveMgr* mgr()
{
    return RLiveMgr::getInstance();
}

QPushButton* button(QWidget* owner, const char* name)
{
    return owner->findChild<QPushButton*>(QLatin1String(name));
}

void click(QWidget* owner, const char* name)
{
    QPushButton* target = button(owner, name);
    QVERIFY2(target, name);
    QTest::mouseClick(target, Qt::LeftButton);
}

// The window's expected place on the configured PC rectangle.
// Centred on the PC screen rectangle, inside the screen's work area.
QPoint centred(const QWidget* window)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    return peltra::test::centredOn(window, QRect(screen.x, screen.y, screen.width, screen.height));
}

QString storedSwitch()
{
    return mgr()->m_settings.getValue(LocalServerFixture::kSignedInUser, QStringLiteral("pkfight_open"));
}

} // namespace

class TestPkChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        screen = PCInfo { 1000, 700, 101, 51 };
        m_button = new RAboutWarPK(nullptr);
    }

    void cleanupTestCase()
    {
        delete m_button;
        closeBoxes();
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        QVERIFY(peltra::test::syncWithServer());
        m_server.server()->reset();
        emit mgr()->sigClosePKSomeWidget();
        emit mgr()->sigReleasePkIcon();
        closeBoxes();
        m_log.clear();
    }

    // The picture and the stored switch after a switch request, and whether
    // the flow stays busy: on success the chooser opens centred and the mark
    // stays until a window releases it; every switch-off ends "off", even a
    // refused one; a refused switch-on tells the anchor and changes nothing.
    void switchOutcomes_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("pictureBefore");
        QTest::addColumn<bool>("pictureAfter");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("chooserShown");
        QTest::addColumn<bool>("busyAfter");
        QTest::addColumn<QStringList>("boxes");

        QTest::newRow("on, accepted") << true << 1 << false << true << "true" << true << true << QStringList();
        QTest::newRow("off, accepted") << false << 1 << true << false << "false" << false << false << QStringList();
        QTest::newRow("on, refused") << true << 3200 << false << false << "unchanged" << false << false
                                     << QStringList { "不能开启" };
        QTest::newRow("off, refused") << false << 3200 << true << false << "false" << false << false << QStringList();
    }

    void switchOutcomes()
    {
        QFETCH(bool, open);
        QFETCH(int, state);
        QFETCH(bool, pictureBefore);
        QFETCH(bool, pictureAfter);
        QFETCH(QString, stored);
        QFETCH(bool, chooserShown);
        QFETCH(bool, busyAfter);
        QFETCH(QStringList, boxes);

        emit mgr()->sigUpdatePkIcon(pictureBefore, false);
        mgr()->m_settings.setValue(LocalServerFixture::kSignedInUser, QStringLiteral("pkfight_open"), "unchanged");
        if (state != 1)
            m_server.onReply(kSwitch, LocalServerFixture::reply(state, {}, QStringLiteral("不能开启")));
        RChoosePkType* chooser = m_button->choosePkType();
        chooser->move(3, 4); // dragged away earlier: the success centres it again
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);

        m_button->openFight(open);
        QVERIFY(m_server.waitForRequest(kSwitch));
        bool flag = !open;
        QVERIFY(m_server.lastRequest(kSwitch).message->getBool(QStringLiteral("flag"), flag, !open));
        QCOMPARE(flag, open);
        const QString outcome = state == 1 ? QStringLiteral("openFight success") : QStringLiteral("openFight fail1");
        QTRY_VERIFY(!m_log.lines().filter(outcome).isEmpty());
        QCOMPARE(m_button->isBusy(), busyAfter);
        QCOMPARE(m_button->isOpenPictureShown(), pictureAfter);
        QCOMPARE(storedSwitch(), stored);
        QCOMPARE(chooser->isVisible(), chooserShown);
        if (chooserShown)
            QCOMPARE(chooser->pos(), centred(chooser));
        QCOMPARE(release.count(), busyAfter ? 0 : 1);
        QCOMPARE(visibleBoxTexts(), boxes);
    }

    // While a flow runs a click sends nothing and brings the windows forward;
    // "关闭" closes them (which releases the mark) and still sends the
    // switch-off; any release clears the mark.
    void busyMark()
    {
        m_button->openFight(true);
        RChoosePkType* chooser = m_button->choosePkType();
        QTRY_VERIFY(chooser->isVisible());
        QVERIFY(m_button->isBusy());
        chooser->move(0, 0);

        QSignalSpy activate(mgr(), &RLiveMgr::sigActivatePKSomeWidget);
        QTest::mouseClick(m_button, Qt::LeftButton);
        QTest::mouseClick(m_button, Qt::RightButton); // only the left button switches
        QCOMPARE(activate.count(), 1);
        QCOMPARE(chooser->pos(), centred(chooser));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kSwitch).size(), 1);

        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        QList<QAction*> actions = m_button->menu()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(1)->text(), QStringLiteral("关闭"));
        actions.at(1)->trigger();
        QVERIFY(!chooser->isVisible());
        QVERIFY(m_server.waitForRequest(kSwitch, 2));
        QTRY_COMPARE(release.count(), 2); // the chooser's close, then the accepted switch-off
        QVERIFY(!m_button->isBusy());

        // A release from anywhere ends the mark.
        m_button->openFight(true);
        QTRY_VERIFY(chooser->isVisible());
        emit mgr()->sigReleasePkIcon();
        QVERIFY(!m_button->isBusy());
    }

    // Closing without a choice releases once; choosing does not, and the
    // chooser releases again the next time it is closed without a choice.
    void chooserReleases()
    {
        RChoosePkType chooser;
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        emit mgr()->sigClosePKSomeWidget(); // hidden: nothing
        QCOMPARE(release.count(), 0);
        chooser.show();
        click(&chooser, "pushButton_close");
        QCOMPARE(release.count(), 1);

        chooser.show();
        click(&chooser, "pushButton_randomPk");
        QVERIFY(!chooser.isVisible());
        QVERIFY(m_server.waitForRequest(kRandom));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(release.count(), 1);

        chooser.show();
        emit mgr()->sigClosePKSomeWidget();
        QVERIFY(!chooser.isVisible());
        QCOMPARE(release.count(), 2);
    }

    // The random road's answers: only a refusal other than "no opponent"
    // tells the anchor and ends the flow.
    void randomAnswers_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("released");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("log");

        QTest::newRow("accepted") << 1 << 0 << QString() << "randomInviteFight success";
        QTest::newRow("no opponent") << 3063 << 0 << QString() << "randomInviteFight fail1 NotFoundFightObject";
        QTest::newRow("refused") << 3100 << 1 << "正在PK中"
                                 << "randomInviteFight fail1";
    }

    void randomAnswers()
    {
        QFETCH(int, state);
        QFETCH(int, released);
        QFETCH(QString, notice);
        QFETCH(QString, log);

        // The world's own answers take turns; each case names its answer.
        m_server.onReply(kRandom, LocalServerFixture::reply(state, {}, QStringLiteral("正在PK中")));
        RChoosePkType chooser;
        chooser.show();
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        QSignalSpy notices(mgr(), &RLiveMgr::sigAskMsgToConnetMic);
        click(&chooser, "pushButton_randomPk");
        QTRY_VERIFY(!m_log.lines().filter(log).isEmpty());
        QCOMPARE(release.count(), released);
        QCOMPARE(notices.count(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QCOMPARE(notices.at(0).at(0).toString(), notice);
    }

    // The friend road end to end: the list from the server (elements without
    // a user id dropped), the details asked for those ids, a press on a live
    // anchor's invite button opens the challenge setup for that anchor, and
    // the invitation carries the filtered texts and the chosen length.
    void friendRoad()
    {
        m_server.onReply(kFriends,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(kFriends,
                    { { "list",
                        QJsonArray { QJsonObject { { "userId", "10002" }, { "headUrl", "image/head/10002.png" } },
                            QJsonObject { { "headUrl", "image/head/x.png" } }, QJsonObject { { "userId", "" } },
                            QJsonObject { { "userId", "10004" } } } } })));
        m_server.on(kFilter, [](const RLocalRequest& request) {
            QString text;
            request.message->getString(QStringLiteral("checkContent"), text);
            return LocalServerFixture::reply(1, LocalServerFixture::message(kFilter, { { "data", text + "*" } }));
        });
        RChoosePkType chooser;
        chooser.show();
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        click(&chooser, "pushButton_friPk");
        QVERIFY(!chooser.isVisible());

        RChooseFriWidget* friends = chooser.friendChooser();
        QTRY_VERIFY(friends->isVisible());
        QCOMPARE(friends->pos(), centred(friends));
        QCOMPARE(friends->friendList().size(), 2);
        QCOMPARE(friends->friendList().at(0).headUrl, QStringLiteral("image/head/10002.png"));
        QCOMPARE(friends->friendList().at(1).headUrl, QString());
        QVERIFY(m_server.waitForRequest(kUsers));
        QCOMPARE(m_server.lastRequest(kUsers).message->getRepeatedString(QStringLiteral("userIds")),
            (QStringList { "10002", "10004" }));
        QListView* view = friends->listView();
        QTRY_COMPARE(view->model()->rowCount(), 2);
        QVERIFY(friends->grab().save(QStringLiteral("/tmp/pks-friends-rows.png")));

        // A press just left of the button does nothing; on it, the challenge opens.
        const QRect row = view->visualRect(view->model()->index(0, 0));
        const QRect invite = RFriAnchorDelegate::inviteButtonRect(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(invite.left() - 1, invite.center().y()));
        QVERIFY(friends->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, invite.center());
        QVERIFY(!friends->isVisible());
        RChallengeSetWidget* challenge = friends->challengeSet();
        QVERIFY(challenge->isVisible());
        QCOMPARE(challenge->inviteeId(), QStringLiteral("10002"));
        QCOMPARE(challenge->findChild<QLabel*>("label_user")->text(),
            view->model()->index(0, 0).data().value<FriAnchorListInfo>().nickName);
        QCOMPARE(release.count(), 0);

        challenge->findChild<QLineEdit*>("lineEdit_item")->insert(QStringLiteral("歌声对决"));
        challenge->findChild<QLineEdit*>("lineEdit_punishment")->insert(QStringLiteral("唱儿歌"));
        challenge->findChild<QComboBox*>("comboBox_time")->setCurrentIndex(1);
        click(challenge, "pushButton_sure");
        QVERIFY(!challenge->isVisible());
        QVERIFY(m_server.waitForRequest(kInvite));
        const RLocalRequest sent = m_server.lastRequest(kInvite);
        QString inviteeId;
        QString title;
        QString content;
        qint32 duration = 0;
        sent.message->getString(QStringLiteral("inviteeId"), inviteeId);
        sent.message->getString(QStringLiteral("title"), title);
        sent.message->getString(QStringLiteral("content"), content);
        sent.message->getInt32(QStringLiteral("duration"), duration, 0);
        QCOMPARE(inviteeId, QStringLiteral("10002"));
        QCOMPARE(title, QStringLiteral("歌声对决*"));
        QCOMPARE(content, QStringLiteral("唱儿歌*"));
        QCOMPARE(duration, 600);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(release.count(), 0); // the flow goes on with the server's invitation broadcast
        // Showing the friend list again without anchors empties it.
        friends->setFriendList({});
        friends->show();
        QTRY_COMPARE(view->model()->rowCount(), 0);
        friends->close();
    }

    // A row's invite button counts only for a live anchor.
    void inviteOnlyLiveAnchors_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("challenged");
        QTest::newRow("live") << 0 << true;
        QTest::newRow("in a fight") << 1 << false;
        QTest::newRow("offline") << 7 << false;
    }

    void inviteOnlyLiveAnchors()
    {
        QFETCH(int, state);
        QFETCH(bool, challenged);
        RFriAnchorListModel model;
        FriAnchorListInfo info;
        info.userId = QStringLiteral("10004");
        info.nickName = QStringLiteral("橘子汽水");
        info.spare2 = state;
        model.addFriAnchor(info);
        RFriAnchorDelegate delegate;
        QSignalSpy chosen(&delegate, &RFriAnchorDelegate::sigChallengeSet);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 72, 370, 72);
        const QRect invite = RFriAnchorDelegate::inviteButtonRect(option.rect);
        QCOMPARE(invite, QRect(294, 94, 56, 28));
        for (const QPoint& at : { invite.topLeft(), invite.bottomRight() + QPoint(0, 1) }) {
            QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QVERIFY(delegate.editorEvent(&press, &model, option, model.index(0, 0)));
        }
        QMouseEvent right(QEvent::MouseButtonPress, invite.center(), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        delegate.editorEvent(&right, &model, option, model.index(0, 0));
        QCOMPARE(chosen.count(), challenged ? 1 : 0);
        if (challenged)
            QCOMPARE(chosen.at(0), (QVariantList { "10004", QStringLiteral("橘子汽水") }));
    }

    // The setup refuses blanks, nine characters and an empty field; a length
    // text outside the three items gives 0.
    void challengeInput()
    {
        RChallengeSetWidget challenge;
        challenge.setUser(QStringLiteral("10002"), QStringLiteral("星河主播"));
        challenge.show();
        auto* theme = challenge.findChild<QLineEdit*>("lineEdit_item");
        QTest::keyClicks(theme, QStringLiteral("a b\tc123456789"));
        QCOMPARE(theme->text(), QStringLiteral("abc12345"));
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        click(&challenge, "pushButton_sure");
        QVERIFY(challenge.isVisible());
        QCOMPARE(visibleBoxTexts(), QStringList { "请输入内容！" });
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kFilter).isEmpty());
        QCOMPARE(release.count(), 0);
        challenge.close();
        QCOMPARE(release.count(), 1);

        QCOMPARE(RChallengeSetWidget::durationOf(QStringLiteral("5分钟")), 300);
        QCOMPARE(RChallengeSetWidget::durationOf(QStringLiteral("20分钟")), 1200);
        QCOMPARE(RChallengeSetWidget::durationOf(QStringLiteral("15分钟")), 0);
    }

    // A refused text ends the attempt: no invitation, the flow released.
    void refusedTextReleases()
    {
        m_server.onReply(kFilter, LocalServerFixture::reply(4013, {}, QStringLiteral("内容违规")));
        RChallengeSetWidget challenge;
        challenge.setUser(QStringLiteral("10002"), QStringLiteral("星河主播"));
        challenge.show();
        challenge.findChild<QLineEdit*>("lineEdit_item")->insert(QStringLiteral("主题"));
        challenge.findChild<QLineEdit*>("lineEdit_punishment")->insert(QStringLiteral("惩罚"));
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        click(&challenge, "pushButton_sure");
        QVERIFY(release.wait());
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kInvite).isEmpty());
        QCOMPARE(release.count(), 1);
    }

    // The no-answer question: giving up releases once and ends exec; keeping
    // on asks again and closes at once, its answer handled later; a new
    // invitation closes it silently.
    void noAnswerDialog_data()
    {
        QTest::addColumn<QString>("press"); // button, or empty for the close signal
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("released");
        QTest::addColumn<int>("notices");

        QTest::newRow("give up") << "pushButton_close" << 1 << false << 1 << 0;
        QTest::newRow("close cross") << "pushButton_widget_close" << 1 << false << 1 << 0;
        QTest::newRow("keep waiting, accepted") << "pushButton_sure" << 1 << true << 0 << 0;
        QTest::newRow("keep waiting, no opponent") << "pushButton_sure" << 3063 << true << 0 << 0;
        QTest::newRow("keep waiting, refused") << "pushButton_sure" << 3100 << true << 1 << 1;
        QTest::newRow("new invitation") << QString() << 1 << false << 0 << 0;
    }

    void noAnswerDialog()
    {
        QFETCH(QString, press);
        QFETCH(int, state);
        QFETCH(bool, asked);
        QFETCH(int, released);
        QFETCH(int, notices);

        if (state != 1)
            m_server.onReply(kRandom, LocalServerFixture::reply(state, {}, QStringLiteral("稍后再试")));
        RRandomNoResponding dialog;
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        QSignalSpy notice(mgr(), &RLiveMgr::sigAskMsgToConnetMic);
        if (press.isEmpty())
            QTimer::singleShot(50, mgr(), [] { emit mgr()->sigCloseRandomNoRespondingWidget(); });
        else
            peltra::test::answerNextModal(press);
        dialog.exec();
        QVERIFY(!dialog.isVisible());
        if (asked) {
            QVERIFY(m_server.waitForRequest(kRandom));
            QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("randomInviteFight2")).isEmpty());
        }
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kRandom).isEmpty(), !asked);
        QCOMPARE(release.count(), released);
        QCOMPARE(notice.count(), notices);
    }

    // The card's last phase runs out into the modal question; the opponent
    // named earlier is withdrawn by the button before that.
    void randomCardOpensQuestion()
    {
        RRandomMatching card;
        card.setFailWait(true);
        card.show();
        card.startAutoClose(0); // the retry offer at once
        QCOMPARE(card.findChild<QLabel*>("label_name")->text(), QStringLiteral("暂未匹配到"));
        QCOMPARE(card.findChild<QPushButton*>("pushButton_cancel")->text(), QStringLiteral("再次发起"));
        peltra::test::answerNextModal(QStringLiteral("pushButton_close"));
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        for (int tick = 0; tick < 16 && card.isVisible(); ++tick)
            QMetaObject::invokeMethod(&card, "sltRunTimer");
        QVERIFY(!card.isVisible());
        QVERIFY(peltra::test::lastModalAnswered());
        QVERIFY(!card.noResponding()->isVisible());
        QCOMPARE(release.count(), 1);

        // A named opponent: the button withdraws that match.
        card.setMatchId(QStringLiteral("10004"));
        card.show();
        card.startAutoClose(10);
        QCOMPARE(card.findChild<QLabel*>("label_time")->text(), QStringLiteral("10s"));
        click(&card, "pushButton_cancel");
        QVERIFY(!card.isVisible());
        QVERIFY(m_server.waitForRequest(kCancel));
        QString inviteeId;
        m_server.lastRequest(kCancel).message->getString(QStringLiteral("inviteeId"), inviteeId);
        QCOMPARE(inviteeId, QStringLiteral("10004"));
    }

    // Each window as the anchor sees it.
    void grabs()
    {
        QList<QWidget*> windows;
        RChoosePkType chooser;
        RChallengeSetWidget challenge;
        challenge.setUser(QStringLiteral("10002"), QStringLiteral("星河主播"));
        RRandomNoResponding dialog;
        RRandomMatching card;
        card.setMatchId(QStringLiteral("10004"));
        card.startAutoClose(10);
        card.stopMatching();
        emit mgr()->sigUpdatePkIcon(true, false);
        const QList<QPair<QWidget*, QString>> shots { { &chooser, "chooser" }, { &challenge, "challenge" },
            { &dialog, "noanswer" }, { &card, "random" }, { m_button, "button" },
            { chooser.friendChooser(), "friends" } };
        for (const auto& shot : shots) {
            shot.first->show();
            QVERIFY(shot.first->grab().save(QStringLiteral("/tmp/pks-%1.png").arg(shot.second)));
            shot.first->hide();
        }
    }

private:
    LocalServerFixture m_server;
    LogCapture m_log;
    RAboutWarPK* m_button = nullptr;
};

PELTRA_TEST_MAIN(TestPkChooser)
#include "tst_pkchooser.moc"
