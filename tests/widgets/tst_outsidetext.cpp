// A nickname, a gift name and a room title that hold markup, walked through
// the views that show them: each shows the text as it is, never as markup.
// A nickname and a slogan of 2,000 characters walked through the views that
// show them: each keeps to its width (and its lines).
// Hostile names (very long, a right-to-left override, markup, line breaks,
// emoji) put into the sentences of the views: each keeps to its view's lines
// and width, and the words after the name still read the right way.
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include "activity/HeartBeatSignals.h"
#include "home/RNewPotentialUserDelegate.h"
#include "home/RPotentialUserDelegate.h"
#include "home/RPotentialUserDelegateNew.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/msgcenter/RMessageItem.h"
#include "live/manager/PotentialUserInfo.h"
#include "live/manager/PotentialUserInfoNew.h"
#include "live/manager/RLiveMgr.h"
#include "records/MessageInfo.h"
#include "records/VoteRecordDataModel.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RConnectMicBroadCast.h"
#include "room/connectmic/RMicListItem.h"
#include "room/pk/RPkLevelInfoWidget.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/pk/RpkScheduleWidget.h"
#include "room/settings/rNewUserList.h"
#include "room/vote/rVoteRecord.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/ShownLines.h"
#include "widgets/OutsideText.h"
#include "widgets/rGiftTooltip.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// It opens with a tag, so Qt::mightBeRichText() would take a label left at AutoText for rich text.
// The checks look for its first characters, "<b>B", which are gone from the shown text once the
// tag is read as markup.
const QString kHostile = QStringLiteral("<b>BOLD</b><img src=x onerror=alert(1)><a href=\"file:///etc/passwd\">x</a>");
const QString kGiftId = QStringLiteral("H001");
const QString kRoomId = QStringLiteral("LP10001");

// What a label shows: its text as is when it is plain, the text of the
// document its markup makes otherwise.
QString shownText(const QLabel* label)
{
    // An AutoText label decides from its text whether to render markup, so the same test is made
    // here; looking at the text alone would misjudge a label set to PlainText.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return label->text();
    }
    // Rendering drops real tags and decodes entities: "<b>BOLD</b>" reads back as "BOLD", while
    // "&lt;b&gt;BOLD" reads back as "<b>BOLD". That is how an escaped text passes and a raw one in
    // a rich label fails.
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
    // findChildren() walks the whole tree below root but leaves out root itself, so a view has to
    // show the text in a child label to be counted.
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // Elided texts keep at least the start of the first tag.
        if (!label->text().contains(QLatin1String("<b>B")) && !label->text().contains(QLatin1String("&lt;b&gt;B"))) {
            continue;
        }
        // Counted whether the label passes or not: the caller needs it to tell a view that shows
        // the text rightly from one that does not show it at all, as both return an empty list.
        ++*seen;
        if (!shownText(label).contains(QLatin1String("<b>B"))) {
            failed
                << QStringLiteral("%1 \"%2\" shows \"%3\"").arg(label->objectName(), label->text(), shownText(label));
        }
    }
    return failed;
}

// A name of 2,000 characters, and the start any cut of it keeps.
const QString kLongName = QStringLiteral("超长昵称").repeated(500);
// Three of the four repeated characters, so a label is recognised even when its cut falls within
// the first repeat. A label keeping fewer than three is not counted as showing the name.
const QString kLongStart = QStringLiteral("超长昵");
const QString kLongUser = QStringLiteral("70002");

