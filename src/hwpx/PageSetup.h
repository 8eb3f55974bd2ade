#pragma once

/// The page of a section, in points.
struct PageSetup {
    float width = 0;
    float height = 0;
    float leftMargin = 0;
    float bottomMargin = 0;
    float rightMargin = 0;
    float topMargin = 0;
    float header = 0;
    float footer = 0;
};
