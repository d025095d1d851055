/*
 * Edits a short list of welcome words in three fixed rows and sends it to the server. Each row
 * index ties together a row widget, a radio button, a full word and an empty flag; words move
 * between rows while the widgets stay where they are. Rows fill from the top without gaps, which
 * the add and delete code relies on when it tests the flags. setWelcomeWords loads a list, the
 * editor's signal or deleteRow changes it, and save builds the final order from the checked radio
 * button.
 */
#include "room/chat/RWelcomeWordWidget.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/REditWelcomeWidget.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Two spellings because the object names need both: row 0 gives widget_welcomeWordFirst, but
// radioButton_firstWord and pushButton_firstEdit.
const char* const kRowNames[RWelcomeWordWidget::kRows] = { "First", "Second", "Third" };
const char* const kWordNames[RWelcomeWordWidget::kRows] = { "first", "second", "third" };

QString elidedWord(const QRadioButton* radio, const QString& word)
{
    return radio->fontMetrics().elidedText(word, Qt::ElideRight, 256, Qt::TextShowMnemonic);
}

} // namespace

RWelcomeWordWidget::RWelcomeWordWidget(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: the calls and connections below use the widgets it creates.
    buildForm();
    m_toast->hide();
    m_saveList.clear();
    resetRows();

    connect(m_radios[0], &QRadioButton::toggled, this, &RWelcomeWordWidget::sltUseFirstWelcomeWord);
    connect(m_radios[1], &QRadioButton::toggled, this, &RWelcomeWordWidget::sltUseSecondWelcomeWord);
    connect(m_radios[2], &QRadioButton::toggled, this, &RWelcomeWordWidget::sltUseThirdWelcomeWord);
    connect(m_addButton, &QPushButton::clicked, this, [this] { openEditor(-1); });
    connect(m_saveButton, &QPushButton::clicked, this, &RWelcomeWordWidget::save);
}

RWelcomeWordWidget::~RWelcomeWordWidget() = default;

