/*
 * Builds the report dialog's form in code and carries a report from the form to the server.
 * showReport clears the form, adds image slots, fills in the user and shows the window. The
 * confirm button starts an asynchronous chain: input check, word check, a snapshot in a
 * Submission, the image upload if there are images, then the report request. The steps share the
 * confirm button's enabled state and m_submissionsRunning, which finishSubmission brings up to
 * date when a submission ends. Callbacks hold a QPointer, because the dialog can be destroyed
 * before an answer arrives.
 */
#include "room/audience/RReportUserWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rrTextEdit.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/CaptureScreen.h"
#include "widgets/FlowLayout.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/LabelToastAuto.h"
#include "widgets/MyMessageBox.h"
#include "widgets/PlacedLabel.h"
#include "widgets/Present.h"
#include "widgets/RMonLayer.h"
#include "widgets/TypedTextLimit.h"
#include "widgets/reportImageItem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QtPromise>

namespace {

// The selectors match the object names given in setupForm, so renaming a widget there silently
// drops its style. The block switch hides its indicator and draws its whole area from border-image
// instead. The font name is not ASCII, so this text has to be decoded as UTF-8.
const char* const kReportStyle
    = "#frame{background:rgba(13,12,26,1);border-radius:6px;}"
      "QLabel,QPushButton,QRadioButton,QLineEdit,QTextEdit{font-family:\"微软雅黑\";}"
      "#label_reportTop{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,0.15),"
      "stop:1 rgba(230,8,234,0.15));border-top-left-radius:6px;border-top-right-radius:6px;}"
      "#label_reportName{font-size:16px;color:#FFFFFF;}"
      "#pushButton_reportClose{border-image:url(:/panel_close.png);border:none;}"
      "#pushButton_reportClose:hover{background:rgba(0,38,96,0.13);border-radius:4px;}"
      "#label_reportItem1,#label_reportId,#label_reportType,#label_image,#label_benned{font-size:14px;color:#FFFFFF;}"
      "#label_reportItem2{font-size:12px;color:rgba(255,255,255,50%);}"
      "#lineEdit_reportUserId{border:none;border-radius:16px;font-size:12px;color:#C8C8C8;background:#1B1A2C;"
      "padding-left:6px;}"
      "QRadioButton{font-size:12px;color:#FFFFFF;}"
      "QRadioButton::indicator{width:12px;height:12px;}"
      "QRadioButton::indicator:unchecked{image:url(:/ic_weixuanzhong.png);}"
      "QRadioButton::indicator:checked{image:url(:/ic_xuanzhong.png);}"
      "#textEdit_reportContent{font-size:12px;border:none;border-radius:10px;color:rgba(156,158,208,1);"
      "background:#1B1A2C;}"
      "#label_reportContentNum{font-size:12px;color:#8E8E93;}"
      "#pushButton_reportScreen{border:1px solid #FFFFFF;border-radius:9px;font-size:11px;color:#FFFFFF;"
      "background:transparent;}"
      "#label_image_tip,#label_bennedText{font-size:11px;}"
      "#label_image_tip{color:#FFFFFF;}"
      "#label_bennedText{color:rgba(255,255,255,0.5);}"
      "#widget_image,#widget_benned{background:transparent;}"
      "#radioButton_benned{border-image:url(:/Room/RoomInfo/benned_off.png);}"
      "#radioButton_benned:checked{border-image:url(:/Room/RoomInfo/benned_on.png);}"
      "#radioButton_benned::indicator{width:0px;height:0px;image:none;}"
      "#pushButton_reportReturn{background:transparent;border:1px solid #5D3EFF;border-radius:20px;font-size:16px;"
      "color:#FFFFFF;}"
      "#pushButton_reportReturn:hover{background:#1FD8FF;}"
      "#pushButton_reportSure{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8712FF,stop:1 #33B4FF);"
      "border:none;border-radius:20px;font-size:16px;color:#FFFFFF;}"
      "#pushButton_reportSure:hover{background:#1FD8FF;}"
      "#pushButton_reportSure:disabled{color:rgb(192,192,192);background:rgb(244,244,244);}"
      "#pushButton_help{color:#5D3EFF;font-size:11px;background:transparent;border:none;}";

const char* const kReportToastStyle
    = "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 14px Microsoft YaHei;"
      "padding-left:16px;padding-right:16px;";

// One radio button of the form: its object name, its label, the code sent to the server and its
// place. setupForm creates the buttons from this table and initReasonGroup finds them again by
// objectName.
struct Reason
{
    const char* objectName;
    const char* text;
    // Zero is a real code here, so "nothing chosen" is kept as -1 in m_reportReason.
    int resultId;
    int x;
    int y;
    int width;
};

// The codes are the server's: they do not follow the object names.
const Reason kReasons[] = {
    { "radioButton_report1", "色情欺诈", 1, 32, 229, 71 },
    { "radioButton_report2", "垃圾广告", 2, 145, 229, 71 },
    { "radioButton_report5", "诈骗", 6, 256, 230, 46 },
    { "radioButton_report4", "政治敏感", 4, 32, 257, 71 },
    { "radioButton_report6", "违法违规", 5, 145, 257, 71 },
    { "radioButton_report3", "恶意辱骂", 3, 256, 257, 71 },
    { "radioButton_report7", "其他", 0, 32, 287, 46 },
};

// The hook lives in a function-local static, built on first use, so it can be registered at any
// point of start-up. The reference lets setRulesPageHook write to the same object that
// sltOpenReportDesc reads.
RReportUserWidget::RulesPageHook& rulesPageHook()
{
    static RReportUserWidget::RulesPageHook hook;
    return hook;
}

using peltra::placedLabel;

// The object name is more than a label: the style sheet selects by it, and the constructor finds
// the screenshot button through it.
QPushButton* reportButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* item = new QPushButton(text, parent);
    item->setObjectName(QLatin1String(name));
    item->setGeometry(geometry);
    item->setCursor(Qt::PointingHandCursor);
    return item;
}

} // namespace

