#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/mapping_set.h"
#include "core/several_joysticks.h"
#include "platform/profile/ini_text.h"

namespace {

constexpr const char* kSection = "Sondrik";
constexpr std::string_view kWinIni = "win.ini";  // the file the reports name

// How a key's 16-bit profile value maps to its field and back.
enum class Form {
  Word,     // the value itself
  Byte,     // the low byte
  Event,    // the low byte, written in hexadecimal
  Channel,  // counted from 1 in the profile, from 0 in the field
  Flag,     // on only when the value is 1
};

// A key of the profile and the field it holds, reached from a record of type Root.
template <typename Root>
struct SettingKey {
  const char* name;  // the whole name, or for a mapping of the extra controls its suffix
  int defaultValue;  // of the twenty keys; an extra control's come from its default mapping
  Form form;
  std::uint16_t (*get)(const Root&);  // the field, widened to 16 bits
  void (*set)(Root&, std::uint16_t);  // the field from a 16-bit value
};

// The field at the end of path, a chain of member pointers starting at root.
template <auto... path, typename Root>
constexpr auto& FieldAt(Root& root) {
  // clang-format off
  return (root .* ... .* path);
  // clang-format on
}

// The key of the field at path, e.g. &ConverterState::XMove, &MoveMsg::Event.
template <typename Root, auto... path>
constexpr SettingKey<Root> Key(const char* name, int defaultValue, Form form) {
  return {name, defaultValue, form,
          [](const Root& root) { return static_cast<std::uint16_t>(FieldAt<path...>(root)); },
          [](Root& root, std::uint16_t value) {
            auto& field = FieldAt<path...>(root);
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
          }};
}

using S = ConverterState;
using M = MappingSet;

// The twenty keys in the order they are read and written: the capture's two, then the
// mapping set's eighteen.
constexpr std::array<SettingKey<S>, 2> kCaptureKeys = {
    Key<S, &S::Threshold>("Resolution", 0, Form::Word),
    Key<S, &S::Period>("Period", kDefaultPeriod, Form::Word),
};
constexpr std::array<SettingKey<M>, 18> kMappingKeys = {
    Key<M, &M::XMove, &MoveMsg::Event>("Xmsg", kEventController, Form::Event),
    Key<M, &M::XMove, &MoveMsg::Channel>("XChn", 1, Form::Channel),
    Key<M, &M::XMove, &MoveMsg::Data1>("XData", 1, Form::Byte),
    Key<M, &M::XMove, &MoveMsg::Reverse>("Xrev", 0, Form::Flag),
    Key<M, &M::YMove, &MoveMsg::Event>("Ymsg", kEventPitchBend, Form::Event),
    Key<M, &M::YMove, &MoveMsg::Channel>("YChn", 1, Form::Channel),
    Key<M, &M::YMove, &MoveMsg::Data1>("YData", 0, Form::Byte),
    Key<M, &M::YMove, &MoveMsg::Reverse>("Yrev", 1, Form::Flag),
    Key<M, &M::AButton, &ButtonMsg::Event>("Amsg", kEventController, Form::Event),
    Key<M, &M::AButton, &ButtonMsg::Channel>("AChn", 1, Form::Channel),
    Key<M, &M::AButton, &ButtonMsg::Data1>("AData", 64, Form::Byte),
    Key<M, &M::AButton, &ButtonMsg::Up>("Aup", 0, Form::Word),
    Key<M, &M::AButton, &ButtonMsg::Down>("Adown", 127, Form::Word),
    Key<M, &M::BButton, &ButtonMsg::Event>("Bmsg", kEventController, Form::Event),
    Key<M, &M::BButton, &ButtonMsg::Channel>("BChn", 1, Form::Channel),
    Key<M, &M::BButton, &ButtonMsg::Data1>("BData", 64, Form::Byte),
    Key<M, &M::BButton, &ButtonMsg::Up>("Bup", 0, Form::Word),
    Key<M, &M::BButton, &ButtonMsg::Down>("Bdown", 127, Form::Word),
};

// The keys of an extra control's mapping: its prefix ("Z", "C", "HatU") and these suffixes, as
// X's and A's keys are named.
constexpr std::array<SettingKey<MoveMsg>, 4> kMoveKeys = {
    Key<MoveMsg, &MoveMsg::Event>("msg", 0, Form::Event),
    Key<MoveMsg, &MoveMsg::Channel>("Chn", 0, Form::Channel),
    Key<MoveMsg, &MoveMsg::Data1>("Data", 0, Form::Byte),
    Key<MoveMsg, &MoveMsg::Reverse>("rev", 0, Form::Flag),
};
constexpr std::array<SettingKey<ButtonMsg>, 5> kButtonKeys = {
    Key<ButtonMsg, &ButtonMsg::Event>("msg", 0, Form::Event),
    Key<ButtonMsg, &ButtonMsg::Channel>("Chn", 0, Form::Channel),
    Key<ButtonMsg, &ButtonMsg::Data1>("Data", 0, Form::Byte),
    Key<ButtonMsg, &ButtonMsg::Up>("up", 0, Form::Word),
    Key<ButtonMsg, &ButtonMsg::Down>("down", 0, Form::Word),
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

// The text a field is written as: "0x%x" for an event, "%d" of the 16-bit value for the rest.
std::string Text(Form form, std::uint16_t field) {
  const std::uint16_t value = Saved(form, field);
  char text[8];
  if (form == Form::Event) {
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
  } else {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  }
  return text;
}

// Said once, as the settings are read, for a value the converter does not take as it is: a
// channel outside 1 to 16, used modulo 16, and an event that is none of the kinds, which sends
// nothing. The field keeps the value all the same, so the save writes the file as before.
void ReportOutOfRange(std::string_view file, const std::string& name, Form form,
                      std::uint16_t value) {
  const int fileLength = static_cast<int>(file.size());
  if (form == Form::Channel && (value < 1 || value > 16)) {
    std::fprintf(stderr,
                 "velvix: %.*s: %s=%d is not a channel from 1 to 16; channel %u is used "
                 "instead\n",
                 fileLength, file.data(), name.c_str(),
                 static_cast<int>(static_cast<std::int16_t>(value)),
                 (Loaded(form, value) & kChannelMask) + 1u);
  }
  const auto event = static_cast<std::uint8_t>(Loaded(form, value));
  if (form == Form::Event && event != kEventNone && !SendsMessages(event)) {
    std::fprintf(stderr,
                 "velvix: %.*s: %s=0x%x is none of the events 0x0, 0x90, 0xa0, 0xb0, 0xc0, "
                 "0xd0, 0xe0; it sends nothing, as 0x0 does\n",
                 fileLength, file.data(), name.c_str(), static_cast<unsigned>(value));
  }
}

// The keys a profile's section holds, asked of it once: the keys beyond the twenty are read
// only when the section holds them, and written when it does.
class KeysHeld {
 public:
  explicit KeysHeld(profile::Profile& profile, std::string section = kSection)
      : section_(std::move(section)) {
    for (const std::string& name : profile.GetProfileKeyNames(section_)) {
      names_.insert(Lower(name));
    }
  }
  bool Has(const std::string& name) const { return names_.count(Lower(name)) != 0; }
  bool Any() const { return !names_.empty(); }
  // The section the keys are read from and written to.
  const std::string& Section() const { return section_; }

 private:
  // Names match without regard to case (profile::SameName).
  static std::string Lower(std::string name) {
    for (char& c : name) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
  }
  std::string section_;
  std::unordered_set<std::string> names_;
};

// Runs visit(prefix, mapping, default mapping) for every extra control, in key order: the axes
// Z to V, the buttons C to P, the hat's directions Up, Right, Down and Left.
template <typename Set, typename Visit>
void ForEachExtraControl(Set& set, Visit visit) {
  for (std::size_t i = 0; i < kExtraAxisCount; ++i) {
    visit(std::string(1, kExtraAxisLetters[i]), set.Axes[i], kDefaultExtraAxis);
  }
  for (std::size_t i = 0; i < kExtraButtonCount; ++i) {
    visit(ButtonKeyName(2 + i), set.Buttons[i], kDefaultExtraButton);
  }
  for (std::size_t i = 0; i < kHatDirectionCount; ++i) {
    visit(ButtonKeyName(kFirstHatButton + i), set.Hat[i], kDefaultExtraButton);
  }
}

const auto& KeysOf(const MoveMsg&) {
  return kMoveKeys;
}

const auto& KeysOf(const ButtonMsg&) {
  return kButtonKeys;
}

// Where the keys are read from: the profile, the keys its section holds and the file's name
// for the reports; and what a missing key of X, Y, A and B gives, when not the twenty keys' own
// defaults.
struct Source {
  profile::Profile& profile;
  const KeysHeld& held;
  std::string_view file;
  const MappingSet* defaults = nullptr;
};

// A mapping's keys, named prefix + each suffix, are read only when the profile holds them, so a
// profile without them is read exactly as one of the twenty keys; a key it lacks gives the
// default mapping's field.
template <typename Mapping>
void LoadMapping(const Source& from, const std::string& prefix, Mapping& mapping,
                 const Mapping& defaults) {
  for (const auto& key : KeysOf(mapping)) {
    const std::string name = prefix + key.name;
    std::uint16_t value = Saved(key.form, key.get(defaults));
    if (from.held.Has(name)) {
      value = from.profile.GetProfileInt(from.held.Section(), name, value);
      ReportOutOfRange(from.file, name, key.form, value);
    }
    key.set(mapping, Loaded(key.form, value));
  }
}

// Written when the mapping differs from its default, or when the profile holds the key already
// (so that a mapping set back to its default does not come back from an old value).
template <typename Mapping>
void SaveMapping(profile::Profile& profile, const KeysHeld& held, const std::string& prefix,
                 const Mapping& mapping, const Mapping& defaults) {
  for (const auto& key : KeysOf(mapping)) {
    const std::string name = prefix + key.name;
    if (!(mapping == defaults) || held.Has(name)) {
      profile.WriteProfileString(held.Section(), name, Text(key.form, key.get(mapping)));
    }
  }
}

void LoadExtraControls(MappingSet& set, const Source& from) {
  ForEachExtraControl(set, [&](const std::string& prefix, auto& mapping, const auto& defaults) {
    LoadMapping(from, prefix, mapping, defaults);
  });
}

void SaveExtraControls(const MappingSet& set, profile::Profile& profile, const KeysHeld& held) {
  ForEachExtraControl(set,
                      [&](const std::string& prefix, const auto& mapping, const auto& defaults) {
                        SaveMapping(profile, held, prefix, mapping, defaults);
                      });
}

// The keys of an axis's shape: the axis's letter ("X" to "V") and these suffixes. The fields
// that have no number of their own are written as "%d" of a 16-bit value, each as it reads best
// when a hand-edited value is out of range (the shaping clamps every field): Low, High and Curve
// signed, Dead and Edge unsigned. An unset Low or High, the kind's own end, is -1.
struct ShapeKey {
  const char* suffix;
  Form form;
  std::uint16_t (*get)(const AxisShape&);
  void (*set)(AxisShape&, std::uint16_t);
};

constexpr std::uint16_t kUnsetEnd = 0xFFFF;

std::uint16_t EndValue(const std::optional<std::int32_t>& end) {
  return end ? static_cast<std::uint16_t>(*end) : kUnsetEnd;
}

std::optional<std::int32_t> EndFrom(std::uint16_t value) {
  return value == kUnsetEnd ? std::nullopt : std::optional<std::int32_t>(std::int16_t(value));
}

constexpr std::array<ShapeKey, 8> kShapeKeys = {{
    {"Low", Form::Word, [](const AxisShape& s) { return EndValue(s.Low); },
     [](AxisShape& s, std::uint16_t v) { s.Low = EndFrom(v); }},
    {"High", Form::Word, [](const AxisShape& s) { return EndValue(s.High); },
     [](AxisShape& s, std::uint16_t v) { s.High = EndFrom(v); }},
    {"Dead", Form::Word, [](const AxisShape& s) { return static_cast<std::uint16_t>(s.Dead); },
     [](AxisShape& s, std::uint16_t v) { s.Dead = v; }},
    {"Edge", Form::Word, [](const AxisShape& s) { return static_cast<std::uint16_t>(s.Edge); },
     [](AxisShape& s, std::uint16_t v) { s.Edge = v; }},
    {"Curve", Form::Word, [](const AxisShape& s) { return static_cast<std::uint16_t>(s.Curve); },
     [](AxisShape& s, std::uint16_t v) { s.Curve = static_cast<std::int16_t>(v); }},
    {"Mode", Form::Byte, [](const AxisShape& s) { return static_cast<std::uint16_t>(s.Mode); },
     [](AxisShape& s, std::uint16_t v) { s.Mode = static_cast<AxisMode>(v); }},
    {"Data2", Form::Byte, [](const AxisShape& s) { return std::uint16_t{s.Data2}; },
     [](AxisShape& s, std::uint16_t v) { s.Data2 = static_cast<std::uint8_t>(v); }},
    {"Fine", Form::Flag, [](const AxisShape& s) { return std::uint16_t{s.Fine}; },
     [](AxisShape& s, std::uint16_t v) { s.Fine = v != 0; }},
}};

// A shape's keys are read only when the profile holds them, so a profile without them is read
// exactly as one of the twenty keys; a key it lacks gives its default.
void LoadShapes(MappingSet& set, const Source& from) {
  for (std::size_t axis = 0; axis < kShapedAxisCount; ++axis) {
    for (const ShapeKey& key : kShapeKeys) {
      const std::string name = kShapedAxisLetters[axis] + std::string(key.suffix);
      const std::uint16_t fallback = key.get(AxisShape{});
      key.set(set.Shapes[axis], from.held.Has(name)
                                    ? Loaded(key.form, from.profile.GetProfileInt(
                                                           from.held.Section(), name, fallback))
                                    : fallback);
    }
  }
}

// Each key on its own: written when its field is not at its default, or when the profile holds
// it already (so that a field set back to its default does not come back from an old value).
void SaveShapes(const MappingSet& set, profile::Profile& profile, const KeysHeld& held) {
  for (std::size_t axis = 0; axis < kShapedAxisCount; ++axis) {
    const AxisShape& shape = set.Shapes[axis];
    for (const ShapeKey& key : kShapeKeys) {
      const std::string name = kShapedAxisLetters[axis] + std::string(key.suffix);
      if (key.get(shape) != key.get(AxisShape{}) || held.Has(name)) {
        profile.WriteProfileString(held.Section(), name, Text(key.form, key.get(shape)));
      }
    }
  }
}

// A button's keys beyond its mapping, for the prefix B of each button (A to P, HatU to HatL):
// "Btoggle", then "B2msg" ... "B2down", "B3msg" ... and "B4down", messages 2 to 4 keyed as an
// extra button's message is. Each is read only when the profile holds it; the toggle is written
// when it is on or held, a further message's keys when it differs from NONE or are held.
constexpr const char* kToggleSuffix = "toggle";

void LoadButtonKeys(MappingSet& set, const Source& from) {
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    const std::string prefix = ButtonKeyName(button);
    ButtonKeys& keys = set.Keys[button] = ButtonKeys{};
    if (const std::string name = prefix + kToggleSuffix; from.held.Has(name)) {
      keys.Toggle =
          Loaded(Form::Flag, from.profile.GetProfileInt(from.held.Section(), name, 0)) != 0;
    }
    for (std::size_t more = 0; more < kMoreMessageCount; ++more) {
      LoadMapping(from, prefix + std::to_string(more + 2), keys.More[more], kDefaultExtraButton);
    }
  }
}

void SaveButtonKeys(const MappingSet& set, profile::Profile& profile, const KeysHeld& held) {
  for (std::size_t button = 0; button < kButtonCount; ++button) {
    const std::string prefix = ButtonKeyName(button);
    const ButtonKeys& keys = set.Keys[button];
    if (const std::string name = prefix + kToggleSuffix; keys.Toggle || held.Has(name)) {
      profile.WriteProfileString(held.Section(), name, Text(Form::Flag, keys.Toggle ? 1 : 0));
    }
    for (std::size_t more = 0; more < kMoreMessageCount; ++more) {
      SaveMapping(profile, held, prefix + std::to_string(more + 2), keys.More[more],
                  kDefaultExtraButton);
    }
  }
}

void LoadMappingSetFrom(MappingSet& set, const Source& from) {
  for (const SettingKey<M>& key : kMappingKeys) {
    const int fallback =
        from.defaults != nullptr ? Saved(key.form, key.get(*from.defaults)) : key.defaultValue;
    const std::uint16_t value = from.profile.GetProfileInt(from.held.Section(), key.name, fallback);
    ReportOutOfRange(from.file, key.name, key.form, value);
    key.set(set, Loaded(key.form, value));
  }
  LoadExtraControls(set, from);
  LoadShapes(set, from);
  LoadButtonKeys(set, from);
}

// The eighteen keys of X, Y, A and B, changed or not, then the others by their rules.
void SaveMappingSetTo(const MappingSet& set, profile::Profile& profile, const KeysHeld& held) {
  for (const SettingKey<M>& key : kMappingKeys) {
    profile.WriteProfileString(held.Section(), key.name, Text(key.form, key.get(set)));
  }
  SaveExtraControls(set, profile, held);
  SaveShapes(set, profile, held);
  SaveButtonKeys(set, profile, held);
}

// The sound's keys, in the order they are read and written.
constexpr const char* kSynthFont = "SynthFont";
constexpr const char* kSynthGain = "SynthGain";
constexpr const char* kSynthReverb = "SynthReverb";
constexpr const char* kSynthChorus = "SynthChorus";

// A switch's value, 1 or 0; read as a Flag is.
int SwitchValue(bool on) {
  return on ? 1 : 0;
}

// The presets' keys, in the order they are read and written.
constexpr const char* kPreset = "Preset";
constexpr std::array<std::pair<const char*, std::optional<std::size_t> PresetButtons::*>, 3>
    kPresetButtonKeys = {{{"PresetNext", &PresetButtons::Next},
                          {"PresetPrev", &PresetButtons::Previous},
                          {"PresetHold", &PresetButtons::Hold}}};
constexpr const char* kPresetHoldName = "PresetHoldName";

// A preset button's key: the button's name, or nothing for none. Any other text is said on
// standard error, as an out-of-range number is, and names no button.
std::optional<std::size_t> PresetButtonFrom(const std::string& key, const std::string& text) {
  const std::optional<std::size_t> button = ButtonOfKeyName(text);
  if (!button && !text.empty()) {
    std::fprintf(stderr,
                 "velvix: win.ini: %s=%s names no button (A to P, HatU, HatR, HatD, HatL); no "
                 "button is used\n",
                 key.c_str(), text.c_str());
  }
  return button;
}

}  // namespace

