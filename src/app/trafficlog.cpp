/*
 * Shows the link's traffic in a dock. Each frame the link reports becomes a row in a bounded
 * model; a proxy filters those rows by direction and command, and a table view shows the proxy.
 * Rows carry numbers that stay stable as older rows drop, so the dock can attach an exchange's
 * failure to that exchange's last frame afterwards. The combos rebuild the filter, the spin box
 * sets the row limit, and copy and save format the selected or shown rows through the traffic
 * logic functions. Combo items and buttons have empty texts until ApplyCaptions runs, so it needs
 * to run after construction and after each language change.
 */
#include "trafficlog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "messages.h"

using q2::Msg;

namespace q2 {

// ---------------------------------------------------------------------------------------------
// Rows

int TrafficLogModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TrafficLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTrafficColumns;
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const {
    // An index that is invalid or past the deque gives an empty variant instead of a read out of
    // range.
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const TrafficRow& r = rows_[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return TrafficCell(r, index.column());
        case Qt::ToolTipRole: {
            const QString hint = TrafficCellHint(r, index.column());
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        case Qt::FontRole:
            // The hex columns use a fixed-width font so that bytes line up from row to row.
            if (index.column() == kColBytes || index.column() == kColWord)
                return QFontDatabase::systemFont(QFontDatabase::FixedFont);
            return {};
        case Qt::BackgroundRole:
            // The frame a failure belongs to stands out in the message bar's failure colour.
            if (!r.failureText.isEmpty()) return QColor(255, 255, 160);
            return {};
        case Qt::TextAlignmentRole:
            // Lengths are right-aligned so that values with different digit counts line up.
            if (index.column() == kColLength) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant TrafficLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return TrafficColumnTitle(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

quint64 TrafficLogModel::Append(TrafficRow row) {
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
    // The number is computed before DropPastLimit moves first_, so it names the row just added.
    // With limit 3, first_ 0 and three rows, the new row goes in at 3 and gets number 3. One row
    // then drops and first_ becomes 1, so IndexOf(3) gives index 2.
    const quint64 number = first_ + quint64(at);
    DropPastLimit();
    return number;
}

int TrafficLogModel::IndexOf(quint64 number) const {
    // Numbers below first_ were dropped or cleared, and numbers at or past first_ + size have not
    // been given yet; both give -1.
    if (number < first_ || number >= first_ + rows_.size()) return -1;
    return int(number - first_);
}

void TrafficLogModel::SetFailure(int index, Failure failure, const QString& text) {
    // An out-of-range index, including the -1 from IndexOf for a dropped row, is ignored.
    if (index < 0 || index >= int(rows_.size())) return;
    rows_[size_t(index)].failure = failure;
    rows_[size_t(index)].failureText = text;
    // The whole row is reported changed because the result text and every column's background
    // depend on the failure.
    Q_EMIT dataChanged(this->index(index, 0), this->index(index, kTrafficColumns - 1));
}

void TrafficLogModel::SetLimit(int limit) {
    // The limit is at least 1, and lowering it drops the oldest rows at once.
    limit_ = qMax(1, limit);
    DropPastLimit();
}

void TrafficLogModel::DropPastLimit() {
    // Example: with 2000 rows and a new limit of 500, excess is 1500. Rows 0 to 1499 go and first_
    // advances by 1500, so the rows that remain keep their numbers.
    const int excess = int(rows_.size()) - limit_;
    if (excess <= 0) return;
    // The erase is wrapped in begin/endRemoveRows so that the proxy and the view drop their mapped
    // rows with it.
    beginRemoveRows({}, 0, excess - 1);
    rows_.erase(rows_.begin(), rows_.begin() + excess);
    first_ += quint64(excess);
    endRemoveRows();
}

void TrafficLogModel::Clear() {
    beginResetModel();
    // Numbering continues past the cleared rows, so a number handed out before Clear never matches
    // a later row.
    first_ += rows_.size();
    rows_.clear();
    endResetModel();
}

void TrafficLogModel::RetranslateHeader() {
    // Cells also hold translated words (Sent, Received, Raw, check texts), so every row is
    // refreshed, not only the header.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kTrafficColumns - 1);
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(rows_.size()) - 1, kTrafficColumns - 1));
}

void TrafficFilterModel::SetFilter(const TrafficFilter& filter) {
    filter_ = filter;
    // invalidateFilter runs filterAcceptsRow again over every source row.
    invalidateFilter();
}

bool TrafficFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // The source is taken to be a TrafficLogModel; with no source set, no row is accepted.
    const auto* rows = static_cast<const TrafficLogModel*>(sourceModel());
    return rows && filter_.Accepts(rows->row(sourceRow));
}

}  // namespace q2

// ---------------------------------------------------------------------------------------------
// Pane

namespace {

// The starting row limit, shared by the model and the spin box; the spin box keeps the limit
// between kMinRowLimit and kMaxRowLimit.
constexpr int kDefaultRowLimit = 2000;
constexpr int kMinRowLimit = 10;
constexpr int kMaxRowLimit = 100000;

// Sets the objectName and returns the widget, so creating and naming fit in one assignment.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

TrafficLogDock::TrafficLogDock(q2::CommandLink& link, QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("pnTrafficLog"));
    // Floating, it is a window of its own: it still takes the language's font from the window.
    setAttribute(Qt::WA_WindowPropagation);
    setAllowedAreas(Qt::AllDockWidgetAreas);

    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    lblTrafficDirection = Named(new QLabel(body), "lblTrafficDirection");
    cmbTrafficDirection = Named(new QComboBox(body), "cmbTrafficDirection");
    lblTrafficCommand = Named(new QLabel(body), "lblTrafficCommand");
    cmbTrafficCommand = Named(new QComboBox(body), "cmbTrafficCommand");
    lblTrafficLimit = Named(new QLabel(body), "lblTrafficLimit");
    edTrafficLimit = Named(new QSpinBox(body), "edTrafficLimit");
    // The spin box range is the only bound on the limit the operator can set; the model itself
    // only clamps to at least 1.
    edTrafficLimit->setRange(kMinRowLimit, kMaxRowLimit);
    edTrafficLimit->setSingleStep(500);
    edTrafficLimit->setValue(kDefaultRowLimit);
    lblTrafficDirection->setBuddy(cmbTrafficDirection);
    lblTrafficCommand->setBuddy(cmbTrafficCommand);
    lblTrafficLimit->setBuddy(edTrafficLimit);
    btnTrafficCopy = Named(new QPushButton(body), "btnTrafficCopy");
    btnTrafficSave = Named(new QPushButton(body), "btnTrafficSave");
    btnTrafficClear = Named(new QPushButton(body), "btnTrafficClear");
    for (QWidget* w : std::initializer_list<QWidget*>{lblTrafficDirection, cmbTrafficDirection,
                                                      lblTrafficCommand, cmbTrafficCommand,
                                                      lblTrafficLimit, edTrafficLimit})
        bar->addWidget(w);
    bar->addStretch(1);
    for (QWidget* w : {btnTrafficCopy, btnTrafficSave, btnTrafficClear}) bar->addWidget(w);
    v->addLayout(bar);

