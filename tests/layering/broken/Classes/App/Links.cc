#include "Map/MainMapLayer.h"
#include "City/CityInfoData.h"
