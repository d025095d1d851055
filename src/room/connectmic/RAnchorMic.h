// The anchor search window of the home window: finds other anchors by
// account number or nickname and lists them two to a row; each row carries
// the switch into the found anchor's room.
#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RAnchorLogoCache;
class RAnchorMicRow;
class RRServerResponse;
struct stAnchorMicInfo;

class RAnchorMic : public QWidget
{
    Q_OBJECT
public:
    explicit RAnchorMic(QWidget* parent = nullptr);
    ~RAnchorMic() override;

    // Empty box, no rows, the first hint; the home window calls it before showing.
    void reset();
    void clearResults(bool keepText);

    // The records of one search reply, each with a nickName decoded; the
    // ones to show are those with an anchorId and a roomId.
    static QVector<stAnchorMicInfo> readAnchors(const RRServerResponse& response);
    // Shows the records in rows of two, in place of the rows shown before,
    // skipping the unusable ones.
    void showAnchors(const QVector<stAnchorMicInfo>& anchors, const QString& keyword);
    // Rows of the results (two anchors each), whether in view or not.
    int rowCount() const { return (m_found.size() + 1) / 2; }
    // Row widgets made so far: those in view and a few around them, reused
    // for other rows as the list scrolls.
    int builtRowCount() const { return m_rows.size(); }
    static constexpr int kRowHeight = 72;

public slots:
    void sltPushButtonSearch();
    void sltCloseAnchorMic();
    void sltTextChanged(QString text);
    void sltPushButtonGuanbi();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchAnchor(const QString& keyword);
    void showNoResult();
    // Binds row widgets to the rows in view and a few around them.
    void layoutRows();
    void unbindRows();
    RAnchorMicRow* makeRow();

    QLineEdit* m_search = nullptr;
    QPushButton* m_searchButton = nullptr;
    QWidget* m_noFind = nullptr;
    QLabel* m_noFindText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_rowsArea = nullptr;
    RAnchorLogoCache* m_logos = nullptr;
    // The usable anchors of the last search in reply order, and its keyword.
    QVector<stAnchorMicInfo> m_found;
    QString m_keyword;
    // The row widgets and the row each shows (-1: none, hidden).
    QVector<RAnchorMicRow*> m_rows;
    QVector<int> m_rowShown;
};
