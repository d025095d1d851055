/*
 * Builds a volume popup from a vertical slider, a value bubble and a mute button, and reports
 * changes through sigValueChanged. A change of the slider's value reaches sltVoiceValue, which
 * stores it in m_lastValue, emits the signal and refreshes the icon. The mute button, the wheel
 * and most setters work by moving the slider, so they take the same path. value(), the wheel and
 * the mute button read m_lastValue rather than the slider.
 */
#include "widgets/RSliderWidget.h"
#include "widgets/WindowPolicy.h"

#include "widgets/CustomSlider.h"
#include "widgets/WidgetResources.h"
#include "widgets/rSignalsMgr.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

RSliderWidget::RSliderWidget(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("RSliderWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 225);
    setMinimumSize(60, 225);
    setMaximumSize(92, 225);
    setStyleSheet(QStringLiteral(
        "#label_icon{background: rgba(122,126,135,40%); border-radius: 4px;}\n"
        "#pushButton{background: transparent;}\n"
        "#widget_button{background-color: rgba(46,54,68,1);}\n"
        "QSlider{border-color: rgba(52,7,91,100%);}\n"
        "QSlider::groove:vertical{background: #cbcbcb; width: 6px; border-radius: 1px; padding-left:-1px; "
        "padding-right:-1px; padding-top:2px; padding-bottom:2px;}\n"
        "QSlider::sub-page:vertical{background: #cbcbcb; border-radius: 2px;}\n"
        "QSlider::add-page:vertical{background: rgba(93, 62, 255, 1); width: 10px; border-radius: 2px;}\n"
        "QSlider::handle:vertical{border: 0px; border-image: url(:/yuan.png); margin: -2px -4px -2px -4px; "
        "height: 14px;}\n"
        "#label_num{font-family: 微软雅黑; font-size: 12px; color: #000000;}"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setGeometry(0, 0, 30, 170);
    icon->setFixedSize(30, 170);

    m_slider = new CustomSlider(this);
    m_slider->setObjectName(QStringLiteral("Slider"));
    m_slider->setGeometry(8, 20, 14, 130);
    m_slider->setFixedSize(14, 130);
    m_slider->setOrientation(Qt::Vertical);

    m_tooltip = new QWidget(this);
    m_tooltip->setObjectName(QStringLiteral("widget_tooltip"));
    m_tooltip->setGeometry(30, 100, 30, 20);
    m_tooltip->setFixedSize(30, 20);
    auto* grid = new QGridLayout(m_tooltip);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* bubble = new QLabel(m_tooltip);
    bubble->setObjectName(QStringLiteral("label"));
    bubble->setFixedSize(30, 20);
    bubble->setStyleSheet(QStringLiteral("background-image: url(:/yinliang_bg.png);"));
    grid->addWidget(bubble, 0, 0);
    m_num = new QLabel(m_tooltip);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setGeometry(7, 4, 20, 12);
    m_num->setFixedSize(20, 12);
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setText(QStringLiteral("100"));
    m_num->raise();

    auto* buttonArea = new QWidget(this);
    buttonArea->setObjectName(QStringLiteral("widget_button"));
    buttonArea->setGeometry(2, 170, 30, 55);
    buttonArea->setFixedSize(30, 55);
    buttonArea->setAttribute(Qt::WA_StyledBackground);
    m_button = new QPushButton(buttonArea);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(2, 10, 25, 25);
    m_button->setFixedSize(25, 25);
    m_button->setCursor(Qt::PointingHandCursor);
    QIcon soundIcon;
    soundIcon.addFile(QStringLiteral(":/sound.png"), QSize(), QIcon::Normal, QIcon::On);
    m_button->setIcon(soundIcon);
    m_button->setIconSize(QSize(25, 25));

    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    // The popup filters its own events, so that eventFilter sees the pointer leave.
    installEventFilter(this);
    m_tooltip->hide();
    m_slider->setMaximum(100);

    connect(m_slider, &CustomSlider::costomSliderClicked, this, [this] {
        // The slider starts at y 20 and the bubble is 20 high, so an offset of 10 centres the
        // bubble on a position counted from the slider's top: 50 puts it at 60 to 80, around 70.
        m_tooltip->move(m_tooltip->x(), m_slider->m_lastY + 10);
        m_tooltip->show();
        resize(60, 170);
    });
    // sliderMoved carries only the value, so the position is kept here for the handler below.
    connect(m_slider, &CustomSlider::costomSliderMove, this, [this] { m_tooltipY = m_slider->m_lastY; });
    connect(m_slider, &QSlider::sliderMoved, this, [this](int n) {
        // At 0 and 100 the bubble stays where it was, so a drag that goes on past the slider's end
        // does not carry it along.
        if (0 < n && n < 100) {
            m_tooltip->move(m_tooltip->x(), m_tooltipY + 10);
        }
    });
    connect(m_slider, &CustomSlider::costomSliderRelease, this, [this] {
        m_tooltip->hide();
        resize(32, 170);
    });
    connect(m_slider, &QSlider::valueChanged, this, &RSliderWidget::sltVoiceValue);
    connect(m_button, &QPushButton::clicked, this, &RSliderWidget::sltBanSliding);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSliderHide, this, &QWidget::hide);
}

RSliderWidget::~RSliderWidget() = default;

void RSliderWidget::sltVoiceValue(int value)
{
    // Must come before setIconType, which takes the muted state from m_lastValue.
    m_lastValue = value;
    m_num->setText(QString::number(value));
    emit sigValueChanged(value);
    setIconType(m_iconType);
}

// Switches between 0 and the volume before muting. At 60 a click saves 60 and moves the slider to
// 0; the next click finds 0 and brings 60 back. A real change of the slider already emits through
// sltVoiceValue, so listeners hear the value twice and must accept repeats.
void RSliderWidget::sltBanSliding()
{
    if (m_lastValue != 0) {
        // Saved before the slider moves, because setValue(0) runs sltVoiceValue, which overwrites
        // m_lastValue with 0.
        m_savedValue = m_lastValue;
        m_slider->setValue(0);
        emit sigValueChanged(0);
    } else {
        m_slider->setValue(m_savedValue);
        emit sigValueChanged(m_savedValue);
    }
    setIconType(m_iconType);
}

void RSliderWidget::setIconType(int type)
{
    // Kept so that later value changes can refresh the icon without being told the kind again. A
    // type outside the enum, such as the initial 0, leaves the button without an icon.
    m_iconType = type;
    const bool muted = m_lastValue == 0;
    QString path;
    switch (type) {
    case Speaker:
        path = muted ? QStringLiteral(":/sound_closed.png") : QStringLiteral(":/sound.png");
        break;
    case Microphone:
        path = muted ? QStringLiteral(":/microphone_closed.png") : QStringLiteral(":/microphone.png");
        break;
    case SoundCapture:
        path = muted ? QStringLiteral(":/soundCatch_Closed.png") : QStringLiteral(":/soundCatch.png");
        break;
    default:
        break;
    }
    QIcon icon;
    if (!path.isEmpty()) {
        icon.addFile(path, QSize(), QIcon::Normal, QIcon::On);
    }
    m_button->setIcon(icon);
    m_button->setIconSize(QSize(25, 25));
}

void RSliderWidget::forceSliderValue(int value)
{
    // QSlider emits valueChanged only for a real change. With 50 stored, a request for 50 goes to
    // 49 and back, and listeners hear both. At 0 the detour is 1, because the slider would clamp
    // -1 to 0 and stay silent.
    if (value == m_lastValue) {
        m_slider->setValue(value <= 0 ? value + 1 : value - 1);
    }
    m_slider->setValue(value);
}

void RSliderWidget::setValue(int value)
{
    forceSliderValue(value);
    // Stored as given, whereas the slider clamps to its range, so callers should pass 0 to 100.
    m_lastValue = value;
}

void RSliderWidget::setLastValue(int value)
{
    // Changes the stored value alone: the slider, the number and the icon stay as they are and no
    // signal goes out.
    m_lastValue = value;
}

void RSliderWidget::updateValue(int value)
{
    // Fills in a value only while the slider stands at 0; with the slider at 30, a call with 80
    // does nothing.
    if (m_slider->value() != 0) {
        return;
    }
    m_slider->setValue(value);
    m_lastValue = value;
}

int RSliderWidget::value() const
{
    return m_lastValue;
}

void RSliderWidget::wheelEvent(QWheelEvent* event)
{
    const int a = m_lastValue;
    // One event moves the volume by 2 within 0 to 100, so 99 goes up to 100 and 1 goes down to 0.
    // At either end the value stays the same, and the detour below makes the slider report it
    // again.
    const int b = event->angleDelta().y() > 0 ? qMin(a + 2, 100) : qMax(a - 2, 0);
    if (b == a) {
        m_slider->setValue(b <= 0 ? b + 1 : b - 1);
    }
    m_slider->setValue(b);
    m_lastValue = b;
    QWidget::wheelEvent(event);
}

bool RSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Moving onto a child widget is no Leave for the popup, so its slider and button stay usable.
    // If the filter is also installed on another object, any event of that object hides the popup.
    if (watched != this || event->type() == QEvent::Leave) {
        hide();
    }
    return QWidget::eventFilter(watched, event);
}
