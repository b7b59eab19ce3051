#include "engine/log/message_catalogue.h"

#include <algorithm>
#include <string_view>

#include "platform/os/cp932.h"

namespace kestrune {
namespace {

using enum MessageId;

struct Message {
    MessageId Id;
    std::string_view Text;
};

// The rows without a name are shown only when a log file asks for them.
constexpr Message kCatalogue[] = {
    {SocketStarted, "Socket処理開始"},
    {SocketEnded, "Socket処理終了"},
    {SocketCreateFailed, "Socket作成失敗"},
    {NonBlockingFailed, "非ブロッキング失敗"},
    {NonBlockingConnectFailed, "非ブロッキングによる接続失敗"},
    {ConnectFailed, "接続失敗"},
    {EventCreateFailed, "イベント作成失敗"},
    {EventSelectFailed, "イベント設定失敗"},
    {WaitFailed, "イベント待機失敗"},
    {ConnectTimedOut, "接続タイムアウト"},
    {Interrupted, "Socket処理は中断しました"},
    {EventQueryFailed, "イベント調査失敗"},
    {UnknownNetworkEvent, "Networkイベント対応なし"},
    {UnknownEvent, "イベント対応なし"},
    {Connected, "接続完了"},
    {BindFailed, "バインド失敗"},
    {RestartWaitFailed, "イベント待機失敗"},
    {ReceiveWaitTimedOut, "受信タイムアウト"},
    {PeerClosed, "切断信号受信"},
    {ClosedByError, "通信エラーによる切断"},
    {SendError, "送信エラー"},
    {ReceiveError, "受信エラー"},
    {ReceivedZero, "切断信号受信(Receive Zero)"},
    {ListenFailed, "接続待機エラー"},
    {AcceptFailed, "接続受け入れエラー"},
    {Accepted, "Accept Port OK!"},
    {AcceptedEnded, "Accept Port Exit"},
    {ReceiveTimedOut, "受信タイムアウト"},
    {NothingToSend, "送信データZero"},
    {DllLoadFailed, "DLL接続エラー"},
    {DllInternalError, "DLL内部エラー"},
    {DllWrongVersion, "DLL Not Version..."},
    {MulticastJoinFailed, "マルチキャストアドレスBINDエラー"},
    {BroadcastFailed, "ブロードキャスト宣言エラー"},
    {ReceiveBufferSizeFailed, "受信バッファサイズ設定エラー"},
    {DllInformation, "拡張DLL 情報"},
    {DllCaution, "拡張DLL 注意"},
    {DllWarning, "拡張DLL 警告"},
    {ScriptInformation, "ｽｸﾘﾌﾟﾄ 情報"},
    {ScriptCaution, "ｽｸﾘﾌﾟﾄ 注意"},
    {ScriptWarning, "ｽｸﾘﾌﾟﾄ 警告"},
    {ScriptErrorDetail, "ｽｸﾘﾌﾟﾄ ｴﾗｰ詳細"},
    {MessageId{11001}, "(設定不可)"},
    {TreeInformation, "情報"},
    {TreeBasicInformation, "基本情報"},
    {TreeConnection, "接続"},
    {TreeConnectionPort1, "ポート１"},
    {TreeConnectionPort2, "ポート２"},
    {TreeAction, "動作"},
    {TreeActionPort1, "ポート１"},
    {TreeActionPort2, "ポート２"},
    {TreeExtensionPort1, "拡張(ポート１)"},
    {TreeExtensionPort2, "拡張(ポート２)"},
    {TreeOther, "その他"},
    {TreeLog, "ログ"},
    {SystemPage, "ｼｽﾃﾑ設定"},
    {LogPage, "ﾛｸﾞ"},
    {EditorPage, "ｴﾃﾞｨﾀ"},
    {MessageId{12007}, "ｷｬﾌﾟﾁｬ設定"},
    {MessageId{12008}, "表示ﾌｨﾙﾀ"},
    {MessageId{12009}, "表示ﾌｨﾙﾀ"},
    {MessageId{12010}, "ﾊﾟｹｯﾄﾄﾘｶﾞ"},
    {LogLimitHelp,
     "通信ログの内部保存バッファのサイズを指定します。\r\n"
     "大きすぎるとシステムの動作が遅くなる可能性があります。"},
    {AutoLogHelp,
     "通信ログをリアルタイムにファイル保存します。\r\n"
     "ファイルは時単位または正10分単位で更新します。\r\n"
     "ファイル頭文字の後にYYYYMMDDHH.kvlまたはYYYYMMDDHHMI.kvl\r\n"
     "(日付と時間表現+拡張子)が追加されます。"},
    {ChooseLogDirectory, "保存を行うディレクトリを指定してください。"},
    {MessageId{13004}, "登録されていません。"},
    {NoLogData, "ログデータはありません。"},
    {LogWriteError, "ログファイル書き込みエラー\n書き込みできません。"},
    {LogReadError, "ログファイル読み込みエラー"},
    {ConfirmLoadLog, "%sをログデータとして読み込みます。\nよろしいですか？"},
    {MessageId{13009}, "関連付けを行いました。"},
    {MessageId{13010}, "関連付けは失敗しました。"},
    {MessageId{13011}, "解除しました。"},
    {MessageId{13012}, "解除に失敗しました。"},
    {MessageId{13013}, "現在、関連付けされています。"},
    {MessageId{13014}, "現在、関連付けされていません。"},
    {ConfirmDeleteLog, "表示中のログを削除します。\nよろしいですか？"},
    {ConfirmDeleteRegion, "選択されたランダムデータを削除します。\nよろしいですか？"},
    {BadRegionAddress, "入力アドレスが誤っています。"},
    {BadRegionRange, "ランダム範囲が誤っています。"},
    {SocketStartupFailed, "ソケットの初期化に失敗しました。"},
    {MessageId{13020}, "現在の設定を廃棄して新しい設定を作成します。\nよろしいですか？"},
    {FileReadFailed, "ファイルの読み込みに失敗しました。"},
    {FileSaveFailed, "ファイルの保存に失敗しました。"},
    {MessageId{13023}, "ファイルを上書きします。\nよろしいですか？"},
    {ConfirmClearDll, "選択されているDLLをクリアします。\nよろしいですか？"},
    {NoDllSelected, "DLLが選択されていません"},
    {DllSearchFailed, "DLL検索中にエラーが発生しました。"},
    {MessageId{13027}, "指定したファイルは既に存在しています。\n上書きしてよろしいですか？"},
    {LocalEndpoint, "ローカルポート情報"},
    {PeerEndpoint, "接続相手情報"},
    {DestinationEndpoint, "送信先アドレス"},
    {EnterHostName, "ホスト名称、またはIPアドレスを入力してください。"},
    {CancelCommand, "中断"},
    {RunCommand, "実行"},
    {ElapsedTime, " 経過時間 %d.%03d sec"},
    {CommandRunning, "コマンド実行中 経過時間 %d.%03d sec"},
    {HelpFinished, "HELPコマンド終了"},
    {CommandFinished, "コマンド終了"},
    {CommandCancelled, "(中断)"},
    {CommandAborted, "(異常終了)"},
    {CommandStartFailed, "コマンド起動に失敗しました。"},
    {MessageId{13041}, "COMポートのデフォルト設定を取得して表示します。"},
    {MessageId{13042}, "COMポート"},
    {ConfirmClearData, "現在のデータとUNDO履歴、ファイルの関連を削除します。\nよろしいですか？"},
    {MessageId{13048}, " - 新規登録"},
    {MessageId{13049}, " - 新規登録"},
    {MessageId{13050}, " - 編集"},
    {MessageId{13051}, " - 編集"},
    {MessageId{13052}, "New Name"},
    {ConfirmDeleteSuffix, "を削除します。\r\nよろしいですか？"},
    {MessageId{13054}, "ポート番号設定エラー"},
    {MessageId{13055}, "設定を入力してください。"},
    {ConfirmDeleteRegistered, "登録されているデータを削除します。\r\nよろしいですか？"},
    {MessageId{13057}, "データが重複します。"},
    {MessageId{13058}, "登録されているバイト設定を削除します。\r\nよろしいですか？"},
    {MessageId{13059}, "パケットキャプチャを終了します。"},
    {MessageId{13060}, "入力に誤りがあります。"},
    {MessageId{13061}, "Kestrune Mesasge"},
    {MessageId{13062}, "関連付けに失敗しました。\r\nアプリケーションの存在が確認できません。"},
    {ConfirmDeleteMarkers,
     "選択したエリアには現在マーカーが\r\n"
     " %d 件設定されています。\r\n"
     "\r\n"
     "削除してよろしいですか？"},
    {CsvHeader,
     "No,処理ポート,サブポート,日付,時刻,ミリ秒,タイプ,内容,内容2,"
     "バイト数,ダンプ1(16進),ダンプ2(ASCII),IP,PORT,\r\n"},
    {TextConversionFailed, "文字列の変換に失敗しました。\r\nアドレス=[%08X]"},
    {MessageId{13071},
     "通信ログをリアルタイムにファイル保存します。\r\n"
     "ファイルは時単位または正10分単位で更新します。\r\n"
     "ファイル頭文字の後にYYYYMMDDHH.kvpまたはYYYYMMDDHHMI.kvp\r\n"
     "(日付と時間表現+拡張子)が追加されます。"},
    {ConfirmLoadBeyondLimit,
     "表示可能件数を超過してﾛｸﾞを読み込もうとしています。\r\n"
     "先に読み込んだﾛｸﾞは流れてしまいます。\r\n"
     "読み込みを継続しますか？"},
    {MessageId{13073}, "時間を入力してください。"},
    {MessageId{13074}, "プログラムを指定してください。"},
    {MessageId{13075}, "ディレクトリを指定してください。"},
    {MessageId{13076}, "アクションを指定してください。"},
    {ScriptEmpty, "ｽｸﾘﾌﾟﾄﾃﾞｰﾀ無し"},
    {ScriptLoadError, "ｽｸﾘﾌﾟﾄﾛｰﾄﾞｴﾗｰ"},
    {ScriptRunError, "ｽｸﾘﾌﾟﾄ認識ｴﾗｰ"},
    {OnConnectedError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnConnected)"},
    {OnSendPushError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnSendPush)"},
    {OnTimerError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnTimer))"},
    {OnReceiveError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnReceive))"},
    {OnDisConnectedError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (OnDisConnected)"},
    {ConfirmResetScript, "スクリプトを初期化します。\nよろしいですか？"},
    {NoData, "データがありません"},
    {SendDataError, "ｽｸﾘﾌﾟﾄ実行ｴﾗｰ (SendData)"},
    {ExportMessage, "ﾒｯｾｰｼﾞ"},
    {ExportSent, "送信"},
    {ExportReceived, "受信"},
    {MessageId{13103}, "No.,Time,Source,Destination,Protocol,Size,Info,S Port,D Port\r\n"},
    {MessageId{13104},
     "############################### No.%d ###############################\r\n"
     "TIME %s\r\n"
     "送信元 %s(%s)\r\n"
     "送信先 %s(%s)\r\n"
     "ｻｲｽﾞ %s ﾊﾞｲﾄ\r\n"
     "ﾌﾟﾛﾄｺﾙ %s\r\n"
     "情報 %s\r\n"},
    {ConfirmLoadScript, "%s\r\nをｽｸﾘﾌﾟﾄﾌｧｲﾙとして読み込みます。\r\nよろしいですか？"},
    {MessageId{21001}, "FL-net接続開始"},
    {MessageId{21002}, "FL-net接続終了"},
    {MessageId{21003}, "FL-net接続は中断しました"},
    {MessageId{21004}, "FL-netにノードが参加しました。"},
    {MessageId{21005}, "FL-netからノードが離脱しました。"},
    {ReuseAddressError, "Socket Option (SO_REUSEADDR) Error"},
    {ReuseAddressOk, "Socket Option (SO_REUSEADDR) OK"},
    {KeepAliveError, "Socket Option (SO_KEEPALIVE) Error"},
    {KeepAliveOk, "Socket Option (SO_KEEPALIVE) OK"},
    {TtlError, "Socket Option (IP_TTL) Error"},
    {TtlOk, "Socket Option (IP_TTL) OK"},
    {MulticastTtlError, "Socket Option (IP_MULTICAST_TTL) Error"},
    {MulticastTtlOk, "Socket Option (IP_MULTICAST_TTL) OK"},
    {MulticastLoopError, "Socket Option (IP_MULTICAST_LOOP) Error"},
    {MulticastLoopOk, "Socket Option (IP_MULTICAST_LOOP) OK"},
};

static_assert(std::ranges::is_sorted(kCatalogue, {}, &Message::Id));

}  // namespace

std::string GetMessageText(MessageId id) {
    const Message* found = std::ranges::lower_bound(kCatalogue, id, {}, &Message::Id);
    return found != std::end(kCatalogue) && found->Id == id ? Utf8ToCp932(found->Text) : std::string();
}

}  // namespace kestrune