void LoadSettings(ConverterState& state, profile::Profile& profile) {
  for (const SettingKey<S>& key : kCaptureKeys) {
    const std::uint16_t value = profile.GetProfileInt(kSection, key.name, key.defaultValue);
    ReportOutOfRange(kWinIni, key.name, key.form, value);
    key.set(state, Loaded(key.form, value));
  }
  MappingSet set = MappingSetOf(state);
  LoadMappingSet(set, profile, kWinIni);
  PutMappingSet(state, set);
}

void SaveSettings(const ConverterState& state, profile::Profile& profile) {
  for (const SettingKey<S>& key : kCaptureKeys) {
    profile.WriteProfileString(kSection, key.name, Text(key.form, key.get(state)));
  }
  SaveMappingSet(MappingSetOf(state), profile);
}

void LoadMappingSet(MappingSet& set, profile::Profile& profile, std::string_view file) {
  const KeysHeld held(profile);
  LoadMappingSetFrom(set, {profile, held, file});
}

void SaveMappingSet(const MappingSet& set, profile::Profile& profile) {
  SaveMappingSetTo(set, profile, KeysHeld(profile));
}

std::string JoystickSection(std::size_t joystick) {
  return joystick <= 1 ? kSection : std::string(kSection) + " Joystick " + std::to_string(joystick);
}

