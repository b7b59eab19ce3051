#include "app/log/socket_error_text.h"

#include <algorithm>

#include "platform/os/cp932.h"

namespace kestrune {
namespace {

struct SocketErrorRow {
    int Code;
    const char* DefineName;
    const char* Description;
    const char* Explanation;
};

constexpr const char* kSameAsName = nullptr;

constexpr SocketErrorRow kSocketErrorRows[] = {
    {10004, "WSAEINTR", "Interrupted system call",
     "システムコールの割り込みが発生した。\n"
     "WinSock 1.1 のブロッキング関数呼び出しが、\n"
     "WSACancelBlockingCall() によって中断された。"},
    {10009, "WSAEBADF", "Bad file descriptor",
     "ファイル記述子が正しくない。\n"
     "開かれていない、またはすでに閉じられた記述子を使おうとした。"},
    {10013, "WSAEACCES", "Permission denied",
     "アクセスが許可されていない。\n"
     "・bind()：1024番未満のポートなど、特権の必要なポートを指定した。\n"
     "・sendto()：SO_BROADCAST を設定せずにブロードキャストアドレスへ送信した。\n"
     "・connect()：ファイアウォールの規則によって禁止されている。"},
    {10014, "WSAEFAULT", "Bad address",
     "メモリのアドレスが正しくない。\n"
     "引数のポインタが無効な領域を指しているか、バッファの長さが足りない。"},
    {10022, "WSAEINVAL", "Invalid argument",
     "引数が正しくないか、ソケットがその操作を行える状態にない。\n"
     "・bind()：ソケットはすでにアドレスにバインドされている。\n"
     "・accept()：先に listen() が呼び出されていない。\n"
     "・setsockopt()：オプションの値が範囲外か、このソケットには設定できない。"},
    {10024, "WSAEMFILE", "Too many open files",
     "開いているソケットやファイルが多すぎる。\n"
     "・socket()、accept()：記述子の数が上限に達し、新しいソケットを作れない。"},
    {10035, "WSAEWOULDBLOCK", "Operation would block",
     "操作はブロッキングされる。\n"
     "ノンブロッキングモードでソケット関数が呼び出されため、\n"
     "関数は即座にリターンしたが要求された操作は完了していない。"},
    {10036, "WSAEINPROGRESS", "Operation now in progress",
     "操作は現在実行中である。\n"
     "先に開始した操作がまだ完了していない。"},
    {10037, "WSAEALREADY", "Operation already in progress",
     "同じ操作がすでに実行中である。\n"
     "・connect()：ノンブロッキングソケットで、前回の接続要求がまだ完了していない。"},
    {10038, "WSAENOTSOCK", "Socket operation on non-socket",
     "ソケットではないものに対してソケット操作を行った。\n"
     "記述子がソケットを指していないか、そのソケットはすでに閉じられている。"},
    {10039, "WSAEDESTADDRREQ", "Destination address required",
     "送信先アドレスが必要である。\n"
     "・send()、sendto()：接続していないソケットで、送信先を指定せずに送信した。"},
    {10040, "WSAEMSGSIZE", "Message too long",
     "メッセージが長すぎる。\n"
     "・sendto()：データが1つのデータグラムの上限（UDPでは65507バイト）を超えている。\n"
     "・recvfrom()：データグラムが受信バッファより大きく、収まらない部分は失われた。"},
    {10041, "WSAEPROTOTYPE", "Protocol wrong type for socket",
     "プロトコルがソケットの種類に合っていない。\n"
     "・socket()：SOCK_STREAM にUDPを指定するなど、組み合わせが正しくない。"},
    {10042, "WSAENOPROTOOPT", "Protocol not available",
     "ソケットオプションが正しくない。\n"
     "・setsockopt()、getsockopt()：指定したレベルやオプションは、\n"
     "　このプロトコルでは使えない。"},
    {10043, "WSAEPROTONOSUPPORT", "Protocol not supported",
     "プロトコルがサポートされていない。\n"
     "・socket()：指定したプロトコルがシステムに組み込まれていない。"},
    {10044, "WSAESOCKTNOSUPPORT", "Socket type not supported",
     "ソケットの種類がサポートされていない。\n"
     "・socket()：指定した種類は、このアドレスファミリでは使えない。"},
    {10045, "WSAEOPNOTSUPP", "Operation not supported on socket",
     "このソケットではサポートされていない操作である。\n"
     "・listen()、accept()：UDPなど、接続を持たないソケットに対して呼び出した。\n"
     "・send()、recv()：このソケットでは使えないフラグを指定した。"},
    {10046, "WSAEPFNOSUPPORT", "Protocol family not supported",
     "プロトコルファミリがサポートされていない。\n"
     "指定したプロトコルファミリがシステムに組み込まれていない。"},
    {10047, "WSAEAFNOSUPPORT", "Address family not supported by protocol family ",
     "アドレスファミリがサポートされていない。"},
    {10048, "WSAEADDRINUSE", "Address already in use",
     "アドレスはすでに使用されている。\n"
     "・bind()、listen()：同じIPアドレスとポート番号を他のソケットが使っている。\n"
     "　他のプログラムや、もう一方のポートの設定を確認すること。"},
    {10049, "WSAEADDRNOTAVAIL", "Cannot assign requested address",
     "要求されたアドレスを割り当てられない。\n"
     "・bind()：このコンピュータのものではないIPアドレスを指定した。\n"
     "・connect()：使えるローカルポートがないか、同じアドレスとポートの組が使用中である。"},
    {10050, "WSAENETDOWN", "Network is down",
     "ネットワークが停止している。\n"
     "ネットワークインターフェースが無効になっているか、障害が発生している。"},
    {10051, "WSAENETUNREACH", "Network is unreachable",
     "ネットワークに到達できない。\n"
     "・connect()、sendto()：相手のネットワークへの経路がない。\n"
     "　IPアドレスとデフォルトゲートウェイの設定を確認すること。"},
    {10052, "WSAENETRESET", "Network dropped connection on reset",
     "ネットワークの障害によって接続が切断された。\n"
     "キープアライブなどにより、接続がすでに失われていることが検出された。"},
    {10053, "WSAECONNABORTED", "Software caused connection abort",
     "ネットワーク接続がこちら側のシステムによって中止された。\n"
     "再送のタイムアウトやプロトコルのエラーのため、接続を維持できなくなった。\n"
     "・send()：相手がすでに閉じた接続に送信しようとした。"},
    {10054, "WSAECONNRESET", "Connection reset by peer", "ネットワーク接続が相手によって破棄された。"},
    {10055, "WSAENOBUFS", "No buffer space available",
     "バッファの空きがない。\n"
     "システムのメモリが不足しているか、送信キューがいっぱいになっている。"},
    {10056, "WSAEISCONN", "Socket is already connected",
     "ソケットはすでに接続されている。\n"
     "・connect()：接続済みのソケットで、もう一度接続しようとした。"},
    {10057, "WSAENOTCONN", "Socket is not connected",
     "ソケットが接続されていない。\n"
     "・send()、recv()、shutdown()：接続が確立する前か、失われた後に呼び出した。"},
    {10058, "WSAESHUTDOWN", "Cannot send after socket shutdown",
     "ソケットはすでにシャットダウンされている。\n"
     "・send()、recv()：閉じられた方向で、送信または受信をしようとした。"},
    {10059, "WSAETOOMANYREFS", "Too many references",
     "参照が多すぎる。\n"
     "システム内部のオブジェクトへの参照の数が上限を超えた。"},
    {10060, "WSAETIMEDOUT", "Connection timed out",
     "接続要求がタイムアウトした。\n"
     "connect()を呼び出して接続を試みたが、（相手の応答がない等で）\n"
     "処理がタイムアウトになり接続要求がキャンセルされた。"},
    {10061, "WSAECONNREFUSED", "Connection refused", "接続が拒否された。"},
    {10062, "WSAELOOP", "Too many levels of symbolic links",
     "名前を解決できない。\n"
     "シンボリックリンクが循環しているか、たどる回数が多すぎる。"},
    {10063, "WSAENAMETOOLONG", "Name too long",
     "名前が長すぎる。\n"
     "名前の全体、またはその一部が長さの上限を超えている。"},
    {10064, "WSAEHOSTDOWN", "Host is down",
     "相手のホストが停止している。\n"
     "電源が入っていないか、ネットワークから切り離されている。"},
    {10065, "WSAEHOSTUNREACH", "No route to host",
     "相手のホストに到達できない。\n"
     "・connect()、sendto()：相手への経路がないか、相手がアドレス解決（ARP）に応答しない。\n"
     "　途中のファイアウォールに拒否された場合にも返される。"},
    {10066, "WSAENOTEMPTY", "Directory not empty",
     "ディレクトリが空ではない。\n"
     "ファイルの残っているディレクトリは削除できない。"},
    {10067, "WSAEPROCLIM", "Too many processes",
     "プロセスが多すぎる。\n"
     "ソケット機能を同時に使えるプログラムの数が上限に達した。"},
    {10068, "WSAEUSERS", "Too many users",
     "ユーザーが多すぎる。\n"
     "ユーザー数の割り当てを使い切った。"},
    {10069, "WSAEDQUOT", "Disk quota exceeded",
     "ディスクの割り当て量を超えた。\n"
     "このユーザーに許されたディスク容量を使い切った。"},
    {10070, "WSAESTALE", "Stale file handle",
     "ファイルハンドルが無効になっている。\n"
     "ネットワーク上のファイルが、開かれた後に削除されたか置き換えられた。"},
    {10071, "WSAEREMOTE", "Object is remote",
     "対象がリモートにある。\n"
     "指定した対象は他のホストにあり、ローカルでは利用できない。"},
    {10091, "WSASYSNOTREADY", "Network subsystem is unavailable",
     "ネットワークサブシステムが利用できない。\n"
     "・WSAStartup()：ネットワーク機能の準備ができていない。"},
    {10092, "WSAVERNOTSUPPORTED", "Socket library version not supported",
     "ソケットライブラリのバージョンがサポートされていない。\n"
     "・WSAStartup()：要求したバージョンをシステムが提供していない。"},
    {10093, "WSANOTINITIALISED", "Socket library not initialised",
     "ソケットライブラリが初期化されていない。\n"
     "WSAStartup() が成功する前か、WSACleanup() の後にソケット関数を呼び出した。"},
    {10101, "WSAEDISCON", kSameAsName,
     "シャットダウン処理中。\n"
     "接続が相手の処理によって切断されようとしている。"},
    {10102, "WSAENOMORE", kSameAsName,
     "これ以上の結果はない。\n"
     "・WSALookupServiceNext()：検索結果をすべて取り出し終えた。"},
    {10103, "WSAECANCELLED", kSameAsName,
     "呼び出しがキャンセルされた。\n"
     "・WSALookupServiceNext()：処理の途中で検索が打ち切られた。"},
    {10104, "WSAEINVALIDPROCTABLE", kSameAsName,
     "プロシージャテーブルが正しくない。\n"
     "サービスプロバイダが返した関数の表に、無効な項目がある。"},
    {10105, "WSAEINVALIDPROVIDER", kSameAsName,
     "サービスプロバイダが正しくない。\n"
     "サービスプロバイダが、要求されたバージョンに対応していない。"},
    {10106, "WSAEPROVIDERFAILEDINIT", kSameAsName,
     "サービスプロバイダを初期化できない。\n"
     "ライブラリの読み込みか、その初期化処理に失敗した。"},
    {10107, "WSASYSCALLFAILURE", kSameAsName,
     "システムコールが失敗した。\n"
     "通常は失敗することのないシステムコールがエラーを返した。"},
    {10108, "WSASERVICE_NOT_FOUND", kSameAsName,
     "サービスが見つからない。\n"
     "指定した名前空間に、そのサービスは登録されていない。"},
    {10109, "WSATYPE_NOT_FOUND", kSameAsName,
     "クラスの型が見つからない。\n"
     "指定したサービスクラスは登録されていない。"},
    {10110, "WSA_E_NO_MORE", kSameAsName,
     "これ以上の結果はない。\n"
     "名前空間の検索結果をすべて取り出し終えた（WSAENOMORE と同じ意味）。"},
    {10111, "WSA_E_CANCELLED", kSameAsName,
     "呼び出しがキャンセルされた。\n"
     "名前空間の検索が途中で打ち切られた（WSAECANCELLED と同じ意味）。"},
    {10112, "WSAEREFUSED", kSameAsName,
     "問い合わせが拒否された。\n"
     "ネームサーバなどのデータベースが、問い合わせを受け付けなかった。"},
    {11001, "WSAHOST_NOT_FOUND", "Host not found",
     "ホストが見つからない。\n"
     "DNSなどの名前解決サービスが指定されたホストを見つけられなかった。\n"
     "プロトコルやサービスのクエリー操作においても返される。"},
    {11002, "WSATRY_AGAIN", "Temporary failure in name resolution",
     "名前解決が一時的に失敗した。\n"
     "ネームサーバから確かな応答が得られなかった。\n"
     "時間をおいて再試行すれば成功することがある。"},
    {11003, "WSANO_RECOVERY", "Non-recoverable failure in name resolution",
     "名前解決で回復できないエラーが発生した。\n"
     "ネームサーバが問い合わせを解釈できなかったか、拒否した。"},
    {11004, "WSANO_DATA", "No data record of requested type",
     "名前は正しいが、要求した種類のデータがない。\n"
     "ホスト名は登録されているが、IPアドレス（Aレコード）を持っていない。"},
    {11005, "WSA_QOS_RECEIVERS", kSameAsName, kSameAsName},
    {11006, "WSA_QOS_SENDERS", kSameAsName, kSameAsName},
    {11007, "WSA_QOS_NO_SENDERS", kSameAsName, kSameAsName},
    {11008, "WSA_QOS_NO_RECEIVERS", kSameAsName, kSameAsName},
    {11009, "WSA_QOS_REQUEST_CONFIRMED", kSameAsName, kSameAsName},
    {11010, "WSA_QOS_ADMISSION_FAILURE", kSameAsName, kSameAsName},
    {11011, "WSA_QOS_POLICY_FAILURE", kSameAsName, kSameAsName},
    {11012, "WSA_QOS_BAD_STYLE", kSameAsName, kSameAsName},
    {11013, "WSA_QOS_BAD_OBJECT", kSameAsName, kSameAsName},
    {11014, "WSA_QOS_TRAFFIC_CTRL_ERROR", kSameAsName, kSameAsName},
    {11015, "WSA_QOS_GENERIC_ERROR", kSameAsName, kSameAsName},
};

}  // namespace

std::string GetSocketErrorText(SocketErrorText kind, int code) {
    const auto* row = std::ranges::find(kSocketErrorRows, code, &SocketErrorRow::Code);
    if (row == std::end(kSocketErrorRows)) {
        return {};
    }
    if (kind == SocketErrorText::Description && row->Description != kSameAsName) {
        return row->Description;
    }
    if (kind == SocketErrorText::Explanation && row->Explanation != kSameAsName) {
        return Utf8ToCp932(row->Explanation);
    }
    return row->DefineName;
}

}  // namespace kestrune
