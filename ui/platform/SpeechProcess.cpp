#include "ui/platform/SpeechProcess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

const char* const kSpeechProgram = "espeak-ng";
const char* const kSpeechPackage = "espeak-ng";

TSpeechProcess::TSpeechProcess(QObject* Parent) : QObject(Parent) {}

TSpeechProcess::~TSpeechProcess() {
  Stop();
  // A killed program is reaped here rather than left to QProcess's
  // destructor, which would warn that it was still running.
  for (QProcess* process : findChildren<QProcess*>()) {
    process->waitForFinished(1000);
  }
}

bool TSpeechProcess::Installed() {
  return !QStandardPaths::findExecutable(QString::fromLatin1(kSpeechProgram)).isEmpty();
}

void TSpeechProcess::Say(const QString& Voice, const QString& Text) {
  Stop();
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kSpeechProgram));
  if (program.isEmpty()) {
    return;
  }
  auto* process = new QProcess(this);
  // Without a sound device the program complains on standard error and still
  // exits 0: nothing it writes is read, and nothing waits on a full pipe.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  auto forget = [this, process] {
    if (FSpeaking == process) {
      FSpeaking = nullptr;
    }
    process->deleteLater();
  };
  connect(process, &QProcess::finished, this, forget);
  connect(process, &QProcess::errorOccurred, this, [forget](QProcess::ProcessError Error) {
    if (Error == QProcess::FailedToStart) {
      forget();  // no finished signal follows
    }
  });
  // "-b 1": the text is UTF-8, whatever the locale. The text is one argument
  // after "--", so that one starting with a dash is spoken, not read as an
  // option; no shell sees it.
  process->start(program, {QStringLiteral("-v"), Voice, QStringLiteral("-b"), QStringLiteral("1"),
                           QStringLiteral("--"), Text.left(kMaxSpokenCharacters)});
  if (process->state() != QProcess::NotRunning) {
    FSpeaking = process;
  }
}

void TSpeechProcess::Stop() {
  if (FSpeaking != nullptr) {
    // Killed at once: a stopped utterance has nothing to finish. The process
    // goes when it has been reaped (finished).
    FSpeaking->kill();
    FSpeaking = nullptr;
  }
}
