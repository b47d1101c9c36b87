/*
 * Folds scale, turns and offset into one matrix, from which the identity test also works.
 */
#include "runtime/gl3d/UvTransform.h"

#include <cmath>

namespace runtime::gl3d {

namespace {
double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

bool UvTransform::isIdentity() const {
    return matrix().isIdentity();
}

QTransform UvTransform::matrix() const {
    QTransform result = QTransform::fromScale(finiteOr(scaleU, 1), finiteOr(scaleV, 1));
    // (u, v) -> (v, 1 - u): u' = 0 u + 1 v + 0, v' = -1 u + 0 v + 1.
    const QTransform quarter(0, -1, 1, 0, 0, 1);
    // The remainder keeps the sign in C++: -1 % 4 is -1, plus 4 is 3 turns; 5 gives 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    for (int i = 0; i < turns; ++i) {
        result *= quarter;
    }
    result *= QTransform::fromTranslate(finiteOr(offsetU, 0), finiteOr(offsetV, 0));
    return result;
}

}  // namespace runtime::gl3d
