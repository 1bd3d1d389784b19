#pragma once
// VANTOR_TEXT(context, text): a text the editor shows its user, written in Chinese here. The core
// never translates it; the editor does, in `context` (Qt's lupdate collects these marks, so a new
// text cannot miss its translation).
#define VANTOR_TEXT(context, text) text
