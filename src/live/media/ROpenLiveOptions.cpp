/*
 * Runs the form in which a streamer sets title, place, camera, kind of live and picture quality.
 * initLocation() loads the place lists, waits for the whitelist answer, fills the form from the
 * current encoder configuration and shows it. Choosing a kind refills the resolution box, and a
 * resolution sets the recommended frame rate and bitrate. A place comes from two popup lists or an
 * IP lookup and is written to fields of the RLiveMgr singleton. The start button is enabled when a
 * place is set while the camera box is not on its entry 0.
 */
#include "live/media/ROpenLiveOptions.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/VideoResolutionPresets.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/MyCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The key of the system setting that titleLocked() reads.
constexpr int kTitleLockDefine = 35;

// Watches a widget while an answer is on its way: whether it was hidden on
// purpose meanwhile (hidden itself, not with its window).
class HideWatch : public QObject
{
public:
    // The watched widget is the parent, so the watch dies with it at the latest. Whoever keeps a
    // pointer to the watch must expect that.
    explicit HideWatch(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    bool hidden() const { return m_hidden; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The flag sticks: showing the widget again does not undo an earlier hide.
        m_hidden = m_hidden || event->type() == QEvent::HideToParent;
        // The event is just observed and goes on to the widget.
        return false;
    }

private:
    bool m_hidden = false;
};

QFrame* choiceFrame(const QString& name, QWidget* parent, const QRect& geometry, const QString& layoutName,
    QRadioButton* first, QRadioButton* second)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* button : { first, second }) {
        // Radio buttons exclude each other among siblings. A frame for each pair keeps the choice
        // of kind and the choice of mode independent.
        button->setParent(frame);
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    return frame;
}

} // namespace

