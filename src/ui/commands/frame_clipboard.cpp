/*
 * Writes and reads the frame parameters that travel beside a copied picture. They are stored as a
 * compact JSON object under the editor's own type, and reading treats that object as foreign
 * input: one missing or unfit field rejects the whole set.
 */
#include "ui/commands/frame_clipboard.h"

#include <limits>

#include <QJsonDocument>
#include <QJsonObject>

namespace vantor::ui {

std::unique_ptr<QMimeData> frameMimeData(const QImage& image, const vantor::FrameInfo& frame) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    // The sizes are widened to 64 bits because an unsigned 32-bit value such as 4294967295 does
    // not fit a signed 32-bit one.
    const QJsonObject fields{
        {QStringLiteral("baseX"), frame.baseX},
        {QStringLiteral("baseY"), frame.baseY},
        {QStringLiteral("frameWidth"), static_cast<qint64>(frame.frameWidth)},
        {QStringLiteral("frameHeight"), static_cast<qint64>(frame.frameHeight)}};
    data->setData(QString::fromLatin1(kFrameMimeType),
                  QJsonDocument(fields).toJson(QJsonDocument::Compact));
    return data;
}

bool frameParametersOf(const QMimeData& data, vantor::FrameInfo& frame) {
    const QString type = QString::fromLatin1(kFrameMimeType);
    if (!data.hasFormat(type)) return false;
    // Text that is not valid JSON gives an empty object here, so the first read below fails.
    const QJsonObject fields = QJsonDocument::fromJson(data.data(type)).object();
    // Whole numbers in the fields' ranges only: another program may have put anything here.
    const auto read = [&fields](const char* key, qint64 low, qint64 high, qint64& out) {
        const QJsonValue v = fields.value(QLatin1String(key));
        // A missing key gives an undefined value, which is not a number and is refused here as
        // well.
        if (!v.isDouble()) return false;
        const double d = v.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d)) || d < static_cast<double>(low) ||
            d > static_cast<double>(high))
            return false;
        out = static_cast<qint64>(d);
        return true;
    };
    constexpr qint64 kIntLow = std::numeric_limits<std::int32_t>::min();
    constexpr qint64 kIntHigh = std::numeric_limits<std::int32_t>::max();
    constexpr qint64 kSizeHigh = std::numeric_limits<std::uint32_t>::max();
    // All four values are read into locals first, so a bad last field cannot leave the frame half
    // changed.
    qint64 x = 0, y = 0, w = 0, h = 0;
    if (!read("baseX", kIntLow, kIntHigh, x) || !read("baseY", kIntLow, kIntHigh, y) ||
        !read("frameWidth", 0, kSizeHigh, w) || !read("frameHeight", 0, kSizeHigh, h))
        return false;
    frame.baseX = static_cast<std::int32_t>(x);
    frame.baseY = static_cast<std::int32_t>(y);
    frame.frameWidth = static_cast<std::uint32_t>(w);
    frame.frameHeight = static_cast<std::uint32_t>(h);
    return true;
}

}  // namespace vantor::ui
