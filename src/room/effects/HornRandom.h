// The horn text chooser: asks the server for a horn gift's default texts,
// offers up to three of them, and sends the horn gift with the picked one, a
// random one, or a text written in the custom editor. Sending closes it.
#pragma once

#include "room/effects/HornCustom.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

class HornRandom : public QWidget
{
    Q_OBJECT
public:
    // Texts beyond this many are not offered.
    static constexpr int kMaxChoices = 3;

    explicit HornRandom(QWidget* parent = nullptr);
    ~HornRandom() override;

    void requestDefaultContent(const QString& giftId);

    // A chosen default text as it is sent: UTF-8, percent-encoded.
    static QString encodeText(const QString& text);

    QString giftId() const { return m_giftId; }
    QStringList contentList() const { return m_contentList; }
    QButtonGroup* buttonGroup() { return &m_buttonGroup; }
    HornCustom* customEditor() { return &m_custom; }
    QPushButton* sendButton() const { return m_sendBoradcast; }
    QPushButton* randomButton() const { return m_randomBoradcast; }
    QPushButton* customButton() const { return m_customBoradcast; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    void sltSendBroadcast();
    void sltRandomBroadcast();
    void sltCustomBroadcast();
    void sltButtonClicked(int id);
    void sltUpdateContent(const QString& giftId, const QStringList& data);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void clearContent();
    void createButtons();
    void sendHorn(const QString& text);

    QFrame* m_frame = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_sendBoradcast = nullptr;
    QPushButton* m_randomBoradcast = nullptr;
    QPushButton* m_customBoradcast = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    QString m_giftId;
    QObjectCleanupHandler m_buttonCleaner;
    QButtonGroup m_buttonGroup;
    QStringList m_contentList;
    HornCustom m_custom;
};
