#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

class QListView;

// The usual Qt way to show a long log, as a Qt developer who knows it sets one up: a list model over a vector
// of strings, for a QListView with uniform item sizes. Appended lines are held back and announced together,
// in one beginInsertRows/endInsertRows, on the next turn of the event loop, so that a burst of lines costs
// the view one insertion instead of one per line. The log list box raises its scroll range the same way, so
// this is the fair comparison for it. One of the anchors the log list box is compared with.
class LineListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Holds the line back until the event loop next runs (or flushPending() is called).
    void appendLine(const QString &line);
    // Announces the lines held back now, as what must reach the newest rows (scrolling to them) needs.
    void flushPending();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> m_lines;
    // Appended, not yet announced: the view does not know of these rows.
    std::vector<QString> m_pending;
    bool m_flushQueued = false;
};

// Sets a QListView up to show a log over the model, as the log cases' QListView and the stock window's log
// are both set up: uniform item sizes spare the view a size hint per row (every row is one line of text in
// the same font), and rows are selected as in the log list box: click, Shift+click and Ctrl+click.
void setUpLogView(QListView &view, LineListModel &model);