    // The model gets the same default the spin box shows, because setValue above ran before
    // valueChanged was connected and so did not reach edTrafficLimitChange.
    model_.SetLimit(kDefaultRowLimit);
    filter_.setSourceModel(&model_);
    sgTraffic = Named(new QTableView(body), "sgTraffic");
    sgTraffic->setModel(&filter_);
    sgTraffic->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTraffic->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgTraffic->setWordWrap(false);
    sgTraffic->verticalHeader()->hide();
    // The row height is fixed here from the font height plus 4 pixels.
    sgTraffic->verticalHeader()->setDefaultSectionSize(sgTraffic->fontMetrics().height() + 4);
    sgTraffic->horizontalHeader()->setStretchLastSection(true);
    sgTraffic->setMinimumHeight(160);
    v->addWidget(sgTraffic, 1);
    setWidget(body);

    // The copy action sits on the table with a WidgetWithChildrenShortcut context, so the Copy key
    // sequence copies the selected rows only while focus is in the table.
    auto* copy = new QAction(sgTraffic);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    sgTraffic->addAction(copy);
    connect(copy, &QAction::triggered, this, &TrafficLogDock::btnTrafficCopyClick);

    // The fixed items are added before currentIndexChanged is connected, so filling the combos
    // does not trigger a filter rebuild.
    FillFixedItems();
    connect(btnTrafficCopy, &QPushButton::clicked, this, &TrafficLogDock::btnTrafficCopyClick);
    connect(btnTrafficSave, &QPushButton::clicked, this, &TrafficLogDock::btnTrafficSaveClick);
    connect(btnTrafficClear, &QPushButton::clicked, this, &TrafficLogDock::btnTrafficClearClick);
    connect(cmbTrafficDirection, &QComboBox::currentIndexChanged, this,
            &TrafficLogDock::cmbTrafficFilterChange);
    connect(cmbTrafficCommand, &QComboBox::currentIndexChanged, this,
            &TrafficLogDock::cmbTrafficFilterChange);
    connect(edTrafficLimit, &QSpinBox::valueChanged, this, &TrafficLogDock::edTrafficLimitChange);

