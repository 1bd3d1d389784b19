/*
 * Turns the outcome of an extraction into the text shown to the person. The two message builders
 * put in the paths and ask failureReason about each failed file they name, and failureReason
 * leaves write problems to writeReason. No state is kept between calls, and an outcome without an
 * error gives an empty reason.
 */
#include "ui/commands/extraction_report.h"

#include <QCoreApplication>

#include "ui/widgets/text_helpers.h"

namespace {
// The texts of this file, translated in the context "ExtractionReport".
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ExtractionReport)
};
}  // namespace

namespace vantor::ui {

namespace {

// So many failures are listed by name; the rest are counted.
constexpr std::size_t kListedFailures = 8;

QString native(const std::string& text) {
    return QString::fromStdString(text);
}

QString writeReason(const vantor::WriteOutcome& outcome) {
    const QString where = native(outcome.where);
    // Stays empty for error number 0, so the messages that end in it simply end earlier.
    const QString system = outcome.error == 0
                               ? QString()
                               : Tr::tr("（%1）").arg(systemErrorText(outcome.error));
    switch (outcome.problem) {
        case vantor::WriteProblem::kNone:
            return {};
        case vantor::WriteProblem::kOutputFolder:
            return Tr::tr("输出文件夹无法打开或创建%1").arg(system);
        case vantor::WriteProblem::kLinkInTree:
            return Tr::tr("路径上有符号链接：%1").arg(where);
        case vantor::WriteProblem::kNotAFolder:
            return Tr::tr("有文件挡住了文件夹：%1").arg(where);
        case vantor::WriteProblem::kNotAFile:
            return Tr::tr("目标位置不是普通文件：%1").arg(where);
        case vantor::WriteProblem::kNameTooLong:
            return Tr::tr("文件名太长：%1").arg(where);
        case vantor::WriteProblem::kFailed:
            break;
    }
    // Both values go into one arg() call, so a path that itself contains "%2" is not taken for a
    // placeholder.
    return Tr::tr("无法写入%1%2").arg(where, system);
}

}  // namespace

QString failureReason(const vantor::ExtractionResult& why) {
    switch (why.reason) {
        case vantor::SkipReason::kNone:
            return {};
        case vantor::SkipReason::kInvalidIndex:
            return Tr::tr("没有这一项");
        case vantor::SkipReason::kNotApplicable:
            // runExtractionSteps counts this reason as passed and does not list it, so an "extract
            // all" does not show this text.
            return Tr::tr("不是索引色帧");
        case vantor::SkipReason::kNoData:
            return Tr::tr("数据无法解码");
        case vantor::SkipReason::kPaletteOutOfRange:
            return Tr::tr("没有这个颜色方案");
        case vantor::SkipReason::kNoImg:
            return Tr::tr("IMG无法读取");
        case vantor::SkipReason::kEntryCut:
            return Tr::tr("IMG数据不完整，超出了NPK文件末尾");
        case vantor::SkipReason::kWrite:
            return writeReason(why.write);
    }
    return {};
}

QString singleExtractionText(const std::string& path, const vantor::ExtractionResult& result) {
    if (result) return Tr::tr("已保存为%1。").arg(native(path));
    return Tr::tr("提取失败喵：%1\n%2").arg(native(path), failureReason(result));
}

QString manyExtractionText(const std::string& folder, std::uint32_t written,
                           const std::vector<FailedFile>& failed, bool cancelled) {
    const QString where = native(folder);
    QString text;
    // Tested first, so a run stopped before its first file says it was cancelled and not that
    // there was nothing to extract.
    if (cancelled)
        text = Tr::tr("提取已取消喵，已写出%n个文件到文件夹%1里了。", nullptr, static_cast<int>(written)).arg(where);
    else if (failed.empty() && written == 0)
        return Tr::tr("没有可以提取的文件喵，什么也没有写出。");
    else if (failed.empty())
        return Tr::tr("已保存到文件夹%1里了。").arg(where);
    else
        text = Tr::tr("已写出%n个文件到文件夹%1里。", nullptr, static_cast<int>(written)).arg(where);
    if (failed.empty()) return text;
    text += Tr::tr("\n%n个文件提取失败喵：", nullptr, static_cast<int>(failed.size()));
    // With 10 failures the line above says 10, the first 8 follow with path and reason, and a line
    // of dots stands for the other 2.
    for (std::size_t i = 0; i < failed.size() && i < kListedFailures; ++i)
        text += u'\n' + Tr::tr("%1：%2").arg(native(failed[i].path), failureReason(failed[i].why));
    if (failed.size() > kListedFailures) text += Tr::tr("\n……");
    return text;
}

}  // namespace vantor::ui
