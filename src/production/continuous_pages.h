#pragma once
// The continuous tests: each runs on the window's long-operation guard until Stop (checked at
// the top of every pass), and ends at once, without a verdict, when the link goes away (Close,
// a language change, the window closing).

#include <QList>

class QWidget;
class ReaderPage;
class DidoPage;
class WiegandPage;

namespace q2 {

class PageHost;

// The start buttons of every continuous run that polls a reader (Auto Read, Auto DI/DO, the
// Wiegand card test, Auto Factory) added to `controls`: only one such run at a time.
QList<QWidget*> WithStartButtons(PageHost& host, QList<QWidget*> controls);

// Auto Read: polls the reader, shows each card, key, PIN or stored record and lets the reader
// answer a live reading with the chosen message.
void RunAutoRead(PageHost& host, ReaderPage& page);
// Auto DI/DO: drives the outputs from the DO boxes (a write only when they changed) and shows
// the inputs on the lamps.
void RunAutoDiDo(PageHost& host, DidoPage& page);
// The Wiegand card test: each reading lights the panel of its channel.
void RunWiegandCardTest(PageHost& host, WiegandPage& page);

}  // namespace q2
