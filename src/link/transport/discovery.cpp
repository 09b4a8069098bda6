#include "discovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace q2 {
namespace {

// Control characters and the blank separate items, like commas.
bool IsBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

// Decimal value of an item; 256 (never valid) when it is not a number.
int ItemValue(const QString& item) {
    constexpr int kNotANumber = 256;
    QString digits = item;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty()) return kNotANumber;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return kNotANumber;
    bool ok = false;
    const int v = item.toInt(&ok, 10);
    return ok ? v : kNotANumber;
}

}  // namespace

bool IsDiscoveryAnswer(const QByteArray& datagram, quint16 senderPort, quint16 discoveryPort) {
    return senderPort == discoveryPort && datagram.size() >= kDiscoveryAnswerMinBytes;
}

QStringList CommaTextItems(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // Up to the closing quote (or the end); a doubled quote is one quote.
            for (++i; i < n; ++i) {
                if (text[i] != QLatin1Char('"')) {
                    item += text[i];
                } else if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    item += text[++i];
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            const qsizetype start = i;
            while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char(',')) ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            if (i + 1 == n) items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

namespace {

// The four numbers of an accepted address text.
std::optional<std::array<int, 4>> IPv4Numbers(const QString& text) {
    QString spaced = text;
    spaced.replace(QLatin1Char('.'), QLatin1Char(' '));
    const QStringList items = CommaTextItems(spaced);
    if (items.size() != 4) return std::nullopt;
    std::array<int, 4> numbers{};
    for (int k = 0; k < 4; ++k) {
        const int v = ItemValue(items[k]);
        if (v < 0 || v > 254) return std::nullopt;
        if ((k == 0 || k == 3) && v == 0) return std::nullopt;
        numbers[k] = v;
    }
    return numbers;
}

}  // namespace

bool IsValidIPv4(const QString& text) {
    return IPv4Numbers(text).has_value();
}

QString WebConfigUrl(const QString& text) {
    const auto n = IPv4Numbers(text);
    if (!n) return {};
    // Commas or blanks would make no address a browser can reach, and "010" might be read as
    // octal there: the numbers go as the check read them.
    return QStringLiteral("http://%1.%2.%3.%4/")
        .arg((*n)[0])
        .arg((*n)[1])
        .arg((*n)[2])
        .arg((*n)[3]);
}

DiscoveryListener::DiscoveryListener(QObject* parent, quint16 port, const QHostAddress& probeTarget)
    : QObject(parent), port_(port), probeTarget_(probeTarget) {
    setObjectName(QStringLiteral("DiscoveryListener"));
}

bool DiscoveryListener::onDiscoveryPort() const {
    return socket_ && socket_->localPort() == port_;
}

quint16 DiscoveryListener::localPort() const {
    return socket_ ? socket_->localPort() : 0;
}

void DiscoveryListener::Bind() {
    if (onDiscoveryPort()) return;
    // The discovery port alone: a shared one would hand the modules' answers to the other
    // program as often as to this one. Qt enables broadcast on every UDP socket it opens.
    auto* s = new QUdpSocket(this);
    if (s->bind(QHostAddress::AnyIPv4, port_, QAbstractSocket::DontShareAddress)) {
        delete socket_;
        Adopt(s);
        return;
    }
    portError_ = s->error();
    portErrorText_ = s->errorString();
    delete s;
    if (socket_) return;  // keep the free port found before
    s = new QUdpSocket(this);
    if (s->bind(QHostAddress::AnyIPv4, 0)) {
        Adopt(s);
        return;
    }
    bindErrorText_ = s->errorString();
    delete s;
}

void DiscoveryListener::Adopt(QUdpSocket* socket) {
    socket_ = socket;
    bindErrorText_.clear();
    connect(socket_, &QUdpSocket::readyRead, this, &DiscoveryListener::Read);
}

bool DiscoveryListener::SendProbe() {
    if (!socket_) return false;
    return socket_->writeDatagram(kDiscoveryProbe, probeTarget_, port_) == kDiscoveryProbe.size();
}

void DiscoveryListener::Read() {
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_->receiveDatagram();
        if (!IsDiscoveryAnswer(d.data(), quint16(d.senderPort()), port_)) continue;
        Q_EMIT answered(d.senderAddress());
    }
}

}  // namespace q2
