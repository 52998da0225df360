#pragma once
// What the player sees of the hero, frame by frame: the framing figures that --framing writes.
//
// Each sampled frame casts a grid of rays from the main camera through the hero's projected bounds;
// the rays that meet one of the hero's drawn parts make up its silhouette. Of those rays it counts the
// share that leaves the visible frame, the share under a shown HUD element (in the menu: under a menu
// element), the share that meets the chaser first, and the share that meets other scenery first
// (track, barriers, items: every opaque renderer the camera draws, but those touching the hero's box:
// a coin being taken, a bar the hero rolls under). It also notes whether the camera
// itself stands inside scenery. Boxes stand for the drawn parts (a cylinder as the box around it),
// and the world's bend is left out: near the hero it moves things by a few centimetres.
//
// The UI side, for the same frames: the drawn elements of the menu and the run as screen rectangles,
// grouped by the element directly under the page ("/Canvas/Menu" or "/Canvas/Play") they belong to,
// and every pair of such groups whose drawings overlap. Within a group, drawing over one another is
// the group's own design (a badge on a button, a panel's children); between groups it is a fault.
// Layers that cover most of the screen on purpose (the touch surface, full-screen effects) are not
// groups.
//
// One line of JSON per sampled frame (the run's frames, and the menu's); the file is written at the
// end of the launch.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class World;
}

/// The figures of one frame.
struct FramingFrame {
    double time = 0;           ///< game seconds
    std::string status;        ///< StatusGame's name
    std::string moment;        ///< menu; in a run the first that holds of: bonus (road), flight, over,
                               ///< start (its first 3 s), lane (change), roll, jump, stumble (the
                               ///< chaser close), run
    int rays = 0;              ///< rays that met the hero
    float outside = 0;         ///< share of them outside the visible frame
    float hud = 0;             ///< share under a shown HUD (menu) element
    float chaser = 0;          ///< share meeting the chaser first
    float scenery = 0;         ///< share meeting other scenery first
    bool cameraInside = false; ///< the camera's near plane stands inside scenery
    std::vector<std::string> uiOverlaps;  ///< "A|B" for each pair of overlapping UI groups
    std::vector<std::string> under;       ///< the HUD (menu) groups over the hero
    std::vector<std::string> coveredBy;   ///< the objects in front of the hero (the chaser's and the scenery's)
    float heroTop = 0, heroBottom = 0;    ///< the hero's projected bounds, as fractions of the height (0 top)
};

class FramingProbe {
public:
    /// Measures the frame the world has just drawn, for a window of that many pixels. Frames outside
    /// the main scene, frames where the hero is hidden or missing, and frames under an open dialog
    /// are left out.
    void Sample(engine::World& world, float screenWidth, float screenHeight);
    /// Writes every sampled frame as JSON lines; false with `error` set when the file fails.
    bool Write(const std::string& path, std::string& error) const;

    const std::vector<FramingFrame>& frames() const { return frames_; }

private:
    std::vector<FramingFrame> frames_;
    double playSince_ = -1;  // game time the current run began (-1: not in a run)
};
