#pragma once
// Particle systems and trails advance once a frame (RenderModule.cpp). The
// render module keeps the ones that have been switched on in a list of its
// own, so a frame walks them alone, not every object of the world.
namespace eng {

class Component;
class World;

namespace render_detail {

// From OnEnable: puts `c` on its world's list (once, however often it is
// switched on); a component that goes leaves the list by itself.
void ListAnimatedRenderer(World& world, Component& c);

}  // namespace render_detail
}  // namespace eng