void LoadJoystickMappingSet(MappingSet& set, profile::Profile& profile, std::size_t joystick,
                            std::string_view file) {
  if (joystick <= 1) {
    LoadMappingSet(set, profile, file);
    return;
  }
  const MappingSet silent = SilentMappingSet();
  const KeysHeld held(profile, JoystickSection(joystick));
  if (!held.Any()) {
    set = silent;  // not a key read for a joystick never mapped
    return;
  }
  LoadMappingSetFrom(set, {profile, held, file, &silent});
}

void SaveJoystickMappingSet(const MappingSet& set, profile::Profile& profile,
                            std::size_t joystick) {
  if (joystick <= 1) {
    SaveMappingSet(set, profile);
    return;
  }
  const KeysHeld held(profile, JoystickSection(joystick));
  if (set != SilentMappingSet() || held.Any()) {
    SaveMappingSetTo(set, profile, held);
  }
}

void LoadFurtherSettings(FurtherJoysticks& further, profile::Profile& profile) {
  for (std::size_t joystick = 2; joystick <= 1 + further.size(); ++joystick) {
    ConverterState& state = further[joystick - 2];
    MappingSet set = MappingSetOf(state);
    LoadJoystickMappingSet(set, profile, joystick, kWinIni);
    PutMappingSet(state, set);
  }
}

