#include "app/tools/command_run.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace kestrune {
namespace {

constexpr std::chrono::milliseconds kProgressPeriod{100};

/// Empty when the program is not installed. An ordinary user's PATH lacks the folders of the network programs.
QString FindProgram(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : onPath;
}

/// To a pipe, a program's output waits in a buffer until it ends, while what it complains of goes at once: a help text
/// printed to both would come in the wrong order. The library behind coreutils' stdbuf has each line go out as it is
/// written, as on a terminal.
QProcessEnvironment EnvironmentThatFlushesEachLine() {
    constexpr char kLineBuffering[] = "/usr/libexec/coreutils/libstdbuf.so";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (QFileInfo::exists(kLineBuffering)) {
        const QString others = environment.value("LD_PRELOAD");
        environment.insert("LD_PRELOAD", others.isEmpty() ? kLineBuffering : kLineBuffering + (' ' + others));
        environment.insert("_STDBUF_O", "L");
    }
    return environment;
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
    process_.setProcessEnvironment(EnvironmentThatFlushesEachLine());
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
