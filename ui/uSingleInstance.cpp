/*
 * Keeps one window per user and display. Start first tries to hand the message to a listening
 * window; failing that, it takes the lock file and listens on the socket itself.
 * HandoverSocketPath builds the socket's place from the runtime folder, or a private temporary
 * one, and the display. Each incoming connection is read up to one byte past kMaxHandoverBytes and
 * parsed by ReadHandoverMessage. The result goes to the handler, or waits in FWaiting until
 * SetHandler is called. HandOverWithoutDisplay sends the same bytes over a plain POSIX Unix
 * socket.
 */
#include "ui/uSingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// How long a start waits for another one that holds the lock, and how long a
// connection may take to send its message.
constexpr int kStartWaitMs = 10000;
constexpr int kMessageWaitMs = 2000;

void Warn(const QString& Text) {
  std::fprintf(stderr, "vokabo: %s\n", Text.toLocal8Bit().constData());
}

// The display as part of a file name: ":0", ":0.0" and "unix:0" are one.
QString DisplayKey() {
  QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) {
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    // Without X11 the Wayland display names the socket; with neither, every start shares the key
    // "none".
    return wayland.isEmpty() ? QStringLiteral("none") : QStringLiteral("wayland-") + wayland;
  }
  // For "host:1.0" the colon is at 4, the host is "host" and the number "1.0" is cut at the dot to
  // "1", giving "host_1". Both ":0" and "unix:0" give "_0".
  const int colon = display.lastIndexOf(QLatin1Char(':'));
  QString host = display.left(colon);
  if (host == QLatin1String("unix")) {
    host.clear();
  }
  QString number = display.mid(colon + 1);
  number = number.left(number.indexOf(QLatin1Char('.')) < 0 ? number.size()
                                                            : number.indexOf(QLatin1Char('.')));
  QString key = host + QLatin1Char('_') + number;
  for (QChar& c : key) {
    // Anything but letters, digits, dots and dashes becomes an underscore, so the key stays one
    // plain file-name part.
    if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-')) {
      c = QLatin1Char('_');
    }
  }
  return key;
}

// Folder itself when it is a folder of this user that nobody else may enter,
// made so when it is not there; empty otherwise.
QString PrivateFolder(const QString& Folder) {
  const QByteArray path = QFile::encodeName(Folder);
  // A new folder is made with mode 0700; an existing one (EEXIST) goes on to the same checks
  // below.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    Warn(QStringLiteral("cannot make %1: %2").arg(Folder, QString::fromLocal8Bit(strerror(errno))));
    return {};
  }
  struct stat info {};
  // lstat makes a symbolic link in the folder's place fail S_ISDIR instead of being followed. The
  // folder must belong to this user and have no group or other permission bits.
  if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
    Warn(QStringLiteral("%1 is not a private folder of this user; each start opens its own window")
             .arg(Folder));
    return {};
  }
  return Folder;
}

}  // namespace

QString HandoverSocketPath() {
  // Windows that show on no display (Qt's offscreen platform, as tests and
  // benchmarks use it) have nothing to share.
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
  // section keeps only the platform name before the first colon, so options after it make no
  // difference.
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    return {};
  }
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // An unset or relative XDG_RUNTIME_DIR is ignored, and the socket goes in a per-user folder
  // under the temporary folder, named by the numeric user id.
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
    folder =
        PrivateFolder(QDir::tempPath() + QStringLiteral("/vokabo-") + QString::number(::getuid()));
    if (folder.isEmpty()) {
      return {};
    }
  }
  // For DISPLAY ":0" this gives <folder>/vokabo-_0.socket.
  return folder + QStringLiteral("/vokabo-") + DisplayKey() + QStringLiteral(".socket");
}

TSingleInstance::TSingleInstance(QString SocketPath, QObject* Parent)
    : QObject(Parent), FSocketPath(std::move(SocketPath)) {
  connect(&FServer, &QLocalServer::newConnection, this, [this] { Accept(); });
}

TSingleInstance::~TSingleInstance() {
  FServer.close();  // removes the socket file while the lock is still held
}

// Loops until the message is handed over, the lock is taken or ten seconds pass. Each round tries
// to send first, then waits up to 50 ms for the lock. A holder that is still starting and not yet
// listening therefore gets more rounds to open its socket.
TSingleInstance::TRole TSingleInstance::Start(const std::string& Message) {
  if (FSocketPath.isEmpty()) {
    return TRole::Alone;
  }
  FLock = std::make_unique<QLockFile>(FSocketPath + QStringLiteral(".lock"));
  // Held for as long as the window runs: only a holder that is gone makes it
  // stale, never its age.
  FLock->setStaleLockTime(0);
  const QDeadlineTimer deadline(kStartWaitMs);
  for (;;) {
    if (Send(Message)) {
      return TRole::HandedOver;
    }
    // With a stale time of 0, a lock can only be taken when no live process holds it.
    if (FLock->tryLock(50)) {
      // Whoever had the socket before is gone: replace it.
      return Listen() ? TRole::Serving : TRole::Alone;
    }
    // LockFailedError means another process holds the lock; any other error will not go away by
    // waiting.
    if (FLock->error() != QLockFile::LockFailedError) {
      Warn(QStringLiteral("cannot use the lock file %1.lock; this start opens its own window")
               .arg(FSocketPath));
      return TRole::Alone;
    }
    if (deadline.hasExpired()) {
      Warn(QStringLiteral("the window that holds %1.lock does not answer; this start opens "
                          "its own window")
               .arg(FSocketPath));
      return TRole::Alone;
    }
  }
}

