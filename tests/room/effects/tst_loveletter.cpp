// The love-letter card of the animation queue and the gift look-ups it rests
// on: which gifts are love letters (read from the public configuration on
// every call), the verse chosen by number, the names and date of the best
// letter, when the card's parts fade in, and the card's life in the queue.
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include "rglobal/RPublicConfigMgr.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "widgets/GlobalNamedHandlers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalSpy>

namespace {

const QString kLetters = QStringLiteral(
    R"({"loveBookNormalGiftId": "L01", "loveBookBestGiftId": "L02", "loveBookNormalLuckyPopGiftId": "L03"})");

// Loads a public configuration whose entry 565 holds the given text.
bool useLoveConfig(const QString& value)
{
    static int serial = 0;
    const QString path = peltra::test::writeTable(QStringLiteral("res/dataTable/PublicConfig_%1.json").arg(++serial),
        QStringLiteral("PublicConfig"),
        QJsonArray { QJsonObject { { "configId", "565" }, { "configValue", value }, { "configDesc", "" } } });
    return RPublicConfigMgr::getInstance()->loadListTable(path);
}

FlashQueueItem letter(const QString& giftId, const QJsonValue& templateId)
{
    FlashQueueItem item;
    item.name = QStringLiteral("gift_lagb520_gbqs_100_02");
    item.customKey = QStringLiteral("RLoveConfessionSeasonEffectWidget");
    item.params = QJsonObject { { "giftId", giftId }, { "senderId", "30001" }, { "sendName", "一二三四五六七" },
        { "receiverId", "30002" }, { "recvName", "甲乙丙丁戊己" }, { "loveTemplateId", templateId },
        { "sendTime", QJsonValue(qint64(1781234567000)) } };
    return item;
}

} // namespace

