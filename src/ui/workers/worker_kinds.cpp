/*
 * Fills in what the progress protocol shows for each kind of operation. The title and busy message
 * are translated when progressKindOf is called, the step text anew at each step.
 * ProgressContext::step calls stepText on the worker thread, so these lambdas capture nothing and
 * touch no widget.
 */
#include "ui/workers/worker_kinds.h"

#include <QCoreApplication>

namespace {
// The texts of this file, translated in the context "WorkerKinds".
struct Tr {
    // The context must stay equal to the one in the QT_TRANSLATE_NOOP marks below, or the step
    // texts would not find their translations.
    Q_DECLARE_TR_FUNCTIONS(WorkerKinds)
};
}  // namespace

namespace vantor::ui {

namespace {

// `text` (with %1 for step i and %2 for the count n), translated.
QString countText(const char* text, int i, int n) {
    // Each arg() fills the lowest-numbered marker left, so i goes to %1 and n to %2 even where a
    // translation swaps them.
    return Tr::tr(text).arg(i).arg(n);
}

}  // namespace

ProgressKind progressKindOf(WorkerKind kind) {
    ProgressKind k;
    switch (kind) {
        case WorkerKind::kExtract:
            k.busyMessage = Tr::tr("上一个提取操作进行中。");
            k.title = Tr::tr("提取中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在提取第%1个,总%2个"), i, n);
            };
            break;
        case WorkerKind::kConvert:
            k.busyMessage = Tr::tr("上一个转换操作进行中。");
            k.title = Tr::tr("转换中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在处理第%1个调色方案,总%2个"),
                                 i, n);
            };
            break;
        case WorkerKind::kExpand:
            k.busyMessage = Tr::tr("上一个扩充/裁切操作进行中。");
            k.title = Tr::tr("处理中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在处理第%1帧,总%2帧"), i, n);
            };
            break;
        case WorkerKind::kTrim:
            // Same words as for kExpand: the two share a flag, so either may be the one still
            // running.
            k.busyMessage = Tr::tr("上一个扩充/裁切操作进行中。");
            k.title = Tr::tr("修整中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在修整第%1帧,总%2帧"), i, n);
            };
            break;
        // No busy message, since a merge has no flag and is therefore not refused.
        case WorkerKind::kMerge:
            k.title = Tr::tr("拼合中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在拼合第%1帧,总%2帧"), i, n);
            };
            break;
        case WorkerKind::kIndex:
            k.busyMessage = Tr::tr("上一个索引操作进行中。");
            k.title = Tr::tr("建立图片索引中");
            k.stepText = [](int i, int n) {
                return countText(QT_TRANSLATE_NOOP("WorkerKinds", "正在读取第%1个NPK,总%2个"), i,
                                 n);
            };
            break;
    }
    return k;
}

}  // namespace vantor::ui