// The labels of root that show the start of the long name and take more room
// than they have: a line wider than the label, wrapped lines taller than it,
// or a label that reaches out of its window.
QStringList overflowing(QWidget* root, int* seen)
{
    QStringList failed;
    *seen = 0;
    // The measures below use the sizes the labels have at this moment, so root must be shown and
    // laid out before the call.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().contains(kLongStart)) {
            continue;
        }
        ++*seen;
        const QString name = label->objectName().isEmpty() ? QStringLiteral("a label") : label->objectName();
        // No label here has room for 2,000 characters, so a label that shows the name must carry
        // the ellipsis (U+2026) in its text. This also catches a name that is merely clipped by
        // the label's edge, where the text is still whole.
        if (!label->text().contains(QChar(0x2026))) {
            failed << QStringLiteral("%1 shows the name uncut (%2 characters)").arg(name).arg(label->text().size());
        }
        // A wrapped label grows downwards, so its size hint's width says little; what counts is
        // the height its text needs at the width it really has. No slack is given here, unlike the
        // widths below.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height()) {
                failed << QStringLiteral("%1 needs %2 px of height, has %3").arg(name).arg(needed).arg(label->height());
            }
        } else if (label->sizeHint().width() > label->width() + 2) {
            // Two pixels of slack: a label 100 px wide passes with a hint of 102 and fails with
            // 103.
            failed << QStringLiteral("%1 needs %2 px of width, has %3")
                          .arg(name)
                          .arg(label->sizeHint().width())
                          .arg(label->width());
        }
        // A label may hold its own text and still be pushed out of the window by its layout, so
        // its place is checked as well. QRect::right() is left + width - 1: in a 300 px window a
        // label at x 200 passes at 103 px wide (right 302) and fails at 104 (right 303).
        const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
        if (label->window()->width() > 0 && inWindow.right() > label->window()->width() + 2) {
            failed << QStringLiteral("%1 reaches to x %2 in a window %3 px wide")
                          .arg(name)
                          .arg(inWindow.right())
                          .arg(label->window()->width());
        }
    }
    return failed;
}

// The long-named user in the user cache, with a slogan as long, and the VIP
// package given.
void cacheLongNamedUser(int vipType)
{
    // The message is a temporary that lives until this whole statement ends, thus through the
    // call. Every call writes the same user id, so a view that depends on the VIP package has to
    // be built right after its own call. A package above 0 comes with level 1, and 0 with level 0.
    rUserInfoManager::getInstance()->updateUserInfo(
        peltra::test::LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
            QJsonObject { { "userId", kLongUser }, { "nickName", kLongName }, { "slogan", kLongName },
                { "vipType", vipType }, { "vipLv", vipType > 0 ? 1 : 0 } })
            .data(),
        true);
}

// The views that put an outside text into a sentence, and what each is to
// keep: the lines it may take, and words of its own that follow the name.
enum class SentenceView { Notice, VoteRecord, MicRequest };

// Carries the measured lines together with the widget they came from. A default-made one has no
// lines, which the test reads as nothing shown.
struct SentenceShown
{
    // The views are made without a parent, so this pointer is what deletes them, when the result
    // goes out of scope.
    std::unique_ptr<QWidget> view;
    peltra::test::ShownLines shown;
    int lineSpacing = 0;
};

