/*
 * Finds road squares by a linear search over a borrowed table and turns type and element codes
 * into display text from two fixed tables. A code without a row gives an empty text, so callers
 * can join the parts untested. The table pointer may be null, but a table that is passed must
 * outlive the object.
 */
#include "Map/BoardSquares.h"

namespace {
struct CityGrade {
    int type;
    const char* text;
};
const CityGrade kGrades[] = {
    {210, "（初级城）"}, {220, "（二级城）"}, {230, "（三级城）"}, {240, "（四级城）"}, {250, "（主城）"},
};

struct ElementLine {
    int element;
    const char* name;
    const char* effect;      // the city popup's
    const char* lineEffect;  // the plain text's (one percent sign is narrow there)
};
const ElementLine kElements[] = {
    {10, "金属性", "（钱庄出产+30％）", "（钱庄出产+30％）"},
    {20, "木属性", "（练兵经验+30％）", "（练兵经验+30%）"},
    {30, "水属性", "（建设费用-20％）", "（建设费用-20％）"},
    {40, "火属性", "（炼丹房经验+30％）", "（炼丹房经验+30％）"},
    {50, "土属性", "（30％概率矿场双份收成）", "（30％概率矿场双份收成）"},
};

const ElementLine* elementLine(int element) {
    for (const ElementLine& line : kElements)
        if (line.element == element) return &line;
    return nullptr;
}
}  // namespace

// A missing table gives the same -1 as an unknown position, so squareAt needs no test of its own.
int BoardSquares::posTransformIndex(int position) const {
    if (!squares_) return -1;
    for (std::size_t i = 0; i < squares_->count(); ++i) {
        const auto* square = squares_->at<eng::Dictionary>(i);
        if (square && square->intForKey("id") == position) return static_cast<int>(i);
    }
    return -1;
}

eng::Dictionary* BoardSquares::squareAt(int position) const {
    const int index = posTransformIndex(position);
    return index < 0 ? nullptr : squares_->at<eng::Dictionary>(static_cast<std::size_t>(index));
}

std::string BoardSquares::gradeText(int type) {
    for (const CityGrade& grade : kGrades)
        if (grade.type == type) return grade.text;
    return "";
}

// The blank comes with the grade, so a name without one gets no trailing space.
std::string BoardSquares::gradeSuffix(int type) {
    const std::string grade = gradeText(type);
    return grade.empty() ? grade : " " + grade;
}

std::string BoardSquares::elementText(int element) {
    const ElementLine* line = elementLine(element);
    return line ? line->name : "";
}

std::string BoardSquares::effectText(int element) {
    const ElementLine* line = elementLine(element);
    return line ? line->effect : "";
}

// Type 220 with element 20 gives the name, " （二级城）", then on a new line "木属性（练兵经验+30%）". An
// unknown element adds no second line.
std::string BoardSquares::popupText(const std::string& name, int type, int element) {
    std::string text = name + gradeSuffix(type);
    if (const ElementLine* line = elementLine(element)) text += std::string("\n") + line->name + line->lineEffect;
    return text;
}
