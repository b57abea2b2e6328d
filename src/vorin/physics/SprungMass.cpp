/*
 * Splits a mass among wheels by solving for shares that sum to it and balance in x and z. When
 * that system is singular it balances along the wider axis alone, and failing that splits equally.
 */
#include "vorin/physics/SprungMass.h"

#include <cmath>

namespace vorin {

namespace {

// Least-norm shares m = A^T (A A^T)^-1 b for the constraint rows picked by useX / useZ.
bool Solve(const std::vector<Vector3>& p, float mass, bool useX, bool useZ, std::vector<float>& out) {
    size_t n = p.size();
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (const Vector3& v : p) {
        sx += v.x;
        sz += v.z;
        sxx += double(v.x) * v.x;
        szz += double(v.z) * v.z;
        sxz += double(v.x) * v.z;
    }
    // A A^T for the rows (1, x, z): total mass, then the moments along x and z.
    double a[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    int idx[3];
    int k = 0;
    idx[k++] = 0;
    if (useX) idx[k++] = 1;
    if (useZ) idx[k++] = 2;
    // Solve the k x k system (A A^T) lambda = (mass, 0, 0) by Gaussian elimination.
    double m[3][4] = {};
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < k; ++c) m[r][c] = a[idx[r]][idx[c]];
        m[r][k] = r == 0 ? mass : 0.0;
    }
    // The pivot threshold grows with the offsets and wheel count, so wheels in a line are reported
    // as singular instead of dividing by almost nothing.
    double scale = 1e-9 * (1.0 + sxx + szz) * double(n);
    for (int c = 0; c < k; ++c) {
        int pivot = c;
        for (int r = c + 1; r < k; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        if (std::fabs(m[pivot][c]) < scale) return false;
        for (int j = 0; j <= k; ++j) std::swap(m[c][j], m[pivot][j]);
        for (int r = 0; r < k; ++r) {
            if (r == c) continue;
            double f = m[r][c] / m[c][c];
            for (int j = c; j <= k; ++j) m[r][j] -= f * m[c][j];
        }
    }
    double lambda[3] = {0, 0, 0};
    for (int r = 0; r < k; ++r) lambda[idx[r]] = m[r][k] / m[r][r];
    out.resize(n);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        double v = lambda[0] + lambda[1] * p[i].x + lambda[2] * p[i].z;
        out[i] = static_cast<float>(v < 0 ? 0 : v);  // a wheel outside the support carries nothing
        sum += out[i];
    }
    if (sum <= 0) return false;
    // Clamping negative shares raises the sum, so this restores the total, though balance may no
    // longer be exact.
    for (float& v : out) v = static_cast<float>(v * mass / sum);
    return true;
}

}  // namespace

std::vector<float> ComputeSprungMasses(const std::vector<Vector3>& offsets, float totalMass) {
    std::vector<float> out;
    if (offsets.empty()) return out;
    if (Solve(offsets, totalMass, true, true, out)) return out;
    // Wheels on one line: balance along the line only.
    double spreadX = 0, spreadZ = 0;
    for (const Vector3& v : offsets) {
        spreadX += std::fabs(v.x - offsets[0].x);
        spreadZ += std::fabs(v.z - offsets[0].z);
    }
    // Wheels at x = 1 and x = -3 sharing 100 kg get 75 and 25, since 75 * 1 = 25 * 3.
    if (Solve(offsets, totalMass, spreadX >= spreadZ, spreadZ > spreadX, out)) return out;
    out.assign(offsets.size(), totalMass / static_cast<float>(offsets.size()));
    return out;
}

}  // namespace vorin
