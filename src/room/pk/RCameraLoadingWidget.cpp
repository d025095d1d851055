/*
 * Shows a backdrop, a spinner and a waiting text at fixed form positions, then recomputes these
 * positions whenever resizeOverlay() gives a new size. The children are in no layout, so that
 * method alone moves them.
 */
#include "room/pk/RCameraLoadingWidget.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace {

// The form's height, against which the spinner and text rows are scaled.
constexpr int kFormHeight = 394;
// Distances from the top in a form 394 high; resizeOverlay() scales them with the height.
constexpr int kSpinnerTop = 149;
constexpr int kTextTop = 215;

} // namespace

RCameraLoadingWidget::RCameraLoadingWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("widget_cameraloading"));
    resize(350, kFormHeight);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("label_cameraloading"));
    m_background->setGeometry(0, 0, 350, kFormHeight);
    m_background->setScaledContents(true);
    m_background->setPixmap(QPixmap(QStringLiteral(":/BG_loding.png")));

    m_spinner = new QLabel(this);
    m_spinner->setObjectName(QStringLiteral("label_ccloading"));
    m_spinner->setGeometry(149, kSpinnerTop, 52, 52);
    m_spinner->setScaledContents(true);
    m_spinner->setPixmap(QPixmap(QStringLiteral(":/loding@3x.png")));

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_textloading"));
    m_text->setGeometry(114, kTextTop, 132, 28);
    m_text->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("PingFangSC-Regular"));
    font.setPointSize(8);
    m_text->setFont(font);
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    m_text->setText(QStringLiteral("正在连接,精彩马上呈现..."));

    // Read after the geometry is set above, since resizeOverlay() writes these sizes back
    // unchanged.
    m_spinnerWidth = m_spinner->width();
    m_spinnerHeight = m_spinner->height();
    m_textWidth = m_text->width();
    m_textHeight = m_text->height();
}

void RCameraLoadingWidget::resizeOverlay(int width, int height)
{
    setFixedSize(width, height);
    m_background->setGeometry(0, 0, width, height);
    // Multiplying before dividing matters, as 149 / 394 alone is 0 in integers. For 700 x 788 the
    // spinner goes to x (700 - 52) / 2 = 324 and y 788 * 149 / 394 = 298. A width of 40 would give
    // -6, which becomes 0.
    m_spinner->setGeometry(std::max(0, (width - m_spinnerWidth) / 2), std::max(0, height * kSpinnerTop / kFormHeight),
        m_spinnerWidth, m_spinnerHeight);
    m_text->setGeometry(std::max(0, (width - m_textWidth) / 2), std::max(0, height * kTextTop / kFormHeight),
        m_textWidth, m_textHeight);
}
