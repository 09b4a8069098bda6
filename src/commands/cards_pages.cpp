/*
 * Builds the MIFARE, ISO15693, APDU, UHF and MIFARE BLOCK pages as Qt widgets and connects each
 * button to a handler. A handler reads the controls, builds a payload with the card logic
 * functions, sends it through Ask and the page host, decodes the answer into output fields, and
 * reports through host_.ShowResult. Texts the logic refuses go to the message bar through Refuse,
 * and nothing is sent. CardMemoryPage holds what all pages share: the host, the captions, and the
 * map from each scroll bar to the panel that shows its position. The MIFARE BLOCK page runs its
 * test as a loop inside a long operation of the host.
 */
#include "cards_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "messages.h"

using namespace q2::pagekit;
using q2::Msg;

namespace {

constexpr int kScrollWidth = 140;
constexpr int kPositionWidth = 44;
constexpr int kKeyWidth = 110;
constexpr int kBlockWidth = 260;
constexpr int kApduWidth = 230;
// 255 bytes of "XX " less the last blank: as many as the count byte carries.
constexpr int kApduMaxChars = 255 * 3 - 1;

// Built once. Both the MIFARE and UHF message combos take these items and captions.
const QStringList& MessageItems() {
    static const QStringList items = {QStringLiteral("None"), QStringLiteral("LED"),
                                      QStringLiteral("BEEP"), QStringLiteral("BEEP+LED")};
    return items;
}

// "Key A" / "Key B" as a pair of radio buttons in their own row, Key A chosen.
std::pair<QRadioButton*, QRadioButton*> KeyChoice(QWidget* parent, QGridLayout* grid, int row,
                                                  const char* nameA, const char* nameB,
                                                  Captions& captions) {
    // Each pair gets its own parent widget. Radio buttons are exclusive only among siblings, so
    // the pairs in one group box do not clear each other.
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* a = Named(new QRadioButton(box), nameA);
    auto* b = Named(new QRadioButton(box), nameB);
    // Key A is checked at the start, which matches the false default of keyB in the logic structs.
    a->setChecked(true);
    captions.Text(a, "Key A");
    captions.Text(b, "Key B");
    h->addWidget(a);
    h->addWidget(b);
    h->addStretch(1);
    grid->addWidget(box, row, 0, 1, 3);
    return {a, b};
}

// A read-only field that shows an answer whole.
QLineEdit* Output(QWidget* parent, const char* name, int width) {
    QLineEdit* e = Edit(parent, name, 0, QString(), width);
    e->setReadOnly(true);
    return e;
}

QPlainTextEdit* Log(QWidget* parent, const char* name) {
    auto* m = Named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    // No wrapping, so each log entry stays on one line.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

}  // namespace

// ---- Shared
// --------------------------------------------------------------------------------------

QScrollBar* CardMemoryPage::AddScroll(QGridLayout* grid, int row, const char* name, int minimum,
                                      int maximum, int start, const char* caption) {
    QWidget* parent = grid->parentWidget();
    auto* bar = Named(new QScrollBar(Qt::Horizontal, parent), name);
    bar->setRange(minimum, maximum);
    bar->setValue(start);
    bar->setFixedWidth(kScrollWidth);
    // The label and panel names come from the bar's name minus its first two letters:
    // "sbM1IDSector" gives "lblM1IDSector" and "pnM1IDSector".
    const QString base = QLatin1String(name).mid(2);
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lbl") + base);
    label->setBuddy(bar);
    captions_.Text(label, caption, ":");
    QLabel* panel = Panel(parent, "", kPositionWidth);
    panel->setObjectName(QStringLiteral("pn") + base);
    // The panel text is set here because the bar's value is set before any valueChanged connection
    // exists.
    panel->setText(QString::number(start));
    grid->addWidget(label, row, 0);
    grid->addWidget(bar, row, 1);
    grid->addWidget(panel, row, 2);
    // Registering the panel is what lets ShowPosition find it later.
    panels_.insert(bar, panel);
    return bar;
}

void CardMemoryPage::ShowPosition(QScrollBar* bar) {
    // A bar with no registered panel gets a null pointer from value() and is left alone.
    if (QLabel* panel = panels_.value(bar)) panel->setText(QString::number(bar->value()));
}

void CardMemoryPage::UpperCaseAsTyped(QLineEdit* edit) {
    // textEdited fires only on user edits, not on setText, so the setText below does not call this
    // lambda again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        // An edit that is already upper case is left as it is, so its cursor is not touched.
        if (upper == text) return;
        const int at = edit->cursorPosition();
        // setText moves the cursor to the end, so the position is saved first and restored after.
        edit->setText(upper);
        edit->setCursorPosition(at);
    });
}

void CardMemoryPage::Refuse(const QString& text) {
    // The text goes to the host's message bar, with false as the first argument.
    host_.ShowText(false, text);
}

std::optional<QByteArray> CardMemoryPage::Ask(quint16 code, const QByteArray& payload,
                                              int timeoutMs) {
    // The answer payload is read right after the send, and only when SendCommand reports success;
    // otherwise the result is nullopt.
    if (!host_.SendCommand(code, payload, timeoutMs)) return std::nullopt;
    return host_.result().payloadBytes();
}

// ---- MIFARE
// ----------------------------------------------------------------------------------------

