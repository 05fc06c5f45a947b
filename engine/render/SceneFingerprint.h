#pragma once
// A 64-bit digest of everything the software renderer reads from a node tree: what it visits
// (visibility, transforms, child order, clipping) and, for each kind it paints, the state that
// picks its pixels (pictures and frames, texts and fonts, colours and opacities, percentages,
// render-texture contents). Two trees with the same digest paint the same picture, as long as
// the picture files on disk stay as they are, so a window can skip painting a frame in which
// nothing changed. Computing it walks the tree once without touching a pixel.
#include <cstdint>

namespace eng {

class Node;

class SceneFingerprint {
public:
    // The digest of the tree under root as the renderer would paint it (root's own transform
    // included); a fixed value for null.
    static std::uint64_t of(Node* root);
};

}  // namespace eng