void RWelcomeWordWidget::buildForm()
{
    setObjectName(QStringLiteral("RWelcomeWord"));
    setWindowTitle(QStringLiteral("设置欢迎词"));
    setFixedSize(370, 320);

    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("label_4"));
    background->setGeometry(0, 0, 370, 372);
    background->setStyleSheet(QStringLiteral("background: #0D0C1A;"));

    // The window is dragged by its title strip.
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->addStrip({ QStringLiteral("label"), QRect(0, 0, 370, 48),
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%), stop:1 "
                       "rgba(230, 8, 234, 15%)); border-top-left-radius: 4px; border-top-right-radius: 4px;") });
    shell->addTitle({ QStringLiteral("label_welcomeName"), QRect(16, 14, 55, 20),
        QStringLiteral("font-family: \"微软雅黑\"; font-size: 16px; color: white;"), QStringLiteral("欢迎词"), true });

    m_saveButton = new QPushButton(QStringLiteral("保存"), this);
    m_saveButton->setObjectName(QStringLiteral("pushButton_welcomeSave"));
    m_saveButton->setGeometry(262, 266, 96, 40);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    m_saveButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 14px; border: none; border-radius: 20px; background: "
        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(135, 18, 255, 1), stop:1 rgba(51, 180, 255, 1)); }"));

    m_addButton = new QPushButton(QStringLiteral("添加"), this);
    m_addButton->setObjectName(QStringLiteral("pushButton_welcomeAdd"));
    m_addButton->setGeometry(150, 266, 96, 40);
    m_addButton->setIcon(QIcon(QStringLiteral(":/tianjia_ic_kedianji.png")));
    m_addButton->setIconSize(QSize(20, 20));
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 14px; background: rgba(13, 12, 26, 1); border: 1px solid rgba(93, 62, "
        "255, 1); border-radius: 20px; } QPushButton:disabled { color: rgba(255, 255, 255, 40%); border-color: "
        "rgba(93, 62, 255, 0.4); }"));

    m_rowArea = new QWidget(this);
    m_rowArea->setObjectName(QStringLiteral("widget"));
    m_rowArea->setGeometry(0, 50, 370, 210);
    for (int row = 0; row < kRows; ++row) {
        const QString name = QString::fromLatin1(kRowNames[row]);
        const QString lower = QString::fromLatin1(kWordNames[row]);
        auto* rowWidget = new QWidget(m_rowArea);
        rowWidget->setObjectName(QStringLiteral("widget_welcomeWord") + name);
        rowWidget->setGeometry(0, row * 64, 370, 60);
        auto* column = new QVBoxLayout(rowWidget);
        column->setSpacing(6);
        column->setContentsMargins(16, 0, 12, 0);
        auto* line = new QHBoxLayout();
        column->addLayout(line);
        auto* radio = new QRadioButton(rowWidget);
        radio->setObjectName(QStringLiteral("radioButton_%1Word").arg(lower));
        radio->setFixedHeight(55);
        // Each radio button sits in a row widget of its own, and Qt's automatic exclusivity covers
        // only buttons with the same parent. The single choice is therefore kept by useWord and
        // checkOnly. With exclusivity off, a click on the checked button also unchecks it, so
        // having no choice is a valid state.
        radio->setAutoExclusive(false);
        radio->setStyleSheet(QStringLiteral("QRadioButton { font-family: \"微软雅黑\"; font-size: 16px; color: white; }"
                                            "QRadioButton::indicator { width: 22px; height: 22px; }"
                                            "QRadioButton::indicator:unchecked { image: url(:/ic_weixuanzhong.png); }"
                                            "QRadioButton::indicator:checked { image: url(:/ic_xuanzhong.png); }"));
        line->addWidget(radio, 1);
        auto* edit = new QPushButton(rowWidget);
        edit->setObjectName(QStringLiteral("pushButton_%1Edit").arg(lower));
        edit->setFixedSize(18, 18);
        edit->setToolTip(QStringLiteral("编辑"));
        edit->setStyleSheet(QStringLiteral("QPushButton { border: none; image: url(:/huanying_icon_edit1.png); }"
                                           "QPushButton:hover { image: url(:/huanying_icon_edit2.png); }"));
        line->addWidget(edit);
        auto* remove = new QPushButton(rowWidget);
        remove->setObjectName(QStringLiteral("pushButton_%1Delete").arg(lower));
        remove->setFixedSize(18, 18);
        remove->setToolTip(QStringLiteral("删除"));
        remove->setStyleSheet(QStringLiteral("QPushButton { border: none; image: url(:/shanchu_ic.png); }"
                                             "QPushButton:hover { image: url(:/huanying_icon_dele2.png); }"));
        line->addWidget(remove);
        // The row is captured by value and means the position, not the word: after words have
        // moved up, the button acts on whatever its row holds then.
        connect(edit, &QPushButton::clicked, this, [this, row] { openEditor(row); });
        connect(remove, &QPushButton::clicked, this, [this, row] { deleteRow(row); });
        m_rowWidgets[row] = rowWidget;
        m_radios[row] = radio;
    }
    // Separator i lies between rows i and i + 1, which is why showRow and clearRow use index row -
    // 1. Rows start every 64 pixels and are 60 high, so the line at 63 falls in the gap before row
    // 1, and the one at 127 before row 2.
    for (int i = 0; i < 2; ++i) {
        auto* separator = new QLabel(m_rowArea);
        separator->setObjectName(QStringLiteral("label_%1").arg(i + 2));
        separator->setGeometry(19, 63 + i * 64, 338, 1);
        separator->setStyleSheet(QStringLiteral("background: rgba(151,151,151,20%);"));
        m_separators[i] = separator;
    }

    QPushButton* close = shell->addCloseButton({ QStringLiteral("pushButton_weclomeClose"), QRect(340, 10, 24, 24),
        QStringLiteral("QPushButton { border: none; image: url(:/panel_close.png); }") });
    close->setToolTip(QStringLiteral("关闭"));

    // Created after the rows so that it is stacked above them when it shows a message.
    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("labelToast"));
    m_toast->setGeometry(90, 100, 190, 80);
    QFont toastFont(QStringLiteral("微软雅黑"));
    toastFont.setPointSize(14);
    m_toast->setFont(toastFont);
    m_toast->setStyleSheet(QStringLiteral("color:white;\nbackground-color: rgba(0, 0, 0, 70%);\nborder-radius:8px;"));
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
    background->lower();
}

