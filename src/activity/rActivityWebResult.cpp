/*
 * Draws the card that shows a red-envelope rain's result, together with the delegate that paints
 * its list of winners. A caller hands over a HongBaoRainResultInfo through setRainResult or
 * setRainResultAlt; both set the kind, attach the matching row model from RLiveMgr and let fill
 * put in the text, background and prize picture. The rows must already be in the model by then,
 * because the choice between the list page and the empty page is made once, while attaching. The
 * second kind also starts the closing timer, and its OK button sends a chat message before the
 * card closes.
 */
#include "activity/rActivityWebResult.h"

#include "live/manager/RLiveMgr.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// ---------------------------------------------------------------- rows

RActivityDelegate::RActivityDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

QSize RActivityDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // All rows are the same size. At 38 pixels each, the 174-pixel page shows four whole rows and
    // part of a fifth, and the rest is reached by scrolling. The row is wider than the 220-pixel
    // page, which brings up no horizontal bar because the list switches that bar off.
    return QSize(228, 38);
}

// The model's display text is only the row's id. The rest is fetched by that id from the RLiveMgr
// model that m_listType selects, so the list type and the model set on the view must belong
// together.
void RActivityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString key = index.data(Qt::DisplayRole).toString();
    // A row without an id has nothing to look up, so it is left blank.
    if (key.isEmpty()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RainResultInfo row = mgr->getRedEnvelopeRainModel()->rowById(key);
    if (m_listType == 2) {
        row = mgr->getRedEnvelopeRainModelAlt()->rowById(key);
    }
    const QRect r = option.rect;
    painter->save();
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 255));
    // The place is the row's position in the model plus one: the first row, index 0, is painted as
    // 1. The order in which rows were added is therefore the ranking the user sees.
    painter->drawText(
        QRect(r.x() + 16, r.y() + 10, r.width(), r.height()), QString::number(index.row() + 1), QTextOption());
    const QPixmap round = roundHead(row.headImage);
    if (!round.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(r.x() + 33, r.y() + 7, round);
    }
    // The name is cut to 90 pixels with an ellipsis. It starts at x + 65, so it ends by about x +
    // 155 however long it is; the rectangle it is drawn in does not limit it, being as wide as the
    // whole row.
    const QString name = QFontMetrics(font).elidedText(row.nickName, Qt::ElideRight, 90, Qt::TextShowMnemonic);
    painter->setPen(Qt::white);
    painter->drawText(QRect(r.x() + 65, r.y() + 9, r.width(), r.height()), name, QTextOption());
    painter->restore();
}

// Answers from m_heads when the file was rounded before. An empty pixmap means there is no picture
// to draw yet, and paint then leaves the place free.
QPixmap RActivityDelegate::roundHead(const QString& path) const
{
    if (path.isEmpty()) {
        return QPixmap();
    }
    const auto cached = m_heads.constFind(path);
    if (cached != m_heads.constEnd()) {
        return cached.value();
    }
    // A head still being downloaded is looked for again at the next paint.
    const QPixmap head(path);
    // Neither failure is put in the cache, so a file that turns up or changes later is still
    // picked up. Caching the empty result would hide that head for as long as the delegate lives.
    if (head.isNull() || !rrUtility::checkImageSize(path, QSize(256, 256))) {
        return QPixmap();
    }
    const QPixmap round = generatePixmap(head, QRect(0, 0, 24, 24), 24, false, 0, Qt::white);
    m_heads.insert(path, round);
    return round;
}

// ---------------------------------------------------------------- the card

