/*
 * Builds one window that shows the program's shared widgets side by side, each in a captioned cell
 * with sample data. buildGallery prepares the resources and data tables, then lets the add
 * functions append their cells to one list, whose order becomes the order on screen. Widgets that
 * cover a parent or place themselves sit on a fixed-size stage, while message boxes and the
 * capture overlay are rendered into pictures. Pictures that are loaded by address are first
 * written to the image cache's own paths. All of it needs a running QApplication.
 */
#include "Gallery.h"

#include "live/panel/rLiveGradeButton.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/AccountItem.h"
#include "widgets/CaptureScreen.h"
#include "widgets/ControlWidget.h"
#include "widgets/CustomSlider.h"
#include "widgets/FlowLayout.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/GIFLabel.h"
#include "widgets/ImageLabel.h"
#include "widgets/ImageView.h"
#include "widgets/LabelToast.h"
#include "widgets/LabelToastAuto.h"
#include "widgets/MaskWidget.h"
#include "widgets/MoveWidget.h"
#include "widgets/MyMessageBox.h"
#include "widgets/MyTitleMessageBox.h"
#include "widgets/PopAnimation.h"
#include "widgets/QMyButton.h"
#include "widgets/QMyLabel.h"
#include "widgets/RAsynLabel.h"
#include "widgets/RAsynLabelManager.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RCuteType.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/RFunLevelIconDynamic.h"
#include "widgets/RGifLabel.h"
#include "widgets/RImageLabel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/RListView.h"
#include "widgets/RLiveIcon.h"
#include "widgets/RLiveNotifyBar.h"
#include "widgets/RLogoFrame.h"
#include "widgets/RMonLayer.h"
#include "widgets/RNewUserMedalWidget.h"
#include "widgets/RNewVersion.h"
#include "widgets/RPlatformLevelIcon.h"
#include "widgets/RRollLabel.h"
#include "widgets/RSexAndAgeWidget.h"
#include "widgets/RSliderWidget.h"
#include "widgets/RTitleBar.h"
#include "widgets/RTitleFollower.h"
#include "widgets/RToast.h"
#include "widgets/RUiFrameLessWidget.h"
#include "widgets/RWidgetListView.h"
#include "widgets/RoundedWidget.h"
#include "widgets/SexAndAgeBadge.h"
#include "widgets/WaterClicked.h"
#include "widgets/WidgetFlash.h"
#include "widgets/WidgetResources.h"
#include "widgets/clickedAnimation.h"
#include "widgets/rFlashButton.h"
#include "widgets/rGiftComboBox.h"
#include "widgets/rGiftTooltip.h"
#include "widgets/rProgressBar.h"
#include "widgets/rToastWidget.h"
#include "widgets/rWaitWidget.h"
#include "widgets/reportImageItem.h"
#include "widgets/rrLineEdit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace gallery {

