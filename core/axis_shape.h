#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/mapping.h"

// How an axis's travel becomes the values it sends, beside its MoveMsg: a dead zone, edges, an
// output range, a curve, and whether it runs over the whole travel, from the centre or split at
// the centre into two numbers. Plain data, held by value. A default record shapes nothing: the
// axis sends exactly what MakeMoveMsg gives, at every position, for every kind.

enum class AxisMode : std::uint8_t {
  Whole = 0,       // one end sends Low, the other High
  FromCentre = 1,  // the centre and the dead zone send Low, either end sends High
  Split = 2,       // centre to 65535: Low to High on Data1; centre to 0: Low to High on Data2
};

struct AxisShape {
  // The values sent at the start and at the end of the travel; unset: 0 and the kind's highest.
  std::optional<std::int32_t> Low = std::nullopt;
  std::optional<std::int32_t> High = std::nullopt;
  std::int32_t Dead = 0;   // positions within this of the centre count as the centre
  std::int32_t Edge = 0;   // positions within this of either end count as that end
  std::int32_t Curve = 0;  // -100 to 100; 0 is straight
  AxisMode Mode = AxisMode::Whole;
  std::uint8_t Data2 = 0;  // the number the split's second half sends on
  bool Fine = false;       // a Controller sends 14-bit pairs
  bool operator==(const AxisShape&) const = default;
};

// Slot 0 sends on the mapping's Data1, slot 1 on the shape's Data2 (split mode only).
inline constexpr std::size_t kAxisSlotCount = 2;

// What one slot sends: one short message, or a 14-bit pair, the coarse message (on the number,
// the value's high 7 bits) and then the fine one (on the number + 32, its low 7 bits). Messages
// are packed as MakeMoveMsg packs them; a 0 sends nothing (no message sent has a status of 0).
struct AxisSend {
  std::array<std::uint32_t, 2> Messages{};  // in sending order
  bool operator==(const AxisSend&) const = default;
};

// What an axis sends at a position. Outside split mode slot 1 sends nothing; in split mode both
// slots always carry their message, so comparing each with the last one sent for that slot sends
// the half that was left its Low when the stick crosses the centre.
struct ShapedMove {
  std::array<AxisSend, kAxisSlotCount> Slots{};
  bool operator==(const ShapedMove&) const = default;
};

// The centre of an axis's travel and its last position, as the driver reports positions.
inline constexpr std::int32_t kAxisCentre = 32768;
inline constexpr std::int32_t kAxisLastPosition = 65535;
// The fields' ranges, beyond which the shaping step clamps them.
inline constexpr std::int32_t kMostZonePositions = 32767;  // the widest dead zone or edge
inline constexpr std::int32_t kCurveLimit = 100;           // Curve runs from -100 to 100

// How wide the dead zone and the edges are, as the shaping step takes them (step 1 below:
// clamped to 0..32767): positions within Dead of kAxisCentre count as the centre, those within
// Edge of 0 or of kAxisLastPosition as that end.
struct AxisZones {
  std::int32_t Dead = 0;
  std::int32_t Edge = 0;
};
AxisZones ZonesOf(const AxisShape& shape);

// The values of the slots, before encoding; slot 1 is 0 outside split mode.
using AxisValues = std::array<std::uint16_t, kAxisSlotCount>;

// The kind's highest value, what an unset High means: 16383 for Pitch Bend (an Event of 0xE0 or
// above, as the encoders lay it out) and for a Controller with Fine set, else 127. Fine is
// ignored for every kind but Controller.
std::uint16_t HighestAxisValue(const MoveMsg& mapping, const AxisShape& shape);

// The values an axis position (0 to 65535, as the driver reports it, after the threshold) sends
// under a mapping and a shape, in these steps:
//
// 1. Range. Low and High are clamped to 0..top (top: HighestAxisValue), Dead and Edge to
//    0..32767, Curve to -100..100; a Mode other than FromCentre and Split is Whole.
// 2. Reverse. A non-zero Reverse makes the position p its complement, 65535 - p, as in
//    MakeMoveMsg.
// 3. Travel. The whole travel t, an exact fraction from 0 to 1, with D = Dead, E = Edge and
//    S = 32768 - D - E, tested in this order (the dead zone wins where it meets an edge):
//      |p - 32768| <= D:        t = 1/2 (the centre)
//      p <= E:                  t = 0
//      p >= 65535 - E:          t = 1
//      p < 32768 (below):       t = (p - E) / 2S
//      p > 32768 (above):       t = (S + p - 32768 - D) / 2S
//    With D = E = 0 this is t = p / 65536, except at the last position, where t = 1.
// 4. Mode. Each slot's travel u: Whole, slot 0: u = t. FromCentre, slot 0: u = |2t - 1|.
//    Split: slot 0 u = max(0, 2t - 1), the half towards 65535; slot 1 u = max(0, 1 - 2t), the
//    half towards 0. The slots that a mode leaves out get 0.
// 5. Value. N = |High - Low|; the step k = min(N, floor(u^e * (N + 1))) with e = 2^(Curve / 50),
//    from 1/4 (Curve -100: fine control near the end of the travel) to 4 (Curve 100: fine
//    control near its start); a straight shape computes k exactly in integers, a curved one with
//    std::pow. The value is Low + k, or Low - k when Low > High.
//
// So on a straight shape each step of the range takes an equal share of the travel, the last
// one (High) also the position at the end or the edge. t never falls as p grows, and the value
// never falls (or, when Low > High, never rises) as u grows, curved or not. With every field at its
// default k is p * 128 / 65536 = p >> 9, or for the 14-bit kinds p * 16384 / 65536 = p >> 2: the
// values MakeMoveMsg sends.
AxisValues ShapeValues(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape);

// What an axis position sends: ShapeValues encoded by the program's encoders, each slot as the
// mapping's Event on its Channel with its number (slot 0 Data1, slot 1 Data2), so the status and
// data bytes follow the same rules as every other message. A 14-bit Controller sends its pair;
// the fine number is the number + 32, limited to 7 bits as every data byte is (the numbers 0 to
// 31 are the MIDI controllers that have a fine partner). Pitch Bend sends one message of 14 bits.
// Neither function tests for NONE: the caller skips an axis whose Event is 0.
ShapedMove ShapeMove(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape);

// The slot whose half of the travel the position is in: in split mode slot 1 from the centre
// towards position 0 (after Reverse), slot 0 from the centre on; outside it slot 0. The other
// slot of a split sends its Low there.
std::size_t SlotInPlay(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape);

// The number the main window shows for what a slot sent: ShowValue of its message, and for a
// 14-bit pair its whole value, 0 to 16383 (the coarse message's 7 bits above the fine one's),
// formatted "%3d" as ShowValue formats.
std::string ShowAxisSend(const AxisSend& send);
