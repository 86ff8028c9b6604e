#include "sources/qt/FileWindow.h"
#include "navigation/ArrowKeys.h"