void SaveFurtherSettings(const FurtherJoysticks& further, profile::Profile& profile) {
  for (std::size_t joystick = 2; joystick <= 1 + further.size(); ++joystick) {
    SaveJoystickMappingSet(MappingSetOf(further[joystick - 2]), profile, joystick);
  }
}

void LoadJoystickSets(JoystickSets& sets, profile::Profile& profile, std::string_view file) {
  for (std::size_t joystick = 1; joystick <= sets.size(); ++joystick) {
    LoadJoystickMappingSet(sets[joystick - 1], profile, joystick, file);
  }
}

void SaveJoystickSets(const JoystickSets& sets, profile::Profile& profile) {
  for (std::size_t joystick = 1; joystick <= sets.size(); ++joystick) {
    SaveJoystickMappingSet(sets[joystick - 1], profile, joystick);
  }
}

SynthSound LoadSynthSound(profile::Profile& profile) {
  const KeysHeld held(profile);
  const SynthSound defaults;
  SynthSound sound;
  if (held.Has(kSynthFont)) {
    sound.soundFont = profile.GetProfileString(kSection, kSynthFont, defaults.soundFont);
  }
  if (held.Has(kSynthGain)) {
    sound.gain =
        static_cast<std::int16_t>(profile.GetProfileInt(kSection, kSynthGain, defaults.gain));
  }
  if (held.Has(kSynthReverb)) {
    sound.reverb = profile.GetProfileInt(kSection, kSynthReverb, SwitchValue(defaults.reverb)) == 1;
  }
  if (held.Has(kSynthChorus)) {
    sound.chorus = profile.GetProfileInt(kSection, kSynthChorus, SwitchValue(defaults.chorus)) == 1;
  }
  return sound;
}

