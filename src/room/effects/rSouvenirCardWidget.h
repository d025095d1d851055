// The souvenir card of two users: a frameless, translucent card that can be
// dragged, with both head images and names, the card's date, two short words,
// an optional dress animation or background picture, an optional love
// animation and a "go look" button.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class RImageLabel;
class RImageLabelNormal;
class WidgetFlash;

class rSouvenirCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rSouvenirCardWidget(QWidget* parent = nullptr);
    ~rSouvenirCardWidget() override;

    // Fills the date, the names (in nameColor, a dark red when empty), the
    // head images and the button picture, then shows the card.
    void setCardInfo(const QString& cardTime, const QString& leftUserName, const QString& rightUserName,
        const QString& leftHeadUrl, const QString& rightHeadUrl, const QString& btnImg, const QString& nameColor);
    // The dress animation under the card (else the background picture), the
    // love animation and the two words.
    void playCardEffect(const QString& cardBgUrl, const QString& dressFile, const QString& loveFlash,
        const QString& leftWord, const QString& rightWord);

    QLabel* timeLabel() const { return m_labelTime; }
    QLabel* nameLabel(int index) const { return index == 0 ? m_labelName1 : m_labelName2; }
    QLabel* wordLabel(int index) const { return index == 0 ? m_labelLeftWord : m_labelRightWord; }
    QWidget* heartPicture() const { return m_heart; }
    QPushButton* goLookButton() const { return m_goLook; }

signals:
    void sigGoLook();

private:
    RImageLabelNormal* m_background = nullptr;
    QPushButton* m_goLook = nullptr;
    QLabel* m_labelTime = nullptr;
    QLabel* m_labelName1 = nullptr;
    QLabel* m_labelName2 = nullptr;
    QLabel* m_labelRightWord = nullptr;
    QLabel* m_labelLeftWord = nullptr;
    RImageLabel* m_logo1 = nullptr;
    RImageLabel* m_logo2 = nullptr;
    QWidget* m_heart = nullptr;
};