// Returns a reference so that callers can assign through it, as wordOf does. Any index other than
// 0 or 1 ends at the third row, so -1 must not be passed.
bool& RWelcomeWordWidget::emptyFlag(int row)
{
    return row == 0 ? m_firstEmpty : (row == 1 ? m_secondEmpty : m_thirdEmpty);
}

QString& RWelcomeWordWidget::wordOf(int row)
{
    return row == 0 ? m_firstWord : (row == 1 ? m_secondWord : m_thirdWord);
}

QString RWelcomeWordWidget::word(int row) const
{
    return const_cast<RWelcomeWordWidget*>(this)->wordOf(row);
}

// Keeps the full word and puts only a shortened form on the button, so the button's text must not
// be read back as the word. Polishing first makes the style sheet's 16px font the one that is
// measured. The row's visibility and empty flag are left to showRow.
void RWelcomeWordWidget::setRowWord(int row, const QString& word)
{
    wordOf(row) = word;
    m_radios[row]->ensurePolished();
    m_radios[row]->setText(elidedWord(m_radios[row], word));
}

void RWelcomeWordWidget::showRow(int row)
{
    m_rowWidgets[row]->show();
    emptyFlag(row) = false;
    if (row > 0)
        m_separators[row - 1]->show();
}

// Leaves the radio button's check state as it is; callers uncheck it or move the choice
// themselves.
void RWelcomeWordWidget::clearRow(int row)
{
    wordOf(row).clear();
    m_radios[row]->setText(QString());
    m_rowWidgets[row]->hide();
    emptyFlag(row) = true;
    if (row > 0)
        m_separators[row - 1]->hide();
}

// Makes the given row the sole choice; -1 unchecks all rows and chooses none.
void RWelcomeWordWidget::checkOnly(int row)
{
    for (int i = 0; i < kRows; ++i) {
        if (i != row)
            m_radios[i]->setChecked(false);
    }
    if (row >= 0)
        m_radios[row]->setChecked(true);
}

// Runs from the toggled signals, both for clicks and for setChecked calls in code. Unchecking the
// others raises their signals too, but those arrive with check false and return at once, so the
// calls do not go round in circles.
void RWelcomeWordWidget::useWord(int row, bool check)
{
    if (!check)
        return;
    for (int i = 0; i < kRows; ++i) {
        if (i != row)
            m_radios[i]->setChecked(false);
    }
}

void RWelcomeWordWidget::sltUseFirstWelcomeWord(bool check)
{
    useWord(0, check);
}

void RWelcomeWordWidget::sltUseSecondWelcomeWord(bool check)
{
    useWord(1, check);
}

void RWelcomeWordWidget::sltUseThirdWelcomeWord(bool check)
{
    useWord(2, check);
}

void RWelcomeWordWidget::updateRowState()
{
    // Enables adding without looking at the count, so a caller with all rows filled must disable
    // the button afterwards or not call this.
    m_addButton->setEnabled(true);
    for (QLabel* label : { m_emptyImage, m_emptyTitle, m_emptyHint }) {
        if (label)
            label->setVisible(m_wordCount == 0);
    }
    if (m_wordCount == 1) {
        for (int row = 0; row < kRows; ++row) {
            // isHidden tells whether the row itself was hidden. isVisible would be false for every
            // row while the window is not yet shown, and a sole word would then stay unchosen.
            if (!m_rowWidgets[row]->isHidden())
                m_radios[row]->setChecked(true);
        }
    }
}

