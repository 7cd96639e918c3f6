// The Japanese texts of the resources, word for word: a text left in English or reworded
// fails here.

#include "res/resource.h"
#include "res_test_util.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Expected text for one string id, kept as a string_view so the comparison is byte for byte with
// length included: a trailing space, as in the AFX_IDP_FILE_NONE + 8 text, or a character of
// another width makes the case fail.
struct StringCase
{
    UINT id;
    std::string_view text;
};

// Entries with one "\n" hold the status-bar prompt and the tooltip in one string and are compared
// whole. ID_FILE_MRU_FILE1 + 7 checks that a later recent-file slot carries the same text as the
// first, and each AFX_IDP_FILE_NONE offset from 1 to 14 is checked on its own.
const StringCase kStrings[] = {
    {IDC_OUTPUT, "ﾌｧｲﾙを印刷\n印刷"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀ/印刷設定の変更\nﾌﾟﾘﾝﾀの設定"},
    {ID_FILE_PRINT, "作業中のﾌｧｲﾙを印刷\n印刷"},
    {ID_FILE_MRU_FILE1, "指定のﾌｧｲﾙを開く"},
    {ID_FILE_MRU_FILE1 + 7, "指定のﾌｧｲﾙを開く"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
    {AFX_IDS_SCSIZE, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {AFX_IDS_SCMOVE, "ｳｨﾝﾄﾞｳの位置を変更"},
    {AFX_IDS_SCMINIMIZE, "ｳｨﾝﾄﾞｳをｱｲｺﾝ化する"},
    {AFX_IDS_SCMAXIMIZE, "ｳｨﾝﾄﾞｳを最大表示にする"},
    {AFX_IDS_SCCLOSE, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {AFX_IDS_SCRESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {AFX_IDS_SCTASKLIST, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    {AFX_IDS_OPENFILE, "開く"},
    {AFX_IDS_ALLFILTER, "すべてのﾌｧｲﾙ (*.*)"},
    {AFX_IDS_UNNAMED_FILE, "無題のﾌｧｲﾙ"},
    {AFX_IDS_MEMORY_EXCEPTION, "ﾒﾓﾘが不足しています。"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。"},
    {AFX_IDP_FAILED_TO_START_PRINT, "印刷を開始できませんでした。"},
    {AFX_IDP_INTERNAL_FAILURE, "ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。"},
    {AFX_IDP_COMMAND_FAILURE, "ｺﾏﾝﾄﾞの実行に失敗しました。"},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "実行するためのﾒﾓﾘが足りません。"},
    {AFX_IDP_NO_ERROR_AVAILABLE, "ｴﾗｰ ﾒｯｾｰｼﾞはありません。"},
    {AFX_IDP_PARSE_UINT, "正の整数を入力してください。"},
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

// Looks each id up with ownString, so a text present only in the English table yields nullptr and
// fails the ASSERT instead of being served by the other language.
TEST(JapaneseTexts, StringsAreTheJapaneseOnes)
{
    for (const StringCase& c : kStrings) {
        const char* text = ownString(ResourceLanguage::Japanese, c.id);
        // ASSERT ends the whole test at the first missing id, so later ids go unchecked; the id is
        // streamed into the failure message.
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_EQ(std::string_view(text), c.text) << c.id;
    }
    // The About command's tooltip; its prompt is the platform's own.
    const char* about = ownString(ResourceLanguage::Japanese, ID_APP_ABOUT);
    ASSERT_NE(about, nullptr);
    // Only the tooltip is pinned: tooltipPart keeps everything after the first "\n", and a missing
    // About string has already stopped the test at the ASSERT above.
    EXPECT_EQ(str(tooltipPart(QString::fromUtf8(about))), "ﾊﾞｰｼﾞｮﾝ情報");
}

TEST(JapaneseTexts, MenuItemsAreTheJapaneseOnes)
{
    // Popups (id 0) in their order, then the commands.
    const std::string_view popups[] = {"ﾌｧｲﾙ(&F)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"};
    // Each command id must appear somewhere in the first menu with exactly this text, the
    // accelerator hint after the tab included.
    const StringCase items[] = {
        {ID_FILE_NEW, "新規(&N)\tCtrl+N"},     {ID_FILE_OPEN, "開く(&O)...\tCtrl+O"},
        {IDC_OUTPUT, "出力(&P)...\tCtrl+P"},   {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."},
        {ID_FILE_MRU_FILE1, "最新のﾌｧｲﾙ"},     {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
        {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)"},      {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
        {ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."},
    };
    // Only the first menu of the Japanese set is examined, read straight from the set with no
    // language switch or fallback.
    const MenuTemplate& menu = AfxResourceSet(ResourceLanguage::Japanese).menus.front();
    std::vector<std::string_view> popupTexts;
    for (const MenuItemTemplate& item : menu.items) {
        // A popup is told by its MF_POPUP flag, not by its id; comparing the whole vector then
        // catches a missing, extra or reordered popup.
        if (item.flags & MF_POPUP)
            popupTexts.emplace_back(item.text);
    }
    EXPECT_EQ(popupTexts, std::vector<std::string_view>(std::begin(popups), std::end(popups)));
    for (const StringCase& c : items) {
        // find_if stops at the first item carrying the id, so a duplicate later in the menu is
        // never compared.
        const auto item = std::find_if(menu.items.begin(), menu.items.end(),
                                       [&](const MenuItemTemplate& i) { return i.id == c.id; });
        ASSERT_NE(item, menu.items.end()) << c.id;
        EXPECT_EQ(std::string_view(item->text), c.text) << c.id;
    }
}

TEST(JapaneseTexts, DialogTextsAreTheJapaneseOnes)
{
    const struct
    {
        UINT dialog;
        // Any index at or past items.size(), such as 99 for the About box, selects the caption
        // instead of an item.
        std::size_t item; // the caption when past the last item
        std::string_view text;
    } cases[] = {
        {IDD_ABOUTBOX, 99, "ﾊﾞｰｼﾞｮﾝ情報"},
        {IDD_RAWCAST_FORM, 1, "ﾌｧｲﾙﾘｽﾄ"},
        {IDD_RAWCAST_FORM, 2, "出力先"},
        {IDD_RAWCAST_FORM, 7, "出力"},
        {IDD_RAWCAST_FORM, 8, "出力ﾌﾞﾛｯｸｻｲｽﾞ "},
        {AFX_IDD_PRINTDLG, 0, "印刷中"},
        {AFX_IDD_PRINTDLG, 2, "を"},
        {AFX_IDD_PRINTDLG, 6, "ｷｬﾝｾﾙ"},
    };
    for (const auto& c : cases) {
        // The loop keeps the last dialog with a matching id, so with duplicate ids the later one
        // is the one tested.
        const DialogTemplate* dialog = nullptr;
        for (const DialogTemplate& each : AfxResourceSet(ResourceLanguage::Japanese).dialogs) {
            if (each.id == c.dialog)
                dialog = &each;
        }
        ASSERT_NE(dialog, nullptr) << c.dialog;
        // For AFX_IDD_PRINTDLG item 2 the third item's text is compared; for IDD_ABOUTBOX item 99
        // the caption is compared as long as the box has at most 99 items.
        const char* text =
            c.item < dialog->items.size() ? dialog->items[c.item].text : dialog->caption;
        EXPECT_EQ(std::string_view(text), c.text) << c.dialog << " item " << c.item;
    }
}

} // namespace
