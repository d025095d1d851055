// The chat window of one conversation against the embedded server: the
// checks every send passes and where they stop, what a text, faces and a
// picture become on the wire, that a sent text shows once (through the
// receive path), how messages and cards become rows, that other users' markup
// stays literal, history paging and the greetings, the header, and the biu.
#include "im/chat/rChatTimings.h"
#include "im/chat/rFriendChatManager.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/items/rChatImageLabel.h"
#include "im/items/rChatRoomShare.h"
#include "im/items/rChatShareRoom.h"
#include "im/items/rChatTextBrowser.h"
#include "imvex/RCustomItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/RImWire.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalImRelay.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RKeptFile.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/SmallDisk.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/UserCache.h"
#include "widgets/LabelToast.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using peltra::test::cacheUser;
using peltra::test::LocalServerFixture;

namespace {

const QString kSelf = QStringLiteral("10001");
const QString kFriend = QStringLiteral("10101"); // a simulated friend of the world, who answers
const QString kStranger = QStringLiteral("10004");
const QString kBlocked = QStringLiteral("10120"); // the world refuses strangers' messages to this user
// The window scrolls to its bottom by itself this long after it shows or resizes.
constexpr int kScrollLaterMs = 100;
const QStringList kGateCommands { QStringLiteral("PotentialUserCmd.bindPotentialUser"),
    QStringLiteral("MyCmd.canSendMsg"), QStringLiteral("MyCmd.addStrangerMsg"),
    QStringLiteral("SensitiveWordCmd.sensitiveWordFilter") };

QSharedPointer<RImMsg> message(const QString& peer, bool self, qint64 time)
{
    QSharedPointer<RImMsg> msg(new RImMsg(nullptr), &QObject::deleteLater);
    msg->convId = peer;
    msg->convType = kVUZConv_C2C;
    msg->isSelf = self;
    msg->senderId = self ? kSelf : peer;
    msg->sendStatus = RImMsg::kSendSuccess;
    msg->msgTime = time;
    return msg;
}

LabelToast* toast()
{
    return rFriendChatManager::getInstance()->findChild<LabelToast*>(QStringLiteral("toast"));
}

QString shownToast()
{
    LabelToast* label = toast();
    return label && !label->isHidden() ? label->text() : QString();
}

// The texts of the bubbles of the window's message list, in order.
QStringList bubbleTexts(const rFriendChatWidget& window)
{
    QStringList texts;
    for (rChatTextBrowser* bubble : window.findChildren<rChatTextBrowser*>()) {
        texts << bubble->toPlainText();
    }
    return texts;
}

QStringList noteTexts(const rFriendChatWidget& window)
{
    QStringList texts;
    for (QWidget* widget : window.messageWidgets()) {
        if (widget->objectName() == QLatin1String("noteLabel")) {
            texts << static_cast<QLabel*>(widget)->text();
        }
    }
    return texts;
}

} // namespace

class TestChatWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        rChatTimings::strangerCheckMs = 400;
        rChatTimings::optionTimeoutMs = 400;
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
        RImMgr* im = RImMgr::getInstance();
        QSignalSpy signedIn(im, &RImMgr::sigImLoginFinished);
        QVERIFY(im->initIM(kSelf));
        QVERIFY(im->loginIM(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf)));
        QVERIFY(signedIn.wait(5000));
        QVERIFY(signedIn.first().first().toBool());
        // The own record comes only from the server.
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserOptList(kSelf, true)).fulfilled);
        QVERIFY(rUserInfoManager::getInstance()->getMyUserInfo());
        cacheUser(kFriend, QStringLiteral("星河主播"));
        cacheUser(kStranger, QStringLiteral("橘子汽水"));
        cacheUser(kBlocked, QStringLiteral("某人"));
        m_live->getFriendListModel()->addUser(kFriend);
        rPhoneBinding::setHook([this] { ++m_phoneDialogs; });
        loadSystemConfig(QStringLiteral("1"));
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        m_log.clear();
        if (LabelToast* label = toast()) {
            label->hide();
            label->clear();
        }
    }

    void cleanup() { m_server.server()->reset(); }

    // Each send runs the checks in their order and stops at the first refusal,
    // silently or with the toast its row names; only a send that passes them
    // all reaches the word filter, and only then is the input emptied.
    void sendGateStopsAtTheFirstRefusal_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("potential");
        QTest::addColumn<QString>("setup"); // "muted", "phone", "muted+phone" or empty
        QTest::addColumn<int>("canSendState"); // 0: the server's own answer
        QTest::addColumn<QString>("canSendText");
        QTest::addColumn<int>("strangerDelayMs");
        QTest::addColumn<QStringList>("commands"); // the gate's requests, in order
        QTest::addColumn<QString>("shown"); // the toast, or empty for none
        QTest::addColumn<int>("phoneDialogs");

        const QString bind = kGateCommands.at(0);
        const QString canSend = kGateCommands.at(1);
        const QString stranger = kGateCommands.at(2);
        const QString filter = kGateCommands.at(3);
        QTest::newRow("muted, also unbound: the mute only")
            << kFriend << false << "muted+phone" << 0 << "" << 0 << QStringList() << "你已被禁言" << 0;
        QTest::newRow("phone required") << kFriend << false << "phone" << 0 << "" << 0 << QStringList() << "" << 1;
        QTest::newRow("friend") << kFriend << false << "" << 0 << "" << 0 << QStringList { canSend, filter } << "" << 0;
        QTest::newRow("refused silently")
            << kFriend << false << "" << 4013 << "不提示" << 0 << QStringList { canSend } << "" << 0;
        QTest::newRow("refused with the server's text") << kFriend << false << "" << 1105 << "对方设置了免打扰" << 0
                                                        << QStringList { canSend } << "对方设置了免打扰" << 0;
        QTest::newRow("stranger allowed")
            << kStranger << false << "" << 0 << "" << 0 << QStringList { canSend, stranger, filter } << "" << 0;
        QTest::newRow("potential user binds first")
            << kStranger << true << "" << 0 << "" << 0 << QStringList { bind, canSend, stranger, filter } << "" << 0;
        QTest::newRow("stranger refused")
            << kBlocked << false << "" << 0 << "" << 0 << QStringList { canSend, stranger } << "" << 0;
        QTest::newRow("stranger answers late") << kStranger << false << "" << 0 << "" << 900
                                               << QStringList { canSend, stranger } << "发送陌生人消息错误" << 0;
    }

    void sendGateStopsAtTheFirstRefusal()
    {
        QFETCH(QString, peer);
        QFETCH(bool, potential);
        QFETCH(QString, setup);
        QFETCH(int, canSendState);
        QFETCH(QString, canSendText);
        QFETCH(int, strangerDelayMs);
        QFETCH(QStringList, commands);
        QFETCH(QString, shown);
        QFETCH(int, phoneDialogs);

        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->setMuteMsg(setup.contains(QLatin1String("muted")) ? QStringLiteral("你已被禁言") : QString());
        users->setPhoneNumber(setup.contains(QLatin1String("phone")) ? QString() : QStringLiteral("13800000001"));
        loadSystemConfig(setup.contains(QLatin1String("phone")) ? QStringLiteral("0") : QStringLiteral("1"));
        m_phoneDialogs = 0;
        if (canSendState != 0) {
            m_server.onReply(kGateCommands.at(1), LocalServerFixture::reply(canSendState, RProtoMsgPtr(), canSendText));
        }
        if (strangerDelayMs > 0) {
            m_server.setReplyDelay(kGateCommands.at(2), strangerDelayMs);
        }

        int target = 1;
        rFriendChatWidget window(peer, target, potential);
        auto* input = window.findChild<QTextEdit*>(QStringLiteral("textEditSend"));
        auto* send = window.findChild<QPushButton*>(QStringLiteral("pushButtonSend"));
        input->setPlainText(QStringLiteral("你好"));
        send->click();

        if (!commands.isEmpty()) {
            QVERIFY(m_server.waitForRequest(commands.last()));
        }
        if (!shown.isEmpty()) {
            QTRY_COMPARE(shownToast(), shown);
        }
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::syncWithServer());

        QStringList arrived;
        for (const RLocalRequest& request : m_server.server()->requests()) {
            if (kGateCommands.contains(request.command)) {
                arrived << request.command;
            }
        }
        QCOMPARE(arrived, commands);
        QCOMPARE(shownToast(), shown);
        QCOMPARE(m_phoneDialogs, phoneDialogs);
        const bool sent = commands.contains(kGateCommands.at(3));
        QCOMPARE(input->toPlainText().isEmpty(), sent);
        if (commands.contains(kGateCommands.at(1))) {
            qint32 type = 0;
            m_server.lastRequest(kGateCommands.at(1)).message->getInt32(QStringLiteral("type"), type);
            QCOMPARE(type, 1);
        }

        users->setMuteMsg(QString());
        users->setPhoneNumber(QStringLiteral("13800000001"));
        loadSystemConfig(QStringLiteral("1"));
    }

    // An empty input, or one of white space, sends nothing and says so.
    void emptyInputIsRefused()
    {
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        window.findChild<QTextEdit*>(QStringLiteral("textEditSend"))->setPlainText(QStringLiteral("  \n "));
        window.findChild<QPushButton*>(QStringLiteral("pushButtonSend"))->click();
        QCOMPARE(shownToast(), QStringLiteral("发送内容不能为空"));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kGateCommands.at(1)).isEmpty());
    }

    // Typed text with a line break and faces becomes, in order: the text, a
    // line break and one face item per face; only faces add the profile item.
    void composedItems_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("items"); // "t:<text>", "f:<index>", "p" for the profile item
        const QString face12 = QStringLiteral("<img src=':/emoji/12@3x.png' width='28' height='28'>");
        QTest::newRow("text, line, two faces") << QStringLiteral("<p>ab</p><p>") + face12 + face12
                + QStringLiteral("</p>") << QStringList { "t:ab", "t:\n", "f:12", "f:12" };
        QTest::newRow("faces only") << face12 + QStringLiteral("<img src=':/emoji/3@3x.png'>") + face12
                                    << QStringList { "f:12", "f:3", "f:12", "p" };
        QTest::newRow("markup typed stays text")
            << QStringLiteral("&lt;b&gt;x&lt;/b&gt;") << QStringList { "t:<b>x</b>" };
    }

    void composedItems()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, items);
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        auto* input = window.findChild<QTextEdit*>(QStringLiteral("textEditSend"));
        input->setHtml(html);
        const int before = m_server.requests(RImWire::kSendMsg).size();
        window.findChild<QPushButton*>(QStringLiteral("pushButtonSend"))->click();
        QVERIFY(m_server.waitForRequest(RImWire::kSendMsg, before + 1));
        QStringList got;
        const RLocalRequest request = m_server.lastRequest(RImWire::kSendMsg);
        for (const RProtoMsgPtr& item : request.message->getMutableRepeatedPtrField(QStringLiteral("items"))) {
            qint32 type = -1;
            item->getInt32(QStringLiteral("type"), type);
            QString kindTag;
            QString text;
            item->getString(QStringLiteral("kindTag"), kindTag);
            item->getString(QStringLiteral("displayText"), text);
            if (type == RMsgItem::kFace) {
                qint32 index = -1;
                item->getInt32(QStringLiteral("faceIndex"), index);
                got << QStringLiteral("f:%1").arg(index);
            } else if (kindTag == RImMsg::kKindUserData) {
                QCOMPARE(text, QString());
                got << QStringLiteral("p");
            } else {
                QCOMPARE(kindTag, RImMsg::kKindText);
                got << QStringLiteral("t:") + text;
            }
        }
        QCOMPARE(got, items);
    }

    // A picture from the file dialog is kind 3 and no animated face; a
    // sticker is kind 2 and one; the profile follows the conversation's kind.
    void pictureKinds_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("potential");
        QTest::newRow("chosen picture") << true << false;
        QTest::newRow("sticker") << false << false;
        QTest::newRow("sticker to a potential user") << false << true;
    }

    void pictureKinds()
    {
        QFETCH(bool, check);
        QFETCH(bool, potential);
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("picture.png"));
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
        int target = 1;
        rFriendChatWidget window(kFriend, target, potential);
        const int before = m_server.requests(RImWire::kSendMsg).size();
        QVERIFY(QMetaObject::invokeMethod(&window, "sltSendMsgImage", Q_ARG(QString, path), Q_ARG(bool, check)));
        QVERIFY(m_server.waitForRequest(RImWire::kSendMsg, before + 1));
        qint32 type = 0;
        m_server.lastRequest(kGateCommands.at(1)).message->getInt32(QStringLiteral("type"), type);
        QCOMPARE(type, check ? 3 : 2);
        const auto items
            = m_server.lastRequest(RImWire::kSendMsg).message->getMutableRepeatedPtrField(QStringLiteral("items"));
        QCOMPARE(items.size(), 2);
        QString payload;
        items.at(1)->getString(QStringLiteral("payload"), payload);
        const QJsonObject profile = QJsonDocument::fromJson(payload.toUtf8()).object();
        QCOMPARE(profile.value(QStringLiteral("isAnimtedFace")).toBool(), !check);
        QCOMPARE(profile.value(QStringLiteral("isPotentialUser")).toBool(), potential);
    }

    // A picture the host sends shows in the conversation from the host's own
    // file, also when it could not be sent (too large for the server, here):
    // it never waits for an address the server gives.
    void sentPictureShowsFromTheHostsFile_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("sent");
        QTest::newRow("sent") << 140 << true;
        QTest::newRow("too large to send") << 2000 << false;
    }

    void sentPictureShowsFromTheHostsFile()
    {
        QFETCH(int, side);
        QFETCH(bool, sent);
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("sent-%1.png").arg(side));
        QImage picture(side, side / 2, QImage::Format_ARGB32);
        quint32 noise = 7;
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                noise = noise * 1664525u + 1013904223u;
                line[x] = noise;
            }
        }
        QVERIFY(picture.save(path));
        QCOMPARE(QFileInfo(path).size() <= RImWire::kMaxImageBytes, sent);
        rFriendChatManager* chats = rFriendChatManager::getInstance();
        chats->startChat(kFriend, false);
        QTRY_VERIFY(chats->chatWindow(kFriend));
        rFriendChatWidget* window = chats->chatWindow(kFriend);
        const auto closeChat = qScopeGuard([chats] { chats->closeChat(kFriend); });
        QVERIFY(QMetaObject::invokeMethod(window, "sltSendMsgImage", Q_ARG(QString, path), Q_ARG(bool, true)));
        const auto shown = [window, path]() -> rChatImageLabel* {
            for (rChatImageLabel* label : window->findChildren<rChatImageLabel*>()) {
                if (label->localPath() == path) {
                    return label;
                }
            }
            return nullptr;
        };
        QTRY_VERIFY(shown());
        QTRY_VERIFY(shown()->movie()->isValid());
        QVERIFY(shown()->text().isEmpty());
        QCOMPARE(shown()->size(), QSize(140, 70));
    }

    // The picture button's file dialog takes a picture of every kind it offers
    // and sends it; a cancelled dialog sends nothing.
    void pictureFromTheFileDialog_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("sent");
        QTest::newRow("png") << "photo.png" << true;
        QTest::newRow("jpg") << "photo.jpg" << true;
        QTest::newRow("jpeg") << "photo.jpeg" << true;
        QTest::newRow("bmp") << "photo.bmp" << true;
        QTest::newRow("cancelled") << "" << false;
    }

    void pictureFromTheFileDialog()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, sent);
        const QString path = fileName.isEmpty() ? QString() : QDir::current().absoluteFilePath(fileName);
        if (!path.isEmpty()) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(path));
        }
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        const int before = m_server.requests(RImWire::kSendMsg).size();
        // Types the name and presses the open button once the dialog allows
        // it; cancels the dialog when it does not within a few seconds.
        bool opened = false;
        QElapsedTimer waited;
        QTimer answer;
        answer.setInterval(50);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                return;
            }
            if (!waited.isValid()) {
                waited.start();
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QPushButton* open
                = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
            if (path.isEmpty() || waited.hasExpired(5000)) {
                answer.stop();
                dialog->reject();
                return;
            }
            if (name->text() != path) {
                name->setText(path);
            }
            if (open->isEnabled()) {
                answer.stop();
                opened = true;
                QTest::mouseClick(open, Qt::LeftButton);
            }
        });
        answer.start();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_photo")), Qt::LeftButton);
        QCOMPARE(opened, sent);
        if (sent) {
            QVERIFY(m_server.waitForRequest(RImWire::kSendMsg, before + 1));
        } else {
            QCOMPARE(m_server.requests(RImWire::kSendMsg).size(), before);
        }
    }

    // The picture dialog starts in the user's pictures folder, or the home
    // folder without one; never in the program's working folder.
    void pictureDialogStartsInThePicturesFolder_data()
    {
        QTest::addColumn<bool>("hasPictures");
        QTest::newRow("pictures folder") << true;
        QTest::newRow("home folder only") << false;
    }

    void pictureDialogStartsInThePicturesFolder()
    {
        QFETCH(bool, hasPictures);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString pictures = home.filePath(QStringLiteral("Pictures"));
        if (hasPictures) {
            QVERIFY(QDir().mkpath(pictures));
        }
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        });
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        QString folder;
        QTimer answer;
        answer.setInterval(50);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                answer.stop();
                folder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        answer.start();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_photo")), Qt::LeftButton);
        QCOMPARE(QDir(folder).canonicalPath(), QDir(hasPictures ? pictures : home.path()).canonicalPath());
        QVERIFY(QDir(folder).canonicalPath() != QDir::current().canonicalPath());
    }

    // The window adds nothing itself: the sent text comes back through the IM
    // library and shows once, markup literal; the peer's answer follows.
    void sentTextShowsOnceAndThePeerAnswers()
    {
        rFriendChatManager* chats = rFriendChatManager::getInstance();
        chats->startChat(kFriend, false);
        QTRY_VERIFY(chats->chatWindow(kFriend));
        rFriendChatWidget* window = chats->chatWindow(kFriend);
        QTRY_VERIFY(chats->isChatListed(kFriend));
        const QString text = QStringLiteral("今晚见 <b>粗体</b>");
        window->findChild<QTextEdit*>(QStringLiteral("textEditSend"))->setPlainText(text);
        window->findChild<QPushButton*>(QStringLiteral("pushButtonSend"))->click();
        QTRY_COMPARE(bubbleTexts(*window).count(text), 1);
        // The peer of the world answers a moment later.
        const int shown = window->messageWidgets().size();
        QTRY_VERIFY(window->messageWidgets().size() > shown);
        QCOMPARE(bubbleTexts(*window).count(text), 1);
        chats->closeChat(kFriend);
    }

    // Rows of single messages: time separators, rows that are skipped, the
    // greeting note, the room share, the failure mark and the blacklist notice.
    void messageRows()
    {
        int target = 1;
        rFriendChatWidget window(kStranger, target, false);
        const qint64 t0 = 1800000000;

        auto first = message(kStranger, false, t0);
        first->addTextItem(QStringLiteral("第一条"));
        window.appendMessage(first, false);
        auto close = message(kStranger, false, t0 + 60);
        close->addTextItem(QStringLiteral("六十秒后"));
        window.appendMessage(close, false);
        QCOMPARE(noteTexts(window).size(), 1);
        auto later = message(kStranger, false, t0 + 121);
        later->addTextItem(QStringLiteral("六十一秒后"));
        window.appendMessage(later, false);
        QCOMPARE(noteTexts(window).size(), 2);

        // Only the sender's profile: no row.
        auto profile = message(kStranger, false, t0 + 122);
        profile->addCustomItem(QStringLiteral("{\"_id\":\"10004\"}"), QString(), RImMsg::kKindUserData);
        const int widgets = window.messageWidgets().size();
        window.appendMessage(profile, false);
        QCOMPARE(window.messageWidgets().size(), widgets);

        // A say-hi: a grey note, no bubble.
        auto hello = message(kStranger, false, t0 + 123);
        hello->addCustomItem(
            QStringLiteral("{\"sayHiFromType\":\"1\"}"), QStringLiteral("对方向你打了个招呼"), RImMsg::kKindText);
        const int bubbles = bubbleTexts(window).size();
        window.appendMessage(hello, false);
        QVERIFY(noteTexts(window).contains(QStringLiteral("对方向你打了个招呼")));
        QTRY_COMPARE(bubbleTexts(window).size(), bubbles);

        // A share text becomes the share card only.
        auto share = message(kStranger, false, t0 + 124);
        share->addTextItem(QStringLiteral("来看直播%1%2%app/images/room/cover_20002.png%20002%shareLive_rR"));
        share->addImageItem(QStringLiteral("nowhere.png"));
        window.appendMessage(share, false);
        const auto cards = window.findChildren<rChatShareRoom*>();
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->roomId(), QStringLiteral("20002"));
        QCOMPARE(cards.first()->textLabel()->text(), QStringLiteral("来看直播"));

        // The own failed send: its mark, and for a live message the toast.
        auto failed = message(kStranger, true, t0 + 125);
        failed->addCustomItem(QString(), QStringLiteral("发不出去"), RImMsg::kKindText);
        failed->sendStatus = RImMsg::kSendFailed;
        failed->errCode = 120009;
        failed->errText = QStringLiteral("对方拒收了你的消息");
        window.appendMessage(failed, true);
        QCOMPARE(shownToast(), QStringLiteral("对方拒收了你的消息"));
        const QList<QLabel*> marks = window.findChildren<QLabel*>(QStringLiteral("failureMark"));
        QCOMPARE(marks.size(), 1);
        QVERIFY(!marks.first()->isHidden());

        // Conversations with a blacklisted user end each message with the notice.
        m_live->m_blackFriendIds = QStringList { kStranger };
        auto blocked = message(kStranger, false, t0 + 126);
        blocked->addTextItem(QStringLiteral("拉黑后"));
        window.appendMessage(blocked, false);
        QCOMPARE(window.messageWidgets().last()->objectName(), QStringLiteral("blacklistNotice"));
        m_live->m_blackFriendIds.clear();

        // An uncached sender shows no row and says why.
        int otherTarget = 1;
        rFriendChatWidget unknown(QStringLiteral("19999"), otherTarget, false);
        auto ghost = message(QStringLiteral("19999"), false, t0);
        ghost->addTextItem(QStringLiteral("谁"));
        unknown.appendMessage(ghost, false);
        QVERIFY(unknown.messageWidgets().isEmpty());
        QVERIFY(!m_log.lines().filter(QStringLiteral("用户信息不存在")).isEmpty());
    }

    // Other users' text and display texts are shown as they stand, never as
    // markup; faces are our own pictures.
    void peerMarkupStaysLiteral()
    {
        int target = 1;
        rFriendChatWidget window(kStranger, target, false);
        auto msg = message(kStranger, false, 1800000000);
        msg->addTextItem(QStringLiteral("<img src='file:///etc/passwd'><b>粗</b>"));
        msg->addFaceItem(3);
        msg->addCustomItem(QString(), QStringLiteral("<a href='x'>链接</a>"), RImMsg::kKindText);
        window.appendMessage(msg, false);
        const QList<rChatTextBrowser*> bubbles = window.findChildren<rChatTextBrowser*>();
        QCOMPARE(bubbles.size(), 1);
        const QString plain = bubbles.first()->toPlainText();
        QVERIFY(plain.startsWith(QStringLiteral("<img src='file:///etc/passwd'><b>粗</b>")));
        QVERIFY(plain.endsWith(QStringLiteral("<a href='x'>链接</a>")));
        const QString html = bubbles.first()->toHtml();
        QVERIFY(html.contains(QStringLiteral(":/emoji/3@3x.png")));
        QVERIFY(!html.contains(QStringLiteral("file:///etc/passwd\"")));
    }

    // Cards by payload kind, each after its own time check and before the
    // message's row; unknown kinds the notice, one-part payloads nothing.
    void cardDispatch_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("note"); // the note line shown, or empty
        QTest::addColumn<int>("roomCards");
        QTest::addColumn<QString>("bubble"); // the bubble's text, or empty
        const QString unsupported = QStringLiteral("[此版本不支持该类型消息, 请更新到最新版本]");
        QTest::newRow("template 44") << "8#44#<b>5</b>"
                                     << "<b>5</b>在扩列广场关注了你" << 0 << "";
        QTest::newRow("room share")
            << "11#{\"roomId\":\"20002\",\"desc\":\"来玩\",\"roomLogoUrl\":\"app/images/room/cover_20002.png\"}"
            << "" << 1 << "";
        QTest::newRow("note") << "12#1#你们已经是好友了"
                              << "你们已经是好友了" << 0 << "";
        QTest::newRow("text bubble") << "17|你好呀"
                                     << "" << 0 << "你好呀";
        QTest::newRow("unknown kind") << "99#{}" << unsupported << 0 << "";
        QTest::newRow("not a number") << "abc#{}" << unsupported << 0 << "";
        QTest::newRow("one part") << "16"
                                  << "" << 0 << "";
    }

    void cardDispatch()
    {
        QFETCH(QString, payload);
        QFETCH(QString, note);
        QFETCH(int, roomCards);
        QFETCH(QString, bubble);
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/Message.json"), QStringLiteral("Message"),
                QJsonArray { QJsonObject {
                    { "msgId", "44" }, { "tabType", 2 }, { "templateText", "{1}在扩列广场关注了你" } } })));
        int target = 1;
        rFriendChatWidget window(kStranger, target, false);
        auto msg = message(kStranger, false, 1800000000);
        msg->addCustomItem(payload, QString(), QString());
        window.appendMessage(msg, false);
        QStringList notes = noteTexts(window);
        notes.removeFirst(); // the time separator
        if (note.isEmpty()) {
            QVERIFY(notes.isEmpty());
        } else {
            QCOMPARE(notes.size(), 1);
            auto* label = qobject_cast<QLabel*>(window.messageWidgets().at(1));
            QVERIFY(label);
            QCOMPARE(peltra::test::withoutIsolates(QTextDocumentFragment::fromHtml(label->text()).toPlainText()), note);
        }
        QCOMPARE(window.findChildren<rChatRoomShare*>().size(), roomCards);
        QCOMPARE(bubbleTexts(window), bubble.isEmpty() ? QStringList() : QStringList { bubble });
    }

    void twoCardsBeforeTheRow()
    {
        int target = 1;
        rFriendChatWidget window(kStranger, target, false);
        auto msg = message(kStranger, false, 1800000000);
        msg->addCustomItem(QStringLiteral("12#1#第一张"), QString(), QString());
        msg->addCustomItem(QStringLiteral("12#1#第二张"), QString(), QString());
        window.appendMessage(msg, false);
        // One time separator (the second card is within the minute), both cards, no row.
        QCOMPARE(noteTexts(window).mid(1), (QStringList { QStringLiteral("第一张"), QStringLiteral("第二张") }));
        QCOMPARE(window.messageWidgets().size(), 3);
    }

    // A conversation of 45 stored messages: the first page shows the 20 the
    // library loads; the wheel at the top asks for older ones once per 600
    // ms, and the next render shows ten more above, the former top message
    // staying where it was.
    void historyPagesBackAndKeepsItsPlace()
    {
        const QString peer = QStringLiteral("10003");
        cacheUser(peer, QStringLiteral("路过的鲸鱼"));
        RImMgr* im = RImMgr::getInstance();
        QVERIFY(im->initIM(QStringLiteral("10002"))); // lets go of the account's history file
        {
            RImStore store(QStringLiteral("chat-window-history"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf)));
            QVERIFY(store.saveConversation({ peer, kVUZConv_C2C, 0, 1800000000 + 45 * 600 }));
            for (int i = 1; i <= 45; ++i) {
                auto msg = message(peer, i % 2 == 0, 1800000000 + i * 600);
                msg->uniqueId = quint64(i) << 20;
                msg->addTextItem(QStringLiteral("消息%1").arg(i));
                QVERIFY(store.saveMessage(*msg));
            }
        }
        QSignalSpy signedIn(im, &RImMgr::sigImLoginFinished);
        QVERIFY(im->initIM(kSelf));
        QVERIFY(im->loginIM(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf)));
        QVERIFY(signedIn.wait(5000));

        int target = 1;
        rFriendChatWidget window(peer, target, false);
        window.resize(710, 680);
        window.show();
        QSignalSpy pages(im, &RImMgr::sigRecvHisttoryList);
        window.loadHistory();
        QTRY_COMPARE(bubbleTexts(window).size(), 20);
        QCOMPARE(bubbleTexts(window).first(), QStringLiteral("消息26"));
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        // The first page ends at its bottom once the window has scrolled there.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0
            && area->verticalScrollBar()->value() == area->verticalScrollBar()->maximum());

        QWidget* browser = window.findChild<QWidget*>(QStringLiteral("widgetBrowser"));
        const int requests = pages.count();
        const auto wheelUp = [browser] {
            QWheelEvent wheel(QPointF(10, 10), browser->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(browser, &wheel);
        };
        // At the top, twice within 600 ms: one request.
        area->verticalScrollBar()->setValue(0);
        wheelUp();
        wheelUp();
        QTRY_COMPARE(bubbleTexts(window).size(), 30);
        QCOMPARE(pages.count(), requests + 1);
        QCOMPARE(bubbleTexts(window).first(), QStringLiteral("消息16"));
        // The formerly first message stays at the top of the view, once the
        // rows have been laid out.
        rChatTextBrowser* formerTop = nullptr;
        for (rChatTextBrowser* bubble : window.findChildren<rChatTextBrowser*>()) {
            if (bubble->toPlainText() == QStringLiteral("消息26")) {
                formerTop = bubble;
            }
        }
        QVERIFY(formerTop);
        const auto topOffset
            = [&] { return formerTop->mapTo(area->widget(), QPoint(0, 0)).y() - area->verticalScrollBar()->value(); };
        QTRY_VERIFY2(area->verticalScrollBar()->value() > 0 && qAbs(topOffset()) < 80,
            qPrintable(QStringLiteral("former top %1 px from the view's top").arg(topOffset())));
    }

    // A long history makes the rows of its newest messages only; scrolling
    // up makes the older ones a batch at a time above them, the view staying
    // on what it showed, until the list holds every message in order with
    // the time separators it has when made at once (messages 25 s apart: one
    // separator every third message, counted from the oldest).
    void longHistoryMakesRowsAsTheReaderScrollsUp()
    {
        const QString peer = QStringLiteral("10007");
        constexpr int kMessages = 500;
        cacheUser(peer, QStringLiteral("长聊的朋友"));
        RImMgr* im = RImMgr::getInstance();
        QVERIFY(im->initIM(QStringLiteral("10002"))); // lets go of the account's history file
        {
            const QString connection = QStringLiteral("chat-window-long-history");
            RImStore store(connection);
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf)));
            QVERIFY(store.saveConversation({ peer, kVUZConv_C2C, 0, 1800000000 + kMessages * 25 }));
            QSqlDatabase::database(connection).transaction();
            for (int i = 0; i < kMessages; ++i) {
                auto msg = message(peer, i % 2 == 0, 1800000000 + i * 25);
                msg->uniqueId = quint64(i + 1) << 20;
                msg->addTextItem(QStringLiteral("长消息%1").arg(i));
                QVERIFY(store.saveMessage(*msg));
            }
            QSqlDatabase::database(connection).commit();
        }
        QSignalSpy signedIn(im, &RImMgr::sigImLoginFinished);
        QVERIFY(im->initIM(kSelf));
        QVERIFY(im->loginIM(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf)));
        QVERIFY(signedIn.wait(5000));
        for (int page = 0; page * RImMgr::kHistoryPageSize < kMessages; ++page) {
            const auto model = im->getImMsgModelById(peer);
            QVERIFY(model);
            im->getConvHistoryMsg(peer, model->getMsgList().isEmpty() ? 0 : model->getMsgList().firstKey());
        }
        QCOMPARE(im->getImMsgModelById(peer)->getMsgList().size(), kMessages);
        // The pages' news has gone out before the window is there: its one
        // render is the one below.
        QVERIFY(peltra::test::runPosted());

        int target = 1;
        rFriendChatWidget window(peer, target, false);
        window.resize(710, 680);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.renderHistory(peer);
        const QStringList first = bubbleTexts(window);
        QVERIFY2(!first.isEmpty() && first.size() <= 60, qPrintable(QString::number(first.size())));
        QCOMPARE(first.last(), QStringLiteral("长消息499"));
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        QScrollBar* bar = area->verticalScrollBar();
        // The window lays the rows out and goes to the newest by itself (its
        // scroll after showing comes a moment later); that makes nothing, and
        // nor does the reader scrolling down once the rows are there to see.
        const auto settledAtTheBottom = [&] {
            return peltra::test::passTimers(kScrollLaterMs) && bar->maximum() > 0 && bar->value() == bar->maximum();
        };
        QTRY_VERIFY(settledAtTheBottom());
        QCOMPARE(bubbleTexts(window), first);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(bubbleTexts(window), first); // scrolling down makes nothing
        // Nor does it where the list's bottom lies within a view of its top:
        // the window scrolls to the bottom after a resize by itself, and the
        // reader has not scrolled.
        const int aroundTheView = window.height() - area->viewport()->height();
        const int listHeight = bar->maximum() + area->viewport()->height();
        window.resize(710, aroundTheView + listHeight * 2 / 3);
        QTRY_VERIFY(area->viewport()->height() > listHeight / 2 && settledAtTheBottom());
        QCOMPARE(bubbleTexts(window), first);
        QVERIFY(bar->maximum() < area->viewport()->height());
        window.resize(710, 680);
        QTRY_VERIFY(area->viewport()->height() < listHeight / 2 && settledAtTheBottom());
        QCOMPARE(bubbleTexts(window), first);

        QWidget* browser = window.findChild<QWidget*>(QStringLiteral("widgetBrowser"));
        QSignalSpy pages(im, &RImMgr::sigRecvHisttoryList);
        for (int step = 0; bubbleTexts(window).size() < kMessages; ++step) {
            QVERIFY2(step < kMessages, "the rows stopped coming");
            const int made = bubbleTexts(window).size();
            const int height = bar->maximum();
            rChatTextBrowser* formerTop = window.findChildren<rChatTextBrowser*>().first();
            const auto topOffset = [&] { return formerTop->mapTo(area->widget(), QPoint(0, 0)).y() - bar->value(); };
            if (step % 2 == 0) {
                bar->triggerAction(QAbstractSlider::SliderToMinimum);
            } else {
                // The wheel at the top makes the rows at hand rather than
                // asking for older history.
                bar->setValue(bar->minimum());
                QWheelEvent wheel(QPointF(10, 10), browser->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(browser, &wheel);
            }
            QTRY_VERIFY2(bubbleTexts(window).size() > made, qPrintable(QStringLiteral("step %1").arg(step)));
            // Once the new rows are laid out, the former top is where it was.
            QTRY_VERIFY2(bar->maximum() > height && qAbs(topOffset()) < 80,
                qPrintable(QStringLiteral("former top %1 px from the view's top").arg(topOffset())));
        }
        QCOMPARE(pages.count(), 0);

        QStringList expectedTexts;
        QStringList expectedKinds;
        for (int i = 0; i < kMessages; ++i) {
            expectedTexts << QStringLiteral("长消息%1").arg(i);
            if (i % 3 == 0) {
                expectedKinds << QStringLiteral("noteLabel");
            }
            expectedKinds << QStringLiteral("messageRow");
        }
        QCOMPARE(bubbleTexts(window), expectedTexts);
        QStringList kinds;
        for (QWidget* widget : window.messageWidgets()) {
            kinds << widget->objectName();
        }
        QCOMPARE(kinds, expectedKinds);
        // What a re-render of the same history keeps: every row the reader
        // has made.
        window.renderHistory(peer);
        QCOMPARE(bubbleTexts(window), expectedTexts);
    }

    // The daily civility notice and the one-time service greeting.
    void greetingsOncePerDayAndOnce()
    {
        rUserInfoManager::getInstance()->requestFirstCustomerService();
        QTRY_VERIFY(!rUserInfoManager::getInstance()->getCustomerServiceId().isEmpty());
        const QString service = rUserInfoManager::getInstance()->getCustomerServiceId();
        cacheUser(service, QStringLiteral("客服"));
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/SystemConfig.json"), QStringLiteral("SystemConfig"),
                QJsonArray { QJsonObject { { "configId", "68" }, { "configValue", "你好，我是你的专属客服" } },
                    QJsonObject { { "configId", "36" }, { "configValue", "1" } } })));
        int target = 1;
        rFriendChatWidget window(service, target, false);
        window.onHistoryReceived(service);
        QVERIFY(bubbleTexts(window).contains(QStringLiteral("你好，我是你的专属客服")));
        QSettings chatSys(QStringLiteral("ChatSys.ini"), QSettings::IniFormat);
        QVERIFY(!chatSys.value(kSelf + QLatin1Char('/') + service).toString().isEmpty());
        QSettings temp(QStringLiteral("TqsettingTemp.ini"), QSettings::IniFormat);
        QCOMPARE(temp.value(kSelf + QStringLiteral("/ServiceHello")).toBool(), false);

        const int widgets = window.messageWidgets().size();
        window.onHistoryReceived(service);
        // Nothing re-rendered (no model), no second greeting or notice.
        QCOMPARE(window.messageWidgets().size(), widgets);
    }

    // Three bius in quick succession: three requests, one notice after the
    // last; a lucky number shows its picture.
    void biuCountsAndNotifiesOnce()
    {
        rChatTimings::biuNoticeMs = 300;
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        m_server.onReply(QStringLiteral("InteractiveCmd.sendIntimate"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("InteractiveCmd.sendIntimate"), { { "data", 520 } })));
        window.sendBiu();
        window.sendBiu();
        window.sendBiu();
        QVERIFY(m_server.waitForRequest(QStringLiteral("InteractiveCmd.sendIntimate"), 3));
        QVERIFY(m_server.waitForRequest(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast")));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast")).size(), 1);
        auto* label = window.findChild<QLabel*>(QStringLiteral("label_biu"));
        QTRY_VERIFY(label->pixmap(Qt::ReturnByValue).isNull() == false);
        window.showIntimacy(12345, false);
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull() == false);
        window.showIntimacy(7, false);
        QCOMPARE(label->text(), QStringLiteral("7"));
        rChatTimings::biuNoticeMs = 1000;
    }

    // Send keys: Enter or Ctrl+Enter sends, the other breaks the line; Alt+C
    // and the bottom button ask to drop the conversation, the title's close
    // only closes the host.
    void keysAndButtons()
    {
        int target = 1;
        rFriendChatWidget window(kFriend, target, false);
        auto* input = window.findChild<QTextEdit*>(QStringLiteral("textEditSend"));
        auto* send = window.findChild<QPushButton*>(QStringLiteral("pushButtonSend"));
        QSignalSpy clicks(send, &QPushButton::clicked);
        QSignalSpy deleted(&window, &rFriendChatWidget::sigDelete);
        QSignalSpy closed(&window, &rFriendChatWidget::sigClose);
        rFriendChatManager::getInstance()->setSendKey(0);
        input->setFocus();
        QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(input->document()->blockCount(), 2);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        rFriendChatManager::getInstance()->setSendKey(1);
        QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 2);
        QTest::keyClick(input, Qt::Key_C, Qt::AltModifier);
        window.findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->click();
        window.findChild<QPushButton*>(QStringLiteral("pushButtonExit"))->click();
        QCOMPARE(deleted.count(), 2);
        QCOMPARE(deleted.first().first().toString(), kFriend);
        QCOMPARE(closed.count(), 1);
        rFriendChatManager::getInstance()->setSendKey(0);
    }

    // A peer whose user record is cached (the chat opens only then) shows by
    // name and number as soon as the window is shown, before the chat details
    // arrive; an uncached one keeps the placeholder.
    void headerShowsTheKnownPeerAtOnce_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("friendStatus");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("strangerShown");

        QTest::newRow("a friend, by the remark") << "10131" << true << 1 << "小花"
                                                 << "小花"
                                                 << "ID:10131" << false;
        QTest::newRow("a stranger") << "10132" << true << -1 << ""
                                    << "花糖"
                                    << "ID:10132" << true;
        QTest::newRow("not cached yet") << "10133" << false << -1 << ""
                                        << "昵称"
                                        << "ID:66666" << true;
    }

    void headerShowsTheKnownPeerAtOnce()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cached);
        QFETCH(int, friendStatus);
        QFETCH(QString, remark);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(bool, strangerShown);
        if (cached) {
            QSharedPointer<rUserInfo> user(new rUserInfo(userId));
            user->m_strNickName = QStringLiteral("花糖");
            user->m_strRemarkName = remark;
            user->m_nFriStatus = friendStatus;
            rUserInfoManager::getInstance()->addUserInfo(user);
        }
        int target = 1;
        rFriendChatWidget window(userId, target, false);
        window.show();
        // No event has run yet: the chat details cannot have arrived.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("labelName"))->text(), name);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("labelID"))->text(), number);
        QCOMPARE(window.isPeerHeaderFilled(), cached);
        if (cached) {
            QCOMPARE(window.windowTitle(), name);
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("labelStranger"))->isVisible(), strangerShown);
            QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButtonAddFriend"))->isVisible(), strangerShown);
        }
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserDetailCmd.getChatUserInfo")));
    }

    // The peer's name shows whole above the ID row, plain or with the VIP
    // picture before it.
    void headerNameShowsWhole_data()
    {
        QTest::addColumn<int>("vipLevel");
        QTest::newRow("plain") << 0;
        QTest::newRow("vip") << 1;
    }

    void headerNameShowsWhole()
    {
        QFETCH(int, vipLevel);
        const QString userId = QStringLiteral("1014%1").arg(vipLevel);
        QSharedPointer<rUserInfo> user(new rUserInfo(userId));
        user->m_strNickName = QStringLiteral("夏日晴空gy");
        user->m_nVipLevel = vipLevel;
        user->m_eVipType = 90;
        rUserInfoManager::getInstance()->addUserInfo(user);
        int target = 1;
        rFriendChatWidget window(userId, target, false);
        window.show();
        auto* name = window.findChild<QLabel*>(QStringLiteral("labelName"));
        QCOMPARE(name->textFormat(), vipLevel ? Qt::RichText : Qt::PlainText);
        QVERIFY2(name->height() >= name->sizeHint().height(),
            qPrintable(QStringLiteral("%1 < %2").arg(name->height()).arg(name->sizeHint().height())));
        QVERIFY(name->height() >= QFontMetrics(name->font()).height());
        const QWidget* idRow = window.findChild<QLabel*>(QStringLiteral("labelID"))->parentWidget();
        QVERIFY(name->geometry().bottom() < idRow->geometry().top());
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserDetailCmd.getChatUserInfo")));
    }

    // While the disk stays full, every message the history cannot keep, sent
    // or received, says so in its row, long after the one box the host got;
    // with room made, the next message is kept and its row shows nothing.
    void messagesNotKeptSaySoInTheirRows()
    {
        peltra::test::SmallDisk disk(QDir::currentPath() + QStringLiteral("/disk-chat"), "1m");
        if (!disk.mounted()) {
            QSKIP("cannot mount a small file system here");
        }
        RImMgr* im = RImMgr::getInstance();
        const auto signIn = [this, im] {
            QSignalSpy signedIn(im, &RImMgr::sigImLoginFinished);
            return im->initIM(kSelf) && im->loginIM(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf))
                && signedIn.wait(5000) && signedIn.first().first().toBool();
        };
        QStringList boxes;
        RKeptFile::resetNotice();
        RKeptFile::setNoticeHook([&boxes](const QString& text) { boxes << text; });
        const auto restore = qScopeGuard([im, signIn] {
            RKeptFile::setNoticeHook(nullptr);
            rFriendChatManager::getInstance()->closeChat(kFriend);
            im->initIM(QStringLiteral("10002")); // lets go of the history on the small disk
            im->setDataFolder(QStringLiteral("res/im"));
            signIn();
        });
        QVERIFY(im->initIM(QStringLiteral("10002")));
        im->setDataFolder(disk.folder());
        QVERIFY(signIn());

        rFriendChatManager* chats = rFriendChatManager::getInstance();
        chats->startChat(kFriend, false);
        QTRY_VERIFY(chats->chatWindow(kFriend));
        rFriendChatWidget* window = chats->chatWindow(kFriend);
        // The mark of the newest row that shows the text, or null.
        const auto markOf = [window](const QString& text) -> QLabel* {
            const QList<rChatTextBrowser*> bubbles = window->findChildren<rChatTextBrowser*>();
            for (int i = bubbles.size() - 1; i >= 0; --i) {
                if (bubbles.at(i)->toPlainText() == text) {
                    return bubbles.at(i)->parentWidget()->findChild<QLabel*>(QStringLiteral("unsavedMark"));
                }
            }
            return nullptr;
        };
        const auto send = [window](const QString& text) {
            window->findChild<QTextEdit*>(QStringLiteral("textEditSend"))->setPlainText(text);
            window->findChild<QPushButton*>(QStringLiteral("pushButtonSend"))->click();
        };
        QVERIFY(disk.fill());
        const auto marks = [window] { return window->findChildren<QLabel*>(QStringLiteral("unsavedMark")).size(); };
        for (const QString& text : { QStringLiteral("满了第一条"), QStringLiteral("满了第二条") }) {
            send(text);
            QTRY_VERIFY(bubbleTexts(*window).contains(text));
            QLabel* mark = markOf(text);
            QVERIFY2(mark && !mark->isHidden() && mark->text() == QStringLiteral("未保存"), qPrintable(text));
        }
        // The peer's answers (a text, a picture) are not kept either.
        QTRY_COMPARE(marks(), 4);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(QStringLiteral("磁盘空间已满")), qPrintable(boxes.first()));

        disk.free();
        send(QStringLiteral("有空间了"));
        QTRY_VERIFY(bubbleTexts(*window).contains(QStringLiteral("有空间了")));
        QVERIFY(!markOf(QStringLiteral("有空间了")));
        QCOMPARE(marks(), 4);
    }

private:
    void loadSystemConfig(const QString& phoneRule)
    {
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/SystemConfig.json"), QStringLiteral("SystemConfig"),
                QJsonArray { QJsonObject { { "configId", "36" }, { "configValue", phoneRule } } })));
    }

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_live = nullptr;
    int m_phoneDialogs = 0;
};

PELTRA_TEST_MAIN(TestChatWindow)
#include "tst_chatwindow.moc"
