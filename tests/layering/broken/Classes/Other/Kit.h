#include "Frame/UserInfo.h"
#include "City/CityInfoData.h"
