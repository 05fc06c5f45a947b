#include "App/AppDelegate.h"
