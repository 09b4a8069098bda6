#pragma once
// Shared steps of the page tests: a window connected to q2sim, clicks on named buttons, the
// request the simulator received, and stand-ins for controls of pages that come later.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "ses.h"
#include "simprocess.h"
#include "windowsteps.h"

namespace pagetest {

// One simulator on loopback TCP for a whole test program, the settings in a throwaway folder.
inline bool StartSim(const QTemporaryDir& settings, std::unique_ptr<SimProcess>& sim) {
    if (!settings.isValid()) return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    sim = std::make_unique<SimProcess>(SimProcess::Tcp);
    if (!sim->isRunning()) qWarning("%s", qPrintable(sim->errorString()));
    return sim->isRunning();
}

// Faults, request record and device state back to the start.
inline bool ResetSim(SimProcess& sim) {
    return sim.control(QStringLiteral("clear")) == QLatin1String("ok") &&
           sim.control(QStringLiteral("reset")) == QLatin1String("ok");
}

inline std::unique_ptr<TfrmModule> Connected(SimProcess& sim, const q2::Edition& edition = {}) {
    auto w = std::make_unique<TfrmModule>(edition);
    w->show();
    windowsteps::ConnectTcp(w.get(), sim.tcpPort());
    if (!w->tcpOpen()) qWarning("could not connect to q2sim");
    return w;
}

template <typename T = QWidget>
T* Get(TfrmModule* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c) qWarning("no control %s", name);
    return c;
}

inline QString Text(TfrmModule* w, const char* name) {
    QWidget* c = Get(w, name);
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    return QStringLiteral("<no text control %1>").arg(QLatin1String(name));
}

// Brings the pages that hold the button to the front and clicks it with the mouse.
inline bool Click(TfrmModule* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
    if (!b) {
        qWarning("no button %s", name);
        return false;
    }
    for (QWidget* p = b; p && p != w; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(p);
    }
    if (!b->isVisible() || !b->isEnabled()) {
        qWarning("button %s cannot be clicked (visible %d, enabled %d)", name, b->isVisible(), b->isEnabled());
        return false;
    }
    // Radio buttons and check boxes take the click on their indicator.
    const bool indicator = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, indicator ? QPoint(8, b->height() / 2) : b->rect().center());
    return true;
}

// A tab sheet counts as shown when its tab is; any other control when it is not hidden.
inline bool Shown(TfrmModule* w, const QString& name) {
    QWidget* c = w->findChild<QWidget*>(name);
    if (!c) return false;
    auto* stack = qobject_cast<QStackedWidget*>(c->parentWidget());
    if (stack && qobject_cast<QTabWidget*>(stack->parentWidget())) return w->IsTabShown(name);
    return !c->isHidden();
}

// The last request as the simulator decoded it: command, flag word, deciphered payload.
struct Request {
    quint16 code = 0;
    quint16 flags = 0;
    QByteArray payload;
};

inline Request Last(SimProcess& sim) {
    const QStringList parts = sim.control(QStringLiteral("last")).split(QLatin1Char(' '));
    Request r;
    if (parts.size() < 2) return r;
    r.code = quint16(parts[0].toUInt(nullptr, 16));
    r.flags = quint16(parts[1].toUInt(nullptr, 16));
    r.payload = QByteArray::fromHex(parts.mid(2).join(QString()).toLatin1());
    return r;
}

// What a factory payload says once the device has deciphered it with the built-in key.
inline QByteArray FactoryPlain(QByteArray payload) {
    q2::SesDecipher(reinterpret_cast<quint8*>(payload.data()), int(payload.size()), q2::SesFactoryKey());
    return payload;
}

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

// State field of the simulator ("model=0645 sn=12345678 ..."): the value of `key`.
inline QString SimState(SimProcess& sim, const QString& key) {
    for (const QString& part : sim.control(QStringLiteral("state")).split(QLatin1Char(' ')))
        if (part.startsWith(key + QLatin1Char('='))) return part.section(QLatin1Char('='), 1);
    return {};
}

// Stand-ins for controls that the model profiles switch on pages that come later: plain
// widgets with the same names on those pages. Every page the profiles reach so far is built, so
// this only resets the pages.
inline void AddStandIns(TfrmModule* w) {
    w->ResetPages(true);
}

}  // namespace pagetest