// A rules window that already exists stays in use after a new hook is set; the new create function
// is called once that window is gone.
void RReportUserWidget::setRulesPageHook(RulesPageHook hook)
{
    rulesPageHook() = std::move(hook);
}

RReportUserWidget* RReportUserWidget::getInstance()
{
    static QPointer<RReportUserWidget> instance;
    return instanceUntilQuit(instance, [] { return new RReportUserWidget(nullptr); });
}

// The order matters: initReasonGroup looks up radio buttons made by setupForm, the image layout
// needs m_imageArea, and the connections need all of these objects.
RReportUserWidget::RReportUserWidget(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    initReasonGroup();

    m_toast = new LabelToastAuto(this);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->setLabelStyleSheet(QString::fromLatin1(kReportToastStyle));
    m_toast->setMargin(16);
    m_toast->setFixedHeight(36);
    m_toast->hide();

    m_monLayer = new RMonLayer(this);
    m_monLayer->resize(size());
    m_monLayer->hide();

    m_imageLayout = new FlowLayout(m_imageArea, 0, 0, 0);

    connect(m_return, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sure, &QPushButton::clicked, this, &RReportUserWidget::sltCheckSensitiveWord);
    connect(m_content, &QTextEdit::textChanged, this, &RReportUserWidget::sltSetMaxLengthAndGetLength);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_reportScreen")), &QPushButton::clicked, this,
        &RReportUserWidget::sltCaptureHelper);
    connect(m_help, &QPushButton::clicked, this, &RReportUserWidget::sltOpenReportDesc);
    // clicked is emitted for user clicks but not for setChecked, so resetting the switch does not
    // reach this slot.
    connect(m_blockSwitch, &QRadioButton::clicked, this, &RReportUserWidget::sltSwitchBlock);
    // The signal has an overload with a button id in Qt 5, hence the explicit choice of the one
    // that passes the button.
    connect(m_reasonGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
        &RReportUserWidget::sltButtonToggled);
}

RReportUserWidget::~RReportUserWidget()
{
    // The rules window has no parent, so Qt would not delete it along with the dialog. If it was
    // destroyed earlier, the QPointer is null and the delete does nothing.
    delete m_reportBrowser.data();
}

