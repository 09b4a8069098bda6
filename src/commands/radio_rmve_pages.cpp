// RMVE: settings and device information.
#include "radio_pages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "radio_logic.h"
#include "radio_pagekit.h"

using namespace q2::pagekit;
using namespace q2::radiokit;

// ---- RMVE
// -----------------------------------------------------------------------------------------

RmvePage::RmvePage(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsRMVE")) {
    // A tab widget fills the page, with a Set sheet of radio settings and a Status sheet of device
    // information.
    auto* v = new QVBoxLayout(this);
    pcRMVE = Named(new QTabWidget(this), "pcRMVE");
    v->addWidget(pcRMVE);

    tsRMVESet = Sheet(pcRMVE, "tsRMVESet", "Set", captions_);
    {
        QWidget* s = tsRMVESet;
        auto* g = new QGridLayout(s);
        const QStringList roles = {QStringLiteral("Coordinator"), QStringLiteral("Router")};
        cmbZigbeeDeviceMode = Combo(s, "cmbZigbeeDeviceMode", roles, 1);
        captions_.Items(cmbZigbeeDeviceMode, roles);
        // Each row puts the field and its label from column 0 and its Set/Get pair from column 2.
        // AddSetGet receives the handler member pointers, so only btnRMVEInfo is connected by hand
        // below.
        captions_.Text(AddField(g, 0, 0, cmbZigbeeDeviceMode, "lblZigbeeDeviceMode"), "Mode", ":");
        AddSetGet(this, captions_, g, 0, 2, btnSetDeviceMode, "btnSetDeviceMode",
                  &RmvePage::btnSetDeviceModeClick, btnGetDeviceMode, "btnGetDeviceMode",
                  &RmvePage::btnGetDeviceModeClick);
        // The starting "11" here and "1" for the PAN ID match what RestoreDefaults writes back.
        edZigbeeChannel = Edit(s, "edZigbeeChannel", 2, QStringLiteral("11"), 60);
        captions_.Text(AddField(g, 1, 0, edZigbeeChannel, "lblZigbeeChannel"), "Channel", ":");
        AddSetGet(this, captions_, g, 1, 2, btnSetChannel, "btnSetChannel",
                  &RmvePage::btnSetChannelClick, btnGetChannel, "btnGetChannel",
                  &RmvePage::btnGetChannelClick);
        edZigbeePanID = Edit(s, "edZigbeePanID", 5, QStringLiteral("1"), 60);
        captions_.Text(AddField(g, 2, 0, edZigbeePanID, "lblZigbeePanID"), "PAN ID", ":");
        AddSetGet(this, captions_, g, 2, 2, btnSetPanId, "btnSetPanId", &RmvePage::btnSetPanIdClick,
                  btnGetPanId, "btnGetPanId", &RmvePage::btnGetPanIdClick);
        edZigbeeAesKey = Edit(s, "edZigbeeAesKey", 32, QLatin1String(q2::kDefaultRadioKeyText), 0);
        edZigbeeAesKey->setMinimumWidth(260);
        // The key label is kept in a member, unlike the other row labels.
        lblZigbeeAesKey = AddField(g, 3, 0, edZigbeeAesKey, "lblZigbeeAesKey");
        captions_.Text(lblZigbeeAesKey, "Key", ":");
        AddSetGet(this, captions_, g, 3, 2, btnSetAesKey, "btnSetAesKey",
                  &RmvePage::btnSetAesKeyClick, btnGetAesKey, "btnGetAesKey",
                  &RmvePage::btnGetAesKeyClick);
        const QStringList types = {QStringLiteral("RMVE"), QStringLiteral("Plevo Reader"),
                                   QStringLiteral("Zigbee Dongle")};
        cmbZigbeeDeviceType = Combo(s, "cmbZigbeeDeviceType", types, 0);
        captions_.Items(cmbZigbeeDeviceType, types);
        captions_.Text(AddField(g, 4, 0, cmbZigbeeDeviceType, "lblZigbeeDeviceType"), "Type", ":");
        AddSetGet(this, captions_, g, 4, 2, btnSetDeviceType, "btnSetDeviceType",
                  &RmvePage::btnSetDeviceTypeClick, btnGetDeviceType, "btnGetDeviceType",
                  &RmvePage::btnGetDeviceTypeClick);
        // Column 4 and row 5 take the spare space, so the five rows stay packed at the top left.
        g->setColumnStretch(4, 1);
        g->setRowStretch(5, 1);
    }
    // Each setting ties a command code to a way of building the outgoing record from its widget
    // and a way of showing an answer in it; the Set and Get handlers only pass these on. mode_ and
    // panId_ take the widget pointers directly, so they must come after the widgets are made.
    mode_ = ListSetting(q2::kCmdRadioMode, cmbZigbeeDeviceMode);
    // The channel text goes through RmveChannelFromText and travels as one byte. The byte in the
    // answer is shown back in decimal.
    channel_ = {
        q2::kCmdRadioChannel,
        [this] { return q2::RadioByteRecord(q2::RmveChannelFromText(edZigbeeChannel->text())); },
        [this](const QByteArray& a) {
            edZigbeeChannel->setText(QString::number(q2::RadioByteOf(a)));
        }};
    // The PAN ID travels as a word read by RmvePanIdFromText and is shown with DecimalText.
    panId_ = WordSetting(q2::kCmdRadioPanId, edZigbeePanID, q2::RmvePanIdFromText, DecimalText);
    deviceType_ = {
        q2::kCmdRadioDeviceType,
        [this] {
            // RmveDeviceTypeByte maps the list index to the device-type byte, and
            // RmveDeviceTypeIndex maps the answer back.
            return q2::RadioByteRecord(q2::RmveDeviceTypeByte(cmbZigbeeDeviceType->currentIndex()));
        },
        [this](const QByteArray& a) {
            cmbZigbeeDeviceType->setCurrentIndex(q2::RmveDeviceTypeIndex(q2::RadioByteOf(a)));
        }};

    tsRMVEStatus = Sheet(pcRMVE, "tsRMVEStatus", "Status", captions_);
    {
        QWidget* s = tsRMVEStatus;
        auto* row = new QHBoxLayout(s);
        row->addWidget(
            StateButtons(s, stateButtons, QStringLiteral("RadioButton%1"), 1, 1, captions_), 0,
            Qt::AlignTop);
        auto* g = new QGridLayout;
        // The Chinese captions end in a full-width colon.
        const char* captions[] = {"PAN_ID:", "Channel:", "Parent Short Address:", "Short Address:"};
        // btnRMVEInfoClick fills Edit1 to Edit4 in this order: PAN ID, channel, parent short
        // address, short address.
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = "Edit" + QByteArray::number(i + 1);
            infoEdits[i] = ReadOnly(s, name.constData(), 60);
            const QByteArray label = "Label" + QByteArray::number(i + 1);
            captions_.Text(AddField(g, i, 0, infoEdits[i], label.constData()), captions[i]);
        }
        btnRMVEInfo = CommandButton(s, "btnRMVEInfo");
        captions_.Text(btnRMVEInfo, "Get Device Info");
        g->addWidget(btnRMVEInfo, 4, 1, Qt::AlignLeft);
        g->setRowStretch(5, 1);
        row->addLayout(g);
        row->addStretch(1);
        connect(btnRMVEInfo, &QPushButton::clicked, this, &RmvePage::btnRMVEInfoClick);
    }
}

