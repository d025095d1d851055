/*
 * Shows the contents of one gift box or lucky bag as a strip that is dragged sideways.
 * setPanelMode chooses the source model behind a shared proxy, and showBoxInfo then sets the
 * labels, filters the proxy to one id and applies a background picture. A background not yet on
 * disk is downloaded first, and sigDownloadFinished brings it back to sltDownloadFinished.
 * m_currentId decides whether a finished download still concerns what is on show. Set the mode
 * before showing an id, because showBoxInfo branches on it.
 */
#include "room/gift/panel/rGiftBoxPanel.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/gift/luckybag/rLuckyBagModel.h"
#include "room/gift/panel/rGfitBoxHelperPanel.h"
#include "room/gift/panel/rGiftBoxDelegate.h"
#include "room/gift/panel/rGiftBoxModel.h"
#include "service/ConfigValue.h"
#include "widgets/FramelessShell.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>

const QString rGiftBoxPanel::kLuckyBagDefaultImage = QStringLiteral("rn/images/qvx/gift/lukey_bg@3x.png");

namespace {

using peltra::config;

// Writes a downloaded picture, creating its folder when missing.
void writePicture(const QString& path, const QByteArray& body, const QString& missingLog, const QString& createLog)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        qInfo() << missingLog << folder;
        const bool created = QDir().mkpath(folder);
        qInfo() << createLog << folder << " 创建结果： " << created;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(body);
        file.close();
    }
}

} // namespace

rGiftBoxPanel::rGiftBoxPanel(QWidget* parent)
    : QWidget(parent)
{
    new FramelessShell(this, Qt::Dialog | Qt::NoDropShadowWindowHint, FramelessShell::Translucent);
    setupUi();
    m_listView->horizontalScrollBar()->hide();
    // Mouse events of a list view arrive at its viewport, not at the view, so the drag filter has
    // to sit there.
    m_listView->viewport()->installEventFilter(this);

    m_giftBoxModel = new rGiftBoxModel(m_listView);
    m_proxyModel = new QSortFilterProxyModel(m_listView);
    // Both models use the same role numbers for the id and the gift, so this filter and the
    // delegate keep working when setPanelMode swaps the source.
    m_proxyModel->setFilterRole(rGiftBoxModel::BoxIdRole);
    m_proxyModel->setFilterKeyColumn(0);
    m_proxyModel->setFilterCaseSensitivity(Qt::CaseSensitive);
    m_delegate = new rGiftBoxDelegate(m_listView);
    m_proxyModel->setSourceModel(m_giftBoxModel);
    m_listView->setModel(m_proxyModel);
    m_listView->setItemDelegate(m_delegate);

    downloadLuckyBagDefaultImage();

    // Only the gift-box model is connected here; for a change of mode, setPanelMode empties the
    // whole icon cache instead.
    connect(m_giftBoxModel, &QAbstractItemModel::dataChanged, m_delegate, &rGiftBoxDelegate::sltResetItemResources);
    connect(m_helpButton, &QPushButton::clicked, this, &rGiftBoxPanel::sltHelpBtnClicked);
    connect(this, &rGiftBoxPanel::sigDownloadFinished, this, &rGiftBoxPanel::sltDownloadFinished);
}

rGiftBoxPanel::~rGiftBoxPanel() = default;

void rGiftBoxPanel::setupUi()
{
    setObjectName(QStringLiteral("rGiftBoxPanel"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(359, 56);
    setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { border: 0px solid transparent; background: transparent; height: 0px; }"
        "QScrollBar::handle:horizontal { background: transparent; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { border: 0px solid transparent; "
        "background: transparent; width: 0px; }"
        "#pushButton_help { background: transparent; border: none; }"
        "#label_name { font-size: 12px; font-family: \"PingFangSC-Medium, PingFang SC\"; font-weight: 500; color: "
        "#FFFFFF; }"
        "#label_num { font-size: 10px; font-family: \"PingFangSC-Regular, PingFang SC\"; font-weight: 400; color: "
        "#FFFFFF; }"
        "#rGiftBoxPanel { background: transparent; border: none; }"));
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setGeometry(0, 0, 359, 56);
    m_listView->setFixedSize(359, 56);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setFrameShadow(QFrame::Plain);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Scrolling by pixel makes one unit of the scroll bar one pixel, which the drag in eventFilter
    // relies on.
    m_listView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setSpacing(0);
    // The button and labels are created after the list and share its parent, so they are stacked
    // above it. The labels cover the left 88 pixels, which the list's style sheet keeps free with
    // a left padding of 90.
    m_helpButton = new QPushButton(this);
    m_helpButton->setObjectName(QStringLiteral("pushButton_help"));
    m_helpButton->setGeometry(340, 4, 14, 14);
    m_helpButton->setFixedSize(14, 14);
    m_helpButton->setIcon(QIcon(QStringLiteral(":/about.png")));
    m_helpButton->setIconSize(QSize(14, 14));
    m_helpButton->setCursor(Qt::PointingHandCursor);
    m_nameLabel = new QLabel(QStringLiteral("荣耀帝王套"), this);
    m_nameLabel->setObjectName(QStringLiteral("label_name"));
    m_nameLabel->setGeometry(0, 14, 88, 12);
    m_nameLabel->setMinimumSize(88, 12);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_numLabel = new QLabel(QStringLiteral("34套礼物"), this);
    m_numLabel->setObjectName(QStringLiteral("label_num"));
    m_numLabel->setGeometry(0, 32, 88, 10);
    m_numLabel->setFixedSize(88, 10);
    m_numLabel->setAlignment(Qt::AlignCenter);
}