ROpenLiveOptions::ROpenLiveOptions(QWidget* parent)
    : QWidget(parent)
{
    // Creates the widgets that the rest of the constructor uses, so it must come first.
    buildForm();
    m_liveLogo->setPixmap(
        QPixmap(QStringLiteral(":/default.jpg")).scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // An explicit list view gives access to the popup's scroll bars, for their style and policy.
    auto* cameraView = new QListView();
    m_camera->setView(cameraView);
    peltra::appendSkinStyleSheet(cameraView->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
    cameraView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_camera->setMaxVisibleItems(4);

    m_toast->hide();
    // Lets eventFilter() answer a click on the title field while the field is locked.
    m_liveTitle->installEventFilter(this);
    connect(RSystemConfigMgr::getInstance(), &RSystemConfigMgr::sigChangeSystemConfigData, this,
        &ROpenLiveOptions::updateTitleEnabled);

    m_fps->setRange(10, 25);
    m_fps->setValue(15);
    // The range must come before the value. A spin box starts with 0 to 99, so 600 set first would
    // be cut to 99 and then raised to 500.
    m_bitrate->setRange(500, 3000);
    m_bitrate->setValue(600);

    // The buttons got their first state in buildForm(), before these connections, so the
    // resolution box stays empty until a later toggle or until initLocation() fills it.
    connect(m_beautyLive, &QRadioButton::toggled, this, &ROpenLiveOptions::sltBeautyLiveToggled);
    connect(m_gameLive, &QRadioButton::toggled, this, &ROpenLiveOptions::sltGameLiveToggled);
    // activated is sent for a choice made by the user, not when code changes the current entry.
    // That is why the code that refills the box calls the slot itself.
    connect(m_resolution, qOverload<int>(&QComboBox::activated), this, &ROpenLiveOptions::sltResolutionActivated);
    connect(m_openLiveButton, &QPushButton::clicked, this, &ROpenLiveOptions::sltOpenLiveClicked);
    // clicked ignores setChecked(), so filling the form from the configuration does not write the
    // orientation back to the controller.
    connect(m_orientation, &QCheckBox::clicked, this,
        [](bool checked) { rrARTCController::getInstance()->setPortrait(checked); });
    connect(m_cityButton, &QPushButton::released, this, &ROpenLiveOptions::updateLocation);
    connect(m_cityLocate, &QPushButton::released, this, &ROpenLiveOptions::sltGetLocation);

    updateTitleEnabled();
    // The offset drawn once for this widget: 0.000 to 0.499.
    qsrand(uint(QTime(0, 0).secsTo(QTime::currentTime())));
    // A draw of 123 gives 0.123 degrees. The value is kept for the life of the widget, so choosing
    // the same city twice gives the same point.
    m_locationOffset = (qrand() % 500) / 1000.0;
    m_cityButton->setText(QStringLiteral("请选择地标"));
}

ROpenLiveOptions::~ROpenLiveOptions() = default;

// Creates the widgets at fixed positions; Qt's parent chain owns them. The object names matter,
// since the style sheet selects some parts by them: a renamed frame or body would lose its look.
void ROpenLiveOptions::buildForm()
{
    setObjectName(QStringLiteral("ROpenLiveOptions"));
    setWindowTitle(QStringLiteral("直播间设置"));
    resize(369, 600);
    setMinimumSize(369, 559);
    const QString comboLook = QStringLiteral(
        "QComboBox { padding-left: 8px; border-radius: 16px; color: white; background: rgb(27, 26, 44); border: none; }"
        "QComboBox::drop-down { border: none; width: 24px; }"
        "QComboBox::down-arrow { image: url(:/ic_more_unclicked.png); }"
        "QComboBox::down-arrow:on { image: url(:/ic_more_clicked.png); }"
        "QComboBox QAbstractItemView { background: #1B1A2C; color: white; border: none; }"
        "QComboBox QAbstractItemView::item { height: 30px; }");
    // The radio buttons lose their indicator here, so the coloured background alone shows which
    // one is checked.
    setStyleSheet(
        QStringLiteral("#widget_liveOptionTitle, #widget { background: rgb(13, 12, 26); }"
                       "#widget QLabel { color: white; font-size: 12px; }"
                       "QRadioButton { color: white; font-size: 12px; border-radius: 14px; padding-left: 10px; }"
                       "QRadioButton::indicator { width: 0px; height: 0px; image: none; border: none; }"
                       "QRadioButton:checked { background: #5D3EFF; }"
                       "#frame_ratioSelect, #frame_modeSelect { border-radius: 16px; border: 1px solid #5D3EFF; }"
                       "QSpinBox { color: white; background: rgb(27, 26, 44); border: none; border-radius: 16px; "
                       "padding-left: 8px; }"
                       "QSpinBox::up-button { image: url(:/ic_up_arrow.png); width: 16px; }"
                       "QSpinBox::down-button { image: url(:/ic_down_arrow.png); width: 16px; }")
        + comboLook);

    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->addFrame({ QStringLiteral("widget_container") }, QMargins(), QStringLiteral("verticalLayout_2"),
        FramelessShell::Panel::Widget);
    const FramelessShell::Column column = shell->addColumn({ QStringLiteral("widget_liveOptionTitle") }, 48,
        { QStringLiteral("widget") }, nullptr, QStringLiteral("verticalLayout_3"));
    // The settings lie in the live window: they are not dragged.
    shell->dragBy(nullptr);
    FramelessShell::label({ QStringLiteral("label"), QRect(0, 0, 369, 559),
                              QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                                             "rgba(97,18,255,0.15), stop:1 rgba(230,8,234,0.15));") },
        column.strip);
    shell->addTitle({ QStringLiteral("label_Name"), QRect(14, 16, 63, 16),
                        QStringLiteral("font-family: PingFangSC-Semibold; font-size: 16px; color: white;"),
                        QStringLiteral("开播设置") },
        column.strip);
    // The live window decides what the button does.
    m_hideButton
        = shell->addCloseButton({ QStringLiteral("pushButton_hide"), QRect(333, 12, 24, 24),
                                    QStringLiteral("QPushButton { border-image: url(:/panel_close.png); border: none; }"
                                                   "QPushButton:hover { background: rgba(0, 38, 96, 0.13); }") },
            column.strip, false);
    QWidget* body = column.body;

    m_openLiveButton = new QPushButton(QStringLiteral("开始直播"), body);
    m_openLiveButton->setObjectName(QStringLiteral("pushButton_openLive"));
    m_openLiveButton->setGeometry(84, 497, 200, 40);
    m_openLiveButton->setCursor(Qt::PointingHandCursor);
    m_openLiveButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 16px; font-weight: bold; border: none; border-radius: 20px; "
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8712FF, stop:1 #33B4FF); }"
        "QPushButton:hover { background: rgb(28, 196, 252); }"
        "QPushButton:disabled { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 128), "
        "stop:1 rgba(51, 180, 255, 128)); }"));

    FramelessShell::label(
        { QStringLiteral("label_liveLogoLb"), QRect(40, 39, 60, 20), {}, QStringLiteral("设置封面:") }, body);
    m_liveLogo = new QLabel(body);
    m_liveLogo->setObjectName(QStringLiteral("label_liveLogo"));
    m_liveLogo->setGeometry(119, 9, 80, 80);
    m_liveLogo->setAlignment(Qt::AlignCenter);
    m_liveLogo->setCursor(Qt::PointingHandCursor);
    m_liveLogo->setStyleSheet(QStringLiteral("border: 1px solid rgba(200,200,200,1); border-radius: 2px;"));

    FramelessShell::label(
        { QStringLiteral("label_liveTitle"), QRect(40, 108, 60, 20), {}, QStringLiteral("设置标题：") }, body);
    m_liveTitle = new QLineEdit(body);
    m_liveTitle->setObjectName(QStringLiteral("lineEdit_liveTitle"));
    m_liveTitle->setGeometry(119, 100, 200, 32);
    // Input stops at ten characters.
    m_liveTitle->setMaxLength(10);
    m_liveTitle->setStyleSheet(QStringLiteral(
        "QLineEdit { color: white; background: #1B1A2C; border: none; border-radius: 16px; padding-left: 8px; }"));

    FramelessShell::label(
        { QStringLiteral("label_camera_2"), QRect(41, 148, 81, 20), {}, QStringLiteral("选择地标：") }, body);
    m_cityButton = new QPushButton(QStringLiteral("请选择地标"), body);
    m_cityButton->setObjectName(QStringLiteral("cityButton"));
    m_cityButton->setGeometry(120, 143, 200, 32);
    m_cityButton->setCheckable(false);
    m_cityButton->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; padding-left: 12px; color: white; background: rgb(27, 26, 44); "
                       "border: none; border-radius: 16px; }"));
    // The arrow lies on top of the button, so it must let mouse events through; otherwise a click
    // on it would not open the list.
    auto* arrow = new QLabel(m_cityButton);
    arrow->setPixmap(QPixmap(QStringLiteral(":/ic_more_unclicked.png")));
    arrow->setGeometry(176, 8, 16, 16);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* locate = new QPushButton(body);
    m_cityLocate = locate;
    locate->setObjectName(QStringLiteral("pushButton_city"));
    locate->setGeometry(330, 150, 16, 16);
    locate->setCursor(Qt::PointingHandCursor);
    locate->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/newMainPanel/mainpanel/ic_db.png); "
                                         "border: none; }"));

    FramelessShell::label(
        { QStringLiteral("label_camera"), QRect(40, 189, 81, 20), {}, QStringLiteral("选择摄像头：") }, body);
    m_camera = new QComboBox(body);
    m_camera->setObjectName(QStringLiteral("comboBox_camera"));
    m_camera->setGeometry(119, 185, 200, 32);
    m_camera->setCursor(Qt::PointingHandCursor);

    FramelessShell::label(
        { QStringLiteral("label_ratio"), QRect(40, 228, 60, 20), {}, QStringLiteral("开播类型：") }, body);
    // Both buttons start without a parent; choiceFrame() gives them one.
    m_beautyLive = new QRadioButton(QStringLiteral("美女直播"));
    m_beautyLive->setObjectName(QStringLiteral("radioButton_beautyLive"));
    m_gameLive = new QRadioButton(QStringLiteral("游戏直播"));
    m_gameLive->setObjectName(QStringLiteral("radioButton_gameLive"));
    choiceFrame(QStringLiteral("frame_ratioSelect"), body, QRect(119, 226, 150, 33),
        QStringLiteral("horizontalLayout_4"), m_beautyLive, m_gameLive);
    // Just sets the state: the toggle slots are not connected yet, and the resolution box does not
    // exist at this point.
    m_beautyLive->setChecked(true);

    FramelessShell::label(
        { QStringLiteral("label_resolution"), QRect(40, 274, 60, 20), {}, QStringLiteral("画质参数：") }, body);
    m_resolution = new QComboBox(body);
    m_resolution->setObjectName(QStringLiteral("comboBox_resolution"));
    m_resolution->setGeometry(119, 269, 200, 32);
    m_resolution->setCursor(Qt::PointingHandCursor);

    FramelessShell::label({ QStringLiteral("label_fps"), QRect(40, 323, 60, 20), {}, QStringLiteral("帧率：") }, body);
    m_fps = new QSpinBox(body);
    m_fps->setObjectName(QStringLiteral("spinBox_fps"));
    m_fps->setGeometry(119, 316, 200, 32);

    FramelessShell::label(
        { QStringLiteral("label_Bitrate"), QRect(40, 370, 60, 20), {}, QStringLiteral("码率：") }, body);
    m_bitrate = new QSpinBox(body);
    m_bitrate->setObjectName(QStringLiteral("spinBox_Bitrate"));
    m_bitrate->setGeometry(119, 364, 200, 32);
    // One step of the arrows moves the bitrate by 100, for instance from 600 to 700.
    m_bitrate->setSingleStep(100);

    FramelessShell::label(
        { QStringLiteral("label_mode"), QRect(40, 420, 60, 20), {}, QStringLiteral("开播模式:") }, body);
    m_independMode = new QRadioButton(QStringLiteral("独立开播"));
    m_independMode->setObjectName(QStringLiteral("radioButton_independMode"));
    m_unionMode = new QRadioButton(QStringLiteral("公会开播"));
    m_unionMode->setObjectName(QStringLiteral("radioButton_unionMode"));
    choiceFrame(QStringLiteral("frame_modeSelect"), body, QRect(119, 412, 150, 33),
        QStringLiteral("horizontalLayout_3"), m_independMode, m_unionMode);
    m_independMode->setChecked(true);

    FramelessShell::label(
        { QStringLiteral("label_mode_2"), QRect(40, 459, 60, 20), {}, QStringLiteral("竖屏模式") }, body);
    m_orientation = new QCheckBox(body);
    m_orientation->setObjectName(QStringLiteral("checkBox_orientation"));
    m_orientation->setGeometry(119, 462, 21, 16);

    // Created after the other children of the body, so it is stacked above the fields it overlaps.
    m_toast = new LabelToast(body);
    m_toast->setObjectName(QStringLiteral("labelToast"));
    m_toast->setGeometry(130, 210, 161, 62);
    m_toast->setEnabled(false);
    m_toast->setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
    m_toast->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 70%); border-radius: 8px; }"));
}

