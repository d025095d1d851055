/*
 * Builds a small frameless editor window and runs its text through two asynchronous server calls.
 * The confirm path trims the text, has it checked and emits sigSendCustom when the check finds
 * nothing; the preview path only writes the filtered text into the marquee label. Both paths
 * return to the event loop while they wait, so their handlers hold the window through a QPointer
 * and test it first. The window does not send the horn itself: whoever is connected to
 * sigSendCustom does that, and may close the window while the signal is being handled.
 */
#include "room/effects/HornCustom.h"

#include "live/manager/RLiveMgr.h"
#include "room/chat/RMarqueeLabel.h"
#include "widgets/FramelessShell.h"
#include "widgets/rToastWidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

// Held as UTF-8 bytes, so the constructor and resetInput both pass it through QString::fromUtf8.
const char* const HornCustom::kPreviewPlaceholder = "<font color = #B3B3B3>预览内容</font>";

HornCustom::HornCustom(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HornCustom"));
    setWindowTitle(QStringLiteral("自定义喊话"));
    resize(355, 254);
    setStyleSheet(QStringLiteral("*{font-family:\"微软雅黑\";}"));

    // Dragged from anywhere with the left button alone.
    auto* shell = new FramelessShell(this, Qt::WindowSystemMenuHint, FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);
    m_frame = static_cast<QFrame*>(shell->addFrame(
        { QStringLiteral("frame"), {}, QStringLiteral("#frame{background:rgb(255,255,255);border-radius:10px;}") }));

    // Tall enough for the bold 14-pixel title.
    m_label = shell->addTitle({ QStringLiteral("label"), QRect(0, 16, 355, 20),
        QStringLiteral("font-family:\"微软雅黑\";font-weight:bold;font-size:14px;color:rgba(35,33,41,1);"),
        QStringLiteral("自定义喊话") });
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_lineEditText = new QLineEdit(m_frame);
    m_lineEditText->setObjectName(QStringLiteral("lineEditText"));
    m_lineEditText->setGeometry(20, 50, 315, 36);
    m_lineEditText->setFocusPolicy(Qt::ClickFocus);
    m_lineEditText->setFrame(false);
    m_lineEditText->setAlignment(Qt::AlignCenter);
    // The limit counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // uses up two of the 30. Longer pasted text is cut to fit. Keep the number in step with the
    // placeholder below.
    m_lineEditText->setMaxLength(30);
    m_lineEditText->setPlaceholderText(QStringLiteral("请输入喊话内容（30字以内）"));
    m_lineEditText->setStyleSheet(
        QStringLiteral("font-size:12px;color:black;border-radius:18px;background:rgba(234,233,233,1);border:none;"));

    m_pushbuttonPreview = new QPushButton(QStringLiteral("预览"), m_frame);
    m_pushbuttonPreview->setObjectName(QStringLiteral("pushbuttonPreview"));
    m_pushbuttonPreview->setGeometry(134, 97, 88, 30);
    m_pushbuttonPreview->setCursor(Qt::PointingHandCursor);
    m_pushbuttonPreview->setStyleSheet(QStringLiteral("background:rgba(93,62,255,1);border-radius:15px;"
                                                      "font-size:14px;color:white;padding-top:-4px;"));

    m_labelPreview = new RMarqueeLabel(m_frame);
    m_labelPreview->setObjectName(QStringLiteral("labelPreview"));
    m_labelPreview->setGeometry(8, 139, 339, 36);
    m_labelPreview->setStyleSheet(
        QStringLiteral("padding:5px;border-radius:18px;background:rgba(234,233,233,1);font-size:14px;color:black;"));

    m_pushbuttonSendBoradcast = new QPushButton(QStringLiteral("确认"), m_frame);
    m_pushbuttonSendBoradcast->setObjectName(QStringLiteral("pushbuttonSendBoradcast"));
    m_pushbuttonSendBoradcast->setGeometry(60, 195, 240, 40);
    m_pushbuttonSendBoradcast->setCursor(Qt::PointingHandCursor);
    m_pushbuttonSendBoradcast->setStyleSheet(
        QStringLiteral("background:rgba(93,62,255,1);border-radius:20px;font-size:16px;color:white;font-weight:400;"));

    m_pushbuttonClose = shell->addCloseButton({ QStringLiteral("pushbuttonClose"), QRect(329, 12, 14, 14),
        QStringLiteral("QPushButton{border-image:url(:/Activity/Annual/guanbi-pindao.png);}"
                       "QPushButton:hover{background:#EEEEEE;border-radius:4px;}") });

    // Created after its siblings in the frame, so it is stacked above them; its rectangle overlaps
    // the input and the preview.
    m_widgetToast = new rToastWidget(m_frame);
    m_widgetToast->setObjectName(QStringLiteral("widget_toast"));
    m_widgetToast->setGeometry(30, 30, 301, 141);

    connect(m_pushbuttonSendBoradcast, &QPushButton::clicked, this, &HornCustom::sltSendBroadcast);
    connect(m_pushbuttonPreview, &QPushButton::clicked, this, &HornCustom::sltTextPreview);

    // Without this the toast would appear together with the window, since child widgets are shown
    // with their parent unless hidden explicitly.
    m_widgetToast->hide();
    m_labelPreview->setText(QString::fromUtf8(kPreviewPlaceholder));
}

