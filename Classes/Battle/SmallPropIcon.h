#pragma once
// The small icon of a used treasure, with which the duel screen marks cards and hero heads.
#include "engine/core/Layer.h"

class SmallPropIcon : public eng::Layer {
public:
    static SmallPropIcon* create(int propId);
    bool init(int propId);
    const char* describe() const override { return "SmallPropIcon"; }

    virtual int getPropId() const { return propId_; }
    virtual void setPropId(int id) { propId_ = id; }
    virtual bool getIsForever() const { return isForever_; }
    virtual void setIsForever(bool forever) { isForever_ = forever; }
    virtual int getUseTime() const { return useTime_; }
    virtual void setUseTime(int times) { useTime_ = times; }
    virtual int getPropType() const { return propType_; }
    virtual void setPropType(int type) { propType_ = type; }

private:
    int propId_ = 0;
    bool isForever_ = false;
    int useTime_ = 1;
    int propType_ = 0;
};
