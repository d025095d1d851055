/*
 * Lets the user edit a welcome word and hands it out through sigTextContent once it passes the
 * checks. The constructor builds the fixed-size window and fills in the given text before it
 * connects the signals. After that each change of the text runs through
 * sltSetMaxLengthAndGetLength, which updates the counter and cuts the text, and the save button
 * runs sltCheckAndSaveWelcomeWord, which strips blanks and asks RLiveMgr. applyBlockFormat works
 * through m_cursor, a separate cursor on the edit's document, and must run again whenever the
 * whole text is replaced.
 */
#include "room/chat/REditWelcomeWidget.h"

#include "live/manager/RLiveMgr.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RMonLayer.h"
#include "widgets/TypedTextLimit.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextEdit>
#include <QtPromise>

namespace {

const char* const kTitleBand
    = "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, "
      "15%)); border-top-left-radius: 4px; border-top-right-radius: 4px;";

} // namespace

REditWelcomeWidget::REditWelcomeWidget(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("REditWelcome"));
    setWindowTitle(QStringLiteral("欢迎词编辑"));
    setFixedSize(370, 320);
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label_2"));
    background->setGeometry(0, 0, 370, 320);
    background->setStyleSheet(QStringLiteral("background: #0D0C1A;"));
    background->lower();

    // The window is dragged by its title strip.
    shell->addStrip({ QStringLiteral("label"), QRect(0, 0, 370, 48), QString::fromLatin1(kTitleBand) });
    m_title = shell->addTitle({ QStringLiteral("label_editWelcomeName"), QRect(16, 14, 80, 20),
        QStringLiteral("font-family: \"微软雅黑\"; font-size: 16px; color: white;"), QStringLiteral("修改欢迎词"),
        true });

    auto* item = new QLabel(QStringLiteral("欢迎词内容（50字以内）"), this);
    item->setObjectName(QStringLiteral("label_editWelcomeItem"));
    item->setGeometry(12, 62, 181, 16);
    item->setStyleSheet(QStringLiteral("font-size: 14px; color: #8E8E93;"));

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("textEdit_welcome"));
    m_edit->setGeometry(12, 88, 345, 133);
    m_edit->setFixedSize(345, 133);
    m_edit->setAcceptRichText(false);
    m_edit->setStyleSheet(QStringLiteral("QTextEdit { background: rgba(27, 26, 44, 1); border: 1px solid rgba(27, 26, "
                                         "44, 1); font-family: \"微软雅黑\"; font-size: 16px; color: white; }"));

    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("pushButton_editWelcomeSave"));
    m_save->setGeometry(253, 267, 96, 40);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 14px; border: none; border-radius: 20px; background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1)); }"
        "QPushButton:disabled { color: rgba(255, 255, 255, 50%); }"));

    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_EditWelcomeCannel"));
    cancel->setGeometry(141, 267, 96, 40);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 14px; background: rgba(13, 12, 26, "
                                         "1); border: 1px solid rgba(93, 62, 255, 1); border-radius: 20px; }"));

    m_wordNum = new QLabel(QStringLiteral("0/50"), this);
    m_wordNum->setObjectName(QStringLiteral("label_wordNum"));
    m_wordNum->setGeometry(321, 229, 35, 12);
    m_wordNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_wordNum->setStyleSheet(QStringLiteral("font-size: 12px; color: #8E8E93;"));

    shell
        ->addCloseButton({ QStringLiteral("pushButton_editWeclomeClose"), QRect(340, 10, 24, 24),
            QStringLiteral("QPushButton { border: none; image: url(:/panel_close.png); }") })
        ->setToolTip(QStringLiteral("关闭"));

    // textCursor returns a copy, so moving m_cursor leaves the visible caret alone until
    // setTextCursor is called. The format goes onto the empty paragraph first, and the text
    // inserted afterwards takes it over.
    m_cursor = m_edit->textCursor();
    applyBlockFormat();
    if (!text.isEmpty()) {
        // The textChanged slot is not connected yet, so the counter is filled in here.
        m_wordNum->setText(QStringLiteral("%1/50").arg(text.length()));
        m_cursor.insertText(text);
    }

    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_edit, &QTextEdit::textChanged, this, &REditWelcomeWidget::sltSetMaxLengthAndGetLength);
    connect(m_save, &QPushButton::clicked, this, &REditWelcomeWidget::sltCheckAndSaveWelcomeWord);

    // Made last so that it stacks above its sibling controls when refuse shows it.
    m_monLayer = new RMonLayer(this);
    m_monLayer->resize(size());
    m_monLayer->hide();
}

