#include "app/tools/support_page.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/program_info.h"

namespace kestrune {

void OnSupportPage() {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(SupportPageAddress())));
}

}  // namespace kestrune