bool ROpenLiveOptions::titleLocked()
{
    // Exactly "0" locks the title. Another value, an empty one included, leaves it editable.
    return RSystemConfigMgr::getInstance()->getInfoByDefine(kTitleLockDefine).configValue == QStringLiteral("0");
}

void ROpenLiveOptions::updateTitleEnabled()
{
    // Runs at construction and again whenever the system configuration reports a change, so a lock
    // can come or go while the form is open.
    m_liveTitle->setEnabled(!titleLocked());
}

bool ROpenLiveOptions::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled field ignores mouse input itself, but its event filters still see the events.
    // That lets a click on a locked title be answered with the reason.
    if (watched == m_liveTitle && event->type() == QEvent::MouseButtonRelease && titleLocked())
        m_toast->showText(QStringLiteral("房间标题暂时关闭修改"));
    return QWidget::eventFilter(watched, event);
}

void ROpenLiveOptions::sltBeautyLiveToggled(bool checked)
{
    // Switching kinds toggles both buttons. The one turned off is skipped, so the box is filled
    // once, by the button turned on.
    if (!checked)
        return;
    // The whitelist state is read at the time of filling. A later change shows up after the next
    // fill, which is why initLocation() calls this slot once the answer is in.
    VideoResolutionPresets::fillBox(m_resolution, 0, rUserInfoManager::getInstance()->isSuperHighDefinitionWhiteList());
    // Filling the box sends no activated signal, so the recommended values of the entry now
    // selected are applied by hand.
    sltResolutionActivated(m_resolution->currentIndex());
}

