// Pseudo-terminal link of the simulator on POSIX systems.
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif

#include "ptylink.h"

namespace q2sim {
namespace {

// A pseudo-terminal in raw mode whose slave is reached through a symbolic link. The simulator
// keeps a slave descriptor open itself, so a client closing its end never makes the master
// report a hang-up over and over.
class PtyLink : public SimLink {
  public:
    PtyLink(SimServer* server, const QString& link) : SimLink(server, server), link_(link) {}
    ~PtyLink() override {
        Close();
        if (QFileInfo(link_).isSymLink() && QFileInfo(link_).symLinkTarget() == slaveName_)
            ::unlink(QFile::encodeName(link_).constData());
    }

    bool Open(QString* error) {
        struct stat st;
        const QByteArray link = QFile::encodeName(link_);
        if (::lstat(link.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            if (error) *error = QStringLiteral("%1 exists and is not a symbolic link").arg(link_);
            return false;
        }
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
            if (error)
                *error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        slaveName_ = QString::fromLocal8Bit(name);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        termios t{};
        if (::tcgetattr(slave_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave_, TCSANOW, &t);
        }
        // Replace the link in one step, so a client never finds it missing.
        const QByteArray tmp = link + ".tmp" + QByteArray::number(::getpid());
        ::unlink(tmp.constData());
        if (::symlink(name, tmp.constData()) != 0 ||
            ::rename(tmp.constData(), link.constData()) != 0) {
            if (error)
                *error = QStringLiteral("cannot link %1: %2")
                             .arg(link_, QString::fromLocal8Bit(strerror(errno)));
            ::unlink(tmp.constData());
            Close();
            return false;
        }
        notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { ReadMaster(); });
        return true;
    }
    QString slaveName() const { return slaveName_; }

    void Drop() override {
        // Closing every descriptor of the old pair hangs the client up; a fresh pair takes
        // its place behind the same link.
        ForgetPending();
        Close();
        QString error;
        if (!Open(&error)) qWarning("q2sim: pty: %s", qPrintable(error));
    }

  protected:
    void WriteBytes(const QByteArray& bytes) override {
        const char* p = bytes.constData();
        qsizetype left = bytes.size();
        while (master_ >= 0 && left > 0) {
            const ssize_t n = ::write(master_, p, size_t(left));
            if (n > 0) {
                p += n;
                left -= n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // nobody reads and the line is full: the rest is lost, as on a wire
            }
        }
    }

  private:
    void ReadMaster() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                Received(QByteArray(buf, int(n)));
                if (master_ < 0) return;  // dropped while handling
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            // EIO or end of file: the slave side is gone. Listen again a little later instead
            // of spinning on a descriptor that stays readable.
            notifier_->setEnabled(false);
            QTimer::singleShot(100, notifier_, [n = notifier_] { n->setEnabled(true); });
            return;
        }
    }
    void Close() {
        delete notifier_;
        notifier_ = nullptr;
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        master_ = slave_ = -1;
    }

    QString link_;
    QString slaveName_;
    int master_ = -1;
    int slave_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
}  // namespace

SimLink* OpenPtyLink(SimServer* server, const QString& linkPath, QString* slaveName,
                     QString* error) {
    auto* pty = new PtyLink(server, linkPath);
    if (!pty->Open(error)) {
        delete pty;
        return nullptr;
    }
    if (slaveName) *slaveName = pty->slaveName();
    return pty;
}

}  // namespace q2sim