MifarePage::MifarePage(q2::PageHost& host) : CardMemoryPage(host, QStringLiteral("tsMifare")) {
    // Two columns: ID sector and EEPROM key on the left, the read/write group on the right with
    // stretch 1.
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbM1ID = Named(new QGroupBox(this), "gbM1ID");
    captions_.Text(gbM1ID, "Set ID sector/block/byte");
    {
        auto* g = new QGridLayout(gbM1ID);
        std::tie(rbM1IDKeyA, rbM1IDKeyB) =
            KeyChoice(gbM1ID, g, 0, "rbM1IDKeyA", "rbM1IDKeyB", captions_);
        // Sector 0-39, block 0-3, start 0-15, byte count 0-8 starting at 4. These match the
        // M1IdSector defaults.
        sbM1IDSector = AddScroll(g, 1, "sbM1IDSector", 0, 39, 0, "Sector");
        sbM1IDBlock = AddScroll(g, 2, "sbM1IDBlock", 0, 3, 0, "Block");
        sbM1IDStart = AddScroll(g, 3, "sbM1IDStart", 0, 15, 0, "Start");
        sbM1IDByte = AddScroll(g, 4, "sbM1IDByte", 0, 8, 4, "Byte");
        sbM1IDReverse = Named(new QCheckBox(gbM1ID), "sbM1IDReverse");
        captions_.Text(sbM1IDReverse, "ID Reverse");
        g->addWidget(sbM1IDReverse, 5, 1);
        // Index 1 (LED) is the same default as M1IdSector::errorMessage.
        cmbM1IDKeyErr = Combo(gbM1ID, "cmbM1IDKeyErr", MessageItems(), 1);
        captions_.Items(cmbM1IDKeyErr, MessageItems());
        captions_.Text(AddField(g, 6, 0, cmbM1IDKeyErr, "lblM1IDKeyErr"), "Err Msg", ":");
        btnM1IDSector = CommandButton(gbM1ID, "btnM1IDSector");
        btnGetM1IDSector = Button(gbM1ID, "btnGetM1IDSector");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnM1IDSector);
        buttons->addWidget(btnGetM1IDSector);
        g->addLayout(buttons, 7, 0, 1, 3);
    }
    captions_.Text(btnM1IDSector, "Set ID Sector");
    captions_.Text(btnGetM1IDSector, "Get");

    gbM1Key = Named(new QGroupBox(this), "gbM1Key");
    captions_.Text(gbM1Key, "Write key to EEPROM");
    {
        auto* g = new QGridLayout(gbM1Key);
        std::tie(rbM1KeyA, rbM1KeyB) = KeyChoice(gbM1Key, g, 0, "rbM1KeyA", "rbM1KeyB", captions_);
        sbM1E2Sector = AddScroll(g, 1, "sbM1E2Sector", 0, 39, 1, "Sector");
        edM1Key = Edit(gbM1Key, "edM1Key", 12, QLatin1String(q2::kDefaultM1Key), kKeyWidth);
        captions_.Text(AddField(g, 2, 0, edM1Key, "lblM1Key"), "Key", ":");
        btnM1Key = CommandButton(gbM1Key, "btnM1Key");
        g->addWidget(btnM1Key, 3, 1, 1, 2);
    }
    captions_.Text(btnM1Key, "Write to EEPROM");
    left->addWidget(gbM1ID);
    left->addWidget(gbM1Key);
    left->addStretch(1);

    gbM1RW = Named(new QGroupBox(this), "gbM1RW");
    captions_.Text(gbM1RW, "Block Read Write Test");
    {
        auto* g = new QGridLayout(gbM1RW);
        std::tie(rbM1RWKeyA, rbM1RWKeyB) =
            KeyChoice(gbM1RW, g, 0, "rbM1RWKeyA", "rbM1RWKeyB", captions_);
        sbM1Sector = AddScroll(g, 1, "sbM1Sector", 0, 39, 1, "Sector");
        sbM1Block = AddScroll(g, 2, "sbM1Block", 0, 3, 0, "Block");
        chkEEPROM = Named(new QCheckBox(gbM1RW), "chkEEPROM");
        captions_.Text(chkEEPROM, "EEPROM");
        g->addWidget(chkEEPROM, 3, 1);
        edM1RWKey = Edit(gbM1RW, "edM1RWKey", 12, QLatin1String(q2::kDefaultM1Key), kKeyWidth);
        captions_.Text(AddField(g, 4, 0, edM1RWKey, "lblM1RWKey"), "Key", ":");
        edM1Read = Output(gbM1RW, "edM1Read", kBlockWidth);
        captions_.Text(AddField(g, 5, 0, edM1Read, "lblM1Read"), "Read Block Data", ":");
        btnM1Read = CommandButton(gbM1RW, "btnM1Read");
        g->addWidget(btnM1Read, 6, 1);
        edM1Write = Edit(gbM1RW, "edM1Write", 32, QLatin1String(q2::kDefaultM1Data), kBlockWidth);
        captions_.Text(AddField(g, 7, 0, edM1Write, "lblM1Write"), "Write Block Data", ":");
        btnM1Write = CommandButton(gbM1RW, "btnM1Write");
        g->addWidget(btnM1Write, 8, 1);
        g->setColumnStretch(3, 1);
        g->setRowStretch(9, 1);
    }
    captions_.Text(btnM1Read, "Read Block");
    captions_.Text(btnM1Write, "Write Block");
    // Typed digits in the key and data fields are shown in upper case as they are typed.
    for (QLineEdit* e : {edM1Key, edM1RWKey, edM1Write}) UpperCaseAsTyped(e);

    row->addLayout(left);
    row->addWidget(gbM1RW, 1);

    connect(btnM1IDSector, &QPushButton::clicked, this, &MifarePage::btnM1IDSectorClick);
    connect(btnGetM1IDSector, &QPushButton::clicked, this, &MifarePage::btnGetM1IDSectorClick);
    connect(btnM1Key, &QPushButton::clicked, this, &MifarePage::btnM1KeyClick);
    connect(btnM1Read, &QPushButton::clicked, this, &MifarePage::btnM1ReadClick);
    connect(btnM1Write, &QPushButton::clicked, this, &MifarePage::btnM1WriteClick);
    // Also when the box is set by the program (Default), so the key field always follows it.
    connect(chkEEPROM, &QCheckBox::toggled, this, &MifarePage::chkEEPROMClick);
    connect(sbM1IDSector, &QScrollBar::valueChanged, this, &MifarePage::sbM1IDSectorChange);
    connect(sbM1IDBlock, &QScrollBar::valueChanged, this, &MifarePage::sbM1IDBlockChange);
    connect(sbM1IDByte, &QScrollBar::valueChanged, this, &MifarePage::sbM1IDByteChange);
    connect(sbM1IDStart, &QScrollBar::valueChanged, this, &MifarePage::sbM1IDStartChange);
    connect(sbM1Sector, &QScrollBar::valueChanged, this, &MifarePage::sbM1SectorChange);
    connect(sbM1Block, &QScrollBar::valueChanged, this, &MifarePage::sbM1BlockChange);
    connect(sbM1E2Sector, &QScrollBar::valueChanged, this, &MifarePage::sbM1E2SectorChange);
}

void MifarePage::sbM1IDSectorChange() {
    ShowPosition(sbM1IDSector);
}
void MifarePage::sbM1IDBlockChange() {
    ShowPosition(sbM1IDBlock);
}
void MifarePage::sbM1IDByteChange() {
    ShowPosition(sbM1IDByte);
}
void MifarePage::sbM1IDStartChange() {
    ShowPosition(sbM1IDStart);
}
void MifarePage::sbM1SectorChange() {
    ShowPosition(sbM1Sector);
}
void MifarePage::sbM1E2SectorChange() {
    ShowPosition(sbM1E2Sector);
}

void MifarePage::sbM1BlockChange() {
    ShowPosition(sbM1Block);
    // Write stays disabled while block 3 (the trailer) is chosen. It is set only on a change, and
    // the start block 0 leaves it enabled.
    btnM1Write->setEnabled(q2::M1BlockWritable(sbM1Block->value()));
}

void MifarePage::RestoreDefaults() {
    // setValue emits valueChanged, so panels and the Write button follow these resets. setChecked
    // on chkEEPROM emits toggled when the box changes, which enables the key field again.
    for (QScrollBar* first : {sbM1IDSector, sbM1IDBlock, sbM1IDStart, sbM1Block})
        first->setValue(0);
    sbM1IDByte->setValue(4);
    for (QScrollBar* sector : {sbM1E2Sector, sbM1Sector}) sector->setValue(1);
    cmbM1IDKeyErr->setCurrentIndex(1);
    for (QRadioButton* keyA : {rbM1IDKeyA, rbM1KeyA, rbM1RWKeyA}) keyA->setChecked(true);
    sbM1IDReverse->setChecked(false);
    chkEEPROM->setChecked(false);
    for (QLineEdit* key : {edM1Key, edM1RWKey}) key->setText(QLatin1String(q2::kDefaultM1Key));
    edM1Write->setText(QLatin1String(q2::kDefaultM1Data));
}

void MifarePage::chkEEPROMClick() {
    edM1RWKey->setEnabled(!chkEEPROM->isChecked());
}

void MifarePage::ShowIdSector(const q2::M1IdSector& s) {
    (s.keyB ? rbM1IDKeyB : rbM1IDKeyA)->setChecked(true);
    sbM1IDSector->setValue(s.sector);
    sbM1IDBlock->setValue(s.block);
    sbM1IDStart->setValue(s.start);
    sbM1IDByte->setValue(s.bytes);
    sbM1IDReverse->setChecked(s.reverse);
    // An index beyond the combo's items leaves the combo as it is. A negative index cannot come
    // from U8.
    if (s.errorMessage < cmbM1IDKeyErr->count()) cmbM1IDKeyErr->setCurrentIndex(s.errorMessage);
}

