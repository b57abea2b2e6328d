#pragma once
// A scripted driver for the mission courses: it follows the course's road line through the
// town with a game controller's stick and triggers, the inputs a player's pad sends, on the
// scene's fixed frame time. Steering aims at a point a little way up the line (further at
// speed); the throttle holds the speed at which the car can still brake down to the next
// corner's speed. `cornerSpeed` and `brakeRate` set how boldly it drives.
#include <algorithm>
#include <cmath>
#include <vector>

#include "vorin/core/Mathf.h"
#include "vorin/core/Vector.h"
#include "vorin/input/Input.h"

namespace dravenna::testing {

struct DriveStyle {
    float cornerSpeed = 10.0f;  // m/s through a right-angle turn
    float brakeRate = 6.0f;     // m/s^2 the speed plan assumes when slowing for a corner
};

class CourseDriver {
public:
    CourseDriver(std::vector<vorin::Vector3> line, DriveStyle style) : line_(std::move(line)), style_(style) {}

    // One frame's inputs from the car's position, heading (unit, flat) and speed (m/s).
    void Drive(vorin::Vector3 position, vorin::Vector3 forward, float speed) {
        Advance(position);
        const float lookahead = std::clamp(2.0f + 0.5f * speed, 4.0f, 20.0f);
        const vorin::Vector3 aim = PointAhead(position, lookahead);
        const vorin::Vector3 to = aim - position;
        const vorin::Vector3 right{forward.z, 0.0f, -forward.x};
        const float alpha = std::atan2(vorin::Vector3::Dot(to, right), vorin::Vector3::Dot(to, forward));
        const float steer = std::clamp(2.2f * alpha, -1.0f, 1.0f);

        const float target = TargetSpeed(position);
        float throttle = 0.0f, brake = 0.0f;
        if (speed < target - 0.5f) throttle = 1.0f;
        else if (speed < target + 1.0f) throttle = 0.35f;
        else if (speed > target + 2.0f) brake = std::clamp((speed - target) / 6.0f, 0.3f, 1.0f);
        // Wide of the line in a turn: less throttle so the front tyres can bite.
        if (std::fabs(alpha) > 0.6f && speed > 6.0f) throttle = std::min(throttle, 0.3f);

        using vorin::Input;
        Input::QueuePadAxis(Input::PadAxis::LeftX, Raw(steer));
        Input::QueuePadAxis(Input::PadAxis::TriggerRight, Raw(throttle));
        Input::QueuePadAxis(Input::PadAxis::TriggerLeft, Raw(brake));
    }

    // The line's length from the start, m.
    float Length() const {
        float d = 0.0f;
        for (size_t i = 1; i < line_.size(); ++i) d += Flat(line_[i] - line_[i - 1]).magnitude();
        return d;
    }

private:
    static vorin::Vector3 Flat(vorin::Vector3 v) { return {v.x, 0.0f, v.z}; }
    // The pad's dead zone (0.19) is taken off before the game reads a stick or trigger.
    static float Raw(float v) {
        if (v == 0.0f) return 0.0f;
        return vorin::Mathf::Sign(v) * (0.19f + 0.81f * std::fabs(v));
    }

    // Moves on to the next leg once the car is past the end of the current one.
    void Advance(vorin::Vector3 p) {
        while (leg_ + 1 < line_.size()) {
            const vorin::Vector3 a = line_[leg_], b = line_[leg_ + 1];
            const vorin::Vector3 ab = Flat(b - a);
            const float t = vorin::Vector3::Dot(Flat(p - a), ab) / std::max(1e-3f, ab.sqrMagnitude());
            if (t < 1.0f) break;
            ++leg_;
        }
    }

    vorin::Vector3 PointAhead(vorin::Vector3 p, float distance) const {
        if (leg_ + 1 >= line_.size()) return line_.back();
        const vorin::Vector3 a = line_[leg_], b = line_[leg_ + 1];
        const vorin::Vector3 ab = Flat(b - a);
        const float len = ab.magnitude();
        float t = std::clamp(vorin::Vector3::Dot(Flat(p - a), ab) / std::max(1e-3f, len * len), 0.0f, 1.0f);
        float left = distance;
        vorin::Vector3 from = a + ab * t;
        for (size_t i = leg_; i + 1 < line_.size(); ++i) {
            const vorin::Vector3 end = Flat(line_[i + 1]);
            const vorin::Vector3 seg = end - Flat(from);
            const float segLen = seg.magnitude();
            if (segLen >= left) return Flat(from) + seg * (left / std::max(1e-3f, segLen));
            left -= segLen;
            from = line_[i + 1];
        }
        return line_.back();
    }

    // The fastest speed from which every corner ahead can still be taken at its speed.
    float TargetSpeed(vorin::Vector3 p) const {
        float best = 60.0f;
        float dist = Flat(line_[std::min(leg_ + 1, line_.size() - 1)] - p).magnitude();
        for (size_t i = leg_ + 1; i + 1 < line_.size() && dist < 200.0f; ++i) {
            const vorin::Vector3 in = Flat(line_[i] - line_[i - 1]).normalized();
            const vorin::Vector3 out = Flat(line_[i + 1] - line_[i]).normalized();
            const float turn = std::acos(std::clamp(vorin::Vector3::Dot(in, out), -1.0f, 1.0f));
            if (turn > 0.2f) {
                const float corner = style_.cornerSpeed * (turn > 2.0f ? 0.5f : 1.0f);
                // Brake so the speed is down by the time the car reaches the crossing's edge.
                const float d = std::max(0.0f, dist - 6.0f);
                best = std::min(best, std::sqrt(corner * corner + 2.0f * style_.brakeRate * d));
            }
            dist += Flat(line_[i + 1] - line_[i]).magnitude();
        }
        return best;
    }

    std::vector<vorin::Vector3> line_;
    DriveStyle style_;
    size_t leg_ = 0;
};

}  // namespace dravenna::testing