// Connects, writes the whole message and disconnects, waiting at most kMessageWaitMs at each
// stage. Returns false when no server accepts or the write does not finish, so Start goes on to
// the lock.
bool TSingleInstance::Send(const std::string& Message) const {
  QLocalSocket socket;
  socket.connectToServer(FSocketPath);
  if (!socket.waitForConnected(kMessageWaitMs)) {
    return false;
  }
  socket.write(Message.data(), static_cast<qint64>(Message.size()));
  if (!socket.waitForBytesWritten(kMessageWaitMs)) {
    return false;
  }
  socket.disconnectFromServer();
  // Waits only when the disconnect did not complete at once; the receiver takes the disconnect as
  // the end of the message.
  if (socket.state() != QLocalSocket::UnconnectedState) {
    socket.waitForDisconnected(kMessageWaitMs);
  }
  return true;
}

bool TSingleInstance::Listen() {
  // Removes a socket file left by a holder that crashed, which would make listen fail. This is
  // only reached with the lock held, so no live window owns that file.
  QLocalServer::removeServer(FSocketPath);
  // UserAccessOption limits connecting to this user.
  FServer.setSocketOptions(QLocalServer::UserAccessOption);
  if (!FServer.listen(FSocketPath)) {
    Warn(QStringLiteral("cannot listen on %1: %2; later starts open their own windows")
             .arg(FSocketPath, FServer.errorString()));
    return false;
  }
  return true;
}

// Each pending connection gets its own buffer and a finish that runs once. The message ends when
// the peer disconnects, and is dropped when it grows past kMaxHandoverBytes or kMessageWaitMs
// passes. The socket is deleted later in every case.
void TSingleInstance::Accept() {
  while (QLocalSocket* socket = FServer.nextPendingConnection()) {
    auto bytes = std::make_shared<QByteArray>();
    auto finished = std::make_shared<bool>(false);
    // finished is shared because the disconnected signal, the timer and an oversized read can each
    // call finish for the same socket.
    auto finish = [this, socket, bytes, finished](const char* Problem) {
      if (*finished) {
        return;
      }
      *finished = true;
      if (Problem != nullptr) {
        Warn(QStringLiteral("dropped a message from another start: %1")
                 .arg(QString::fromLatin1(Problem)));
        socket->abort();
      } else {
        Finish(*bytes);
      }
      socket->deleteLater();
    };
    auto read = [socket, bytes, finish] {
      // Reads at most up to kMaxHandoverBytes + 1, so one byte too many is enough to detect an
      // overlong message. With a limit of 100 and 60 bytes held, at most 41 are read.
      bytes->append(socket->read(static_cast<qint64>(kMaxHandoverBytes) + 1 - bytes->size()));
      if (bytes->size() > static_cast<qsizetype>(kMaxHandoverBytes)) {
        finish("longer than the longest message");
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [read, finish] {
      read();
      finish(nullptr);
    });
    // The socket is the timer's context, so the timer does not fire after the socket is deleted.
    QTimer::singleShot(kMessageWaitMs, socket, [finish] { finish("it took too long"); });
    // Takes bytes that came before the handlers were connected. A sender that already disconnected
    // is finished here, as its disconnected signal is already past.
    read();
    if (socket->state() == QLocalSocket::UnconnectedState) {
      finish(nullptr);
    }
  }
}

// An invalid message is reported and dropped, never delivered.
void TSingleInstance::Finish(const QByteArray& Bytes) {
  THandover handover;
  std::string problem;
  if (!ReadHandoverMessage(std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())),
                           handover, problem)) {
    Warn(QStringLiteral("dropped a message from another start: %1")
             .arg(QString::fromStdString(problem)));
    return;
  }
  Deliver(handover);
}

void TSingleInstance::SetHandler(std::function<void(const THandover&)> Handler) {
  FHandler = std::move(Handler);
  // The queue is moved out before handlers run, and cleared because a moved-from vector is only
  // guaranteed valid, not empty.
  std::vector<THandover> waiting = std::move(FWaiting);
  FWaiting.clear();
  for (const THandover& handover : waiting) {
    FHandler(handover);
  }
}

void TSingleInstance::Deliver(const THandover& Handover) {
  // Before SetHandler, messages are kept in arrival order and replayed by it.
  if (FHandler) {
    FHandler(Handover);
  } else {
    FWaiting.push_back(Handover);
  }
}

// Returns false for an empty path, a path too long for sun_path, a failed socket or connect, or a
// failed send. Partial sends are continued until the whole message is out.
bool HandOverWithoutDisplay(const QString& SocketPath, const std::string& Message) {
  const QByteArray path = QFile::encodeName(SocketPath);
  sockaddr_un address{};
  // sun_path needs a terminating zero, which address{} supplies, so a path of exactly sizeof
  // sun_path bytes is refused.
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  for (size_t done = 0; sent && done < Message.size();) {
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the send fails instead and the loop
    // stops.
    const ssize_t n = ::send(fd, Message.data() + done, Message.size() - done, MSG_NOSIGNAL);
    sent = n > 0;
    done += sent ? static_cast<size_t>(n) : 0;
  }
  ::close(fd);
  return sent;
}
