#include "app/tools/support_page.h"

#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "app/program_info.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {

void OnSupportPage(QWidget* owner) {
    const QUrl page(QString::fromStdString(SupportPageAddress()));
    const auto tellOfFailure = [owner, page] {
        ShowError(owner, "ヘルプを開けませんでした。\n" + (page.isLocalFile() ? page.toLocalFile() : page.toString()));
    };

    // The desktop's opener is run here rather than through Qt, which only learns whether it started: its exit status
    // tells whether anything could show the page.
    auto* opener = new QProcess(owner);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, owner, [=](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            opener->deleteLater();
            tellOfFailure();
        }
    });
    QObject::connect(opener, &QProcess::finished, owner, [=](int exitCode, QProcess::ExitStatus exitStatus) {
        opener->deleteLater();
        if (exitStatus != QProcess::NormalExit || exitCode != 0) {
            tellOfFailure();
        }
    });
    opener->start("xdg-open", {page.toString(QUrl::FullyEncoded)});
}

}  // namespace kestrune