    // New rows keep the newest in sight, unless the operator has scrolled up to read.
    connect(&filter_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        QScrollBar* s = sgTraffic->verticalScrollBar();
        // The position is sampled before the row arrives. Only a view that was at the bottom then
        // follows the new row; afterwards the maximum has already grown.
        followNewest_ = s->value() == s->maximum();
    });
    connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (followNewest_) sgTraffic->scrollToBottom();
    });

    connect(&link, &q2::CommandLink::traffic, this, &TrafficLogDock::OnTraffic);
    connect(&link, &q2::CommandLink::exchangeFinished, this, &TrafficLogDock::OnExchangeFinished);
    // The dock starts hidden, but it is already connected to the link and so records from here on.
    hide();
}

void TrafficLogDock::AddMenu(QMenuBar* bar, QAction* before) {
    mnuView = Named(new QMenu(bar), "mnuView");
    bar->insertMenu(before, mnuView);
    // The menu item and the dock's visibility follow each other both ways. The item's checked
    // state drives setVisible, and the dock's own toggle action sets the check.
    mnuTrafficLog = Named(mnuView->addAction(QString()), "mnuTrafficLog");
    mnuTrafficLog->setCheckable(true);
    mnuTrafficLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(mnuTrafficLog, &QAction::triggered, this, &QWidget::setVisible);
    // Closed by its own button or shown again: the menu item follows.
    connect(toggleViewAction(), &QAction::toggled, mnuTrafficLog, &QAction::setChecked);
}

void TrafficLogDock::FillFixedItems() {
    // Item 0 carries no data, which cmbTrafficFilterChange reads as no restriction. The other
    // items carry a direction value or kRawCommand, and AddCommandItem inserts codes only from
    // index 2 on.
    cmbTrafficDirection->addItem(QString());
    cmbTrafficDirection->addItem(QString(), int(q2::TrafficDirection::Sent));
    cmbTrafficDirection->addItem(QString(), int(q2::TrafficDirection::Received));
    cmbTrafficCommand->addItem(QString());
    cmbTrafficCommand->addItem(QString(), q2::kRawCommand);
}

void TrafficLogDock::ApplyCaptions() {
    setWindowTitle(Msg("Traffic Log"));
    // The menu exists only after AddMenu, so its texts are set only when it is there.
    if (mnuView) mnuView->setTitle(Msg("&View"));
    if (mnuTrafficLog) mnuTrafficLog->setText(Msg("&Traffic Log"));
    const QString colon = QStringLiteral(":");
    lblTrafficDirection->setText(Msg("Direction") + colon);
    cmbTrafficDirection->setItemText(0, Msg("Both directions"));
    cmbTrafficDirection->setItemText(1, Msg("Sent"));
    cmbTrafficDirection->setItemText(2, Msg("Received"));
    lblTrafficCommand->setText(Msg("Command") + colon);
    cmbTrafficCommand->setItemText(0, Msg("All commands"));
    cmbTrafficCommand->setItemText(1, Msg("Raw"));
    lblTrafficLimit->setText(Msg("Rows kept") + colon);
    btnTrafficCopy->setText(Msg("Copy"));
    btnTrafficSave->setText(Msg("Save..."));
    btnTrafficClear->setText(Msg("Clear"));
    model_.RetranslateHeader();
    // Each column at least as wide as its title in this language and what it usually holds.
    const int digit = sgTraffic->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics header(sgTraffic->horizontalHeader()->font());
    const int chars[q2::kTrafficColumns] = {12, 8, 4, 6, 20, 6, 14, 10, 8, 7, 40};
    // Example: with a digit 7 pixels wide, the first column needs 12 × 7 = 84; a title 60 pixels
    // wide loses to that, so the section becomes 84 + 12 = 96 pixels.
    for (int c = 0; c < q2::kTrafficColumns; ++c)
        sgTraffic->horizontalHeader()->resizeSection(
            c, qMax(chars[c] * digit, header.horizontalAdvance(q2::TrafficColumnTitle(c))) + 12);
}

void TrafficLogDock::OnTraffic(q2::TrafficDirection direction, const QByteArray& bytes,
                               qint64 msecs, bool framed) {
    q2::TrafficRow row = q2::MakeTrafficRow(direction, bytes, msecs, framed);
    // Each framed command code joins the command filter list the first time it is seen.
    if (row.framed && row.fields.command) AddCommandItem(*row.fields.command);
    // Below, a sent frame always becomes the exchange's last row. A received frame moves that row
    // only while an exchange is in progress, so frames arriving between exchanges are never given
    // a failure.
    const quint64 number = model_.Append(std::move(row));
    // A failure belongs beside the last frame of its exchange: the answer, or the request
    // that nothing answered.
    if (direction == q2::TrafficDirection::Sent || exchangeRow_) exchangeRow_ = number;
}

