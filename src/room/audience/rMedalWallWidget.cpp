/*
 * Shows the medals of one user as a scrolling wall of tiles under a header with head image, name
 * and count. requestMedals fetches the list, takes the head image and name from the user cache and
 * adds one tile per medal; each tile then loads its own picture. Tiles are appended, so resetWall
 * has to run before the wall is loaded again.
 */
#include "room/audience/rMedalWallWidget.h"

#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/FramelessShell.h"
#include "widgets/RImageLabel.h"
#include "widgets/SkinStyle.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Put into a rule for QWidget in both style sheets, so it reaches all child widgets as well; the
// tile's labels set their radius back to 0 for that reason.
const char* const kTopCorners = "border-top-left-radius:6px;border-top-right-radius:6px;";

} // namespace

// Levels 2 to 5 have names of their own. Level 1 and any value outside that range, such as 0 or 6,
// get the ordinary grade, so the result is never empty.
QString medalGradeName(int level)
{
    switch (level) {
    case 2:
        return QStringLiteral("稀有");
    case 3:
        return QStringLiteral("完美");
    case 4:
        return QStringLiteral("传说");
    case 5:
        return QStringLiteral("神话");
    default:
        return QStringLiteral("普通");
    }
}

rMedalWallWidgetItem::rMedalWallWidgetItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rMedalWallWidgetItem"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(111, 126);
    setStyleSheet(QStringLiteral(
        "QWidget{%1}"
        "#widget{background:#140F2B;border-radius:8px;}"
        "#label_level{border-image:url(:/userinfo/userinfo/medalwall/bq.png);background:transparent;"
        "font-size:11px;font-weight:400;color:#FFFFFF;border-radius:0px;}"
        "#label_name{font-size:12px;font-weight:400;color:#FFFFFF;background:transparent;border-radius:0px;}"
        "#label_icon{background:transparent;border-radius:0px;}")
                      .arg(QLatin1String(kTopCorners)));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // Leaves 2 px free at the top and left of the 111 x 126 tile, so the grade badge at (0, 0)
    // sticks out over the panel's corner.
    panel->setGeometry(2, 2, 109, 124);
    m_name = new QLabel(panel);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(12, 80, 85, 32);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    m_name->setTextFormat(Qt::PlainText);
    m_icon = new QLabel(panel);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(15, 35, 79, 26);
    // The label must not stretch the picture; setMedalInfo has already fitted it, and a small one
    // is centred at its own size.
    m_icon->setScaledContents(false);
    m_icon->setAlignment(Qt::AlignCenter);
    // A child of the tile and not of the panel, since the panel would clip the part that sticks
    // out. It is raised to stay above the panel.
    m_level = new QLabel(this);
    m_level->setObjectName(QStringLiteral("label_level"));
    m_level->setGeometry(0, 0, 40, 22);
    m_level->setAlignment(Qt::AlignCenter);
    m_level->raise();
}

rMedalWallWidgetItem::~rMedalWallWidgetItem() = default;