namespace {

// The height is not fixed with it: buildGallery asks the flow layout how tall the cells get when
// wrapped at this width.
const int kWindowWidth = 1500;

// A captioned cell holding one widget.
class Cell : public QFrame
{
public:
    // The content arrives without a parent and belongs to the cell from here on, so callers make
    // it with new and don't delete it.
    Cell(const QString& caption, QWidget* content, QWidget* parent)
        : QFrame(parent)
    {
        // The object names tie the cell and its caption to the style rules in buildGallery and
        // have to change together with them.
        setObjectName(QStringLiteral("galleryCell"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 8);
        layout->setSpacing(6);
        auto* title = new QLabel(caption, this);
        title->setObjectName(QStringLiteral("galleryCaption"));
        layout->addWidget(title);
        content->setParent(this);
        // The alignment keeps the content at its own size; without it the layout would stretch it
        // over the cell's width.
        layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
    }
};

// A fixed-size stage on which a widget is placed by geometry (for widgets that
// cover their parent or place themselves).
QWidget* stage(int w, int h, const QString& colour = QStringLiteral("#2b2e3a"))
{
    // Has no parent yet: widgets are placed on it first, and the Cell that receives it becomes its
    // owner.
    auto* area = new QWidget;
    area->setFixedSize(w, h);
    area->setObjectName(QStringLiteral("galleryStage"));
    // The selector names the stage alone, so the background doesn't cascade into the widgets
    // placed on it.
    area->setStyleSheet(QStringLiteral("#galleryStage{background:%1;}").arg(colour));
    area->setAttribute(Qt::WA_StyledBackground);
    return area;
}

// The look of a window that is a top-level of its own (a dialog), as a picture.
QLabel* snapshot(QWidget* window)
{
    // The window isn't shown, so its style sheet and layout may not have been applied yet. Both
    // are done by hand before its size is read and it is drawn.
    window->ensurePolished();
    if (window->layout()) {
        window->layout()->activate();
    }
    QPixmap pixmap(window->size());
    pixmap.fill(Qt::transparent);
    // DrawChildren alone leaves out the window's default background, so parts that the window
    // doesn't paint itself, such as the area outside rounded corners, stay transparent.
    window->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

// Needs no file: the gradient runs from corner to corner, which makes scaling, cropping and
// turning easy to see.
QPixmap samplePicture(int w, int h)
{
    QPixmap pixmap(w, h);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor(93, 62, 255));
    gradient.setColorAt(1, QColor(255, 76, 136));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Peltra"));
    return pixmap;
}

// The boxes live on the stack and are never executed, so nothing blocks. Each cell holds only a
// snapshot, which stays valid when the box is destroyed at the end of the function.
void addMessageBoxes(QWidget* parent, QList<QWidget*>& cells)
{
    MyMessageBox info(nullptr, QStringLiteral("提示"), QStringLiteral("网络异常，建议稍后重试"), QString(), QString(),
        QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    cells << new Cell(QStringLiteral("MyMessageBox::showMessage"), snapshot(&info), parent);
    MyMessageBox question(nullptr, QStringLiteral("确认"), QStringLiteral("确定要结束本场直播吗？"), QString(),
        QString(), QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    cells << new Cell(QStringLiteral("MyMessageBox::execMessage"), snapshot(&question), parent);
    MyMessageBox link(nullptr, QStringLiteral("提示"),
        MyMessageBox::formatText(QStringLiteral("账号异常，请[联系客服]处理")), QString(), QString(),
        QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    cells << new Cell(QStringLiteral("MyMessageBox (customer-service link)"), snapshot(&link), parent);
    MyTitleMessageBox titled(nullptr, QStringLiteral("提示"),
        QStringLiteral("直播间警告\n请遵守《文明公约》，文明直播"), QString(), QString(), QDialogButtonBox::Ok,
        QDialogButtonBox::NoButton);
    cells << new Cell(QStringLiteral("MyTitleMessageBox"), snapshot(&titled), parent);
}

void addToastsAndCovers(QWidget* parent, QList<QWidget*>& cells)
{
    auto* toastStage = stage(300, 90);
    auto* toast = new RToast(toastStage);
    // 60 * 60 * 1000 is 3,600,000, an hour in milliseconds, so the toast stays up while the
    // gallery is looked through.
    toast->showToast(QStringLiteral("礼物发送成功"), 60 * 60 * 1000);
    cells << new Cell(QStringLiteral("RToast"), toastStage, parent);

    auto* labelToast = new LabelToast;
    labelToast->setFixedSize(160, 30);
    labelToast->setStyleSheet(QStringLiteral("color:white;background:rgba(0,0,0,150);border-radius:6px;"));
    labelToast->setText(QStringLiteral("已复制到剪贴板"));
    cells << new Cell(QStringLiteral("LabelToast"), labelToast, parent);

    auto* autoStage = stage(240, 40);
    auto* autoToast = new LabelToastAuto(autoStage);
    autoToast->setLabelStyleSheet(
        QStringLiteral("color:white;background:rgba(0,0,0,160);border-radius:4px;padding:4px 10px;"));
    autoToast->setMargin(10);
    autoToast->move(0, 4);
    // The text goes straight into the inner label. findChild without a name returns a QLabel below
    // the toast, or null if there is none, so the toast must have made its label by now.
    autoToast->findChild<QLabel*>()->setText(QStringLiteral("宽度随文字变化"));
    // The width is the text's width in the label's own font plus 26 px: 10 px of padding on each
    // side from the style sheet and 6 px over. A text of 98 px gives 124.
    autoToast->setFixedWidth(
        QFontMetrics(autoToast->findChild<QLabel*>()->font()).horizontalAdvance(QStringLiteral("宽度随文字变化")) + 26);
    cells << new Cell(QStringLiteral("LabelToastAuto"), autoStage, parent);

    auto* bubble = new rToastWidget;
    // The inner label is found by its object name, so this name has to stay in step with the one
    // the widget gives it.
    bubble->findChild<QLabel*>(QStringLiteral("label"))->setText(QStringLiteral("关注成功\n稍后可在好友列表查看"));
    bubble->setFixedSize(260, 110);
    bubble->setVisible(true);
    cells << new Cell(QStringLiteral("rToastWidget"), bubble, parent);

    auto* maskStage = stage(200, 110, QStringLiteral("#4d6bfe"));
    auto* maskText = new QLabel(QStringLiteral("投票窗口"), maskStage);
    maskText->setStyleSheet(QStringLiteral("color:white;font-size:18px;"));
    maskText->move(60, 40);
    auto* mask = new MaskWidget;
    mask->setMaskParent(maskStage);
    mask->show();
    cells << new Cell(QStringLiteral("MaskWidget"), maskStage, parent);

    auto* layerStage = stage(200, 110, QStringLiteral("#4d6bfe"));
    auto* layer = new RMonLayer(layerStage);
    // Leaves 10 px of the stage free on every side: 10 + 180 + 10 is 200, and 10 + 90 + 10 is 110.
    layer->setGeometry(10, 10, 180, 90);
    cells << new Cell(QStringLiteral("RMonLayer"), layerStage, parent);

    auto* waitStage = stage(352, 300);
    auto* wait = new rWaitWidget(waitStage);
    // The widget is taller than its stage, which clips it. Moved up by 95, half of 490 - 300, it
    // shows its middle part, from 95 to 395.
    wait->setGeometry(0, -95, 352, 490);
    // A QMovie stands still until it is started. The label named "image" has to exist and hold its
    // movie already.
    wait->findChild<QLabel*>(QStringLiteral("image"))->movie()->start();
    wait->show();
    cells << new Cell(QStringLiteral("rWaitWidget"), waitStage, parent);

    auto* bar = new RLiveNotifyBar;
    bar->setFixedWidth(360);
    cells << new Cell(QStringLiteral("RLiveNotifyBar"), bar, parent);
}

// MoveWidget gets a stage with room around it to be dragged in; the others go straight into their
// cells at a fixed size.
void addWindowBases(QWidget* parent, QList<QWidget*>& cells)
{
    auto* moveStage = stage(220, 90);
    auto* mover = new MoveWidget(moveStage);
    mover->setGeometry(20, 15, 180, 60);
    mover->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:6px;"));
    // A QWidget subclass paints a style sheet background only with this attribute, unless its own
    // paintEvent draws it.
    mover->setAttribute(Qt::WA_StyledBackground);
    auto* moverText = new QLabel(QStringLiteral("拖动我"), mover);
    moverText->move(65, 20);
    cells << new Cell(QStringLiteral("MoveWidget"), moveStage, parent);

    auto* follower = new RTitleFollower;
    follower->setFixedSize(220, 30);
    follower->setStyleSheet(QStringLiteral("background:#5D3EFF;"));
    cells << new Cell(QStringLiteral("RTitleFollower"), follower, parent);

    auto* titleBar = new RTitleBar;
    titleBar->setFixedSize(306, 32);
    // The selectors name the classes, so the bar's dark background doesn't spread to its buttons,
    // which get a lighter one.
    titleBar->setStyleSheet(
        QStringLiteral("RTitleBar{background:#1b1a2c;} QPushButton{background:#3a3d4a;border-radius:4px;}"));
    cells << new Cell(QStringLiteral("RTitleBar"), titleBar, parent);

    auto* rounded = new RoundedWidget;
    rounded->setFixedSize(140, 140);
    // The picture is 4:3, the target square. A 110 px square turned by 6 degrees spans about 121
    // px, so the 140 px widget still holds its corners.
    rounded->setPixmap(samplePicture(200, 150), QSize(110, 110));
    rounded->setRotation(-6);
    cells << new Cell(QStringLiteral("RoundedWidget"), rounded, parent);

    auto* resizable = new RUiFrameLessWidget;
    resizable->setFixedSize(200, 80);
    resizable->setStyleSheet(QStringLiteral("RUiFrameLessWidget{background:#EBF1FA;border:1px dashed #5D3EFF;}"));
    cells << new Cell(QStringLiteral("RUiFrameLessWidget"), resizable, parent);
}

// The capture overlay with a drawn selection, scaled down.
QLabel* captureSnapshot()
{
    CaptureScreen capture;
    capture.resize(800, 500);
    // Hands the event straight to the overlay and returns once it is handled. The selection is
    // therefore complete before the render below, without a shown window or a real mouse.
    auto send = [&capture](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, capture.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&capture, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(250, 120), Qt::LeftButton, Qt::LeftButton);
    // A move names no button of its own and carries the held one in buttons; the release does the
    // reverse. The drag from (250, 120) to (560, 330) spans 310 x 210.
    send(QEvent::MouseMove, QPoint(560, 330), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(560, 330), Qt::LeftButton, Qt::NoButton);
    QPixmap pixmap(capture.size());
    // This colour shows wherever the overlay leaves pixels unpainted or paints them half
    // transparent.
    pixmap.fill(QColor(60, 70, 90));
    capture.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    auto* label = new QLabel;
    // 800 x 500 and 320 x 200 have the same shape, so everything shrinks to 0.4 and the selection
    // to about 124 x 84.
    label->setPixmap(pixmap.scaled(320, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}

// Only the capture overlay goes in as a picture; the other cells hold live widgets.
// reportImageItem and RNewVersion appear in two states each, for comparison.
void addCaptureAndLogin(QWidget* parent, QList<QWidget*>& cells)
{
    cells << new Cell(QStringLiteral("CaptureScreen"), captureSnapshot(), parent);

    auto* control = new ControlWidget;
    control->setAutoFillBackground(true);
    cells << new Cell(QStringLiteral("ControlWidget"), control, parent);

    auto* thumbs = new QWidget;
    auto* row = new QHBoxLayout(thumbs);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new reportImageItem);
    auto* filled = new reportImageItem;
    filled->setImage(samplePicture(96, 96));
    row->addWidget(filled);
    cells << new Cell(QStringLiteral("reportImageItem"), thumbs, parent);

    auto* account = new AccountItem;
    account->setAccount(0, QStringLiteral("anchor_10086"));
    account->setFixedWidth(220);
    account->setStyleSheet(QStringLiteral("AccountItem{background:#FFFFFF;}"));
    account->setAttribute(Qt::WA_StyledBackground);
    cells << new Cell(QStringLiteral("AccountItem"), account, parent);

    auto* version = new RNewVersion;
    version->setUpdateText(QStringLiteral("1. 新增连麦美颜\n2. 修复了若干问题"));
    version->setFixedSize(260, 295);
    cells << new Cell(QStringLiteral("RNewVersion"), version, parent);

    auto* forced = new RNewVersion;
    forced->setUpdateText(QStringLiteral("本次为强制更新"));
    forced->setFixedSize(260, 295);
    forced->setForceUpdate();
    cells << new Cell(QStringLiteral("RNewVersion (forced)"), forced, parent);
}

// Puts a picture into the image cache under a made-up address, so that the
// labels that load by address show it without a server.
QString cachedPicture(const QString& address, const QString& id, const QPixmap& picture)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    QString full = address;
    // Rewrites full in place. The path below is worked out from the id and this full address, so a
    // label has to be loaded with the same id and address to find the picture.
    rUserImageInfoManager::getFullImageUrl(full);
    const QString path = images->getLogoFilePath(id, full);
    // QPixmap::save doesn't create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    picture.save(path, "PNG");
    return path;
}

// Each cached picture is written before its label is told to load it; in the other order the label
// would find no file at that moment.
void addLabelsByAddress(QWidget* parent, QList<QWidget*>& cells)
{
    const QPixmap sample = samplePicture(120, 120);
    // The empty id matches the one passed to loadImage for the two labels below.
    cachedPicture(QStringLiteral("gallery/sample.png"), QString(), sample);
    auto* round = new RImageLabel;
    round->resize(60, 60);
    round->setFixedSize(60, 60);
    round->loadImage(QStringLiteral("gallery/sample.png"), QString());
    cells << new Cell(QStringLiteral("RImageLabel"), round, parent);

    auto* normal = new RImageLabelNormal;
    normal->setFixedSize(120, 60);
    normal->loadImage(QStringLiteral("gallery/sample.png"), QString(), Qt::KeepAspectRatio);
    cells << new Cell(QStringLiteral("RImageLabelNormal"), normal, parent);

    QFile gifFile(QStringLiteral(":/login_error.gif"));
    // If the resource can't be opened, nothing is cached, and the label below is made all the
    // same.
    if (gifFile.open(QIODevice::ReadOnly)) {
        QString thumbnail = QStringLiteral("gallery/face.gif");
        rUserImageInfoManager::getFullImageUrl(thumbnail);
        // Appended after the address is made full, because the path is worked out from the whole
        // text, suffix included. loadUserLogo gets only the short address, so it has to arrive at
        // this same text by itself.
        thumbnail += QStringLiteral("?imageMogr2/thumbnail/!100x100r");
        const QString path = rUserImageInfoManager::getInstance()->getLogoFilePath(QStringLiteral("10001"), thumbnail);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly)) {
            // The bytes are copied as they are; going through a QPixmap, as cachedPicture does,
            // would keep only a single frame of the animation.
            out.write(gifFile.readAll());
        }
    }
    auto* face = new RImageLabelGif;
    face->setFixedSize(48, 48);
    face->setStyleSheet(QStringLiteral("background:#1b1a2c;"));
    face->loadUserLogo(QStringLiteral("gallery/face.gif"), QStringLiteral("10001"));
    cells << new Cell(QStringLiteral("RImageLabelGif"), face, parent);

    // Static, so the sender outlives this function. The label's connection ends by itself when the
    // label is destroyed.
    static RAsynLabelManager manager;
    auto* delivered = new RAsynLabel;
    delivered->setFixedSize(60, 60);
    delivered->setScaled(true);
    QObject::connect(
        &manager, &RAsynLabelManager::sigSetPixmap, delivered, &RAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    // The signal carries both the label it is meant for and the path of the picture. The label
    // lives in the emitting thread, so its slot has run when the emit returns.
    emit manager.sigSetPixmap(delivered, cachedPicture(QStringLiteral("gallery/delivered.png"), QString(), sample));
    cells << new Cell(QStringLiteral("RAsynLabel"), delivered, parent);

    // The address is registered for this user before the path is asked for, and both calls name
    // the same kind of image.
    rUserImageInfoManager::getInstance()->setImageUrl(
        QStringLiteral("10002"), QStringLiteral("gallery/head.png"), LoadHeadImage);
    const QString head = rUserImageInfoManager::getInstance()->getImagePath(QStringLiteral("10002"), LoadHeadImage);
    QDir().mkpath(QFileInfo(head).absolutePath());
    // Reads a JPEG resource and stores it as PNG: the format comes from the second argument, not
    // from the ending of the path.
    QPixmap(QStringLiteral(":/default.jpg")).save(head, "PNG");
    auto* logo = new RLogoFrame;
    logo->setUserLogo(QStringLiteral("10002"), QString(), QString());
    auto* logoHolder = new QWidget;
    logoHolder->setFixedSize(24, 24);
    logo->setParent(logoHolder);
    // Comes after setParent, which puts a widget at (0, 0) of its new parent. The cell lays out
    // the holder only, so the logo keeps this place inside it.
    logo->move(3, 3);
    cells << new Cell(QStringLiteral("RLogoFrame"), logoHolder, parent);

    auto* grade = new rLiveGradeButton;
    grade->setProgress(50, 200);
    grade->expand();
    cells << new Cell(QStringLiteral("rLiveGradeButton"), grade, parent);
}

void addPictures(QWidget* parent, QList<QWidget*>& cells)
{
    auto* hand = new ImageLabel;
    hand->setFixedSize(60, 60);
    hand->setImagePath(QStringLiteral(":/Activity/Activity/icon_sz2.png"));
    hand->setAngle(350);
    cells << new Cell(QStringLiteral("ImageLabel"), hand, parent);

    auto* roundTop = new RGifLabel;
    roundTop->setFixedSize(120, 80);
    roundTop->setScaledContents(true);
    roundTop->setPixmap(samplePicture(120, 80));
    roundTop->setPlayOptions(true, 12);
    cells << new Cell(QStringLiteral("RGifLabel"), roundTop, parent);

    auto* gif = new GIFLabel;
    gif->setFixedSize(64, 64);
    gif->setBackgroundColor(QColor(27, 26, 44));
    gif->setBorderWidth(4);
    gif->setImage(QStringLiteral(":/login_error.gif"));
    cells << new Cell(QStringLiteral("GIFLabel"), gif, parent);

    // Sends a still picture through the class that plays the animation above; background and
    // border keep their defaults.
    auto* still = new GIFLabel;
    still->setFixedSize(64, 64);
    still->setImage(QStringLiteral(":/default.jpg"));
    cells << new Cell(QStringLiteral("GIFLabel (still)"), still, parent);

    auto* hover = new QMyLabel;
    hover->setFixedSize(90, 40);
    hover->setHoverBorder(1);
    hover->setText(QStringLiteral("悬停高亮"));
    hover->setStyleSheet(QStringLiteral("color:white;border-radius:1px;border:1px solid rgba(255,255,255,0.5);"));
    cells << new Cell(QStringLiteral("QMyLabel"), hover, parent);

    auto* view = new ImageView;
    view->setFixedSize(180, 110);
    // The picture is 2:1 and the view about 1.6:1, so the cell shows how the view treats a picture
    // of another shape. Fitted to the width it would be 180 x 90, with 20 px of height left.
    view->setImage(samplePicture(360, 180).toImage());
    cells << new Cell(QStringLiteral("ImageView"), view, parent);
}

// A small local animation: a heart that beats, as picture frames in a folder.
QString beatingHeart()
{
    // Static, so the frames stay on disk while the animations read them; the folder is removed
    // when the program ends normally. A second call writes the same six files again.
    static QTemporaryDir folder;
    for (int i = 0; i < 6; ++i) {
        QImage frame(64, 64, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        // Grows for three steps and shrinks again: 1.00, 1.08, 1.16, 1.24, 1.16, 1.08. Frame 5
        // leads back to frame 0 by the same step, so the loop doesn't jump.
        const qreal grow = 1.0 + 0.08 * (i < 3 ? i : 6 - i);
        // Moved first and scaled second, so the heart grows around (32, 34). Its tip lies 18 below
        // that and reaches 34 + 18 * 1.24, about 56, at the largest, still within the 64 px.
        painter.translate(32, 34);
        painter.scale(grow, grow);
        QPainterPath heart;
        heart.moveTo(0, 18);
        // The left half runs from the tip up to the notch at (0, -10). The next curve is its
        // mirror image and runs back to the tip, which closes the outline.
        heart.cubicTo(-30, -2, -16, -26, 0, -10);
        heart.cubicTo(16, -26, 30, -2, 0, 18);
        painter.fillPath(heart, QColor(255, 76, 136));
        // Finishes the drawing before save reads the image.
        painter.end();
        frame.save(folder.path() + QStringLiteral("/%1.png").arg(i));
    }
    return folder.path();
}

// Both flash widgets read the same heart frames from the temporary folder. clickedAnimation gets
// only its place on a stage and no start call.
void addAnimations(QWidget* parent, QList<QWidget*>& cells)
{
    const QString heart = beatingHeart();
    auto* flash = new WidgetFlash;
    flash->setFixedSize(64, 64);
    flash->playLocalFlash(QStringLiteral("heart"), heart, 1.0f, 0);
    cells << new Cell(QStringLiteral("WidgetFlash"), flash, parent);

    auto* flashButton = new rFlashButton;
    flashButton->setText(QStringLiteral("  连线中"));
    flashButton->setStyleSheet(QStringLiteral("border-radius:12px;background:#5D3EFF;color:white;"));
    flashButton->playLocalFlash(QStringLiteral("heart"), heart);
    cells << new Cell(QStringLiteral("rFlashButton"), flashButton, parent);

    auto* popStage = stage(280, 170);
    auto* pop = new PopAnimation(popStage);
    pop->setAnimationSize(QSize(280, 170));
    pop->setTargetWidget(8);
    pop->start();
    pop->show();
    cells << new Cell(QStringLiteral("PopAnimation"), popStage, parent);

    auto* tapStage = stage(280, 130);
    auto* tap = new clickedAnimation(tapStage);
    tap->setGeometry(0, 0, 280, 130);
    cells << new Cell(QStringLiteral("clickedAnimation"), tapStage, parent);

    auto* rippleStage = stage(100, 100);
    auto* ripple = new WaterClicked(rippleStage);
    ripple->setColor(QColor(255, 255, 255, 90));
    // The middle of the stage, with equal room on all four sides. Colour and centre are set before
    // the ripple starts.
    ripple->setCenter(QPoint(50, 50));
    ripple->startRipple();
    cells << new Cell(QStringLiteral("WaterClicked"), rippleStage, parent);

    auto* roll = new RRollLabel;
    roll->setFixedSize(120, 24);
    roll->setStyleSheet(QStringLiteral("color:white;"));
    // Fourteen full-width characters need more than the label's 120 px from a font size of 9 px
    // up, so there is something to roll.
    roll->setText(QStringLiteral("超长的礼物名称会向左滚动显示"));
    cells << new Cell(QStringLiteral("RRollLabel"), roll, parent);
}

void addLists(QWidget* parent, QList<QWidget*>& cells)
{
    auto* tags = new QWidget;
    tags->setFixedWidth(260);
    auto* flow = new FlowLayout(tags, 0, 6, 8);
    for (const QString& text : { QStringLiteral("唱歌"), QStringLiteral("跳舞"), QStringLiteral("聊天交友"),
             QStringLiteral("游戏"), QStringLiteral("户外旅行"), QStringLiteral("美食"), QStringLiteral("二次元") }) {
        auto* tag = new QLabel(text);
        tag->setStyleSheet(QStringLiteral("color:white;background:#5D3EFF;border-radius:10px;padding:2px 10px;"));
        // Applies the style sheet now, so the label's size hint includes the padding, 10 px on
        // each side and 2 px above and below. The height worked out after the loop depends on it.
        tag->ensurePolished();
        flow->addWidget(tag);
    }
    // Row adjustment moves every item down by the vertical spacing.
    tags->setFixedHeight(flow->heightForWidth(260) + flow->verticalSpacing());
    cells << new Cell(QStringLiteral("FlowLayout"), tags, parent);

    auto* list = new RWidgetListView;
    list->setFixedSize(240, 120);
    for (int i = 1; i <= 8; ++i) {
        auto* line = new QLabel(QStringLiteral("观众%1 进入了直播间").arg(i));
        line->setStyleSheet(QStringLiteral("color:white;"));
        list->addWidget(line);
    }
    cells << new Cell(QStringLiteral("RWidgetListView"), list, parent);

    auto* listView = new RListView;
    listView->setFixedSize(160, 90);
    // A view doesn't own its model; with the view as parent, the model is deleted along with it.
    listView->setModel(new QStringListModel(
        { QStringLiteral("好友"), QStringLiteral("亲密好友"), QStringLiteral("陌生人") }, listView));
    cells << new Cell(QStringLiteral("RListView"), listView, parent);

    auto* combo = new rGiftComboBox;
    combo->addItems({ QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("66"), QStringLiteral("520") });
    combo->setFixedWidth(100);
    cells << new Cell(QStringLiteral("rGiftComboBox"), combo, parent);

    auto* button = new QMyButton;
    button->setText(QStringLiteral("更多"));
    button->applyDefaultStyle();
    button->setFixedSize(80, 28);
    cells << new Cell(QStringLiteral("QMyButton"), button, parent);

    auto* edit = new rrLineEdit;
    edit->setFixedWidth(180);
    edit->setPlaceholderText(QStringLiteral("输入账号"));
    edit->setCompleterList({ QStringLiteral("anchor01"), QStringLiteral("anchor02") });
    cells << new Cell(QStringLiteral("rrLineEdit"), edit, parent);
}

// Rows painted as the list delegates paint them.
class PaintedFunLevels : public QWidget
{
public:
    PaintedFunLevels() { setFixedSize(260, 60); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int levels[2][3] = { { 3, 28, 66 }, { 95, 130, 170 } };
        for (int row = 0; row < 2; ++row) {
            int x = 0;
            // The rows begin at 12 and at 12 + 30 = 42, within the widget's height of 60.
            int y = 12 + row * 30;
            for (int level : levels[row]) {
                drawFunLevelBadge(&painter, x, y, level, true);
                // Adds only the gap between badges. A badge's own width isn't added here, so the
                // spacing relies on drawFunLevelBadge moving x on.
                x += 6;
            }
        }
    }
};

// Relies on buildGallery having loaded the fun level and gift tables before.
void addBadges(QWidget* parent, QList<QWidget*>& cells)
{
    auto* funLevels = new QWidget;
    auto* funRow = new QHBoxLayout(funLevels);
    funRow->setContentsMargins(0, 0, 0, 0);
    for (int level : { 5, 36, 88, 150 }) {
        auto* badge = new RFunLevelIcon;
        badge->setLevel(level);
        funRow->addWidget(badge);
    }
    auto* small = new RFunLevelIcon;
    small->setLevel(120);
    small->setSmallMode();
    funRow->addWidget(small);
    auto* dynamic = new RFunLevelIconDynamic;
    // Same level and mode as the badge before it, so the two classes can be compared side by side.
    dynamic->setLevel(120);
    dynamic->setSmallMode();
    funRow->addWidget(dynamic);
    cells << new Cell(QStringLiteral("RFunLevelIcon"), funLevels, parent);
    cells << new Cell(QStringLiteral("drawFunLevelBadge"), new PaintedFunLevels, parent);

    auto* tips = new QWidget;
    auto* tipRow = new QHBoxLayout(tips);
    tipRow->setContentsMargins(0, 0, 0, 0);
    const QVector<RGiftInfo> gifts = RGiftListMgr::getInstance()->getGiftList();
    int shown = 0;
    for (const RGiftInfo& gift : gifts) {
        // Shows the first gift, and the second unless its price is 0. Prices 0 and 10 give two
        // tips, 10 and 0 only one: the loop ends there and doesn't look for a later gift with a
        // price. An empty list leaves the cell without tips.
        if (shown == 2 || (shown == 1 && gift.price == 0)) {
            break;
        }
        auto* tip = new rGiftTooltip;
        tip->setGiftId(gift.giftId);
        tipRow->addWidget(tip);
        ++shown;
    }
    cells << new Cell(QStringLiteral("rGiftTooltip"), tips, parent);

    auto* charm = new RCharmLevel;
    charm->setLevel(12);
    cells << new Cell(QStringLiteral("RCharmLevel"), charm, parent);

    auto* platform = new RPlatformLevelIcon;
    platform->setLevel(17);
    cells << new Cell(QStringLiteral("RPlatformLevelIcon"), platform, parent);

    auto* medals = new QWidget;
    auto* row = new QHBoxLayout(medals);
    row->setContentsMargins(0, 0, 0, 0);
    // One widget for each kind of level: each of the three gets just one of the setters.
    auto* charmMedal = new RNewUserMedalWidget;
    charmMedal->setCharmLevel(12);
    auto* funMedal = new RNewUserMedalWidget;
    funMedal->setFunLevel(66);
    auto* platformMedal = new RNewUserMedalWidget;
    platformMedal->setPlatformLevel(22);
    row->addWidget(charmMedal);
    row->addWidget(funMedal);
    row->addWidget(platformMedal);
    cells << new Cell(QStringLiteral("RNewUserMedalWidget"), medals, parent);

    auto* live = new RLiveIcon;
    live->setLevel(8);
    cells << new Cell(QStringLiteral("RLiveIcon"), live, parent);
}

// The painter form of the gender tag, as item delegates draw it.
class PaintedTags : public QWidget
{
public:
    PaintedTags() { setFixedSize(120, 24); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        int x = 4;
        int y = 8;
        // Moves x on by what the call returns plus a gap of 8 px, to where the second tag begins.
        // The age comes before the sex here, the other way round from setSexAndAge.
        x += drawSexAndAgeBadge(&painter, &x, &y, 24, 1) + 8;
        drawSexAndAgeBadge(&painter, &x, &y, 19, 2);
    }
};

// Shows the same two samples as widgets and as painted tags, sex 1 aged 24 and sex 2 aged 19, so
// both forms can be compared.
void addIdentity(QWidget* parent, QList<QWidget*>& cells)
{
    auto* tags = new QWidget;
    auto* row = new QHBoxLayout(tags);
    row->setContentsMargins(0, 0, 0, 0);
    auto* man = new RSexAndAgeWidget;
    man->setSexAndAge(1, 24);
    auto* woman = new RSexAndAgeWidget;
    woman->setSexAndAge(2, 19);
    row->addWidget(man);
    row->addWidget(woman);
    cells << new Cell(QStringLiteral("RSexAndAgeWidget"), tags, parent);
    cells << new Cell(QStringLiteral("drawSexAndAgeBadge"), new PaintedTags, parent);

    auto* cute = new RCuteType;
    cute->setCuteId(QStringLiteral("8888"));
    auto* cuteBox = new QLabel(QStringLiteral("(hidden: no icon source)"));
    cuteBox->setStyleSheet(QStringLiteral("color:#9aa0b4;"));
    cells << new Cell(QStringLiteral("RCuteType"), cuteBox, parent);
    // Gives the widget an owner: the cell's content is the label, and the widget is deleted along
    // with it.
    cute->setParent(cuteBox);
}

void addSliders(QWidget* parent, QList<QWidget*>& cells)
{
    auto* popups = new QWidget;
    auto* row = new QHBoxLayout(popups);
    row->setContentsMargins(0, 0, 0, 0);
    const int types[] = { RSliderWidget::Speaker, RSliderWidget::Microphone, RSliderWidget::SoundCapture };
    // Pairs with types by index: the speaker gets 60, the microphone 0 and the sound capture 35.
    // Both arrays need the three entries that the loop runs over.
    const int volumes[] = { 60, 0, 35 };
    for (int i = 0; i < 3; ++i) {
        auto* popup = new RSliderWidget;
        popup->setValue(volumes[i]);
        popup->setIconType(types[i]);
        // The popup hides itself on Leave; keep it standing in the gallery.
        popup->removeEventFilter(popup);
        // The layout makes the popup an ordinary child of the row, so it doesn't open as a window
        // of its own.
        row->addWidget(popup);
    }
    cells << new Cell(QStringLiteral("RSliderWidget"), popups, parent);

    auto* slider = new CustomSlider;
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(40);
    slider->setFixedWidth(180);
    cells << new Cell(QStringLiteral("CustomSlider"), slider, parent);

    auto* bars = new QWidget;
    auto* column = new QVBoxLayout(bars);
    column->setContentsMargins(0, 0, 0, 0);
    // Both ends of the range and two values between. 4 of 100 on a bar 200 px wide is 8 px, less
    // than its height of 14, so a very short fill can be checked too.
    for (int value : { 0, 4, 55, 100 }) {
        auto* bar = new rProgressBar;
        bar->setRange(0, 100);
        bar->setValue(value);
        bar->setFixedSize(200, 14);
        column->addWidget(bar);
    }
    cells << new Cell(QStringLiteral("rProgressBar"), bars, parent);
}

} // namespace

// Returns the window hidden and without a parent, so the caller shows and owns it. worldFolder is
// the folder that holds dataTable; a closing slash on it does no harm.
QWidget* buildGallery(const QString& worldFolder)
{
    // Runs before any cell is made, as cells read pictures such as :/default.jpg from the
    // resources.
    peltra::initWidgetResources();
    const QString tables = worldFolder + QStringLiteral("/dataTable/");
    // The managers are shared single instances, so widgets can look up these tables without being
    // handed them. They have to be filled before addBadges asks for the gift list.
    RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json"));
    RGiftListMgr::getInstance()->loadGiftListTable(tables + QStringLiteral("GiftList.json"));
    RFlashConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("FlashConfig.json"));
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("gallery"));
    window->setWindowTitle(QStringLiteral("Peltra common widgets"));
    // The rules go by object name, so they colour the window, the cells and the captions and leave
    // the look of the widgets on show alone.
    window->setStyleSheet(QStringLiteral("#gallery{background:#3a3d4a;}"
                                         "#galleryCell{background:#30323e;border-radius:6px;}"
                                         "#galleryCaption{color:#c8cbe0;font-size:12px;}"));
    auto* layout = new FlowLayout(window, 12, 10, 10);
    // With row adjustment off, heightForWidth is used as it is below; the tags in addLists leave
    // it at its default and add one vertical spacing.
    layout->setRowAdjust(false);
    // The window's size is set below; the layout puts no limits on it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    // Owns nothing, as the window is already the parent of the cells; it only keeps the order in
    // which they are laid out.
    QList<QWidget*> cells;
    addMessageBoxes(window, cells);
    addToastsAndCovers(window, cells);
    addWindowBases(window, cells);
    addCaptureAndLogin(window, cells);
    addPictures(window, cells);
    addLabelsByAddress(window, cells);
    addAnimations(window, cells);
    addLists(window, cells);
    addBadges(window, cells);
    addIdentity(window, cells);
    addSliders(window, cells);
    for (QWidget* cell : cells) {
        layout->addWidget(cell);
    }
    // The height depends on how the cells wrap, so it is asked for only after all of them are in
    // the layout.
    window->resize(kWindowWidth, layout->heightForWidth(kWindowWidth));
    return window;
}

} // namespace gallery
