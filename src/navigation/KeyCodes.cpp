#include "navigation/KeyCodes.h"

#include <Qt>
#include <array>
#include <utility>

namespace {

// Keys whose virtual-key number differs from their Qt value. Letters and digits
// share theirs (A is 65 in both), the function keys run on from F1 = 112.
constexpr std::array<std::pair<int, int>, 24> namedKeys = {{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},       {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},        {Qt::Key_Right, 39},     {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},    {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},
}};

constexpr int functionKeyBase = 112; // F1
constexpr int functionKeyCount = 24;

} // namespace

int keyCodeOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + functionKeyCount)
        return functionKeyBase + (qtKey - Qt::Key_F1);
    for (const auto& [key, code] : namedKeys)
        if (key == qtKey)
            return code;
    return 0;
}
