/*
 * Keeps the current screen size; a size with a zero or negative side is ignored, leaving the last
 * good one.
 */
#include "engine/platform/Screen.h"

namespace engine {

namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_width = width;
        g_height = height;
    }
}

}  // namespace engine
