/*
 * Shows one mall item with its price, daily limit and description, and passes the chosen amount on
 * to the live manager. The gift id is fixed at construction; the details come from the manager's
 * mall list whenever sigMallListInfoUpdate fires. updateMallInfo also sets the spin box range, and
 * that range is what carries the daily limit into sltBuyBroadcast. The buy slot only starts the
 * purchase and neither waits for its result nor closes the window.
 */
#include "room/effects/MallGiftPurchase.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/FramelessShell.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>

// The name, price and limit set here are initial texts, shown until the first mall list update
// replaces them. The constructor does not read the list itself.
MallGiftPurchase::MallGiftPurchase(const QString& giftId, QWidget* parent)
    : QWidget(parent)
    , m_giftId(giftId)
{
    setObjectName(QStringLiteral("MallGiftPurchase"));
    setWindowTitle(QStringLiteral("购买道具"));
    resize(408, 435);
    setStyleSheet(QStringLiteral("font-family:微软雅黑;"));
    auto* shell = new FramelessShell(this, Qt::Window | Qt::WindowSystemMenuHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame{background:white;border-radius:12px;}") }, QMargins(),
        QStringLiteral("gridLayout"));
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);

    m_image
        = FramelessShell::label({ QStringLiteral("image"), { 172, 24, 64, 64 },
                                    QStringLiteral("border:1px solid rgba(0,0,0,0.15);border-radius:6px;margin:1px;") },
            frame);
    m_image->setScaledContents(true);
    m_name = FramelessShell::label(
        { QStringLiteral("name"), { 0, 100, 408, 16 }, QStringLiteral("font-size:14px;color:rgba(35,33,41,1);"),
            QStringLiteral("千里传音") },
        frame);
    m_labelPrice = FramelessShell::label(
        { QStringLiteral("labelPrice"), { 0, 122, 408, 16 },
            QStringLiteral("font-size:12px;color:rgba(100,100,100,1);"), QStringLiteral("100元/10000钻石") },
        frame);
    m_spinBox = new QSpinBox(frame);
    m_spinBox->setObjectName(QStringLiteral("spinBox"));
    m_spinBox->setGeometry(163, 142, 84, 25);
    m_spinBox->setFont(QFont(QStringLiteral("微软雅黑"), 10));
    m_spinBox->setAlignment(Qt::AlignCenter);
    // Agrees with the initial limit text of 99; updateMallInfo replaces both together.
    m_spinBox->setRange(1, 99);
    m_spinBox->setStyleSheet(QStringLiteral("QSpinBox::up-button{subcontrol-position:right;width:16px;height:16px;"
                                            "image:url(:/Activity/Annual/btn-jhbeifen.png);}"
                                            "QSpinBox::down-button{subcontrol-position:left;width:16px;height:16px;"
                                            "image:url(:/Activity/Annual/btn-jh.png);}"));
    m_labelLimit
        = FramelessShell::label({ QStringLiteral("labelLimit"), { 0, 166, 408, 20 },
                                    QStringLiteral("color:rgb(242, 85, 85);"), QStringLiteral("今日限购99个") },
            frame);
    for (QLabel* centred : { m_name, m_labelPrice, m_labelLimit }) {
        centred->setAlignment(Qt::AlignCenter);
        // Name, price and limit are shown literally, even if they contain markup; only the
        // introduction is rendered as HTML.
        centred->setTextFormat(Qt::PlainText);
    }
    QLabel* usage = FramelessShell::label({ QStringLiteral("label"), { 27, 196, 91, 16 },
                                              QStringLiteral("font-size:12px;"), QStringLiteral("<b>使用说明</b>：") },
        frame);
    usage->setWordWrap(true);
    usage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_introduction = new QTextBrowser(frame);
    m_introduction->setObjectName(QStringLiteral("introduction"));
    m_introduction->setGeometry(27, 221, 370, 141);
    m_introduction->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on a link in the introduction must not make the browser widget navigate away from
    // the description.
    m_introduction->setOpenLinks(false);
    m_buy = FramelessShell::button({ QStringLiteral("buy"), { 84, 372, 240, 40 },
                                       QStringLiteral("background:rgba(14,242,209,1);border-radius:20px;font-size:16px;"
                                                      "font-weight:400;color:rgba(29,30,49,1);"),
                                       QStringLiteral("购买") },
        frame);
    QPushButton* close
        = shell->addCloseButton({ QStringLiteral("close"), { 372, 12, 24, 24 },
                                    QStringLiteral("border-image:url(:/Activity/Annual/guanbi-pindao.png);") },
            frame);
    close->setText(QString());

    QFile scrollStyle(QStringLiteral("ui/") + QStringLiteral("/qss/blackScrollbar.qss"));
    // If the style sheet cannot be read, the scroll bar keeps its default look and the window
    // still works.
    if (scrollStyle.open(QIODevice::ReadOnly)) {
        m_introduction->verticalScrollBar()->setStyleSheet(QString::fromUtf8(scrollStyle.readAll()));
    }
    connect(m_buy, &QPushButton::clicked, this, &MallGiftPurchase::sltBuyBroadcast);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigMallListInfoUpdate, this, &MallGiftPurchase::updateMallInfo);
}

