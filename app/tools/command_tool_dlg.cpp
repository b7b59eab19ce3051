#include "app/tools/command_tool_dlg.h"

#include <limits>

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/tools/command_line.h"
#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "platform/ui/fixed_font.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

constexpr int kFontHeight = 12;
constexpr QSize kFirstSize{760, 620};
constexpr int kCommandListWidth = 130;
constexpr int kHelpHeight = 150;
constexpr int kIconSource = 32;  // Sharp also on a screen of double density.
constexpr QColor kLightYellow{255, 255, 224};

QLineEdit* NewField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QListWidget* NewCommandList() {
    QIcon icon(LoadIcon("page").pixmap(kIconSource));
    icon.addPixmap(LoadIcon("folder_open").pixmap(kIconSource), QIcon::Selected);

    auto* list = new QListWidget;
    list->setObjectName("commands");
    list->setIconSize({16, 16});
    list->setSpacing(2);
    list->setFixedWidth(kCommandListWidth);
    for (const ToolCommand& command : CommandToolCommands) {
        new QListWidgetItem(icon, command.Name, list);
    }
    return list;
}

void TintYellow(QWidget& widget) {
    QPalette palette;
    palette.setColor(QPalette::Base, kLightYellow);
    palette.setColor(QPalette::Text, Qt::black);
    widget.setPalette(palette);
}

QString WithTime(MessageId format, qint64 milliseconds) {
    return CatalogueText(format, milliseconds / 1000, milliseconds % 1000);
}

/// Leaves the user's selection alone, and follows the text only while its end is in view.
void Append(QPlainTextEdit& box, const QString& text) {
    QScrollBar& bar = *box.verticalScrollBar();
    const bool following = bar.value() == bar.maximum();
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    if (following) {
        bar.setValue(bar.maximum());
    }
}

}  // namespace

CCommandToolDlg::CCommandToolDlg(QWidget* parent)
    : QDialog(parent),
      commands_(NewCommandList()),
      host_(NewField("host")),
      params_(NewField("params")),
      commandLine_(NewField("commandLine")),
      status_(NewField("status")),
      execute_(NewButton("execute", CatalogueText(MessageId::RunCommand))),
      help_(NewReadOnlyBox("help")),
      output_(NewReadOnlyBox("output")) {
    setWindowTitle("コマンド発行ツール");
    for (const ToolCommand& command : CommandToolCommands) {
        commandParams_ << command.DefaultParams;
    }
    host_->setText("localhost");
    commandLine_->setReadOnly(true);
    status_->setReadOnly(true);
    LayOut();
    execute_->setDefault(true);

    connect(commands_, &QListWidget::currentRowChanged, this, &CCommandToolDlg::OnCommandSelChanged);
    connect(host_, &QLineEdit::textChanged, this, &CCommandToolDlg::ShowCommandLine);
    connect(params_, &QLineEdit::textChanged, this, &CCommandToolDlg::OnParamsChanged);
    connect(execute_, &QPushButton::clicked, this, &CCommandToolDlg::OnExecute);
    connect(&run_, &CommandRun::Progressed, this, &CCommandToolDlg::OnCommandProgress);
    connect(&run_, &CommandRun::Finished, this, &CCommandToolDlg::OnCommandFinished);
}

void CCommandToolDlg::LayOut() {
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_);
    statusRow->addWidget(execute_);

    auto* fields = new QFormLayout;
    fields->addRow("ホスト名称(IP)", host_);
    fields->addRow("パラメータ", params_);
    fields->addRow("コマンド", commandLine_);
    fields->addRow("状況", statusRow);

    auto* grid = new QGridLayout(this);
    grid->addWidget(commands_, 0, 0, 2, 1);
    grid->addLayout(fields, 0, 1);
    grid->addWidget(help_, 1, 1);
    grid->addWidget(output_, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    help_->setFixedHeight(kHelpHeight);

    for (QWidget* widget :
         std::initializer_list<QWidget*>{commands_, host_, params_, commandLine_, status_, help_, output_}) {
        widget->setFont(FixedFont(kFontHeight));
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{commandLine_, status_, help_}) {
        TintYellow(*widget);
    }
    resize(kFirstSize);
}

void CCommandToolDlg::reject() {
    if (!Running()) {
        QDialog::reject();
    }
}

void CCommandToolDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (commands_->currentRow() < 0) {
        commands_->setFocus();
        commands_->setCurrentRow(0);
    }
}

const ToolCommand& CCommandToolDlg::Current() const {
    return CommandToolCommands[commandIndex_];
}

void CCommandToolDlg::OnCommandSelChanged(int index) {
    commandIndex_ = std::max(index, 0);
    status_->clear();
    help_->clear();
    output_->clear();
    params_->setText(commandParams_[commandIndex_]);
    ShowCommandLine();
    UpdateEnabling();
    if (const QStringList help = HelpArguments(Current()); !help.isEmpty()) {
        StartCommand(help, *help_);
    }
}

void CCommandToolDlg::OnParamsChanged() {
    commandParams_[commandIndex_] = params_->text();
    ShowCommandLine();
}

void CCommandToolDlg::ShowCommandLine() {
    commandLine_->setText(BuildCommandLine(Current(), host_->text(), params_->text()));
}

void CCommandToolDlg::OnExecute() {
    if (Running()) {
        run_.Cancel();
    } else if (!IsUsableHost(Current(), host_->text())) {
        ShowInformation(this, CatalogueText(MessageId::EnterHostName));
    } else {
        output_->clear();
        StartCommand(CommandArguments(Current(), host_->text(), params_->text()), *output_);
    }
}

void CCommandToolDlg::StartCommand(const QStringList& arguments, QPlainTextEdit& target) {
    // The inputs lose the focus when they are disabled, and whoever uses the keyboard wants it back afterwards.
    focusBeforeRun_ = focusWidget();
    execute_->setFocus();
    target_ = &target;
    UpdateEnabling();
    run_.Start(arguments);
    OnCommandProgress();
}

void CCommandToolDlg::OnCommandProgress() {
    status_->setText(WithTime(MessageId::CommandRunning, run_.ElapsedMilliseconds()));
    Append(*target_, run_.TakeOutput());
}

void CCommandToolDlg::OnCommandFinished(CommandEnd end) {
    const bool wasHelp = target_ == help_;
    QString status = CatalogueText(wasHelp ? MessageId::HelpFinished : MessageId::CommandFinished);
    if (end == CommandEnd::Cancelled) {
        status += CatalogueText(MessageId::CommandCancelled);
    } else if (end == CommandEnd::Abnormal) {
        status += CatalogueText(MessageId::CommandAborted);
    }
    status += WithTime(MessageId::ElapsedTime, run_.ElapsedMilliseconds());
    if (end == CommandEnd::NotStarted) {
        ShowNotice(this, CatalogueText(MessageId::CommandStartFailed));
    }

    status_->setText(status);
    Append(*target_, run_.TakeOutput());
    if (wasHelp) {
        help_->moveCursor(QTextCursor::Start);
    }
    target_ = nullptr;
    UpdateEnabling();
    if (focusBeforeRun_ && focusWidget() == execute_) {
        focusBeforeRun_->setFocus();
    }
    raise();
    activateWindow();
}

void CCommandToolDlg::UpdateEnabling() {
    execute_->setText(CatalogueText(Running() ? MessageId::CancelCommand : MessageId::RunCommand));
    commands_->setEnabled(!Running());
    params_->setEnabled(!Running());
    host_->setEnabled(!Running() && Current().Host != HostUse::None);
}

}  // namespace kestrune
