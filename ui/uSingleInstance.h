// One window per user and display: the first start listens on a local socket
// that only its user can use, later starts hand their request to it and exit.
// A lock file next to the socket decides between starts at the same moment
// and is held while the window runs, so a socket found without a live holder
// is one left by a crash and is replaced.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/uHandoverMessage.h"

// The socket of this user's window on this display: in $XDG_RUNTIME_DIR, or
// where that is unset in a folder of the user's own with mode 0700 that it
// makes in the temporary folder. Empty, with the reason on standard error,
// when there is no safe place.
QString HandoverSocketPath();

// The quick way for a start that needs no display: sends Message to the
// window listening at SocketPath, before the program connects to any
// display. False when nothing listens there; TSingleInstance then decides.
bool HandOverWithoutDisplay(const QString& SocketPath, const std::string& Message);

class TSingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit TSingleInstance(QString SocketPath, QObject* Parent = nullptr);
  ~TSingleInstance() override;

  enum class TRole {
    HandedOver,  // a window runs and has the message: exit
    Serving,     // this process runs the window and takes later messages
    Alone,       // no socket could be used: run a window of its own
  };

  // Sends Message to the window that runs, or becomes the one that runs.
  TRole Start(const std::string& Message);

  // Handler gets each message that arrives, also those that arrived before.
  void SetHandler(std::function<void(const THandover&)> Handler);

 private:
  bool Send(const std::string& Message) const;
  bool Listen();
  void Accept();
  void Finish(const QByteArray& Bytes);
  void Deliver(const THandover& Handover);

  QString FSocketPath;
  std::unique_ptr<QLockFile> FLock;
  QLocalServer FServer;
  std::function<void(const THandover&)> FHandler;
  std::vector<THandover> FWaiting;
};
