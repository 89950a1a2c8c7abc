#pragma once

#include <quillane/pdf/standard_font.h>

#include <optional>
#include <vector>

namespace quillane::pdf {

/// A position in points from the bottom-left corner of the page.
struct Point {
    double x = 0;
    double y = 0;
};

/// A rectangle in points: its bottom-left corner, then width and height.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// A page size in points.
struct PageSize {
    double width = 612;
    double height = 792;
};

inline constexpr PageSize us_letter { 612, 792 };
inline constexpr PageSize us_letter_landscape { 792, 612 };

/// A colour, either a grey level or red, green and blue, each from 0 (none) to 1 (full).
struct Colour {
    /// A grey from 0 (black) to 1 (white): "12 % grey", a dark grey, is `Colour::grey(0.12)`.
    static constexpr Colour grey(double level) { return { level, level, level, true }; }
    static constexpr Colour rgb(double red, double green, double blue) { return { red, green, blue, false }; }

    double red = 0;
    double green = 0;
    double blue = 0;
    bool is_grey = true;

    friend bool operator==(Colour const&, Colour const&) = default;
};

inline constexpr Colour black = Colour::grey(0);
inline constexpr Colour white = Colour::grey(1);

/// A dash pattern: lengths in points of dashes and gaps, alternately; empty for a solid line.
struct Dash {
    std::vector<double> lengths;
    double phase = 0;

    friend bool operator==(Dash const&, Dash const&) = default;
};

/// An affine map of the plane, as PDF writes it: x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double e = 0;
    double f = 0;

    static Transform translation(double dx, double dy) { return { 1, 0, 0, 1, dx, dy }; }
    /// A turn by `degrees` anticlockwise about `centre`.
    static Transform rotation(double degrees, Point centre = {});

    /// This map, then `next`.
    Transform then(Transform const& next) const;
    Point apply(Point point) const;
};

/// How text is drawn.
struct TextStyle {
    StandardFont font = StandardFont::Helvetica;
    double size = 12;
    Colour colour = black;
    double opacity = 1;
    /// Anticlockwise about the start of the baseline.
    double rotation_degrees = 0;
    Kerning kerning = Kerning::No;
};

/// How a line is stroked.
struct LineStyle {
    double width = 1;
    Colour colour = black;
    Dash dash;
    double opacity = 1;
};

/// How a rectangle is painted: filled, outlined, or both.
struct ShapeStyle {
    std::optional<Colour> fill;
    std::optional<Colour> stroke;
    double stroke_width = 1;
    Dash dash;
    double fill_opacity = 1;
    double stroke_opacity = 1;
    /// Anticlockwise about the rectangle's bottom-left corner.
    double rotation_degrees = 0;
};

}