// Each Set/Get handler hands its bound setting to Set or Get. The key is handled instead by SetKey
// and GetKey, working on the edit itself.
void RmvePage::btnSetDeviceModeClick() {
    Set(mode_);
}

void RmvePage::btnGetDeviceModeClick() {
    Get(mode_);
}

void RmvePage::btnSetChannelClick() {
    Set(channel_);
}

void RmvePage::btnGetChannelClick() {
    Get(channel_);
}

void RmvePage::btnSetPanIdClick() {
    Set(panId_);
}

void RmvePage::btnGetPanIdClick() {
    Get(panId_);
}

void RmvePage::btnSetAesKeyClick() {
    SetKey(edZigbeeAesKey);
}

void RmvePage::btnGetAesKeyClick() {
    GetKey(edZigbeeAesKey);
}

void RmvePage::btnSetDeviceTypeClick() {
    Set(deviceType_);
}

void RmvePage::btnGetDeviceTypeClick() {
    Get(deviceType_);
}

void RmvePage::btnRMVEInfoClick() {
    // The info request carries no payload. Exchange is given both kRadioInfoShortLength and
    // kRadioInfoLongLength.
    const bool ok =
        Exchange(q2::kCmdRadioInfo, {}, {q2::kRadioInfoShortLength, q2::kRadioInfoLongLength});
    if (ok) {
        // The dereference relies on every answer that Exchange accepts decoding. When ok is false,
        // no field changes.
        const q2::RadioDeviceInfo info = *q2::DecodeRadioDeviceInfo(Answer());
        // CheckState updates the state radio buttons from the same decoded info.
        CheckState(info, stateButtons);
        infoEdits[0]->setText(info.panId);
        infoEdits[1]->setText(info.channel);
        infoEdits[2]->setText(info.parentShortAddress);
        infoEdits[3]->setText(info.shortAddress);
    }
    // The result is shown whether or not the exchange worked.
    host_.ShowResult(ok);
}

void RmvePage::RestoreDefaults() {
    // The list has two roles; Default leaves the module a router, as the page starts.
    cmbZigbeeDeviceMode->setCurrentIndex(1);
    // Default does not touch the device type list.
    edZigbeeChannel->setText(QStringLiteral("11"));
    edZigbeePanID->setText(QStringLiteral("1"));
    edZigbeeAesKey->setText(QLatin1String(q2::kDefaultRadioKeyText));
}