// The view showing name, laid out as the user sees it.
SentenceShown showSentence(SentenceView kind, const QString& name)
{
    SentenceShown result;
    switch (kind) {
    case SentenceView::Notice: {
        auto* item = new RMessageItem();
        MessageInfo row;
        row.id = QStringLiteral("n1");
        // The id of the template loaded in initTestCase(). Its {1} and {2} stand for the two
        // parameters below, giving the name, "送给你", "火箭" and "，快去看看吧" in that order.
        row.msgId = QStringLiteral("o_gift");
        row.msgParams = QStringList { name, QStringLiteral("火箭") };
        // The same number as the template's tabType in the table written by initTestCase().
        item->setData(row, 16);
        result.view.reset(item);
        break;
    }
    case SentenceView::VoteRecord: {
        VoteRecordInfo record;
        record.voteId = QStringLiteral("o_vote");
        record.subjectType = 1;
        record.title = name;
        // The model is shared by all rows of the test and they use one vote id, so the record of
        // the row before is removed first; otherwise the id would stand for several titles.
        RLiveMgr::getInstance()->getVoteRecordModel()->clearRecords();
        RLiveMgr::getInstance()->getVoteRecordModel()->addRecord(record);
        auto* row = new rVoteRecord();
        // The widget is given the id alone, so the record has to be in the model by now.
        row->setVoteRecord(record.voteId);
        result.view.reset(row);
        break;
    }
    case SentenceView::MicRequest: {
        // Set here rather than left to another test, so that a row run by itself finds the same
        // mode.
        RLiveMgr::getInstance()->m_liveMode = 1;
        auto* request = new RConnectMicBroadCast();
        request->showRequest(kLongUser, 1, name, false);
        result.view.reset(request);
        break;
    }
    }
    result.view->show();
    // A window that never appears is reported by leaving the lines empty: QVERIFY ends in a plain
    // return, which a function with a result cannot use. The caller then fails with "nothing is
    // shown".
    if (!QTest::qWaitForWindowExposed(result.view.get())) {
        return result;
    }
    // A notice keeps its sentence in a text browser, the other two views in a label found by its
    // object name.
    if (auto* item = qobject_cast<RMessageItem*>(result.view.get())) {
        result.shown = peltra::test::shownLinesOf(item->textBrowser());
        result.lineSpacing = QFontMetrics(item->textBrowser()->font()).lineSpacing();
    } else {
        // A view is expected to have one of these names; with both, the later one would win. With
        // neither, the lines stay empty and the test fails, so renaming such a label means
        // changing this list.
        const char* const names[] = { "label_item", "label_contentInfo" };
        for (const char* labelName : names) {
            if (auto* label = result.view->findChild<QLabel*>(QLatin1String(labelName))) {
                result.shown = peltra::test::shownLinesOf(label);
                result.lineSpacing = QFontMetrics(label->font()).lineSpacing();
            }
        }
    }
    return result;
}

} // namespace

// These let the types be columns of a test's data table. They stand outside the unnamed namespace,
// as the macro needs global scope, and before the class, whose addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(std::function<QWidget*()>)
Q_DECLARE_METATYPE(SentenceView)
Q_DECLARE_METATYPE(QStyledItemDelegate*)

