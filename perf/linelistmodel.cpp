#include "perf/linelistmodel.h"

#include <QListView>

#include <iterator>

void LineListModel::appendLine(const QString &line) {
    m_pending.push_back(line);
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // Queued with the model as context, so that the call is dropped if the model goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_flushQueued = false;
            flushPending();
        },
        Qt::QueuedConnection);
}

void LineListModel::flushPending() {
    if (m_pending.empty())
        return;
    const int first = static_cast<int>(m_lines.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(m_pending.size()) - 1);
    if (m_lines.empty())
        m_lines.swap(m_pending);
    else
        m_lines.insert(m_lines.end(), std::make_move_iterator(m_pending.begin()),
                       std::make_move_iterator(m_pending.end()));
    m_pending.clear();
    endInsertRows();
}

int LineListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(m_lines.size()))
        return {};
    return m_lines[static_cast<std::size_t>(index.row())];
}

void setUpLogView(QListView &view, LineListModel &model) {
    view.setUniformItemSizes(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&model);
}
