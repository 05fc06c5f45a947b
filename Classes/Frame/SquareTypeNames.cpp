/*
 * Maps the codes of board squares to display names through a constant table searched from the top.
 */
#include "Frame/SquareTypeNames.h"

namespace {
struct SquareName {
    int type;
    const char* name;
};

// Kinds 30, 33 and 36 share one name, so a name does not lead back to a single kind.
const SquareName kSquareNames[] = {
    {10, "村庄"},
    {20, "野地"},
    {30, "福地"},
    {33, "福地"},
    {36, "福地"},
    {40, "界碑"},
    {50, "仙人洞"},
    {60, "客栈"},
    {70, "游商馆"},
    {80, "福临轩"},
    {100, "神秘商店"},
    {110, "矿山"},
    {120, "森林"},
    {130, "湖泊"},
    {140, "火山"},
    {150, "泥沼"},
    {160, "女娲庙"},
    {170, "庙宇"},
    {180, "太一府"},
    {190, "迷仙洞"},
    {200, "鹿台"},
    {210, "初级城"},
    {220, "二级城"},
    {230, "三级城"},
    {240, "四级城"},
    {250, "主城"},
};
}  // namespace

// Kind 90, for example, has no row and gives null, so callers must check the result.
eng::String* typeTransformName(int squareType) {
    for (const SquareName& row : kSquareNames)
        if (row.type == squareType) return eng::String::create(row.name);
    return nullptr;
}