void ROpenLiveOptions::sltGameLiveToggled(bool checked)
{
    if (!checked)
        return;
    // Same steps as for the other kind, with 1 in place of 0 as the list to fill from.
    VideoResolutionPresets::fillBox(m_resolution, 1, rUserInfoManager::getInstance()->isSuperHighDefinitionWhiteList());
    sltResolutionActivated(m_resolution->currentIndex());
}

void ROpenLiveOptions::sltResolutionActivated(int index)
{
    const int key = VideoResolutionPresets::keyOfEntry(m_resolution, index);
    // An entry without a valid key leaves frame rate and bitrate as they are.
    if (key < 0)
        return;
    const QSize size = VideoResolutionPresets::sizeOfKey(key);
    int frameRate = 0;
    int bitrate = 0;
    VideoResolutionPresets::recommended(size.width(), size.height(), &frameRate, &bitrate);
    // The spin boxes cut values to their ranges, 10 to 25 and 500 to 3000: a frame rate of 30
    // would show as 25.
    m_fps->setValue(frameRate);
    m_bitrate->setValue(bitrate);
}

void ROpenLiveOptions::sltOpenLiveClicked()
{
    // When the picture settings can't be applied, the orientation is left alone too.
    if (!VideoResolutionPresets::applyToCamera(m_resolution, m_fps->value(), m_bitrate->value()))
        return;
    rrARTCController::getInstance()->setPortrait(m_orientation->isChecked());
}