// Creates all widgets at their places for a form without images. The parts below the image area
// are placed again by updateImageArea whenever the height changes, so a change to their vertical
// positions has to be made there too.
void RReportUserWidget::setupForm()
{
    setObjectName(QStringLiteral("RReportUser"));
    setWindowTitle(QStringLiteral("举报"));
    setFixedSize(370, kBaseHeight);

    // The header band drags the window.
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    QWidget* frame
        = shell->addFrame({ QStringLiteral("frame"), {}, QString::fromUtf8(kReportStyle) }, QMargins(), QString());
    m_frame = frame;

    shell->addStrip({ QStringLiteral("label_reportTop"), QRect(0, 0, 370, 48), {}, {}, true });
    shell->addTitle({ QStringLiteral("label_reportName"), QRect(16, 14, 54, 20), {}, QStringLiteral("举报") });
    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_reportClose"), QRect(340, 10, 24, 24) });
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    close->setToolTip(QStringLiteral("关闭"));
    placedLabel(
        frame, "label_reportItem1", QRect(32, 64, 285, 14), QStringLiteral("蓁屿致力于为用户提供健康和谐的交流平台"));
    placedLabel(frame, "label_reportItem2", QRect(32, 86, 145, 12), QStringLiteral("(上传图片可更快响应）"));
    placedLabel(frame, "label_reportId", QRect(32, 117, 60, 21), QStringLiteral("恶意账号："));

    m_userLine = new QLineEdit(frame);
    m_userLine->setObjectName(QStringLiteral("lineEdit_reportUserId"));
    m_userLine->setGeometry(32, 147, 306, 32);
    m_userLine->setReadOnly(true);

    placedLabel(frame, "label_reportType", QRect(32, 196, 60, 20), QStringLiteral("举报类型："));
    for (const Reason& reason : kReasons) {
        auto* radio = new QRadioButton(QString::fromUtf8(reason.text), frame);
        radio->setObjectName(QLatin1String(reason.objectName));
        radio->setGeometry(reason.x, reason.y, reason.width, 16);
        // sltButtonToggled reads this property back, so the code travels with the button and needs
        // no lookup in the table.
        radio->setProperty("ResultId", reason.resultId);
        radio->setCursor(Qt::PointingHandCursor);
        // The group decides: a lone radio button would keep itself checked.
        radio->setAutoExclusive(false);
    }

    m_content = new rrTextEdit(frame);
    m_content->setObjectName(QStringLiteral("textEdit_reportContent"));
    m_content->setGeometry(32, 316, 306, 100);
    // Pasted text loses its formatting, which suits a report that is sent as plain text.
    m_content->setAcceptRichText(false);

    // The counter lies on top of the text field, which spans y 316 to 416. It shows because
    // siblings created later are stacked higher; creating it before m_content would hide it.
    m_contentNum = placedLabel(frame, "label_reportContentNum", QRect(280, 396, 50, 12), QStringLiteral("0/100"));
    m_contentNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    placedLabel(frame, "label_image", QRect(32, 432, 783, 21), QStringLiteral("上传举报证据"));
    QPushButton* screen
        = reportButton(frame, "pushButton_reportScreen", QStringLiteral("截图"), QRect(125, 435, 46, 18));
    screen->setIcon(QIcon(QStringLiteral(":/ic_jietu.png")));
    screen->setIconSize(QSize(10, 10));
    placedLabel(
        frame, "label_image_tip", QRect(32, 456, 205, 11), QStringLiteral("（仅支持PNG、JPG、Webp的图片格式）"));

    m_imageArea = new QWidget(frame);
    m_imageArea->setObjectName(QStringLiteral("widget_image"));
    m_imageArea->setGeometry(26, 472, 316, 96);

    // The switch and its two labels share one container, so updateImageArea can shift them with a
    // single move.
    m_bennedRow = new QWidget(frame);
    m_bennedRow->setObjectName(QStringLiteral("widget_benned"));
    m_bennedRow->setGeometry(0, 580, 370, 60);
    placedLabel(m_bennedRow, "label_benned", QRect(32, 10, 170, 14), QStringLiteral("同时拉黑TA"));
    m_blockSwitch = new QRadioButton(m_bennedRow);
    m_blockSwitch->setObjectName(QStringLiteral("radioButton_benned"));
    m_blockSwitch->setGeometry(290, 4, 48, 26);
    m_blockSwitch->setCursor(Qt::PointingHandCursor);
    // The only button of its row and in no group: every click flips it.
    m_blockSwitch->setAutoExclusive(false);
    m_blockSwitch->setChecked(true);
    placedLabel(m_bennedRow, "label_bennedText", QRect(32, 40, 258, 12),
        QStringLiteral("前往APP可添加聊天记录：APP私聊该用户-点击举报"));

    m_return = reportButton(frame, "pushButton_reportReturn", QStringLiteral("取消"), QRect(78, 658, 96, 40));
    m_sure = reportButton(frame, "pushButton_reportSure", QStringLiteral("确定"), QRect(200, 658, 95, 40));
    m_help = reportButton(frame, "pushButton_help", QStringLiteral("举报管理条例"), QRect(140, 710, 90, 16));
    m_help->setIcon(QIcon(QStringLiteral(":/Room/RoomInfo/live_icon_service.png")));
    m_help->setIconSize(QSize(14, 14));
}

