/*
 * Builds a fixed-size window of static text and pictures, all in the constructor; after that its
 * own buttons only minimise or close it. The base class supplies the frame and the window
 * decoration, child widgets sit at absolute places in that frame, and the style sheet gives them
 * their looks and images by object name.
 */
#include "home/RPotentialUserIntroduceWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The selectors match the object names set in the constructor, so renaming a widget there loses
// its colours or its picture without any error. The text holds a non-Latin font name, hence the
// fromUtf8() when it is applied.
const char* const kIntroduceStyle = R"(
QFrame#frame { background: rgba(27, 26, 44, 1); border-radius: 4px; }
QLabel#label { font-size: 16px; color: white; padding-left: 20px; border-top-left-radius: 4px;
    border-top-right-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 rgba(97, 18, 255, 0.15), stop:1 rgba(230, 8, 234, 0.15)); }
QPushButton#pushButton_min { border-image: url(:/panel_min.png); }
QPushButton#pushButton_close { border-image: url(:/panel_close.png); }
QPushButton#pushButton_min:hover, QPushButton#pushButton_close:hover { background: rgba(255, 255, 255, 0.06); }
QLabel#label_topText { font-size: 14px; color: white; }
QLabel#label_lv1, QLabel#label_lv2, QLabel#label_lv3, QLabel#label_lv4 { font-size: 14px;
    font-family: "微软雅黑"; color: white; }
QLabel#label_lv1Image { border-image: url(:/PotentialUser/ic_ka.png); }
QLabel#label_lv2Image { border-image: url(:/PotentialUser/ic_sq.png); }
QLabel#label_lv3Image { border-image: url(:/PotentialUser/ic_yq.png); }
QLabel#label_lv4Image { border-image: url(:/PotentialUser/ic_th.png); }
)";

// One tier's row: a text label and an empty label whose picture comes from the style sheet through
// imageName.
struct TierLine
{
    const char* textName;
    QRect textGeometry;
    QString text;
    const char* imageName;
    QRect imageGeometry;
};

} // namespace

RPotentialUserIntroduceWidget::RPotentialUserIntroduceWidget(QWidget* parent)
    : RPotentialUserWindow(parent)
{
    setObjectName(QStringLiteral("RPotentialUserIntroduce"));
    setWindowTitle(QStringLiteral("潜力用户列表"));
    setFixedSize(401, 292);
    setStyleSheet(QString::fromUtf8(kIntroduceStyle));

    QFrame* frame = addFrame();
    // The 401 by 292 window less the 2 px margin that addFrame() leaves on each side gives 397 by
    // 288.
    frame->setFixedSize(397, 288);
    decorate(frame);

    auto* title = new QLabel(QStringLiteral("介绍"), frame);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(0, 0, 397, 48);
    // The buttons are created after the title label, which spans the full width, so they lie above
    // it and get the clicks.
    auto* minimize = new QPushButton(frame);
    minimize->setObjectName(QStringLiteral("pushButton_min"));
    minimize->setGeometry(319, 12, 24, 24);
    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(359, 12, 24, 24);
    for (QPushButton* button : { minimize, close }) {
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(minimize, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QLabel(
        QStringLiteral("潜力用户列表是在平台首次进行消费的用户，根据首次消费金额的不同会有不同区间的区分。"), frame);
    top->setObjectName(QStringLiteral("label_topText"));
    top->setGeometry(34, 72, 329, 40);
    top->setWordWrap(true);

    const TierLine lines[] = {
        { "label_lv1", QRect(34, 132, 201, 16), QStringLiteral("首次消费0~100元，为可爱萌新"), "label_lv1Image",
            QRect(238, 130, 50, 18) },
        { "label_lv2", QRect(34, 160, 221, 16), QStringLiteral("首次消费101~500元，为帅气萌新"), "label_lv2Image",
            QRect(253, 159, 50, 18) },
        { "label_lv3", QRect(34, 188, 221, 16), QStringLiteral("首次消费501~1000元，为有钱萌新"), "label_lv3Image",
            QRect(261, 187, 50, 18) },
        { "label_lv4", QRect(34, 216, 201, 16), QStringLiteral("首次消费1001以上，为土豪萌新"), "label_lv4Image",
            QRect(243, 215, 50, 18) },
    };
    // Both rectangles are fixed and not measured from the text: the first line's label ends at 34
    // + 201 = 235 and its icon starts at 238. A longer wording needs its geometry changed too.
    for (const TierLine& line : lines) {
        auto* text = new QLabel(line.text, frame);
        text->setObjectName(QLatin1String(line.textName));
        text->setGeometry(line.textGeometry);
        auto* image = new QLabel(frame);
        image->setObjectName(QLatin1String(line.imageName));
        image->setGeometry(line.imageGeometry);
    }
}

RPotentialUserIntroduceWidget::~RPotentialUserIntroduceWidget() = default;
