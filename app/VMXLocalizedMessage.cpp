/*
 * Holds two parallel tables of UTF-8 texts, English and Japanese, sized by kMessageCount and
 * indexed by the numeric message id. textFor picks a table by a flag and checks the id's range.
 * getText takes the flag from the preferred languages on each call, and the int overload casts to
 * the enum first, so out-of-range numbers reach the same check.
 */
#include "app/VMXLocalizedMessage.h"

#include "platform/foundation/DeviceInfo.h"

namespace {

// Indexed by LocalizedMessageId; fixed for the life of the process.
constexpr const char* kEnglish[VMXLocalizedMessage::kMessageCount] = {
    "Settings",
    "Tempo Settings",
    "File menu",
    "Create new performance",
    "Import sound data",
    "Export sound data",
    "Import from ZAR",
    "Export to ZAR",
    "Import from Velmorantix",
    "Import .fxb files via iTunes.",
    "Import syx files via iTunes.",
    ("Performance, Patch and Wave sequence sounds will be loaded to the User Card, and the Global "
     "settings of VELMORANTIX will be loaded to the settings. Do you want to continue?"),
    "The Combination sounds will be loaded to the User Card. Do you want to continue?",
    "The Program sounds will be loaded to the User Card. Do you want to continue?",
    "The Global settings of R5 will be loaded to the rO5\u2019s settings. Do you want to continue?",
    "The file was successfully loaded.",
    "Failure to load the file.",
    "Back",
    "Delete",
    "Popular program list is not downloaded yet.\nConnect network to get the latest chart.",
    "Programs saved on the library cards will be shared with all sessions and Pavilo app.",
    "Programs saved on the user cards will be stored in the current session.",
    "Product Page",
    "",
    "",
    "",
    "",
    "",
    "",  // 23..28
    "Fix",
    "",  // 30
    "POPULAR",
    "Pick a template to create a sound",
    "Pick a data type to import",
    "Pick a data type for export",
    "Please select a slot to write",
    "Please enter a file name.",                                          // 36: export without a name
    "The file could not be saved.",                                       // 37
    "The sound could not be written to this slot.",                       // 38
    "The sound was written, but the session backup could not be saved.",  // 39
    // 40: a user-bank library refused at start; the path of the kept file follows on a line of its own.
    ("The user-bank library could not be read, so the user banks start as built. Nothing was "
     "overwritten: the old library was kept in this file:"),
    "The file was loaded, but it could not be saved yet: iVelmorantix tries again at its next save.",  // 41
    "",
    "",
    "",
    "",
    "",
    "",  // 42..47
    "FX2 cannot have an effect selected when a Stereo Vocoder is selected for FX1.",
    "App information",
    "Menu",
    "More",
    "The audio output could not be opened. iVelmorantix keeps running without sound.",
};

// Entries must match kEnglish one for one and in order; the array size turns surplus entries into
// a compile error, but a missing one would shift later texts onto the wrong ids.
constexpr const char* kJapanese[VMXLocalizedMessage::kMessageCount] = {
    "設定",
    "テンポ設定",
    "ファイルメニュー",
    "新規パフォーマンスを作成",
    "サウンドデータを読み込む",
    "サウンドデータを書き出す",
    "ZARから読み込む",
    "ZARへ書き出す",
    "Velmorantixから読み込む",
    "iTunes経由で.fxbファイルを読み込んでください。",
    "iTunes経由でsyxファイルを読み込んでください。",
    "Performance、Patch、Wave sequenceのサウンドはUser Cardに、VELMORANTIXのGlobal設定は設定に読み込まれ"
    "ます。続けますか？",
    "CombinationのサウンドがUser Cardに読み込まれます。続けますか？",
    "ProgramのサウンドがUser Cardに読み込まれます。続けますか？",
    "R5のGlobal設定がrO5の設定に読み込まれます。続けますか？",
    "ファイルの読み込みが完了しました。",
    "読み込みに失敗しました。",
    "戻る",
    "削除",
    "人気プログラムのリストはまだダウンロードされていません。\n最新のチャートを取得するにはネットワークに接続"
    "してください。",
    "ライブラリカードに保存したプログラムは、すべてのセッションとPaviloアプリで共有されます。",
    "ユーザーカードに保存したプログラムは、現在のセッションに保存されます。",
    "製品ページ",
    "",
    "",
    "",
    "",
    "",
    "",  // 23..28
    "修正",
    "",  // 30
    "RANKING",
    "サウンドを作成するテンプレートを選んでください",
    "読み込むデータの種類を選んでください",
    "書き出すデータの種類を選んでください",
    "書き込むスロットを選んでください",
    "ファイル名を入力してください。",                                                  // 36
    "ファイルを保存できませんでした。",                                                // 37
    "このスロットには書き込めませんでした。",                                          // 38
    "サウンドは書き込まれましたが、セッションのバックアップを保存できませんでした。",  // 39
    // 40
    ("ユーザーバンクのライブラリを読み込めなかったため、ユーザーバンクは初期状態で始まります。"
     "何も上書きされていません。元のライブラリは次のファイルに残してあります:"),
    "ファイルは読み込まれましたが、まだ保存できていません。次に保存するときにもう一度保存を試みます。",  // 41
    "",
    "",
    "",
    "",
    "",
    "",  // 42..47
    "FX1 で Stereo Vocoderが使用されているため、FX2 は使用できません。",
    "アプリ情報",
    "メニュー",
    "その他",
    "オーディオ出力を開けませんでした。iVelmorantix は音を出さずに動作を続けます。",
};

}  // namespace

bool VMXLocalizedMessage::isJapanese(const std::vector<std::string>& languages) {
    // rfind from position 0 only tests the start, so this is a prefix test: "ja" and "ja-JP"
    // match, while "en" and an empty first entry do not; only the first language counts, so a list
    // with English first and Japanese second gives English.
    return !languages.empty() && languages.front().rfind("ja", 0) == 0;
}

// The preferred languages are queried anew on each call; nothing is cached.
bool VMXLocalizedMessage::isPreferredLanguageJapanese() {
    return isJapanese(vx::DeviceInfo::preferredLanguages());
}

std::string VMXLocalizedMessage::textFor(LocalizedMessageId id, bool japanese) {
    const int i = static_cast<int>(id);
    // The index is checked at both ends, so a negative or too-large id, for example -1 or 53,
    // gives an empty string instead of reading outside the tables.
    if (i < 0 || i >= kMessageCount) return {};
    // Unused ids return their empty entries, which look the same as the result for an out-of-range
    // id.
    return std::string(japanese ? kJapanese[i] : kEnglish[i]);
}

std::string VMXLocalizedMessage::getText(LocalizedMessageId id) {
    return textFor(id, isPreferredLanguageJapanese());
}

// Any int converts to the enum because its underlying type is int, so the range check in textFor
// is what guards this path.
std::string VMXLocalizedMessage::getText(int id) { return getText(static_cast<LocalizedMessageId>(id)); }
