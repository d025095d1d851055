/*
 * Fetches the boxes of the running rain and lays out one row for each. requestRainInfoList either
 * hides a visible list or sends the request; the reply passes through parseRainInfoList into
 * m_infoList, from which showRainInfoList builds the widgets. The flag m_isOnePieceHorn is stored
 * at the click and read again when the reply arrives, so it decides both which room is asked for
 * and which of the two row designs is drawn. The row widgets are held by m_rows, and clearList
 * deletes them before a new reply is read.
 */
#include "activity/rAnnualBoxList.h"
#include "widgets/WindowPolicy.h"

#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RedPacketRainCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/rSignalsMgr.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Outline colour shared by the labels of a cross-room row. Each label draws only its own part of
// the border, so one colour makes them read as a single pill.
const QString kPillEdge = QStringLiteral("rgba(255,247,224,70%)");

// Up to five characters whole, else the first four and "...".
QString shortName(const QString& name)
{
    // "abcdef" has six characters and becomes "abcd...", while "abcde" stays as it is.
    return name.size() <= 5 ? name : name.left(4) + QStringLiteral("...");
}

// Fills the label once the picture has arrived. The label may be deleted with its row by a newer
// reply in the meantime, hence the guarded pointer; an empty url leaves the label without a
// picture.
void loadAvatar(QLabel* label, const QString& url)
{
    if (url.isEmpty()) {
        return;
    }
    QPointer<QLabel> guard(label);
    rUserImageInfoManager::getInstance()->requestTempImage(url).then([guard](const QString& path) {
        if (guard) {
            guard->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(16, 16), 8));
        }
    });
}

// The icon becomes a child of the row but is not put into the row's layout. The caller moves it by
// hand once the label widths are known, so that it can overlap the end of the text.
QLabel* typeIcon(QWidget* row, int type)
{
    auto* icon = new QLabel(row);
    icon->setFixedSize(28, 24);
    icon->setScaledContents(true);
    // Pictures exist for the horn (1) and the arrow (2); other kinds show none.
    if (type == 1) {
        icon->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_ico_1.png")));
    } else if (type == 2) {
        icon->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_ico_2.png")));
    }
    return icon;
}

} // namespace

rAnnualBoxList::rAnnualBoxList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rAnnualBoxList"));
    setWindowTitle(QStringLiteral("rAnnualBoxList"));
    resize(210, 100);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);
    // Mouse events pass through the list to whatever lies beneath it, so nothing in a row can
    // react to a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    peltra::shapeToWhatItDraws(this);
}

rAnnualBoxList::~rAnnualBoxList() = default;

void rAnnualBoxList::requestRainInfoList(bool isOnePieceHorn)
{
    // Stored before the reply exists, because showRainInfoList takes the row design from it later.
    m_isOnePieceHorn = isOnePieceHorn;
    if (isVisible()) {
        hide();
        return;
    }
    const QString configuredRoom = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // Without a configured room no request goes out, not even the cross-room one, which sends an
    // empty room id.
    if (configuredRoom.isEmpty()) {
        return;
    }
    const QString roomId = isOnePieceHorn ? QString() : configuredRoom;
    QPointer<rAnnualBoxList> self(this);
    RedPacketRainCmd_getRoomRedPacketRainInfoList(roomId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            // Any state but 1 counts as a failure; throwing here hands it to the fail handler
            // below, which shows the error text as a toast.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            self->parseRainInfoList(response.message);
        })
        .fail([](const RRPromiseError& error) { emit rSignalsMgr::getInstance()->sigLiveToast(error.getText()); });
}

void rAnnualBoxList::clearList()
{
    // Clearing the cleanup handler deletes the row widgets themselves, and a deleted widget also
    // leaves m_layout, so the layout needs no clearing of its own.
    m_rows.clear();
    m_infoList.clear();
}

// The old rows go first, so a null message leaves an empty list and does not call show(). Null
// elements are skipped, and a box without a type gets 0, which has neither icon nor kind text.
void rAnnualBoxList::parseRainInfoList(RProtoMsgPtr msg)
{
    clearList();
    if (!msg) {
        return;
    }
    for (const RProtoMsgPtr& element : msg->getMutableRepeatedPtrField(QStringLiteral("infoList"))) {
        if (!element) {
            continue;
        }
        AnnualRainInfo info;
        element->getString(QStringLiteral("rainId"), info.rainId, QString());
        element->getString(QStringLiteral("userId"), info.userId, QString());
        element->getString(QStringLiteral("nickName"), info.nickName, QString());
        element->getInt32(QStringLiteral("type"), info.type, 0);
        element->getString(QStringLiteral("anchorId"), info.anchorId, QString());
        element->getString(QStringLiteral("anchorName"), info.anchorName, QString());
        element->getString(QStringLiteral("userHeadPortrait"), info.userHeadPortrait, QString());
        element->getString(QStringLiteral("anchorHeadPortrait"), info.anchorHeadPortrait, QString());
        m_infoList.append(info);
    }
    showRainInfoList();
    show();
}

