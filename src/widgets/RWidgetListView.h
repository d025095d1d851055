// A vertical scroll list of arbitrary widgets that keeps itself scrolled to the
// newest entry and can drop its oldest entries.
#pragma once

#include <QObjectCleanupHandler>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

class RWidgetListView : public QWidget
{
    Q_OBJECT
public:
    explicit RWidgetListView(QWidget* parent = nullptr);
    ~RWidgetListView() override;

    void addWidget(QWidget* widget);
    void insertWidgetAtTop(QWidget* widget);
    void clearWidgets();

    void setMaxCount(int maxCount);
    void setTrackNewMessage(bool track);
    void setScrollPaused(bool paused);
    void setScrollBarVisible(bool visible);
    // Hides QWidget::setContentsMargins(), which is not virtual: a call through a QWidget pointer
    // reaches the base version, not this one.
    void setContentsMargins(int left, int top, int right, int bottom);
    void scrollToLastLater();

    // Hands out the list itself, not a copy: a caller that adds or removes widgets while looping
    // over it needs its own copy first.
    const QVector<QWidget*>& widgets() const { return m_widgets; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

signals:
    void sigExistNewMessage(bool bCancel);
    void sigAddNewWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void sltShowLastMessage();

private:
    void userReachedEnd();

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    // Deletes the objects still in it when it is destroyed, which for a member happens before
    // ~QWidget() deletes the children; an object deleted earlier drops out of it by itself.
    QObjectCleanupHandler m_cleanupHandler;
    QVector<QWidget*> m_widgets;
    QVBoxLayout* m_layout = nullptr;
    int m_maxCount = -1;
    bool m_trackNewMessage = false;
    bool m_userScrolledUp = false;
    bool m_scrollPaused = false;
    QTimer m_scrollTimer;
};