// Exclusive checking comes from this group alone, since setupForm turns autoExclusive off on the
// buttons.
void RReportUserWidget::initReasonGroup()
{
    m_reasonGroup = new QButtonGroup(this);
    m_reasonGroup->setExclusive(true);
    for (const Reason& reason : kReasons) {
        m_reasonGroup->addButton(m_frame->findChild<QRadioButton*>(QLatin1String(reason.objectName)));
    }
}

// resetReport has to come first: it deletes the old slots and clears the user id and entrance, so
// running it later would wipe what the next two calls set up.
void RReportUserWidget::showReport(const QString& userId, const QString& nickName, int entrance)
{
    resetReport();
    createImageSlots();
    setReportUser(userId, nickName, entrance);
    peltra::present(this);
}

// The line shows the user's m_cuteId when the user is known and has one, otherwise the plain id.
// With name "Ann", id "1001" and m_cuteId "88" it reads "Ann(88)", while the request still carries
// "1001".
void RReportUserWidget::setReportUser(const QString& userId, const QString& nickName, int entrance)
{
    m_reportUserId = userId;
    m_reportEntrType = entrance;
    QString cuteId;
    if (const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId)) {
        cuteId = user->m_cuteId;
    }
    // Both values go into one arg call on purpose: chained calls would also replace a "%2" that is
    // part of the nickname.
    m_userLine->setText(QStringLiteral("%1(%2)").arg(nickName, cuteId.isEmpty() ? userId : cuteId));
}

// Returns the form to its empty state but leaves the confirm button alone. If an earlier
// submission is still running, the button stays disabled in the new form until finishSubmission
// enables it.
void RReportUserWidget::resetReport()
{
    // A submission still uploading takes its image paths from these slots; it
    // clears them itself when it has sent its report.
    if (m_submissionsRunning == 0) {
        RLiveMgr::getInstance()->m_uploadChannelInfos.clear();
    }
    for (reportImageItem* item : qAsConst(m_imageItems)) {
        m_imageLayout->removeWidget(item);
        // deleteLater acts only when control is back in the event loop, so the item is hidden at
        // once to keep it from showing among the new slots.
        item->hide();
        item->deleteLater();
    }
    m_imageItems.clear();

    // An exclusive group refuses to leave no button checked.
    for (QAbstractButton* reason : m_reasonGroup->buttons()) {
        if (reason->isChecked()) {
            m_reasonGroup->setExclusive(false);
            reason->setChecked(false);
            m_reasonGroup->setExclusive(true);
        }
    }

    m_imageKeys.clear();
    m_imageMd5s.clear();
    m_imageDatas.clear();
    // Clearing the text emits textChanged, and that slot sets the visible counter back to "0/100".
    m_content->clear();
    m_contentLength = 0;
    m_reportUserId.clear();
    m_reportEntrType = 0;
    // Unchecking the buttons above does not clear the reason, because sltButtonToggled ignores
    // buttons that go off.
    m_reportReason = -1;
    updateImageArea(0);
    m_blockSwitch->setChecked(true);
}

