#pragma once
#include <QList>

#include "commandpage.h"
#include "factory_station_logic.h"

class IdentityCommands;
class QPushButton;

// FACTORY: Auto Factory, the station that sets up reader after reader (serial number, name,
// factory reset, serial number check, inputs, card, outputs) until Stop, and the operator's
// record of the readers it saw. The station shows its progress on the Stop panel.
class FactoryStationSection : public PageSection {
    Q_OBJECT
  public:
    FactoryStationSection(q2::PageHost& host, IdentityCommands& identity);

    QPushButton* btnFactoryAuto = nullptr;
    QPushButton* btnSaveRecord = nullptr;

    // One line per reader that passed or failed (or stood in front of the station at Stop),
    // kept until the window closes; nothing is written unless the operator saves it.
    const QList<q2::StationRecordRow>& record() const { return record_; }
    void AddRecordRow(const q2::StationRecordRow& row) { record_ << row; }
    // Writes the record as CSV; false with the system's reason in `error`.
    bool SaveRecord(const QString& path, QString* error) const;

  public Q_SLOTS:
    void btnFactoryAutoClick();
    // Asks where to save the record, then saves it.
    void btnSaveRecordClick();

  private:
    IdentityCommands& identity_;
    QList<q2::StationRecordRow> record_;
};
