#pragma once

#include <quillane/pdf/graphics.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillane::pdf {

class Document;

/// A picture added to a document, to be drawn on any of its pages.
struct ImageId {
    std::size_t index = 0;
};

/// One page of a document; drawing on it adds to its content in order, later marks over earlier ones.
/// Values that are not finite numbers are drawn as 0.
class Page {
public:
    Page(Page const&) = delete;
    Page& operator=(Page const&) = delete;

    PageSize size() const { return m_size; }

    /// Draws UTF-8 text with its baseline starting at `start`, characters the font cannot encode
    /// printed as "?"; answers the width drawn, in points along the baseline.
    ///
    /// Example: `double width = page.draw_text("INT. HOUSE - DAY", { 108, 710.4 }, { StandardFont::Courier });`
    double draw_text(std::string_view utf8, Point start, TextStyle const& style = {});

    void draw_line(Point from, Point to, LineStyle const& style = {});

    /// Fills and/or outlines a rectangle; a style with neither draws nothing.
    ///
    /// Example: `page.draw_rectangle({ 100, 100, 200, 50 }, { .fill = white, .stroke = Colour::grey(0.45), .fill_opacity = 0.55 });`
    void draw_rectangle(Rectangle const& rectangle, ShapeStyle const& style);

    /// Draws a picture of the page's document stretched over a rectangle.
    void draw_image(ImageId image, Rectangle const& where);

    /// Applies a transform to everything drawn until the matching `pop_transform`; transforms nest.
    void push_transform(Transform const& transform);

    /// Ends the latest `push_transform`; does nothing when none is open.
    void pop_transform();

private:
    friend class Document;

    // What the content stream has set so far, so that each setting is written only when it changes.
    struct GraphicsState {
        Colour fill = black;
        Colour stroke = black;
        double line_width = 1;
        Dash dash;
        std::size_t opacity = 0; // index into m_opacities; 0 is the default, fully opaque
        int font = -1;
        double font_size = 0;
    };

    Page(Document const& document, PageSize size);

    void set_fill(Colour const& colour);
    void set_stroke(Colour const& colour, double width, Dash const& dash);
    void set_opacity(double fill, double stroke);
    void set_font(StandardFont font, double size);

    Document const& m_document;
    PageSize m_size;
    std::string m_content;
    GraphicsState m_state;
    std::vector<GraphicsState> m_saved;
    std::array<bool, standard_font_count> m_fonts {};
    std::vector<std::array<double, 2>> m_opacities { { 1, 1 } };
    std::vector<std::size_t> m_images;
};

}