HornCustom::~HornCustom() = default;

void HornCustom::resetInput()
{
    m_lineEditText->clear();
    m_labelPreview->setText(QString::fromUtf8(kPreviewPlaceholder));
}

void HornCustom::showToast(const QString& text)
{
    m_widgetToast->showToast(text);
    m_widgetToast->show();
}

// Starts the check and returns at once; the outcome arrives later in one of the two handlers. Text
// made only of spaces counts as empty after trimming and never reaches the server.
void HornCustom::sltSendBroadcast()
{
    const QString text = m_lineEditText->text().trimmed();
    RLiveMgr* live = RLiveMgr::getInstance();
    if (text.isEmpty()) {
        emit live->sigPopupNotify(QStringLiteral("请输入内容"));
        return;
    }
    // The window may be destroyed before the answer comes; the pointer then turns null and the
    // handlers do nothing. The text is captured by value, so later edits to the input do not
    // change what is sent.
    QPointer<HornCustom> self(this);
    live->checkSensitiveWord(text, kCheckSourceType)
        .then([self, text](bool sensitive) {
            if (!self) {
                return;
            }
            if (sensitive) {
                emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("没找到相关内容"));
                self->showToast(text);
                return;
            }
            self->m_labelPreview->setText(text);
            qInfo() << "发送自定义千里传音:" << text;
            self->showToast(text);
            // Emitted last because a directly connected receiver runs inside this call: HornRandom
            // sends the gift and closes itself, which resets and closes this editor. The captured
            // text survives that reset, as it is a copy and not the input's content.
            emit self->sigSendCustom(text);
        })
        .fail([self] {
            if (self) {
                // A failed check sends nothing and leaves the input as it is, so the user can
                // press confirm again.
                qInfo() << "发送自定义千里传音敏感词失败!";
            }
        });
}

void HornCustom::sltTextPreview()
{
    const QString text = m_lineEditText->text();
    // The old preview goes before the request starts, so it cannot be taken for the result of the
    // new text. If the filter call fails, the preview stays empty.
    m_labelPreview->clearText();
    QPointer<HornCustom> self(this);
    RLiveMgr::getInstance()
        ->filterSensitiveWord(text, QString(), QString(), -1, -1)
        .then([self](const QString& filtered) {
            if (self) {
                self->m_labelPreview->setText(filtered);
            }
        })
        .fail([self] {
            if (self) {
                qInfo() << "预览自定义千里传音敏感词失败!";
            }
        });
}

// Closing resets the editor, so it opens blank next time. A plain hide() does not pass through
// here and keeps the text.
void HornCustom::closeEvent(QCloseEvent* event)
{
    resetInput();
    QWidget::closeEvent(event);
}
