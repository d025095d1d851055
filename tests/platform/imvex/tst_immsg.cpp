// The IM message on its own: the brief line, the typed text and its
// replacement, and the message ids.
#include "support/TestMain.h"

#include "imvex/RCustomItem.h"
#include "imvex/RImMsg.h"
#include "imvex/RImWire.h"
#include "imvex/RTextItem.h"

// Checks a message object with no server or session behind it. The brief, replacement and wire
// tests build their messages with compose() from short recipes, while the id test calls RImWire
// directly and carries the last ids along itself. Each _data slot fills a table and Qt Test runs
// the slot of the same name once per row, so the column names have to match the QFETCH names.
class TestImMsg : public QObject
{
    Q_OBJECT

private slots:
    void brief_data();
    void brief();
    void setPureText_data();
    void setPureText();
    void itemsSurviveWireForm();
    void uniqueIdsGrowAndNeverMeet();
};

namespace {

const QString kProfile = QStringLiteral("{\"_id\":\"10001\"}");

// Builds a message from a short recipe: t:text, c:typed custom text,
// n:line break, f:face, i:image, u:profile item, k:card.
QSharedPointer<RImMsg> compose(const QStringList& recipe)
{
    QSharedPointer<RImMsg> msg(new RImMsg());
    for (const QString& step : recipe) {
        // The argument starts at index 2, behind the letter and the colon: "c:ab" gives "ab". A
        // bare "n" or "u" gives an empty string, because mid() past the end is allowed. The step
        // itself must not be empty, since at(0) reads its first character.
        const QString arg = step.mid(2);
        switch (step.at(0).toLatin1()) {
        case 't':
            msg->addTextItem(arg);
            break;
        case 'c':
            msg->addCustomItem(kProfile, arg, RImMsg::kKindText);
            break;
        case 'n':
            msg->addCustomItem(kProfile, QStringLiteral("\n"), RImMsg::kKindText);
            break;
        case 'f':
            msg->addFaceItem(arg.toInt());
            break;
        case 'i':
            msg->addImageItem(QStringLiteral("/tmp/a.png"));
            break;
        case 'u':
            msg->addCustomItem(kProfile, QString(), RImMsg::kKindUserData);
            break;
        case 'k':
            msg->addCustomItem(QStringLiteral("16#1"), QString(), QString());
            break;
        default:
            break;
        }
    }
    return msg;
}

} // namespace

void TestImMsg::brief_data()
{
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<QString>("brief");
    QTest::newRow("faces only") << QStringList { "f:1", "f:2", "u" } << QStringLiteral("[表情][表情]");
    // Unlike faces, pictures leave no mark in the brief line.
    QTest::newRow("pictures only") << QStringList { "i", "i", "u" } << QString();
    QTest::newRow("profile only") << QStringList { "u" } << QString();
    // The typed line break turns into one space: "ab", " " and "[表情]".
    QTest::newRow("typed text, break and face") << QStringList { "c:ab", "n", "f:12" } << QStringLiteral("ab [表情]");
    QTest::newRow("line break only") << QStringList { "n" } << QStringLiteral(" ");
    QTest::newRow("plain text and picture") << QStringList { "t:hi", "i" } << QStringLiteral("hi");
}

void TestImMsg::brief()
{
    QFETCH(QStringList, recipe);
    QFETCH(QString, brief);
    const QSharedPointer<RImMsg> msg = compose(recipe);
    QCOMPARE(msg->imMsgToBriefMsg(), brief);
    QVERIFY(!msg->imMsgToBriefMsg().contains(QLatin1Char('\n')));
}

