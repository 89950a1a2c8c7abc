/*
 * Turns drawing calls into the operators of a PDF content stream, appended to m_content. m_state
 * mirrors the graphics state a reader will have at that point of the stream, so a setter writes an
 * operator only when its value differs. The drawing methods go through those setters first and
 * then write their shape, text or image. Along the way the page gathers the fonts, opacity pairs
 * and images it refers to by name. Anything that writes q or Q must keep m_state in step with it.
 */
#include <quillane/pdf/document.h>
#include <quillane/pdf/page.h>
#include <quillane/pdf/text_encoding.h>

#include "pdf/pdf_syntax.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

namespace quillane::pdf {

namespace {

using detail::append_number;

// Matrix coefficients get more places than positions: an angle off by a thousandth drifts visibly
// across a page.
constexpr int coefficient_places = 5;

// The finite test comes first because std::clamp would pass a NaN through. Values that are not
// finite become 1, which is fully opaque or full intensity.
double clamp_unit(double value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1.0;
}

// Opacities are compared as written, so that 0.25 and 0.2500001 share one graphics state.
double written_opacity(double value)
{
    // Three places match what append_number writes by default.
    return std::round(clamp_unit(value) * 1000.0) / 1000.0;
}

void append_numbers(std::string& out, std::initializer_list<double> values)
{
    for (double const value : values) {
        append_number(out, value);
        out += ' ';
    }
}

void append_matrix(std::string& out, Transform const& m)
{
    // The operands of cm and Tm go in the order a b c d e f. The trailing space lets the caller
    // append the operator directly.
    for (double const value : { m.a, m.b, m.c, m.d }) {
        append_number(out, value, coefficient_places);
        out += ' ';
    }
    append_numbers(out, { m.e, m.f });
}

void append_colour(std::string& out, Colour const& colour, bool stroke)
{
    if (colour.is_grey) {
        append_numbers(out, { clamp_unit(colour.red) });
        out += stroke ? "G\n" : "g\n";
    } else {
        append_numbers(out, { clamp_unit(colour.red), clamp_unit(colour.green), clamp_unit(colour.blue) });
        out += stroke ? "RG\n" : "rg\n";
    }
}

// Brings a colour to the form it is written in, so that comparing it with m_state tells whether
// the output would change. Only red is written for a grey, so green and blue are overwritten with
// it.
Colour clean(Colour colour)
{
    colour.red = clamp_unit(colour.red);
    colour.green = clamp_unit(colour.green);
    colour.blue = clamp_unit(colour.blue);
    if (colour.is_grey)
        colour.green = colour.blue = colour.red;
    return colour;
}

}

Page::Page(Document const& document, PageSize size)
    : m_document(document)
    , m_size(size)
{
}

void Page::set_fill(Colour const& colour)
{
    Colour const wanted = clean(colour);
    if (wanted == m_state.fill)
        return;
    append_colour(m_content, wanted, false);
    m_state.fill = wanted;
}

void Page::set_stroke(Colour const& colour, double width, Dash const& dash)
{
    Colour const wanted = clean(colour);
    if (!(wanted == m_state.stroke)) {
        append_colour(m_content, wanted, true);
        m_state.stroke = wanted;
    }
    // The NaN test is needed because NaN never equals the stored width, so w would be written on
    // each call.
    width = std::isfinite(width) ? std::max(width, 0.0) : 1.0;
    if (width != m_state.line_width) {
        append_numbers(m_content, { width });
        m_content += "w\n";
        m_state.line_width = width;
    }
    if (!(dash == m_state.dash)) {
        m_content += '[';
        for (std::size_t i = 0; i < dash.lengths.size(); ++i) {
            if (i)
                m_content += ' ';
            append_number(m_content, std::max(dash.lengths[i], 0.0));
        }
        m_content += "] ";
        append_numbers(m_content, { dash.phase });
        m_content += "d\n";
        m_state.dash = dash;
    }
}

void Page::set_opacity(double fill, double stroke)
{
    std::array<double, 2> const wanted { written_opacity(fill), written_opacity(stroke) };
    auto found = std::find(m_opacities.begin(), m_opacities.end(), wanted);
    // Taken before push_back, which may invalidate found. When the pair is new, the index equals
    // the old size, which is the slot push_back fills.
    std::size_t const index = std::size_t(found - m_opacities.begin());
    if (found == m_opacities.end())
        m_opacities.push_back(wanted);
    if (index == m_state.opacity)
        return;
    m_content += "/GS" + std::to_string(index) + " gs\n";
    m_state.opacity = index;
}

void Page::set_font(StandardFont font, double size)
{
    int const index = static_cast<int>(font);
    // Marked before the early return, so that a font which is already current still counts as used
    // on this page.
    m_fonts[std::size_t(index)] = true;
    if (index == m_state.font && size == m_state.font_size)
        return;
    // Font names count from one: index 0 is written as /F1.
    m_content += "/F" + std::to_string(index + 1) + ' ';
    append_numbers(m_content, { size });
    m_content += "Tf\n";
    m_state.font = index;
    m_state.font_size = size;
}

// Draws one run of text with its baseline starting at start and returns its advance in the units
// of the font size, kerning included. Text that encodes to nothing returns 0 and leaves the stream
// and state untouched.
double Page::draw_text(std::string_view utf8, Point start, TextStyle const& style)
{
    std::string const bytes = encode_text(style.font, utf8);
    double const size = std::isfinite(style.size) ? std::max(style.size, 0.0) : 0.0;
    if (bytes.empty())
        return 0;
    // The current stroke opacity is passed back in, so only the fill half of the pair changes.
    set_opacity(style.opacity, m_opacities[m_state.opacity][1]);
    set_fill(style.colour);
    // The font is set ahead of BT. Text state outlasts a text object, so m_state.font still holds
    // after ET.
    set_font(style.font, size);

    m_content += "BT\n";
    // BT resets the text matrix, so Td here gives an absolute position rather than a step from
    // earlier text.
    if (style.rotation_degrees == 0 || !std::isfinite(style.rotation_degrees)) {
        append_numbers(m_content, { start.x, start.y });
        m_content += "Td\n";
    } else {
        Transform matrix = Transform::rotation(style.rotation_degrees);
        matrix.e = start.x;
        matrix.f = start.y;
        append_matrix(m_content, matrix);
        m_content += "Tm\n";
    }
    std::int64_t thousandths = 0;
    if (style.kerning == Kerning::No) {
        for (char const byte : bytes)
            thousandths += glyph_width(style.font, static_cast<std::uint8_t>(byte));
        detail::append_literal_string(m_content, bytes);
        m_content += " Tj\n";
    } else {
        // Kerned text is a TJ array: runs of bytes, with each kerning amount, negated, between them.
        m_content += '[';
        std::size_t run_start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            auto const code = static_cast<std::uint8_t>(bytes[i]);
            thousandths += glyph_width(style.font, code);
            // TJ subtracts its numbers, hence the negation. With widths of 667 for both A and V
            // and a kern of -70, the array is [(A) 70 (V)] and the sum is 1264, or 12.64 at size
            // 10.
            int const kern = i + 1 < bytes.size() ? kerning(style.font, code, static_cast<std::uint8_t>(bytes[i + 1])) : 0;
            // A run goes on while there is no kern, but the last byte always closes it; otherwise
            // the tail of the text would be lost.
            if (kern == 0 && i + 1 < bytes.size())
                continue;
            detail::append_literal_string(m_content, std::string_view(bytes).substr(run_start, i + 1 - run_start));
            if (kern != 0) {
                m_content += ' ' + std::to_string(-kern) + ' ';
                thousandths += kern;
            }
            run_start = i + 1;
        }
        m_content += "] TJ\n";
    }
    m_content += "ET\n";
    return double(thousandths) * size / 1000.0;
}

