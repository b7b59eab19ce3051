#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

namespace kestrune {

enum class CommandEnd { ByItself, Cancelled, Abnormal, NotStarted };

/// Runs one program at a time as a child process, with no shell and no input, and collects all that it prints. The
/// window's event loop does the waiting. A child that still runs when this object goes away is ended.
class CommandRun : public QObject {
    Q_OBJECT

public:
    CommandRun();
    ~CommandRun() override;

    /// `arguments` begins with the program's name. The signals always come after this call has returned.
    void Start(QStringList arguments);
    void Cancel();

    qint64 ElapsedMilliseconds() const { return clock_.elapsed(); }

    /// What has been printed since the last call.
    QString TakeOutput();

signals:
    /// Ten times a second while the program runs.
    void Progressed();
    void Finished(kestrune::CommandEnd end);

private:
    void Finish(CommandEnd end);

    QProcess process_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QElapsedTimer clock_;
    QTimer progress_;
    bool cancelled_ = false;
};

}  // namespace kestrune