void MifarePage::btnM1IDSectorClick() {
    const q2::M1IdSector s{rbM1IDKeyB->isChecked(),      sbM1IDSector->value(),
                           sbM1IDBlock->value(),         sbM1IDStart->value(),
                           sbM1IDByte->value(),          sbM1IDReverse->isChecked(),
                           cmbM1IDKeyErr->currentIndex()};
    // The reader's answer is shown back into the controls, so they show what it took. A failed or
    // odd-length answer leaves the controls unchanged and reports failure.
    const auto answer = Ask(q2::kCmdM1IdSector, q2::BuildM1IdSectorPayload(s));
    const auto shown = answer ? q2::DecodeM1IdSector(*answer) : std::nullopt;
    if (shown) ShowIdSector(*shown);
    host_.ShowResult(shown.has_value());
}

void MifarePage::btnGetM1IDSectorClick() {
    // The same command with no payload asks for the current setting.
    const auto answer = Ask(q2::kCmdM1IdSector);
    const auto shown = answer ? q2::DecodeM1IdSector(*answer) : std::nullopt;
    if (shown) ShowIdSector(*shown);
    host_.ShowResult(shown.has_value());
}

void MifarePage::btnM1KeyClick() {
    const auto payload =
        q2::BuildM1StoreKeyPayload(rbM1KeyB->isChecked(), sbM1E2Sector->value(), edM1Key->text());
    // A key that is not 12 hex digits is refused here, and nothing is sent.
    if (!payload) return Refuse(q2::HexDigitsExpectedText(Msg("Key"), 12));
    const auto answer = Ask(q2::kCmdM1StoreKey, *payload);
    // Success needs an answer of exactly 8 bytes; its content is not read.
    host_.ShowResult(answer && answer->size() == q2::kM1StoreKeyAnswerLength);
}

std::optional<q2::M1BlockAccess> MifarePage::Access() {
    const auto a = q2::M1Access(rbM1RWKeyB->isChecked(), sbM1Sector->value(), sbM1Block->value(),
                                chkEEPROM->isChecked(), edM1RWKey->text());
    // Refuse is shown here, so the read and write handlers only need to return when this gives
    // nullopt.
    if (!a) Refuse(q2::HexDigitsExpectedText(Msg("Key"), 12));
    return a;
}

void MifarePage::btnM1ReadClick() {
    const auto access = Access();
    if (!access) return;
    // Cleared before the send, so a failed read leaves the field empty rather than showing the
    // previous block.
    edM1Read->clear();
    const auto answer = Ask(q2::kCmdM1ReadBlock, q2::BuildM1ReadPayload(*access));
    const auto block = answer ? q2::DecodeM1Block(*answer) : std::nullopt;
    if (block) edM1Read->setText(*block);
    host_.ShowResult(block.has_value());
}

void MifarePage::btnM1WriteClick() {
    const auto access = Access();
    if (!access) return;
    const auto data = q2::HexBytesField(edM1Write->text(), 16);
    if (!data) return Refuse(q2::HexDigitsExpectedText(Msg("Write Block Data"), 32));
    // The write's answer is decoded as a block and shown in the read field.
    const auto answer = Ask(q2::kCmdM1WriteBlock, q2::BuildM1WritePayload(*access, *data));
    const auto block = answer ? q2::DecodeM1Block(*answer) : std::nullopt;
    if (block) edM1Read->setText(*block);
    host_.ShowResult(block.has_value());
}

// ---- ISO15693
// --------------------------------------------------------------------------------------

Iso15693Page::Iso15693Page(q2::PageHost& host) : CardMemoryPage(host, QStringLiteral("ts15693")) {
    auto* row = new QHBoxLayout(this);
    auto* group = Named(new QGroupBox(this), "gb15693");
    captions_.Text(group, "ISO15693");
    auto* g = new QGridLayout(group);
    sb15693Block = AddScroll(g, 0, "sb15693Block", 0, 39, 0, "Block");
    // The Number bar is count - 1 (0-7). Its start value 1 means two blocks, 8 bytes or 16 digits,
    // the length of the default data.
    sb15693Number = AddScroll(g, 1, "sb15693Number", 0, 7, 1, "Number");
    ed15693UID = Output(group, "ed15693UID", 160);
    captions_.Text(AddField(g, 2, 0, ed15693UID, "lbl15693UID"), "UID", ":");
    ed15693Read = Output(group, "ed15693Read", 2 * kBlockWidth);
    captions_.Text(AddField(g, 3, 0, ed15693Read, "lbl15693Read"), "Read Block Data", ":");
    btn15693Read = CommandButton(group, "btn15693Read");
    g->addWidget(btn15693Read, 4, 1);
    // Eight blocks of four bytes at the most.
    ed15693Write =
        Edit(group, "ed15693Write", 64, QLatin1String(q2::kDefault15693Data), 2 * kBlockWidth);
    captions_.Text(AddField(g, 5, 0, ed15693Write, "lbl15693Write"), "Write Block Data", ":");
    btn15693Write = CommandButton(group, "btn15693Write");
    g->addWidget(btn15693Write, 6, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(7, 1);
    captions_.Text(btn15693Read, "Read Block");
    captions_.Text(btn15693Write, "Write Block");
    UpperCaseAsTyped(ed15693Write);
    row->addWidget(group, 1);

    connect(btn15693Read, &QPushButton::clicked, this, &Iso15693Page::btn15693ReadClick);
    connect(btn15693Write, &QPushButton::clicked, this, &Iso15693Page::btn15693WriteClick);
    connect(sb15693Block, &QScrollBar::valueChanged, this, &Iso15693Page::sb15693BlockChange);
    connect(sb15693Number, &QScrollBar::valueChanged, this, &Iso15693Page::sb15693NumberChange);
}

void Iso15693Page::RestoreDefaults() {
    sb15693Block->setValue(0);
    sb15693Number->setValue(1);
    ed15693Write->setText(QLatin1String(q2::kDefault15693Data));
}

void Iso15693Page::sb15693BlockChange() {
    ShowPosition(sb15693Block);
}
void Iso15693Page::sb15693NumberChange() {
    ShowPosition(sb15693Number);
}

void Iso15693Page::ShowTag(const std::optional<QByteArray>& answer) {
    // UID and data are replaced only when the answer decodes; on failure the UID field keeps its
    // old text.
    const auto tag = answer ? q2::Decode15693(*answer) : std::nullopt;
    if (tag) {
        ed15693UID->setText(tag->uid);
        ed15693Read->setText(tag->data);
    }
    host_.ShowResult(tag.has_value());
}

void Iso15693Page::btn15693ReadClick() {
    // Only the data field is cleared; the UID field keeps its text until an answer decodes.
    ed15693Read->clear();
    ShowTag(Ask(q2::kCmd15693Read,
                q2::Build15693ReadPayload(sb15693Block->value(), sb15693Number->value())));
}

void Iso15693Page::btn15693WriteClick() {
    const int count = sb15693Number->value();
    const auto payload =
        q2::Build15693WritePayload(sb15693Block->value(), count, ed15693Write->text());
    if (!payload) {
        // The digit count follows the Number bar: count - 1 of 1 asks for 2 * 4 * 2 = 16 digits.
        return Refuse(q2::HexDigitsExpectedText(Msg("Write Block Data"),
                                                2 * q2::Iso15693WriteDataBytes(count)));
    }
    ShowTag(Ask(q2::kCmd15693Write, *payload));
}

// ---- APDU
// ----------------------------------------------------------------------------------------

namespace {

// One APDU row: the bytes to send (labelled), its button and the answer.
struct ApduRow {
    // The references are the page's own pointer members. AddApduRows creates the widgets and
    // stores them through these references.
    QLineEdit*& input;
    const char* inputName;
    const char* text;
    QPushButton*& button;
    const char* buttonName;
    const char* caption;
    QLineEdit*& output;
    const char* outputName;
};

void AddApduRows(QWidget* sheet, QGridLayout* g, int firstRow, Captions& captions,
                 std::initializer_list<ApduRow> rows) {
    // Columns: 0 label, 1 input, 2 button, 3 answer. The rows start at firstRow, below the select
    // button in row 0.
    int r = firstRow;
    for (const ApduRow& a : rows) {
        a.input = Edit(sheet, a.inputName, kApduMaxChars, QLatin1String(a.text), kApduWidth);
        auto* label = new QLabel(sheet);
        // The label is named from the input minus its first two letters: "edRATS_SEND" gives
        // "lblRATS_SEND".
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(a.inputName).mid(2));
        label->setBuddy(a.input);
        captions.Text(label, "Send", ":");
        a.button = Button(sheet, a.buttonName, 150);
        captions.Text(a.button, a.caption);
        a.output = Output(sheet, a.outputName, kApduWidth);
        g->addWidget(label, r, 0);
        g->addWidget(a.input, r, 1);
        g->addWidget(a.button, r, 2);
        g->addWidget(a.output, r, 3);
        ++r;
    }
    // The empty column 4 and the row below the last row take the extra space, so the rows stay
    // packed at the top left.
    g->setColumnStretch(4, 1);
    g->setRowStretch(r, 1);
}

}  // namespace

