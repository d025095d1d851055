// One cell of the noble privilege grid: the privilege's icon, its title and
// description for the shown level, a lock where the level lacks it, and a
// mark on the privileges that have a preview picture (a press opens it).
#pragma once

#include <QWidget>

class QLabel;

class rNobleImageItem : public QWidget
{
    Q_OBJECT
public:
    explicit rNobleImageItem(int privilegeId, QWidget* parent = nullptr);
    ~rNobleImageItem() override;

    // Fills the cell for a level (its id as decimal text); true when the
    // level holds the privilege.
    bool setLevel(const QString& level);
    // The level id of the supernova, the noble level of its own.
    static inline const QString kSupernova = QStringLiteral("100");

    int privilegeId() const { return m_nPrivilegeId; }
    // Whether a press on the cell of a privilege opens its preview.
    static bool hasPreview(int privilegeId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ui
    {
        QLabel* label_icon = nullptr;
        QLabel* label_suo = nullptr;
        QLabel* label_text = nullptr;
        QLabel* label = nullptr;
    } ui;
    int m_nPrivilegeId = 0;
};
