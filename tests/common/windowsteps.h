#pragma once
// Operator steps on the real window that several end-to-end tests take. Header-only: the tests
// that include it link the window library themselves.
#include <QtTest>

#include "frmmodule.h"

namespace windowsteps {

// The NET page with an address and a port text typed in, as the operator would before Connect.
inline void TypeNetAddress(TfrmModule* w, const QString& portText,
                           const QString& address = QStringLiteral("127.0.0.1")) {
    w->pcPort->setCurrentWidget(w->tsTcpServer);
    w->cmbTcpServerIP->setEditText(address);
    w->edTcpServerPort->setText(portText);
}

inline void ConnectTcp(TfrmModule* w, const QString& portText) {
    TypeNetAddress(w, portText);
    QTest::mouseClick(w->btnTcpServerConnect, Qt::LeftButton);
}

inline void ConnectTcp(TfrmModule* w, quint16 port) {
    ConnectTcp(w, QString::number(port));
}

// The COM page with a serial line's path typed in, then Open.
inline void OpenPty(TfrmModule* w, const QString& path) {
    w->pcPort->setCurrentWidget(w->tsCom);
    w->cmbComPort->setEditText(path);
    QTest::mouseClick(w->btnComOpen, Qt::LeftButton);
}

}  // namespace windowsteps
