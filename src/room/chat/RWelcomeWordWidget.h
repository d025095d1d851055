#pragma once

#include <QPoint>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class LabelToast;
class QLabel;
class QPushButton;
class QRadioButton;
class REditWelcomeWidget;

// The anchor's welcome words: up to three rows, one of them chosen. Saving
// sends the list with the chosen word first.
class RWelcomeWordWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 3;
    // The system configuration entry whose value "1" means maintenance.
    static constexpr int kMaintenanceDefine = 89;

    explicit RWelcomeWordWidget(QWidget* parent = nullptr);
    ~RWelcomeWordWidget() override;

    void setWelcomeWords(const QStringList& words);
    void resetRows();
    void updateRowState();

    // The editor opened last (null before the first add or edit).
    REditWelcomeWidget* editWidget() const { return m_editWidget.data(); }
    int wordCount() const { return m_wordCount; }
    // The full word of a row (0 to 2).
    QString word(int row) const;
    QStringList saveList() const { return m_saveList; }

protected slots:
    void sltSetWelcomeWord(QString textContent);
    void sltUseFirstWelcomeWord(bool check);
    void sltUseSecondWelcomeWord(bool check);
    void sltUseThirdWelcomeWord(bool check);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void useWord(int row, bool check);
    bool& emptyFlag(int row);
    QString& wordOf(int row);
    void setRowWord(int row, const QString& word);
    void clearRow(int row);
    void showRow(int row);
    void checkOnly(int row);
    void openEditor(int row);
    void deleteRow(int row);
    void save();

    QSharedPointer<REditWelcomeWidget> m_editWidget;
    QWidget* m_rowWidgets[kRows] = {};
    QRadioButton* m_radios[kRows] = {};
    QLabel* m_separators[2] = {};
    QPushButton* m_addButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    LabelToast* m_toast = nullptr;
    QWidget* m_rowArea = nullptr;
    int m_wordCount = 0;
    QStringList m_saveList;
    QString m_chosenWord;
    bool m_firstEmpty = true;
    bool m_secondEmpty = true;
    bool m_thirdEmpty = true;
    QLabel* m_emptyImage = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyHint = nullptr;
    QString m_firstWord;
    QString m_secondWord;
    QString m_thirdWord;
};
