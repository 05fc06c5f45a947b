#pragma once
// Draws nodes into pixels without a GPU, as the engine would draw them on the phone. A node is
// drawn as the root of the picture: its own transform applies, its parents' do not, and the
// picture's lower-left corner is (0, 0) of the node's parent space (so a scene fills a picture
// of the window size, and a render texture shows the region from (0, 0) to its size).
//
// Render textures draw through this renderer once it is installed; linking it installs it.
#include "engine/base/Geometry.h"
#include "engine/render/RgbaImage.h"

namespace eng {

class Node;
class RenderTexture;

class SoftwareRenderer {
public:
    static RgbaImage render(Node* node, int width, int height, const Color4B& background = Color4B(0, 0, 0, 255));
    // The same, in the renderer's own pixel format (premultiplied ARGB32), for a viewer that
    // shows it as it is; empty when the size is not positive.
    static Picture renderPicture(Node* node, int width, int height, const Color4B& background = Color4B(0, 0, 0, 255));
    // Paints the node over the background into a picture the caller keeps (a viewer's frame,
    // painted again and again without making a new one each time).
    static void repaint(const Picture& canvas, Node* node, const Color4B& background = Color4B(0, 0, 0, 255));
    // The running scene at the window size, over black (an empty black picture without a scene).
    static RgbaImage renderRunningScene();
    // The same in the renderer's own format (a screenshot converts it row by row).
    static Picture renderRunningScenePicture();
    // Paints the node over what the render texture already holds (its hook).
    static void renderInto(RenderTexture& target, Node* node);
    // Plugs renderInto into the render textures' hook.
    static void install();

private:
    static void paintOnto(const Picture& canvas, Node* node);
};

}  // namespace eng
