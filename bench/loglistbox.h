#pragma once

#include <QAbstractScrollArea>

#include <memory>

// The bench's log: a list box of text lines that are only ever appended. It is a real list box (rows can be
// selected with mouse and keyboard, Ctrl+C copies the selected rows, assistive technology sees a list of
// items), and its cost per appended line does not grow with the number of lines: lines are kept as UTF-8 in
// one compact store and only the rows in sight are painted. A change repaints only the rows it changes (a
// click the row it selects and the one it leaves), and scrolling moves what stays in sight and paints only
// what comes into it. Appending never moves the view, and measures no text: the horizontal scroll range
// reaches the widest line that has been in sight since the font last changed, and grows (once painted) when a
// wider line comes into sight. The vertical range takes in appended lines once the event loop runs, or at
// once when scrolling needs it.
class LogListBox : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogListBox(QWidget *parent = nullptr);
    ~LogListBox() override;

    void appendLine(const QString &line);
    qsizetype count() const;
    // The line exactly as it was appended (an unpaired surrogate reads back as U+FFFD, the replacement
    // character); a null string when the row is out of range.
    QString line(qsizetype row) const;
    // The line as the list shows it, copies it and names it to assistive technology: always one line of text.
    // Each line break (CR, LF, CR LF, NEL, U+2028, U+2029) shows as U+23CE (return symbol), and every other
    // C0 control character (tab included) and DEL as its control picture, U+2400 + code and U+2421. A null
    // string when the row is out of range.
    QString shownLine(qsizetype row) const;

    // The row with the keyboard focus (-1 when the list is empty or none was chosen yet).
    qsizetype currentRow() const;
    // Makes the row current and the only selected row, as a click on it does, and scrolls it into sight. A
    // row out of range is refused with a warning and changes nothing.
    void setCurrentRow(qsizetype row);
    bool isSelected(qsizetype row) const;
    // The selected rows in order, each as shownLine() gives it, joined with '\n': what Ctrl+C puts on the
    // clipboard, exactly one line per selected row.
    QString selectedText() const;
    void selectAll();
    void clearSelection();

    // The first row in sight (the vertical scroll bar counts rows) and the uniform row height.
    qsizetype firstVisibleRow() const;
    // Scrolls so that the row is the first in sight, as far as the scroll range allows.
    void scrollToRow(qsizetype row);
    int rowHeight() const;

    // A row's rectangle in the viewport's coordinates (it may lie outside the viewport), and the row at a
    // point of the viewport (-1 where there is none).
    QRect rowRect(qsizetype row) const;
    qsizetype rowAt(const QPoint &viewportPoint) const;

signals:
    void currentRowChanged(qsizetype row);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