// Reads the provinces with their cities from the first file and the coordinates of places from the
// second. A failure in the first file keeps all earlier data. A failure in the second returns
// false too, but the new province and city lists are already in place and the coordinates stay as
// they were.
bool ROpenLiveOptions::loadJSFile(const QString& listPath, const QString& locationPath)
{
    QFile listFile(listPath);
    if (!listFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qInfo().noquote() << "loadJSFile：打开文件失败" << listPath << listFile.errorString();
        return false;
    }
    QJsonParseError listError;
    const QByteArray listBytes = listFile.readAll();
    const QJsonDocument listDoc = QJsonDocument::fromJson(listBytes, &listError);
    listFile.close();
    // A parse error gives a null document, while an empty JSON object does not: it passes and
    // yields empty lists.
    if (listDoc.isNull()) {
        qInfo().noquote() << "loadJSFile 解析json失败" << listPath
                          << QStringLiteral("(%1 at byte %2 of %3)")
                                 .arg(listError.errorString())
                                 .arg(qMin(listError.offset, listBytes.size()))
                                 .arg(listBytes.size());
        return false;
    }
    // Cleared after the file has parsed, so a broken file does not wipe lists loaded earlier.
    m_provinceList.clear();
    m_cityMap.clear();
    for (const QJsonValue& provinceValue : listDoc.object().value(QStringLiteral("citys")).toArray()) {
        const QJsonObject province = provinceValue.toObject();
        const QString provinceName = province.value(QStringLiteral("name")).toString();
        QStringList cities;
        for (const QJsonValue& cityValue : province.value(QStringLiteral("city")).toArray()) {
            const QString city = cityValue.toObject().value(QStringLiteral("name")).toString();
            // The catch-all entry, "other", names no real city and is not offered.
            if (city != QStringLiteral("其他"))
                cities.append(city);
        }
        // The list keeps the provinces in the order of the file for display; the map finds the
        // cities of the one clicked.
        m_provinceList.append(provinceName);
        m_cityMap.insert(provinceName, cities);
    }
    QFile locationFile(locationPath);
    if (!locationFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qInfo().noquote() << "loadJSFile  filePath2 打开文件失败" << locationPath << locationFile.errorString();
        return false;
    }
    QJsonParseError locationError;
    const QByteArray locationBytes = locationFile.readAll();
    const QJsonDocument locationDoc = QJsonDocument::fromJson(locationBytes, &locationError);
    if (locationDoc.isNull()) {
        qInfo().noquote() << "loadJSFile  filePath2 解析json失败" << locationPath
                          << QStringLiteral("(%1 at byte %2 of %3)")
                                 .arg(locationError.errorString())
                                 .arg(qMin(locationError.offset, locationBytes.size()))
                                 .arg(locationBytes.size());
        return false;
    }
    m_locationMap.clear();
    const QJsonObject locations = locationDoc.object();
    for (const QString& place : locations.keys()) {
        const QJsonObject point = locations.value(place).toObject();
        // Longitude comes first, latitude second; sltShowClick() reads them by these positions. A
        // missing or non-numeric value becomes 0.
        m_locationMap.insert(
            place, { point.value(QStringLiteral("lng")).toDouble(0), point.value(QStringLiteral("lat")).toDouble(0) });
    }
    return true;
}

