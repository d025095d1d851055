/*
 * Reads the winners of one rain from a server reply and shows them in a popup with two pages, one
 * with the winners' list and one with a notice for a rain nobody won. requestResult fetches the
 * reply, parseResult stores it in the members, and showResult fills the widgets from those
 * members, so they must be set before it runs. Each winner's row starts with placeholders and gets
 * its pictures later, as the image requests finish.
 */
#include "activity/rAnnualBoxResult.h"

#include "activity/rAnnualBoxForm.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RedPacketRainCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/FramelessShell.h"
#include "widgets/GIFLabel.h"
#include "widgets/rSignalsMgr.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kFontStyle = QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}");
const QString kCardStyle = QStringLiteral(
    "border-radius: 16px; border: 2px solid qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 #FFDC3C);"
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, stop:1 #FFF0DD);");
const QString kAwardListStyle = QStringLiteral("background: #FFFFFF; border-radius: 16px; border: 1px solid #FFAB0B;");
using peltra::imageServer;

} // namespace

// Reads through msg without checking it, so the caller must pass a non-null message; parseResult
// tests for that first.
QList<AnnualBoxResultInfo> readAnnualBoxResultList(const RProtoMsgPtr& msg)
{
    QList<AnnualBoxResultInfo> list;
    for (const RProtoMsgPtr& item : msg->getMutableRepeatedPtrField(QStringLiteral("resultList"))) {
        if (!item) {
            continue;
        }
        AnnualBoxResultInfo info;
        item->getString(QStringLiteral("userId"), info.userId);
        item->getString(QStringLiteral("nickname"), info.nickname);
        item->getString(QStringLiteral("headUrl"), info.headUrl);
        item->getInt32(QStringLiteral("type"), info.type, 0);
        item->getInt32(QStringLiteral("num"), info.num, 0);
        // Falls back to true, so a winner whose flag is absent is shown anonymously rather than by
        // name.
        item->getBool(QStringLiteral("isWarriorCloak"), info.isWarriorCloak, true);
        list.append(info);
    }
    return list;
}

QString annualTicketUrl(int type)
{
    // arg() applies to the file name alone, before the server address is put in front, so a
    // percent sign in the address is left untouched. Type 2 gives "pc/image/annual_ticket_2.png"
    // after the address.
    return imageServer() + QStringLiteral("pc/image/annual_ticket_%1.png").arg(type);
}

// ---------------------------------------------------------------- one row

