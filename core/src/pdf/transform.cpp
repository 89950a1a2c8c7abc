/*
 * Builds, chains and applies affine transforms, whose six numbers send (x, y) to (a*x + c*y + e,
 * b*x + d*y + f).
 */
#include <quillane/pdf/graphics.h>

#include <cmath>
#include <numbers>

namespace quillane::pdf {

Transform Transform::rotation(double degrees, Point centre)
{
    double const radians = degrees * std::numbers::pi / 180.0;
    double const cosine = std::cos(radians);
    double const sine = std::sin(radians);
    // Move the centre to the origin, turn, move it back.
    return { cosine, sine, -sine, cosine, centre.x - cosine * centre.x + sine * centre.y,
        centre.y - sine * centre.x - cosine * centre.y };
}

// This transform acts first and `next` second: moving by 10 and then doubling sends x = 1 to 22,
// the reverse order to 12.
Transform Transform::then(Transform const& next) const
{
    return { a * next.a + b * next.c, a * next.b + b * next.d, c * next.a + d * next.c, c * next.b + d * next.d,
        e * next.a + f * next.c + next.e, e * next.b + f * next.d + next.f };
}

Point Transform::apply(Point point) const
{
    return { a * point.x + c * point.y + e, b * point.x + d * point.y + f };
}

}
