// Speech through the espeak-ng program, a separate program that is run, never
// linked: one utterance at a time, started without waiting for it and stopped
// when the next one starts or the owner goes.
#pragma once

#include <QObject>
#include <QString>

class QProcess;

// The program, as looked for on PATH, and the Debian package that has it.
extern const char* const kSpeechProgram;
extern const char* const kSpeechPackage;

// The most characters one utterance says; a longer text is cut there.
constexpr int kMaxSpokenCharacters = 500;

class TSpeechProcess : public QObject {
  Q_OBJECT

 public:
  explicit TSpeechProcess(QObject* Parent = nullptr);
  // Stops what is still being spoken.
  ~TSpeechProcess() override;

  // Whether the program is on PATH now.
  static bool Installed();

  // Stops what is still being spoken and starts saying Text (its first
  // kMaxSpokenCharacters characters) in Voice, an espeak-ng voice name such
  // as "en-us". Returns at once; the program's output and exit status are of
  // no interest, and a program that cannot start says nothing.
  void Say(const QString& Voice, const QString& Text);
  void Stop();

 private:
  QProcess* FSpeaking = nullptr;
};
