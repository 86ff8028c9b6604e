#include "app/qt/Window.h"
#include "character/qt/DeviceSink.h"
#include "sources/qt/FileWindow.h"
