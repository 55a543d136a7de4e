#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// The usual Qt way to show a long log: a list model over a vector of strings, for a QListView with uniform
// item sizes. One of the anchors the log list box is compared with.
class LineListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void appendLine(const QString &line);
    // Appends many lines under one insertion notice, the cheap way to prefill.
    void appendLines(std::vector<QString> lines);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<QString> m_lines;
};
