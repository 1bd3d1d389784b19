#pragma once
// The texts the window, the dialogs and the tools show for numbers, points, sizes, colours and
// format codes, and the reading of numbers typed into edits.

#include <cstdint>
#include <string_view>

#include <QString>
#include <QStringView>

#include "containers/img_file.h"
#include "pixels/argb.h"

namespace vantor::ui {

// n in decimal, with a minus sign when negative.
QString intText(std::int64_t n);
// "(x，y)": the full-width comma keeps the point in one field of a list row.
QString pointText(std::int64_t x, std::int64_t y);
// "w×h".
QString sizeText(std::int64_t w, std::int64_t h);
// Red, green, blue, alpha as eight upper-case hex digits.
QString colorText(Argb colour);
// The name of a frame or texture format code; code 14 is "索引颜色" outside version 2, unknown
// codes are "暂未定义".
QString formatName(std::uint32_t code, std::uint32_t version);

// A text the core marks for the user (VANTOR_TEXT), in the user's language: translated in
// `context`, the Chinese source when there is no translation.
QString coreText(const char* context, std::string_view text);

// A number typed into an edit: leading blanks and one sign accepted, reading stops at the first
// non-digit, text without digits reads as 0; values beyond the int range are clamped.
int readInt(QStringView text);

// Why an IMG with `defect` cannot be edited, as the refusal says it; empty for kNone.
QString damagedImgText(vantor::ImgDefect defect);

// An archive entry name (GBK bytes) for display.
QString entryDisplayName(std::string_view gbkName);
// The text after the last '\' or '/'; the whole text when it has neither.
QString fileNamePart(const QString& path);

// The system's words for an error number (errno), e.g. "Permission denied".
QString systemErrorText(int error);
// The same on a line of its own (a line break first); empty for 0, no known reason.
QString systemReasonLine(int error);

}  // namespace vantor::ui
