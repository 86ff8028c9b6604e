#include "reading/Fine.h"
#include "esperanto/EsperantoReader.h"
#include "support/Fakes.h"
