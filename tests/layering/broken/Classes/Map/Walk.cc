#include "App/AppDelegate.h"
#include "Map/HotelInn.h"
