// The interest card of a user: head image, nickname, like count and heart,
// the user's keywords, interest description and interest pictures. The
// signed-in user can like it once; a picture opens the photo viewer.
#pragma once

#include "room/audience/rImageViewWidget.h"

#include <QLabel>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QScrollArea;
class RImageLabel;

// One user's interest card as the server describes it.
struct InterestCardInfo
{
    QString userId;
    QString headUrl;
    QString nickName; // decoded
    int likes = 0;
    bool isLike = false;
    QStringList userKeyword;
    QString content;
    QStringList pic; // picture URLs, absolute or relative to the image server
};

// A clickable interest picture, shown centre-cropped with rounded corners.
class rInterestPixLabel : public QLabel
{
    Q_OBJECT

public:
    explicit rInterestPixLabel(QWidget* parent = nullptr);
    ~rInterestPixLabel() override;

    // Downloads the picture and shows it when it arrives.
    void setImageUrl(const QString& imageUrl);
    QString imageUrl() const { return m_imageUrl; }

signals:
    void sigClicked(QString imageUrl);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageUrl;
};

class rInterestCardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit rInterestCardWidget(QWidget* parent = nullptr);
    ~rInterestCardWidget() override;

    // The empty card.
    void resetCard();
    // Loads the user's card; the opener calls it once.
    void requestCardInfo(const QString& userId);
    void setHeartState(bool liked);
    void updateUI();

    const InterestCardInfo& cardInfo() const { return m_cardInfo; }
    rImageViewWidget* imageView() const { return m_imageView; }

signals:
    // A like was given and the cached user record holds the new count.
    void sigLikesIncreas();

public slots:
    void sltHeartBtnClicked();
    void sltPixClicked(QString imgUrl);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initWidget();
    void updateHeader();
    void updateKeywords();
    void updateDescription();
    void updatePictures();
    void playHeartPop();

    RImageLabel* m_logo = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_likeValue = nullptr;
    QPushButton* m_heart = nullptr;
    QPushButton* m_close = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QWidget* m_keyContent = nullptr;
    QLabel* m_emptyKey = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_imageContent = nullptr;
    QLabel* m_emptyImage = nullptr;

    InterestCardInfo m_cardInfo;
    QPointer<rImageViewWidget> m_imageView;
};