class TestLoveLetter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(useLoveConfig(kLetters)); }

    // Each of the three configured gifts is a love letter, only the best one
    // answers to its key; an empty id never matches, also where the entry
    // leaves a key out, and unreadable JSON makes every answer false.
    void lookUps_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<bool>("loveGift");
        QTest::addColumn<bool>("best");

        QTest::newRow("normal letter") << kLetters << "L01" << true << false;
        QTest::newRow("best letter") << kLetters << "L02" << true << true;
        QTest::newRow("lucky pop letter") << kLetters << "L03" << true << false;
        QTest::newRow("another gift") << kLetters << "A117G01" << false << false;
        QTest::newRow("the excluded gift") << kLetters << "A234G23" << false << false;
        QTest::newRow("empty id") << kLetters << "" << false << false;
        const QString partial = QStringLiteral(R"({"loveBookNormalGiftId": "L01"})");
        QTest::newRow("empty id, keys left out") << partial << "" << false << false;
        QTest::newRow("id of a number") << QStringLiteral(R"({"loveBookBestGiftId": 5})") << "5" << false << false;
        QTest::newRow("bad JSON") << QStringLiteral("{loveBookNormalGiftId:") << "L01" << false << false;
    }

    void lookUps()
    {
        QFETCH(QString, config);
        QFETCH(QString, giftId);
        QFETCH(bool, loveGift);
        QFETCH(bool, best);
        QVERIFY(useLoveConfig(config));
        rGiftManager* gifts = rGiftManager::getInstance();
        QCOMPARE(gifts->isLoveConfessionGift(giftId), loveGift);
        QCOMPARE(gifts->isLoveConfessionGiftByKey(giftId, QStringLiteral("loveBookBestGiftId")), best);
        QVERIFY(useLoveConfig(kLetters));
    }

    // The verse by number: 1 to 10 from the table, anything else none.
    void verses_data()
    {
        QTest::addColumn<QJsonValue>("templateId");
        QTest::addColumn<QString>("verse"); // empty: no text

        QTest::newRow("first") << QJsonValue(1) << QStringLiteral("有美人兮");
        QTest::newRow("last") << QJsonValue(10) << QStringLiteral(">我爱你 </p>");
        QTest::newRow("past the end") << QJsonValue(11) << QString();
        QTest::newRow("the empty entry") << QJsonValue(0) << QString();
        QTest::newRow("negative") << QJsonValue(-3) << QString();
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString();
    }

    void verses()
    {
        QFETCH(QJsonValue, templateId);
        QFETCH(QString, verse);
        RLoveConfessionSeasonEffectWidget card;
        FlashQueueItem item = letter(QStringLiteral("L01"), templateId);
        if (templateId.isUndefined()) {
            item.params.remove(QStringLiteral("loveTemplateId"));
        }
        card.setFlashInfo(item);
        if (verse.isEmpty()) {
            QVERIFY(card.textLabel()->text().isEmpty());
        } else {
            QVERIFY2(card.textLabel()->text().contains(verse), qPrintable(card.textLabel()->text()));
        }
        QCOMPARE(loveLetterTemplateTexts().size(), 11);
        QVERIFY(loveLetterTemplateTexts().first().isEmpty());
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("six characters") << "甲乙丙丁戊己"
                                        << "甲乙丙丁戊己";
        QTest::newRow("seven characters") << "一二三四五六七" << QStringLiteral("一二三四五六…");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("markup stays text") << "<b>abcdef</b>" << QStringLiteral("<b>abc…");
    }

    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(RLoveConfessionSeasonEffectWidget::shortName(name), shown);
    }

    // The card's parts wait for the animation's start and then one second;
    // only the best letter shows the names, heads and date. Every event of
    // the animation is passed on unchanged.
    void cardFadesInAfterTheStart_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<bool>("best");
        QTest::newRow("best letter") << "L02" << true;
        QTest::newRow("normal letter") << "L01" << false;
    }

    void cardFadesInAfterTheStart()
    {
        QFETCH(QString, giftId);
        QFETCH(bool, best);
        RLoveConfessionSeasonEffectWidget card;
        QSignalSpy events(&card, &rCustomAnimationBase::sigAnimationEvent);
        card.setFlashInfo(letter(giftId, 10));
        QCOMPARE(card.isBestLetter(), best);
        QVERIFY(!card.startTimer().isActive());
        QVERIFY(card.textLabel()->isHidden());

        // No animation package here: the player reports its end on its own
        // soon; the test plays the start and the end itself.
        emit card.animation()->onEvent(AnimationEvent_Start);
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().first().toInt(), 0);
        QVERIFY(card.startTimer().isActive());
        QCOMPARE(card.startTimer().interval(), 1000);
        QVERIFY(card.textLabel()->isHidden());
        QCOMPARE(card.receiverName()->text(), QStringLiteral("甲乙丙丁戊己"));
        QCOMPARE(card.senderName()->text(), QStringLiteral("一二三四五六…"));
        QCOMPARE(card.receiverName()->textFormat(), Qt::PlainText);
        QCOMPARE(card.sendTime()->text(),
            QDateTime::fromMSecsSinceEpoch(1781234567000).toString(QStringLiteral("yyyy.MM.dd")));

        QTRY_VERIFY(!card.textLabel()->isHidden());
        QCOMPARE(card.textFade()->state(), QAbstractAnimation::Running);
        QCOMPARE(card.textFade()->duration(), 2500);
        QCOMPARE(card.textFade()->keyValueAt(0.375).toDouble(), 0.0);
        QCOMPARE(card.textFade()->keyValueAt(0.5).toDouble(), 1.0);
        QCOMPARE(card.receiverBlock()->isHidden(), !best);
        QCOMPARE(card.senderBlock()->isHidden(), !best);

        emit card.animation()->onEvent(AnimationEvent_Finish);
        QCOMPARE(events.last().first().toInt(), 1);
        for (const QList<QVariant>& event : events.mid(1)) {
            QCOMPARE(event.first().toInt(), 1);
        }
    }

    // In the queue: the card is made by its class name, embedded, and gone
    // once its animation ends; the queue then is free for the next entry.
    void cardLivesInTheQueue()
    {
        registerGlobalNamedHandler<RLoveConfessionSeasonEffectWidget>();
        QWidget area;
        area.resize(800, 700);
        rFlashManager queue(&area);
        queue.resize(800, 700);
        area.show();
        queue.addFlash(letter(QStringLiteral("L02"), 3));
        QPointer<RLoveConfessionSeasonEffectWidget> card = queue.findChild<RLoveConfessionSeasonEffectWidget*>();
        QVERIFY(card);
        QCOMPARE(card->parentWidget(), &queue);
        QCOMPARE(card->size(), QSize(375, 667));
        QCOMPARE(card->geometry().center(), queue.rect().center());
        QVERIFY(card->textLabel()->text().contains(QStringLiteral("身无彩凤双飞翼")));
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        emit card->animation()->onEvent(AnimationEvent_Start);
        emit card->animation()->onEvent(AnimationEvent_Finish);
        QTRY_VERIFY(!card);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(queue.queuedCount(), 0);
    }
};

PELTRA_TEST_MAIN(TestLoveLetter)
#include "tst_loveletter.moc"