// Appends to the layout without removing anything, so it relies on clearList having run before
// m_infoList was filled.
void rAnnualBoxList::showRainInfoList()
{
    m_layout->setSpacing(m_isOnePieceHorn ? 4 : 0);
    for (const AnnualRainInfo& info : qAsConst(m_infoList)) {
        auto* row = new QWidget(this);
        // The handler forgets a row that is destroyed elsewhere, so a row is not deleted twice.
        m_rows.add(row);
        m_layout->addWidget(row);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        if (!m_isOnePieceHorn) {
            row->setFixedSize(width(), 24);
            rowLayout->setSpacing(3);
            auto* label = new QLabel(row);
            label->setFixedHeight(22);
            QString style = QStringLiteral("background: rgba(0, 0, 0, 70%); border-radius:11px; font: 11px Microsoft "
                                           "YaHei; color: #F0D090; padding-right:30px; padding-left:8px;");
            QString kind;
            if (info.type == 1) {
                kind = QStringLiteral("婚礼号角");
            } else if (info.type == 2) {
                kind = QStringLiteral("声效穿云箭");
                style += QStringLiteral("border: 1px solid #FFB500;");
            }
            label->setStyleSheet(style);
            // Applies the style sheet now; otherwise the name below would be measured in a font
            // other than the 11px one it is drawn in.
            label->ensurePolished();
            const QString name = QFontMetrics(label->font()).elidedText(info.nickName, Qt::ElideRight, 60);
            // Both values go into one arg() call, so a "%2" inside a nickname is not taken for a
            // placeholder.
            label->setText(QStringLiteral("%1送出%2").arg(name, kind));
            label->adjustSize();
            rowLayout->addWidget(label);
            rowLayout->addStretch();
            QLabel* icon = typeIcon(row, info.type);
            // Needs the width set by adjustSize(). A label 150px wide puts the 28px icon at x 122,
            // inside the 30px of right padding kept free for it.
            icon->move(label->width() - icon->width(), 0);
            icon->raise();
            continue;
        }
        row->setFixedSize(width(), 22);
        rowLayout->setSpacing(0);
        // The middle pieces draw only their top and bottom edges; the avatar closes the pill on
        // the left and the anchor's name on the right. One arg() call fills both places of %1.
        const QString band = QStringLiteral("border-top: 1px solid %1;border-bottom: 1px solid %1;"
                                            "background: rgba(0,0,0,70%);")
                                 .arg(kPillEdge);
        auto* userAvatar = new QLabel(row);
        userAvatar->setFixedSize(21, 22);
        userAvatar->setStyleSheet(QStringLiteral("padding: 4px 0px 2px 2px;border-top-left-radius:11px;"
                                                 "border-bottom-left-radius:11px; border: 1px solid %1;"
                                                 "border-right: none;background: rgba(0,0,0,70%)")
                                      .arg(kPillEdge));
        auto* userName = new QLabel(shortName(info.nickName), row);
        userName->setFixedHeight(22);
        userName->setStyleSheet(QStringLiteral("font-size: 10px;color: white;") + band);
        auto* heart = new QLabel(row);
        heart->setFixedSize(15, 22);
        heart->setStyleSheet(QStringLiteral("padding: 2px 0px 3px 0px;") + band);
        heart->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/sailing/heart.png")));
        auto* anchorAvatar = new QLabel(row);
        anchorAvatar->setFixedSize(16, 22);
        anchorAvatar->setStyleSheet(QStringLiteral("padding: 2px 0px 2px 0px;") + band);
        auto* anchorName = new QLabel(shortName(info.anchorName), row);
        anchorName->setFixedHeight(22);
        anchorName->setStyleSheet(QStringLiteral("font-size: 10px;color: white;padding-right:28px;border: 1px solid "
                                                 "%1;border-left: none;border-top-right-radius: 11px;"
                                                 "border-bottom-right-radius: 11px;background: rgba(0,0,0,70%);")
                                      .arg(kPillEdge));
        for (QLabel* part : { userAvatar, userName, heart, anchorAvatar, anchorName }) {
            rowLayout->addWidget(part);
        }
        rowLayout->addStretch();
        // The names have no fixed width, so they must be sized before their widths are added up
        // below.
        userName->adjustSize();
        anchorName->adjustSize();
        loadAvatar(userAvatar, info.userHeadPortrait);
        loadAvatar(anchorAvatar, info.anchorHeadPortrait);
        QLabel* icon = typeIcon(row, info.type);
        // Holds as the row's right edge because margins and spacing are 0. With names 50px and
        // 78px wide the sum is 21 + 50 + 15 + 16 + 78 = 180, which puts the icon at x 152, over
        // the 28px right padding of the anchor's name.
        const int total
            = userAvatar->width() + userName->width() + heart->width() + anchorAvatar->width() + anchorName->width();
        icon->move(total - icon->width(), 0);
        icon->raise();
    }
}
