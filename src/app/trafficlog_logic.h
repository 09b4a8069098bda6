#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "exchange.h"
#include "framedecode.h"

namespace q2 {

// One frame of the traffic log: what went over the line, when, and the failure of the exchange
// when it belongs beside this frame (the answer that failed, or the request nothing answered).
struct TrafficRow {
    qint64 msecsSinceEpoch = 0;
    TrafficDirection direction = TrafficDirection::Sent;
    bool framed = true;
    QByteArray bytes;
    FrameFields fields;  // framed rows only
    Failure failure = Failure::None;
    QString failureText;
};

TrafficRow MakeTrafficRow(TrafficDirection direction, const QByteArray& bytes,
                          qint64 msecsSinceEpoch, bool framed);

// The text the log shows for a failed exchange: the link's text, except where the log can say
// more than the message bar (an answer to another command).
QString TrafficFailureText(Failure failure, const QString& linkText);

enum TrafficColumn {
    kColTime,
    kColDirection,
    kColLength,
    kColCommand,
    kColResult,
    kColWord,
    kColAddress,
    kColErrorClass,
    kColCheck,
    kColCipher,
    kColBytes,
    kTrafficColumns
};

// Column titles and cells in the current language. Time is "HH:mm:ss.zzz" (local time), with
// the date in front when `withDate`.
QString TrafficColumnTitle(int column);
QString TrafficCell(const TrafficRow& row, int column, bool withDate = false);
// Longer explanations for the cells that have one (flag bits, enciphered sizes, raw text).
QString TrafficCellHint(const TrafficRow& row, int column);

// Which rows the log shows. command: a code, kRawCommand for unframed rows, nullopt for all.
constexpr int kRawCommand = -1;
struct TrafficFilter {
    std::optional<int> command;
    std::optional<TrafficDirection> direction;
    bool Accepts(const TrafficRow& row) const;
};

enum class TrafficFileFormat { Text, Csv };

// The format a file name asks for: ".csv" (any letter case) is CSV, anything else text.
TrafficFileFormat TrafficFormatForPath(const QString& path);
// The whole file: a title line and one line per row, times with their date. CSV follows
// RFC 4180 (quoted where needed, CRLF) and starts with a UTF-8 byte order mark so spreadsheets
// read the Chinese titles; text is aligned in columns, UTF-8.
QByteArray TrafficFile(const QList<const TrafficRow*>& rows, TrafficFileFormat format);
// Rows for the clipboard: tab-separated cells, one line per row, no title line.
QString TrafficClipboardText(const QList<const TrafficRow*>& rows);

}  // namespace q2
