#include "im/items/rChatTextBrowser.h"

#include "imvex/RImMsg.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "service/images/rUserImageInfoManager.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScopedPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
#include <QtPromise>

namespace {

const int kMinWidth = 32;

} // namespace

rChatTextBrowser::rChatTextBrowser(QSharedPointer<RImMsg> message, QWidget* parent)
    : QTextBrowser(parent)
    , m_helloIcon(new QLabel())
{
    setObjectName(QStringLiteral("rChatTextBrowser"));
    if (message) {
        m_isSelf = message->isSelf;
        m_senderId = message->senderId;
    }
    m_helloIcon->setObjectName(QStringLiteral("helloIcon"));
    m_helloIcon->setFixedSize(25, 25);
    m_helloIcon->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_hello.png")));
    m_helloIcon->setStyleSheet(QStringLiteral("background:transparent;"));
    m_helloIcon->hide();
    if (parentWidget()) {
        m_helloIcon->setParent(parentWidget());
        m_helloIcon->hide();
    }

    verticalScrollBar()->setEnabled(false);
    horizontalScrollBar()->setEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setEnabled(false);
    setReadOnly(true);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    connect(RBubbleConfigMgr::getInstance(), &RBubbleConfigMgr::sigBubbleLoadFinish, this,
        &rChatTextBrowser::sltUpdateBubbbleConfig);
    // The bubble grows with the lines its text is laid out in, whenever the
    // box lays it out anew (a new width, a face that arrived): nothing of it
    // is cut off at the bottom.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        [this](const QSizeF& size) {
            const QMargins margins = contentsMargins();
            const int needed = qCeil(size.height()) + margins.top() + margins.bottom();
            if (needed > height()) {
                setFixedHeight(needed);
            }
        });
}

rChatTextBrowser::~rChatTextBrowser()
{
    delete m_helloIcon.data();
}

void rChatTextBrowser::setBubbleId(const QString& bubbleId)
{
    const int id = bubbleId.toInt();
    if (id == m_bubbleId) {
        return;
    }
    m_bubbleId = id;
    if (id <= 0) {
        applyDefaultStyle();
        return;
    }
    RBubbleConfigMgr* bubbles = RBubbleConfigMgr::getInstance();
    const QString key = QString::number(id);
    const QString path = bubbles->getChatPathById(key);
    const QString url = bubbles->getChatUrlById(key);
    const RBubbleConfigInfo info = bubbles->getInfoById(key);
    QPointer<rChatTextBrowser> self(this);
    rUserImageInfoManager::getInstance()
        ->requestImageFile(path, url, true)
        .then([self, info](const QString& localPath) {
            if (!self) {
                return;
            }
            if (!localPath.isEmpty() && QFileInfo::exists(localPath)) {
                self->setStyleSheet(
                    QStringLiteral("color: #FFFFFF;background-color: transparent;font: 14px Microsoft YaHei;border: "
                                   "none;border-image: url(%1) stretch;border-width: %2;padding: %3;")
                        .arg(localPath, info.borderWidth, info.padding));
            } else {
                self->applyDefaultStyle();
            }
            if (self->isVisible()) {
                self->fit();
            }
        });
}

void rChatTextBrowser::applyDefaultStyle()
{
    const QString own = QStringLiteral(
        "color: #FFFFFF;background: #5D3EFF;font: 14px Microsoft YaHei;border: none;border-top-left-radius: "
        "%1px;border-top-right-radius:4px;border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;padding: 5");
    const QString peer = QStringLiteral(
        "color: rgba(156, 158, 208, 0.6);background:rgba(255, 255, 255, 8%);font: 14px Microsoft YaHei;border: "
        "none;border-top-left-radius:4px;border-top-right-radius: %1px;border-bottom-left-radius: "
        "%1px;border-bottom-right-radius: %1px;padding: 5");
    setStyleSheet((m_isSelf ? own : peer).arg(12));
    if (isVisible()) {
        fit();
    }
}

void rChatTextBrowser::setMaxWidth(int maxWidth)
{
    m_maxWidth = maxWidth;
    fit();
}

void rChatTextBrowser::fit()
{
    // The style sheet decides the font and the margins the text gets.
    ensurePolished();
    // The width its text takes on one line, taken from a copy that loads its
    // pictures (faces) through the bubble, and from the shown document itself,
    // which lays out its faces a little wider than a copy but keeps long lines
    // within a page: the larger one. A bubble too narrow wrapped its last face
    // onto a line it then cut off.
    QTextDocument* shown = document();
    QScopedPointer<QTextDocument> scratch(shown->clone(this));
    scratch->setTextWidth(-1);
    shown->setTextWidth(QWIDGETSIZE_MAX);
    const QMargins margins = contentsMargins();
    // Rounded up: a text a fraction of a pixel wider than its box wraps.
    const int natural = qCeil(qMax(scratch->size().width(), shown->idealWidth())) + margins.left() + margins.right();
    int width = natural;
    if (m_maxWidth > 0 && natural > m_maxWidth) {
        width = m_maxWidth;
    }
    width = qMax(width, kMinWidth);
    setFixedWidth(width);
    // The height is the shown document's at the width it gets, as it wraps
    // its lines: nothing of it is cut off.
    shown->setTextWidth(width - margins.left() - margins.right());
    setFixedHeight(qCeil(shown->size().height()) + margins.top() + margins.bottom());
    placeHelloIcon();
}

void rChatTextBrowser::showHelloIcon()
{
    m_helloIcon->show();
    if (QWidget* container = m_helloIcon->parentWidget()) {
        container->installEventFilter(this);
    }
    installEventFilter(this);
    placeHelloIcon();
}

void rChatTextBrowser::placeHelloIcon()
{
    const int lift = m_bubbleId > 0 ? 5 : 12;
    if (m_isSelf) {
        m_helloIcon->move(x() - 12, y() - lift);
    } else {
        const QPoint corner = geometry().topRight();
        m_helloIcon->move(corner.x() - 18, corner.y() - lift);
    }
    m_helloIcon->raise();
}

bool rChatTextBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == this || watched == m_helloIcon->parentWidget())
        && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
        placeHelloIcon();
    }
    return QTextBrowser::eventFilter(watched, event);
}

void rChatTextBrowser::sltUpdateBubble(QString userId, QString bubbleId)
{
    if (userId == m_senderId) {
        setBubbleId(bubbleId);
    }
}

void rChatTextBrowser::sltUpdateBubbbleConfig()
{
    const QString current = QString::number(m_bubbleId);
    m_bubbleId = -1;
    setBubbleId(current);
}
