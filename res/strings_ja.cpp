/*
 * Supplies the Japanese text of the program's string resources as a constant table of identifier
 * and UTF-8 text pairs, which JapaneseStringTable hands out as a span. Each entry keeps the field
 * layout its identifier is read with. The main-frame string splits its fields at "\n". The print
 * filter pairs descriptions and patterns between "|" and ends with "||". %1 and %2 mark numbered
 * inserts, while AFX_IDS_PRINTPAGENUM takes a printf-style %u. Because inserts are numbered, a
 * translation may reorder them, as IDS_FILES_OF puts %2 before %1. Ranged identifiers are written
 * as a base plus an offset: eight recent-file prompts to match kRecentFileCount, job states at
 * IDS_JOB_STATE_NONE plus 3 to 9, and file errors at AFX_IDP_FILE_NONE plus 1 to 14.
 */
#include "res/resource.h"
#include "res/stringtable.h"

// Japanese string table (language 1041). Half-width katakana are kept as they are.
static const StringTableEntry kJapanese[] = {
    {IDR_MAINFRAME, "Rawcast\n\nRawcas\n\n\nRawcast.Document\nRawcas Document"},
    {IDC_OUTPUT, "ﾌｧｲﾙを印刷\n印刷"},
    {AFX_IDS_APP_TITLE, "Rawcast"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},

    // Prompts of commands: status-bar text, then "\n" and the tooltip.
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀ/印刷設定の変更\nﾌﾟﾘﾝﾀの設定"},
    {ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {ID_FILE_MRU_FILE1 + 0, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 1, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 2, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 3, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 4, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 5, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 6, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 7, "指定のﾌｧｲﾙを開く"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報とﾊﾞｰｼﾞｮﾝ番号を表示\nﾊﾞｰｼﾞｮﾝ情報"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {AFX_IDS_SCSIZE, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {AFX_IDS_SCMOVE, "ｳｨﾝﾄﾞｳの位置を変更"},
    {AFX_IDS_SCMINIMIZE, "ｳｨﾝﾄﾞｳをｱｲｺﾝ化する"},
    {AFX_IDS_SCMAXIMIZE, "ｳｨﾝﾄﾞｳを最大表示にする"},
    {AFX_IDS_SCCLOSE, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {AFX_IDS_SCRESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {AFX_IDS_SCTASKLIST, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    {AFX_IDS_HIDE, "&Hide"},

    {AFX_IDS_OPENFILE, "開く"},
    {AFX_IDS_ALLFILTER, "すべてのﾌｧｲﾙ (*.*)"},
    // The same English word as in the English resources.
    {AFX_IDS_UNTITLED, "Untitled"},

    // Printing of a document by the platform.
    {AFX_IDS_PRINTONPORT, "%1 に接続"},
    {AFX_IDS_PRINTPAGENUM, "%u ﾍﾟｰｼﾞ"},
    {AFX_IDS_PRINTDEFAULTEXT, "prn"},
    {AFX_IDS_PRINTDEFAULT, "output.prn"},
    {AFX_IDS_PRINTFILTER, "ﾌﾟﾘﾝﾀ ﾌｧｲﾙ (*.prn)|*.prn|すべてのﾌｧｲﾙ (*.*)|*.*||"},
    {AFX_IDS_PRINTCAPTION, "ﾌｧｲﾙへ出力"},
    {AFX_IDS_PRINTTOFILE, "%1 へ出力"},

    {AFX_IDS_UNNAMED_FILE, "無題のﾌｧｲﾙ"},
    {AFX_IDS_MEMORY_EXCEPTION, "ﾒﾓﾘが不足しています。"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {AFX_IDP_FAILED_TO_START_PRINT, "印刷を開始できませんでした。"},
    {AFX_IDP_INTERNAL_FAILURE, "ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。"},
    {AFX_IDP_COMMAND_FAILURE, "ｺﾏﾝﾄﾞの実行に失敗しました。"},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "実行するためのﾒﾓﾘが足りません。"},
    {AFX_IDP_UNREG_DONE,
     "System registry entries have been removed and the INI file (if any) was deleted."},
    {AFX_IDP_NO_ERROR_AVAILABLE, "ｴﾗｰ ﾒｯｾｰｼﾞはありません。"},
    {AFX_IDP_PARSE_UINT, "正の整数を入力してください。"},
    {IDS_PRINT_JOB_INCOMPLETE, "印刷ｼﾞｮﾌﾞを完了できませんでした。"},
    {IDS_SERVER_UNREACHABLE, "印刷ｻｰﾊﾞ %1 に接続できませんでした。"},
    {IDS_SERVER_NO_ANSWER, "印刷ｻｰﾊﾞ %1 から応答がありません。"},
    {IDS_AUTH_REQUIRED, "認証が必要です"},
    {IDS_FILE_LOCKED, "別のﾌﾟﾛｸﾞﾗﾑが書き込み中です"},
    {IDS_NOT_REGULAR_FILE, "通常のﾌｧｲﾙではありません"},
    {IDS_NO_PRINTER, "ﾌﾟﾘﾝﾀがありません: [ﾌｧｲﾙ] - [ﾌﾟﾘﾝﾀの設定] で選んでください"},

    {IDS_PRINT_SETUP_TITLE, "ﾌﾟﾘﾝﾀの設定"},
    {IDS_PRINT_SETUP_PRINTER, "ﾌﾟﾘﾝﾀ(&P):"},
    {IDS_PRINT_SETUP_NAME, "名前"},
    {IDS_PRINT_SETUP_DRIVER, "ﾄﾞﾗｲﾊﾞ"},
    {IDS_PRINT_SETUP_STATUS, "状態"},
    {IDS_PRINT_SETUP_LOCATION, "場所"},
    {IDS_PRINT_SETUP_URI, "URI"},
    {IDS_PRINT_SETUP_DEFAULT, "%1 (通常使うﾌﾟﾘﾝﾀ)"},
    {IDS_PRINT_SETUP_NONE, "ﾌﾟﾘﾝﾀがｲﾝｽﾄｰﾙされていません。"},
    {IDS_DIALOG_OK, "OK"},
    {IDS_DIALOG_CANCEL, "ｷｬﾝｾﾙ"},

    {IDS_USAGE, "使い方: %1 [ﾌｧｲﾙ]\n"
                "        %1 -p ﾌｧｲﾙ\n"
                "        %1 -pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ [ﾄﾞﾗｲﾊﾞ [ﾎﾟｰﾄ]]\n"
                "\n"
                "ﾌｧｲﾙを 1 つの RAW 印刷ｼﾞｮﾌﾞとして、そのままﾌﾟﾘﾝﾀへ送ります。\n"
                "\n"
                "  ﾌｧｲﾙ       このﾌｧｲﾙをﾘｽﾄに入れてｳｨﾝﾄﾞｳを開きます (2 つ目のﾌｧｲﾙ名は\n"
                "              無視します)\n"
                "  -p ﾌｧｲﾙ    ｳｨﾝﾄﾞｳを表示せずに、ﾌｧｲﾙを現在のﾌﾟﾘﾝﾀへ送ります。\n"
                "              lp と同じくｼﾞｮﾌﾞの ID を標準出力に表示します\n"
                "  -pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ [ﾄﾞﾗｲﾊﾞ [ﾎﾟｰﾄ]]\n"
                "              ﾌｧｲﾙを CUPS の宛先 ﾌﾟﾘﾝﾀ へ送ります。ﾄﾞﾗｲﾊﾞが \"direct\" のときは\n"
                "              URI ﾎﾟｰﾄ のﾌﾟﾘﾝﾀ (socket://ﾎｽﾄ[:ﾎﾟｰﾄ]、ipp://ﾎｽﾄ[:ﾎﾟｰﾄ]/ﾊﾟｽ、\n"
                "              ipps://...、ｷｬﾗｸﾀ ﾃﾞﾊﾞｲｽ) か、ﾌﾟﾘﾝﾀの設定のﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀ\n"
                "              ﾌﾟﾘﾝﾀ へ送ります\n"
                "  --help      この説明を表示します\n"
                "  --version   ﾊﾞｰｼﾞｮﾝを表示します\n"
                "\n"
                "設定 (ﾌﾞﾛｯｸｻｲｽﾞ、ﾌﾟﾘﾝﾀ、最近使ったﾌｧｲﾙ): %2\n"
                "\n"
                "終了ｺｰﾄﾞ: ｳｨﾝﾄﾞｳを閉じたとき、またはﾌｧｲﾙがすべてﾌﾟﾘﾝﾀに届いたときは 0、\n"
                "-p と -pt のﾌｧｲﾙが届かなかったときは 1 (理由は標準ｴﾗｰ出力に表示します)、\n"
                "SIGINT か SIGTERM で -p と -pt が終わったときは 130 か 143。\n"},
    {IDS_STDOUT_FAILED, "標準出力に書き込めませんでした: %1"},
    {IDS_OUTPUT_PROGRESS, "出力の進行状況"},

    // What became of a job: "Job %1: %2, %3 sent" takes the job, the files and the bytes.
    {IDS_JOB_SENT, "ｼﾞｮﾌﾞ %1: %2、%3 を送信"},
    {IDS_JOB_NONE, "ｼﾞｮﾌﾞなし: %1、%2 を送信"},
    {IDS_FILES_ONE, "1 ﾌｧｲﾙ"},
    {IDS_FILES, "%1 ﾌｧｲﾙ"},
    {IDS_FILES_OF, "%2 ﾌｧｲﾙ中 %1 ﾌｧｲﾙ"},
    {IDS_BYTES_ONE, "1 ﾊﾞｲﾄ"},
    {IDS_BYTES, "%1 ﾊﾞｲﾄ"},
    {IDS_JOB_PASSED_OVER, "%1 ﾌｧｲﾙを開けませんでした"},
    {IDS_REQUEST_ID, "要求 ID は %1 です (%2、%3)"},
    {IDS_JOB_STATE_NONE + 3, "待機中"},
    {IDS_JOB_STATE_NONE + 4, "保留中"},
    {IDS_JOB_STATE_NONE + 5, "印刷中"},
    {IDS_JOB_STATE_NONE + 6, "停止中"},
    {IDS_JOB_STATE_NONE + 7, "ｷｬﾝｾﾙ済み"},
    {IDS_JOB_STATE_NONE + 8, "ﾌﾟﾘﾝﾀにより中止"},
    {IDS_JOB_STATE_NONE + 9, "完了"},
    {IDS_PRINTER_STOPPED, "ﾌﾟﾘﾝﾀ停止中"},

    {IDS_PASSWORD_TITLE, "ﾊﾟｽﾜｰﾄﾞ"},
    {IDS_PASSWORD_PROMPT, "印刷ｻｰﾊﾞ %1 がﾕｰｻﾞｰ名とﾊﾟｽﾜｰﾄﾞを求めています。"},
    {IDS_PASSWORD_RETRY, "ﾕｰｻﾞｰ名またはﾊﾟｽﾜｰﾄﾞが受け付けられませんでした。"},
    {IDS_PASSWORD_USER, "ﾕｰｻﾞｰ名(&U):"},
    {IDS_PASSWORD_PASSWORD, "ﾊﾟｽﾜｰﾄﾞ(&P):"},
    {IDS_DIRECT_ADD, "ﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀの追加(&A)..."},
    {IDS_DIRECT_REMOVE, "削除(&R)"},
    {IDS_DIRECT_TITLE, "ﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀの追加"},
    {IDS_DIRECT_NAME, "名前(&N):"},
    {IDS_DIRECT_URI, "URI(&U):"},
    {IDS_DIRECT_URI_EXAMPLE, "socket://192.168.1.20:9100"},
    {IDS_DIRECT_URI_FORMS, "socket://ﾎｽﾄ[:ﾎﾟｰﾄ]  (AppSocket、ﾎﾟｰﾄを省略すると 9100)\n"
                           "ipp://ﾎｽﾄ[:ﾎﾟｰﾄ]/ﾊﾟｽ  または  ipps://ﾎｽﾄ[:ﾎﾟｰﾄ]/ﾊﾟｽ\n"
                           "ｷｬﾗｸﾀ ﾃﾞﾊﾞｲｽ: /dev/usb/lp0, file:/dev/ttyS0"},
    {IDS_DIRECT_NAME_EMPTY, "ﾌﾟﾘﾝﾀの名前を入力してください。"},
    {IDS_DIRECT_NAME_BAD, "ﾌﾟﾘﾝﾀの名前にｶﾝﾏや制御文字は使えません。"},
    {IDS_DIRECT_NAME_TAKEN, "\"%1\" という名前のﾌﾟﾘﾝﾀは既にあります。"},
    {IDS_DIRECT_URI_EMPTY, "ﾌﾟﾘﾝﾀの URI を入力してください。"},
    {IDS_DIRECT_URI_SYNTAX, "\"%1\" はﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀの URI ではありません。"},
    {IDS_DIRECT_NOT_DEVICE, "%1 はｷｬﾗｸﾀ ﾃﾞﾊﾞｲｽではないため、書き込みません。"},
    {IDS_DIRECT_UNKNOWN, "\"%1\" という名前のﾀﾞｲﾚｸﾄ ﾌﾟﾘﾝﾀはありません。"},
    {IDS_DIRECT_UNREACHABLE, "ﾌﾟﾘﾝﾀ %1 に接続できませんでした: %2"},
    {IDS_DIRECT_OPEN_FAILED, "ﾌﾟﾘﾝﾀ %1 を開けませんでした: %2"},
    {IDS_DIRECT_SEND_FAILED, "ﾌﾟﾘﾝﾀ %1 への送信に失敗しました: %2"},
    {IDS_DIRECT_STALLED, "ﾌﾟﾘﾝﾀ %1 が %2 秒間ﾃﾞｰﾀを受け取りませんでした。"},
    {IDS_DIRECT_NO_ANSWER, "ﾌﾟﾘﾝﾀ %1 から応答がありません。"},
    {IDS_DIRECT_NO_RAW, "ﾌﾟﾘﾝﾀ %1 は RAW ﾃﾞｰﾀ (application/octet-stream) を受け付けません。"
                        "受け付ける形式: %2"},

    {AFX_IDP_FILE_NONE + 1, "%1 へのｱｸｾｽ中に予期しないｴﾗｰが発生しました。"},
    {AFX_IDP_FILE_NONE + 2, "%1 が見つかりません。"},
    {AFX_IDP_FILE_NONE + 3, "%1 は無効なﾊﾟｽです。"},
    {AFX_IDP_FILE_NONE + 4, "開いているﾌｧｲﾙが多すぎるため %1 を開けませんでした。"},
    {AFX_IDP_FILE_NONE + 5, "%1 へのｱｸｾｽは拒否されました。"},
    {AFX_IDP_FILE_NONE + 6, "%1 へ無効なﾌｧｲﾙ ﾊﾝﾄﾞﾙが関連付けられています。"},
    {AFX_IDP_FILE_NONE + 7, "ｶﾚﾝﾄ ﾃﾞｨﾚｸﾄﾘ %1 は削除できません。"},
    {AFX_IDP_FILE_NONE + 8, "%1 を作成できません。そのﾃﾞｨﾚｸﾄﾘはいっぱいです。 "},
    {AFX_IDP_FILE_NONE + 9, "%1 のｼｰｸに失敗しました"},
    {AFX_IDP_FILE_NONE + 10, "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。"},
    {AFX_IDP_FILE_NONE + 11, "%1 へのｱｸｾｽ中に共有違反が発生しました。"},
    {AFX_IDP_FILE_NONE + 12, "%1 へのｱｸｾｽ中にﾛｯｷﾝｸﾞ違反が発生しました。"},
    {AFX_IDP_FILE_NONE + 13, "%1 へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。"},
    {AFX_IDP_FILE_NONE + 14, "%1 のﾌｧｲﾙの終わりです。"},
};

// Returns the whole table as a read-only view. The array has static storage, so the span stays
// valid for the life of the program and a caller may keep it without copying. EnglishStringTable,
// declared beside it in stringtable.h, returns the same entry type for the other language. Entries
// come in the order written above.
std::span<const StringTableEntry> JapaneseStringTable()
{
    // The array converts to the span with its length taken from the initializer at compile time,
    // so adding or removing an entry needs no count kept anywhere else.
    return kJapanese;
}