void TestImMsg::setPureText_data()
{
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<QString>("pure");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("texts"); // the texts of the text-bearing items afterwards

    // The replacement is cut by the old item lengths, 2 and 3, so "a*c**" becomes "a*" and "c**";
    // the face between them takes no characters.
    QTest::newRow("same length around a face") << QStringList { "c:ab", "f:1", "c:cde" } << QStringLiteral("abcde")
                                               << QStringLiteral("a*c**") << QStringList { "a*", "c**" };
    // The break counts as one character: 2 + 1 go to the first two items and the last one takes
    // all that remains, "cdEF".
    QTest::newRow("longer text goes to the last item")
        << QStringList { "c:ab", "n", "c:cd" } << QStringLiteral("ab\ncd") << QStringLiteral("ab\ncdEF")
        << QStringList { "ab", "\n", "cdEF" };
    // The first item could hold three characters and takes both; the second stays in the list with
    // empty text.
    QTest::newRow("shorter text empties the rest") << QStringList { "t:abc", "t:def" } << QStringLiteral("abcdef")
                                                   << QStringLiteral("xy") << QStringList { "xy", "" };
    // The profile item is a custom item too, but its kind is not text, so it cannot take the
    // replacement.
    QTest::newRow("no text item gets one")
        << QStringList { "f:3", "u" } << QString() << QStringLiteral("***") << QStringList { "***" };
}

void TestImMsg::setPureText()
{
    QFETCH(QStringList, recipe);
    QFETCH(QString, pure);
    QFETCH(QString, replacement);
    QFETCH(QStringList, texts);

    const QSharedPointer<RImMsg> msg = compose(recipe);
    QCOMPARE(msg->getPureText(), pure);
    msg->setPureText(replacement);
    QCOMPARE(msg->getPureText(), replacement);
    QStringList after;
    const QVector<RMsgItem*> items = msg->getMsgList();
    for (RMsgItem* item : items) {
        if (auto* text = qobject_cast<RTextItem*>(item)) {
            after << text->text;
        } else if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            if (custom->kindTag == RImMsg::kKindText) {
                after << custom->displayText;
            }
            QCOMPARE(custom->payload, kProfile); // the profile stays
        }
    }
    QCOMPARE(after, texts);
}

void TestImMsg::itemsSurviveWireForm()
{
    const QSharedPointer<RImMsg> msg = compose({ "t:hello", "f:65", "c:typed", "u", "k" });
    RProtoMsgPtr wire = RImWire::newMessage(QStringLiteral("ImCmd.sendMsg"));
    RImWire::writeItems(*msg, *wire, false);
    // Going through the bytes makes sure the copy shares nothing with the first message.
    const RProtoMsgPtr back = RProtoBufMessage::parse(wire->serialize());
    QVERIFY(back);
    RImMsg copy;
    RImWire::readItems(*back, copy, false);
    QCOMPARE(copy.getMsgList().size(), 5);
    QCOMPARE(copy.imMsgToBriefMsg(), msg->imMsgToBriefMsg());
    // Plain and typed text join without a separator; face, profile and card add nothing.
    QCOMPARE(copy.getPureText(), QStringLiteral("hellotyped"));
    auto* card = qobject_cast<RCustomItem*>(copy.getMsgList().at(4));
    QVERIFY(card);
    QCOMPARE(card->payload, QStringLiteral("16#1"));
    QVERIFY(card->kindTag.isEmpty());
}

void TestImMsg::uniqueIdsGrowAndNeverMeet()
{
    // The clock stands still for the whole loop, so the ids can grow only through the previous id
    // passed in.
    const qint64 now = 1700000000000;
    quint64 server = 0;
    quint64 local = 0;
    for (int i = 0; i < 5000; ++i) { // more than one millisecond's worth
        const quint64 nextServer = RImWire::nextUniqueId(server, now, false);
        const quint64 nextLocal = RImWire::nextUniqueId(local, now, true);
        QVERIFY(nextServer > server);
        QVERIFY(nextLocal > local);
        // One bit tells the two series apart: clear in server ids, set in local ones. That is why
        // an id of one can never equal an id of the other.
        QVERIFY((nextServer & 2048) == 0);
        QVERIFY((nextLocal & 2048) != 0);
        server = nextServer;
        local = nextLocal;
    }
    // Later time, larger id.
    QVERIFY(RImWire::nextUniqueId(0, now + 1000, false) > RImWire::nextUniqueId(0, now, true));
}

PELTRA_TEST_MAIN(TestImMsg)
#include "tst_immsg.moc"