ApduPage::ApduPage(q2::PageHost& host) : CardMemoryPage(host, QStringLiteral("tsAPDU")) {
    auto* layout = new QVBoxLayout(this);
    pcAPDU = Named(new QTabWidget(this), "pcAPDU");
    // Created without a parent; addTab below gives the tab widget ownership.
    tsAPDUCommands = Named(new QWidget, "tsAPDUCommands");
    {
        auto* g = new QGridLayout(tsAPDUCommands);
        btnISO14443A_UID = Button(tsAPDUCommands, "btnISO14443A_UID", 150);
        captions_.Text(btnISO14443A_UID, "Set ISO14443A+UID+Select");
        edISO14443A_UID = Output(tsAPDUCommands, "edISO14443A_UID", kApduWidth);
        g->addWidget(btnISO14443A_UID, 0, 2);
        g->addWidget(edISO14443A_UID, 0, 3);
        AddApduRows(tsAPDUCommands, g, 1, captions_,
                    {{edRATS_SEND, "edRATS_SEND", "E0 00", btnSendRATS, "btnSendRATS",
                      "Send APDU ( RATS ) ", edRATS_DATA, "edRATS_DATA"},
                     {edPPS_SEND, "edPPS_SEND", "D0 01", btnSendPPS, "btnSendPPS",
                      "Send APDU ( PPS ) ", edPPS_DATA, "edPPS_DATA"},
                     {edAPDU_Cmd1_SEND, "edAPDU_Cmd1_SEND", "0A 00 90 60 00 00 00", btnAPDU_Cmd1,
                      "btnAPDU_Cmd1", "Send APDU (First)", edAPDU_Cmd1, "edAPDU_Cmd1"},
                     {edAPDU_Cmd2_SEND, "edAPDU_Cmd2_SEND", "0B 00 90 AF 00 00 00", btnAPDU_Cmd2,
                      "btnAPDU_Cmd2", "Send APDU (Second)", edAPDU_Cmd2, "edAPDU_Cmd2"},
                     {edAPDU_Cmd3_SEND, "edAPDU_Cmd3_SEND", "0A 00 90 AF 00 00 00", btnAPDU_Cmd3,
                      "btnAPDU_Cmd3", "Send APDU (Third)", edAPDU_Cmd3, "edAPDU_Cmd3"},
                     {edAPDUSend, "edAPDUSend", "AB 00", btnSendAPDU, "btnSendAPDU", "Send APDU",
                      edAPDURecv, "edAPDURecv"}});
    }
    tsDesfire = Named(new QWidget, "tsDesfire");
    {
        auto* g = new QGridLayout(tsDesfire);
        btnReaderDesfireSelect = Button(tsDesfire, "btnReaderDesfireSelect", 150);
        captions_.Text(btnReaderDesfireSelect, "Desfire Select+RATS+PPS");
        edDesfireSelect = Output(tsDesfire, "edDesfireSelect", kApduWidth);
        g->addWidget(btnReaderDesfireSelect, 0, 2);
        g->addWidget(edDesfireSelect, 0, 3);
        AddApduRows(
            tsDesfire, g, 1, captions_,
            {{edReaderDesfireCmd1, "edReaderDesfireCmd1", "90 5A 00 00 03 01 00 00 00",
              btnReaderDesfireCmd1, "btnReaderDesfireCmd1", "Send APDU (First)",
              edReaderDesfireRes1, "edReaderDesfireRes1"},
             {edReaderDesfireCmd2, "edReaderDesfireCmd2", "90 BD 00 00 07 01 00 00 00 10 00 00 00",
              btnReaderDesfireCmd2, "btnReaderDesfireCmd2", "Send APDU (Second)",
              edReaderDesfireRes2, "edReaderDesfireRes2"},
             {edReaderDesfireCmd3, "edReaderDesfireCmd3", "90 BD 00 00 07 01 00 00 00 30 00 00 00",
              btnReaderDesfireCmd3, "btnReaderDesfireCmd3", "Send APDU (Third)",
              edReaderDesfireRes3, "edReaderDesfireRes3"}});
    }
    // The tabs start with no text; captions_.Tab fills it in the current language.
    pcAPDU->addTab(tsAPDUCommands, QString());
    pcAPDU->addTab(tsDesfire, QString());
    captions_.Tab(pcAPDU, tsAPDUCommands, "APDU");
    captions_.Tab(pcAPDU, tsDesfire, "Desfire");
    layout->addWidget(pcAPDU);

    connect(btnISO14443A_UID, &QPushButton::clicked, this, &ApduPage::btnISO14443A_UIDClick);
    connect(btnSendRATS, &QPushButton::clicked, this, &ApduPage::btnSendRATSClick);
    connect(btnSendPPS, &QPushButton::clicked, this, &ApduPage::btnSendPPSClick);
    connect(btnAPDU_Cmd1, &QPushButton::clicked, this, &ApduPage::btnAPDU_Cmd1Click);
    connect(btnAPDU_Cmd2, &QPushButton::clicked, this, &ApduPage::btnAPDU_Cmd2Click);
    connect(btnAPDU_Cmd3, &QPushButton::clicked, this, &ApduPage::btnAPDU_Cmd3Click);
    connect(btnSendAPDU, &QPushButton::clicked, this, &ApduPage::btnSendAPDUClick);
    connect(btnReaderDesfireSelect, &QPushButton::clicked, this,
            &ApduPage::btnReaderDesfireSelectClick);
    connect(btnReaderDesfireCmd1, &QPushButton::clicked, this,
            &ApduPage::btnReaderDesfireCmd1Click);
    connect(btnReaderDesfireCmd2, &QPushButton::clicked, this,
            &ApduPage::btnReaderDesfireCmd2Click);
    connect(btnReaderDesfireCmd3, &QPushButton::clicked, this,
            &ApduPage::btnReaderDesfireCmd3Click);
}

void ApduPage::btnISO14443A_UIDClick() {
    // Select the card first; the UID is asked for only once it is selected.
    bool ok = false;
    if (Ask(q2::kCmd14443ASelect, q2::Build14443ASelectPayload())) {
        // A long operation of the Wait kind covers the pause between select and UID.
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        // A false Pause means the operation ended. The handler returns without touching the page
        // or calling ShowResult.
        if (!wait->Pause(q2::k14443ASelectPauseMs)) return;
        const auto answer = Ask(q2::kCmd14443AUid);
        // Checked after the send as well, since the host may be gone by the time the answer
        // returns.
        if (wait->hostGone()) return;
        const auto uid = answer ? q2::Decode14443AUid(*answer) : std::nullopt;
        if (uid) edISO14443A_UID->setText(*uid);
        ok = uid.has_value();
    }
    host_.ShowResult(ok);
}

