#include "Frame/Globals.h"
