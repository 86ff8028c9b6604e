#include "esperanto/Up.h"
#include "japanese/MixedRun.h"
#include <QString>
