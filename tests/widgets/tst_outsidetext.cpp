// A nickname, a gift name and a room title that hold markup, walked through
// the views that show them: each shows the text as it is, never as markup.
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include "activity/HeartBeatSignals.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RConnectMicBroadCast.h"
#include "room/connectmic/RMicListItem.h"
#include "room/settings/rNewUserList.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/OutsideText.h"
#include "widgets/rGiftTooltip.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

namespace {

const QString kHostile = QStringLiteral("<b>BOLD</b><img src=x onerror=alert(1)><a href=\"file:///etc/passwd\">x</a>");
const QString kGiftId = QStringLiteral("H001");
const QString kRoomId = QStringLiteral("LP10001");

// What a label shows: its text as is when it is plain, the text of the
// document its markup makes otherwise.
QString shownText(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return label->text();
    }
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The labels of root that show a part of the hostile text; each shows its
// first markup as written.
QStringList failures(QWidget* root, int* seen)
{
    QStringList failed;
    *seen = 0;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // Elided texts keep at least the start of the first tag.
        if (!label->text().contains(QLatin1String("<b>B")) && !label->text().contains(QLatin1String("&lt;b&gt;B"))) {
            continue;
        }
        ++*seen;
        if (!shownText(label).contains(QLatin1String("<b>B"))) {
            failed
                << QStringLiteral("%1 \"%2\" shows \"%3\"").arg(label->objectName(), label->text(), shownText(label));
        }
    }
    return failed;
}

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString gifts = peltra::test::writeTable(QStringLiteral("res/dataTable/GiftList_hostile.json"),
            QStringLiteral("GiftList"),
            QJsonArray {
                QJsonObject { { "giftId", kGiftId }, { "giftName", kHostile }, { "giftKind", 0 }, { "price", 100 },
                    { "giftDesc", kHostile }, { "imageName", "H001.png" }, { "version", "1" }, { "isShow", true } } });
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(gifts));
        QCOMPARE(RGiftListMgr::getInstance()->getGiftNameById(kGiftId), kHostile);
    }

    void helperShowsTextAsItIs()
    {
        QLabel label;
        outsidetext::setPlain(&label, kHostile);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(shownText(&label), kHostile);
        QTextDocument document;
        document.setHtml(QStringLiteral("<p>%1</p>").arg(outsidetext::escaped(kHostile)));
        QCOMPARE(document.toPlainText(), kHostile);
    }

    // Every view that shows a nickname, a gift name or a room title.
    void viewsShowOutsideTextAsText()
    {
        QList<QPair<QString, QWidget*>> views;
        // In the anchor's own live room.
        RLiveMgr::getInstance()->m_liveMode = 1;

        views << qMakePair(QStringLiteral("connect-mic request row"),
            static_cast<QWidget*>(new RMicListItem(QStringLiteral("70001"), kHostile, 1, false)));

        auto* request = new RConnectMicBroadCast();
        request->showRequest(QStringLiteral("70001"), 1, kHostile, false);
        views << qMakePair(QStringLiteral("connect-mic request popup"), static_cast<QWidget*>(request));

        auto* talent = new RTalentBroadCast();
        talent->startBroadcast(kHostile, 30);
        views << qMakePair(QStringLiteral("talent broadcast"), static_cast<QWidget*>(talent));

        auto* heartbeat = new HeartBeatSignals();
        HeartbeatSignalInfo info;
        info.uniqueId = QStringLiteral("u1");
        info.anchorNickName = kHostile;
        info.userNickName = kHostile;
        info.remainSecond = 30;
        heartbeat->setHeartBeatSignalInfo(info);
        views << qMakePair(QStringLiteral("heartbeat signals"), static_cast<QWidget*>(heartbeat));

        auto* tooltip = new rGiftTooltip();
        tooltip->setGiftId(kGiftId);
        views << qMakePair(QStringLiteral("gift tooltip"), static_cast<QWidget*>(tooltip));

        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
        rRoomInfoManager::getInstance()->getRoomInfo(kRoomId)->setRoomName(kHostile);
        auto* members = new rNewUserList();
        members->refreshRoomTitle();
        views << qMakePair(QStringLiteral("room member list title"), static_cast<QWidget*>(members));

        QStringList failed;
        for (const auto& view : qAsConst(views)) {
            int seen = 0;
            const QStringList wrong = failures(view.second, &seen);
            if (seen == 0) {
                failed << view.first + QStringLiteral(": the text is not shown");
            }
            for (const QString& line : wrong) {
                failed << view.first + QStringLiteral(": ") + line;
            }
        }
        for (const auto& view : qAsConst(views)) {
            delete view.second;
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }
};

PELTRA_TEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
