/*
 * English text is the report's own summary, while Japanese text is assembled here: a success
 * sentence for a complete import; otherwise a count of imported out of imported plus refused,
 * preceded by a failure sentence when nothing was imported, then optional notes on refused
 * messages, skipped trailing bytes and a read limit.
 */
#include "app/SysExImportReportText.h"

#include "engine/shell/SysExImportReport.h"

namespace vx {

std::string sysExImportReportText(const SysExImportReport& report, bool japanese) {
    if (!japanese) return report.Summary();
    if (report.complete()) return "ファイルの読み込みに成功しました。";
    const int total = report.imported + report.refused;
    std::string text = report.imported == 0 ? "ファイルの読み込みに失敗しました。" : "";
    text += std::to_string(total) + " 件中 " + std::to_string(report.imported) +
            " 件のメッセージを読み込みました";
    if (report.refused > 0) text += "（" + std::to_string(report.refused) + " 件は受け付けられませんでした）";
    text += "。";
    if (report.unrecognisedBytes > 0)
        text += "最後に認識したメッセージの後の " + std::to_string(report.unrecognisedBytes) +
                " バイトは読み飛ばしました。";
    if (report.cutAtReadLimit)
        text += "ファイルの最初の " + std::to_string(report.bytesRead) + " バイトだけを読み込みました。";
    return text;
}

}  // namespace vx