void TrafficLogDock::OnExchangeFinished(bool ok, q2::Failure failure, const QString& text) {
    // The row is taken and cleared first, so the next exchange starts fresh whatever this one's
    // outcome.
    const std::optional<quint64> row = exchangeRow_;
    exchangeRow_.reset();
    if (ok || !row) return;
    // If the limit has already dropped the row, IndexOf gives -1 and SetFailure does nothing.
    model_.SetFailure(model_.IndexOf(*row), failure, q2::TrafficFailureText(failure, text));
}

void TrafficLogDock::AddCommandItem(quint16 command) {
    // A code already in the list returns here.
    if (!commands_.insert(command).second) return;
    // Codes in order after the two fixed items.
    int at = 2;
    // Example: items 2 and 3 hold 0x10 and 0x30, and the code is 0x20. Item 2 is smaller, so at
    // becomes 3; item 3 is not smaller, so "0020" is inserted at 3.
    while (at < cmbTrafficCommand->count() && cmbTrafficCommand->itemData(at).toInt() < command)
        ++at;
    cmbTrafficCommand->insertItem(
        at, QString::number(command, 16).toUpper().rightJustified(4, QLatin1Char('0')),
        int(command));
}

void TrafficLogDock::cmbTrafficFilterChange() {
    q2::TrafficFilter f;
    // The data-less first item gives an invalid variant, which leaves the direction unset.
    const QVariant d = cmbTrafficDirection->currentData();
    if (d.isValid()) f.direction = q2::TrafficDirection(d.toInt());
    const QVariant c = cmbTrafficCommand->currentData();
    if (c.isValid()) f.command = c.toInt();
    filter_.SetFilter(f);
}

void TrafficLogDock::edTrafficLimitChange(int limit) {
    model_.SetLimit(limit);
}

QList<const q2::TrafficRow*> TrafficLogDock::ShownRows() const {
    QList<const q2::TrafficRow*> rows;
    // Each proxy row is mapped back to its model row so that the full TrafficRow is returned.
    for (int i = 0; i < filter_.rowCount(); ++i)
        rows << &model_.row(filter_.mapToSource(filter_.index(i, 0)).row());
    return rows;
}

QList<const q2::TrafficRow*> TrafficLogDock::SelectedRows() const {
    QList<int> indexes;
    for (const QModelIndex& i : sgTraffic->selectionModel()->selectedRows())
        indexes << filter_.mapToSource(i).row();
    // The selection order depends on how the operator clicked; sorting by source row gives log
    // order.
    std::sort(indexes.begin(), indexes.end());
    QList<const q2::TrafficRow*> rows;
    for (int i : indexes) rows << &model_.row(i);
    return rows;
}

void TrafficLogDock::btnTrafficCopyClick() {
    const QList<const q2::TrafficRow*> rows = SelectedRows();
    // With nothing selected, the clipboard is left as it was.
    if (rows.isEmpty()) return;
    QApplication::clipboard()->setText(q2::TrafficClipboardText(rows));
}

bool TrafficLogDock::SaveTo(const QString& path, q2::TrafficFileFormat format,
                            QString* error) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(q2::TrafficFile(ShownRows(), format)) < 0 ||
        !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

void TrafficLogDock::btnTrafficSaveClick() {
    const QString text = Msg("Text files (*.txt)");
    const QString csv = Msg("CSV files (*.csv)");
    // CSV is preselected, and getSaveFileName overwrites `chosen` with the filter the operator
    // ends on.
    QString chosen = csv;
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QDateTime::currentDateTime().toString(
                QStringLiteral("'traffic-'yyyyMMdd-HHmmss'.csv'")));
    QString path = QFileDialog::getSaveFileName(this, Msg("Save Traffic Log"), suggested,
                                                csv + QStringLiteral(";;") + text, &chosen);
    if (path.isEmpty()) return;
    // The suffix comes from the filter only when the name has none. The format follows the final
    // suffix, so "log.txt" saved under the CSV filter is written as text.
    if (QFileInfo(path).suffix().isEmpty())
        path += chosen == text ? QStringLiteral(".txt") : QStringLiteral(".csv");
    QString error;
    if (!SaveTo(path, q2::TrafficFormatForPath(path), &error)) {
        QMessageBox box(QMessageBox::Warning, Msg("Traffic Log"),
                        Msg("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error),
                        QMessageBox::Ok, this);
        // The message box takes the dock's font, so it follows the same language font.
        box.setFont(font());
        box.exec();
    }
}

void TrafficLogDock::btnTrafficClearClick() {
    model_.Clear();
    commands_.clear();
    exchangeRow_.reset();
    // Signals are blocked so that each removal and the index reset do not rebuild the filter; the
    // filter is rebuilt once below.
    const QSignalBlocker quiet(cmbTrafficCommand);
    while (cmbTrafficCommand->count() > 2) cmbTrafficCommand->removeItem(2);
    cmbTrafficCommand->setCurrentIndex(0);
    // Called directly because the blocked combo raised no signal.
    cmbTrafficFilterChange();
}
