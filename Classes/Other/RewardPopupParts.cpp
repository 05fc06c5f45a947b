/*
 * Builds reward popup contents in steps that meet in one array: addCells fills it from the gains,
 * and placeCells positions its entries and attaches them to the box layer. addText works apart
 * from the array, taking the cell count as a number so that the text and word picture suit the
 * same layout. Design points become screen points in one helper.
 */
#include "Other/RewardPopupParts.h"

#include "Other/BoxLayer.h"
#include "Other/GainBoxLayout.h"
#include "Other/ModalShape.h"
#include "Other/Layout.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using L = GainBoxLayout;

const char* const kGainWord = "InterfaceUI/ControlPic/GainWord.png";
const char* const kTextFont = "Arial";
const eng::Color3B kTextColour{110, 74, 33};

eng::Point at(const eng::Point& design) { return layout::designPoint(design.x, design.y); }
}  // namespace

void RewardPopupParts::addCells(eng::Array* cells, const std::vector<GainsApplier::Cell>& gained, bool popIn) {
    for (const GainsApplier::Cell& cell : gained) {
        BoxLayer* box = BoxLayer::create(cell.kind, cell.count, cell.id, true);
        // A gain without a cell is skipped, so the array may end up shorter than the gains.
        // placeCells counts the array, and the grid closes up without a hole.
        if (!box) continue;
        if (popIn) box->setScale(0);
        cells->addObject(box);
    }
}

void RewardPopupParts::placeCells(eng::Node* boxLayer, const eng::Array* cells, int title, bool hasText) {
    const int n = static_cast<int>(cells->count());
    for (int i = 0; i < n; ++i) {
        auto* cell = cells->at<eng::Node>(static_cast<std::size_t>(i));
        // A skipped entry still counts in n and keeps its index, so its grid place stays empty.
        if (!cell) continue;
        cell->setPosition(at(L::cellPoint(title, n, i, hasText)));
        boxLayer->addChild(cell);
    }
}

void RewardPopupParts::addText(eng::Node* boxLayer, const std::string& text, int title, int count, float titleY,
                               bool list) {
    if (text.empty()) return;
    const L::TextPlacement place = L::textPlacement(title, count, titleY, list);
    eng::LabelTTF* label = eng::LabelTTF::create(text, kTextFont, L::kTextFontSize, place.area,
                                                 eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kTextColour);
    label->setPosition(at(place.at));
    boxLayer->addChild(label);

    const L::WordPicture word = L::wordPicture(title, count);
    // When the layout has no word picture, no node is made. One that is present but not visible is
    // still added as a hidden child of the box layer.
    if (!word.present) return;
    eng::Sprite* picture = eng::Sprite::create(kGainWord);
    picture->setPosition(at(word.at));
    picture->setVisible(word.visible);
    boxLayer->addChild(picture);
}