void ApduPage::SendApdu(quint16 code, QLineEdit* input, QLineEdit* output, QPushButton* button) {
    const auto apdu = q2::ApduBytes(input->text());
    // The button caption names the field in the message. Captions such as "Send APDU ( RATS ) "
    // end in a blank, hence trimmed.
    if (!apdu) return Refuse(q2::ApduBytesExpectedText(button->text().trimmed()));
    // Cleared only once the text converts, so a refused send leaves the last answer in place.
    output->clear();
    // Any answer counts: the card's status is in its bytes.
    const auto answer = Ask(code, q2::BuildApduPayload(*apdu));
    if (answer) output->setText(q2::ApduAnswerText(*answer));
    host_.ShowResult(answer.has_value());
}

void ApduPage::btnSendRATSClick() {
    // The six 14443A rows send with 0x0432; the three Desfire rows below send with 0x0437.
    SendApdu(q2::kCmd14443Apdu, edRATS_SEND, edRATS_DATA, btnSendRATS);
}
void ApduPage::btnSendPPSClick() {
    SendApdu(q2::kCmd14443Apdu, edPPS_SEND, edPPS_DATA, btnSendPPS);
}
void ApduPage::btnAPDU_Cmd1Click() {
    SendApdu(q2::kCmd14443Apdu, edAPDU_Cmd1_SEND, edAPDU_Cmd1, btnAPDU_Cmd1);
}
void ApduPage::btnAPDU_Cmd2Click() {
    SendApdu(q2::kCmd14443Apdu, edAPDU_Cmd2_SEND, edAPDU_Cmd2, btnAPDU_Cmd2);
}
void ApduPage::btnAPDU_Cmd3Click() {
    SendApdu(q2::kCmd14443Apdu, edAPDU_Cmd3_SEND, edAPDU_Cmd3, btnAPDU_Cmd3);
}
void ApduPage::btnSendAPDUClick() {
    SendApdu(q2::kCmd14443Apdu, edAPDUSend, edAPDURecv, btnSendAPDU);
}
void ApduPage::btnReaderDesfireCmd1Click() {
    SendApdu(q2::kCmdDesfireApdu, edReaderDesfireCmd1, edReaderDesfireRes1, btnReaderDesfireCmd1);
}
void ApduPage::btnReaderDesfireCmd2Click() {
    SendApdu(q2::kCmdDesfireApdu, edReaderDesfireCmd2, edReaderDesfireRes2, btnReaderDesfireCmd2);
}
void ApduPage::btnReaderDesfireCmd3Click() {
    SendApdu(q2::kCmdDesfireApdu, edReaderDesfireCmd3, edReaderDesfireRes3, btnReaderDesfireCmd3);
}

void ApduPage::btnReaderDesfireSelectClick() {
    // Asked with no payload; the first 7 of the 8 answer bytes are shown.
    const auto answer = Ask(q2::kCmdDesfireSelect);
    const auto shown = answer ? q2::DecodeDesfireSelect(*answer) : std::nullopt;
    if (shown) edDesfireSelect->setText(*shown);
    host_.ShowResult(shown.has_value());
}

// ---- UHF ---------------------------------------------------------------------------------------

