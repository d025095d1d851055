// The anchor picker of the anchor-vote editor: the channel's anchors that are
// not options yet, any number of them ticked; "确定" hands the ticked ids on
// in the order they were ticked.
#pragma once

#include <QDialog>
#include <QObjectCleanupHandler>
#include <QStringList>
#include <QVector>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

class rVoteAddAnchorList : public QDialog
{
    Q_OBJECT
public:
    explicit rVoteAddAnchorList(QWidget* parent = nullptr);
    ~rVoteAddAnchorList() override;

    void showAnchorList(const QStringList& anchors);
    void setAnchorList(const QStringList& anchors);

    QVector<QString> selectedAnchors() const { return m_selectedAnchors; }
    // The anchor buttons in list order.
    QList<QPushButton*> anchorButtons() const;
    QPushButton* okButton() const { return m_ok; }

signals:
    void sigAddAnchorList(QVector<QString> anchors);

private:
    QVector<QString> m_selectedAnchors;
    QObjectCleanupHandler m_rowCleanup;
    QWidget* m_main = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QPushButton* m_ok = nullptr;
};
