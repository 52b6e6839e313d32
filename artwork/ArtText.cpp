#include "ArtText.h"

namespace vekss::artwork {

// Placeholder until the text renderer is wired in.
int drawArtText(ArtCanvas&, const std::string&, double, double, int, Colour, bool, int) {
    return 0;
}

void measureArtText(const std::string& text, int pixelHeight, int& width, int& height, int) {
    width = static_cast<int>(text.size()) * pixelHeight / 3;
    height = pixelHeight;
}

} // namespace vekss::artwork