UhfPage::UhfPage(q2::PageHost& host) : CardMemoryPage(host, QStringLiteral("tsUHF")) {
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbUHFAuto = Named(new QGroupBox(this), "gbUHFAuto");
    captions_.Text(gbUHFAuto, "Set ID block/byte");
    {
        auto* g = new QGridLayout(gbUHFAuto);
        const QStringList modes = {QStringLiteral("EPC"), QStringLiteral("---"),
                                   QStringLiteral("---"), QStringLiteral("OFF")};
        cmbUHF_Auto = Combo(gbUHFAuto, "cmbUHF_Auto", modes, 0);
        captions_.Items(cmbUHF_Auto, modes);
        captions_.Text(AddField(g, 0, 0, cmbUHF_Auto, "lblUHF_Auto"), "Auto Read", ":");
        // Address 0-39 starting at 2, length 1-8 at 4, start 0-15 at 0, byte count 1-16 at 8, same
        // 0-255 at 50. These match the UhfAutoBlock defaults.
        sbUHF_AutoAddr = AddScroll(g, 1, "sbUHF_AutoAddr", 0, 39, 2, "Addr");
        sbUHF_AutoLength = AddScroll(g, 2, "sbUHF_AutoLength", 1, 8, 4, "Length");
        sbUHF_AutoStart = AddScroll(g, 3, "sbUHF_AutoStart", 0, 15, 0, "Start");
        sbUHF_AutoByte = AddScroll(g, 4, "sbUHF_AutoByte", 1, 16, 8, "Byte");
        sbUHF_AutoSame = AddScroll(g, 5, "sbUHF_AutoSame", 0, 255, 50, "Same");
        chkUHF_Reverse = Named(new QCheckBox(gbUHFAuto), "chkUHF_Reverse");
        captions_.Text(chkUHF_Reverse, "ID Reverse");
        g->addWidget(chkUHF_Reverse, 6, 1);
        cmbUHF_Message = Combo(gbUHFAuto, "cmbUHF_Message", MessageItems(), 1);
        captions_.Items(cmbUHF_Message, MessageItems());
        QLabel* messageLabel = AddField(g, 7, 0, cmbUHF_Message, "lblUHF_Message");
        captions_.Text(messageLabel, "Err Msg", ":");
        // The tag length and the message are kept as the device has them, not offered.
        for (QWidget* w :
             {static_cast<QWidget*>(sbUHF_AutoLength), g->itemAtPosition(2, 0)->widget(),
              g->itemAtPosition(2, 2)->widget(), static_cast<QWidget*>(cmbUHF_Message),
              static_cast<QWidget*>(messageLabel)})
            w->hide();
        btnUHF_SetAutoBlock = CommandButton(gbUHFAuto, "btnUHF_SetAutoBlock");
        btnUHF_GetAutoBlock = Button(gbUHFAuto, "btnUHF_GetAutoBlock");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnUHF_SetAutoBlock);
        buttons->addWidget(btnUHF_GetAutoBlock);
        g->addLayout(buttons, 8, 0, 1, 3);
    }
    captions_.Text(btnUHF_SetAutoBlock, "Set");
    captions_.Text(btnUHF_GetAutoBlock, "Get");

    gbUHFPower = Named(new QGroupBox(this), "gbUHFPower");
    captions_.Text(gbUHFPower, "Power");
    {
        auto* g = new QGridLayout(gbUHFPower);
        // Default index 27 is 25 dBm.
        cmbPower = Combo(gbUHFPower, "cmbPower", q2::UhfPowerItems(), q2::kUhfDefaultPowerIndex);
        captions_.Text(AddField(g, 0, 0, cmbPower, "lblPower"), "Power", ":");
        auto* unit = Named(new QLabel(gbUHFPower), "lblPowerUnit");
        captions_.Text(unit, "dBm");
        g->addWidget(unit, 0, 2);
        btnSetPower = Button(gbUHFPower, "btnSetPower");
        btnGetPower = Button(gbUHFPower, "btnGetPower");
        g->addWidget(btnSetPower, 0, 3);
        g->addWidget(btnGetPower, 0, 4);
        // Default index 4 is the fifth region in the list.
        cmbFrequency = Combo(gbUHFPower, "cmbFrequency", q2::UhfFrequencyItems(),
                             q2::kUhfDefaultFrequencyIndex);
        captions_.Items(cmbFrequency, q2::UhfFrequencyItems());
        captions_.Text(AddField(g, 1, 0, cmbFrequency, "lblFrequency"), "Frequency", ":");
        btnSetFrequency = Button(gbUHFPower, "btnSetFrequency");
        btnGetFrequency = Button(gbUHFPower, "btnGetFrequency");
        g->addWidget(btnSetFrequency, 1, 3);
        g->addWidget(btnGetFrequency, 1, 4);
    }
    for (QPushButton* b : {btnSetPower, btnSetFrequency}) captions_.Text(b, "Set");
    for (QPushButton* b : {btnGetPower, btnGetFrequency}) captions_.Text(b, "Get");
    left->addWidget(gbUHFAuto);
    left->addWidget(gbUHFPower);
    left->addStretch(1);

    gbUHFMemory = Named(new QGroupBox(this), "gbUHFMemory");
    captions_.Text(gbUHFMemory, "Block Read Write Test");
    {
        auto* g = new QGridLayout(gbUHFMemory);
        auto* banks = new QHBoxLayout;
        rbUHF_Epc = Named(new QRadioButton(gbUHFMemory), "rbUHF_Epc");
        rbUHF_Tid = Named(new QRadioButton(gbUHFMemory), "rbUHF_Tid");
        rbUHF_User = Named(new QRadioButton(gbUHFMemory), "rbUHF_User");
        rbUHF_Epc->setChecked(true);
        captions_.Text(rbUHF_Epc, "EPC");
        captions_.Text(rbUHF_Tid, "TID");
        captions_.Text(rbUHF_User, "USER");
        for (QRadioButton* b : {rbUHF_Epc, rbUHF_Tid, rbUHF_User}) banks->addWidget(b);
        banks->addStretch(1);
        g->addLayout(banks, 0, 0, 1, 3);
        // Address 0-1024 starting at 2, length 1-20 starting at 4. Read and write share these
        // bars.
        sbUHF_WriteAddr = AddScroll(g, 1, "sbUHF_WriteAddr", 0, 1024, 2, "Addr");
        sbUHF_WriteLength = AddScroll(g, 2, "sbUHF_WriteLength", 1, 20, 4, "Length");
        edUHF_ReadData = Output(gbUHFMemory, "edUHF_ReadData", kBlockWidth);
        captions_.Text(AddField(g, 3, 0, edUHF_ReadData, "lblUHF_ReadData"), "Read Block Data",
                       ":");
        btnUHF_ReadBlock = CommandButton(gbUHFMemory, "btnUHF_ReadBlock");
        g->addWidget(btnUHF_ReadBlock, 4, 1);
        // Up to 32 characters of write data; the text goes out as typed.
        edUHF_WriteData = Edit(gbUHFMemory, "edUHF_WriteData", 32,
                               QLatin1String(q2::kDefaultUhfData), kBlockWidth);
        captions_.Text(AddField(g, 5, 0, edUHF_WriteData, "lblUHF_WriteData"), "Write Block Data",
                       ":");
        btnUHF_WriteBlock = CommandButton(gbUHFMemory, "btnUHF_WriteBlock");
        g->addWidget(btnUHF_WriteBlock, 6, 1);
        g->setColumnStretch(3, 1);
        g->setRowStretch(7, 1);
    }
    captions_.Text(btnUHF_ReadBlock, "Read Block");
    captions_.Text(btnUHF_WriteBlock, "Write Block");

    row->addLayout(left);
    row->addWidget(gbUHFMemory, 1);

    connect(btnUHF_SetAutoBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_SetAutoBlockClick);
    connect(btnUHF_GetAutoBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_GetAutoBlockClick);
    connect(btnUHF_ReadBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_ReadBlockClick);
    connect(btnUHF_WriteBlock, &QPushButton::clicked, this, &UhfPage::btnUHF_WriteBlockClick);
    connect(btnSetPower, &QPushButton::clicked, this, &UhfPage::btnSetPowerClick);
    connect(btnGetPower, &QPushButton::clicked, this, &UhfPage::btnGetPowerClick);
    connect(btnSetFrequency, &QPushButton::clicked, this, &UhfPage::btnSetFrequencyClick);
    connect(btnGetFrequency, &QPushButton::clicked, this, &UhfPage::btnGetFrequencyClick);
    connect(sbUHF_WriteAddr, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_WriteAddrChange);
    connect(sbUHF_WriteLength, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_WriteLengthChange);
    connect(sbUHF_AutoAddr, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_AutoAddrChange);
    connect(sbUHF_AutoLength, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_AutoLengthChange);
    connect(sbUHF_AutoByte, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_AutoByteChange);
    connect(sbUHF_AutoStart, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_AutoStartChange);
    connect(sbUHF_AutoSame, &QScrollBar::valueChanged, this, &UhfPage::sbUHF_AutoSameChange);
}

void UhfPage::sbUHF_WriteAddrChange() {
    ShowPosition(sbUHF_WriteAddr);
}
void UhfPage::sbUHF_WriteLengthChange() {
    ShowPosition(sbUHF_WriteLength);
}
void UhfPage::sbUHF_AutoAddrChange() {
    ShowPosition(sbUHF_AutoAddr);
}
void UhfPage::sbUHF_AutoLengthChange() {
    ShowPosition(sbUHF_AutoLength);
}
void UhfPage::sbUHF_AutoByteChange() {
    ShowPosition(sbUHF_AutoByte);
}
void UhfPage::sbUHF_AutoStartChange() {
    ShowPosition(sbUHF_AutoStart);
}
void UhfPage::sbUHF_AutoSameChange() {
    ShowPosition(sbUHF_AutoSame);
}

void UhfPage::ShowAutoBlock(const q2::UhfAutoBlock& b, bool withSame) {
    // The Auto Read combo is never set from an answer, so it keeps what the user chose.
    sbUHF_AutoAddr->setValue(b.address);
    sbUHF_AutoLength->setValue(b.length);
    sbUHF_AutoStart->setValue(b.start);
    sbUHF_AutoByte->setValue(b.bytes);
    chkUHF_Reverse->setChecked(b.reverse);
    // A message index beyond the combo's items leaves the combo unchanged.
    if (b.message < cmbUHF_Message->count()) cmbUHF_Message->setCurrentIndex(b.message);
    // Get passes false, so the Same bar keeps its value after a Get.
    if (withSame) sbUHF_AutoSame->setValue(b.same);
}

void UhfPage::btnUHF_SetAutoBlockClick() {
    const q2::UhfAutoBlock b{cmbUHF_Auto->currentIndex(),    sbUHF_AutoAddr->value(),
                             sbUHF_AutoLength->value(),      sbUHF_AutoStart->value(),
                             sbUHF_AutoByte->value(),        chkUHF_Reverse->isChecked(),
                             cmbUHF_Message->currentIndex(), sbUHF_AutoSame->value()};
    const auto answer = Ask(q2::kCmdUhfAutoBlock, q2::BuildUhfAutoBlockPayload(b));
    const auto shown = answer ? q2::DecodeUhfAutoBlock(*answer) : std::nullopt;
    // The auto-read choice stays as it was sent; the rest shows what the reader took.
    if (shown) ShowAutoBlock(*shown, true);
    host_.ShowResult(shown.has_value());
}

void UhfPage::btnUHF_GetAutoBlockClick() {
    const auto answer = Ask(q2::kCmdUhfAutoBlock);
    const auto shown = answer ? q2::DecodeUhfAutoBlock(*answer) : std::nullopt;
    if (shown) ShowAutoBlock(*shown, false);
    host_.ShowResult(shown.has_value());
}