namespace {

const char kProvinceStyle[]
    = "QListView{color: #000000;background: #FFFFFF;font-size:12px;border:1px solid rgba(200,200,200,1);padding-left: "
      "4px;}"
      "QListView::item {height:24px;padding:4px; }QListView::item::selected {color: #000000;background-color: "
      "rgba(0, 0, 0, 0.05);}QListView::item::hover {color: #000000;background-color:  rgba(0, 0, 0, 0.05);}";
const char kCityStyle[]
    = "QListView{color: #000000;background: #FFFFFF;font-size:12px;border:1px solid rgba(200,200,200,1);}"
      "QListView::item {height:24px;padding:4px; }QListView::item::selected {color: #000000;background-color: "
      "rgba(0, 0, 0, 0.05);}QListView::item::hover {color: #000000;background-color:  rgba(0, 0, 0, 0.05);}";
// Serves both as the text of the first row and as the mark by which updateCombox() recognises it,
// so both uses must share this constant.
const char kOuterSpace[] = "外星球";

// The popups are windows of their own and are placed in screen coordinates, so the live panel's
// corner is mapped to the screen. Without a panel they are placed from the screen's origin.
QPoint panelOrigin()
{
    QWidget* panel = RLiveMgr::getInstance()->m_livePanel;
    return panel ? panel->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
}

} // namespace

