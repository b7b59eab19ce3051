#include "app/tools/command_run.h"

#include <QStandardPaths>

namespace kestrune {
namespace {

constexpr std::chrono::milliseconds kProgressPeriod{100};

/// Empty when the program is not installed. An ordinary user's PATH lacks the folders of the network programs.
QString FindProgram(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : onPath;
}

}  // namespace

CommandRun::CommandRun() {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    progress_.setInterval(kProgressPeriod);

    connect(&progress_, &QTimer::timeout, this, &CommandRun::Progressed);
    connect(&process_, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        const CommandEnd bySignal = cancelled_ ? CommandEnd::Cancelled : CommandEnd::Abnormal;
        Finish(status == QProcess::NormalExit ? CommandEnd::ByItself : bySignal);
    });
    const auto onError = [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            Finish(CommandEnd::NotStarted);
        }
    };
    connect(&process_, &QProcess::errorOccurred, this, onError, Qt::QueuedConnection);
}

CommandRun::~CommandRun() {
    process_.disconnect(this);
    process_.kill();
    process_.waitForFinished();
}

void CommandRun::Start(QStringList arguments) {
    cancelled_ = false;
    decoder_.resetState();
    clock_.start();
    progress_.start();
    const QString program = FindProgram(arguments.takeFirst());
    process_.start(program, arguments, QIODevice::ReadOnly);
}

void CommandRun::Cancel() {
    cancelled_ = true;
    process_.kill();
}

QString CommandRun::TakeOutput() {
    QString text = process_.isOpen() ? decoder_(process_.readAll()) : QString();
    return text.remove(u'\0').remove(u'\r');
}

void CommandRun::Finish(CommandEnd end) {
    progress_.stop();
    emit Finished(end);
}

}  // namespace kestrune
