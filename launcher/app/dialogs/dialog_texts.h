#pragma once
// The dialogs' wording comes from the launcher's UI text catalogue (translated).
#include "window/ui_text.h"

namespace sov::launcher {
namespace dialog_text = ui_text;
}
