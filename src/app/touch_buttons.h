#pragma once
// The touch screen's buttons of the web page, made from the command table.
#include <string>

namespace tessoly {

// A script that sets window.TessolyTouchButtons to the buttons, in the table's order: each one
// [label, key string as bytes, title]. The page's build writes it beside the page.
std::string touchButtonsScript();

}  // namespace tessoly