// Empties only what is seen: stored words, checked buttons and m_wordCount stay, so
// setWelcomeWords deals with those itself. The placeholder labels are created on the first call
// and reused later.
void RWelcomeWordWidget::resetRows()
{
    if (!m_emptyImage) {
        const QString style
            = QStringLiteral("font-family:PingFangSC-Regular;font-size:12px;color: rgba(156, 158, 208, 0.6);");
        m_emptyImage = new QLabel(m_rowArea);
        m_emptyImage->setGeometry(102, 8, 166, 123);
        m_emptyImage->setStyleSheet(QStringLiteral("background-image: url(:/bg_.png);"));
        m_emptyTitle = new QLabel(QStringLiteral("请添加你的专属欢迎词"), m_rowArea);
        m_emptyTitle->setGeometry(125, 147, 120, 14);
        m_emptyTitle->setStyleSheet(style);
        m_emptyHint = new QLabel(QStringLiteral("有趣的欢迎词可以让直播间更活跃哦"), m_rowArea);
        m_emptyHint->setGeometry(89, 165, 192, 14);
        m_emptyHint->setStyleSheet(style);
    }
    for (int row = 0; row < kRows; ++row) {
        m_radios[row]->setText(QString());
        emptyFlag(row) = true;
        m_rowWidgets[row]->hide();
    }
    for (QLabel* label : { m_separators[0], m_separators[1], m_emptyImage, m_emptyTitle, m_emptyHint })
        label->hide();
    updateRowState();
}

void RWelcomeWordWidget::setWelcomeWords(const QStringList& words)
{
    // Set before resetRows, which ends in updateRowState and decides by this count whether the
    // placeholder appears.
    m_wordCount = words.size();
    // A word or a choice of the last opening must not outlive a new list.
    checkOnly(-1);
    for (int row = 0; row < kRows; ++row)
        wordOf(row).clear();
    resetRows();
    for (int row = 0; row < kRows && row < words.size(); ++row) {
        setRowWord(row, words.at(row));
        showRow(row);
    }
    // save puts the chosen word at the head of the list, so the first word of a loaded list is
    // taken as the chosen one.
    if (!words.isEmpty())
        m_radios[0]->setChecked(true);
    if (words.size() >= kRows)
        m_addButton->setEnabled(false);
}

// Puts the new word in the top row and moves the others down one, with the choice following its
// word. With A and B shown and A chosen, adding N gives N, A, B and row 1 becomes checked. The
// first word ever added is checked by updateRowState, since the count is then 1. When all rows are
// filled the text is dropped and nothing changes.
void RWelcomeWordWidget::sltSetWelcomeWord(QString textContent)
{
    if (m_firstEmpty) {
        setRowWord(0, textContent);
        showRow(0);
    } else if (m_secondEmpty) {
        const bool firstChosen = m_radios[0]->isChecked();
        setRowWord(1, m_firstWord);
        showRow(1);
        setRowWord(0, textContent);
        if (firstChosen)
            checkOnly(1);
    } else if (m_thirdEmpty) {
        const bool firstChosen = m_radios[0]->isChecked();
        const bool secondChosen = m_radios[1]->isChecked();
        // Copied from the bottom up: row 1 must hand its word to row 2 before it receives the one
        // from row 0.
        setRowWord(2, m_secondWord);
        showRow(2);
        setRowWord(1, m_firstWord);
        setRowWord(0, textContent);
        if (secondChosen)
            checkOnly(2);
        else if (firstChosen)
            checkOnly(1);
    } else {
        return;
    }
    ++m_wordCount;
    // updateRowState is skipped for a full list because it would enable the add button again.
    if (m_wordCount == kRows)
        m_addButton->setEnabled(false);
    else
        updateRowState();
}

