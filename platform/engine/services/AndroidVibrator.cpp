#include "engine/services/AndroidVibrator.h"

#include <map>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"

namespace engine {

StaticEvent<const Vibration&> AndroidVibrator::vibrated;

namespace {

struct Waveform {
  std::vector<std::int64_t> timings;
  std::vector<std::int32_t> amplitudes;
  std::int32_t repeat = -1;
};

struct VibratorState {
  bool installed = false;
  VibratorDevice device;
  std::map<std::int32_t, Waveform> effects;
  std::map<std::int32_t, std::int32_t> attributes;
  std::vector<Vibration> vibrations;
};

VibratorState& State() {
  static VibratorState state;
  return state;
}

const bool registered = OnReset([] { State() = VibratorState{}; });

using Args = std::vector<JavaValue>;

[[noreturn]] void Throw(const std::string& message) { throw AndroidJavaException(message); }

template <class T>
const T& Arg(const Args& args, std::size_t index, const char* method) {
  if (index >= args.size() || !std::holds_alternative<T>(args[index]))
    Throw(std::string("java.lang.NoSuchMethodError: no matching overload of ") + method);
  return std::get<T>(args[index]);
}

void Record(Vibration vibration) {
  vibration.time = Time::unscaledTime();
  State().vibrations.push_back(vibration);
  AndroidVibrator::vibrated.Raise(State().vibrations.back());
}

// The checks Android makes before it accepts a waveform.
void CheckWaveform(const Waveform& w) {
  if (w.timings.size() != w.amplitudes.size())
    Throw("java.lang.IllegalArgumentException: timing and amplitude arrays must be of equal length");
  bool any = false;
  for (auto t : w.timings) {
    if (t < 0) Throw("java.lang.IllegalArgumentException: timings must all be >= 0");
    any = any || t > 0;
  }
  if (!any) Throw("java.lang.IllegalArgumentException: at least one timing must be > 0");
  for (auto a : w.amplitudes)
    if (a < -1 || a > 255) Throw("java.lang.IllegalArgumentException: amplitudes must all be DEFAULT or in 0..255");
  if (w.repeat < -1 || w.repeat >= static_cast<std::int32_t>(w.timings.size()))
    Throw("java.lang.IllegalArgumentException: repeat index out of range");
}

JavaValue Vibrate(const Args& args) {
  auto& state = State();
  if (!args.empty() && std::holds_alternative<std::vector<std::int64_t>>(args[0])) {
    Vibration v;
    v.kind = Vibration::Kind::Pattern;
    v.timings = std::get<std::vector<std::int64_t>>(args[0]);
    v.repeat = Arg<std::int32_t>(args, 1, "vibrate");
    if (v.repeat < -1 || v.repeat >= static_cast<std::int32_t>(v.timings.size()))
      Throw("java.lang.ArrayIndexOutOfBoundsException: repeat index out of range");
    Record(std::move(v));
    return {};
  }
  const JavaObject effect = Arg<JavaObject>(args, 0, "vibrate");
  auto found = state.effects.find(effect.id);
  if (!AndroidJavaBridge::IsLive(effect) || found == state.effects.end())
    Throw("java.lang.NullPointerException: vibrate with a null effect");
  Vibration v;
  v.kind = found->second.repeat == -2 ? Vibration::Kind::OneShot : Vibration::Kind::Waveform;
  v.timings = found->second.timings;
  v.amplitudes = found->second.amplitudes;
  v.repeat = found->second.repeat == -2 ? -1 : found->second.repeat;
  if (args.size() > 1) {
    const JavaObject attributes = Arg<JavaObject>(args, 1, "vibrate");
    auto usage = state.attributes.find(attributes.id);
    if (!AndroidJavaBridge::IsLive(attributes) || usage == state.attributes.end())
      Throw("java.lang.NullPointerException: vibrate with null attributes");
    v.usage = usage->second;
  }
  Record(std::move(v));
  return {};
}

void RegisterVibrator() {
  const std::string vib = AndroidVibrator::VibratorClass;
  AndroidJavaBridge::RegisterMethod(vib, "hasVibrator", [](JavaObject, const Args&) -> JavaValue {
    return State().device.hasVibrator;
  });
  AndroidJavaBridge::RegisterMethod(vib, "hasAmplitudeControl", [](JavaObject, const Args&) -> JavaValue {
    return State().device.apiLevel >= 26 && State().device.amplitudeControl;
  });
  AndroidJavaBridge::RegisterMethod(vib, "areEnvelopeEffectsSupported", [](JavaObject, const Args&) -> JavaValue {
    if (State().device.apiLevel < 36) Throw("java.lang.NoSuchMethodError: areEnvelopeEffectsSupported");
    return State().device.envelopeEffects;
  });
  AndroidJavaBridge::RegisterMethod(vib, "vibrate", [](JavaObject, const Args& args) { return Vibrate(args); });
  AndroidJavaBridge::RegisterMethod(vib, "cancel", [](JavaObject, const Args&) -> JavaValue {
    Vibration v;
    v.kind = Vibration::Kind::Cancel;
    Record(std::move(v));
    return {};
  });
}

void RegisterFactories() {
  const std::string effect = AndroidVibrator::EffectClass;
  AndroidJavaBridge::RegisterStatic(effect, "createWaveform", [](const Args& args) -> JavaValue {
    if (State().device.apiLevel < 26) Throw("java.lang.NoClassDefFoundError: android.os.VibrationEffect");
    Waveform w{Arg<std::vector<std::int64_t>>(args, 0, "createWaveform"),
               Arg<std::vector<std::int32_t>>(args, 1, "createWaveform"), Arg<std::int32_t>(args, 2, "createWaveform")};
    CheckWaveform(w);
    const JavaObject object = AndroidJavaBridge::NewObject(AndroidVibrator::EffectClass);
    State().effects[object.id] = std::move(w);
    return object;
  });
  AndroidJavaBridge::RegisterStatic(effect, "createOneShot", [](const Args& args) -> JavaValue {
    if (State().device.apiLevel < 26) Throw("java.lang.NoClassDefFoundError: android.os.VibrationEffect");
    const std::int64_t ms = Arg<std::int64_t>(args, 0, "createOneShot");
    const std::int32_t amplitude = Arg<std::int32_t>(args, 1, "createOneShot");
    if (ms <= 0) Throw("java.lang.IllegalArgumentException: timing must be > 0");
    if (amplitude < -1 || amplitude == 0 || amplitude > 255)
      Throw("java.lang.IllegalArgumentException: amplitude must either be DEFAULT or in 1..255");
    const JavaObject object = AndroidJavaBridge::NewObject(AndroidVibrator::EffectClass);
    // -2 marks a one-shot; it is recorded with repeat -1.
    State().effects[object.id] = Waveform{{ms}, {amplitude}, -2};
    return object;
  });
  AndroidJavaBridge::RegisterStatic(AndroidVibrator::AttributesClass, "createForUsage", [](const Args& args) -> JavaValue {
    if (State().device.apiLevel < 33) Throw("java.lang.NoClassDefFoundError: android.os.VibrationAttributes");
    const JavaObject object = AndroidJavaBridge::NewObject(AndroidVibrator::AttributesClass);
    State().attributes[object.id] = Arg<std::int32_t>(args, 0, "createForUsage");
    return object;
  });
}

}  // namespace

void AndroidVibrator::Install(const VibratorDevice& device) {
  auto& state = State();
  state.installed = true;
  state.device = device;
  AndroidJavaBridge::SetStaticField(VersionClass, "SDK_INT", device.apiLevel);
  AndroidJavaBridge::SetCurrentActivityClass(ActivityClass);
  AndroidJavaBridge::RegisterMethod(ActivityClass, "getSystemService", [](JavaObject, const Args& args) -> JavaValue {
    const std::string& name = Arg<std::string>(args, 0, "getSystemService");
    if (name == "vibrator_manager" && State().device.apiLevel >= 31) return AndroidJavaBridge::NewObject(ManagerClass);
    if (name == "vibrator") return AndroidJavaBridge::NewObject(VibratorClass);
    return JavaValue{};
  });
  AndroidJavaBridge::RegisterMethod(ManagerClass, "getDefaultVibrator", [](JavaObject, const Args&) -> JavaValue {
    return AndroidJavaBridge::NewObject(VibratorClass);
  });
  RegisterVibrator();
  RegisterFactories();
}

bool AndroidVibrator::Installed() { return State().installed; }

const std::vector<Vibration>& AndroidVibrator::Vibrations() { return State().vibrations; }

void AndroidVibrator::ClearVibrations() { State().vibrations.clear(); }

std::string Vibration::Describe() const {
  if (kind == Kind::Cancel) return "cancel";
  std::string text = kind == Kind::Pattern ? "pattern" : (kind == Kind::OneShot ? "one-shot" : "waveform");
  for (std::size_t i = 0; i < timings.size(); ++i) {
    text += ' ';
    text += Format("{0}", timings[i]);
    if (kind != Kind::Pattern && i < amplitudes.size()) text += Format("@{0}", amplitudes[i]);
  }
  text += Format(", repeat {0}", repeat);
  if (usage >= 0) text += usage == 18 ? ", touch" : Format(", usage {0}", usage);
  return text;
}

}  // namespace engine