class TestOutsideText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests and skips them all if it fails. The gift
    // tooltip and the notice sentences rely on the two tables loaded here.
    void initTestCase()
    {
        const QString gifts = peltra::test::writeTable(QStringLiteral("res/dataTable/GiftList_hostile.json"),
            QStringLiteral("GiftList"),
            QJsonArray {
                QJsonObject { { "giftId", kGiftId }, { "giftName", kHostile }, { "giftKind", 0 }, { "price", 100 },
                    { "giftDesc", kHostile }, { "imageName", "H001.png" }, { "version", "1" }, { "isShow", true } } });
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(gifts));
        // Makes sure the table hands the markup back unchanged; a name altered on loading would
        // make the later check of the tooltip prove nothing.
        QCOMPARE(RGiftListMgr::getInstance()->getGiftNameById(kGiftId), kHostile);
        const QString messages
            = peltra::test::writeTable(QStringLiteral("res/dataTable/Message_outside.json"), QStringLiteral("Message"),
                QJsonArray { QJsonObject { { "msgId", "o_gift" }, { "tabType", 16 },
                    { "templateText", QStringLiteral("{1}送给你{2}，快去看看吧") } } });
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(messages));
    }

    // A name put into a sentence: one line, its own direction, its own
    // isolate marks gone (a stray pop would end the isolation early).
    void isolatedKeepsTheNameToItself_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inside");
        const QString rlo(QChar(0x202E));
        const QString pdi(QChar(0x2069));
        QTest::newRow("plain") << QStringLiteral("小满") << QStringLiteral("小满");
        QTest::newRow("override") << rlo + QStringLiteral("abc") << rlo + QStringLiteral("abc");
        // Left in, the pop (U+2069) would close the isolate opened before the name, and the
        // override after it would turn round the words of the sentence. The override itself may
        // stay, since the closing mark ends it.
        QTest::newRow("stray pop before an override")
            << pdi + rlo + QStringLiteral("abc") << rlo + QStringLiteral("abc");
        // The three opening marks, U+2066 to U+2068, are removed as well; one without its own pop
        // would use up the closing mark meant for the name.
        QTest::newRow("isolates of its own") << QStringLiteral("\u2066a\u2067b\u2068c") << QStringLiteral("abc");
        // One space for each break character, not for each break: "\r\n" turns into two spaces,
        // and the line and paragraph separators U+2028 and U+2029 into one each.
        QTest::newRow("line breaks") << QStringLiteral("甲\n乙\r\n丙\u2028丁\u2029戊")
                                     << QStringLiteral("甲 乙  丙 丁 戊");
        // An empty name still gets its pair of marks, so the result is two characters long, not
        // empty.
        QTest::newRow("empty") << QString() << QString();
    }
    void isolatedKeepsTheNameToItself()
    {
        QFETCH(QString, name);
        QFETCH(QString, inside);
        const QString fsi(QChar(0x2068));
        const QString pdi(QChar(0x2069));
        QCOMPARE(outsidetext::isolated(name), fsi + inside + pdi);
        // The names above hold no markup, so escaping leaves them alone and the added "<b>" shows
        // that the rest is escaped, within the same pair of marks.
        QCOMPARE(outsidetext::escaped(name + QStringLiteral("<b>")), fsi + inside + QStringLiteral("&lt;b&gt;") + pdi);
    }

    // Hostile names in each view's sentence: the view keeps to its lines and
    // width, a cut never splits a character, and the view's own words after
    // the name are drawn in their order.
    void hostileNamesInSentences_data()
    {
        QTest::addColumn<SentenceView>("view");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("after");
        const QString rlo(QChar(0x202E));
        const QString pdi(QChar(0x2069));
        const QList<QPair<QString, QString>> names {
            { QStringLiteral("very long"), kLongName },
            { QStringLiteral("override"), rlo + QStringLiteral("小满abc123") },
            { QStringLiteral("override after a stray pop"), pdi + rlo + QStringLiteral("小满abc123") },
            { QStringLiteral("long override"), rlo + kLongName },
            { QStringLiteral("right-to-left letters"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD 123") },
            { QStringLiteral("markup"), QStringLiteral("<b>B</b><img src=x>") },
            { QStringLiteral("line breaks"), QStringLiteral("甲\n乙\n丙\n丁\n戊\n己") },
            { QStringLiteral("emoji"), QStringLiteral("\U0001F600").repeated(400) },
        };
        // Eight names in three views make 24 rows, each with its own line limit and the words that
        // must follow the name.
        for (const auto& name : names) {
            // A notice's name takes one line of the body; the words after it
            // at most two more.
            QTest::newRow(qPrintable(QStringLiteral("system notice, ") + name.first))
                << SentenceView::Notice << name.second << 3 << QStringLiteral("送给你");
            // An empty last column switches off the check of the words after the name for this
            // view.
            QTest::newRow(qPrintable(QStringLiteral("vote record, ") + name.first))
                << SentenceView::VoteRecord << name.second << 2 << QString();
            QTest::newRow(qPrintable(QStringLiteral("connect-mic request, ") + name.first))
                << SentenceView::MicRequest << name.second << 3 << QStringLiteral("向你发起连麦申请");
        }
    }
    void hostileNamesInSentences()
    {
        QFETCH(SentenceView, view);
        QFETCH(QString, name);
        QFETCH(int, maxLines);
        QFETCH(QString, after);
        // Holds the view alive to the end of the test; the reference below points into it.
        const SentenceShown result = showSentence(view, name);
        QVERIFY(result.view);
        const peltra::test::ShownLines& shown = result.shown;
        QVERIFY2(!shown.lines.isEmpty(), "nothing is shown");
        const QString all = shown.lines.join(QLatin1Char('|'));
        QVERIFY2(shown.lines.size() <= maxLines,
            qPrintable(
                QStringLiteral("%1 lines, %2 at most: %3").arg(shown.lines.size()).arg(maxLines).arg(all.left(300))));
        QVERIFY2(shown.widest <= shown.width + 1,
            qPrintable(QStringLiteral("a line of %1 px in %2 px").arg(shown.widest).arg(shown.width)));
        // The emoji name is the one that can trip this: each U+1F600 is two UTF-16 units, so a cut
        // after an odd number of units within the name leaves half a character.
        QVERIFY2(!shown.loneSurrogate, "a cut split a character");
        if (!after.isEmpty()) {
            // Joined with nothing between the lines, because a wrap may fall inside the words:
            // "送给" and "你" on two lines still match here, but would not in the text joined with
            // bars.
            QVERIFY2(shown.lines.join(QString()).contains(after), qPrintable(all));
        }
        // Holds for the markup row alone; its first tag must be readable as characters.
        if (name.contains(QLatin1String("<b>"))) {
            QVERIFY2(all.contains(QLatin1String("<b>B")), qPrintable(all));
        }
    }

    void helperShowsTextAsItIs()
    {
        QLabel label;
        outsidetext::setPlain(&label, kHostile);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(shownText(&label), kHostile);
        QTextDocument document;
        // Escaped text is meant to be put into markup. Rendered there, it must read back as the
        // tags typed out, with the isolate marks still around them, which is what isolated()
        // returns.
        document.setHtml(QStringLiteral("<p>%1</p>").arg(outsidetext::escaped(kHostile)));
        QCOMPARE(document.toPlainText(), outsidetext::isolated(kHostile));
    }

    // Every view that shows a nickname, a gift name or a room title.
    void viewsShowOutsideTextAsText()
    {
        // Failures are gathered over all the views and reported once, so one bad view does not
        // hide the next.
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
        // Both names are hostile, so it does not matter which of them a label shows.
        info.anchorNickName = kHostile;
        info.userNickName = kHostile;
        info.remainSecond = 30;
        heartbeat->setHeartBeatSignalInfo(info);
        views << qMakePair(QStringLiteral("heartbeat signals"), static_cast<QWidget*>(heartbeat));

        auto* tooltip = new rGiftTooltip();
        // The tooltip gets an id, not a text; the name and the description, both hostile, come
        // from the gift table loaded in initTestCase().
        tooltip->setGiftId(kGiftId);
        views << qMakePair(QStringLiteral("gift tooltip"), static_cast<QWidget*>(tooltip));

        // refreshRoomTitle() is not told which room to show, so the current room id and that
        // room's name are put in place before the call.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
        rRoomInfoManager::getInstance()->getRoomInfo(kRoomId)->setRoomName(kHostile);
        auto* members = new rNewUserList();
        members->refreshRoomTitle();
        views << qMakePair(QStringLiteral("room member list title"), static_cast<QWidget*>(members));

        QStringList failed;
        for (const auto& view : qAsConst(views)) {
            int seen = 0;
            const QStringList wrong = failures(view.second, &seen);
            // Without this a view that dropped the text, or got no data, would pass as having
            // nothing wrong.
            if (seen == 0) {
                failed << view.first + QStringLiteral(": the text is not shown");
            }
            for (const QString& line : wrong) {
                failed << view.first + QStringLiteral(": ") + line;
            }
        }
        // The views have no parent and are deleted by hand. This comes before the final check,
        // which returns from the test when it fails.
        for (const auto& view : qAsConst(views)) {
            delete view.second;
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    // Each view that shows a nickname, a slogan or a room title from outside
    // cuts a 2,000-character one to the room it has.
    void longNamesStayInTheirRoom_data()
    {
        using Build = std::function<QWidget*()>;
        // The column holds functions, not widgets: Qt Test fills the whole table before the first
        // row runs, and several rows write different data for the same user or room. Building
        // within the row's own run gives each view the data it asks for.
        QTest::addColumn<Build>("build");
        const auto user = [](int vipType) {
            // The VIP type is captured by value, since this inner function runs long after the
            // outer call has returned.
            return [vipType]() -> QWidget* {
                cacheLongNamedUser(vipType);
                return new RUserInfoPanel(kLongUser);
            };
        };
        QTest::newRow("user card") << Build(user(0));
        QTest::newRow("user card of a VIP") << Build(user(30));
        QTest::newRow("private chat header") << Build([]() -> QWidget* {
            cacheLongNamedUser(0);
            int target = 1;
            auto* chat = new rFriendChatWidget(kLongUser, target, false);
            chat->show();
            // The name arrives when the chat is already on screen, so this covers a header filled
            // after it was first laid out.
            chat->updatePeerInfo(kLongUser, 1);
            return chat;
        });
        QTest::newRow("private chat header of a VIP") << Build([]() -> QWidget* {
            // The same header with a VIP package, so the name is also measured in the VIP form of
            // the user's data.
            cacheLongNamedUser(90);
            int target = 1;
            auto* chat = new rFriendChatWidget(kLongUser, target, false);
            chat->show();
            chat->updatePeerInfo(kLongUser, 1);
            return chat;
        });
        QTest::newRow("PK invitation") << Build([]() -> QWidget* {
            auto* invitation = new RpkAcceptorWidget();
            invitation->setInviteInfo(kLongUser, kLongName, QStringLiteral("主题"), QStringLiteral("惩罚"));
            return invitation;
        });
        QTest::newRow("PK invitation card") << Build([]() -> QWidget* {
            auto* card = new RpkAcceptorThumbnailWidget();
            card->setInviteInfo(kLongUser, kLongName, QStringLiteral("主题"), QStringLiteral("惩罚"));
            return card;
        });
        QTest::newRow("PK bar") << Build([]() -> QWidget* {
            // The bar is a child of this container, which is returned as the view: deleting it
            // deletes the bar, and its 680 px are the window width the labels must stay within.
            auto* container = new QWidget();
            container->resize(680, 400);
            auto* bar = new RpkScheduleWidget(container);
            // The long name stands on both sides, so the cut is checked for each of the two users.
            bar->setFightUsers(60, QStringLiteral("10001"), kLongName, kLongUser, kLongName, false, false);
            return container;
        });
        QTest::newRow("PK rank details") << Build([]() -> QWidget* {
            // The panel is later given a user id without a name, so the cache must hold the long
            // name first.
            cacheLongNamedUser(0);
            auto* details = new RPkLevelInfoWidget();
            PKLevelInfo info;
            info.anchorId = kLongUser;
            details->sltChangePkLevelInfo(info);
            details->sltSetUserBaseData(kLongUser);
            return details;
        });
        QTest::newRow("connect-mic request row") << Build([]() -> QWidget* {
            RLiveMgr::getInstance()->m_liveMode = 1;
            return new RMicListItem(kLongUser, kLongName, 1, false);
        });
        QTest::newRow("connect-mic request popup") << Build([]() -> QWidget* {
            RLiveMgr::getInstance()->m_liveMode = 1;
            auto* request = new RConnectMicBroadCast();
            request->showRequest(kLongUser, 1, kLongName, false);
            return request;
        });
        QTest::newRow("talent broadcast") << Build([]() -> QWidget* {
            auto* talent = new RTalentBroadCast();
            talent->startBroadcast(kLongName, 30);
            return talent;
        });
        QTest::newRow("heartbeat signals") << Build([]() -> QWidget* {
            auto* heartbeat = new HeartBeatSignals();
            HeartbeatSignalInfo info;
            info.uniqueId = QStringLiteral("u2");
            info.anchorNickName = kLongName;
            info.userNickName = kLongName;
            info.remainSecond = 30;
            heartbeat->setHeartBeatSignalInfo(info);
            return heartbeat;
        });
        QTest::newRow("room member list title") << Build([]() -> QWidget* {
            RLiveMgr::getInstance()->m_liveMode = 1;
            RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
            rRoomInfoManager::getInstance()->getRoomInfo(kRoomId)->setRoomName(kLongName);
            auto* members = new rNewUserList();
            members->refreshRoomTitle();
            return members;
        });
    }
    void longNamesStayInTheirRoom()
    {
        QFETCH(std::function<QWidget*()>, build);
        // Owned from the start, so the widget is deleted whichever check below ends the test.
        const std::unique_ptr<QWidget> view(build());
        // Laid out as the user sees it.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        int seen = 0;
        const QStringList failed = overflowing(view.get(), &seen);
        QVERIFY2(seen > 0, "the name is not shown");
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
    }

    // Rows painted by a list's delegate keep the long name inside the row:
    // nothing is drawn right of it or below it.
    void longNamesStayInTheirRows_data()
    {
        QTest::addColumn<QStyledItemDelegate*>("delegate");
        // A variant, because the delegates take different row types: the first two get a
        // PotentialUserInfo, the third a PotentialUserInfoNew.
        QTest::addColumn<QVariant>("row");
        PotentialUserInfo potential;
        potential.userId = kLongUser;
        potential.nickName = kLongName;
        potential.money = 300;
        potential.rechargeTime = 1700000000000;
        PotentialUserInfoNew library;
        library.userId = kLongUser;
        library.nickName = kLongName;
        library.potentialMsg = QStringLiteral("新人");
        library.tabType = 1;
        // The cast matters: a value put into the table must have exactly the type its column
        // declares, and a pointer to the derived class is another type.
        QTest::newRow("potential users of the live room")
            << static_cast<QStyledItemDelegate*>(new RPotentialUserDelegate) << QVariant::fromValue(potential);
        QTest::newRow("potential users of the home window")
            << static_cast<QStyledItemDelegate*>(new RNewPotentialUserDelegate) << QVariant::fromValue(potential);
        QTest::newRow("potential-user library")
            << static_cast<QStyledItemDelegate*>(new RPotentialUserDelegateNew) << QVariant::fromValue(library);
    }
    void longNamesStayInTheirRows()
    {
        QFETCH(QStyledItemDelegate*, delegate);
        QFETCH(QVariant, row);
        // The table holds a bare pointer; the run of its row takes it over and deletes it at the
        // end.
        const std::unique_ptr<QStyledItemDelegate> owner(delegate);
        QStandardItemModel model(1, 1);
        // Written under the default EditRole, which QStandardItemModel treats as one with
        // DisplayRole, so the row can be read under either.
        model.setData(model.index(0, 0), row);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), delegate->sizeHint(option, model.index(0, 0)));
        // An empty row would make an empty image, the loops below would look at no pixel, and the
        // test would pass without having drawn anything.
        QVERIFY(!option.rect.isEmpty());
        // Three times the row in both directions, so that what runs over has somewhere to land: a
        // row of 300 x 60 leaves 600 px to its right and 120 px below.
        QImage image(option.rect.width() * 3, option.rect.height() * 3, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Starting from full transparency, an alpha other
        // than 0 means that something was drawn there.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read. No clip is set on it,
            // so keeping inside the row is up to the delegate.
            QPainter painter(&image);
            delegate->paint(&painter, option, model.index(0, 0));
        }
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Even a faint antialiased edge counts. In a row 300 px wide, x 299 is still
                // inside and x 300 is outside.
                if (!option.rect.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) {
                    ++outside;
                }
            }
        }
        QVERIFY2(outside == 0,
            qPrintable(QStringLiteral("%1 pixels drawn outside the %2 x %3 row")
                           .arg(outside)
                           .arg(option.rect.width())
                           .arg(option.rect.height())));
    }
};

PELTRA_TEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