rActivityWebResult::rActivityWebResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("activityWebResult"));
    setWindowTitle(QStringLiteral("活动详情"));
    setFixedSize(319, 493);
    // Dragged by its top band, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    // The band is the top 86 pixels over the full width of 319. Both buttons lie below it, the
    // close button from y = 122 and the OK button from y = 387, so pressing them does not start a
    // drag.
    shell->dragBy(QRect(0, 0, width(), kDragBand));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setStyleSheet(
        QStringLiteral("\t#widget_main\n{\n\tborder-image: url(:/snowRain/snowRain/noThinks.png);\n}"));
    // The picture is the card: drawn even when the toolkit polished the
    // widget while applying another widget's sheet (it then skips this one's).
    m_main->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(m_main);

    m_picture = new QLabel(m_main);
    m_picture->setObjectName(QStringLiteral("label"));
    m_picture->setGeometry(139, 136, 40, 40);
    m_picture->setFixedSize(40, 40);
    auto* ok = new QPushButton(m_main);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    ok->setGeometry(100, 387, 118, 44);
    ok->setFixedSize(118, 44);
    ok->setFont(QFont(QStringLiteral("微软雅黑")));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("#pushButton_ok\n{\n\tbackground:transparent ;\n\tborder: none;\n}"));
    m_text = new QLabel(QStringLiteral("TextLabel"), m_main);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setGeometry(23, 188, 271, 21);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(
        QStringLiteral("#label_text\n{\n\tfont-size: 14px;\n\tfont-family: 微软雅黑;\n\tcolor: #FFFFFF;\n}"));
    m_pages = new QStackedWidget(m_main);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(48, 216, 220, 174);
    m_pages->setStyleSheet(
        QStringLiteral("#page_listView,#page_no\n{\nborder:none;\nbackground-color:transparent;\n}"));
    auto* listPage = new QWidget(m_pages);
    listPage->setObjectName(QStringLiteral("page_listView"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setSpacing(0);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(listPage);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setStyleSheet(
        QStringLiteral("#listView\n{\n\tborder-radius: 4px;\n\tbackground:rgba(59,66,79,0);\n\tborder: none;\n}"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLayout->addWidget(m_list);
    m_pages->addWidget(listPage);
    auto* emptyPage = new QWidget(m_pages);
    emptyPage->setObjectName(QStringLiteral("page_no"));
    auto* emptyLayout = new QVBoxLayout(emptyPage);
    emptyLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    emptyLayout->setSpacing(0);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    auto* none = new QLabel(QStringLiteral("暂时没有小可爱获得哦"), emptyPage);
    none->setObjectName(QStringLiteral("label_default"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(
        QStringLiteral("#label_default\n{\n\tfont-size: 11px;\n\tfont-family: 微软雅黑;\n\tcolor: #FFEAAA;\n}"));
    emptyLayout->addWidget(none);
    m_pages->addWidget(emptyPage);
    m_pages->setCurrentIndex(0);
    m_close = new QPushButton(m_main);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(258, 122, 22, 22);
    m_close->setFixedSize(22, 22);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("#pushButton_close\n{\n\tbackground: transparent;\n\tborder: none;\n}"));
    m_close->setToolTip(QStringLiteral("关闭"));

    connect(ok, &QPushButton::clicked, this, &rActivityWebResult::sltButtonClicked);
    connect(m_close, &QPushButton::clicked, this, &rActivityWebResult::sltButtonClose);
    // This connection is made once here and serves every later start of the timer; setRainResult
    // never starts it.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.stop();
        close();
    });

    peltra::appendSkinStyleSheet(m_list->verticalScrollBar(), QStringLiteral("whiteScrollbar.qss"));
}

// Points the list at one of the two models, which stay with RLiveMgr: neither setModel nor
// setItemDelegate takes ownership.
void rActivityWebResult::attachModel(bool second)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RedEnvelopeRainDataModel* model = second ? mgr->getRedEnvelopeRainModelAlt() : mgr->getRedEnvelopeRainModel();
    m_list->setModel(model);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    m_list->setItemDelegate(&m_delegate);
    // Page 0 is the list and page 1 the line saying that nobody won. Rows added after this call
    // would not switch the page back, so the model is filled first.
    m_pages->setCurrentIndex(model->rowCount(QModelIndex()) >= 1 ? 0 : 1);
}

void rActivityWebResult::setRainResult(const HongBaoRainResultInfo& info)
{
    // With m_second false the OK button only closes the card and says nothing in the room.
    m_second = false;
    m_close->setVisible(true);
    m_delegate.setFirstList();
    attachModel(false);
    fill(info, false);
}

void rActivityWebResult::setRainResultAlt(const HongBaoRainResultInfo& info)
{
    // The name for the chat message falls back to the user id when the result carries no user
    // name.
    m_shareName = info.userName.isEmpty() ? info.userId : info.userName;
    m_close->setVisible(true);
    m_second = true;
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kCloseAfterMs);
    // Starting a running timer begins its interval again, so a new result on a card already open
    // gets the full 29 seconds.
    m_timer.start();
    m_delegate.setSecondList();
    attachModel(true);
    fill(info, true);
}

void rActivityWebResult::fill(const HongBaoRainResultInfo& info, bool second)
{
    // The picture is asked for under the upper-case MD5 of its address, which gives one
    // fixed-length key per address with no characters from the address in it.
    const QString key
        = QString::fromLatin1(QCryptographicHash::hash(info.image.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    QPointer<rActivityWebResult> card(this);
    // Each call takes a new number and the reply compares it. If result 1 is still loading when
    // result 2 is filled in, m_fillSerial is 2, and the late reply carrying 1 changes nothing.
    const quint64 serial = ++m_fillSerial;
    rUserImageInfoManager::getInstance()
        ->requestLoadActivityImage(key, info.image, false)
        .then([card, serial](const QString& path) {
            // A picture of an earlier result that arrives late is dropped.
            if (!card || card->m_fillSerial != serial || path.isEmpty()) {
                return;
            }
            const QPixmap picture(path);
            if (!picture.isNull()) {
                card->m_picture->setPixmap(picture);
                card->m_picture->setScaledContents(true);
            }
        })
        .fail([] {});
    m_text->setText(info.text);
    m_main->setStyleSheet(second ? QStringLiteral("#widget_main{border-image: url(:/snow/snowRain/show_bx.png);}")
                                 : QStringLiteral("#widget_main{border-image: url(:/snow/snowRain/noThinks.png);}"));
}

void rActivityWebResult::sltButtonClicked()
{
    if (m_second) {
        QString share = RSystemConfigMgr::getInstance()->getInfoByDefine(103).configValue;
        // Every {} in the configured text becomes the winner's name; a text without {} is sent
        // unchanged.
        share.replace(QStringLiteral("{}"), m_shareName);
        RLiveMgr::getInstance()->sendRoomChatMsg(share, QStringList(), QStringList()).fail([] {});
    }
    close();
}

void rActivityWebResult::sltButtonClose()
{
    if (m_second) {
        // The timer is stopped first so that it does not fire later on a card the user has already
        // closed.
        m_timer.stop();
    }
    close();
}