void Page::draw_line(Point from, Point to, LineStyle const& style)
{
    set_opacity(m_opacities[m_state.opacity][0], style.opacity);
    set_stroke(style.colour, style.width, style.dash);
    append_numbers(m_content, { from.x, from.y });
    m_content += "m ";
    append_numbers(m_content, { to.x, to.y });
    m_content += "l S\n";
}

void Page::draw_rectangle(Rectangle const& rectangle, ShapeStyle const& style)
{
    if (!style.fill && !style.stroke)
        return;
    // A half that is not painted keeps its current opacity, which avoids a needless switch of
    // graphics state.
    set_opacity(style.fill ? style.fill_opacity : m_opacities[m_state.opacity][0],
        style.stroke ? style.stroke_opacity : m_opacities[m_state.opacity][1]);
    if (style.fill)
        set_fill(*style.fill);
    if (style.stroke)
        set_stroke(*style.stroke, style.stroke_width, style.dash);
    char const* paint = style.fill && style.stroke ? "B" : style.fill ? "f" : "S";
    if (style.rotation_degrees == 0 || !std::isfinite(style.rotation_degrees)) {
        append_numbers(m_content, { rectangle.x, rectangle.y, rectangle.width, rectangle.height });
        m_content += "re ";
        m_content += paint;
        m_content += '\n';
        return;
    }
    // Colours and line settings were made before q, so they outlive the Q that ends the rotation.
    Transform matrix = Transform::rotation(style.rotation_degrees);
    matrix.e = rectangle.x;
    matrix.f = rectangle.y;
    m_content += "q ";
    append_matrix(m_content, matrix);
    // The matrix has already moved the origin to the rectangle's x and y, so the rectangle is
    // drawn from 0 0 and turns about that corner.
    m_content += "cm 0 0 ";
    append_numbers(m_content, { rectangle.width, rectangle.height });
    m_content += "re ";
    m_content += paint;
    m_content += " Q\n";
}

void Page::draw_image(ImageId image, Rectangle const& where)
{
    // An id from another document is a programming error, not a user's.
    assert(image.index < m_document.image_count());
    if (image.index >= m_document.image_count())
        return;
    // Images are painted with the fill opacity, so a faint text drawn earlier would fade this one
    // without the reset to 1. It is written before q, so it still holds after Q, as m_state says.
    set_opacity(1, m_opacities[m_state.opacity][1]);
    if (std::find(m_images.begin(), m_images.end(), image.index) == m_images.end())
        m_images.push_back(image.index);
    m_content += "q ";
    // PDF draws an image into the unit square, so the matrix scales that square to the width and
    // height and moves it into place.
    append_matrix(m_content, { where.width, 0, 0, where.height, where.x, where.y });
    m_content += "cm /Im" + std::to_string(image.index + 1) + " Do Q\n";
}

void Page::push_transform(Transform const& transform)
{
    // Q will bring back the reader's state as it was at q. Without this copy, m_state would keep
    // colours set inside the transform, and a later setter could skip an operator that is needed.
    m_saved.push_back(m_state);
    m_content += "q ";
    append_matrix(m_content, transform);
    m_content += "cm\n";
}

void Page::pop_transform()
{
    // An unmatched pop writes nothing, as a Q without its q would make the stream invalid.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
    m_content += "Q\n";
}

}