// Grade and name appear at once and the picture follows when it has loaded. If the load fails or
// yields a null image, the tile keeps its texts and an empty icon.
void rMedalWallWidgetItem::setMedalInfo(const rrMedalInfo& medal)
{
    m_level->setText(medalGradeName(medal.level));
    m_name->setText(medal.medalDesc);
    QPointer<rMedalWallWidgetItem> self(this);
    rUserImageInfoManager::getInstance()
        ->requestImageByUrl(medal.url)
        .then([self](const QImage& image) {
            if (!self || image.isNull()) {
                return;
            }
            QPixmap pixmap = QPixmap::fromImage(image);
            const QSize room = self->m_icon->size();
            // Pictures are shrunk but never enlarged. In the 79 x 26 px label a 120 x 52 picture
            // becomes 60 x 26, while one of 60 x 20 stays as it is.
            if (pixmap.width() > room.width() || pixmap.height() > room.height()) {
                pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
            self->m_icon->setPixmap(pixmap);
        })
        .fail([] {});
}

rMedalWallWidget::rMedalWallWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rMedalWallWidget"));
    setWindowTitle(QStringLiteral("勋章墙"));
    resize(375, 482);
    setMinimumSize(0, 0);
    setStyleSheet(
        QStringLiteral("QWidget{%1}"
                       "#frame{border-image:none;background-image:url(:/userinfo/userinfo/medalwall/bg_medal.png);"
                       "background-repeat:no-repeat;border:none;}"
                       "#widget,#scrollArea,#scrollAreaWidgetContents{background:transparent;}"
                       "#label_logo{border-radius:38px;}"
                       "#pushButton_close{border-image:url(:/close.png);background:transparent;border:none;}"
                       "#pushButton_close:hover{background:rgb(237,239,242);border-radius:4px;}"
                       "#label_value{font-size:12px;font-weight:400;color:#FFFFFF;background:transparent;}"
                       "#label_name{font-size:14px;font-weight:600;color:#FFFFFF;background:transparent;}")
            .arg(QLatin1String(kTopCorners)));
    // Dragged by its top 34 px.
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame") }, QMargins(), QStringLiteral("horizontalLayout"));
    shell->dragBy(QRect(0, 0, width(), 34));
    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QWidget(frame);
    header->setObjectName(QStringLiteral("widget"));
    header->setFixedHeight(113);
    m_logo = new RImageLabel(header);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    // The radius of 38 px in the style sheet is half of 76, which makes a circle.
    m_logo->setGeometry(20, 20, 76, 76);
    m_close = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(341, 8, 22, 22) }, header);
    m_value = new QLabel(header);
    m_value->setObjectName(QStringLiteral("label_value"));
    m_value->setGeometry(116, 62, 101, 17);
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(116, 36, 151, 20);
    m_name->setTextFormat(Qt::PlainText);
    column->addWidget(header);
    m_scrollArea = new QScrollArea(frame);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Has no parent here because setWidget passes it to the scroll area. It gets its layout later,
    // when the first medal list arrives.
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // What the header leaves of the window: 482 - 113 = 369 px.
    m_contents->setGeometry(0, 0, 375, 369);
    m_scrollArea->setWidget(m_contents);
    column->addWidget(m_scrollArea);

    initWidget();
    // Runs after all widgets exist, because it writes to the labels and looks into m_contents.
    resetWall();
}

rMedalWallWidget::~rMedalWallWidget() = default;

void rMedalWallWidget::initWidget()
{
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    if (ok) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(sheet);
    }
}

// Deletes the tiles but keeps the layout for the next list. On the first call, from the
// constructor, there is no layout yet and just the header is reset.
void rMedalWallWidget::resetWall()
{
    m_value->setText(QStringLiteral("拥有0枚勋章"));
    m_logo->clear();
    m_name->clear();
    if (QLayout* layout = m_contents->layout()) {
        while (QLayoutItem* item = layout->takeAt(0)) {
            // The layout item does not own the tile, so the tile is deleted separately, and before
            // the item that leads to it.
            delete item->widget();
            delete item;
        }
    }
}

// Returns at once; the wall is filled when the list arrives, and stays as it was if the request
// fails. The wall may be closed before that, hence the QPointer.
void rMedalWallWidget::requestMedals(const QString& userId)
{
    QPointer<rMedalWallWidget> self(this);
    rUserInfoManager::getInstance()
        ->requestMyMedalInfo(userId)
        .then([self, userId](const QList<rrMedalInfo>& medals) {
            if (!self) {
                return;
            }
            // Looked up when the reply is in, not when the request is made. If the user is not
            // cached, head image and name stay as they are, but count and tiles are still shown.
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
            if (user) {
                self->m_logo->loadImage(user->m_strThirdIconUrl, user->m_userId);
                self->m_name->setText(user->getNickName());
            }
            self->m_value->setText(QStringLiteral("拥有%1枚勋章").arg(medals.size()));
            auto* flow = dynamic_cast<FlowLayout*>(self->m_contents->layout());
            // Created with the first list and found again by later ones. A row is 375 px wide at
            // most, so it holds no more than three tiles of 111 px, as four would need 444.
            if (!flow) {
                flow = new FlowLayout(self->m_contents, 12, 6, 16);
                flow->setRowAdjust(false);
            }
            for (const rrMedalInfo& medal : medals) {
                // Starts without a parent; adding it to the layout makes it a child of m_contents,
                // which then owns it.
                auto* tile = new rMedalWallWidgetItem();
                tile->setMedalInfo(medal);
                flow->addWidget(tile);
            }
        })
        .fail([] {});
}
