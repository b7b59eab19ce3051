#include "app/frame/frame_commands.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "platform/ui/commands.h"

namespace kestrune {
namespace {

using enum FrameCommand;

struct Row {
    CommandLook Look;
    const char* Shortcut = "";
};

/// In the order of `FrameCommand`.
constexpr Row kRows[] = {
    {{"log_open", "ﾛｸﾞﾌｧｲﾙの読込(&L)...", "ﾛｸﾞﾌｧｲﾙの読込", "保存したﾛｸﾞﾌｧｲﾙを読み込みます。"}},
    {{"log_save", "ﾛｸﾞﾌｧｲﾙの保存(&W)...", "ﾛｸﾞﾌｧｲﾙの保存", "ﾛｸﾞをﾌｧｲﾙに保存します。"}},
    {{"log_export", "ﾛｸﾞをﾃｷｽﾄで出力(&C)...", "ﾛｸﾞをﾃｷｽﾄで出力", "表示中のﾛｸﾞをCSVまたはﾃｷｽﾄで出力します。"}},
    {{"exit", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ｱﾌﾟﾘｹｰｼｮﾝの終了", "通信を止めてｱﾌﾟﾘｹｰｼｮﾝを終了します。"}},
    {{"comm_settings", "通信設定(&S)...", "通信設定", "各ﾎﾟｰﾄの接続先と動作を設定します。"}, "F12"},
    {{"other_settings", "その他の設定(&D)...", "その他の設定", "ﾛｸﾞやｴﾃﾞｨﾀなど全体の設定を変更します。"}, "F11"},
    {{"topmost", "最前面に表示(&T)", "最前面に表示", "ｳｨﾝﾄﾞｳを常に最前面に表示します。"}, "Ctrl+T"},
    {{"auto_scroll", "自動ｽｸﾛｰﾙ(&A)", "自動ｽｸﾛｰﾙ", "常に最新のﾛｸﾞを選択して表示します。"}},
    {{"log_delete", "ﾛｸﾞ削除(&E)\tF8", "ﾛｸﾞ削除", "ﾛｸﾞを全て削除します。"}},
    {{"port1_start", "Port1 処理開始(&G)", "Port1 処理開始", "Port1の通信を開始します。"}, "Ctrl+1"},
    {{"port1_send", "Port1 ﾃﾞｰﾀ送信(&1)", "Port1 ﾃﾞｰﾀ送信", "Port1からﾃﾞｰﾀを送信します。"}, "Ctrl+2"},
    {{"port1_stop", "Port1 処理終了(&H)", "Port1 処理終了", "Port1の通信を終了します。"}, "Ctrl+3"},
    {{"port2_start", "Port2 処理開始(&J)", "Port2 処理開始", "Port2の通信を開始します。"}, "Ctrl+4"},
    {{"port2_send", "Port2 ﾃﾞｰﾀ送信(&2)", "Port2 ﾃﾞｰﾀ送信", "Port2からﾃﾞｰﾀを送信します。"}, "Ctrl+5"},
    {{"port2_stop", "Port2 処理終了(&K)", "Port2 処理終了", "Port2の通信を終了します。"}, "Ctrl+6"},
    {{"command_tool", "ｺﾏﾝﾄﾞ発行ﾂｰﾙ(&N)...", "ｺﾏﾝﾄﾞ発行ﾂｰﾙ", "pingなどのﾈｯﾄﾜｰｸｺﾏﾝﾄﾞを実行します。"}},
    {{"socket_errors", "ｿｹｯﾄｴﾗｰ一覧(&E)...", "ｿｹｯﾄｴﾗｰ一覧", "ｿｹｯﾄｴﾗｰの番号と説明を表示します。"}},
    {{"about", "Kestrune の情報(&A)...", "Kestrune の情報", "ﾊﾞｰｼﾞｮﾝ情報を表示します。"}},
    {{"support_page", "ｻﾎﾟｰﾄﾍﾟｰｼﾞ(&S)...", "ｻﾎﾟｰﾄﾍﾟｰｼﾞ", "ｻﾎﾟｰﾄﾍﾟｰｼﾞをﾌﾞﾗｳｻﾞで開きます。"}},
    {{"show_window", "ｳｨﾝﾄﾞｳ表示(&D)", "ｳｨﾝﾄﾞｳ表示", "ｳｨﾝﾄﾞｳを表示します。"}},
};

static_assert(std::size(kRows) == static_cast<std::size_t>(ShowWindow) + 1);

constexpr QSize kLargeButtons(24, 24);
constexpr QSize kSmallButtons(16, 16);

}  // namespace

FrameCommands::FrameCommands(QMainWindow& window) : window_(window) {
    for (const Row& row : kRows) {
        QAction* action = actions_.emplace_back(CreateAction(row.Look, &window));
        action->setShortcut(QKeySequence(row.Shortcut));
        // The tray's menu shows this one key only.
        action->setShortcutVisibleInContextMenu(&row == &kRows[static_cast<std::size_t>(Port1Start)]);
        window.addAction(action);
    }
    (*this)[Topmost]->setCheckable(true);
    (*this)[AutoScroll]->setCheckable(true);
}

FrameCommands::OfPort FrameCommands::Port(int port) const {
    const FrameCommands& all = *this;
    return port == 0 ? OfPort{all[Port1Start], all[Port1Send], all[Port1Stop]}
                     : OfPort{all[Port2Start], all[Port2Send], all[Port2Stop]};
}

void FrameCommands::CreateMenus(const QList<QAction*>& viewItems) const {
    QMenuBar* bar = window_.menuBar();
    Fill(bar->addMenu("ﾌｧｲﾙ(&F)"), {{LogOpen, LogSave, LogExport}, {Exit}});
    Fill(bar->addMenu("設定(&E)"), {{CommSettings, OtherSettings}, {Topmost, AutoScroll}, {LogDelete}});
    Fill(bar->addMenu("通信(&C)"), {{Port1Start, Port1Send, Port1Stop}, {Port2Start, Port2Send, Port2Stop}});
    Fill(bar->addMenu("ﾂｰﾙ(&T)"), {{CommandTool, SocketErrors}});
    QMenu* view = bar->addMenu("表示(&V)");
    for (QAction* item : viewItems) {
        if (item) {
            view->addAction(item);
        } else {
            view->addSeparator();
        }
    }
    Fill(bar->addMenu("ﾍﾙﾌﾟ(&H)"), {{About, SupportPage}});
}

QToolBar* FrameCommands::CreateToolBar(ToolBarSize size) const {
    QToolBar* bar = window_.addToolBar("ﾂｰﾙﾊﾞｰ");
    bar->setObjectName("tool_bar");
    bar->setIconSize(size == ToolBarSize::Large ? kLargeButtons : kSmallButtons);
    Fill(bar, {{CommSettings},
               {OtherSettings, Topmost, AutoScroll, LogDelete},
               {Port1Start, Port1Send, Port1Stop, Port2Start, Port2Send, Port2Stop},
               {CommandTool, About}});
    return bar;
}

QMenu* FrameCommands::CreateTrayMenu() const {
    auto* menu = new QMenu(&window_);
    menu->setObjectName("tray_menu");
    Fill(menu,
         {{CommSettings}, {Port1Start, Port1Send, Port1Stop, Port2Start, Port2Send, Port2Stop}, {ShowWindow}, {Exit}});
    return menu;
}

void FrameCommands::Fill(QWidget* holder, std::initializer_list<Group> groups) const {
    for (const Group& group : groups) {
        if (&group != groups.begin()) {
            auto* separator = new QAction(holder);
            separator->setSeparator(true);
            holder->addAction(separator);
        }
        for (const FrameCommand command : group) {
            holder->addAction((*this)[command]);
        }
    }
}

}  // namespace kestrune