q2::UhfBank UhfPage::Bank() const {
    // EPC is the bank whenever neither TID nor USER is checked.
    if (rbUHF_Tid->isChecked()) return q2::UhfBank::Tid;
    if (rbUHF_User->isChecked()) return q2::UhfBank::User;
    return q2::UhfBank::Epc;
}

void UhfPage::btnUHF_ReadBlockClick() {
    // Cleared first, so a failed read shows an empty field.
    edUHF_ReadData->clear();
    const QString line =
        q2::UhfReadLine(Bank(), sbUHF_WriteAddr->value(), sbUHF_WriteLength->value());
    const auto answer = Ask(q2::kCmdUhfText, q2::UhfTextPayload(line));
    const auto text = answer ? q2::UhfAnswerText(*answer) : std::nullopt;
    if (text) edUHF_ReadData->setText(*text);
    host_.ShowResult(text.has_value());
}

void UhfPage::btnUHF_WriteBlockClick() {
    const auto line = q2::UhfWriteLine(Bank(), sbUHF_WriteAddr->value(), sbUHF_WriteLength->value(),
                                       edUHF_WriteData->text());
    // Empty data or data with anything but hex digits is refused, and nothing is sent.
    if (!line) return Refuse(q2::HexTextExpectedText(Msg("Write Block Data")));
    const auto answer = Ask(q2::kCmdUhfText, q2::UhfTextPayload(*line));
    // Any answer of at least 8 bytes counts as success; its text is not read.
    host_.ShowResult(answer && answer->size() >= q2::kUhfMinAnswerLength);
}

void UhfPage::PowerAnswer(const std::optional<QByteArray>& answer) {
    // Success depends only on an 8-byte answer. One whose value does not read still counts as
    // success and leaves the combo as it was.
    const bool ok = answer && answer->size() == q2::kUhfSettingAnswerLength;
    if (ok) {
        if (const auto index = q2::DecodeUhfPowerIndex(*answer)) cmbPower->setCurrentIndex(*index);
    }
    host_.ShowResult(ok);
}

void UhfPage::FrequencyAnswer(const std::optional<QByteArray>& answer) {
    // Same rule as power: an 8-byte answer is success, and the combo moves only when a value
    // reads.
    const bool ok = answer && answer->size() == q2::kUhfSettingAnswerLength;
    if (ok) {
        if (const auto index = q2::DecodeUhfFrequencyIndex(*answer))
            cmbFrequency->setCurrentIndex(*index);
    }
    host_.ShowResult(ok);
}

void UhfPage::btnSetPowerClick() {
    // Set and Get send different lines but share PowerAnswer, so either one moves the combo to
    // what the reader reports.
    PowerAnswer(
        Ask(q2::kCmdUhfText, q2::UhfTextPayload(q2::UhfSetPowerLine(cmbPower->currentIndex()))));
}

void UhfPage::btnGetPowerClick() {
    PowerAnswer(Ask(q2::kCmdUhfText, q2::UhfTextPayload(q2::UhfGetPowerLine())));
}

void UhfPage::btnSetFrequencyClick() {
    // The frequency buttons share FrequencyAnswer the same way.
    FrequencyAnswer(Ask(q2::kCmdUhfText,
                        q2::UhfTextPayload(q2::UhfSetFrequencyLine(cmbFrequency->currentIndex()))));
}

void UhfPage::btnGetFrequencyClick() {
    FrequencyAnswer(Ask(q2::kCmdUhfText, q2::UhfTextPayload(q2::UhfGetFrequencyLine())));
}

// ---- MIFARE BLOCK ------------------------------------------------------------------------------

MifareBlockPage::MifareBlockPage(q2::PageHost& host)
    : CardMemoryPage(host, QStringLiteral("tsMifareBlock")) {
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbRunRead = Named(new QGroupBox(this), "gbRunRead");
    captions_.Text(gbRunRead, "Card test");
    {
        auto* g = new QGridLayout(gbRunRead);
        std::tie(rbRunReadKeyA, rbRunReadKeyB) =
            KeyChoice(gbRunRead, g, 0, "rbRunReadKeyA", "rbRunReadKeyB", captions_);
        // Sector 0-39 starting at 1, block 0-3 starting at 0, the same ranges as the MIFARE
        // read/write group.
        sbRunReadSector = AddScroll(g, 1, "sbRunReadSector", 0, 39, 1, "Sector");
        sbRunReadBlock = AddScroll(g, 2, "sbRunReadBlock", 0, 3, 0, "Block");
        chkRunReadEEPROM = Named(new QCheckBox(gbRunRead), "chkRunReadEEPROM");
        captions_.Text(chkRunReadEEPROM, "EEPROM");
        g->addWidget(chkRunReadEEPROM, 3, 1);
        edRunReadKey =
            Edit(gbRunRead, "edRunReadKey", 12, QLatin1String(q2::kDefaultM1Key), kKeyWidth);
        captions_.Text(AddField(g, 4, 0, edRunReadKey, "lblRunReadKey"), "Key", ":");
        // Time-out and pause are typed as up to 5 characters. CardTestTimingsFromText reads them
        // on every pass.
        edRunTimeout = Edit(gbRunRead, "edRunTimeout", 5, QStringLiteral("100"), 60);
        captions_.Text(AddField(g, 5, 0, edRunTimeout, "lblRunTimeout"), "Timeout", ":");
        edRunDelay = Edit(gbRunRead, "edRunDelay", 5, QStringLiteral("50"), 60);
        captions_.Text(AddField(g, 6, 0, edRunDelay, "lblRunDelay"), "Delay", ":");
        for (int r : {5, 6}) {
            auto* unit = new QLabel(gbRunRead);
            // Row 5 holds the time-out and row 6 the delay, so each unit label is named after its
            // row.
            unit->setObjectName(r == 5 ? QStringLiteral("lblRunTimeoutUnit")
                                       : QStringLiteral("lblRunDelayUnit"));
            captions_.Text(unit, "ms");
            g->addWidget(unit, r, 2);
        }
        chkRunTitleChange = Named(new QCheckBox(gbRunRead), "chkRunTitleChange");
        captions_.Text(chkRunTitleChange, "Title Change");
        g->addWidget(chkRunTitleChange, 7, 1, 1, 2);
        pnRunReadID = Panel(gbRunRead, "pnRunReadID", 0);
        captions_.Text(AddField(g, 8, 0, pnRunReadID, "lblRunReadID"), "UID", ":");
        pnRunReadData = Panel(gbRunRead, "pnRunReadData", kBlockWidth);
        captions_.Text(AddField(g, 9, 0, pnRunReadData, "lblRunReadData"), "Data", ":");
        g->addWidget(pnRunReadID, 8, 1, 1, 2);
        g->addWidget(pnRunReadData, 9, 1, 1, 2);
        btnRunReadBlock = CommandButton(gbRunRead, "btnRunReadBlock");
        btnRunReadClear = Button(gbRunRead, "btnRunReadClear");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnRunReadBlock);
        buttons->addWidget(btnRunReadClear);
        g->addLayout(buttons, 10, 0, 1, 3);
    }
    captions_.Text(btnRunReadBlock, "Run READ BLOCK TEST");
    captions_.Text(btnRunReadClear, "Clear LOG");
    UpperCaseAsTyped(edRunReadKey);

    gbRunReadMessage = Named(new QGroupBox(this), "gbRunReadMessage");
    captions_.Text(gbRunReadMessage, "Message");
    {
        auto* v = new QVBoxLayout(gbRunReadMessage);
        auto* flags = new QHBoxLayout;
        chkMsgBeeper2 = Named(new QCheckBox(gbRunReadMessage), "chkMsgBeeper2");
        chkMsgGreen2 = Named(new QCheckBox(gbRunReadMessage), "chkMsgGreen2");
        chkMsgRed2 = Named(new QCheckBox(gbRunReadMessage), "chkMsgRed2");
        chkMsgBeeper2->setChecked(true);
        chkMsgGreen2->setChecked(true);
        captions_.Text(chkMsgBeeper2, "Beeper");
        captions_.Text(chkMsgGreen2, "LED Green");
        captions_.Text(chkMsgRed2, "LED Red");
        for (QCheckBox* c : {chkMsgBeeper2, chkMsgGreen2, chkMsgRed2}) flags->addWidget(c);
        flags->addStretch(1);
        v->addLayout(flags);
        auto* text = new QHBoxLayout;
        edRunReadMessageT1 = Edit(gbRunReadMessage, "edRunReadMessageT1",
                                  q2::kCardTestMessageMaxChars, QStringLiteral("Door Open"), 0);
        auto* label = Named(new QLabel(gbRunReadMessage), "lblRunReadMessageT1");
        label->setBuddy(edRunReadMessageT1);
        captions_.Text(label, "Message", ":");
        text->addWidget(label);
        text->addWidget(edRunReadMessageT1, 1);
        v->addLayout(text);
        v->addStretch(1);
    }
    left->addWidget(gbRunRead);
    left->addWidget(gbRunReadMessage);
    left->addStretch(1);

    auto* logs = new QGridLayout;
    moRunReadLog = Log(this, "moRunReadLog");
    moRunTimeoutLog = Log(this, "moRunTimeoutLog");
    auto* readLabel = Named(new QLabel(this), "lblRunReadLog");
    readLabel->setBuddy(moRunReadLog);
    captions_.Text(readLabel, "Pooling LOG", ":");
    auto* timeoutLabel = Named(new QLabel(this), "lblRunTimeoutLog");
    timeoutLabel->setBuddy(moRunTimeoutLog);
    captions_.Text(timeoutLabel, "Timeout LOG", ":");
    logs->addWidget(readLabel, 0, 0);
    logs->addWidget(moRunReadLog, 1, 0);
    logs->addWidget(timeoutLabel, 0, 1);
    logs->addWidget(moRunTimeoutLog, 1, 1);

    row->addLayout(left);
    row->addLayout(logs, 1);

    connect(btnRunReadBlock, &QPushButton::clicked, this, &MifareBlockPage::btnRunReadBlockClick);
    connect(btnRunReadClear, &QPushButton::clicked, this, &MifareBlockPage::btnRunReadClearClick);
    connect(sbRunReadSector, &QScrollBar::valueChanged, this,
            &MifareBlockPage::sbRunReadSectorChange);
    connect(sbRunReadBlock, &QScrollBar::valueChanged, this,
            &MifareBlockPage::sbRunReadBlockChange);
}

