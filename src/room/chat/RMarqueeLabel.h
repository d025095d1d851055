#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <memory>

class QTextDocument;

// A label that scrolls its rich text from right to left, one pixel per tick,
// and starts over at the start offset once the text has left on the left.
// Passes that are still to come can be drawn behind the one on screen, each
// one start offset after the end of the text before it, so that a reader never
// looks at an empty label between two passes.
class RMarqueeLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kStartOffset = 60;

    explicit RMarqueeLabel(QWidget* parent = nullptr);
    ~RMarqueeLabel() override;

    // Restarts the ticking and sets the text; the offset stays where it is.
    void setText(const QString& text);
    // Stops the ticking, goes back to the start offset and empties the label;
    // no pass follows any more.
    void clearText();
    // How many passes follow the one on screen: each is drawn in line behind
    // it and takes its place when it ends. Negative: passes follow without
    // end; 0 (the default): the text scrolls alone.
    void setFollowingPasses(int passes) { m_followingPasses = passes; }
    int stepInterval() const { return m_stepInterval; }
    // (text width + extraPixels) x step interval, in milliseconds.
    int scrollDuration(int extraPixels) const;
    int offset() const { return m_offset; }
    bool isTicking() const { return m_timer.isActive(); }

    // Laid-out size of rich text in a fresh document, truncated.
    static QSize textSize(const QString& html);

signals:
    void sigLoop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    // The text laid out as HTML; laid out anew only when the text changed.
    QTextDocument& layout();

    QTimer m_timer;
    int m_stepInterval = 30;
    int m_offset = kStartOffset;
    int m_followingPasses = 0;
    QPointer<QWidget> m_repaintTarget;
    std::unique_ptr<QTextDocument> m_document;
    QString m_laidOutText;
};
