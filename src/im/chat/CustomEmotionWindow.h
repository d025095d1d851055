// The picker above a chat's input box: one page per sticker group (a sticker
// is sent at once as a picture), a page of the 112 faces (inserted into the
// input) and a page of 22 text emoticons (inserted as text), one tab each
// along the bottom. The pages are built once; the picker hides when a sticker
// is picked or the keyboard focus leaves it.
#pragma once

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;

// What a page of the picker holds, kept in its table's "EmotionType" property.
enum E_EmotionType {
    E_EmotionSticker = 0,
    E_EmotionEmoji = 1,
    E_EmotionText = 2,
};
Q_DECLARE_METATYPE(E_EmotionType)

class CustomEmotionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CustomEmotionWindow(QWidget* parent = nullptr);
    ~CustomEmotionWindow() override;

    // Builds every page the first time; later calls change nothing.
    void loadDoutuStickers();
    QTableWidget* addPage(int cellWidth, int cellHeight, int itemCount, const QString& iconPath);
    void addStickerPage(int group);
    void addEmojiPage();
    void addTextEmoticonPage();

    QStackedWidget* pages() const { return m_stackedWidget; }

signals:
    void sigFaceText(QString text);
    void sigEmotionIndex(int index);
    void sigCustomEmotion(QString path, bool check);
    void sigExit();

private slots:
    void sltFocusChanged(QWidget* old, QWidget* now);
    void sltButtonClicked(int id);
    void sltItemSelected(QTableWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void updateArrows(int value);

    QLabel* m_label = nullptr;
    QFrame* m_frameView = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_buttonsContents = nullptr;
    QHBoxLayout* m_layoutButtons = nullptr;
    QFrame* m_frameScroll = nullptr;
    QPushButton* m_pushButtonLeft = nullptr;
    QPushButton* m_pushButtonRight = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;

    QButtonGroup m_tabGroup;
    QObjectCleanupHandler m_pageOwner;
    bool m_stickersLoaded = false;
};