void rGiftBoxPanel::downloadLuckyBagDefaultImage()
{
    const QString url = QStringLiteral("%1/%2").arg(config("ImageResServer"), kLuckyBagDefaultImage);
    // The file is named by the MD5 of its full address, so another server or picture path leads to
    // another file and a fresh download, while an unchanged one is fetched once and then found on
    // disk.
    m_luckyBagDefaultImagePath = QStringLiteral("res/gift/tabBgImg/")
        + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    if (QFileInfo::exists(m_luckyBagDefaultImagePath)) {
        return;
    }
    // The handler gets a copy of the path and does not touch the panel, so it can finish after the
    // panel is destroyed.
    const QString path = m_luckyBagDefaultImagePath;
    RHttpComm::getInstance()
        ->get(QUrl(url))
        .then([path](const QByteArray& body) {
            writePicture(path, body, QStringLiteral("福袋默认图片的路径不存在，路径为："),
                QStringLiteral("创建福袋默认图片的路径"));
            qInfo() << "福袋默认图片下载结束。文件大小：" << QFileInfo(path).size();
        })
        .fail([url] { qInfo() << "rGiftBoxPanel: the default lucky-bag picture did not download" << url; });
}

void rGiftBoxPanel::setPanelMode(int mode)
{
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    // The delegate is shared by both modes, so icons are read from disk again after a switch.
    m_delegate->clearImageCache();
    if (mode != GiftBoxMode) {
        // The lucky-bag model is made on the first switch away from the gift-box mode and then
        // kept, as is the gift-box model while it is not shown.
        if (!m_luckyBagModel) {
            m_luckyBagModel = new rLuckyBagModel(this);
        }
        m_proxyModel->setSourceModel(m_luckyBagModel);
    } else {
        m_proxyModel->setSourceModel(m_giftBoxModel);
    }
}

// Name and count matter only for a gift box; a lucky bag gets fixed label texts. In any other mode
// the call does nothing.
void rGiftBoxPanel::showBoxInfo(const QString& id, QString name, int count)
{
    if (m_mode == GiftBoxMode) {
        showGiftBoxInfo(id, name, count);
    } else if (m_mode == LuckyBagMode) {
        showLuckyBagInfo(id);
    }
}

void rGiftBoxPanel::setFilterId(const QString& id)
{
    // The whole id: box 12 must not bring in the rows of box 123.
    m_proxyModel->setFilterRegularExpression(
        QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(id))));
}

void rGiftBoxPanel::showGiftBoxInfo(const QString& id, const QString& name, int count)
{
    // Set first, because hasTabBackground and downloadTabBackground look up the picture's path by
    // m_currentId, not by an argument.
    m_currentId = id;
    m_nameLabel->setText(name);
    m_numLabel->setText(QStringLiteral("%1款礼物").arg(count));
    setFilterId(id);
    if (hasTabBackground()) {
        applyListBackground(id);
    } else {
        downloadTabBackground(id);
    }
}

void rGiftBoxPanel::showLuckyBagInfo(const QString& id)
{
    m_currentId = id;
    m_nameLabel->setText(QStringLiteral("可能拆出"));
    m_numLabel->setText(QStringLiteral("直接打赏"));
    // The model is missing until setPanelMode has left the gift-box mode once.
    if (m_luckyBagModel) {
        m_luckyBagModel->updateLuckyBag(id);
    }
    setFilterId(id);
    // A bag without a picture address of its own gets the default picture, which
    // applyListBackground selects for an empty id.
    if (!RGiftListMgr::getInstance()->getGiftShowTabIconUrlById(id).isEmpty()) {
        if (hasTabBackground()) {
            applyListBackground(id);
        } else {
            downloadTabBackground(id);
        }
    } else {
        applyListBackground(QString());
    }
}

