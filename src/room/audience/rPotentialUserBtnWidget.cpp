/*
 * Stacks child widgets into one clickable picture, each 87 by 33: a transparent base at the
 * bottom, the flash view that carries the arrow and the caption, and an invisible push button on
 * top. The button's clicked signal is forwarded as the widget's own signal, so the owner connects
 * to that and need not know the button. The animation does not start with the constructor; the
 * owner calls initFlash() and stopFlash() for it.
 */
#include "room/audience/rPotentialUserBtnWidget.h"

#include "widgets/WidgetFlash.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFlashName = QStringLiteral("pc_room_qlxxk_label01");

} // namespace

rPotentialUserBtnWidget::rPotentialUserBtnWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rPotentialUserBtnWidget"));
    setWindowTitle(QStringLiteral("rPotentialUserBtnWidget"));
    resize(94, 33);
    setMinimumSize(87, 33);

    auto* base = new QWidget(this);
    base->setObjectName(QStringLiteral("widget"));
    base->setGeometry(0, 0, 87, 33);
    base->setFixedSize(87, 33);
    base->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* baseLayout = new QVBoxLayout(base);
    baseLayout->setObjectName(QStringLiteral("verticalLayout"));
    baseLayout->setSpacing(0);
    baseLayout->setContentsMargins(0, 0, 0, 0);

    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 87, 33);
    m_flash->setFixedSize(87, 33);

    // The labels' holder is a child of the flash view, not of this widget, so the arrow and the
    // caption move, show and hide together with the animation.
    auto* texts = new QWidget(m_flash);
    texts->setObjectName(QStringLiteral("widget_2"));
    texts->setGeometry(0, 0, 87, 33);
    // The selector limits the rule to this one widget and leaves the labels inside it alone. It
    // matches by object name, so the name set above must stay the same as the one here.
    texts->setStyleSheet(QStringLiteral("QWidget#widget_2 { background: transparent; }"));

    auto* more = new QLabel(texts);
    more->setObjectName(QStringLiteral("label_more"));
    more->setGeometry(68, 11, 12, 13);
    more->setStyleSheet(QStringLiteral("border-image: url(:/PotentialUser/PotentialUserMore.png);"));
    more->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* caption = new QLabel(texts);
    caption->setObjectName(QStringLiteral("label"));
    caption->setGeometry(11, 11, 60, 12);
    caption->setStyleSheet(QStringLiteral("font: 11px \"微软雅黑\"; color: #FFFFFF;"));
    caption->setText(QStringLiteral("潜力信息库"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);

    // It has no text, icon or border and only serves as the click area; the hand cursor is what
    // shows the user that the picture can be clicked.
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(0, 0, 87, 33);
    m_button->setMinimumSize(87, 33);
    m_button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_button->setCursor(Qt::PointingHandCursor);

    // Bottom to top: the base, the logo with its texts, the button taking every click.
    base->lower();
    m_button->raise();

    connect(m_button, &QPushButton::clicked, this, &rPotentialUserBtnWidget::sigPotentialUserChicked);
}

rPotentialUserBtnWidget::~rPotentialUserBtnWidget() = default;

void rPotentialUserBtnWidget::initFlash()
{
    m_flash->resize(87, 33);
    qInfo() << "rPotentialUserBtnWidget initFlash" << m_flash->width() << m_flash->height();
    m_flash->playFlash(kFlashName, 0.29f, false);
}

void rPotentialUserBtnWidget::stopFlash()
{
    m_flash->stopFlash();
}
