#include "Map/MainMapLayer.h"
#include "Map/BoardGeometry.h"
#include "Cards/CardScrollLayer.h"