void MifareBlockPage::sbRunReadSectorChange() {
    ShowPosition(sbRunReadSector);
}
void MifareBlockPage::sbRunReadBlockChange() {
    ShowPosition(sbRunReadBlock);
}

void MifareBlockPage::btnRunReadClearClick() {
    moRunReadLog->clear();
    moRunTimeoutLog->clear();
}

void MifareBlockPage::btnRunReadBlockClick() {
    QList<QWidget*> off{btnRunReadBlock};
    // The card panel is added only when the host finds a control of that name.
    if (QWidget* cards = host_.FindControl(QStringLiteral("pnReaderCard"))) off << cards;
    // The button and the card panel go to the host as the controls of this continuous long
    // operation.
    const auto run = host_.BeginLongOperation(q2::LongOperationKind::Continuous, off);
    pnRunReadID->clear();
    pnRunReadData->clear();
    bool ok = false;
    int pass = 0;
    while (!run->ended()) {
        const q2::CardTestTimings t =
            q2::CardTestTimingsFromText(edRunTimeout->text(), edRunDelay->text());
        host_.ShowPage(objectName());
        // A false Pause(0) ends the loop before anything is sent.
        if (!run->Pause(0)) break;
        // The counter grows only while Title Change is checked and falls back to 0 when it is not.
        // Checked, passes 1-3 poll and pass 4 sends the time instead, then the counter starts
        // again.
        pass = chkRunTitleChange->isChecked() ? pass + 1 : 0;
        if (pass >= q2::kCardTestTitlePasses) {
            pass = 0;
            ok |= host_.SendCommand(q2::kCmdCardTestMessage,
                                    q2::BuildCardTestTimePayload(QTime::currentTime()));
        } else {
            // ok becomes true once any pass or time message succeeds, and later failures do not
            // clear it.
            ok |= Pass(*run, t.timeoutMs);
        }
        // The loop leaves when the link was aborted or the pause between passes is cut short.
        if (run->aborted() || !run->Pause(t.pauseMs)) break;
    }
    // The link went away (Close, a language change, the window closing): the message bar
    // already says why, and the page may be gone.
    if (run->aborted()) return;
    // Reached only when the run ended without an abort; it reports whether any pass succeeded.
    host_.ShowResult(ok);
}

bool MifareBlockPage::Pass(q2::LongOperation& run, int timeoutMs) {
    // The poll has an empty payload and uses the typed time-out.
    const bool polled = host_.SendCommand(q2::kCmdCardTestPoll, {}, timeoutMs);
    // After an abort, the widgets are not touched, since the page may be gone.
    if (run.aborted()) return polled;
    if (!polled) {
        // A failed poll adds a time-out line with the current date and time, and the pass counts
        // as failed.
        moRunTimeoutLog->appendPlainText(q2::CardTestTimeoutLine(QDateTime::currentDateTime()));
        return false;
    }
    const auto uid = q2::CardTestMifareUid(host_.result().payloadBytes());
    // An answer without a Mifare UID still counts as an answered pass.
    if (!uid) return true;
    pnRunReadID->setText(*uid);
    // Data is cleared so the panel never shows the previous card's block next to a new UID.
    pnRunReadData->clear();
    // A false Pause(0) stops the pass here, and the poll still counts as answered.
    if (!run.Pause(0)) return true;
    moRunReadLog->appendPlainText(q2::CardTestUidLine(*uid));

    const auto access =
        q2::M1Access(rbRunReadKeyB->isChecked(), sbRunReadSector->value(), sbRunReadBlock->value(),
                     chkRunReadEEPROM->isChecked(), edRunReadKey->text());
    if (!access) {
        // A bad key text is refused on every pass while the run goes on; the poll still counts as
        // answered.
        Refuse(q2::HexDigitsExpectedText(Msg("Key"), 12));
        return true;
    }
    // The block read uses the same time-out as the poll.
    const auto answer = Ask(q2::kCmdM1ReadBlock, q2::BuildM1ReadPayload(*access), timeoutMs);
    if (run.aborted()) return true;
    const auto data = answer ? q2::DecodeM1Block(*answer) : std::nullopt;
    // A failed read stops the pass before the message, but the pass still counts as answered.
    if (!data) return true;
    pnRunReadData->setText(*data);
    moRunReadLog->appendPlainText(q2::CardTestDataLine(*data));
    if (!run.Pause(0)) return true;

    const quint8 flags = q2::CardTestMessageFlags(
        chkMsgBeeper2->isChecked(), chkMsgGreen2->isChecked(), chkMsgRed2->isChecked());
    // The message's own result is not checked. It stays shown for kCardTestMessageShownMs (200
    // ms), then the off payload with the same flags clears it.
    host_.SendCommand(q2::kCmdCardTestMessage,
                      q2::BuildCardTestMessagePayload(flags, edRunReadMessageT1->text()));
    if (!run.Pause(q2::kCardTestMessageShownMs)) return true;
    host_.SendCommand(q2::kCmdCardTestMessage, q2::BuildCardTestMessageOffPayload(flags));
    return true;
}
