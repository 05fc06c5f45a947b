#pragma once
// What a list screen hears from its scroll view: every move of the content, every zoom, and
// the end of each drag-and-glide (paged screens snap to a page there).
class MyScrollView;

class MyScrollViewDelegate {
public:
    virtual ~MyScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(MyScrollView* view) = 0;
    virtual void scrollViewDidZoom(MyScrollView* view) = 0;
    virtual void scrollViewMoveOver(MyScrollView* view) = 0;
};
