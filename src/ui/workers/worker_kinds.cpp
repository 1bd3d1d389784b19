/*
 * Fills a ProgressKind with the texts of one kind of operation. flag, resultStillApplies and
 * staleMessage keep their defaults for the caller to set. The step texts capture nothing, so they
 * can run on the worker thread after this function has returned.
 */
#include "ui/workers/worker_kinds.h"

namespace vantor::ui {

namespace {

// prefix + i + middle + n + suffix
QString countText(const char* prefix, int i, const char* middle, int n, const char* suffix) {
    // fromUtf8 needs the narrow literals passed in to be UTF-8 bytes.
    return QString::fromUtf8(prefix) + QString::number(i) + QString::fromUtf8(middle) +
           QString::number(n) + QString::fromUtf8(suffix);
}

}  // namespace

ProgressKind progressKindOf(WorkerKind kind) {
    ProgressKind k;
    switch (kind) {
        case WorkerKind::kExtract:
            k.busyMessage = QStringLiteral("上一个提取操作进行中。");
            k.title = QStringLiteral("提取中");
            // Step 3 of 12 reads "正在提取第3个,总12个".
            k.stepText = [](int i, int n) { return countText("正在提取第", i, "个,总", n, "个"); };
            break;
        case WorkerKind::kConvert:
            k.busyMessage = QStringLiteral("上一个转换操作进行中。");
            k.title = QStringLiteral("转换中");
            k.stepText = [](int i, int n) {
                return countText("正在处理第", i, "个调色方案,总", n, "个");
            };
            break;
        case WorkerKind::kExpand:
            k.busyMessage = QStringLiteral("上一个扩充/裁切操作进行中。");
            k.title = QStringLiteral("处理中");
            k.stepText = [](int i, int n) { return countText("正在处理第", i, "帧,总", n, "帧"); };
            break;
        case WorkerKind::kTrim:
            // Same words as for kExpand: the two share a flag, so a trim may be refused because an
            // expansion runs.
            k.busyMessage = QStringLiteral("上一个扩充/裁切操作进行中。");
            k.title = QStringLiteral("修整中");
            k.stepText = [](int i, int n) { return countText("正在修整第", i, "帧,总", n, "帧"); };
            break;
        case WorkerKind::kMerge:
            // No busy message, since without a flag startProgressWorker does not refuse.
            k.title = QStringLiteral("拼合中");
            k.stepText = [](int i, int n) { return countText("正在拼合第", i, "帧,总", n, "帧"); };
            break;
    }
    return k;
}

}  // namespace vantor::ui