void RReportUserWidget::showToast(const QString& text)
{
    // The text is set before the toast is centred, so the move uses the size the toast has with
    // this text. A toast 130 wide in the 370 wide dialog lands at x = 120.
    m_toast->showText(text);
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
}

// Changing the choice toggles two buttons, the old one off and the new one on; just the one going
// on sets the reason.
void RReportUserWidget::sltButtonToggled(QAbstractButton* button, bool toggled)
{
    if (!toggled || !button) {
        return;
    }
    bool isNumber = false;
    const int reason = button->property("ResultId").toInt(&isNumber);
    // A missing property would convert to 0, which is the valid code of the last reason, so the
    // conversion flag decides and not the value.
    if (isNumber) {
        m_reportReason = reason;
    }
}

void RReportUserWidget::sltSwitchBlock()
{ }

// Runs after each change of the text, updates the counter and cuts text that is too long. The cut
// is made at the caret, so that text typed or pasted in the middle gives way rather than the end
// of what was there.
void RReportUserWidget::sltSetMaxLengthAndGetLength()
{
    QString text = m_content->toPlainText();
    const int length = text.length();
    m_contentLength = length;
    m_contentNum->setText(QStringLiteral("%1/100").arg(length));
    if (length <= kMaxContentLength) {
        return;
    }
    const int from = typedtextlimit::cutBeforeCaret(text, m_content->textCursor().position(), kMaxContentLength);
    // setPlainText emits textChanged, so this slot runs again, nested, and corrects the counter
    // and m_contentLength for the shortened text. It also moves the caret to the start, which is
    // why the caret is set again afterwards.
    m_content->setPlainText(text);
    QTextCursor cursor = m_content->textCursor();
    cursor.setPosition(qMin(from, text.length()));
    m_content->setTextCursor(cursor);
}

// Stops at the first gap, the reason before the text, so one toast appears at a time.
bool RReportUserWidget::checkReportInput()
{
    if (m_reportReason == -1) {
        showToast(QStringLiteral("请选择你要举报的理由"));
        return false;
    }
    if (m_content->toPlainText().isEmpty()) {
        showToast(QStringLiteral("请填写举报详细内容"));
        m_content->setFocus();
        return false;
    }
    return true;
}

// The layer covers the dialog for as long as the showMessage call runs. Its size is kept equal to
// the window's by updateImageArea.
void RReportUserWidget::showModalBox(const QString& text)
{
    m_monLayer->show();
    MyMessageBox::showMessage(this, MyMessageBox::kTipTitle, text, true, QString());
    m_monLayer->hide();
}

void RReportUserWidget::sltCheckSensitiveWord()
{
    if (!checkReportInput()) {
        return;
    }
    // Disabled until the chain ends, so a second click cannot send the report twice. Each way out
    // has to enable it again: a refusal, a failed check, or finishSubmission.
    m_sure->setEnabled(false);
    // The text is read once and handed on, so what is sent is exactly what was checked, even if
    // the field is edited while the answer is pending.
    const QString text = m_content->toPlainText();
    QPointer<RReportUserWidget> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(text, kCheckSourceType)
        .then([self, text](bool refused) {
            if (!self) {
                return;
            }
            if (refused) {
                self->m_sure->setEnabled(true);
                self->showModalBox(QStringLiteral("没找到相关内容，请重新填写"));
                return;
            }
            self->submitReport(text);
        })
        .fail([self] {
            if (self) {
                self->m_sure->setEnabled(true);
            }
        });
}