rAnnualBoxResultUser::rAnnualBoxResultUser(int order, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rAnnualBoxResultUser"));
    setWindowTitle(QStringLiteral("rBonusResultUser"));
    // The row has no layout: its columns are fixed boxes within these 267px, with the place at 9,
    // the avatar at 29, the name at 74, the count at 172 and the ticket at 224. A wider column has
    // to take its space from a neighbour.
    setFixedSize(267, 46);
    setStyleSheet(kFontStyle);
    m_order = new QLabel(QString::number(order), this);
    m_order->setObjectName(QStringLiteral("label_order"));
    m_order->setGeometry(9, 0, 20, 46);
    m_order->setStyleSheet(QStringLiteral("font-size: 12px; color: #9F514D;"));
    m_logo = new GIFLabel(this);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    m_logo->setGeometry(29, 7, 33, 33);
    m_name = new QLabel(QStringLiteral("名称"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(74, 0, 95, 46);
    // Nicknames come from the server, and plain text keeps markup in them from being interpreted.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(QStringLiteral("font-size: 12px; color: #464444;"));
    m_num = new QLabel(QStringLiteral("x0"), this);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setGeometry(172, 0, 35, 46);
    m_num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_num->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: #FF0000;"));
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(224, 6, 34, 34);
    m_image->setScaledContents(true);
}

void rAnnualBoxResultUser::setUserInfo(AnnualBoxResultInfo info)
{
    // Both image requests can finish after the popup and its rows are gone, so their callbacks
    // test this pointer before touching a label.
    QPointer<rAnnualBoxResultUser> row(this);
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // A cloaked winner gets the built-in picture and a fixed phrase; neither the nickname nor the
    // avatar address is used, and no avatar is requested.
    if (info.isWarriorCloak) {
        m_logo->setImage(QStringLiteral(":/Activity/Activity/annual_logo.png"));
        m_name->ensurePolished();
        const QString cloaked = QStringLiteral("身披勇士斗篷的用户");
        // Elided like a name where the column is too narrow for the phrase.
        m_name->setText(m_name->fontMetrics().elidedText(cloaked, Qt::ElideRight, m_name->width()));
        // The phrase has nine full-width characters, about 108px at 12px each, which is more than
        // the 95px column holds, so the tooltip carries it whole.
        m_name->setToolTip(cloaked);
    } else {
        // A failed or empty download changes nothing, and the row stays usable without its avatar.
        images->requestTempImage(info.headUrl)
            .then([row](const QString& path) {
                if (row && !path.isEmpty()) {
                    row->m_logo->setImage(path);
                }
            })
            .fail([] {});
        // Elided in the font the style sheet gives the name.
        m_name->ensurePolished();
        m_name->setText(m_name->fontMetrics().elidedText(info.nickname, Qt::ElideRight, m_name->width()));
    }
    m_logo->setRadius(33);
    m_num->setText(QStringLiteral("X%1").arg(info.num));
    // The ticket follows the winner's own type, not the popup's m_type, so rows of one list can
    // show different tickets.
    images->requestTempImage(annualTicketUrl(info.type))
        .then([row](const QString& path) {
            if (row && !path.isEmpty()) {
                row->m_image->setPixmap(QPixmap(path));
            }
        })
        .fail([] {});
}

// ---------------------------------------------------------------- the popup

rAnnualBoxResult::rAnnualBoxResult(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("rAnnualBoxResult"));
    setWindowTitle(QStringLiteral("年度盛典"));
    setFixedSize(304, 480);
    setStyleSheet(kFontStyle);
    // Dragged by its own base class.
    new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    // Leaves the top 70px of the popup to the head and reaches its lower edge (70 + 410 = 480),
    // with 2px free on either side.
    m_pages->setGeometry(2, 70, 300, 410);

    QWidget* page1 = annualbox::addPage(m_pages, "page_1");
    auto* pageLayout = new QVBoxLayout(page1);
    pageLayout->setObjectName(QStringLiteral("verticalLayout"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The geometry is empty because pageLayout, which has no margins, stretches this card over the
    // whole page.
    QFrame* frame = annualbox::card(page1, "frame", QRect(), kCardStyle);
    pageLayout->addWidget(frame);
    QFrame* frameBg = annualbox::card(frame, "frame_bg", QRect(15, 60, 267, 276), kAwardListStyle);
    frameBg->setFrameShape(QFrame::StyledPanel);
    frameBg->setFrameShadow(QFrame::Raised);
    const annualbox::UserList users = annualbox::makeUserList(frame, QSize(265, 276));
    // One pixel inside frame_bg on the left and right (15 + 1 = 16, 267 - 2 = 265), so the list
    // leaves the side borders of that box visible.
    users.area->setGeometry(16, 60, 265, 276);
    m_users = users.rows;
    QPushButton* ok = annualbox::button(QStringLiteral("好的"), frame, "pushButton_ok", QRect(92, 358, 114, 32));

    QWidget* page2 = annualbox::addPage(m_pages, "page_2");
    QFrame* frame2 = annualbox::card(page2, "frame_2", QRect(0, 0, 300, 285), kCardStyle);
    QFrame* frameBg2 = annualbox::card(frame2, "frame_bg2", QRect(15, 60, 267, 155), kAwardListStyle);
    annualbox::notice(QStringLiteral("本场无人抢夺噢～"), frameBg2, QRect(0, 65, 267, 16),
        QStringLiteral("color: #642121; font-size: 14px; border: none; background: transparent;"));
    QPushButton* ok2 = annualbox::button(QStringLiteral("好的"), frame2, "pushButton_ok2", QRect(92, 230, 114, 32));
    // Index 0 is the list and index 1 the notice, in the order the pages were added; showResult
    // relies on these numbers.
    m_pages->setCurrentIndex(0);

    m_text = annualbox::title(QStringLiteral("年度号角"), this, "label_text", 92,
        QStringLiteral("font-size: 20px; font-weight: bold; color: #FF1E00;"));
    const annualbox::Head head = annualbox::makeHead(this, 261, this);
    m_box = head.box;
    // The title lies over the prize band's lower edge, under the picture.
    m_pages->lower();
    // Each raise() moves its widget above all its siblings, so the order of these calls is the
    // stacking order from bottom to top: title, band, picture, close button. The close button
    // comes last so that nothing in the head covers it.
    m_text->raise();
    head.band->raise();
    head.box->raise();
    head.close->raise();

    for (QPushButton* button : { ok, ok2 }) {
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
}

QString rAnnualBoxResult::prizeTitle(int type)
{
    static const QHash<int, QString> titles { { 1, QStringLiteral("年度号角") }, { 2, QStringLiteral("年度穿云箭") } };
    // A kind missing from the table yields an empty string, which leaves the title blank.
    return titles.value(type);
}

void rAnnualBoxResult::requestResult(QString rainId)
{
    if (rainId.isEmpty()) {
        return;
    }
    // The popup may be closed and destroyed while the request is running; a late reply is then
    // dropped.
    QPointer<rAnnualBoxResult> popup(this);
    RedPacketRainCmd_getRoomRedPacketRainResult(rainId)
        .then([popup](const RRServerResponse& response) {
            if (!popup) {
                return;
            }
            if (response.state != 1) {
                // Turns a refused request into the same error path as a failed one, so both end in
                // the toast below.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            popup->parseResult(response.message);
        })
        .fail([](const RRPromiseError& error) { emit rSignalsMgr::getInstance()->sigLiveToast(error.getText()); })
        .fail([] {});
}

// A null message returns early and leaves the previous result and the popup's visibility as they
// are.
void rAnnualBoxResult::parseResult(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // The id and the type are reset before reading, so a reply lacking either field does not keep
    // the value of an earlier one.
    m_rainId.clear();
    msg->getString(QStringLiteral("rainId"), m_rainId);
    m_type = 0;
    msg->getInt32(QStringLiteral("type"), m_type, 0);
    m_resultList = readAnnualBoxResultList(msg);
    showResult();
    // Opened over the live window.
    FramelessShell::centre(this);
    show();
}

void rAnnualBoxResult::showResult()
{
    // Pictures exist for the known kinds; another kind loads a null picture.
    annualbox::showPrize(m_box, m_type);
    m_text->setText(prizeTitle(m_type));
    // The picture and title are set before this test, so the notice page carries them too.
    if (m_resultList.isEmpty()) {
        m_pages->setCurrentIndex(1);
        return;
    }
    annualbox::addWinners(m_users, m_resultList, this);
}
