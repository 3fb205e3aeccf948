/*
 * Turns an axis position into packed MIDI messages, and those messages back into the number to
 * show. ShapeMove gets its values from ShapeValues, which reduces the position to a fraction of
 * the travel, shares that out between the slots and picks a step of the output range; each slot's
 * value is then encoded as one message or as a coarse and fine pair. No state is kept between
 * calls, so the result depends only on the arguments.
 */
#include "core/axis_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/midi_encoding.h"

namespace {

constexpr std::uint8_t kFineOffset = 32;  // a coarse controller's fine partner

// A share of the travel, Num / Den, kept exact so that a straight shape rounds as the encoders'
// shifts do.
struct Travel {
  std::int64_t Num;
  std::int64_t Den;
};

Travel WholeTravel(std::int32_t p, std::int32_t dead, std::int32_t edge) {
  const std::int32_t fromCentre = p - kAxisCentre;
  if (std::abs(fromCentre) <= dead) {
    return {1, 2};
  }
  if (p <= edge) {
    return {0, 1};
  }
  if (p >= kAxisLastPosition - edge) {
    return {1, 1};
  }
  // Positive here: a position is left between the edge and the dead zone.
  const std::int64_t span = kAxisCentre - dead - edge;
  // Each side of the centre covers half the travel, hence the shared denominator of 2 * span. With
  // Dead 1000 and Edge 500 the span is 31268, and position 16134 gives 15634 / 62536, exactly a
  // quarter.
  if (fromCentre < 0) {
    return {p - edge, 2 * span};
  }
  return {span + fromCentre - dead, 2 * span};
}

std::array<Travel, kAxisSlotCount> SlotTravels(Travel t, AxisMode mode) {
  // Doubling the numerator gives 2t - 1 over the same denominator, with no rounding. A quarter of
  // the travel becomes 1/2 from the centre, or 0 and 1/2 when split.
  const std::int64_t twice = 2 * t.Num;
  switch (mode) {
    case AxisMode::FromCentre:
      return {{{std::abs(twice - t.Den), t.Den}, {0, 1}}};
    case AxisMode::Split:
      return {{{std::max<std::int64_t>(twice - t.Den, 0), t.Den},
               {std::max<std::int64_t>(t.Den - twice, 0), t.Den}}};
    case AxisMode::Whole:
      break;
  }
  return {{t, {0, 1}}};
}

// Which of the steps 0 to steps - 1 a share of the travel falls in.
std::int32_t Step(Travel u, std::int32_t steps, std::int32_t curve) {
  std::int64_t step;
  if (curve == 0) {
    step = u.Num * steps / u.Den;
  } else {
    // Curve 50 gives an exponent of 2: half the travel becomes a quarter, which is step 32 of 128.
    const double exponent = std::exp2(curve / 50.0);
    const double share =
        std::pow(static_cast<double>(u.Num) / static_cast<double>(u.Den), exponent);
    step = static_cast<std::int64_t>(share * steps);
  }
  // A full travel of 1 lands one past the end, 128 of 128 steps, and is brought back to the last
  // step, 127.
  return static_cast<std::int32_t>(std::min<std::int64_t>(step, steps - 1));
}

// The program's encoder lays out any value by the kind; an axis's shaped value goes through it
// as a button's value does, so every message follows the same status and data rules.
std::uint32_t Encode(const MoveMsg& mapping, std::uint8_t number, std::uint16_t value) {
  const auto pattern = static_cast<std::int16_t>(value);
  return MakeButtonMsg(false, ButtonMsg{mapping.Event, mapping.Channel, number, pattern, pattern});
}

AxisSend EncodeSlot(const MoveMsg& mapping, std::uint8_t number, std::uint16_t value, bool pair) {
  if (!pair) {
    return {{Encode(mapping, number, value), 0}};
  }
  const auto fineNumber = static_cast<std::uint8_t>(number + kFineOffset);
  // A value of 1000 goes out as 7 and 104, since 7 * 128 + 104 = 1000.
  return {{Encode(mapping, number, value >> 7), Encode(mapping, fineNumber, value & 0x7F)}};
}

bool SendsPairs(const MoveMsg& mapping, const AxisShape& shape) {
  return shape.Fine && mapping.Event == kEventController;
}

}  // namespace

AxisZones ZonesOf(const AxisShape& shape) {
  return {std::clamp(shape.Dead, 0, kMostZonePositions),
          std::clamp(shape.Edge, 0, kMostZonePositions)};
}

std::uint16_t HighestAxisValue(const MoveMsg& mapping, const AxisShape& shape) {
  return mapping.Event >= kEventPitchBend || SendsPairs(mapping, shape) ? 16383 : 127;
}

AxisValues ShapeValues(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape) {
  const std::int32_t top = HighestAxisValue(mapping, shape);
  const std::int32_t low = std::clamp(shape.Low.value_or(0), 0, top);
  const std::int32_t high = std::clamp(shape.High.value_or(top), 0, top);
  const AxisZones zones = ZonesOf(shape);
  const std::int32_t curve = std::clamp(shape.Curve, -kCurveLimit, kCurveLimit);
  const std::int32_t p = mapping.Reverse != 0 ? kAxisLastPosition - position : position;

  const auto travels = SlotTravels(WholeTravel(p, zones.Dead, zones.Edge), shape.Mode);
  // Both ends count, so equal limits leave one step and a constant value. Low 100 and High 20 make
  // 81 steps downwards; half the travel is step 40 and sends 60.
  const std::int32_t steps = std::abs(high - low) + 1;
  const std::int32_t direction = low <= high ? 1 : -1;
  AxisValues values{};
  const std::size_t used = shape.Mode == AxisMode::Split ? kAxisSlotCount : 1;
  for (std::size_t slot = 0; slot < used; ++slot) {
    values[slot] = static_cast<std::uint16_t>(low + direction * Step(travels[slot], steps, curve));
  }
  return values;
}

ShapedMove ShapeMove(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape) {
  const AxisValues values = ShapeValues(position, mapping, shape);
  const bool pair = SendsPairs(mapping, shape);
  ShapedMove move;
  move.Slots[0] = EncodeSlot(mapping, mapping.Data1, values[0], pair);
  if (shape.Mode == AxisMode::Split) {
    move.Slots[1] = EncodeSlot(mapping, shape.Data2, values[1], pair);
  }
  return move;
}

std::size_t SlotInPlay(std::uint16_t position, const MoveMsg& mapping, const AxisShape& shape) {
  // The complement has to be taken just as ShapeValues takes it, or the slot named here would not
  // be the one that moves. Position 32768 is in slot 0, but reversed it becomes 32767 and falls in
  // slot 1.
  const std::int32_t p = mapping.Reverse != 0 ? kAxisLastPosition - position : position;
  return shape.Mode == AxisMode::Split && p < kAxisCentre ? 1 : 0;
}

std::string ShowAxisSend(const AxisSend& send) {
  // EncodeSlot leaves the second message 0 for a single send, which is how a pair is told apart
  // here.
  if (send.Messages[1] == 0) {
    return ShowValue(send.Messages[0]);
  }
  // The value's 7 bits sit in the third byte of a packed controller message, above the status and
  // the number.
  const auto secondByte = [](std::uint32_t message) { return message >> 16 & 0x7F; };
  char text[8];
  std::snprintf(
      text, sizeof text, "%3u",
      static_cast<unsigned>(secondByte(send.Messages[0]) << 7 | secondByte(send.Messages[1])));
  return text;
}