REditWelcomeWidget::~REditWelcomeWidget() = default;

void REditWelcomeWidget::setTitle(int mode)
{
    if (mode == 0)
        m_title->setText(QStringLiteral("添加欢迎词"));
    else if (mode == 1)
        m_title->setText(QStringLiteral("修改欢迎词"));
}

// Block formats apply to the paragraphs a cursor selects, so the whole document is selected for a
// moment; the position is saved before that and put back afterwards.
void REditWelcomeWidget::applyBlockFormat()
{
    QTextBlockFormat format;
    format.setLineHeight(30, QTextBlockFormat::FixedHeight);
    format.setLeftMargin(12);
    format.setRightMargin(12);
    const int position = m_cursor.position();
    m_cursor.movePosition(QTextCursor::Start);
    m_cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_cursor.setBlockFormat(format);
    m_cursor.clearSelection();
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less: an empty document counts 1 and gives 0.
    m_cursor.setPosition(qMin(position, m_edit->document()->characterCount() - 1));
}

// Runs again from inside its own setPlainText call. The nested run sees the shortened text,
// corrects the counter and returns early. This holds only while cutBeforeCaret leaves at most
// kMaxLength units; otherwise the slot would keep calling itself.
void REditWelcomeWidget::sltSetMaxLengthAndGetLength()
{
    QString text = m_edit->toPlainText();
    // QString counts UTF-16 units, so an emoji outside the basic plane takes two of the 50, and a
    // line break takes one.
    const int length = text.length();
    m_wordNum->setText(QStringLiteral("%1/50").arg(length));
    if (length <= kMaxLength)
        return;
    // The caret has to be read before setPlainText, which rebuilds the document and loses both
    // caret and paragraph format; from is where the caret goes back to.
    const int from = typedtextlimit::cutBeforeCaret(text, m_edit->textCursor().position(), kMaxLength);
    m_edit->setPlainText(text);
    applyBlockFormat();
    m_cursor.setPosition(qMin(from, m_edit->document()->characterCount() - 1));
    m_edit->setTextCursor(m_cursor);
}

void REditWelcomeWidget::refuse(const QString& text)
{
    m_monLayer->show();
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, true, QString());
    m_monLayer->hide();
}

void REditWelcomeWidget::sltCheckAndSaveWelcomeWord()
{
    // Every blank goes, inside the word too, before the word is checked: a
    // refused word does not pass by being spaced out. The stripped word is
    // the one kept.
    static const QRegularExpression blank(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    // The Unicode option makes \s match the full-width space U+3000 as well. Line breaks go too,
    // so "a b" followed by "c" on a new line is checked and handed out as "abc".
    QString word = m_edit->toPlainText();
    word.remove(blank);
    if (word.isEmpty()) {
        refuse(QStringLiteral("输入内容不能全部为空格，请重新填写"));
        return;
    }
    // The button stays off while the check runs, so a second click cannot start another one. It
    // comes back after a refusal or a failed check, with the text still in the editor; a pass
    // closes the window. The answer can arrive after the window is gone, hence the QPointer in
    // both handlers.
    m_save->setEnabled(false);
    QPointer<REditWelcomeWidget> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(word, kCheckSourceType)
        .then([self, word](bool refused) {
            if (!self)
                return;
            if (!refused) {
                emit self->sigTextContent(word);
                self->close();
                return;
            }
            self->refuse(QStringLiteral("没找到相关内容，请重新填写"));
            if (self)
                self->m_save->setEnabled(true);
        })
        .fail([self] {
            if (self)
                self->m_save->setEnabled(true);
        });
}

void REditWelcomeWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(Qt::white));
    painter.setPen(Qt::transparent);
    painter.drawRoundedRect(rect(), 4, 4);
    QWidget::paintEvent(event);
}