QListView* ROpenLiveOptions::makePopup(const char* styleSheet)
{
    auto* view = new QListView(this);
    view->setStyleSheet(QString::fromUtf8(styleSheet));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The flags make the list a top-level window that can reach beyond the form, while the parent
    // still owns it.
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    view->setAttribute(Qt::WA_TranslucentBackground, false);
    view->setAutoFillBackground(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both popups come through here. The flag keeps the connection single, or each focus change
    // would run the slot twice.
    if (!m_focusWatched) {
        m_focusWatched = true;
        connect(qApp, &QApplication::focusChanged, this, &ROpenLiveOptions::sltFocusChanged);
    }
    return view;
}

// Closing just hides the views, which are used again at the next opening. m_bCityListShown is not
// touched here; the callers reset it.
void ROpenLiveOptions::closeLists()
{
    if (m_provinceView)
        m_provinceView->close();
    if (m_cityView)
        m_cityView->close();
}

// Works as a switch: a press while the province list is visible hides both lists, otherwise the
// list is built or refilled and shown.
void ROpenLiveOptions::updateLocation()
{
    if (!m_provinceView) {
        m_provinceView = makePopup(kProvinceStyle);
        m_provinceView->setFixedSize(200, 150);
        // Right-to-left layout puts the arrow icon at the right edge of the row. Qt mirrors the
        // alignment in that direction, so AlignRight below leaves the text on the left.
        m_provinceView->setLayoutDirection(Qt::RightToLeft);
        connect(m_provinceView, &QListView::clicked, this, &ROpenLiveOptions::updateCombox);
    } else if (m_provinceView->isVisible()) {
        m_provinceView->hide();
        if (m_cityView)
            m_cityView->hide();
        return;
    }
    if (!m_provinceModel)
        m_provinceModel = new QStandardItemModel(this);
    else
        m_provinceModel->clear();
    auto addRow = [this](const QString& text, const QIcon& icon) {
        auto* item = new QStandardItem(icon, text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setEditable(false);
        m_provinceModel->appendRow(item);
    };
    // This row has no cities beneath it, hence no arrow.
    addRow(QString::fromUtf8(kOuterSpace), QIcon());
    const QIcon arrow(QStringLiteral(":/newMainPanel/mainpanel/ic_right.png"));
    for (const QString& province : qAsConst(m_provinceList))
        addRow(province, arrow);
    m_provinceView->setModel(m_provinceModel);
    // The offset is fixed within the live panel: with the panel at (100, 50) the list opens at
    // (690, 428).
    m_provinceView->move(panelOrigin() + QPoint(590, 378));
    m_provinceView->show();
}

// Handles a click on a province. The first row is a complete choice by itself and closes the
// lists; any other row opens the city list beside it.
void ROpenLiveOptions::updateCombox(const QModelIndex& index)
{
    if (!m_cityView) {
        m_cityView = makePopup(kCityStyle);
        connect(m_cityView, &QListView::clicked, this, &ROpenLiveOptions::sltShowClick);
    }
    if (!m_cityModel)
        m_cityModel = new QStandardItemModel(this);
    else
        m_cityModel->clear();
    m_curProvince = index.data().toString();
    RLiveMgr* manager = RLiveMgr::getInstance();
    if (m_curProvince == QString::fromUtf8(kOuterSpace)) {
        // This choice stands for no real place: the coordinates are 0 and get no offset, yet it
        // counts as a chosen location.
        manager->m_longitude = 0;
        manager->m_latitude = 0;
        manager->m_bHasLocation = true;
        // Entry 0 of the camera box does not count as a chosen camera, so the button stays as it
        // is then.
        if (m_camera->currentIndex() != 0)
            m_openLiveButton->setEnabled(true);
        manager->m_location = m_curProvince;
        closeLists();
        m_bCityListShown = 0;
        m_cityButton->setText(QStringLiteral("%1 ").arg(m_curProvince));
        return;
    }
    // A province missing from the map gives an empty list and so a city popup without rows.
    const QStringList cities = m_cityMap.value(m_curProvince);
    for (const QString& city : cities) {
        auto* item = new QStandardItem(city);
        item->setEditable(false);
        m_cityModel->appendRow(item);
    }
    m_cityView->setModel(m_cityModel);
    // The province list starts at 590 and is 200 wide, so 791 puts the cities one pixel to its
    // right.
    m_cityView->move(panelOrigin() + QPoint(791, 378));
    const int count = int(cities.size());
    // A styled row takes 24 pixels plus 4 of padding above and below, 32 in all. Three cities give
    // 3 * 32 + 10 = 106 and four give 138; from five on the height stays 150 and the list scrolls.
    m_cityView->setFixedSize(150, count <= 4 ? count * 32 + 10 : 150);
    m_cityView->show();
    m_provinceView->show();
    // Tells sltFocusChanged() that focus inside the city list must keep the lists open.
    m_bCityListShown = 1;
    // Just the button's text changes here. The manager keeps its earlier location until a city is
    // clicked.
    m_cityButton->setText(QStringLiteral("%1 ").arg(m_curProvince));
}

void ROpenLiveOptions::sltShowClick(const QModelIndex& index)
{
    const QString city = index.data().toString();
    // Province, a blank, then the city; the same text goes on the button and into the manager.
    const QString place = QStringLiteral("%1 ").arg(m_curProvince) + city;
    m_cityButton->setText(place);
    RLiveMgr* manager = RLiveMgr::getInstance();
    // Coordinates are looked up by the city's name alone, without its province.
    const auto found = m_locationMap.constFind(city);
    if (found == m_locationMap.constEnd() || found->size() < 2) {
        // A city without coordinates is still accepted as a location, at 0, 0 and without the
        // offset.
        manager->m_longitude = 0;
        manager->m_latitude = 0;
    } else {
        // The same offset goes on both axes: 120.0 and 30.0 with an offset of 0.123 become 120.123
        // and 30.123.
        manager->m_longitude = found->at(0) + m_locationOffset;
        manager->m_latitude = found->at(1) + m_locationOffset;
    }
    manager->m_bHasLocation = true;
    // Unlike the other two ways to set a place, this one also turns the button off when the camera
    // box is on entry 0.
    m_openLiveButton->setEnabled(m_camera->currentIndex() != 0 && manager->m_bHasLocation);
    manager->m_location = place;
    closeLists();
    m_bCityListShown = 0;
}

// Asks the server for the place belonging to the IP address and fills in the same manager fields
// as a choice from the lists.
void ROpenLiveOptions::sltGetLocation()
{
    QPointer<ROpenLiveOptions> self(this);
    MyCmd_getLocationInfoByIp()
        .then([self](const RRServerResponse& response) {
            // The widget may be gone when the answer arrives; the guarded pointer is null then and
            // nothing is changed.
            if (!self)
                return;
            if (response.state != RRServerResponse::kStateSuccess)
                throw RRPromiseError(getResponseErrorText(response), response.state);
            // A success without a body changes nothing and shows nothing.
            if (!response.message)
                return;
            double lng = 0;
            double lat = 0;
            QString location;
            // A missing coordinate is read as 0 and still gets the offset below.
            response.message->getDouble(QStringLiteral("lng"), lng, 0.0);
            response.message->getDouble(QStringLiteral("lat"), lat, 0.0);
            response.message->getString(QStringLiteral("location"), location);
            self->m_cityButton->setText(location);
            RLiveMgr* manager = RLiveMgr::getInstance();
            manager->m_longitude = lng + self->m_locationOffset;
            manager->m_latitude = lat + self->m_locationOffset;
            manager->m_location = location;
            manager->m_bHasLocation = true;
            if (self->m_camera->currentIndex() != 0)
                self->m_openLiveButton->setEnabled(true);
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigShowToast(error.getText()); })
        .fail([] { emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("失败")); });
}

// Closes the lists when the focus moves outside them. It hears of focus changes in the whole
// application, so it first checks that the form or the province list is visible.
void ROpenLiveOptions::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    if (!isVisible() && !(m_provinceView && m_provinceView->isVisible()))
        return;
    // Focus within the province list keeps everything open, whether or not the cities are shown.
    if (m_provinceView && now && m_provinceView->isAncestorOf(now))
        return;
    if (m_bCityListShown) {
        // With no newly focused widget, as when the application loses focus, the test also
        // succeeds and both lists close.
        if (!(m_cityView && now && m_cityView->isAncestorOf(now))) {
            closeLists();
            m_bCityListShown = 0;
        }
    } else {
        if (m_provinceView)
            m_provinceView->close();
        m_bCityListShown = 0;
    }
}