void SaveSynthSound(const SynthSound& sound, profile::Profile& profile) {
  const KeysHeld held(profile);
  const SynthSound defaults;
  const auto save = [&](const char* key, bool changed, const std::string& text) {
    if (changed || held.Has(key)) {
      profile.WriteProfileString(kSection, key, text);
    }
  };
  save(kSynthFont, sound.soundFont != defaults.soundFont, sound.soundFont);
  save(kSynthGain, sound.gain != defaults.gain, std::to_string(sound.gain));
  save(kSynthReverb, sound.reverb != defaults.reverb, std::to_string(SwitchValue(sound.reverb)));
  save(kSynthChorus, sound.chorus != defaults.chorus, std::to_string(SwitchValue(sound.chorus)));
}

PresetSettings LoadPresetSettings(profile::Profile& profile) {
  const KeysHeld held(profile);
  PresetSettings settings;
  if (held.Has(kPreset)) {
    settings.Chosen = profile.GetProfileString(kSection, kPreset, "");
  }
  for (const auto& [key, field] : kPresetButtonKeys) {
    if (held.Has(key)) {
      settings.Buttons.*field = PresetButtonFrom(key, profile.GetProfileString(kSection, key, ""));
    }
  }
  if (held.Has(kPresetHoldName)) {
    settings.HoldName = profile.GetProfileString(kSection, kPresetHoldName, "");
  }
  return settings;
}

void SavePresetSettings(const PresetSettings& settings, profile::Profile& profile) {
  const KeysHeld held(profile);
  const auto save = [&](const char* key, const std::string& text) {
    if (!text.empty() || held.Has(key)) {
      profile.WriteProfileString(kSection, key, text);
    }
  };
  save(kPreset, settings.Chosen);
  for (const auto& [key, field] : kPresetButtonKeys) {
    const std::optional<std::size_t> button = settings.Buttons.*field;
    save(key, button ? ButtonKeyName(*button) : "");
  }
  save(kPresetHoldName, settings.HoldName);
}