MallGiftPurchase::~MallGiftPurchase() = default;

// Converts at 100 diamonds to the yuan and shows no more decimals than needed: 10000 gives
// "100元/10000钻石", 1250 gives "12.5元/1250钻石" and 1234 gives "12.34元/1234钻石".
QString MallGiftPurchase::priceText(int diamonds)
{
    const float yuan = float(double(diamonds) / 100.0);
    QString text;
    // A whole amount survives the round trip through an integer unchanged; the 'g' format then
    // prints it without a decimal point.
    if (yuan == float(qint64(yuan))) {
        text = QString::number(double(yuan), 'g', 6);
    } else {
        const float tenths = yuan * 10.0f;
        // Ten times the amount being whole means one decimal is enough: 12.5 gives 125, while
        // 12.34 gives 123.4 and needs two.
        text = QString::number(double(yuan), 'f', tenths == float(qint64(tenths)) ? 1 : 2);
    }
    return QStringLiteral("%1元/%2钻石").arg(text).arg(diamonds);
}

void MallGiftPurchase::updateMallInfo()
{
    // Without an id there is nothing to look up, so the initial texts stay.
    if (m_giftId.isEmpty()) {
        return;
    }
    const MallGoodsInfo goods = RLiveMgr::getInstance()->isNewUserFlag()->value(m_giftId);
    LoveCardPaySuc::showPropImage(m_image, goods.image, QStringLiteral("?imageView2/0/w/128/h/128"));
    m_name->setText(goods.name);
    m_labelPrice->setText(priceText(goods.price));
    m_introduction->setHtml(goods.introduction);
    if (goods.dailyLimit < 1) {
        // A range of 0 to 0 forces the value to 0, which sltBuyBroadcast rejects; this is how a
        // used-up limit stops a purchase, as the buy button itself stays enabled.
        m_spinBox->setRange(0, 0);
        m_labelLimit->setText(QStringLiteral("今日限购数量已购完"));
    } else {
        // setRange also pulls the current value into the new range: a chosen 5 becomes 3 when the
        // limit drops to 3, and a 0 left from a used-up limit becomes 1.
        m_spinBox->setRange(1, goods.dailyLimit);
        m_labelLimit->setText(QStringLiteral("今日限购%1个").arg(goods.dailyLimit));
    }
}

void MallGiftPurchase::sltBuyBroadcast()
{
    const int count = m_spinBox->value();
    // Zero occurs after updateMallInfo has found the daily limit used up.
    if (count <= 0) {
        return;
    }
    if (m_giftId.isEmpty()) {
        qInfo() << "千里传音ID为空";
        return;
    }
    RLiveMgr::getInstance()->buyMallGoods(m_giftId, count);
}

void MallGiftPurchase::showEvent(QShowEvent* event)
{
    // Runs each time the window is shown, so a m_loveCard still open at that moment does not stay
    // beside it.
    m_loveCard.close();
    QWidget::showEvent(event);
}
