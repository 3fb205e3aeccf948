#include "settings/settings.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <type_traits>

namespace {

constexpr const char* kSection = "Sondrik";

// How a key's 16-bit profile value maps to its field and back.
enum class Form {
  Word,     // the value itself
  Byte,     // the low byte
  Event,    // the low byte, written in hexadecimal
  Channel,  // counted from 1 in the profile, from 0 in the field
  Flag,     // on only when the value is 1
};

struct SettingKey {
  const char* name;
  int defaultValue;
  Form form;
  std::uint16_t (*get)(const ConverterState&);  // the field, widened to 16 bits
  void (*set)(ConverterState&, std::uint16_t);  // the field from a 16-bit value
};

// The field at the end of path, a chain of member pointers starting at the state.
template <auto... path, typename State>
constexpr auto& FieldAt(State& state) {
  // clang-format off
  return (state .* ... .* path);
  // clang-format on
}

// The key of the field at path, e.g. &ConverterState::XMove, &MoveMsg::Event.
template <auto... path>
constexpr SettingKey Key(const char* name, int defaultValue, Form form) {
  return {name, defaultValue, form,
          [](const ConverterState& state) {
            return static_cast<std::uint16_t>(FieldAt<path...>(state));
          },
          [](ConverterState& state, std::uint16_t value) {
            auto& field = FieldAt<path...>(state);
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
          }};
}

using S = ConverterState;

// In the order the keys are read and written.
constexpr std::array<SettingKey, 20> kKeys = {
    Key<&S::Threshold>("Resolution", 0, Form::Word),
    Key<&S::Period>("Period", 50, Form::Word),
    Key<&S::XMove, &MoveMsg::Event>("Xmsg", kEventController, Form::Event),
    Key<&S::XMove, &MoveMsg::Channel>("XChn", 1, Form::Channel),
    Key<&S::XMove, &MoveMsg::Data1>("XData", 1, Form::Byte),
    Key<&S::XMove, &MoveMsg::Reverse>("Xrev", 0, Form::Flag),
    Key<&S::YMove, &MoveMsg::Event>("Ymsg", kEventPitchBend, Form::Event),
    Key<&S::YMove, &MoveMsg::Channel>("YChn", 1, Form::Channel),
    Key<&S::YMove, &MoveMsg::Data1>("YData", 0, Form::Byte),
    Key<&S::YMove, &MoveMsg::Reverse>("Yrev", 1, Form::Flag),
    Key<&S::AButton, &ButtonMsg::Event>("Amsg", kEventController, Form::Event),
    Key<&S::AButton, &ButtonMsg::Channel>("AChn", 1, Form::Channel),
    Key<&S::AButton, &ButtonMsg::Data1>("AData", 64, Form::Byte),
    Key<&S::AButton, &ButtonMsg::Up>("Aup", 0, Form::Word),
    Key<&S::AButton, &ButtonMsg::Down>("Adown", 127, Form::Word),
    Key<&S::BButton, &ButtonMsg::Event>("Bmsg", kEventController, Form::Event),
    Key<&S::BButton, &ButtonMsg::Channel>("BChn", 1, Form::Channel),
    Key<&S::BButton, &ButtonMsg::Data1>("BData", 64, Form::Byte),
    Key<&S::BButton, &ButtonMsg::Up>("Bup", 0, Form::Word),
    Key<&S::BButton, &ButtonMsg::Down>("Bdown", 127, Form::Word),
};

// The field's value for the profile's value.
std::uint16_t Loaded(Form form, std::uint16_t value) {
  switch (form) {
    case Form::Byte:
    case Form::Event:
      return value & 0xFF;
    case Form::Channel:
      return static_cast<std::uint16_t>(value - 1) & 0xFF;
    case Form::Flag:
      return value == 1 ? 1 : 0;
    case Form::Word:
      break;
  }
  return value;
}

// The profile's value for the field's value.
std::uint16_t Saved(Form form, std::uint16_t field) {
  switch (form) {
    case Form::Channel:
      return static_cast<std::uint16_t>(field + 1);
    case Form::Flag:
      return field != 0 ? 1 : 0;
    case Form::Word:
    case Form::Byte:
    case Form::Event:
      break;
  }
  return field;
}

}  // namespace

void LoadSettings(ConverterState& state, profile::Profile& profile) {
  for (const SettingKey& key : kKeys) {
    key.set(state, Loaded(key.form, profile.GetProfileInt(kSection, key.name, key.defaultValue)));
  }
}

void SaveSettings(const ConverterState& state, profile::Profile& profile) {
  for (const SettingKey& key : kKeys) {
    const std::uint16_t value = Saved(key.form, key.get(state));
    char text[8];
    if (key.form == Form::Event) {
      std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    } else {
      std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
    }
    profile.WriteProfileString(kSection, key.name, text);
  }
}
