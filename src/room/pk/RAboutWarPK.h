// The PK button of the anchor's live window: its picture tells whether the
// anchor accepts PK battles; a left click switches PK on and opens the type
// chooser, a right click offers "开启" and "关闭". It also carries the busy
// mark of the inviter's flow: while a flow runs a further click only brings
// the flow's windows to the front, until a window releases the mark.
#pragma once

#include <QMenu>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class RChoosePkType;

class RAboutWarPK : public QWidget
{
    Q_OBJECT
public:
    explicit RAboutWarPK(QWidget* parent = nullptr);
    ~RAboutWarPK() override;

    void openFight(bool open);
    void updatePkIcon(bool open, bool writeSetting);

    // The PK type chooser: a window of its own, not a child of the button.
    RChoosePkType* choosePkType() const { return m_choosePkType.data(); }
    QMenu* menu() { return &m_menu; }
    bool isBusy() const { return m_bDisable; }
    bool isOpenPictureShown() const { return m_open; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu m_menu;
    QSharedPointer<RChoosePkType> m_choosePkType;
    QLabel* m_picture = nullptr;
    bool m_bDisable = false;
    bool m_open = false;
};
