// Texts of the plug-in's own widgets: bounded descriptor reads and item lists.
#pragma once
#include <XPWidgetDefs.h>
#include <string>
#include <vector>

// The widgets read their descriptor into a buffer of this size, so longer texts are cut.
inline constexpr int kWidgetTextSize = 4096;

// Copies at most kWidgetTextSize - 1 characters of the descriptor, always zero-terminated;
// answers the number copied.
int ReadDescriptor(XPWidgetID widget, char (&text)[kWidgetTextSize]);

// How many characters of a fixed-width font fit into width pixels; a font without width sets
// no limit.
int CharactersThatFit(int width, int char_width);

// Items each followed by ";": a final ";" makes no empty item, two in a row make one, and an
// empty text has none.
std::vector<std::string> SplitItemList(const char *text);