// Only the presence of the file is checked, not whether it is a readable picture.
bool rGiftBoxPanel::hasTabBackground() const
{
    return QFileInfo::exists(RGiftListMgr::getInstance()->getGiftShowTabIconPathById(m_currentId));
}

void rGiftBoxPanel::applyListBackground(QString id)
{
    QString path = m_luckyBagDefaultImagePath;
    if (!id.isEmpty()) {
        path = RGiftListMgr::getInstance()->getGiftShowTabIconPathById(id);
    }
    m_listView->setStyleSheet(QStringLiteral("QListView{color: #FFFFFF;background-color: transparent;border: "
                                             "none;border-image: url(%1) stretch;padding-left:90px;padding-right:2px;}")
                                  .arg(path));
}

void rGiftBoxPanel::downloadTabBackground(const QString& id)
{
    // While a background is downloading, showing the same box again does not start a second
    // request for the same file.
    if (m_downloadingIds.contains(id)) {
        return;
    }
    m_downloadingIds.insert(id);
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    // Path and address belong to the same box because both callers set m_currentId to this id
    // beforehand. The path is fixed now, as another box may be current when the reply arrives.
    const QString path = gifts->getGiftShowTabIconPathById(m_currentId);
    const QString url = gifts->getGiftShowTabIconUrlById(id);
    if (url.isEmpty()) {
        // Nothing to fetch: the box keeps the background it has.
        qInfo() << "rGiftBoxPanel: no background picture for" << id;
        return;
    }
    const QPointer<rGiftBoxPanel> self(this);
    RHttpComm::getInstance()
        ->get(QUrl(url))
        .then([self, path, id](const QByteArray& body) {
            writePicture(
                path, body, QStringLiteral("礼盒框框路径不存在，路径为："), QStringLiteral("创建礼盒框框路径"));
            // The picture is written even when the panel is gone, so a later panel finds it on
            // disk; only the bookkeeping and the signal need the panel.
            if (self) {
                self->m_downloadingIds.remove(id);
                emit self->sigDownloadFinished(id);
            }
        })
        .fail([url] { qInfo() << "rGiftBoxPanel: a box background did not download" << url; });
}

void rGiftBoxPanel::sltDownloadFinished(QString id)
{
    // If the user moved from box 12 to box 15 meanwhile, the picture of 12 is not applied; it is
    // found on disk when 12 is shown again.
    if (id == m_currentId) {
        applyListBackground(id);
    }
}

void rGiftBoxPanel::sltHelpBtnClicked()
{
    if (m_mode == LuckyBagMode) {
        QString link = RGiftListMgr::getInstance()->getGiftInfoById(m_currentId).linkUrl;
        // A link with its own scheme is opened as it is; a relative one is appended to the web
        // server's address with no separator added.
        if (!link.startsWith(QLatin1String("http"))) {
            link = config("H5WebServer") + link;
        }
        emit RLiveMgr::getInstance()->sigOpenBrowser(link, false, false);
        return;
    }
    // Created at the first click and reused afterwards; as a child of this panel it is destroyed
    // with it.
    if (!m_helperPanel) {
        m_helperPanel = new rGfitBoxHelperPanel(this);
    }
    const QRect area = geometry();
    // For a top-level widget geometry() is already in screen coordinates; for a child it is
    // relative to the parent and the corner has to be mapped. The popup's left edge is the
    // corner's x less its width, and its bottom sits 6 pixels higher: a corner at (500, 300) and a
    // 167 x 122 popup give (333, 172).
    const QPoint topRight = isWindow() ? area.topRight() : mapToGlobal(QPoint(width() - 1, 0));
    m_helperPanel->move(topRight.x() - m_helperPanel->width(), topRight.y() - 6 - m_helperPanel->height());
    m_helperPanel->show();
}

bool rGiftBoxPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // Emitted from the event loop, so receivers run after this event has been handled. With
        // this as context, the call is dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    }
    return QWidget::event(event);
}

// Turns a left-button drag into horizontal scrolling. Press, move and release are consumed, so the
// list does not select or activate items by mouse; other events pass through.
bool rGiftBoxPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_listView->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            m_dragLastPos = press->globalPos();
        }
        return true;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() & Qt::LeftButton) {
            // The step since the last move, in global coordinates, so the content follows the
            // pointer: from x 100 to 88 dx is -12 and a bar at 40 goes to 52. The scroll bar
            // itself limits the value to its range.
            const int dx = move->globalPos().x() - m_dragLastPos.x();
            m_dragLastPos = move->globalPos();
            QTimer::singleShot(0, this, [this, dx] {
                QScrollBar* bar = m_listView->horizontalScrollBar();
                bar->setValue(bar->value() - dx);
            });
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The next press sets a new starting point, so no distance carries over between two drags.
        m_dragLastPos = QPoint(0, 0);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
