#pragma once

#include "platform/TextBox.h"
#include "platform/qt/QtTextBox.h"
