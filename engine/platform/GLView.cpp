#include "engine/platform/GLView.h"

namespace eng {

GLView& GLView::shared() {
    static GLView* view = new GLView();  // lives for the process
    return *view;
}

}  // namespace eng
