/*
 * Builds a bubble of fixed height once, then setGiftId refills it for each gift: it looks the gift
 * up in RGiftListMgr, sets picture, name and price, and fits the width to the text. The price line
 * puts the text from yuanText beside the diamond count. A gift without a price shows its name
 * alone.
 */
#include "widgets/rGiftTooltip.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RGiftListMgr.h"
#include "widgets/OutsideText.h"
#include "widgets/WidgetResources.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char kLabelStyle[] = "font-size: 14px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;";
// Below this a price counts as free.
constexpr float kFreeBelow = 2.220446e-16f;

} // namespace

rGiftTooltip::rGiftTooltip(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("rGiftTooltip"));
    }
    resize(180, 83);
    setMinimumSize(0, 83);
    setMaximumSize(16777215, 83);
    setWindowTitle(QStringLiteral("rGiftTooltip"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral(
        "#frame\n{\n\tborder-image: url(:/gift/gift/tooltip.png) 20 50 stretch;\n\tborder-width: 20 50;\n}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    m_image = new QLabel(frame);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(18, 15, 44, 44);
    m_image->setMinimumSize(44, 44);
    m_image->setMaximumSize(44, 44);
    m_image->setScaledContents(true);
    m_name = new QLabel(frame);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(74, 16, 300, 20);
    m_name->setStyleSheet(QString::fromUtf8(kLabelStyle));
    m_price = new QLabel(frame);
    m_price->setObjectName(QStringLiteral("label_price"));
    m_price->setGeometry(74, 38, 300, 20);
    m_price->setStyleSheet(QString::fromUtf8(kLabelStyle));
    // Called here because the window has to be shaped before its first show; later width changes
    // renew the mask.
    peltra::shapeToWhatItDraws(this);
}

rGiftTooltip::~rGiftTooltip() = default;

// Uses as few decimals as the price needs: 1200 diamonds give 12, 1250 give 12.5 and 1255 give
// 12.55.
QString rGiftTooltip::yuanText(int diamonds)
{
    const float yuan = float(diamonds) / 100.0f;
    if (std::fmod(yuan, 1.0) == 0) {
        return QString::number(yuan, 'g', 6);
    }
    if (std::fmod(yuan * 10.0f, 1.0) == 0) {
        return QString::number(yuan, 'f', 1);
    }
    return QString::number(yuan, 'f', 2);
}

void rGiftTooltip::setGiftId(QString giftId)
{
    // An empty id keeps the gift shown before.
    if (giftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    outsidetext::setPlain(m_name, info.giftName);
    m_image->setPixmap(QPixmap(gifts->getGiftImagePathById(giftId)));
    const float yuan = float(info.price) / 100.0f;
    const QString yuanString = yuanText(info.price);
    m_price->setText(QStringLiteral("%1元/<font color = #0EF2D1>%2</font>钻石").arg(yuanString).arg(info.price));
    // Applies the style sheet fonts now; on a label not shown yet, font() could otherwise still be
    // the default one and the widths below would not match the drawn text.
    m_name->ensurePolished();
    m_price->ensurePolished();
    if (yuan < kFreeBelow) {
        m_price->hide();
        m_name->move(74, 25);
        // The 95 is the text's left edge at 74 plus 21 px of room on the right: a name 100 px wide
        // gives a bubble of 195.
        setFixedWidth(QFontMetrics(m_name->font()).horizontalAdvance(info.giftName) + 95);
    } else {
        m_price->show();
        m_name->move(74, 16);
        // Measured without the font tag, whose characters are not drawn and would widen the
        // bubble.
        const QString plain = QStringLiteral("%1元/%2钻石").arg(yuanString).arg(info.price);
        setFixedWidth(QFontMetrics(m_price->font()).horizontalAdvance(plain) + 95);
    }
}
