#pragma once
#include <QAbstractTableModel>
#include <QDockWidget>
#include <QSortFilterProxyModel>
#include <deque>
#include <set>

#include "exchange.h"
#include "trafficlog_logic.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace q2 {

// The frames of the traffic log, oldest first, at most `limit` of them.
class TrafficLogModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const TrafficRow& row(int index) const { return rows_[size_t(index)]; }
    // Appends a row and drops the oldest past the limit. Returns the row's number, which stays
    // the same while older rows drop.
    quint64 Append(TrafficRow row);
    // The row with this number, if it is still kept.
    int IndexOf(quint64 number) const;
    void SetFailure(int index, Failure failure, const QString& text);
    void SetLimit(int limit);
    int limit() const { return limit_; }
    void Clear();
    // The titles follow the language.
    void RetranslateHeader();

  private:
    void DropPastLimit();

    std::deque<TrafficRow> rows_;
    quint64 first_ = 0;  // number of rows_.front()
    int limit_ = 2000;
};

class TrafficFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetFilter(const TrafficFilter& filter);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    TrafficFilter filter_;
};

}  // namespace q2

// The traffic log pane: every frame the link sends and receives, framed or raw, with its decoded
// header and the failure of its exchange. It listens to the link itself, so it records while
// hidden; it writes a file only when the operator saves one.
class TrafficLogDock : public QDockWidget {
    Q_OBJECT
  public:
    TrafficLogDock(q2::CommandLink& link, QWidget* parent);

    // Puts "View > Traffic Log" (with its shortcut) into the menu bar, in front of `before`.
    void AddMenu(QMenuBar* bar, QAction* before);
    void ApplyCaptions();

    q2::TrafficLogModel& model() { return model_; }
    // The rows the filter lets through, in order.
    QList<const q2::TrafficRow*> ShownRows() const;
    // The rows selected in the table, in order.
    QList<const q2::TrafficRow*> SelectedRows() const;
    // Writes the shown rows to `path` in `format` (what Save does after its dialog). On failure
    // returns false with the reason in *error.
    bool SaveTo(const QString& path, q2::TrafficFileFormat format, QString* error = nullptr) const;

    QMenu* mnuView = nullptr;
    QAction* mnuTrafficLog = nullptr;
    QLabel* lblTrafficDirection = nullptr;
    QComboBox* cmbTrafficDirection = nullptr;
    QLabel* lblTrafficCommand = nullptr;
    QComboBox* cmbTrafficCommand = nullptr;
    QLabel* lblTrafficLimit = nullptr;
    QSpinBox* edTrafficLimit = nullptr;
    QPushButton* btnTrafficCopy = nullptr;
    QPushButton* btnTrafficSave = nullptr;
    QPushButton* btnTrafficClear = nullptr;
    QTableView* sgTraffic = nullptr;

  public Q_SLOTS:
    void btnTrafficCopyClick();
    void btnTrafficSaveClick();
    void btnTrafficClearClick();
    void cmbTrafficFilterChange();
    void edTrafficLimitChange(int limit);

  private:
    void OnTraffic(q2::TrafficDirection direction, const QByteArray& bytes, qint64 msecs,
                   bool framed);
    void OnExchangeFinished(bool ok, q2::Failure failure, const QString& text);
    void AddCommandItem(quint16 command);
    void FillFixedItems();

    q2::TrafficLogModel model_;
    q2::TrafficFilterModel filter_;
    std::set<quint16> commands_;
    // Number of the last row of the exchange in progress (none between exchanges).
    std::optional<quint64> exchangeRow_;
    bool followNewest_ = true;
};