void RReportUserWidget::submitReport(const QString& text)
{
    Submission submission;
    submission.reportTime = RLiveMgr::getInstance()->getServerTimeMs();
    submission.userId = m_reportUserId;
    submission.entrance = m_reportEntrType;
    submission.reason = m_reportReason;
    submission.text = text;
    submission.block = m_blockSwitch->isChecked();
    // Counted before any request starts, because finishSubmission takes it off again on success
    // and on failure alike.
    ++m_submissionsRunning;

    if (m_imageKeys.isEmpty()) {
        qInfo() << "不带截图举报:" << submission.userId << submission.entrance << submission.reason;
        // No images: no slots of an earlier report may go with this one.
        RLiveMgr::getInstance()->m_uploadChannelInfos.clear();
        sendReport(submission);
        close();
        return;
    }

    qInfo() << "截图举报:" << submission.userId << submission.entrance << submission.reason;
    // Both maps use the same keys, and values() returns them in ascending key order, so entry i of
    // md5s belongs to entry i of datas. They are copies, because showReport may clear the maps
    // while the upload runs.
    const QStringList md5s = m_imageMd5s.values();
    const QList<QByteArray> datas = m_imageDatas.values();
    QPointer<RReportUserWidget> self(this);
    RLiveMgr* live = RLiveMgr::getInstance();
    live->createUploadChannel(kUploadType, md5s)
        .then([self, live, datas, submission] {
            return live->uploadFile(datas)
                .then([self, submission](const QString& answer) {
                    qInfo() << "图片上传成功" << answer;
                    if (self) {
                        self->sendReport(submission);
                    }
                })
                .fail([self] {
                    // This handler absorbs an upload failure, so the outer fail below does not run
                    // as well and the submission is not counted off twice.
                    qInfo() << "uploadImageResource fail";
                    if (self) {
                        self->finishSubmission();
                    }
                });
        })
        .fail([self] {
            qInfo() << "createUploadChannel fail";
            if (self) {
                self->finishSubmission();
            }
        });
    close();
}

// Starts a request chain of its own, whose result the caller does not wait for. The submission may
// be gone when the answer comes, so the callbacks capture a copy of the entrance, not a reference.
void RReportUserWidget::sendReport(const Submission& submission)
{
    QPointer<RReportUserWidget> self(this);
    const int entrance = submission.entrance;
    RLiveMgr::getInstance()
        ->reportUserWarn(submission.userId, submission.entrance, submission.reason, submission.reportTime,
            submission.text, submission.block, QString())
        .then([self, entrance] {
            qInfo() << "举报成功:"
                    << "m_reportEntrType: " << entrance;
            // The count and the button are put right before the message box, so they do not depend
            // on when the box is closed. The box has no parent, as the dialog has been closed by
            // then.
            if (self) {
                self->finishSubmission();
            }
            MyMessageBox::showMessage(
                nullptr, MyMessageBox::kTipTitle, QStringLiteral("举报内容已提交"), false, QString());
        })
        .fail([self, entrance] {
            qInfo() << "举报失败:"
                    << "m_reportEntrType: " << entrance;
            if (self) {
                self->finishSubmission();
            }
        });
}

// Ends one submission and must run once for each. When the count is back at 0, resetReport may
// clear the upload slots again.
void RReportUserWidget::finishSubmission()
{
    m_submissionsRunning = qMax(0, m_submissionsRunning - 1);
    m_sure->setEnabled(true);
}

void RReportUserWidget::sltOpenReportDesc()
{
    const QString url = rH5WebConfigMgr::getInstance()->getURLByDefine(E_H5Web_ReportRules);
    if (url.isEmpty()) {
        return;
    }
    const RulesPageHook& hook = rulesPageHook();
    if (!hook.create || !hook.open) {
        qInfo() << "RReportUserWidget: no window for the report rules";
        return;
    }
    // The window is made on the first call and reused; the QPointer turns null if it is destroyed,
    // and then a new one is made.
    if (!m_reportBrowser) {
        m_reportBrowser = hook.create();
    }
    const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
    const QRect screen(pc.x, pc.y, pc.width, pc.height);
    // Centres the window on the screen rectangle. For a 1920x1080 screen at 0,0 and a 444x600
    // window the centres are (959,539) and (221,299), so it moves to (738,240).
    m_reportBrowser->move(screen.center() - m_reportBrowser->rect().center());
    hook.open(m_reportBrowser, url);
}
