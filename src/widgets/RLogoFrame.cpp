/*
 * Stacks a round head image, an avatar frame and a head stamp in one small widget that lets mouse
 * events through. setUserLogo() first shows a default picture, then takes the head image and frame
 * from local files or, where one is missing, from an asynchronous load; the stamp comes through
 * its own manager. The loads may finish in any order, which works because each writes only its own
 * label. Their callbacks hold a QPointer and do nothing once the widget is gone.
 */
#include "widgets/RLogoFrame.h"
#include "widgets/WindowPolicy.h"

#include "rglobal/RImageFrameInfoListMgr.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/RHeadStampDataMgr.h"
#include "widgets/WidgetResources.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPointer>

namespace {
const QSize kCheckedSize(128, 128);
const QSize kStampCheckedSize(256, 256);
} // namespace

RLogoFrame::RLogoFrame(QWidget* parent)
    : QWidget(parent)
{
    peltra::initWidgetResources();
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RLogoFrame"));
    }
    setWindowTitle(QStringLiteral("RLogoFrame"));
    setFixedSize(22, 22);
    setStyleSheet(QStringLiteral("#label_logo{background-color:#FFFFFF;border-radius:9px;}"));
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    background->setGeometry(0, 0, 22, 22);
    // Siblings created later are painted above earlier ones, so this order puts the frame over the
    // head image and the stamp on top.
    m_logo = new QLabel(background);
    m_logo->setObjectName(QStringLiteral("label_logo"));
    m_logo->setGeometry(2, 2, 18, 18);
    m_logo->setScaledContents(true);
    m_frame = new QLabel(background);
    m_frame->setObjectName(QStringLiteral("label_userImageFrame"));
    m_frame->setGeometry(0, 0, 22, 22);
    m_frame->setScaledContents(true);
    auto* flashFrame = new QWidget(background);
    flashFrame->setObjectName(QStringLiteral("widget_flashFrame"));
    flashFrame->setGeometry(0, 0, 22, 22);
    m_headStamp = new QLabel(background);
    m_headStamp->setObjectName(QStringLiteral("label_headStamp"));
    m_headStamp->setGeometry(2, 2, 18, 18);
    m_headStamp->setScaledContents(true);
    m_headStamp->setAlignment(Qt::AlignCenter);
    m_headStamp->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);border-radius:9px;"));

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    peltra::shapeToWhatItDraws(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

RLogoFrame::~RLogoFrame() = default;

// Head image and stamp share this shape, 18 x 18 like the labels that show them. Frames skip it,
// since their label spans the full 22 x 22.
QPixmap RLogoFrame::rounded(const QPixmap& picture) const
{
    return generatePixmap(picture, QRect(0, 0, 18, 18), 18, false, 0, Qt::white);
}

void RLogoFrame::setUserLogo(QString userId, QString frameId, QString stampId)
{
    // Stays visible while a load runs, and also when the loaded file fails the size check.
    m_logo->setPixmap(rounded(QPixmap(QStringLiteral(":/default.jpg"))));
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    QPointer<RLogoFrame> self(this);

    const QString headPath = images->getImagePath(userId, LoadHeadImage);
    if (QFile::exists(headPath)) {
        setHeadImage(headPath);
    } else {
        qInfo().noquote() << QStringLiteral("RLogoFrame 头像不存在") << headPath;
        images->requestLoadImage(userId, LoadHeadImage, true).then([self, headPath] {
            if (self) {
                self->setHeadImage(headPath);
            }
        });
    }

    // With a frame, the 18 pixel picture sits 2 pixels in on each side: 2 + 18 + 2 = 22. Without
    // one, the widget shrinks to 18 and both picture and stamp move to its corner.
    if (!frameId.isEmpty()) {
        setFixedSize(22, 22);
        m_logo->move(2, 2);
        m_headStamp->move(2, 2);
        // Text that is not a number turns into id 0 here.
        const QString framePath = RImageFrameInfoListMgr::getInstance()->getFramePathById(frameId.toInt());
        if (QFile::exists(framePath)) {
            setFrameImage(framePath);
        } else {
            images->requestLoadImage(userId, LoadHeadFrame, true).then([self, framePath] {
                if (self) {
                    self->setFrameImage(framePath);
                }
            });
        }
    } else {
        setFixedSize(18, 18);
        m_logo->move(0, 0);
        m_headStamp->move(0, 0);
    }

    if (!stampId.isEmpty()) {
        RHeadStampDataMgr::getInstance()->loadHeadStampImageById(stampId).then([self](const QString& path) {
            if (!self) {
                return;
            }
            rrUtility::checkImageSize(path, kStampCheckedSize);
            // A stamp is judged by whether it decodes: a null pixmap clears the layer instead of
            // leaving an older stamp.
            const QPixmap stamp(path);
            if (stamp.isNull()) {
                self->m_headStamp->clear();
            } else {
                self->m_headStamp->setPixmap(self->rounded(stamp));
            }
        });
    }
}

// A file that fails the check leaves the present picture in place.
void RLogoFrame::setHeadImage(QString path)
{
    if (rrUtility::checkImageSize(path, kCheckedSize)) {
        m_logo->setPixmap(rounded(QPixmap(path)));
    }
}

void RLogoFrame::setFrameImage(QString path)
{
    if (rrUtility::checkImageSize(path, kCheckedSize)) {
        m_frame->setPixmap(QPixmap(path));
    }
}
