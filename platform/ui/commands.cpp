#include "platform/ui/commands.h"

#include "platform/ui/icons.h"

namespace kestrune {
namespace {

/// In the order of `Command`.
constexpr CommandLook kLooks[] = {
    {"data_clear", "ﾃﾞｰﾀｸﾘｱ(&N)...", "ﾃﾞｰﾀｸﾘｱ", "ﾃﾞｰﾀをｸﾘｱします。"},
    {"read_file", "ﾌｧｲﾙを読み込む(&R)...", "ﾌｧｲﾙを選択して開く", "ﾌｧｲﾙを選択して読み込みます。"},
    {"save", "ﾌｧｲﾙに保存", "上書き保存", "現在のﾃﾞｰﾀをﾌｧｲﾙに保存します。"},
    {"save_as", "名前を付けて保存(&S)...", "名前を付けて保存", "現在のﾃﾞｰﾀをﾌｧｲﾙ名を選択して保存します。"},
    {"text_input", "ﾃｷｽﾄ入力(&E)...", "ﾃｷｽﾄ入力", "ﾃﾞｰﾀをﾃｷｽﾄとして編集します。"},
    {"data_analysis", "ﾃﾞｰﾀ解析(&L)...", "ﾃﾞｰﾀ解析", "ｶｰｿﾙ位置のﾃﾞｰﾀを数値として表示します。"},
    {"marker", "マーカー(&M)...", "マーカー", "選択範囲のマーカーを設定または削除します。"},
    {"marker_info", "マーカー情報(&I)...", "マーカー情報", "マーカーの一覧を表示します。"},
    {"undo", "元に戻す(&U)\tCtrl+Z", "元に戻す", "直前の操作を元に戻します。"},
    {"redo", "やりなおし(&Y)\tCtrl+Y", "やりなおし", "元に戻した操作をやりなおします。"},
    {"select_all", "全て選択(&A)\tCtrl+A", "全て選択", "ﾃﾞｰﾀ全体を選択します。"},
    {"copy", "ｺﾋﾟｰ(&C)\tCtrl+C", "ｺﾋﾟｰ", "選択範囲をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰします。"},
    {"cut", "切り取り(&T)\tCtrl+X", "切り取り", "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移します。"},
    {"paste", "貼り付け(&P)\tCtrl+V", "貼り付け", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付けます。"},
    {"send_to_editor", "送信ﾃﾞｰﾀｴﾃﾞｨﾀに送る(&T)\t", "送信ﾃﾞｰﾀｴﾃﾞｨﾀに送る", "ﾃﾞｰﾀを送信ﾃﾞｰﾀｴﾃﾞｨﾀに送ります。"},
    {"refresh", "最新に更新(&R)\tF5", "最新に更新", "表示を最新の状態に更新します。"},
    {"properties", "ﾌﾟﾛﾊﾟﾃｨ...", "ﾌﾟﾛﾊﾟﾃｨ", "表示の設定を変更します。"},
};

static_assert(std::size(kLooks) == static_cast<std::size_t>(Command::Properties) + 1);

}  // namespace

QAction* CreateAction(const CommandLook& look, QObject* parent) {
    auto* action = new QAction(LoadIcon(look.Name), look.MenuText, parent);
    action->setObjectName(look.Name);
    action->setToolTip(look.Tip);
    action->setStatusTip(look.Prompt);
    return action;
}

QAction* CreateAction(Command command, QObject* parent) {
    return CreateAction(kLooks[static_cast<std::size_t>(command)], parent);
}

}  // namespace kestrune