void RWelcomeWordWidget::deleteRow(int row)
{
    // Remembers the choice before any button is changed, as the branches below move words and
    // checks separately.
    const bool chosen[kRows] = { m_radios[0]->isChecked(), m_radios[1]->isChecked(), m_radios[2]->isChecked() };
    if (row == 2) {
        m_radios[2]->setChecked(false);
        clearRow(2);
    } else if (row == 1 && m_thirdEmpty) {
        m_radios[1]->setChecked(false);
        clearRow(1);
        m_separators[1]->hide();
    } else if (row == 1) {
        // The third word moves up. If the deleted word was chosen, the choice falls to the first
        // row; if the third was, the choice follows it to row 1.
        setRowWord(1, m_thirdWord);
        clearRow(2);
        if (chosen[1])
            checkOnly(0);
        if (chosen[2])
            checkOnly(1);
    } else if (m_secondEmpty) {
        m_radios[0]->setChecked(false);
        clearRow(0);
        m_separators[0]->hide();
    } else {
        setRowWord(0, m_secondWord);
        const bool thirdFilled = !m_thirdEmpty;
        clearRow(1);
        // With A, B, C and the first row deleted, B moves to the top. It becomes the choice if A
        // or B was chosen, or if nothing was. If C was chosen, the choice waits until C has moved
        // to row 1 below.
        if (!chosen[2])
            checkOnly(0);
        if (thirdFilled) {
            setRowWord(1, m_thirdWord);
            showRow(1);
            clearRow(2);
            if (chosen[2])
                checkOnly(1);
        }
    }
    --m_wordCount;
    updateRowState();
}

// A row of -1 opens an empty editor for a new word; 0 to 2 edits the word of that row. Under
// maintenance only the toast appears and the last editor stays as it was.
void RWelcomeWordWidget::openEditor(int row)
{
    const RSystemConfigInfo maintenance = RSystemConfigMgr::getInstance()->getInfoByDefine(kMaintenanceDefine);
    if (maintenance.configValue == QLatin1String("1")) {
        m_toast->showText(QStringLiteral("系统维护中，请稍后"));
        return;
    }
    // The shared pointer owns the editor, so this deletes the previous one; a pointer obtained
    // earlier from editWidget() must not be used afterwards.
    m_editWidget.reset(new REditWelcomeWidget(row < 0 ? QString() : wordOf(row)));
    if (row < 0) {
        m_editWidget->setTitle(0);
        connect(m_editWidget.data(), &REditWelcomeWidget::sigTextContent, this, &RWelcomeWordWidget::sltSetWelcomeWord);
    } else {
        // An edit replaces the word in place: no row moves, and the count and the choice stay.
        m_editWidget->setTitle(1);
        connect(m_editWidget.data(), &REditWelcomeWidget::sigTextContent, this,
            [this, row](const QString& text) { setRowWord(row, text); });
    }
    FramelessShell::centre(m_editWidget.data(), this);
    m_editWidget->show();
}

// Builds the list with the chosen word first and the rest in row order: A, B, C with B chosen is
// sent as B, A, C. If nothing is checked, the first row is chosen when it holds a word; if no row
// does, an empty list is sent.
void RWelcomeWordWidget::save()
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    m_saveList.clear();
    m_chosenWord.clear();
    int chosen = -1;
    for (int row = 0; row < kRows && chosen < 0; ++row) {
        if (m_radios[row]->isChecked())
            chosen = row;
    }
    if (chosen < 0 && !m_firstEmpty) {
        m_radios[0]->setChecked(true);
        chosen = 0;
    }
    if (chosen >= 0) {
        m_chosenWord = wordOf(chosen);
        m_saveList.append(m_chosenWord);
        for (int row = 0; row < kRows; ++row) {
            // A cleared row has no button text, so this skips it; the word itself comes from
            // wordOf because the text may be shortened.
            if (row != chosen && !m_radios[row]->text().isEmpty())
                m_saveList.append(wordOf(row));
        }
    }
    // The reply may come after the form has been destroyed, in which case the guarded pointer is
    // null and nothing is closed. A failed request is ignored quietly and leaves the form open
    // with its words, so saving can be tried again.
    QPointer<RWelcomeWordWidget> self(this);
    RLiveMgr::getInstance()
        ->updatePCRoomWelcomeWord(userId, m_saveList)
        .then([self] {
            if (self)
                self->close();
        })
        .fail([] {});
}

// A widget paints before its children, so this rounded rectangle lies beneath the background label
// and the rows.
void RWelcomeWordWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(Qt::white));
    painter.setPen(Qt::transparent);
    painter.drawRoundedRect(rect(), 4, 4);
    QWidget::paintEvent(event);
}
