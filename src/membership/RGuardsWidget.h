// The guard-group page of the live room: the members of the room anchor's
// guard group ranked by contribution, the group's name and member count,
// renaming in place for the anchor, and a button that opens the guard card.
#pragma once

#include "membership/RFansGroupDelegate.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QMyLabel;

class RGuardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RGuardsWidget(QWidget* parent = nullptr);
    ~RGuardsWidget() override;

    // Shows the empty-state placeholder; the page opens with it.
    void showContent();
    void setArrowX(int x);

signals:
    void WidgetShow();

public slots:
    void sltGetFansList(int value);
    void sltExistGuards();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void refreshHeader(int flag);
    void startRename();
    void commitRename();
    void renameTo(const QString& name);

    QLabel* m_fansNum = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_defaultIcon = nullptr;
    QPushButton* m_join = nullptr;
    QLabel* m_arrow = nullptr;
    QMyLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QString m_clubName;
    bool m_loading = false;
    RFansGroupDelegate m_delegate;
    bool m_reloadAsked = false; // a header refresh asked the shown page to reload
};
