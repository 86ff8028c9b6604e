#include "speech/Voice.h"
  #  include <espeak-ng/speak_lib.h>
#include <mecab.h>
