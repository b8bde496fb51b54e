// Reading a widget's descriptor and drawing one line of text in the basic font.
#pragma once
#include <XPWidgetDefs.h>

#include <string>

namespace xpsim::widgets {

// The live widget's own text, valid until the descriptor changes; empty for a stale id.
const std::string &descriptorOf(XPWidgetID w);
void drawText(float colour[3], int x, int y, const std::string &text);
int textWidth(const std::string &text);

}  // namespace xpsim::widgets