// Prepares the form and shows it once the whitelist answer has arrived, so the resolution box is
// filled with the right to the highest quality already known.
void ROpenLiveOptions::initLocation()
{
    // The result is not needed: if loading fails, the form still opens with whatever lists it has.
    // The paths are relative to the working directory.
    loadJSFile(QStringLiteral("Config/city_source.json"), QStringLiteral("Config/city_location.json"));
    QPointer<ROpenLiveOptions> self(this);
    // The live window may have moved on before the answer came (the anchor
    // started a live or opened the channel chooser): then the settings stay
    // hidden.
    QPointer<HideWatch> watch = new HideWatch(this);
    rUserInfoManager::getInstance()->requestSuperHighDefinitionWhiteList().then([self, watch]() {
        if (!self)
            return;
        // The watch may have died already, which counts as not hidden. The answer is taken before
        // the watch is deleted.
        const bool dismissed = watch && watch->hidden();
        delete watch;
        self->m_beautyLive->setChecked(true);
        // The button is often checked already, and setChecked() then sends no signal. The direct
        // call makes sure that the box is refilled with the new whitelist state.
        self->sltBeautyLiveToggled(true);
        const auto config = rrARTCController::getInstance()->videoEncoderConfiguration();
        const int key = VideoResolutionPresets::keyOfSize(config.width, config.height);
        // The resolution reserved for the whitelist is not restored for a user who isn't on it;
        // the recommended values from the refill above stay then.
        if (key != VideoResolutionPresets::kWhitelistKey
            || rUserInfoManager::getInstance()->isSuperHighDefinitionWhiteList()) {
            const QString text = VideoResolutionPresets::resolutionText(config.width, config.height);
            // Setting the text sends no activated signal, so no recommended values are triggered
            // by it.
            if (!text.isEmpty())
                self->m_resolution->setCurrentText(text);
            // The configured values must be set after the refill, which has just written
            // recommended ones into the same boxes.
            self->m_fps->setValue(config.frameRate);
            self->m_bitrate->setValue(config.bitrate);
            self->m_orientation->setChecked(config.orientationMode == agora::rtc::OrientationFixedPortrait);
        }
        const QString place = RLiveMgr::getInstance()->m_location;
        // A place chosen earlier lives in the manager and is shown again; without one the button
        // asks for a choice.
        self->m_cityButton->setText(place.isEmpty() ? QStringLiteral("请选择地标") : QStringLiteral("%1").arg(place));
        if (!dismissed)
            self->show();
    });
}

void ROpenLiveOptions::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not paint its style sheet background by itself; drawing this
    // primitive does it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
