#include "app/tools/about_dlg.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fmt/printf.h>

#include "app/program_info.h"
#include "app/tools/support_page.h"
#include "editors/controls/form_parts.h"
#include "engine/script/lua_module_list.h"
#include "platform/os/socket_system.h"
#include "platform/ui/conversions.h"
#include "platform/ui/icons.h"

namespace kestrune {
namespace {

constexpr int kIconSize = 56;
constexpr int kTitleHeight = 18;
constexpr QSize kFirstSize{540, 440};

QString ModuleLines(const CLuaModuleList& modules) {
    QString lines;
    for (const CLuaModule& module : modules.Modules()) {
        QStringList names;
        for (const LuaModuleFunc& function : module.Functions) {
            names << ToQString(function.Name);
        }
        lines += QString("[Lua] [%1] [Module:%2]\n").arg(PathText(module.FullPath), names.join(','));
    }
    return lines;
}

QString SocketLines(const SocketSystemInfo& info) {
    return ToQString(fmt::sprintf(
        "[Socket Infomation]\n"
        "wVersion : %d\nwHighVersion : %d\nszDescription : %s\nszSystemStatus : %s\niMaxSockets ; %d\niMaxUdpDg : %d\n",
        info.wVersion & 0xFF, info.wHighVersion >> 8, info.szDescription, info.szSystemStatus, info.iMaxSockets,
        info.iMaxUdpDg));
}

QLabel* NewPlainLabel(const QString& name, const std::string& text) {
    auto* label = new QLabel(QString::fromStdString(text));
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLayout* NewBanner() {
    auto* icon = new QLabel;
    icon->setPixmap(LoadIcon("kestrune").pixmap(kIconSize));

    QLabel* version = NewPlainLabel("version", ApplicationName() + " Version " + ProgramVersion());
    QFont title = version->font();
    title.setPixelSize(kTitleHeight);
    title.setBold(true);
    version->setFont(title);

    auto* banner = new QHBoxLayout;
    banner->addWidget(icon);
    banner->addSpacing(kIconSize / 8);
    banner->addLayout(NewColumn({version, NewPlainLabel("build", "LuaScript Build."),
                                 NewPlainLabel("supportPage", SupportPageAddress())}),
                      1);
    return banner;
}

}  // namespace

CAboutDlg::CAboutDlg(const SocketSystemInfo& wsaData, const CLuaModuleList& modules, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromStdString(ApplicationName() + " Version Infomation"));
    QPlainTextEdit* moduleBox = NewReadOnlyBox("modules");
    moduleBox->setPlainText(ModuleLines(modules));
    QPlainTextEdit* socketBox = NewReadOnlyBox("sockets");
    socketBox->setPlainText(SocketLines(wsaData));

    QPushButton* ok = NewButton("ok", "OK");
    QPushButton* help = NewButton("help", "ヘルプ...");
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(help, QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnSupportPage(this); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(NewBanner());
    column->addSpacing(kIconSize / 8);
    column->addWidget(NewLabel("読み込んだDLL", moduleBox));
    column->addWidget(moduleBox, 2);
    column->addWidget(socketBox, 3);
    column->addWidget(buttons);
    ok->setDefault(true);
    ok->setFocus();
    resize(kFirstSize);
}

}  // namespace kestrune
